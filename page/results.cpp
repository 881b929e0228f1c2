#include "page/results.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/ahp.hpp"
#include "page/compare.hpp"
#include "page/desk.hpp"
#include "page/format.hpp"

// In order: the guard and shared helpers; the results table and its
// sentence; the hierarchy diagram; the connector paths.

namespace {

// The diagram shows a value that is missing or could not be computed as 0.
// An infinite value is treated alike: pct and the fixed widths need finite input.
double shown(const std::vector<double>& v, std::size_t i) {
  return i < v.size() && std::isfinite(v[i]) ? v[i] : 0.0;
}

// The largest score; not a number as soon as one score is, so the bars then
// show nothing rather than a length measured against part of the scores.
double maxScore(const std::vector<double>& s) {
  double max = -INFINITY;
  for (double x : s) {
    if (std::isnan(x)) return NAN;
    if (x > max) max = x;
  }
  return max;
}

// ---------------------------------------------------------------------------
// Results table

void appendRankingRow(std::string& s, std::size_t rank, const std::string& name, double score,
                      double max) {
  const bool first = rank == 1;
  const double w = 100 * score / max;
  s += "<tr><td>" + std::to_string(rank) + ".</td>";
  s += first ? "<td style=\"font-weight:600\">" : "<td>";
  appendName(s, name);
  s += "</td><td class=\"num\">" + fmt(score) + "</td>";
  s += "<td><div class=\"bar\"><span style=\"width:";
  // 0/0 or a score that could not be computed draws an empty bar.
  s += std::isfinite(w) ? fixed1(w) : "0.0";
  s += first ? "%;background:var(--teal)\"></span></div></td></tr>"
             : "%;background:var(--acc)\"></span></div></td></tr>";
}

}  // namespace

std::string resultsMarkup(const M& m, const std::vector<double>& s) {
  const std::vector<std::size_t> order = ranking(s);
  const double max = maxScore(s);
  std::string out;
  out.reserve(400 + 200 * order.size());
  out +=
      "<table><tr><th>Rang</th><th>Alternativa</th><th class=\"num\">Ukupna ocena</th>"
      "<th style=\"width:42%\">&nbsp;</th></tr>";
  for (std::size_t r = 0; r < order.size(); ++r)
    appendRankingRow(out, r + 1, m.alts[order[r]].name, s[order[r]], max);
  out += "</table>";
  if (order.size() < 2) return out;
  const std::size_t best = order[0], second = order[1];
  out += "<p style=\"margin-top:14px\">Najbolje rangirana alternativa: <strong>";
  appendName(out, m.alts[best].name);
  out += "</strong>, ispred alternative ";
  appendName(out, m.alts[second].name);
  const double gap = s[best] - s[second];
  out += " za " + fmt(gap) + ".";
  // A gap that shows as 0,000 is no lead to speak of.
  if (gap < 0.0005) out += " (razlika je manja od 0,001: alternative su praktično izjednačene)";
  out += "</p>";
  return out;
}

