#include "page/history.hpp"

#include <bit>
#include <cstring>

namespace {

// Entries, their hashes and table slots, and the keys' characters.
std::size_t estimateBytes(const Store& s) {
  std::size_t n = sizeof(Store) + s.size() * (sizeof(Store::Entry) + 3 * sizeof(std::uint32_t));
  for (const auto& e : s.entries()) n += e.first.size();
  return n;
}

bool sameStore(const Store& a, const Store& b) {
  if (a.stamp() == b.stamp()) return true;
  if (a.size() != b.size()) return false;
  const auto& x = a.entries();
  const auto& y = b.entries();
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i].first != y[i].first) return false;
    if (std::bit_cast<std::uint64_t>(x[i].second) != std::bit_cast<std::uint64_t>(y[i].second))
      return false;
  }
  return true;
}

}  // namespace

M modelOf(const Snapshot& s) {
  M m;
  m.goal = s.goal;
  m.crits = s.crits;
  m.alts = s.alts;
  if (s.cc) m.cc = *s.cc;
  for (const auto& [name, store] : s.ac) m.ac.set(name, *store);
  return m;
}

bool same(const Snapshot& s, const M& m) {
  if (!s.cc || s.goal != m.goal || s.crits != m.crits || s.alts != m.alts) return false;
  if (!sameStore(*s.cc, m.cc) || s.ac.size() != m.ac.size()) return false;
  const auto& stores = m.ac.entries();
  for (std::size_t i = 0; i < stores.size(); ++i) {
    if (s.ac[i].first != stores[i].first || !sameStore(*s.ac[i].second, stores[i].second))
      return false;
  }
  return true;
}

Snapshot History::take(const M& m) {
  const auto share = [this](const Store& store) {
    Shared& kept = pool_[store.stamp()];
    if (std::shared_ptr<const Store> p = kept.store.lock()) return p;
    auto p = std::make_shared<const Store>(store);
    kept = {p, estimateBytes(store)};
    return p;
  };
  Snapshot s{m.goal, m.crits, m.alts, share(m.cc), {}};
  s.ac.reserve(m.ac.size());
  for (const auto& [name, store] : m.ac.entries()) s.ac.emplace_back(name, share(store));
  return s;
}

void History::record(const M& before, int section) {
  undo_.push_back({take(before), section});
  redo_.clear();
  trim();
}

void History::dropIfUnchanged(const M& m) {
  if (!undo_.empty() && same(undo_.back().state, m)) undo_.pop_back();
}

std::optional<int> History::undo(M& m) {
  if (undo_.empty()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back({take(m), step.section});
  m = modelOf(step.state);
  return step.section;
}

std::optional<int> History::redo(M& m) {
  if (redo_.empty()) return std::nullopt;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back({take(m), step.section});
  m = modelOf(step.state);
  return step.section;
}

void History::clear() {
  undo_.clear();
  redo_.clear();
  trim();
}

std::size_t History::bytes() {
  std::size_t total = 0;
  for (auto it = pool_.begin(); it != pool_.end();) {
    if (it->second.store.expired()) {
      it = pool_.erase(it);
    } else {
      total += it->second.bytes;
      ++it;
    }
  }
  return total;
}

// The oldest steps go first; the names of a step are few beside its stores
// and are not counted.
void History::trim() {
  while (undo_.size() > kMaxSteps) undo_.pop_front();
  while (undo_.size() > 1 && bytes() > kMaxBytes) undo_.pop_front();
  bytes();  // forgets the stores no snapshot holds any more
}
