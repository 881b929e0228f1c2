// The decision model: goal, criteria, alternatives and the judgement stores,
// with the pair key, the Saaty scale and the rules for changing names and judgements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A map that remembers the order in which its keys were created. Setting an
// existing key keeps its place; a key deleted and set again goes to the end.
//
// The entries sit in a vector in that order; an open-addressing table of
// entry numbers finds them. Every comparison matrix looks up each pair's keys,
// so the hash reads four bytes at a step with 32-bit arithmetic, which is as
// fast in WebAssembly as natively.
//
// Every change gives the map a new stamp, unique in the process, so a result
// computed from a map's contents can be kept with the stamp and reused while
// the stamp is the same: equal stamps mean equal contents. A copy keeps the
// stamp (and the contents); a map moved from is left empty with stamp 0, the
// stamp of a map never changed. Values changed in place through find() are not
// seen: change them with set().
template <typename V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  OrderedMap() = default;
  OrderedMap(const OrderedMap&) = default;
  OrderedMap& operator=(const OrderedMap&) = default;
  OrderedMap(OrderedMap&& o) noexcept
      : entries_(std::move(o.entries_)),
        hashes_(std::move(o.hashes_)),
        slots_(std::move(o.slots_)),
        stamp_(o.stamp_) {
    o.reset();
  }
  OrderedMap& operator=(OrderedMap&& o) noexcept {
    if (this != &o) {
      entries_ = std::move(o.entries_);
      hashes_ = std::move(o.hashes_);
      slots_ = std::move(o.slots_);
      stamp_ = o.stamp_;
      o.reset();
    }
    return *this;
  }

  std::uint64_t stamp() const { return stamp_; }

  const V* find(std::string_view k) const {
    const std::size_t at = locate(k, hashKey(k));
    return at == kNone ? nullptr : &entries_[at].second;
  }
  V* find(std::string_view k) {
    const std::size_t at = locate(k, hashKey(k));
    return at == kNone ? nullptr : &entries_[at].second;
  }
  bool contains(std::string_view k) const { return find(k) != nullptr; }

  V& set(std::string_view k, V v) {
    const uint32_t h = hashKey(k);
    stamp_ = nextStamp();
    if (const std::size_t at = locate(k, h); at != kNone) return entries_[at].second = std::move(v);
    entries_.emplace_back(std::string(k), std::move(v));
    hashes_.push_back(h);
    if (2 * entries_.size() > slots_.size())
      rebuild();
    else
      place(entries_.size() - 1);
    return entries_.back().second;
  }

  void erase(std::string_view k) {
    const std::size_t at = locate(k, hashKey(k));
    if (at == kNone) return;
    stamp_ = nextStamp();
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    hashes_.erase(hashes_.begin() + static_cast<std::ptrdiff_t>(at));
    rebuild();  // the later entries moved down one place
  }

  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    return a.entries_ == b.entries_;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  static std::uint64_t nextStamp() {
    static std::uint64_t last = 0;
    return ++last;
  }

  void reset() {
    entries_.clear();
    hashes_.clear();
    slots_.clear();
    stamp_ = 0;
  }

  static uint32_t hashKey(std::string_view s) {
    uint32_t h = 0x811C9DC5u ^ static_cast<uint32_t>(s.size());
    std::size_t i = 0;
    for (; i + 4 <= s.size(); i += 4) {
      uint32_t w;
      std::memcpy(&w, s.data() + i, 4);
      h = (h ^ w) * 0x01000193u;
      h ^= h >> 15;
    }
    for (; i < s.size(); ++i) h = (h ^ static_cast<unsigned char>(s[i])) * 0x01000193u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
  }

  // The entry with key k (of hash h), or kNone.
  std::size_t locate(std::string_view k, uint32_t h) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const uint32_t slot = slots_[i];
      if (slot == 0) return kNone;
      if (hashes_[slot - 1] == h && entries_[slot - 1].first == k) return slot - 1;
    }
  }

  // Puts entry number e into the first free slot of its probe sequence.
  void place(std::size_t e) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hashes_[e] & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<uint32_t>(e + 1);
  }

  // A table at least twice the entries, a power of two, refilled.
  void rebuild() {
    std::size_t n = 8;
    while (n < 2 * entries_.size()) n *= 2;
    slots_.assign(n, 0);
    for (std::size_t e = 0; e < entries_.size(); ++e) place(e);
  }

  std::vector<Entry> entries_;
  std::vector<uint32_t> hashes_;  // of each entry's key
  std::vector<uint32_t> slots_;   // entry number + 1; 0 is free
  std::uint64_t stamp_ = 0;
};

// Judgement store: pair key -> slider position (any double a file may bring).
using Store = OrderedMap<double>;

// Names and texts are WTF-8: UTF-8 that may also carry lone surrogates, so any
// UTF-16 text from the page survives the trip through C++ unchanged.
struct M {
  std::string goal;
  std::vector<std::string> crits;
  std::vector<std::string> alts;
  Store cc;
  OrderedMap<Store> ac;

  friend bool operator==(const M&, const M&) = default;
};

// Which store a comparison row writes to. The kind travels apart from the
// criterion's name, so every text is a valid criterion name.
struct Target {
  enum class Kind { Criteria, Alternatives };
  Kind kind = Kind::Criteria;
  std::string crit;  // only for Kind::Alternatives

  static Target criteria() { return {}; }
  static Target alternativesUnder(std::string c) { return {Kind::Alternatives, std::move(c)}; }
  friend bool operator==(const Target&, const Target&) = default;
};

std::string key(std::string_view a, std::string_view b);

// Ordered pairs (list[i], list[j]) with i < j, in row order.
std::vector<std::pair<std::string, std::string>> pairs(const std::vector<std::string>& list);

double sVal(double p);
std::string sText(double p);

// Removes leading and trailing white space as the page's trim does: tab, VT,
// FF, LF, CR, every Unicode space separator, U+2028, U+2029 and U+FEFF.
std::string trimName(std::string_view s);

// Adding trims and ignores a text that is empty after trimming; returns
// whether a name was appended.
bool addCrit(M& m, std::string_view text);
bool addAlt(M& m, std::string_view text);
// Renaming and removing take a list position; an index out of range is ignored.
void renameCrit(M& m, std::size_t i, std::string_view text);
void renameAlt(M& m, std::size_t i, std::string_view text);
void delCrit(M& m, std::size_t i);
void delAlt(M& m, std::size_t i);

// The store of criterion c in ac, created empty at the end when missing.
Store& storeFor(M& m, std::string_view c);
Store& targetStore(M& m, const Target& t);

// The store half of setting a judgement: delete the reverse key, then set the
// forward key (in place when it exists).
void setJudgement(M& m, const Target& t, std::string_view a, std::string_view b, double v);

// The position shown for (a, b): forward key, else the negated reverse key, else 0.
double readBack(const Store& s, std::string_view a, std::string_view b);
