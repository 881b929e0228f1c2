// The robustness card of the sensitivity step and the switch of the synthesis
// on the results step, through the workbench.
#include "page/robustness.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/robustness.hpp"
#include "files/sample.hpp"
#include "files/write.hpp"
#include "page/results.hpp"
#include "page/workbench.hpp"
#include "tests/support/named.hpp"
#include "tests/support/workbench.hpp"

namespace {

bool asksForDraws(const Patches& out) {
  for (const Patch& p : out)
    if (p.kind == Patch::Kind::Draws) return true;
  return false;
}

// Slices until the page would ask for none; the card as the last one left it.
std::string drawAll(Workbench& wb, int* slices = nullptr) {
  std::string card;
  int n = 0;
  for (Patches out = wb.dispatch(ev::Draws{}); ++n < 100000; out = wb.dispatch(ev::Draws{})) {
    if (const std::string* c = findHtml(out, "robust")) card = *c;
    if (!asksForDraws(out)) break;
  }
  if (slices) *slices = n;
  return card;
}

bool has(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// Two criteria, A ahead of B by `lead` positions under both, C far behind.
M leading(double lead) {
  M m = named({"K1", "K2"}, {"A", "B", "C"});
  for (const Node& c : m.crits) {
    const CmpId cmp = CmpId::alternativesUnder(c.id);
    setJudgement(m, cmp, m.alts[0].id, m.alts[1].id, lead);
    setJudgement(m, cmp, m.alts[0].id, m.alts[2].id, 8);
    setJudgement(m, cmp, m.alts[1].id, m.alts[2].id, 8);
  }
  setJudgement(m, critCmp(), m.crits[0].id, m.crits[1].id, 0);
  return m;
}

}  // namespace

TEST(robustness_test, the_card_runs_in_slices_to_a_verdict) {
  Workbench wb = loaded(sampleModel());
  Patches out = wb.dispatch(ev::Go{4});
  const std::string start = htmlOf(out, "robust");
  EXPECT_TRUE(has(start, "Izvlačenja: 0 od 2000 (u toku)"));
  EXPECT_TRUE(has(start, "aria-label=\"Nesigurnost procena\""));
  int slices = 0;
  const std::string card = drawAll(wb, &slices);
  EXPECT_GT(slices, 2);  // the sample is small: 10000 draws, a few thousand per slice
  EXPECT_TRUE(has(card, "Izvlačenja: 10000 od 10000 (završeno)"));
  EXPECT_TRUE(has(card, "<p class=\"verdict\">U 100 % izvlačenja prva je <strong>Rešenje B</strong>.</p>"));
  EXPECT_TRUE(has(card, "<td>Rešenje B</td><td class=\"num\">100,0%</td><td>1.</td>"));
  EXPECT_FALSE(has(card, "showPair"));  // no draw changed the leader
  EXPECT_FALSE(asksForDraws(wb.dispatch(ev::Draws{})));
}

TEST(robustness_test, any_change_restarts_the_draws_and_the_same_model_gives_the_same_figures) {
  Workbench wb = loaded(leading(0.05));
  wb.dispatch(ev::Go{4});
  const std::string first = drawAll(wb);
  EXPECT_TRUE(has(first, "Praktično nerešeno: "));

  // The spread: its card at once, the draws anew.
  Patches out = wb.dispatch(ev::SpreadChoice{true});
  EXPECT_TRUE(has(htmlOf(out, "robust"), "Izvlačenja: 0 od"));
  EXPECT_TRUE(has(htmlOf(out, "robust"), "data-i=\"1\" class=\"on\" aria-pressed=\"true\">±1 korak"));
  EXPECT_TRUE(asksForDraws(out));
  const std::string whole = drawAll(wb);
  EXPECT_NE(whole, first);
  wb.dispatch(ev::SpreadChoice{false});
  EXPECT_EQ(drawAll(wb), first);

  // A judgement changed on another step restarts the draws, which wait
  // until their card shows (a slice asked for before waits too).
  wb.dispatch(ev::Go{2});
  out = wb.dispatch(ev::Slider{2, 0, 6});
  EXPECT_FALSE(asksForDraws(out));
  EXPECT_EQ(findHtml(out, "robust"), nullptr);
  EXPECT_FALSE(asksForDraws(wb.dispatch(ev::Draws{})));
  out = wb.dispatch(ev::Go{4});
  EXPECT_TRUE(asksForDraws(out));
  EXPECT_TRUE(has(htmlOf(out, "robust"), "Izvlačenja: 0 od"));
  const std::string after = drawAll(wb);
  EXPECT_TRUE(has(after, "(završeno)"));
  EXPECT_NE(after, first);
  // Undo puts the model back: the same figures again.
  EXPECT_FALSE(asksForDraws(wb.dispatch(ev::Undo{})));
  EXPECT_FALSE(asksForDraws(wb.dispatch(ev::Go{5})));
  EXPECT_TRUE(asksForDraws(wb.dispatch(ev::Go{4})));
  EXPECT_EQ(drawAll(wb), first);

  // A rename changes no figure: the draws go on.
  out = wb.dispatch(ev::CommitRename{false, 2, "Treća"});
  EXPECT_FALSE(asksForDraws(out));
}

// Under K1 A is 2 over B and B 9 over C, A against C not judged. Read as
// equal, that pair pulls A behind B; estimated from the other two, A leads.
// The draws' base follows the model's way, and switching it restarts them.
TEST(robustness_test, the_base_ranking_follows_the_way_with_missing_pairs) {
  M m = named({"K1", "K2"}, {"A", "B", "C"});
  const CmpId under1 = CmpId::alternativesUnder(m.crits[0].id);
  setJudgement(m, under1, m.alts[0].id, m.alts[1].id, 1);
  setJudgement(m, under1, m.alts[1].id, m.alts[2].id, 8);
  const CmpId under2 = CmpId::alternativesUnder(m.crits[1].id);
  setJudgement(m, under2, m.alts[0].id, m.alts[1].id, 0);
  setJudgement(m, under2, m.alts[0].id, m.alts[2].id, 0);
  setJudgement(m, under2, m.alts[1].id, m.alts[2].id, 0);
  setJudgement(m, critCmp(), m.crits[0].id, m.crits[1].id, 0);
  for (const auto& [mode, leader] : {std::pair{Missing::Equal, 1u}, std::pair{Missing::Estimate, 0u}}) {
    m.missing = mode;
    const DrawRun run(m, uncertaintyOf(m, Spread::Half, {}));
    EXPECT_EQ(run.figures().baseLeader, leader) << (mode == Missing::Equal ? "equal" : "estimate");
  }

  m.missing = Missing::Equal;
  Workbench wb = loaded(m);
  wb.dispatch(ev::Go{4});
  drawAll(wb);
  EXPECT_TRUE(asksForDraws(wb.dispatch(ev::MissingMode{1})));
}

TEST(robustness_test, key_judgements_link_to_their_rows) {
  Workbench wb = loaded(leading(0.05));
  wb.dispatch(ev::Go{4});
  const std::string card = drawAll(wb);
  EXPECT_TRUE(has(card, "Za prvo mesto najviše znači nesigurnost procena <button type=\"button\" class=\"link\" "
                        "data-act=\"showPair\" data-i=\"0\">K"));
  EXPECT_TRUE(has(card, ": A – B</button> i <button"));
  const Patches out = wb.dispatch(ev::ShowPair{0});
  EXPECT_EQ(wb.view().step, 2);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back().kind, Patch::Kind::Focus);
  EXPECT_EQ(out.back().id, "altCmp");
  EXPECT_EQ(out.back().text, "row");
  EXPECT_EQ(out.back().n, 0);  // A – B, the first row
  EXPECT_TRUE(wb.dispatch(ev::ShowPair{5}).empty());
}

