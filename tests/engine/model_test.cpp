#include "engine/model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/number_text.hpp"

namespace {

std::vector<std::string> keys(const Store& s) {
  std::vector<std::string> out;
  for (const auto& e : s.entries()) out.push_back(e.first);
  return out;
}

}  // namespace

TEST(model_test, set_judgement_holds_one_direction) {
  M m;
  m.crits = {"a", "b"};
  setJudgement(m, Target::criteria(), "a", "b", 3);
  EXPECT_EQ(keys(m.cc), (std::vector<std::string>{"a|b"}));
  EXPECT_EQ(readBack(m.cc, "a", "b"), 3);
  EXPECT_EQ(readBack(m.cc, "b", "a"), -3);
  setJudgement(m, Target::criteria(), "b", "a", 2);  // the other orientation replaces it
  EXPECT_EQ(keys(m.cc), (std::vector<std::string>{"b|a"}));
  EXPECT_EQ(readBack(m.cc, "a", "b"), -2);
  EXPECT_EQ(readBack(m.cc, "x", "y"), 0);  // no entry: equal
}

TEST(model_test, store_with_both_directions_reads_forward_first) {
  M m;
  m.cc.set("a|b", 2);
  m.cc.set("b|a", 5);
  m.cc.set("c|d", 1);
  EXPECT_EQ(readBack(m.cc, "a", "b"), 2);
  EXPECT_EQ(readBack(m.cc, "b", "a"), 5);
  setJudgement(m, Target::criteria(), "a", "b", 4);
  EXPECT_EQ(keys(m.cc), (std::vector<std::string>{"a|b", "c|d"}));
  EXPECT_EQ(*m.cc.find("a|b"), 4);
}

TEST(model_test, same_name_pair_is_recreated_at_the_end) {
  M m;
  m.cc.set("x|x", 1);
  m.cc.set("y|z", 1);
  setJudgement(m, Target::criteria(), "x", "x", 6);
  EXPECT_EQ(keys(m.cc), (std::vector<std::string>{"y|z", "x|x"}));
  EXPECT_EQ(readBack(m.cc, "x", "x"), 6);
}

TEST(model_test, alternative_targets_create_their_store_on_demand) {
  M m;
  storeFor(m, "first");
  // Any text names a criterion, also one that looks like the criteria store.
  setJudgement(m, Target::alternativesUnder("cc"), "A", "B", -4);
  setJudgement(m, Target::alternativesUnder(""), "A", "B", 1);
  EXPECT_TRUE(m.cc.empty());
  ASSERT_EQ(m.ac.size(), 3u);
  EXPECT_EQ(m.ac.entries()[1].first, "cc");
  EXPECT_EQ(m.ac.entries()[2].first, "");
  EXPECT_EQ(readBack(*m.ac.find("cc"), "B", "A"), 4);
}

TEST(model_test, names_holding_a_bar_share_one_key) {
  M m;
  m.crits = {"x|y", "z", "x", "y|z"};
  EXPECT_EQ(key("x|y", "z"), key("x", "y|z"));
  setJudgement(m, Target::criteria(), "x|y", "z", 2);
  EXPECT_EQ(readBack(m.cc, "x", "y|z"), 2);
}

TEST(model_test, pairs_in_row_order) {
  using P = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(pairs({}), P{});
  EXPECT_EQ(pairs({"a"}), P{});
  EXPECT_EQ(pairs({"a", "b", "c", "a"}),
            (P{{"a", "b"}, {"a", "c"}, {"a", "a"}, {"b", "c"}, {"b", "a"}, {"c", "a"}}));
}