namespace {

// ---------------------------------------------------------------------------
// Hierarchy diagram

// More than six nodes in a row do not fit the page's full width, and the
// connectors between criteria and alternatives become a mesh. Such a diagram
// runs from left to right instead, each level a column of nodes, and draws,
// of the connectors between criteria and alternatives, only the ones into the
// leading alternative, and all of a node's while it is pointed at or focused.
// The criteria of each level, in the order of the tree: the diagram's rows.
std::vector<std::vector<std::size_t>> levels(const M& m) {
  std::vector<std::vector<std::size_t>> out;
  for (std::size_t i = 0; i < m.crits.size(); ++i) {
    const std::size_t depth = depthOf(m, m.crits[i].id);
    if (depth == 0) continue;
    if (out.size() < depth) out.resize(depth);
    out[depth - 1].push_back(i);
  }
  return out;
}

bool largeHierarchy(const M& m) {
  std::size_t widest = 0;
  for (const auto& level : levels(m)) widest = std::max(widest, level.size());
  return widest > 6 || m.alts.size() > 6;
}

void appendLevelOpen(std::string& s, const char* label, std::size_t columns, bool large) {
  s += "<div class=\"ahp-level\"><div class=\"ahp-level-label\">";
  s += label;
  if (large) {
    s += "</div><div class=\"ahp-node-row\" style=\"grid-template-columns:minmax(0,1fr)\">";
    return;
  }
  s += "</div><div class=\"ahp-node-row\" style=\"grid-template-columns:repeat(";
  s += std::to_string(columns);
  s += ",minmax(140px,1fr))\">";
}

// index is the node's position in its list; a large diagram's nodes carry it
// (data-ci or data-ai, as their connectors do) and take the focus.
void appendNode(std::string& s, const char* kind, const std::string& name, const char* metaLabel,
                double value, const char* indexAttr, std::size_t index, bool large) {
  s += "<div class=\"ahp-node ";
  s += kind;
  s += "\" data-hnode=\"";
  s += kind;
  if (large) {
    s += "\" tabindex=\"0\" ";
    s += indexAttr;
    s += "=\"" + std::to_string(index);
  }
  s += "\"><div class=\"ahp-node-name\">";
  appendName(s, name);
  s += "</div><div class=\"ahp-node-meta\">";
  s += metaLabel;
  s += " <strong>" + pct(value) + "</strong></div></div>";
}

// The style sheet of a large diagram: the connectors into the leading
// alternative show, and so do those of the node under the pointer or focus;
// the others are hidden by the page's style sheet.
void appendConnectorRules(std::string& s, const M& m, std::size_t leader) {
  const auto rule = [&s](const char* attr, std::size_t i) {
    const std::string sel = std::string("[") + attr + "=\"" + std::to_string(i) + "\"]";
    s += "#ahpGraph:has(.ahp-node" + sel + ":is(:hover,:focus)) path" + sel + "{display:inline}";
  };
  s += "<style>#ahpGraph path[data-ai=\"" + std::to_string(leader) + "\"]{display:inline}";
  for (std::size_t i = 0; i < m.crits.size(); ++i) rule("data-ci", i);
  for (std::size_t j = 0; j < m.alts.size(); ++j) rule("data-ai", j);
  s += "</style>";
}

// The printed copy has no pointer or focus: the connectors into the leading
// alternative show, the others stay hidden.
void appendPrintedConnectorRule(std::string& s, std::size_t leader) {
  s += "<style>.report .ahp-large .ahp-edges path[data-ai=\"" + std::to_string(leader) +
       "\"]{display:inline}</style>";
}

// The heading, the hint and the graph's opening with its connector layer. A
// large diagram shows few of its connectors: on screen, more under the
// pointer or focus; in print, only those. The printed copy stands beside the
// step's diagram, so its graph has no ids.
void appendHierarchyOpen(std::string& out, const M& m, std::size_t leader, bool large,
                         bool printed, std::size_t depth) {
  out +=
      "<div class=\"ahp-hierarchy\"><h3>Hijerarhija kriterijuma i alternativa</h3>"
      "<p class=\"hint\">Svaki nadređeni element je linijom povezan sa svim neposredno "
      "podređenim elementima: ";
  out += hasSubcriteria(m) ? "cilj → kriterijumi → potkriterijumi → alternative."
                           : "cilj → kriterijumi → alternative.";
  if (large) {
    out +=
        " Radi preglednosti su od veza kriterijuma sa alternativama prikazane samo one ka "
        "najbolje rangiranoj alternativi";
    if (printed) {
      out += ".</p>";
      appendPrintedConnectorRule(out, leader);
    } else {
      out +=
          "; sve veze jednog kriterijuma ili jedne alternative vide se kada na nju postavite "
          "pokazivač ili fokus (taster Tab).</p>";
      appendConnectorRules(out, m, leader);
    }
  } else {
    out += "</p>";
  }
  // A large diagram has a column per level of criteria.
  out += large ? "<div class=\"ahp-graph ahp-large\"" : "<div class=\"ahp-graph\"";
  if (large && depth > 1) out += " style=\"--levels:" + std::to_string(depth) + "\"";
  out += printed ? "><svg class=\"ahp-edges\" aria-hidden=\"true\"></svg>"
                 : " id=\"ahpGraph\"><svg class=\"ahp-edges\" id=\"ahpEdges\" "
                   "aria-hidden=\"true\"></svg>";
}

}  // namespace

