#include "page/history.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// n criteria, each with a store of n × (n - 1) / 2 judgements, as a model of
// n criteria and n alternatives holds them.
M judged(int n) {
  M m;
  for (int i = 0; i < n; ++i) m.alts.push_back("Alternativa " + std::to_string(i + 1));
  for (int c = 0; c < n; ++c) {
    m.crits.push_back("Kriterijum " + std::to_string(c + 1));
    Store& s = storeFor(m, m.crits.back());
    for (const auto& [a, b] : pairs(m.alts)) s.set(key(a, b), (c + a.size()) % 17 - 8.0);
  }
  return m;
}

}  // namespace

// A step holds the stores it changed; the others are shared with the states
// kept already, so a hundred steps on a 50×50 model cost about a hundred
// stores, not a hundred models.
TEST(history_test, steps_share_the_stores_they_did_not_change) {
  M m = judged(50);
  History h;
  h.record(m, 1);
  const std::size_t one = h.bytes();
  for (int k = 0; k < 100; ++k) {
    h.record(m, 1);
    setJudgement(m, Target::alternativesUnder(m.crits[k % 50]), "Alternativa 1", "Alternativa 2", k % 9);
  }
  EXPECT_LT(h.bytes(), 4 * one);
  const Snapshot a = h.take(m);
  const Snapshot b = h.take(m);
  EXPECT_EQ(a.ac[7].second.get(), b.ac[7].second.get());
  EXPECT_TRUE(same(a, m));
  EXPECT_TRUE(same(a, modelOf(a)));
}

// Bit for bit: a NaN position equals itself, equal contents under another
// stamp count as the same, another order or sign does not.
TEST(history_test, same_compares_every_bit_and_the_order) {
  M m;
  m.cc.set("a|b", std::nan(""));
  m.cc.set("b|c", 0.0);
  History h;
  const Snapshot s = h.take(m);
  EXPECT_TRUE(same(s, m));
  M copy;
  copy.cc.set("a|b", std::nan(""));
  copy.cc.set("b|c", 0.0);
  EXPECT_TRUE(same(s, copy));
  M negative = copy;
  negative.cc.set("b|c", -0.0);
  EXPECT_FALSE(same(s, negative));
  M reordered;
  reordered.cc.set("b|c", 0.0);
  reordered.cc.set("a|b", std::nan(""));
  EXPECT_FALSE(same(s, reordered));
  M named = copy;
  named.ac.set("x", Store{});
  EXPECT_FALSE(same(s, named));
}

// Steps that each hold a store of some megabytes go, oldest first, once they
// hold more than the limit; the latest stay and undo as before.
TEST(history_test, memory_limits_the_steps_kept) {
  M m;
  for (int i = 0; i < 70000; ++i) m.cc.set("Kriterijum " + std::to_string(i), i);
  History h;
  for (int k = 0; k < 30; ++k) {
    h.record(m, 0);
    m.cc.set("Kriterijum 0", k + 0.5);
  }
  EXPECT_LT(h.steps(), 30u);
  EXPECT_GT(h.steps(), 5u);
  EXPECT_LE(h.bytes(), History::kMaxBytes);
  EXPECT_EQ(h.undo(m), 0);
  EXPECT_EQ(*m.cc.find("Kriterijum 0"), 28.5);
}
