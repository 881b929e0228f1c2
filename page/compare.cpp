#include "page/compare.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/ahp.hpp"
#include "engine/consistency.hpp"
#include "engine/number_text.hpp"
#include "page/format.hpp"

// In order: rows and readouts; the guide (marks and suggestions); the tables
// with their CR lines and suggestions; the step renders; the results warning.

namespace {

const char* const kUnjudged = "nije ocenjeno";

// A criterion may be renamed to the empty text; then an empty select value
// means that criterion, not "nothing chosen".
bool hasEmptyName(const std::vector<std::string>& names) {
  return std::find(names.begin(), names.end(), std::string()) != names.end();
}

// The position of (a, b) by the read-back rule, or nothing while the store
// has neither key: a pair not yet judged, which the numbers read as equal.
std::optional<double> storedPosition(const Store& store, std::string_view a, std::string_view b) {
  if (const double* v = store.find(key(a, b))) return *v;
  if (const double* v = store.find(key(b, a))) return -*v;
  return std::nullopt;
}

std::string rowReadout(std::string_view a, std::string_view b, const std::optional<double>& p) {
  return p ? readoutText(a, b, *p) : kUnjudged;
}

// ---------------------------------------------------------------------------
// Rows

// The marks as the track's background: one cell per position, left to right
// as the mirrored slider runs (position 8 at the left end), the consistent
// ones painted. The style sheet fits the 17 cells under the thumb's centres.
void appendMarks(std::string& s, std::uint32_t marks) {
  if (marks == 0) return void(s += "none");
  s += "linear-gradient(90deg";
  for (int c = 0; c < kPositions;) {
    const auto on = [marks](int cell) { return (marks >> (kPositions - 1 - cell)) & 1u; };
    if (!on(c)) {
      ++c;
      continue;
    }
    int end = c;
    while (end < kPositions && on(end)) ++end;
    const auto stop = [&s](int cell) { appendFixedDecimals(s, 100.0 * cell / kPositions, 2); };
    s += ",transparent ";
    stop(c);
    s += "%,var(--band) ";
    stop(c);
    s += "% ";
    stop(end);
    s += "%,transparent ";
    stop(end);
    s += '%';
    c = end;
  }
  s += ')';
}

void appendCmpRow(std::string& s, std::string_view a, std::string_view b, const Store& store,
                  std::string_view act, std::size_t row, const std::uint32_t* marks) {
  const std::optional<double> p = storedPosition(store, a, b);
  const std::string read = rowReadout(a, b, p);
  s += p ? "<div class=\"cmp\"" : "<div class=\"cmp unset\"";
  if (marks) {
    s += " style=\"--ok:";
    appendMarks(s, *marks);
    s += '"';
  }
  s += "><div class=\"side\">";
  appendEsc(s, a);
  // The slider is mirrored: its value is the negated position, so the thumb
  // moves toward the name it favours. The thumb's place is decided here, not
  // by the browser, which would put a stored 1.5 (value -1.5) on 1.
  s += "</div><div class=\"ctl\"><input type=\"range\" min=\"-8\" max=\"8\" step=\"1\" value=\"";
  appendPlainNumber(s, 0.0 - thumbPosition(p.value_or(0)));
  s += "\" data-act=\"";
  s += act;
  s += "\" data-i=\"";
  s += std::to_string(row);
  s += "\" aria-label=\"";
  appendEsc(s, a);
  s += " naspram ";
  appendEsc(s, b);
  s += "\" aria-valuetext=\"";
  appendEsc(s, read);
  s += "\"><div class=\"read\">";
  appendEsc(s, read);
  s += "</div></div><div class=\"side r\">";
  appendEsc(s, b);
  s += "</div></div>";
}

// The markup of a step's rows, bound in DOM order.
std::string rowsMarkup(const std::vector<Row>& rows, const Store& store, std::string_view act,
                       const Guide* g) {
  std::string s;
  s.reserve(rows.size() * (g ? 560 : 400));
  for (std::size_t i = 0; i < rows.size(); ++i)
    appendCmpRow(s, rows[i].a, rows[i].b, store, act, i, g ? &g->marks[i] : nullptr);
  return s;
}

// ---------------------------------------------------------------------------
// The guide

// The list positions (i, j) of row r of pairs() over n names.
std::pair<std::size_t, std::size_t> pairAt(std::size_t r, std::size_t n) {
  std::size_t i = 0;
  for (; r >= n - 1 - i; ++i) r -= n - 1 - i;
  return {i, i + 1 + r};
}

// The leading alternative of the results step's ranking with the step's new
// priorities w: criterion weights, or the local priorities under t's criterion
// (every position of the criteria holding that name reads its store).
std::size_t leaderWith(const M& m, const Analysis& a, const Target& t, const std::vector<double>& w) {
  std::vector<double> s;
  if (t.kind == Target::Kind::Criteria) {
    scoresInto(a.basis, w, s);
  } else {
    ScoreBasis b = a.basis;
    for (std::size_t k = 0; k < b.crits; ++k)
      if (m.crits[k] == t.crit)
        for (std::size_t i = 0; i < b.alts; ++i) b.lp[k * b.alts + i] = i < w.size() ? orZero(w[i]) : 0;
    scoresInto(b, a.crit.w, s);
  }
  return ranking(s)[0];
}

}  // namespace

