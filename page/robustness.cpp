#include "page/robustness.hpp"

#include <algorithm>
#include <array>

#include "engine/group.hpp"
#include "page/analysis.hpp"
#include "page/desk.hpp"
#include "page/format.hpp"
#include "page/group.hpp"
#include "page/steps.hpp"

std::size_t drawTarget(std::size_t workPerDraw) {
  const std::size_t more = kRunWork / std::max<std::size_t>(workPerDraw, 1);
  return std::clamp(more / 1000 * 1000, kMinDraws, kMaxDraws);
}

std::size_t sliceDraws(std::size_t workPerDraw) {
  return std::max<std::size_t>(1, kSliceWork / std::max<std::size_t>(workPerDraw, 1));
}

namespace {

// What the figures depend on: the tree, the alternatives, the judgements, the
// way with missing pairs and the synthesis; names and the goal only label them.
bool sameFigures(const M& a, const M& b) {
  const auto sameNodes = [](const std::vector<Node>& x, const std::vector<Node>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (x[i].id != y[i].id || x[i].parent != y[i].parent) return false;
    return true;
  };
  return sameNodes(a.crits, b.crits) && sameNodes(a.alts, b.alts) && a.cc == b.cc && a.ac == b.ac &&
         a.sc == b.sc && a.synthesis == b.synthesis && a.missing == b.missing;
}

std::vector<std::pair<double, M>> usableGroup(const Desk& d) {
  std::vector<std::pair<double, M>> g;
  if (d.v.members.empty()) return g;
  for (const std::size_t i : usableMembers(d.m, d.v.members))
    g.emplace_back(d.v.members[i].weight, d.v.members[i].model);
  return g;
}

}  // namespace

bool syncRobust(Desk& d) {
  Robust& r = d.robust;
  if (!analysable(d.m)) {
    const bool was = r.started;
    r.run.reset();
    r.started = false;
    return was;
  }
  std::vector<std::pair<double, M>> group = usableGroup(d);
  if (r.started && r.spread == d.v.spread && sameFigures(r.of, d.m) && r.group == group) return false;
  r.run.reset();
  r.of = d.m;
  r.spread = d.v.spread;
  r.group = std::move(group);
  r.started = true;
  r.target = 0;
  r.unshown = 0;
  return true;
}

// The first slice makes the run: the ranges of every pair and the leader
// with every pair at its base.
void drawMore(Desk& d, std::size_t n) {
  Robust& r = d.robust;
  if (!r.started) return;
  if (!r.run) {
    std::vector<M> aligned;
    aligned.reserve(r.group.size());
    for (const auto& member : r.group) aligned.push_back(alignedTo(r.of, member.second));
    std::vector<const M*> group;
    for (const M& g : aligned) group.push_back(&g);
    r.run.emplace(r.of, uncertaintyOf(r.of, r.spread, group));
    r.target = drawTarget(r.run->workPerDraw());
  }
  const std::size_t done = r.run->figures().draws;
  if (done < r.target) r.run->run(std::min(n, r.target - done));
}

// The draws run while their card's step is shown and wait on the others. A
// slice of a large model's draws takes tens of milliseconds (hundreds with
// a group's members), which on a comparison step would take the frames a
// slider's drag needs, and each judgement there restarts the run anyway.
// The report and the results file finish the run themselves.
namespace {
bool drawsWait(const Desk& d) { return d.v.step != stepOf(Region::Robust); }
}  // namespace

void keepRobustStatus(Desk& d, Patches& out) {
  Robust& r = d.robust;
  if (!r.started || r.done() || r.scheduled || drawsWait(d)) return;
  out.push_back({Patch::Kind::Draws, "", "", 0});
  r.scheduled = true;
}

// ---- What the figures say -------------------------------------------------------

namespace {

// The alternatives by the draws they ranked first in, most first; equal
// counts in the order of the ranking with every pair at its base.
std::vector<std::size_t> byFirst(const RobustFigures& f) {
  std::vector<std::size_t> order = f.baseOrder;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return f.first[a] > f.first[b]; });
  return order;
}

