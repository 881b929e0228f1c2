#include "engine/model.hpp"

#include <cmath>

#include "engine/number_text.hpp"

std::string key(std::string_view a, std::string_view b) {
  std::string k;
  k.reserve(a.size() + b.size() + 1);
  k.append(a).append(1, '|').append(b);
  return k;
}

std::vector<std::pair<std::string, std::string>> pairs(const std::vector<std::string>& list) {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j) out.emplace_back(list[i], list[j]);
  return out;
}

double sVal(double p) { return p >= 0 ? 1 + p : 1 / (1 - p); }

std::string sText(double p) {
  if (p == 0) return "jednako važni";
  const double n = std::fabs(p) + 1;
  const char* label = "";
  if (n == 2 || n == 3) label = "blago";
  else if (n == 4 || n == 5) label = "osetno";
  else if (n == 6 || n == 7) label = "znatno";
  else if (n == 8) label = "veoma";
  else if (n == 9) label = "apsolutno";
  return std::string(label) + " važniji (" + plainNumber(n) + ")";
}

namespace {

// Decodes one code point of WTF-8 at s[i]; returns its length (1 for a stray byte).
std::size_t codePointAt(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  if (i + len > s.size()) len = 1;
  cp = len == 1 ? b : b & (0xFF >> (len + 1));
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return len;
}

bool isTrimmed(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x202F: case 0x205F: case 0x3000: case 0x2028: case 0x2029: case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

}  // namespace

std::string trimName(std::string_view s) {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last kept code point
  bool seen = false;
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const std::size_t len = codePointAt(s, i, cp);
    if (!isTrimmed(cp)) {
      if (!seen) begin = i;
      seen = true;
      end = i + len;
    }
    i += len;
  }
  return seen ? std::string(s.substr(begin, end - begin)) : std::string();
}

namespace {

bool addTo(std::vector<std::string>& list, std::string_view text) {
  std::string name = trimName(text);
  if (name.empty()) return false;
  list.push_back(std::move(name));
  return true;
}

void renameIn(std::vector<std::string>& list, std::size_t i, std::string_view text) {
  if (i < list.size()) list[i] = std::string(text);
}

void removeFrom(std::vector<std::string>& list, std::size_t i) {
  if (i < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

bool addCrit(M& m, std::string_view text) { return addTo(m.crits, text); }
bool addAlt(M& m, std::string_view text) { return addTo(m.alts, text); }
void renameCrit(M& m, std::size_t i, std::string_view text) { renameIn(m.crits, i, text); }
void renameAlt(M& m, std::size_t i, std::string_view text) { renameIn(m.alts, i, text); }
void delCrit(M& m, std::size_t i) { removeFrom(m.crits, i); }
void delAlt(M& m, std::size_t i) { removeFrom(m.alts, i); }

Store& storeFor(M& m, std::string_view c) {
  if (Store* s = m.ac.edit(c)) return *s;
  return m.ac.set(c, Store{});
}

const Store* storeOf(const M& m, std::string_view c) { return m.ac.find(c); }

void setJudgement(M& m, const Target& t, std::string_view a, std::string_view b, double v) {
  Store& s = t.kind == Target::Kind::Criteria ? m.cc : storeFor(m, t.crit);
  s.erase(key(b, a));
  s.set(key(a, b), v);
}

double readBack(const Store& s, std::string_view a, std::string_view b) {
  if (const double* v = s.find(key(a, b))) return *v;
  if (const double* v = s.find(key(b, a))) return -*v;
  return 0;
}
