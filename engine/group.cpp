#include "engine/group.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

std::optional<double> pairValue(const Store& s, std::string_view a, std::string_view b) {
  double v = 0;
  if (const double* p = s.find(key(a, b)))
    v = sVal(*p);
  else if (const double* p = s.find(key(b, a)))
    v = 1 / sVal(*p);
  else
    return std::nullopt;
  if (!(v > 0) || !std::isfinite(v)) return std::nullopt;
  return v;
}

double positionFor(double v) { return v >= 1 ? v - 1 : 1 - 1 / v; }

std::optional<double> weightedGeometricMean(const std::vector<double>& v, const std::vector<double>& w) {
  if (v.empty()) return std::nullopt;
  double largest = 0;
  for (const double x : w) largest = std::max(largest, x);
  if (!(largest > 0) || !std::isfinite(largest)) return std::nullopt;
  double s = 0, total = 0;
  bool equal = true;
  for (std::size_t k = 0; k < v.size(); ++k) {
    const double u = w[k] / largest;
    s += u * std::log(v[k]);
    total += u;
    equal = equal && v[k] == v[0];
  }
  if (equal) return v[0];
  return std::exp(s / total);
}

std::optional<double> geometricSpread(const std::vector<double>& v) {
  if (v.size() < 2) return std::nullopt;
  const double n = static_cast<double>(v.size());
  double sum = 0;
  for (const double x : v) sum += std::log(x);
  const double mean = sum / n;
  double squares = 0;
  for (const double x : v) {
    const double d = std::log(x) - mean;
    squares += d * d;
  }
  return std::exp(std::sqrt(squares / n));
}

namespace {

// The group's judgements of one list's pairs into `into`.
void mergeStore(Store& into, const std::vector<std::string>& names, const std::vector<const Store*>& stores,
                const std::vector<double>& weights) {
  std::vector<double> v, w;
  for (const auto& [a, b] : pairs(names)) {
    v.clear();
    w.clear();
    for (std::size_t k = 0; k < stores.size(); ++k) {
      if (!stores[k]) continue;
      if (const std::optional<double> x = pairValue(*stores[k], a, b)) {
        v.push_back(*x);
        w.push_back(weights[k]);
      }
    }
    const std::optional<double> g = weightedGeometricMean(v, w);
    if (!g) continue;
    into.erase(key(b, a));
    into.set(key(a, b), positionFor(*g));
  }
}

}  // namespace

M groupModel(const M& m, const std::vector<const M*>& members, const std::vector<double>& weights) {
  M g;
  g.goal = m.goal;
  g.crits = m.crits;
  g.alts = m.alts;
  std::vector<const Store*> stores;
  for (const M* member : members) stores.push_back(&member->cc);
  mergeStore(g.cc, m.crits, stores, weights);
  for (const std::string& c : m.crits) {
    stores.clear();
    for (const M* member : members) stores.push_back(storeOf(*member, c));
    mergeStore(storeFor(g, c), m.alts, stores, weights);
  }
  return g;
}

std::vector<double> tiedRanks(const std::vector<double>& scores) {
  const std::size_t n = scores.size();
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Highest first, NaN last; equal scores (and NaNs) side by side.
  const auto before = [&](std::size_t x, std::size_t y) {
    const double a = scores[x], b = scores[y];
    if (std::isnan(a) || std::isnan(b)) return !std::isnan(a) && std::isnan(b);
    return a > b;
  };
  std::stable_sort(order.begin(), order.end(), before);
  std::vector<double> ranks(n);
  for (std::size_t i = 0; i < n;) {
    std::size_t end = i + 1;
    while (end < n && !before(order[i], order[end])) ++end;
    const double mean = static_cast<double>(i + 1 + end) / 2;  // of ranks i + 1 … end
    for (std::size_t k = i; k < end; ++k) ranks[order[k]] = mean;
    i = end;
  }
  return ranks;
}

std::optional<double> kendallW(const std::vector<std::vector<double>>& ranks) {
  const std::size_t m = ranks.size();
  if (m < 2) return std::nullopt;
  const std::size_t n = ranks[0].size();
  if (n < 2) return std::nullopt;
  const double dm = static_cast<double>(m), dn = static_cast<double>(n);
  double ties = 0;
  for (const std::vector<double>& r : ranks) {
    std::vector<double> sorted = r;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < n;) {
      std::size_t end = i + 1;
      while (end < n && sorted[end] == sorted[i]) ++end;
      const double t = static_cast<double>(end - i);
      ties += t * t * t - t;
      i = end;
    }
  }
  const double mean = dm * (dn + 1) / 2;
  double s = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double sum = 0;
    for (std::size_t j = 0; j < m; ++j) sum += ranks[j][i];
    s += (sum - mean) * (sum - mean);
  }
  const double denominator = dm * dm * (dn * dn * dn - dn) - dm * ties;
  if (!(denominator > 0)) return std::nullopt;
  return 12 * s / denominator;
}