Guide guideFor(const M& m, const std::vector<std::string>& names, const Store& store,
               const Target& t, const Analysis* a) {
  Guide g;
  const Trials trial = trials(names, store);
  const std::size_t n = names.size();
  g.marks.reserve(n * (n - 1) / 2);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) g.marks.push_back(consistentPositions(trial, i, j));
  const Priority now = weights(trial.a);
  if (!(now.cr >= 0.1)) return g;
  const bool ranked = a && analysable(m);
  for (const std::size_t row : mostInconsistent(trial.a, now.w, 3)) {
    const auto [i, j] = pairAt(row, n);
    const double p = storedPosition(store, names[i], names[j]).value_or(0);
    const BestPosition best = bestPosition(trial, i, j, thumbPosition(p));
    if (!best.found) continue;
    Guide::Suggestion s{row, best.position, best.result.cr, p != best.position, {}, {}};
    if (ranked) {
      s.leader = ranking(a->scores)[0];
      s.newLeader = leaderWith(m, *a, t, best.result.w);
    }
    g.worst.push_back(s);
  }
  return g;
}

namespace {

// One suggestion: the pair, where it stands, the best position with its CR
// and what it does to the leader, and a button that applies it.
void appendSuggestion(std::string& s, const Guide::Suggestion& x, const Row& row,
                      const Store& store, const M& m, std::string_view applyAct) {
  const std::string now = rowReadout(row.a, row.b, storedPosition(store, row.a, row.b));
  std::string pair;
  appendEsc(pair, row.a);
  pair += " naspram ";
  appendEsc(pair, row.b);
  s += "<li><span class=\"pair\">" + pair + "</span>: sada „";
  appendEsc(s, now);
  s += '"';
  if (!x.helps) {
    s += "; nijedan drugi položaj ovog klizača ne smanjuje CR.</li>";
    return;
  }
  const std::string best = readoutText(row.a, row.b, x.position);
  s += ", predlog „";
  appendEsc(s, best);
  s += "\" (CR bi bio " + fmt(x.cr) + ")";
  if (x.leader && x.newLeader) {
    if (*x.leader == *x.newLeader) {
      s += "; vodeća alternativa ostaje ";
      appendEsc(s, m.alts[*x.leader]);
    } else {
      s += "; vodeća alternativa bi postala ";
      appendEsc(s, m.alts[*x.newLeader]);
      s += " umesto ";
      appendEsc(s, m.alts[*x.leader]);
    }
  }
  s += ". <button type=\"button\" class=\"btn ghost apply\" data-act=\"";
  s += applyAct;
  s += "\" data-i=\"" + std::to_string(x.row) + "\" data-n=\"";
  appendPlainNumber(s, x.position);
  s += "\" aria-label=\"Primeni predlog za " + pair + ": ";
  appendEsc(s, best);
  s += "\">Primeni</button></li>";
}

void appendGuide(std::string& s, const Guide& g, const std::vector<Row>& rows, const Store& store,
                 const M& m, std::string_view applyAct) {
  if (g.worst.empty()) return;
  s += "<div class=\"guide\"><p>Najviše doprinose nedoslednosti:</p><ol>";
  for (const Guide::Suggestion& x : g.worst)
    if (x.row < rows.size()) appendSuggestion(s, x, rows[x.row], store, m, applyAct);
  s += "</ol></div>";
}

// One table row per name: name, fmt of its priority and a bar of 100 × w.
void appendPriorityRows(std::string& s, const std::vector<std::string>& names,
                        const std::vector<double>& w) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const double x = i < w.size() ? w[i] : kMissing;
    s += "<tr><td>";
    appendEsc(s, names[i]);
    s += "</td><td class=\"num\">";
    s += fmt(x);
    s += "</td><td><div class=\"bar\"><span style=\"width:";
    // A priority that could not be computed leaves the track empty.
    if (std::isfinite(x))
      appendFixedDecimals(s, 100 * x, 1);
    else
      s += "0.0";
    s += "%\"></span></div></td></tr>";
  }
}

