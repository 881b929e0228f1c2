#include "page/setup.hpp"

#include <string>

#include "files/load.hpp"
#include "page/format.hpp"

static_assert(kMaxNames == 120 && kMaxNameLength == 10'000, "nameProblem's messages name the limits");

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

std::string nameProblem(const std::vector<std::string>& list, std::string_view name, bool crit,
                        std::optional<std::size_t> self) {
  const std::string trimmed = trimName(name);
  if (trimmed.empty()) return "Naziv ne može biti prazan.";
  // What the page makes, a model file can hold: the file's limits hold here.
  if (characterCount(name) > kMaxNameLength) return "Naziv je predugačak (najviše 10 000 znakova).";
  if (!self && list.size() >= kMaxNames)
    return crit ? "Dostignut je najveći broj kriterijuma (120)."
                : "Dostignut je najveći broj alternativa (120).";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i == self || trimName(list[i]) != trimmed) continue;
    return crit ? "Kriterijum sa tim nazivom već postoji." : "Alternativa sa tim nazivom već postoji.";
  }
  return "";
}

std::string recoverCard(const M* copy) {
  if (!copy) return "";
  std::string s =
      "<div class=\"card recover\"><h2>Nesačuvan rad</h2><p class=\"hint\">Pronađen je nesačuvan "
      "model iz prekinutog rada";
  if (!copy->goal.empty()) {
    s += ": „";
    appendEsc(s, copy->goal);
    s += "“";
  }
  s += " (kriterijumi: " + fmt(static_cast<double>(copy->crits.size()), 0) +
       ", alternative: " + fmt(static_cast<double>(copy->alts.size()), 0) +
       "). Vratite ga da nastavite rad ili ga odbacite.</p><div class=\"row\">"
       "<button class=\"btn\" data-act=\"restore\">Vrati</button>"
       "<button class=\"btn ghost\" data-act=\"discard\">Odbaci</button></div></div>";
  return s;
}