// The diagram for global weights w of the criteria (crits order) and global
// scores s of the alternatives, both as the engine returned them.
std::string hierarchyMarkup(const M& m, const std::vector<double>& w, const std::vector<double>& s,
                            bool printed) {
  std::vector<double> score(m.alts.size());
  for (std::size_t j = 0; j < score.size(); ++j) score[j] = shown(s, j);
  const std::vector<std::size_t> order = ranking(score);

  const bool large = largeHierarchy(m);
  const bool focusable = large && !printed;  // nodes that show their connectors on focus
  std::string out;
  out.reserve(1400 + 260 * (m.crits.size() + 2 * m.alts.size()));
  const std::vector<std::vector<std::size_t>> rows = levels(m);
  appendHierarchyOpen(out, m, order[0], large, printed, rows.size());
  out +=
      "<div class=\"ahp-level\"><div class=\"ahp-level-label\">Cilj</div>"
      "<div class=\"ahp-node goal\" data-hnode=\"goal\"><div class=\"ahp-node-name\">";
  // Only the empty goal is replaced; blanks are the user's text.
  if (m.goal.empty())
    out += "Cilj odlučivanja";
  else
    appendName(out, m.goal);
  out += "</div></div></div>";

  // Level by level; a node's weight is its global weight.
  for (std::size_t d = 0; d < rows.size(); ++d) {
    const std::string label = d == 0 ? "Kriterijumi" : "Potkriterijumi – nivo " + std::to_string(d + 1);
    appendLevelOpen(out, label.c_str(), rows[d].size(), large);
    for (const std::size_t i : rows[d])
      appendNode(out, "criterion", m.crits[i].name, "Težina:", shown(w, i), "data-ci", i, focusable);
    out += "</div></div>";
  }
  if (rows.empty()) {
    appendLevelOpen(out, "Kriterijumi", 0, large);
    out += "</div></div>";
  }

  appendLevelOpen(out, "Alternative", m.alts.size(), large);
  for (std::size_t j = 0; j < m.alts.size(); ++j)
    appendNode(out, "alternative", m.alts[j].name, "Ukupni prioritet:", score[j], "data-ai", j,
               focusable);
  out += "</div></div>";

  // Named in the ideal synthesis, the one that is not every file's.
  out += m.synthesis == Synthesis::Ideal
             ? "<div class=\"ahp-final-ranking\"><div class=\"ahp-level-label\">Konačni rang (idealna sinteza)</div>"
             : "<div class=\"ahp-final-ranking\"><div class=\"ahp-level-label\">Konačni rang</div>";
  out += "<div class=\"ahp-final-grid\">";
  for (std::size_t r = 0; r < order.size(); ++r) {
    out += r == 0 ? "<div class=\"ahp-final-item best\">" : "<div class=\"ahp-final-item\">";
    out += "<div class=\"ahp-final-rank\">" + std::to_string(r + 1) + ". mesto</div>";
    out += "<div class=\"ahp-final-name\">";
    appendName(out, m.alts[order[r]].name);
    out += "</div><div class=\"ahp-final-score\">" + pct(score[order[r]]) + "</div></div>";
  }
  out += "</div></div></div></div>";
  return out;
}

