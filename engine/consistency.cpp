#include "engine/consistency.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

// A trial moves one pair (i, j) of an n × n matrix: a_ij becomes v = sVal(x)
// and a_ji becomes 1 / v. Computed afresh, that costs a new matrix and all of
// weights(), O(n²) per position; the page tries 17 positions for every pair of
// the shown step, so that would be O(n⁴) per slider event. The incremental
// form is O(n) per position:
//
//  - Only the row products P_i and P_j change. They are formed again in full,
//    left to right from 1 with the new cell in its place, and raised to 1/n
//    with the same pow, so g'_i and g'_j are bit for bit weights()' own; every
//    other g_k is unchanged.
//  - λmax is the mean over the rows of (A·w)_k / w_k, and w = g / s, so it is
//    also the mean of (A·g)_k / g_k: the normalisation cancels. With u = A·g
//    kept from the base matrix, a row k other than i and j changes only in
//    its columns i and j: u'_k = u_k + a_ki·(g'_i − g_i) + a_kj·(g'_j − g_j).
//    Rows i and j are summed again in full, left to right.
//  - total = Σ u'_k / g'_k left to right, λmax = total / n, then CI and CR as
//    weights() forms them.
//
// weights() divides by s and sums a_kl·w_l instead, so the two forms differ
// by rounding: every term is positive, the sums are of at most n terms, and
// the tests find the two ratios within 1e-12 (relative above 1) over random
// matrices. The form needs positive, finite numbers; otherwise, and where one
// key serves several pairs (duplicate names, or names holding the key's bar
// that join alike), trials are computed afresh.

namespace {

// A pair's keys belong to it alone when the names are distinct and no key can
// be split two ways, which needs a name with the bar; then all keys are compared.
bool keysApart(const std::vector<std::string>& names) {
  std::vector<std::string_view> sorted(names.begin(), names.end());
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  const auto hasBar = [](std::string_view s) { return s.find('|') != std::string_view::npos; };
  if (std::none_of(sorted.begin(), sorted.end(), hasBar)) return true;
  std::vector<std::string> keys;
  for (const std::string& a : names)
    for (const std::string& b : names)
      if (&a != &b) keys.push_back(key(a, b));
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}

bool positiveFinite(double x) { return x > 0 && std::isfinite(x); }

// Row k's product with column c holding v, as weights() forms it.
double rowProduct(const Matrix& a, std::size_t k, std::size_t c, double v) {
  const double* row = a.a.data() + k * a.n;
  double p = 1;
  for (std::size_t l = 0; l < a.n; ++l) p *= l == c ? v : row[l];
  return p;
}

// The ratio from λmax's total, as weights() forms it.
double ratio(double total, std::size_t n) {
  if (n <= 2) return 0;
  const double dn = static_cast<double>(n);
  const double lmax = total / dn;
  const double ci = (lmax - dn) / (dn - 1);
  return ci / randomIndex(n);
}

}  // namespace

Trials trials(const std::vector<std::string>& names, const Store& store) {
  Trials t;
  t.names = &names;
  t.store = &store;
  t.a = matrix(names, store);
  t.keysApart = keysApart(names);
  const std::size_t n = t.a.n;
  const double exponent = 1.0 / static_cast<double>(n);
  bool clean = std::all_of(t.a.a.begin(), t.a.a.end(), positiveFinite);
  t.g.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    t.g[k] = std::pow(rowProduct(t.a, k, n, 0), exponent);
    clean = clean && positiveFinite(t.g[k]);
  }
  t.u.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    double u = 0;
    for (std::size_t l = 0; l < n; ++l) u += t.a.at(k, l) * t.g[l];
    t.u[k] = u;
    clean = clean && positiveFinite(u);
  }
  t.incremental = t.keysApart && clean && n > 2;
  return t;
}

Priority trialPriority(const Trials& t, std::size_t i, std::size_t j, double x) {
  const std::string& a = (*t.names)[i];
  const std::string& b = (*t.names)[j];
  if (t.keysApart) {
    // The two cells are all that reads the pair's keys, and matrix() would
    // fill them with these very expressions.
    Matrix m = t.a;
    m.a[i * m.n + j] = sVal(x);
    m.a[j * m.n + i] = 1 / sVal(x);
    return weights(m);
  }
  Store s = *t.store;
  s.erase(key(b, a));
  s.set(key(a, b), x);
  return weights(matrix(*t.names, s));
}

