#include "engine/ordered_map.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model.hpp"

namespace {

std::vector<std::string> keys(const Store& s) {
  std::vector<std::string> out;
  for (const auto& e : s.entries()) out.push_back(e.first);
  return out;
}

}  // namespace

TEST(ordered_map_test, store_keeps_creation_order) {
  Store s;
  s.set("a|b", 1);
  s.set("c|d", 2);
  s.set("a|b", 5);  // existing key: stays in its place
  EXPECT_EQ(keys(s), (std::vector<std::string>{"a|b", "c|d"}));
  EXPECT_EQ(*s.find("a|b"), 5);
  s.erase("a|b");
  s.set("a|b", 7);  // deleted and set again: goes to the end
  EXPECT_EQ(keys(s), (std::vector<std::string>{"c|d", "a|b"}));
  EXPECT_EQ(*s.find("c|d"), 2);
}

TEST(ordered_map_test, store_finds_every_key_after_growth_and_erasure) {
  Store s;
  for (int i = 0; i < 1000; ++i) s.set("k" + std::to_string(i) + "|x", i);
  for (int i = 0; i < 1000; i += 3) s.erase("k" + std::to_string(i) + "|x");
  s.erase("absent");
  std::vector<std::string> expected;
  for (int i = 0; i < 1000; ++i) {
    const std::string k = "k" + std::to_string(i) + "|x";
    const double* v = s.find(k);
    if (i % 3 == 0) {
      EXPECT_EQ(v, nullptr) << k;
    } else {
      ASSERT_NE(v, nullptr) << k;
      EXPECT_EQ(*v, i);
      expected.push_back(k);
    }
  }
  EXPECT_EQ(keys(s), expected);
  EXPECT_EQ(s.find(""), nullptr);
  s.set("", 4);  // the empty key is a key like any other
  EXPECT_EQ(*s.find(""), 4);
}

TEST(ordered_map_test, stamps_change_with_the_contents_only) {
  Store a;
  EXPECT_EQ(a.stamp(), 0u);
  a.set("a|b", 1);
  const auto first = a.stamp();
  EXPECT_NE(first, 0u);
  a.set("a|b", 1);  // every set counts as a change, even to the same value
  EXPECT_NE(a.stamp(), first);
  const auto second = a.stamp();
  a.erase("x|y");  // nothing to erase: unchanged
  EXPECT_EQ(a.stamp(), second);

  Store copy = a;  // same contents, same stamp
  EXPECT_EQ(copy.stamp(), second);
  copy.set("c|d", 2);
  EXPECT_NE(copy.stamp(), a.stamp());

  Store moved = std::move(copy);
  EXPECT_EQ(copy.stamp(), 0u);  // left empty, like a map never changed
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(keys(moved), (std::vector<std::string>{"a|b", "c|d"}));
  copy = std::move(moved);
  EXPECT_EQ(moved.stamp(), 0u);
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(*copy.find("c|d"), 2);

  // A value reached for changing counts as changed, whatever is done to it.
  OrderedMap<Store> stores;
  stores.set("x", Store{});
  const auto before = stores.stamp();
  Store* edited = stores.edit("x");
  ASSERT_NE(edited, nullptr);
  EXPECT_NE(stores.stamp(), before);
  const auto after = stores.stamp();
  EXPECT_EQ(stores.edit("absent"), nullptr);
  EXPECT_EQ(stores.stamp(), after);
}