namespace {

// ---------------------------------------------------------------------------
// Connectors

double centreX(const Box& b, const GraphLayout& g) {
  return b.left - g.graph.left + g.scrollLeft + b.width / 2;
}
double topY(const Box& b, const GraphLayout& g) {
  return b.top - g.graph.top + g.scrollTop;
}
double bottomY(const Box& b, const GraphLayout& g) {
  return b.top + b.height - g.graph.top + g.scrollTop;
}

// A cubic curve from a to b with control points c and d, one decimal each.
void appendCurve(std::string& out, double ax, double ay, double cx, double cy, double dx,
                 double dy, double bx, double by) {
  const auto point = [&out](const char* before, double x, double y) {
    out += before;
    appendFixedDecimals(out, x, 1);
    out += ' ';
    appendFixedDecimals(out, y, 1);
  };
  point("M ", ax, ay);
  point(" C ", cx, cy);
  point(", ", dx, dy);
  point(", ", bx, by);
}

// From the bottom centre of the upper node to the top centre of the lower
// one, leaving and entering vertically: both control points sit at the
// vertical midpoint.
void appendDownPath(std::string& out, const Box& u, const Box& v, const GraphLayout& g) {
  const double ax = centreX(u, g), ay = bottomY(u, g), bx = centreX(v, g), by = topY(v, g);
  const double mid = (ay + by) / 2;
  appendCurve(out, ax, ay, ax, mid, bx, mid, bx, by);
}

// A large diagram runs from left to right: from the middle of the upper
// node's right edge to the middle of the lower node's left edge, leaving and
// entering horizontally.
void appendAcrossPath(std::string& out, const Box& u, const Box& v, const GraphLayout& g) {
  const double dx = g.scrollLeft - g.graph.left, dy = g.scrollTop - g.graph.top;
  const double ax = u.left + u.width + dx, ay = u.top + u.height / 2 + dy;
  const double bx = v.left + dx, by = v.top + v.height / 2 + dy;
  const double mid = (ax + bx) / 2;
  appendCurve(out, ax, ay, mid, ay, mid, by, bx, by);
}

}  // namespace

void renderResults(const M& m, const Analysis& a, Patches& out) {
  if (!analysable(m)) {
    html(out, "results", kAnalysisGuardNote);
    html(out, "hierarchy", "");
    return;
  }
  // Into the nodes shown before, node by node, as the comparison rows: a
  // web view that replaced them kept the old ones' memory at every showing.
  update(out, "results", synthesisSwitch(m) + missingWarning(m, a, true) + consistencyWarning(m, a, true) +
                             resultsMarkup(m, a.scores) + otherSynthesisNote(m, a) +
                             (hasSubcriteria(m) ? weightsTreeMarkup(m, a) : "") +
                             (m.missing == Missing::Estimate ? consistencyTable(m, a) : ""));
  update(out, "hierarchy", hierarchyMarkup(m, a.globalW, a.scores, false));
  out.push_back({Patch::Kind::Connectors, "", "", 0});
}