double share(std::size_t count, std::size_t draws) {
  return static_cast<double>(count) / static_cast<double>(draws);
}

}  // namespace

std::string sharePercent(std::size_t count, std::size_t draws) {
  if (draws == 0) return "0";
  // Rounded half up on the exact ratio, in integers.
  std::size_t p = (200 * count + draws) / (2 * draws);
  if (p == 100 && count < draws) p = 99;
  if (p == 0 && count > 0) p = 1;
  return std::to_string(p);
}

// Robust: the leader is first in nine draws of ten or more. A practical tie:
// the two most often first are each first in three draws of ten or more, and
// their shares lie less than a fifth apart. Otherwise the ranking is fragile.
Verdict verdictOf(const RobustFigures& f) {
  if (f.draws == 0 || f.first.size() < 2) return Verdict::Robust;
  const std::vector<std::size_t> order = byFirst(f);
  const double s1 = share(f.first[order[0]], f.draws);
  const double s2 = share(f.first[order[1]], f.draws);
  if (s1 >= 0.9) return Verdict::Robust;
  if (s2 >= 0.3 && s1 - s2 < 0.2) return Verdict::Tie;
  return Verdict::Fragile;
}

std::string verdictSentence(const M& m, const RobustFigures& f) {
  if (f.draws == 0 || f.first.size() < 2) return "";
  const std::vector<std::size_t> order = byFirst(f);
  const auto name = [&](std::size_t i) {
    std::string s = "<strong>";
    appendName(s, m.alts[i].name);
    return s + "</strong>";
  };
  const std::string p1 = sharePercent(f.first[order[0]], f.draws);
  const std::string p2 = sharePercent(f.first[order[1]], f.draws);
  switch (verdictOf(f)) {
    case Verdict::Robust: return "U " + p1 + " % izvlačenja prva je " + name(order[0]) + ".";
    case Verdict::Tie:
      return "Praktično nerešeno: " + name(order[0]) + " je prva u " + p1 + " % izvlačenja, " +
             name(order[1]) + " u " + p2 + " %. Nesigurnost procena ih ne razdvaja.";
    case Verdict::Fragile:
      return "Rangiranje je krhko: " + name(order[0]) + " je prva u " + p1 + " % izvlačenja, " +
             name(order[1]) + " u " + p2 + " %.";
  }
  return "";
}

std::string pairLabel(const M& m, const UncertainCmp& c, const PairRange& r) {
  std::string s;
  if (c.id.alts)
    s = isolated(pathOf(m, c.id.parent, true));
  else if (c.id.parent == kGoal)
    s = "Kriterijumi";
  else
    s = isolated(pathOf(m, c.id.parent, true)) + " (potkriterijumi)";
  return s + ": " + isolated(nameOf(m, r.a)) + " – " + isolated(nameOf(m, r.b));
}

std::vector<KeyPair> shownKeyPairs(const Robust& r) {
  if (!r.run) return {};
  std::vector<KeyPair> keys = keyPairs(r.run->uncertainty(), r.run->figures(), 2);
  if (keys.size() == 2 && !(keys[1].shift >= keys[0].shift / 2)) keys.pop_back();
  if (!keys.empty() && !(keys[0].shift > 0)) keys.clear();
  return keys;
}

// ---- The card ---------------------------------------------------------------------