// The CR line; a NaN ratio fails the test and reads "CR = –".
void appendCrLine(std::string& s, double cr, bool advice) {
  const bool ok = cr < 0.1;
  s += "<p style=\"margin-top:12px\">Odnos doslednosti: <span class=\"badge ";
  s += ok ? "ok" : "warn";
  s += "\">CR = ";
  s += fmt(cr);
  s += "</span>";
  if (advice) {
    s += ok ? " – poređenja su dovoljno dosledna."
            : " – preispitajte poređenja, vrednost bi trebalo da bude ispod 0,10.";
  }
  s += "</p>";
}

}  // namespace

std::string priorityTable(std::string_view heading, const char* nameHead, const char* valueHead,
                          const std::vector<std::string>& names, const Priority& r, bool advice) {
  std::string s;
  s.reserve(400 + names.size() * 160);
  s += "<h3>";
  s += heading;
  s += "</h3><table><tr><th>";
  s += nameHead;
  s += "</th><th class=\"num\">";
  s += valueHead;
  s += "</th><th style=\"width:38%\">&nbsp;</th></tr>";
  appendPriorityRows(s, names, r.w);
  s += "</table>";
  appendCrLine(s, r.cr, advice);
  return s;
}

namespace {

const Store& noJudgements() {
  static const Store kNoJudgements;
  return kNoJudgements;
}

// The store the alternatives step's rows read and write.
const Store& altStore(const M& m, const View& v) {
  const Store* store = storeOf(m, stepCriterion(m, v));
  return store ? *store : noJudgements();
}

}  // namespace

std::string readoutText(std::string_view a, std::string_view b, double p) {
  if (p == 0) return sText(p);
  // Only a file brings these; its number would read "NaN" or "Infinity".
  if (std::isnan(p)) return "nevažeća vrednost";
  std::string s(p > 0 ? a : b);
  s += " – ";
  s += std::isinf(p) ? "beskonačno važniji" : sText(p);
  return s;
}

double thumbPosition(double p) {
  if (std::isnan(p)) return 0;
  const double c = std::clamp(p, -8.0, 8.0);
  const double f = std::floor(c);
  // c - f is exact here, where c + 0.5 could round up a value just below a half.
  return (c - f >= 0.5 ? f + 1 : f) + 0.0;
}

std::string cmpRow(std::string_view a, std::string_view b, const Store& store, std::string_view act,
                   std::size_t row, const std::uint32_t* marks) {
  std::string s;
  s.reserve(400 + 3 * (a.size() + b.size()));
  appendCmpRow(s, a, b, store, act, row, marks);
  return s;
}

std::string stepCriterion(const M& m, const View& v) {
  if (!v.critSel.empty() || m.crits.empty() || hasEmptyName(m.crits)) return v.critSel;
  return m.crits[0];
}

bool altResShown(const M& m, const View& v) {
  return !v.critSel.empty() || hasEmptyName(m.crits);
}

std::vector<Row> comparisonRows(const std::vector<std::string>& names, const Target& target) {
  std::vector<Row> rows;
  for (auto& [a, b] : pairs(names)) rows.push_back({std::move(a), std::move(b), target});
  return rows;
}

namespace {

// A step with more rows than fit the window keeps its summary in view (the
// style sheet's `many`).
void markCard(Patches& out, std::string_view card, std::size_t rows) {
  setClass(out, card, rows >= 7 ? "card many" : "card");
}

}  // namespace

void renderCritCmp(const M& m, const View& v, const Priority& crit, const Guide* g,
                   Patches& out) {
  renderProgress(m, v, true, out);
  markCard(out, "critCard", m.crits.size() < 2 ? 0 : v.critRows.size());
  if (m.crits.size() < 2) {
    html(out, "critCmp",
         "<p class=\"empty\">Dodajte bar dva kriterijuma u koraku „Postavka\".</p>");
    html(out, "critRes", "");
    return;
  }
  html(out, "critCmp", rowsMarkup(v.critRows, m.cc, "critCmp", g));
  renderCritRes(m, v, crit, g, out);
}