TEST(robustness_test, verdicts) {
  struct Row {
    std::vector<std::size_t> first;  // per alternative, of 100 draws
    Verdict want;
    const char* sentence;
  } rows[] = {
      {{97, 3, 0}, Verdict::Robust, "U 97 % izvlačenja prva je <strong>A</strong>."},
      {{100, 0, 0}, Verdict::Robust, "U 100 % izvlačenja prva je <strong>A</strong>."},
      {{52, 46, 2}, Verdict::Tie,
       "Praktično nerešeno: <strong>A</strong> je prva u 52 % izvlačenja, <strong>B</strong> u 46 %. "
       "Nesigurnost procena ih ne razdvaja."},
      {{30, 64, 6}, Verdict::Fragile,
       "Rangiranje je krhko: <strong>B</strong> je prva u 64 % izvlačenja, <strong>A</strong> u 30 %."},
      {{70, 25, 5}, Verdict::Fragile,
       "Rangiranje je krhko: <strong>A</strong> je prva u 70 % izvlačenja, <strong>B</strong> u 25 %."},
  };
  const M m = named({"K1", "K2"}, {"A", "B", "C"});
  for (const Row& row : rows) {
    RobustFigures f;
    f.draws = 100;
    f.first = row.first;
    f.baseOrder = {0, 1, 2};
    EXPECT_EQ(verdictOf(f), row.want);
    EXPECT_EQ(verdictSentence(m, f), row.sentence);
  }
  // Whole percent: 100 and 0 only for all and none.
  EXPECT_EQ(sharePercent(1999, 2000), "99");
  EXPECT_EQ(sharePercent(1, 2000), "1");
  EXPECT_EQ(sharePercent(1000, 2000), "50");
}