namespace {

// The colours of the places in the rank-acceptability bars: the first place
// in the results' teal, later places ever lighter; the sixth stands for all
// from there on.
constexpr std::array<const char*, 6> kPlaceColour = {"#0F6E56", "#3F9A80", "#79BFA8",
                                                     "#B3DDCF", "#D9D4EE", "#EFEDF7"};

const char* placeColour(std::size_t rank) { return kPlaceColour[std::min(rank, kPlaceColour.size() - 1)]; }

void appendSwitch(std::string& s, Spread spread) {
  s += "<div class=\"row\"><span>Nesigurnost procena:&nbsp;</span>"
       "<div class=\"contrib-switch\" role=\"group\" aria-label=\"Nesigurnost procena\">";
  const auto button = [&](int i, bool on, const char* label) {
    s += "<button type=\"button\" data-act=\"spread\" data-i=\"" + std::to_string(i) + "\"";
    s += on ? " class=\"on\" aria-pressed=\"true\">" : " aria-pressed=\"false\">";
    s += label;
    s += "</button>";
  };
  button(0, spread == Spread::Half, "±½ koraka");
  button(1, spread == Spread::Whole, "±1 korak");
  s += "</div></div>";
}

void appendTable(std::string& s, const M& m, const RobustFigures& f) {
  const std::size_t n = f.first.size();
  s += "<table class=\"robust-table\"><tr><th>Alternativa</th><th class=\"num\">Verovatnoća da je prva</th>"
       "<th>Raspon mesta</th><th style=\"width:40%\">Prihvatljivost mesta</th></tr>";
  for (const std::size_t i : f.baseOrder) {
    s += "<tr><td>";
    appendName(s, m.alts[i].name);
    s += "</td><td class=\"num\">" + pct(share(f.first[i], f.draws)) + "</td><td>";
    std::size_t lo = n, hi = 0;
    for (std::size_t k = 0; k < n; ++k)
      if (f.ranks[i][k] > 0) lo = std::min(lo, k), hi = k;
    if (lo <= hi) {
      s += std::to_string(lo + 1) + ".";
      if (hi > lo) s += "–" + std::to_string(hi + 1) + ".";
    }
    s += "</td><td><div class=\"rank-bar\" role=\"img\" aria-label=\"";
    std::string label;
    for (std::size_t k = 0; k < n; ++k) {
      if (f.ranks[i][k] == 0) continue;
      if (!label.empty()) label += ", ";
      label += std::to_string(k + 1) + ". mesto " + pct(share(f.ranks[i][k], f.draws));
    }
    appendName(s, label);
    s += "\">";
    for (std::size_t k = 0; k < n; ++k) {
      if (f.ranks[i][k] == 0) continue;
      s += "<span style=\"width:" + fixed1(100 * share(f.ranks[i][k], f.draws)) + "%;background:";
      s += placeColour(k);
      s += "\"></span>";
    }
    s += "</div></td></tr>";
  }
  s += "</table><p class=\"rank-legend\" aria-hidden=\"true\">";
  for (std::size_t k = 0; k < std::min(n, kPlaceColour.size()); ++k) {
    s += "<span><i style=\"background:";
    s += placeColour(k);
    s += "\"></i>" + std::to_string(k + 1) + ". mesto";
    if (k + 1 == kPlaceColour.size() && n > kPlaceColour.size()) s += " i dalje";
    s += "</span>";
  }
  s += "</p>";
}

}  // namespace

namespace {

void appendUncertainty(std::string& s, const M& m, const Robust& r, Spread spread) {
  s += "<p class=\"hint\">";
  if (!r.group.empty())
    s += "Model je grupni: par koji su članovi ocenili varira u rasponu njihovih procena, ostale "
         "ocenjene procene do ";
  else
    s += "Svaka ocenjena procena varira ravnomerno do ";
  s += spread == Spread::Half ? "±½ koraka" : "±1 koraka";
  s += " klizača, a neocenjeni parovi preko cele skale (1/9 do 9). Sinteza: ";
  s += m.synthesis == Synthesis::Ideal ? "idealna." : "distributivna.";
  s += "</p>";
}

// The verdict, the key judgements (links to their rows in the page; names
// in the report) and the table.
void appendFigures(std::string& s, const M& m, const Robust& r, bool links) {
  const RobustFigures& f = r.run->figures();
  s += "<p class=\"verdict\">" + verdictSentence(m, f) + "</p>";
  const std::vector<KeyPair> keys = shownKeyPairs(r);
  if (!keys.empty()) {
    s += "<p>Za prvo mesto najviše znači nesigurnost ";
    s += keys.size() == 1 ? "procene " : "procena ";
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (k > 0) s += " i ";
      const UncertainCmp& c = r.run->uncertainty().cmps[keys[k].cmp];
      if (links)
        s += "<button type=\"button\" class=\"link\" data-act=\"showPair\" data-i=\"" + std::to_string(k) + "\">";
      else
        s += "<strong>";
      appendName(s, pairLabel(m, c, c.pairs[keys[k].pair]));
      s += links ? "</button>" : "</strong>";
    }
    s += ".</p>";
  }
  appendTable(s, m, f);
}

}  // namespace

