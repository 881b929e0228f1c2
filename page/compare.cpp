#include "page/compare.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ahp.hpp"
#include "engine/number_text.hpp"
#include "page/format.hpp"

namespace {

// A criterion may be renamed to the empty text; then an empty select value
// means that criterion, not "nothing chosen".
bool hasEmptyName(const std::vector<std::string>& names) {
  return std::find(names.begin(), names.end(), std::string()) != names.end();
}

void appendCmpRow(std::string& s, std::string_view a, std::string_view b, const Store& store,
                  std::string_view act, std::size_t row) {
  const double p = readBack(store, a, b);
  s += "<div class=\"cmp\"><div class=\"side\">";
  appendEsc(s, a);
  // The browser puts a stored 12 at the end and 1.5 on 2 by itself; the value
  // stays as stored so the readout and the numbers agree with the file.
  s += "</div><div class=\"ctl\"><input type=\"range\" min=\"-8\" max=\"8\" step=\"1\" value=\"";
  appendPlainNumber(s, p);
  s += "\" data-act=\"";
  s += act;
  s += "\" data-i=\"";
  s += std::to_string(row);
  s += "\"><div class=\"read\">";
  appendEsc(s, readoutText(a, b, p));
  s += "</div></div><div class=\"side r\">";
  appendEsc(s, b);
  s += "</div></div>";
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

// The markup of a step's rows, bound in DOM order.
std::string rowsMarkup(const std::vector<Row>& rows, const Store& store, std::string_view act) {
  std::string s;
  s.reserve(rows.size() * 400);
  for (std::size_t i = 0; i < rows.size(); ++i)
    appendCmpRow(s, rows[i].a, rows[i].b, store, act, i);
  return s;
}

}  // namespace

std::string readoutText(std::string_view a, std::string_view b, double p) {
  if (p == 0) return sText(p);
  std::string s(p > 0 ? a : b);
  s += " – ";
  s += sText(p);
  return s;
}

std::string cmpRow(std::string_view a, std::string_view b, const Store& store, std::string_view act,
                   std::size_t row) {
  std::string s;
  s.reserve(300 + 2 * (a.size() + b.size()));
  appendCmpRow(s, a, b, store, act, row);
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

void renderCritCmp(const M& m, const View& v, const Priority& crit, Patches& out) {
  if (m.crits.size() < 2) {
    html(out, "critCmp",
         "<p class=\"empty\">Dodajte bar dva kriterijuma u koraku „Postavka\".</p>");
    html(out, "critRes", "");
    return;
  }
  html(out, "critCmp", rowsMarkup(v.critRows, m.cc, "critCmp"));
  renderCritRes(m, crit, out);
}

void renderCritRes(const M& m, const Priority& crit, Patches& out) {
  if (m.crits.size() < 2) return;
  html(out, "critRes",
       priorityTable("Težine kriterijuma", "Kriterijum", "Težina", m.crits, crit, true));
}

// alt is null when the table keeps its content (nothing chosen).
void renderAltCmp(const M& m, const View& v, const Priority* alt, Patches& out) {
  if (m.crits.empty() || m.alts.size() < 2) {
    html(out, "altCmp",
         "<p class=\"empty\">Potrebni su bar jedan kriterijum i dve alternative.</p>");
    html(out, "altRes", "");
    return;
  }
  static const Store kNoJudgements;
  const Store* store = storeOf(m, stepCriterion(m, v));
  html(out, "altCmp", rowsMarkup(v.altRows, store ? *store : kNoJudgements, "altCmp"));
  if (alt) renderAltRes(m, v, *alt, out);
}

void renderAltRes(const M& m, const View& v, const Priority& alt, Patches& out) {
  std::string heading = "Ocene po kriterijumu „";
  appendEsc(heading, v.critSel);
  heading += '"';
  html(out, "altRes", priorityTable(heading, "Alternativa", "Ocena", m.alts, alt, false));
}
