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

std::size_t characterCount(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a continuation
  return n;
}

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

namespace {

// Whether s holds the pair of key k in either direction; a key with several
// bars is read at each of them.
bool holdsPair(const Store& s, std::string_view k) {
  if (s.contains(k)) return true;
  for (std::size_t at = k.find('|'); at != std::string_view::npos; at = k.find('|', at + 1))
    if (s.contains(key(k.substr(at + 1), k.substr(0, at)))) return true;
  return false;
}

// The pair keys of s that hold `from`, copied with `to` in its place where
// the store had no entry for the new pair before: all copies are decided on
// the store as it was, so a pair held in both directions is carried in both.
void carryPairs(Store& s, std::string_view from, std::string_view to) {
  std::vector<std::pair<std::string, double>> copies;
  for (const auto& [k, v] : s.entries()) {
    const std::string_view kv = k;
    const bool first = kv.size() > from.size() && kv.starts_with(from) && kv[from.size()] == '|';
    const bool second = !first && kv.size() > from.size() && kv.ends_with(from) &&
                        kv[kv.size() - from.size() - 1] == '|';
    if (!first && !second) continue;
    std::string_view other = first ? kv.substr(from.size() + 1) : kv.substr(0, kv.size() - from.size() - 1);
    if (other == from) other = to;  // the name's pair with itself
    std::string forward = first ? key(to, other) : key(other, to);
    if (s.contains(forward) || s.contains(first ? key(other, to) : key(to, other))) continue;
    copies.emplace_back(std::move(forward), v);
  }
  for (auto& [k, v] : copies)
    if (!s.contains(k)) s.set(k, v);
}

}  // namespace

void carryCritJudgements(M& m, std::string_view from, std::string_view to) {
  if (from == to) return;
  carryPairs(m.cc, from, to);
  const Store* own = m.ac.find(from);
  if (!own || own->empty()) return;
  const Store source = *own;  // a copy: adding the new store may move the old one
  Store* target = m.ac.edit(to);
  if (!target || target->empty()) {
    m.ac.set(to, source);  // in place when the new name has an empty store
    return;
  }
  const Store before = *target;
  for (const auto& [k, v] : source.entries())
    if (!holdsPair(before, k)) target->set(k, v);
}

void carryAltJudgements(M& m, std::string_view from, std::string_view to) {
  if (from == to) return;
  std::vector<std::string> names;
  for (const auto& entry : m.ac.entries()) names.push_back(entry.first);
  for (const std::string& c : names) {
    Store* s = m.ac.edit(c);
    carryPairs(*s, from, to);
  }
}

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
