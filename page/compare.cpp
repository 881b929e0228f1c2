#include "page/compare.hpp"

// Not built yet: the comparison steps keep their static markup.
std::string readoutText(std::string_view, std::string_view, double) { return {}; }
std::string cmpRow(std::string_view, std::string_view, const Store&, std::string_view, std::size_t) {
  return {};
}
std::string stepCriterion(const M& m, const View& v) {
  return !v.critSel.empty() || m.crits.empty() ? v.critSel : m.crits[0];
}
void renderCritCmp(M&, View&, Patches&) {}
void renderCritRes(M&, Patches&) {}
void renderAltCmp(M&, View&, Patches&) {}
void renderAltRes(M&, const View&, Patches&) {}