void renderCritRes(const M& m, const View& v, const Priority& crit, const Guide* g,
                   Patches& out) {
  if (m.crits.size() < 2) return;
  std::string s = priorityTable("Težine kriterijuma", "Kriterijum", "Težina", m.crits, crit, true);
  if (g) appendGuide(s, *g, v.critRows, m.cc, m, "applyCrit");
  update(out, "critRes", std::move(s));
}

// alt is null when the table keeps its content (nothing chosen).
void renderAltCmp(const M& m, const View& v, const Priority* alt, const Guide* g,
                  Patches& out) {
  renderProgress(m, v, false, out);
  markCard(out, "altCard", m.crits.empty() || m.alts.size() < 2 ? 0 : v.altRows.size());
  if (m.crits.empty() || m.alts.size() < 2) {
    html(out, "altCmp",
         "<p class=\"empty\">Potrebni su bar jedan kriterijum i dve alternative.</p>");
    html(out, "altRes", "");
    return;
  }
  html(out, "altCmp", rowsMarkup(v.altRows, altStore(m, v), "altCmp", g));
  if (alt) renderAltRes(m, v, *alt, g, out);
}

void renderAltRes(const M& m, const View& v, const Priority& alt, const Guide* g,
                  Patches& out) {
  std::string heading = "Ocene po kriterijumu „";
  appendEsc(heading, v.critSel);
  heading += '"';
  std::string s = priorityTable(heading, "Alternativa", "Ocena", m.alts, alt, false);
  // The guide is of the rows' criterion, which the table shows whenever it
  // shows one (stepCriterion).
  if (g && stepCriterion(m, v) == v.critSel) appendGuide(s, *g, v.altRows, altStore(m, v), m, "applyAlt");
  update(out, "altRes", std::move(s));
}

void renderProgress(const M& m, const View& v, bool crit, Patches& out) {
  const std::vector<Row>& rows = crit ? v.critRows : v.altRows;
  const char* id = crit ? "critProg" : "altProg";
  if (rows.empty()) return text(out, id, "");
  const Store& store = crit ? m.cc : altStore(m, v);
  std::size_t judged = 0;
  for (const Row& r : rows) judged += storedPosition(store, r.a, r.b) ? 1 : 0;
  text(out, id,
       "Ocenjeno " + std::to_string(judged) + " od " + std::to_string(rows.size()) + " poređenja.");
}

void renderMarks(const Guide& g, const std::vector<std::uint32_t>& shown, bool crit,
                 Patches& out) {
  const bool known = shown.size() == g.marks.size();
  for (std::size_t i = 0; i < g.marks.size(); ++i) {
    if (known && shown[i] == g.marks[i]) continue;
    std::string s;
    appendMarks(s, g.marks[i]);
    out.push_back({Patch::Kind::Marks, crit ? "critCmp" : "altCmp", std::move(s), static_cast<int>(i)});
  }
}

// ---------------------------------------------------------------------------
// The results warning

std::string consistencyWarning(const M& m, const Analysis& a, bool links) {
  // A ratio that could not be computed fails the test, as on the badges.
  std::string items;
  const auto item = [&](const char* act, std::size_t i, const std::string& what, double cr) {
    if (links) {
      items += "<li><button type=\"button\" class=\"link\" data-act=\"";
      items += act;
      items += "\" data-i=\"" + std::to_string(i) + "\">" + what + "</button>";
    } else {
      items += "<li>" + what;
    }
    items += ": CR = " + fmt(cr) + "</li>";
  };
  if (!(a.crit.cr < 0.1)) item("go", 1, "Poređenje kriterijuma", a.crit.cr);
  for (std::size_t k = 0; k < m.crits.size() && k < a.localCr.size(); ++k) {
    if (a.localCr[k] < 0.1) continue;
    std::string what = "Poređenje alternativa po kriterijumu „";
    appendEsc(what, m.crits[k]);
    what += '"';
    item("goCrit", k, what, a.localCr[k]);
  }
  if (items.empty()) return items;
  return "<div class=\"cr-warn\" role=\"note\"><p><strong>Rangiranje počiva na nedoslednim "
         "poređenjima.</strong> Odnos doslednosti je 0,10 ili veći u ovim koracima; preispitajte "
         "ih pre nego što se oslonite na rezultat:</p><ul>" +
         items + "</ul></div>";
}