std::string robustMarkup(const M& m, const View& v, const Robust& r) {
  if (!analysable(m)) return kAnalysisGuardNote;
  std::string s;
  s.reserve(2000 + 400 * m.alts.size());
  appendSwitch(s, v.spread);
  appendUncertainty(s, m, r, v.spread);
  const std::size_t draws = r.run ? r.run->figures().draws : 0;
  const std::size_t target = r.run ? r.target : kMinDraws;
  s += "<div class=\"row robust-progress\"><progress max=\"" + std::to_string(target) + "\" value=\"" +
       std::to_string(draws) + "\" aria-label=\"Napredak izvlačenja\"></progress><span>";
  s += "Izvlačenja: " + std::to_string(draws) + " od " + std::to_string(target);
  s += r.done() ? " (završeno)" : " (u toku)";
  s += "</span></div>";
  if (draws > 0) appendFigures(s, m, r, true);
  return s;
}

std::string robustReportMarkup(const M& m, const Robust& r) {
  std::string s;
  appendUncertainty(s, m, r, r.spread);
  s += "<p>Izvlačenja: " + std::to_string(r.run->figures().draws) + ".</p>";
  appendFigures(s, m, r, false);
  return s;
}

void renderRobust(const M& m, const View& v, const Robust& r, Patches& out) {
  update(out, "robust", robustMarkup(m, v, r));
}

// ---- Events -------------------------------------------------------------------------

std::optional<Renders> handle(Desk& d, const ev::Draws&, Patches&) {
  Robust& r = d.robust;
  r.scheduled = false;
  if (!r.started || r.done() || drawsWait(d)) return std::nullopt;
  if (!r.run) drawMore(d, 0);  // the run first: a slice's size is its work's
  const std::size_t n = sliceDraws(r.run->workPerDraw());
  drawMore(d, n);
  r.unshown += n * r.run->workPerDraw();
  if (!r.done() && r.unshown < kRenderWork) return std::nullopt;
  r.unshown = 0;
  Renders out;
  out.regions.add(Region::Robust);
  return out;
}

std::optional<Renders> handle(Desk& d, const ev::SpreadChoice& e, Patches&) {
  const Spread s = e.whole ? Spread::Whole : Spread::Half;
  if (d.v.spread == s) return std::nullopt;
  d.v.spread = s;
  Renders out;
  out.regions.add(Region::Robust);
  return out;
}

// A key judgement's link: the comparison step of its comparison, that
// comparison chosen, the focus on the pair's slider.
std::optional<Renders> handle(Desk& d, const ev::ShowPair& e, Patches&) {
  const std::vector<KeyPair> keys = shownKeyPairs(d.robust);
  if (e.i < 0 || static_cast<std::size_t>(e.i) >= keys.size()) return std::nullopt;
  const KeyPair& k = keys[static_cast<std::size_t>(e.i)];
  const UncertainCmp& c = d.robust.run->uncertainty().cmps[k.cmp];
  CritSelect& sel = c.id.alts ? d.v.critSel : d.v.groupSel;
  sel.chosen = c.id.parent;
  sel.name = c.id.parent == kGoal ? std::string() : nameOf(d.m, c.id.parent);
  sel.kept = true;
  sel.stale = true;
  const int step = c.id.alts ? 2 : 1;
  d.v.step = step;
  Renders out;
  out.go = step;
  out.focusRow = std::make_pair(std::string(c.id.alts ? "altCmp" : "critCmp"), k.pair);
  return out;
}
