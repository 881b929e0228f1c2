#include "page/frame.hpp"

#include "page/format.hpp"

std::string navMarkup() {
  std::string s;
  for (std::size_t k = 0; k < STEPS.size(); ++k) {
    s += k == 0 ? "<button class=\"on\"" : "<button";
    s += " data-act=\"go\" data-i=\"" + std::to_string(k) + "\">";
    s += std::to_string(k + 1) + ". " + STEPS[k] + "</button>";
  }
  return s;
}

bool rebuildSelect(const M& m, std::string& chosen, std::vector<std::string>& options) {
  options = m.crits;
  for (const std::string& c : m.crits)
    if (c == chosen) return true;
  chosen = m.crits.empty() ? std::string() : m.crits[0];
  return false;
}

void renderSelect(std::string_view id, const std::vector<std::string>& options,
                  const std::string& chosen, bool kept, Patches& out) {
  std::string markup;
  int shown = options.empty() ? -1 : 0;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const bool selected = kept && options[i] == chosen;
    if (selected) shown = static_cast<int>(i);
    markup += selected ? "<option selected value=\"" : "<option value=\"";
    appendEsc(markup, options[i]);
    markup += "\">";
    appendEsc(markup, options[i]);
    markup += "</option>";
  }
  out.push_back({Patch::Kind::Options, std::string(id), std::move(markup), shown});
}