TEST(robustness_test, the_synthesis_switch_changes_the_figures_and_names_the_other_winner) {
  // Belton and Gear's example with the copy D of B (synthesis_test): A leads
  // in the distributive synthesis, B in the ideal one.
  M m = named({"K1", "K2", "K3"}, {"A", "B", "C", "D"});
  const double cells[3][3] = {{-8, 0, 8}, {8, 8, 0}, {-0.125, 7, 8}};  // A|B, A|C, B|C
  for (std::size_t k = 0; k < 3; ++k) {
    const CmpId c = CmpId::alternativesUnder(m.crits[k].id);
    const NodeId a = m.alts[0].id, b = m.alts[1].id, cc = m.alts[2].id, d = m.alts[3].id;
    setJudgement(m, c, a, b, cells[k][0]);
    setJudgement(m, c, a, cc, cells[k][1]);
    setJudgement(m, c, b, cc, cells[k][2]);
    setJudgement(m, c, a, d, cells[k][0]);
    setJudgement(m, c, d, cc, cells[k][2]);
    setJudgement(m, c, b, d, 0);
  }
  Workbench wb = loaded(m);
  Patches out = wb.dispatch(ev::Go{3});
  std::string results = htmlOf(out, "results");
  EXPECT_TRUE(results.starts_with(synthesisSwitch(wb.model())));
  EXPECT_TRUE(has(results, "data-i=\"0\" class=\"on\" aria-pressed=\"true\">distributivna"));
  EXPECT_TRUE(has(results, "<p class=\"synthesis-note\">U idealnoj sintezi prva bi bila <strong>B</strong></p>"));

  out = wb.dispatch(ev::SynthesisChoice{true});
  EXPECT_EQ(wb.model().synthesis, Synthesis::Ideal);
  results = htmlOf(out, "results");
  EXPECT_TRUE(has(results, "data-i=\"1\" class=\"on\" aria-pressed=\"true\">idealna"));
  EXPECT_TRUE(has(results, "<p class=\"synthesis-note\">U distributivnoj sintezi prva bi bila <strong>A</strong></p>"));
  EXPECT_TRUE(has(results, "<td style=\"font-weight:600\">B</td>"));
  EXPECT_EQ(findHtml(wb.dispatch(ev::SynthesisChoice{true}), "results"), nullptr);  // chosen already
  EXPECT_TRUE(has(writeModel(wb.model()), "\"synthesis\": \"ideal\"\n}"));

  // One step of the history; the card follows the mode.
  wb.dispatch(ev::Go{4});
  EXPECT_TRUE(has(drawAll(wb), "Sinteza: idealna."));
  wb.dispatch(ev::Undo{});
  EXPECT_EQ(wb.model().synthesis, Synthesis::Distributive);
  drawAll(wb);
  EXPECT_TRUE(has(htmlOf(wb.dispatch(ev::Go{4}), "robust"), "Sinteza: distributivna."));
}