TEST(model_test, names_are_added_trimmed_renamed_and_removed_by_position) {
  struct Row {
    const char* name;
    std::string input;
    bool added;
    std::string stored;
  };
  const Row rows[] = {
      {"blanks around", "  Cena \t", true, "Cena"},
      {"blanks only", " \t\n\r\v\f ", false, ""},
      {"no-break space", "\u00A0Cena\u00A0", true, "Cena"},
      {"byte order mark", "\uFEFFCena\uFEFF", true, "Cena"},
      {"line and paragraph separators", "\u2028Cena\u2029", true, "Cena"},
      {"unicode spaces", "\u2003\u3000Cena\u202F\u205F\u1680", true, "Cena"},
      {"inner blanks kept", " Rok  uvođenja ", true, "Rok  uvođenja"},
      {"zero-width space is not blank", "\u200BCena", true, "\u200BCena"},
      {"markup characters", "<&\">", true, "<&\">"},
      {"empty", "", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    M m;
    EXPECT_EQ(addCrit(m, row.input), row.added);
    EXPECT_EQ(m.crits, row.added ? std::vector<std::string>{row.stored} : std::vector<std::string>{});
  }

  M m;
  addAlt(m, "A");
  addAlt(m, "A");  // duplicates are allowed
  addAlt(m, "C");
  renameAlt(m, 1, " B ");  // renaming is not trimmed
  EXPECT_EQ(m.alts, (std::vector<std::string>{"A", " B ", "C"}));
  delAlt(m, 1);
  delAlt(m, 9);  // out of range: nothing
  EXPECT_EQ(m.alts, (std::vector<std::string>{"A", "C"}));
  renameAlt(m, 0, "");
  EXPECT_EQ(m.alts, (std::vector<std::string>{"", "C"}));
}

TEST(model_test, removing_and_adding_back_finds_stale_entries_mirrored) {
  M m;
  m.crits = {"a", "b", "c"};
  setJudgement(m, Target::criteria(), "a", "b", 3);
  delCrit(m, 0);
  addCrit(m, "a");  // now last: its rows read (b, a)
  EXPECT_EQ(readBack(m.cc, "b", "a"), -3);
}

TEST(model_test, saaty_values_and_words) {
  struct Row {
    double p;
    double value;
    const char* words;
  };
  const Row rows[] = {
      {0, 1, "jednako važni"},
      {1, 2, "blago važniji (2)"},
      {-1, 0.5, "blago važniji (2)"},
      {2, 3, "blago važniji (3)"},
      {3, 4, "osetno važniji (4)"},
      {4, 5, "osetno važniji (5)"},
      {5, 6, "znatno važniji (6)"},
      {6, 7, "znatno važniji (7)"},
      {7, 8, "veoma važniji (8)"},
      {8, 9, "apsolutno važniji (9)"},
      {-8, 1.0 / 9, "apsolutno važniji (9)"},
      {12, 13, " važniji (13)"},   // from a file: no label, the words begin with the blank
      {1.5, 2.5, " važniji (2.5)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.p);
    EXPECT_EQ(sVal(row.p), row.value);
    EXPECT_EQ(sText(row.p), row.words);
  }
  EXPECT_EQ(sVal(-12), 1.0 / 13);
}

namespace {

// A store as "key=value key=value", in its order.
std::string listed(const Store* s) {
  if (!s) return "(none)";
  std::string out;
  for (const auto& [k, v] : s->entries()) out += (out.empty() ? "" : " ") + k + "=" + plainNumber(v);
  return out;
}

Store storeOf(std::initializer_list<std::pair<const char*, double>> entries) {
  Store s;
  for (const auto& [k, v] : entries) s.set(k, v);
  return s;
}

}  // namespace

// What a rename carries: every entry holding the old name, copied with the new
// name where the new name has no entry for that pair in either direction.
TEST(model_test, a_rename_carries_the_old_names_entries) {
  struct Row {
    const char* name;
    Store cc;
    const char* from;
    const char* to;
    const char* carried;
  } rows[] = {
      // clang-format off
      {"first and second name",     storeOf({{"a|b", 3}, {"c|a", 2}}), "a",   "x", "a|b=3 c|a=2 x|b=3 c|x=2"},
      {"the new name's own entry",  storeOf({{"a|b", 3}, {"b|x", 1}, {"x|c", 2}, {"a|c", 4}}), "a", "x",
                                    "a|b=3 b|x=1 x|c=2 a|c=4"},
      {"a name no longer listed",   storeOf({{"a|gone", 4}}),          "a",   "x", "a|gone=4 x|gone=4"},
      {"the name with itself",      storeOf({{"a|a", 5}}),             "a",   "x", "a|a=5 x|x=5"},
      {"both directions, as read",  storeOf({{"a|b", 2}, {"b|a", 5}}), "a",   "x", "a|b=2 b|a=5 x|b=2 b|x=5"},
      {"a name holding a bar",      storeOf({{"a|b|c", 1}}),           "a|b", "x", "a|b|c=1 x|c=1"},
      {"a longer name",             storeOf({{"ab|c", 1}, {"c|ba", 1}}), "a", "x", "ab|c=1 c|ba=1"},
      {"the same name",             storeOf({{"a|b", 1}}),             "a",   "a", "a|b=1"},
      // clang-format on
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    M m;
    m.cc = row.cc;
    carryCritJudgements(m, row.from, row.to);
    EXPECT_EQ(listed(&m.cc), row.carried);
  }

  // The criterion's own store: copied whole to a name without one, or an
  // empty one in its place; merged pair by pair into a store with entries.
  M m;
  m.ac.set("x", Store{});
  m.ac.set("a", storeOf({{"p|q", 1}, {"p|r", 2}}));
  m.ac.set("y", storeOf({{"q|p", 3}}));
  carryCritJudgements(m, "a", "x");
  carryCritJudgements(m, "a", "y");
  carryCritJudgements(m, "a", "z");
  carryCritJudgements(m, "none", "w");  // nothing to carry: no store made
  EXPECT_EQ(listed(m.ac.find("x")), "p|q=1 p|r=2");
  EXPECT_EQ(listed(m.ac.find("y")), "q|p=3 p|r=2");
  EXPECT_EQ(listed(m.ac.find("z")), "p|q=1 p|r=2");
  EXPECT_EQ(m.ac.entries().back().first, "z");
  EXPECT_EQ(m.ac.find("w"), nullptr);

  // An alternative: its pairs in every store, the criteria store untouched.
  M alt;
  alt.cc.set("a|b", 1);
  alt.ac.set("c1", storeOf({{"a|b", 1}}));
  alt.ac.set("c2", storeOf({{"b|a", 2}, {"b|x", 7}}));
  carryAltJudgements(alt, "a", "x");
  EXPECT_EQ(listed(&alt.cc), "a|b=1");
  EXPECT_EQ(listed(alt.ac.find("c1")), "a|b=1 x|b=1");
  EXPECT_EQ(listed(alt.ac.find("c2")), "b|a=2 b|x=7");
}
