#include "page/setup.hpp"

#include <string>

#include "page/format.hpp"

namespace {

std::string listMarkup(const std::vector<std::string>& names, const char* emptyNote,
                       const char* renameAct, const char* removeAct) {
  if (names.empty()) return std::string("<p class=\"empty\">") + emptyNote + "</p>";
  std::string s;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string idx = std::to_string(i);
    s += "<div class=\"row\"><input type=\"text\" value=\"";
    appendEsc(s, names[i]);
    s += "\" data-act=\"";
    s += renameAct;
    s += "\" data-i=\"" + idx + "\"><button class=\"mini\" title=\"Ukloni\" data-act=\"";
    s += removeAct;
    s += "\" data-i=\"" + idx + "\">×</button></div>";
  }
  return s;
}

}  // namespace

void renderLists(const M& m, Patches& out) {
  html(out, "critList", listMarkup(m.crits, "Još nema kriterijuma.", "renCrit", "delCrit"));
  html(out, "altList", listMarkup(m.alts, "Još nema alternativa.", "renAlt", "delAlt"));
  out.push_back({Patch::Kind::Value, "goal", m.goal, 0});
}
