#include "files/write.hpp"

#include <cmath>

#include "engine/number_text.hpp"
#include "files/json_string.hpp"
#include "files/key_order.hpp"

namespace {

// The number as JSON.stringify writes it: shortest form, -0 as 0, and null
// for NaN and the infinities, which JSON cannot hold.
void appendNumber(std::string& out, double x) {
  if (std::isfinite(x))
    appendPlainNumber(out, x);
  else
    out += "null";
}

void appendList(std::string& out, const std::vector<std::string>& list) {
  if (list.empty()) return void(out += "[]");
  out += "[\n";
  for (std::size_t i = 0; i < list.size(); ++i) {
    out += "    ";
    appendJsonString(out, list[i]);
    out += i + 1 < list.size() ? ",\n" : "\n";
  }
  out += "  ]";
}

template <typename V>
std::vector<std::size_t> listingOrder(const OrderedMap<V>& map) {
  std::vector<std::string_view> names;
  names.reserve(map.size());
  for (const auto& entry : map.entries()) names.push_back(entry.first);
  return ownKeyOrder(names);
}

// A store whose opening line is indented by `indent` spaces.
void appendStore(std::string& out, const Store& store, std::size_t indent) {
  if (store.empty()) return void(out += "{}");
  out += "{\n";
  const auto& entries = store.entries();
  const std::vector<std::size_t> order = listingOrder(store);
  for (std::size_t k = 0; k < order.size(); ++k) {
    out.append(indent + 2, ' ');
    appendJsonString(out, entries[order[k]].first);
    out += ": ";
    appendNumber(out, entries[order[k]].second);
    out += k + 1 < order.size() ? ",\n" : "\n";
  }
  out.append(indent, ' ');
  out += '}';
}

void appendStores(std::string& out, const OrderedMap<Store>& ac) {
  if (ac.empty()) return void(out += "{}");
  out += "{\n";
  const auto& entries = ac.entries();
  const std::vector<std::size_t> order = listingOrder(ac);
  for (std::size_t k = 0; k < order.size(); ++k) {
    out += "    ";
    appendJsonString(out, entries[order[k]].first);
    out += ": ";
    appendStore(out, entries[order[k]].second, 4);
    out += k + 1 < order.size() ? ",\n" : "\n";
  }
  out += "  }";
}

// Characters a suggested name keeps besides A-Z, a-z, 0-9, '_', ' ' and '-':
// the Serbian letters with diacritics, as their UTF-8 bytes.
constexpr std::string_view kKeptLetters[] = {"ć", "č", "š", "đ", "ž", "Ć", "Č", "Š", "Đ", "Ž"};

bool keptAscii(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == ' ' || c == '-';
}

// Bytes of the WTF-8 sequence led by byte c.
std::size_t sequenceLength(unsigned char c) {
  if (c < 0xC0) return 1;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  return 4;
}

}  // namespace

std::string writeModel(const M& m) {
  std::size_t estimate = 64 + m.goal.size();
  for (const auto& s : m.crits) estimate += s.size() + 8;
  for (const auto& s : m.alts) estimate += s.size() + 8;
  for (const auto& e : m.cc.entries()) estimate += e.first.size() + 16;
  for (const auto& [c, store] : m.ac.entries()) {
    estimate += c.size() + 16;
    for (const auto& e : store.entries()) estimate += e.first.size() + 18;
  }
  std::string out;
  out.reserve(estimate);
  out += "{\n  \"goal\": ";
  appendJsonString(out, m.goal);
  out += ",\n  \"crits\": ";
  appendList(out, m.crits);
  out += ",\n  \"alts\": ";
  appendList(out, m.alts);
  out += ",\n  \"cc\": ";
  appendStore(out, m.cc, 2);
  out += ",\n  \"ac\": ";
  appendStores(out, m.ac);
  out += "\n}";
  return out;
}

std::string suggestedFileName(std::string_view goal, std::string_view extension) {
  if (goal.empty()) return "ahp-model" + std::string(extension);
  constexpr std::size_t kMaxKept = 40;
  std::string name;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < goal.size() && kept < kMaxKept;) {
    const std::size_t len =
        std::min(sequenceLength(static_cast<unsigned char>(goal[i])), goal.size() - i);
    const std::string_view ch = goal.substr(i, len);
    bool keep = len == 1 && keptAscii(ch[0]);
    for (const std::string_view letter : kKeptLetters) keep = keep || ch == letter;
    if (keep) {
      name += ch;
      ++kept;
    }
    i += len;
  }
  return name + std::string(extension);
}
