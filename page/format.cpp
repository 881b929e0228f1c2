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
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

std::string esc(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  appendEsc(out, s);
  return out;
}
