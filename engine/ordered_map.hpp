// An ordered map with a stamp: the judgement stores and the map of stores are
// kept in the order of creation, and every change is seen by a stamp.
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
// stamp of a map never changed. Values are read through find(); a value
// changed in place is reached only through edit(), which takes a new stamp.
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
  // The value under k for changing in place, or nullptr. The map counts it as
  // changed: whatever the caller does to it, results kept with the old stamp
  // are not reused.
  V* edit(std::string_view k) {
    const std::size_t at = locate(k, hashKey(k));
    if (at == kNone) return nullptr;
    stamp_ = nextStamp();
    return &entries_[at].second;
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