double trialCr(const Trials& t, std::size_t i, std::size_t j, double x) {
  if (!t.incremental) return trialPriority(t, i, j, x).cr;
  const Matrix& a = t.a;
  const std::size_t n = a.n;
  const double exponent = 1.0 / static_cast<double>(n);
  const double v = sVal(x);
  const double vr = 1 / v;
  const double gi = std::pow(rowProduct(a, i, j, v), exponent);
  const double gj = std::pow(rowProduct(a, j, i, vr), exponent);
  if (!positiveFinite(gi) || !positiveFinite(gj)) return trialPriority(t, i, j, x).cr;
  const double di = gi - t.g[i];
  const double dj = gj - t.g[j];
  const auto g = [&](std::size_t l) { return l == i ? gi : l == j ? gj : t.g[l]; };
  double total = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k == i || k == j) {
      const std::size_t other = k == i ? j : i;
      const double cell = k == i ? v : vr;
      double u = 0;
      for (std::size_t l = 0; l < n; ++l) u += (l == other ? cell : a.at(k, l)) * g(l);
      total += u / g(k);
    } else {
      total += (t.u[k] + a.at(k, i) * di + a.at(k, j) * dj) / t.g[k];
    }
  }
  return ratio(total, n);
}

std::uint32_t consistentPositions(const Trials& t, std::size_t i, std::size_t j) {
  std::uint32_t mask = 0;
  for (int k = 0; k < kPositions; ++k) {
    const double x = positionAt(k);
    double cr = trialCr(t, i, j, x);
    // Rounding could only tip the test this close to the threshold (or on
    // something not finite): there the ratio is taken afresh.
    if (t.incremental && !(std::fabs(cr - 0.1) > 1e-9)) cr = trialPriority(t, i, j, x).cr;
    if (cr < 0.1) mask |= std::uint32_t{1} << k;
  }
  return mask;
}

double deviation(const Matrix& a, const std::vector<double>& w, std::size_t i, std::size_t j) {
  return std::fabs(std::log(a.at(i, j) * w[j] / w[i]));
}

std::vector<std::size_t> mostInconsistent(const Matrix& a, const std::vector<double>& w,
                                          std::size_t count) {
  struct Pair {
    double d;
    std::size_t row;
  };
  std::vector<Pair> all;
  std::size_t row = 0;
  for (std::size_t i = 0; i < a.n; ++i)
    for (std::size_t j = i + 1; j < a.n; ++j, ++row)
      // Deviations equal in exact arithmetic (each pair of three names
      // strays alike) differ in their last bits; rounded to 1e-9 they tie and
      // keep row order.
      if (const double d = deviation(a, w, i, j); !std::isnan(d))
        all.push_back({std::round(d * 1e9), row});
  const auto before = [](const Pair& x, const Pair& y) {
    return x.d != y.d ? x.d > y.d : x.row < y.row;
  };
  const std::size_t kept = std::min(count, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(), before);
  std::vector<std::size_t> rows;
  for (std::size_t k = 0; k < kept; ++k) rows.push_back(all[k].row);
  return rows;
}

// The incremental ratios choose the candidates; each candidate within rounding
// of the lowest is then computed afresh, so the choice and its ratio are exact.
BestPosition bestPosition(const Trials& t, std::size_t i, std::size_t j, double near) {
  double fast[kPositions];
  double lowest = NAN;
  for (int k = 0; k < kPositions; ++k) {
    fast[k] = trialCr(t, i, j, positionAt(k));
    if (fast[k] < lowest || std::isnan(lowest)) lowest = fast[k];
  }
  BestPosition best;
  if (std::isnan(lowest)) return best;
  const double slack = 1e-9 * std::max(1.0, std::fabs(lowest));
  for (int k = 0; k < kPositions; ++k) {
    if (!(fast[k] <= lowest + slack)) continue;
    const double x = positionAt(k);
    Priority p = trialPriority(t, i, j, x);
    const bool better = !best.found || p.cr < best.result.cr ||
                        (p.cr == best.result.cr &&
                         std::fabs(x - near) < std::fabs(best.position - near));
    if (better && !std::isnan(p.cr)) best = {true, x, std::move(p)};
  }
  return best;
}
