#include "page/analysis.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ahp.hpp"
#include "engine/model.hpp"
#include "files/sample.hpp"

// The memo must give exactly the numbers computed afresh, and create the same
// stores at the same moments, whatever changed between two calls.
TEST(analysis_test, memo_gives_fresh_local_priorities_after_every_kind_of_change) {
  M other;
  other.crits = {"Cena", "Novo"};
  other.alts = {"SAP", "Oracle"};  // alternative names the sample uses too
  setJudgement(other, Target::alternativesUnder("Cena"), "SAP", "Oracle", -4);

  const std::vector<std::pair<const char*, std::function<void(M&)>>> steps = {
      {"first call", [](M&) {}},
      {"criteria judgement", [](M& m) { setJudgement(m, Target::criteria(), m.crits[0], m.crits[1], 5); }},
      {"alternatives judgement",
       [](M& m) { setJudgement(m, Target::alternativesUnder(m.crits[1]), m.alts[0], m.alts[2], -3); }},
      {"same value again",
       [](M& m) { setJudgement(m, Target::alternativesUnder(m.crits[1]), m.alts[0], m.alts[2], -3); }},
      {"alternative renamed", [](M& m) { renameAlt(m, 1, "Novi sistem"); }},
      {"renamed back", [](M& m) { renameAlt(m, 1, m.alts[1] == "Novi sistem" ? "Oracle" : "x"); }},
      {"criterion renamed", [](M& m) { renameCrit(m, 0, "Ukupna cena"); }},
      {"criterion added", [](M& m) { addCrit(m, "Bezbednost"); }},
      {"duplicate criterion", [](M& m) { addCrit(m, "Bezbednost"); }},
      {"criterion removed", [](M& m) { delCrit(m, 1); }},
      {"alternative added", [](M& m) { addAlt(m, "Treći"); }},
      {"alternative removed", [](M& m) { delAlt(m, 0); }},
      {"another model loaded", [&](M& m) { m = other; }},
      {"judgement in it", [](M& m) { setJudgement(m, Target::alternativesUnder("Novo"), "Oracle", "SAP", 2); }},
  };
  M m = sampleModel();
  PriorityMemo memo;
  for (const auto& [what, change] : steps) {
    SCOPED_TRACE(what);
    change(m);
    M fresh = m;
    const std::vector<std::vector<double>> expected = localPriorities(fresh);
    EXPECT_EQ(memo.localPriorities(m), expected);
    EXPECT_EQ(m, fresh);  // the same stores, created in the same order
  }
}
