#include "page/frame.hpp"

#include "page/compare.hpp"
#include "page/contribution.hpp"
#include "page/format.hpp"
#include "page/results.hpp"
#include "page/sensitivity.hpp"
#include "page/setup.hpp"

std::string navMarkup() {
  std::string s;
  for (std::size_t k = 0; k < STEPS.size(); ++k) {
    s += k == 0 ? "<button class=\"on\"" : "<button";
    s += " data-act=\"go\" data-i=\"" + std::to_string(k) + "\">";
    s += std::to_string(k + 1) + ". " + STEPS[k] + "</button>";
  }
  return s;
}

void go(int i, M& m, View& v, Patches& out, PriorityMemo* memo) {
  if (i < 0 || i >= static_cast<int>(STEPS.size())) return;
  v.step = i;
  out.push_back({Patch::Kind::Step, "", "", i});
  Analysis a(m, memo);  // computes nothing unless an analysis step asks
  switch (i) {
    case 1: renderCritCmp(m, v, out); break;
    case 2: renderAltCmp(m, v, out); break;
    case 3: renderResults(m, a, out); break;
    case 4: renderSens(m, v, a, out); break;
    case 5: renderContrib(m, v, a, out); break;
    default: break;  // the setup step's lists are kept current by refresh
  }
  out.push_back({Patch::Kind::ScrollTop, "", "", 0});
}

namespace {

// Rebuilds one criterion select; keeps the chosen name while a criterion has it
// (several: the last is shown), else the first option, else no value.
void rebuildSelect(const M& m, std::string_view id, std::string& chosen,
                   std::vector<std::string>& options, Patches& out) {
  std::string markup;
  int shown = m.crits.empty() ? -1 : 0;
  bool matched = false;
  for (std::size_t i = 0; i < m.crits.size(); ++i) {
    const bool selected = m.crits[i] == chosen;
    if (selected) {
      shown = static_cast<int>(i);
      matched = true;
    }
    markup += selected ? "<option selected value=\"" : "<option value=\"";
    appendEsc(markup, m.crits[i]);
    markup += "\">";
    appendEsc(markup, m.crits[i]);
    markup += "</option>";
  }
  if (!matched) chosen = m.crits.empty() ? std::string() : m.crits[0];
  options = m.crits;
  out.push_back({Patch::Kind::Options, std::string(id), std::move(markup), shown});
}

}  // namespace

void refresh(M& m, View& v, Patches& out, PriorityMemo* memo) {
  renderLists(m, out);
  rebuildSelect(m, "critSel", v.critSel, v.critSelOptions, out);
  rebuildSelect(m, "sensSel", v.sensSel, v.sensSelOptions, out);
  renderCritCmp(m, v, out);
  renderAltCmp(m, v, out);
  Analysis a(m, memo);  // shared by the three analysis steps
  renderResults(m, a, out);
  renderSens(m, v, a, out);
  renderContrib(m, v, a, out);
}