ConnectorDrawing drawHierarchyConnections(const M& m, const Grid& local, const GraphLayout& g) {
  ConnectorDrawing d;
  d.width = std::max(g.scrollWidth, g.clientWidth);
  d.height = std::max(g.scrollHeight, g.clientHeight);
  // Nodes stand for criteria by their place in the diagram (level by level);
  // a layout that does not match the model draws only the connectors both
  // know about.
  std::vector<std::size_t> order;  // crits positions, in the diagram's order
  for (const auto& level : levels(m)) order.insert(order.end(), level.begin(), level.end());
  const std::size_t nc = std::min(g.crits.size(), order.size());
  const std::size_t na = std::min(g.alts.size(), m.alts.size());
  std::vector<std::size_t> boxOf(m.crits.size(), order.size());  // crits position -> box
  for (std::size_t b = 0; b < nc; ++b) boxOf[order[b]] = b;
  const std::vector<std::size_t> leaves = leafPositions(m);
  std::string& s = d.paths;
  s.reserve(140 * (nc + nc * na));

  // A large diagram's connectors between criteria and alternatives name
  // both ends, so that its style sheet can show them per node.
  const bool large = largeHierarchy(m);
  auto appendPath = [&](const Box& u, const Box& v, const char* stroke, const std::string& width,
                        const std::string& ends) {
    s += "<path d=\"";
    if (large)
      appendAcrossPath(s, u, v, g);
    else
      appendDownPath(s, u, v, g);
    s += "\" fill=\"none\" stroke=\"";
    s += stroke;
    s += "\" stroke-width=\"" + width + "\" opacity=\"0.72\"" + ends + "/>";
  };

  // The goal to the top level, each criterion to its sub-criteria, each leaf
  // to every alternative (the wider the more its local priority).
  for (std::size_t b = 0; b < nc; ++b) {
    const NodeId parent = m.crits[order[b]].parent;
    if (parent == kGoal) {
      if (!g.goal.empty()) appendPath(g.goal.front(), g.crits[b], "#534AB7", "2", "");
      continue;
    }
    const auto p = positionOf(m.crits, parent);
    if (p && boxOf[*p] < nc) appendPath(g.crits[boxOf[*p]], g.crits[b], "#534AB7", "2", "");
  }
  for (std::size_t k = 0; k < leaves.size() && k < local.size(); ++k) {
    const std::size_t b = boxOf[leaves[k]];
    if (b >= nc) continue;
    for (std::size_t j = 0; j < na; ++j)
      appendPath(g.crits[b], g.alts[j], "#0F6E56", fixed2(1.0 + 2.2 * shown(local[k], j)),
                 large ? " data-ci=\"" + std::to_string(leaves[k]) + "\" data-ai=\"" +
                             std::to_string(j) + "\""
                       : "");
  }
  return d;
}

// The weights of a model with sub-criteria as a tree: each criterion's weight
// among its siblings and its global weight, and the CR of each group.
std::string weightsTreeMarkup(const M& m, const Analysis& a) {
  const bool gci = m.missing == Missing::Estimate;  // GCI beside each CR
  std::string s =
      "<h3 style=\"margin-top:18px\">Težine kriterijuma i potkriterijuma</h3><table class=\"tree\"><tr>"
      "<th>Kriterijum</th><th class=\"num\">Težina u grupi</th><th class=\"num\">Globalna težina</th>"
      "<th class=\"num\">CR potkriterijuma</th></tr>";
  for (std::size_t i = 0; i < m.crits.size(); ++i) {
    const std::size_t depth = depthOf(m, m.crits[i].id);
    s += "<tr><td style=\"padding-left:" + std::to_string(10 + 20 * (depth - 1)) + "px\">";
    appendName(s, m.crits[i].name);
    s += "</td><td class=\"num\">" + fmt(i < a.localW.size() ? a.localW[i] : kMissing) +
         "</td><td class=\"num\">" + fmt(i < a.globalW.size() ? a.globalW[i] : kMissing) + "</td><td class=\"num\">";
    if (i < a.groups.size() && !a.groups[i].w.empty()) {
      const Priority& g = a.groups[i];
      s += !g.complete() ? "<span class=\"badge part\">" : g.cr < 0.1 ? "<span class=\"badge ok\">" : "<span class=\"badge warn\">";
      s += fmt(g.cr);
      if (!g.complete()) s += " · " + std::to_string(g.judged) + " od " + std::to_string(g.pairs) + " procenjeno";
      s += "</span>";
      if (gci) s += " " + gciBadge(g);
    }
    s += "</td></tr>";
  }
  s += "</table><p style=\"margin-top:12px\">Odnos doslednosti kriterijuma najvišeg nivoa: <span class=\"badge ";
  s += !a.crit.complete() ? "part" : a.crit.cr < 0.1 ? "ok" : "warn";
  s += "\">CR = " + fmt(a.crit.cr);
  if (!a.crit.complete()) s += " · " + std::to_string(a.crit.judged) + " od " + std::to_string(a.crit.pairs) + " procenjeno";
  s += "</span>";
  if (gci) s += " " + gciBadge(a.crit) + " (granica " + fmt(gciThreshold(a.crit.w.size()), 2) + ")";
  s += "</p>";
  return s;
}

