#include "page/format.hpp"

std::string fmt(double x, int d) {
  if (!std::isfinite(x)) return "–";
  std::string s = fixedDecimals(x, d);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

std::string pct(double x) {
  const double p = 100 * x;
  std::string s = fixedDecimals(p, 1);
  for (char& c : s)
    if (c == '.') c = ',';
  return s + "%";
}

void appendEsc(std::string& out, std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t run = s.find_first_of("&<>\"", i);
    out.append(s, i, (run == std::string_view::npos ? s.size() : run) - i);
    if (run == std::string_view::npos) return;
    i = run + 1;
    switch (s[run]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
    }
  }
}

std::string esc(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  appendEsc(out, s);
  return out;
}