// The results step's warning names a group of sub-criteria: the criteria
// step for that group, chosen.
std::optional<Renders> handle(Desk& d, const ev::ShowGroup& e, Patches&) {
  if (e.i < 0 || static_cast<std::size_t>(e.i) >= d.m.crits.size()) return std::nullopt;
  const Node& c = d.m.crits[static_cast<std::size_t>(e.i)];
  if (!hasChildren(d.m, c.id)) return std::nullopt;
  d.v.groupSel.chosen = c.id;
  d.v.groupSel.name = c.name;
  d.v.groupSel.kept = true;
  d.v.groupSel.stale = true;
  d.v.step = 1;
  Renders r;
  r.go = 1;
  return r;
}

std::string synthesisSwitch(const M& m) {
  const bool ideal = m.synthesis == Synthesis::Ideal;
  std::string s =
      "<div class=\"row synthesis\"><span>Sinteza:&nbsp;</span>"
      "<div class=\"contrib-switch\" role=\"group\" aria-label=\"Sinteza\">";
  s += ideal ? "<button type=\"button\" data-act=\"synthesis\" data-i=\"0\" aria-pressed=\"false\">"
             : "<button type=\"button\" data-act=\"synthesis\" data-i=\"0\" class=\"on\" aria-pressed=\"true\">";
  s += "distributivna</button>";
  s += ideal ? "<button type=\"button\" data-act=\"synthesis\" data-i=\"1\" class=\"on\" aria-pressed=\"true\">"
             : "<button type=\"button\" data-act=\"synthesis\" data-i=\"1\" aria-pressed=\"false\">";
  s += "idealna</button></div></div>";
  return s;
}

// The other synthesis scores the same local priorities and leaf weights.
std::string otherSynthesisNote(const M& m, const Analysis& a) {
  const bool ideal = m.synthesis == Synthesis::Ideal;
  std::vector<double> other;
  scoresInto(scoreBasis(a.local, m.alts.size(), ideal ? Synthesis::Distributive : Synthesis::Ideal), a.leafW,
             other);
  if (other.empty() || a.scores.empty()) return "";
  const std::size_t then = ranking(other)[0];
  if (then == ranking(a.scores)[0]) return "";
  std::string s = ideal ? "<p class=\"synthesis-note\">U distributivnoj sintezi prva bi bila <strong>"
                        : "<p class=\"synthesis-note\">U idealnoj sintezi prva bi bila <strong>";
  appendName(s, m.alts[then].name);
  s += "</strong></p>";
  return s;
}

// The switch of the synthesis: a change of the model, a step of the history.
std::optional<Renders> handle(Desk& d, const ev::SynthesisChoice& e, Patches&) {
  const Synthesis s = e.ideal ? Synthesis::Ideal : Synthesis::Distributive;
  if (d.m.synthesis == s) return std::nullopt;
  d.remember();
  d.m.synthesis = s;
  Renders r;
  r.regions = {Region::Results, Region::Sens, Region::Contrib};
  return r;
}

// The results step's warning names a criterion: its alternatives step, that
// criterion chosen.
std::optional<Renders> handle(Desk& d, const ev::ShowCrit& e, Patches&) {
  if (e.i < 0 || static_cast<std::size_t>(e.i) >= d.m.crits.size()) return std::nullopt;
  d.v.critSel.chosen = d.m.crits[static_cast<std::size_t>(e.i)].id;
  d.v.critSel.name = d.m.crits[static_cast<std::size_t>(e.i)].name;
  d.v.critSel.kept = true;  // the select shows it
  d.v.critSel.stale = true;
  d.v.step = 2;
  Renders r;
  r.go = 2;
  return r;
}
