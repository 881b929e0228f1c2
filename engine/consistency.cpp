#include "engine/consistency.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

// A trial moves one pair (i, j) of an n × n matrix: a_ij becomes v = sVal(x)
// and a_ji becomes 1 / v. Computed afresh, that costs a new matrix and all of
// weights(), O(n²) per position; the page tries 17 positions for every pair of
// the shown step, which would make O(n⁴) per slider event. The incremental
// form costs O(n) per pair and O(1) per position:
//
//  - λmax is the mean over the rows of (A·w)_k / w_k, and w = g / s, so it is
//    also the mean of (A·g)_k / g_k: the normalisation cancels, and with it
//    the sum s, which every trial would change. The base matrix keeps g, u = A·g
//    and each row's term u_k / g_k.
//  - Only the row products P_i and P_j change: P'_i = (P_i / a_ij)·v, so
//    g'_i = (P_i / a_ij)^(1/n) · v^(1/n), the first factor once per pair, the
//    second once per position; likewise g'_j with 1 / v.
//  - A row k other than i and j changes only in its columns i and j:
//    u'_k = u_k + a_ki·(g'_i − g_i) + a_kj·(g'_j − g_j). Summed over those
//    rows, their terms are S + (g'_i − g_i)·C_i + (g'_j − g_j)·C_j, with S the
//    sum of their old terms and C_c the sum of their a_kc / g_k, each formed
//    once per pair, left to right.
//  - Rows i and j: u'_i = u_i + (g'_i − g_i) + v·g'_j − a_ij·g_j (a_ii = 1),
//    and u'_j alike; their terms are u'_i / g'_i and u'_j / g'_j.
//  - λmax = total / n, then CI and CR as weights() forms them.
//
// weights() divides by s and sums a_kl·w_l left to right instead, so the two
// forms differ by rounding: every sum is of positive terms or of a positive
// remainder no smaller than the cells it keeps, and the tests find the two
// ratios within 1e-12 (relative above 1) over random matrices. The form needs
// positive, finite numbers; otherwise, and where one entry serves several
// pairs (a node listed twice), trials are computed afresh. Where a ratio decides anything (the marks' test against
// 0.1, the best position), the page takes it afresh near the decision.

namespace {

// A pair's cells are the only ones that read its entries when no node is
// listed twice.
bool idsApart(const std::vector<NodeId>& ids) {
  std::vector<NodeId> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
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

Trials trials(const std::vector<NodeId>& ids, const Judgements& j) {
  Trials t;
  t.ids = &ids;
  t.judgements = &j;
  t.a = matrix(ids, j);
  t.keysApart = idsApart(ids);
  const std::size_t n = t.a.n;
  const double exponent = 1.0 / static_cast<double>(n);
  bool clean = std::all_of(t.a.a.begin(), t.a.a.end(), positiveFinite);
  t.p.resize(n);
  t.g.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    t.p[k] = rowProduct(t.a, k, n, 0);
    t.g[k] = std::pow(t.p[k], exponent);
    clean = clean && positiveFinite(t.g[k]);
  }
  t.u.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    double u = 0;
    for (std::size_t l = 0; l < n; ++l) u += t.a.at(k, l) * t.g[l];
    t.u[k] = u;
    clean = clean && positiveFinite(u);
  }
  t.q.resize(n * n);
  t.t.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    t.t[k] = t.u[k] / t.g[k];
    for (std::size_t c = 0; c < n; ++c) t.q[c * n + k] = t.a.at(k, c) / t.g[k];
  }
  t.qSum.assign(n, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    t.tSum += t.t[k];
    for (std::size_t c = 0; c < n; ++c) t.qSum[c] += t.q[c * n + k];
  }
  for (int k = 0; k < kPositions; ++k) {
    t.v[k] = sVal(positionAt(k));
    t.vr[k] = 1 / t.v[k];
    t.pv[k] = std::pow(t.v[k], exponent);
    t.pvr[k] = std::pow(t.vr[k], exponent);
  }
  t.incremental = t.keysApart && clean && n > 2;
  return t;
}

Priority trialPriority(const Trials& t, std::size_t i, std::size_t j, double x) {
  const NodeId a = (*t.ids)[i];
  const NodeId b = (*t.ids)[j];
  if (t.keysApart) {
    // The two cells are all that reads the pair's entries, and matrix() would
    // fill them with these very expressions.
    Matrix m = t.a;
    m.a[i * m.n + j] = sVal(x);
    m.a[j * m.n + i] = 1 / sVal(x);
    return weights(m);
  }
  Judgements s = *t.judgements;
  s.erase(b, a);
  s.set(a, b, x);
  return weights(matrix(*t.ids, s));
}

namespace {

// What the trials of one pair share.
struct PairBase {
  double ri, rj;  // (P_i / a_ij)^(1/n) and (P_j / a_ji)^(1/n)
  double s;       // the old terms of the other rows
  double ci, cj;  // their a_ki / g_k and a_kj / g_k
};

// The sums over the other rows are the whole sums less rows i and j: O(1)
// per pair instead of O(n), which at 100 names was most of the marks' time.
// All terms are positive, so the difference is off in its last bits only,
// by at most about 2^-52 times the whole over the difference; where rows i
// and j hold more than 999/1000 of a sum (positions far off the scale, say)
// it is summed as before. Either way far below the 1e-9 within which
// consistentPositions and bestPosition take a ratio afresh.
PairBase pairBase(const Trials& t, std::size_t i, std::size_t j) {
  const std::size_t n = t.a.n;
  const double exponent = 1.0 / static_cast<double>(n);
  const double* qi = t.q.data() + i * n;
  const double* qj = t.q.data() + j * n;
  PairBase b{std::pow(t.p[i] / t.a.at(i, j), exponent), std::pow(t.p[j] / t.a.at(j, i), exponent),
             t.tSum - t.t[i] - t.t[j], t.qSum[i] - qi[i] - qi[j], t.qSum[j] - qj[i] - qj[j]};
  const auto near = [](double whole, double rest) { return !(rest > whole * 1e-3); };
  if (near(t.tSum, b.s) || near(t.qSum[i], b.ci) || near(t.qSum[j], b.cj)) {
    b.s = b.ci = b.cj = 0;
    for (std::size_t k = 0; k < n; ++k) {
      if (k == i || k == j) continue;
      b.s += t.t[k];
      b.ci += qi[k];
      b.cj += qj[k];
    }
  }
  return b;
}

// The incremental ratio with a_ij = v, a_ji = vr, given v^(1/n) and vr^(1/n).
double crAt(const Trials& t, const PairBase& b, std::size_t i, std::size_t j, double v, double vr,
            double pv, double pvr) {
  const double gi = b.ri * pv;
  const double gj = b.rj * pvr;
  const double di = gi - t.g[i];
  const double dj = gj - t.g[j];
  const double ui = t.u[i] + di + v * gj - t.a.at(i, j) * t.g[j];
  const double uj = t.u[j] + dj + vr * gi - t.a.at(j, i) * t.g[i];
  const double total = b.s + di * b.ci + dj * b.cj + ui / gi + uj / gj;
  return ratio(total, t.a.n);
}

// The ratio at position index k, taken afresh where the incremental form
// does not hold or gives something not finite.
double crAtIndex(const Trials& t, const PairBase& b, std::size_t i, std::size_t j, int k) {
  if (t.incremental) {
    const double cr = crAt(t, b, i, j, t.v[k], t.vr[k], t.pv[k], t.pvr[k]);
    if (std::isfinite(cr)) return cr;
  }
  return trialPriority(t, i, j, positionAt(k)).cr;
}

}  // namespace

std::uint32_t consistentPositions(const Trials& t, std::size_t i, std::size_t j) {
  const PairBase b = t.incremental ? pairBase(t, i, j) : PairBase{};
  std::uint32_t mask = 0;
  for (int k = 0; k < kPositions; ++k) {
    double cr = crAtIndex(t, b, i, j, k);
    // Rounding could only tip the test this close to the threshold: there the
    // ratio is taken afresh.
    if (t.incremental && std::fabs(cr - 0.1) <= 1e-9) cr = trialPriority(t, i, j, positionAt(k)).cr;
    if (cr < 0.1) mask |= std::uint32_t{1} << k;
  }
  return mask;
}

double deviation(const Matrix& a, const std::vector<double>& w, std::size_t i, std::size_t j) {
  return std::fabs(std::log(a.at(i, j) * w[j] / w[i]));
}

std::vector<std::size_t> mostInconsistent(const Matrix& a, const std::vector<double>& w,
                                          std::size_t count) {
  // Deviations equal in exact arithmetic (each pair of three names strays
  // alike) differ in their last bits; rounded to 1e-9 they tie and keep row
  // order.
  std::vector<double> d;
  for (std::size_t i = 0; i < a.n; ++i)
    for (std::size_t j = i + 1; j < a.n; ++j) d.push_back(std::round(deviation(a, w, i, j) * 1e9));
  std::vector<std::size_t> rows;
  while (rows.size() < count) {
    std::size_t best = d.size();
    for (std::size_t r = 0; r < d.size(); ++r)
      if (!std::isnan(d[r]) && (best == d.size() || d[r] > d[best])) best = r;
    if (best == d.size()) break;
    rows.push_back(best);
    d[best] = NAN;  // taken
  }
  return rows;
}

// The incremental ratios choose the candidates; each candidate within rounding
// of the lowest is then computed afresh, so the choice and its ratio are exact.
BestPosition bestPosition(const Trials& t, std::size_t i, std::size_t j, double near) {
  const PairBase b = t.incremental ? pairBase(t, i, j) : PairBase{};
  double fast[kPositions];
  double lowest = NAN;
  for (int k = 0; k < kPositions; ++k) {
    fast[k] = crAtIndex(t, b, i, j, k);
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

// ---------------------------------------------------------------------------
// Trials on an estimated comparison
//
// With x = ln w (x_0 = 0) the estimate solves L·x = b over x_1 … x_{n−1}
// (llsPriorities): L the judged pairs' Laplacian, each pair counted once, b_i
// the sum of r_ij over the pairs judged with i, r_ij = ln a_ij = −r_ji. A trial
// moves one pair (i, j) to t = ln v, v = sVal(x). With u = e_i − e_j and
// z = L⁻¹·u (a difference of two columns of the inverse, kept once):
//
//  - a judged pair changes b only, by (t − r_ij)·u: x' = x + (t − r_ij)·z;
//  - a missing pair adds u·uᵀ to L and t·u to b, and by Sherman and Morrison
//    x' = x + z·(t − (x_i − x_j)) / (1 + z_i − z_j).
//
// w' = exp(x') up to a factor that cancels in λmax, the mean over the rows of
// (C·w')_k / w'_k on the matrix C completed by the estimate. A completed cell
// adds exactly 1 to its row's term, a judged cell a_kl·w'_l / w'_k: n
// exponentials and the judged cells per trial, where the estimate afresh costs
// a factorisation, O(n³). The ratio is then as priorityOf forms it: 0 for a
// tree of judged pairs, against the random index of the pairs still missing,
// or, when the trial completes the matrix, against Saaty's and over the
// geometric mean (equal to the estimate up to rounding).
//
// The two forms differ by rounding only (the tests find them within 1e-10,
// relative); the marks take the ratio afresh where it comes within 1e-9 of
// 0.1, so they are exactly those of the afresh computation.

Priority estimatedTrialPriority(Matrix a, std::vector<char> judged, std::size_t i, std::size_t j, double x) {
  const std::size_t n = a.n;
  a.a[i * n + j] = sVal(x);
  a.a[j * n + i] = 1 / sVal(x);
  judged[i * n + j] = judged[j * n + i] = 1;
  return priorityOf(a, judged, Missing::Estimate);
}

EstimatedTrials estimatedTrials(const Matrix& a, const std::vector<char>& judged) {
  EstimatedTrials t;
  t.a = a;
  t.judged = judged;
  const std::size_t n = a.n;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = i + 1; k < n; ++k) t.count += judged[i * n + k] ? 1 : 0;
  if (n <= 2 || !std::all_of(a.a.begin(), a.a.end(), positiveFinite)) return t;
  const std::size_t m = n - 1;
  std::vector<double> L(m * m, 0.0), b(m, 0.0);
  t.r.assign(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = i + 1; k < n; ++k) {
      if (!judged[i * n + k]) continue;
      const double r = (std::log(a.at(i, k)) - std::log(a.at(k, i))) / 2;
      t.r[i * n + k] = r;
      t.r[k * n + i] = -r;
      if (i > 0) L[(i - 1) * m + (i - 1)] += 1, b[i - 1] += r;
      L[(k - 1) * m + (k - 1)] += 1;
      b[k - 1] -= r;
      if (i > 0) L[(i - 1) * m + (k - 1)] -= 1, L[(k - 1) * m + (i - 1)] -= 1;
    }
  // The inverse by Gauss and Jordan with partial pivots; a pivot of zero is a
  // graph in parts, left to the estimate afresh.
  std::vector<double> inv(m * m, 0.0);
  for (std::size_t k = 0; k < m; ++k) inv[k * m + k] = 1;
  for (std::size_t c = 0; c < m; ++c) {
    std::size_t p = c;
    for (std::size_t r = c + 1; r < m; ++r)
      if (std::fabs(L[r * m + c]) > std::fabs(L[p * m + c])) p = r;
    if (!(std::fabs(L[p * m + c]) > 0.5)) return t;  // a connected Laplacian's pivots stay ≥ 1
    for (std::size_t k = 0; k < m; ++k) {
      std::swap(L[c * m + k], L[p * m + k]);
      std::swap(inv[c * m + k], inv[p * m + k]);
    }
    const double d = L[c * m + c];
    for (std::size_t k = 0; k < m; ++k) L[c * m + k] /= d, inv[c * m + k] /= d;
    for (std::size_t r = 0; r < m; ++r) {
      if (r == c || L[r * m + c] == 0) continue;
      const double f = L[r * m + c];
      for (std::size_t k = 0; k < m; ++k) L[r * m + k] -= f * L[c * m + k], inv[r * m + k] -= f * inv[c * m + k];
    }
  }
  t.x.assign(n, 0.0);
  for (std::size_t r = 0; r < m; ++r) {
    double s = 0;
    for (std::size_t k = 0; k < m; ++k) s += inv[r * m + k] * b[k];
    t.x[r + 1] = s;
  }
  t.inv = std::move(inv);
  t.incremental = true;
  return t;
}

namespace {

// exp(x') of the trial, each weight up to one common factor.
std::vector<double> trialExp(const EstimatedTrials& t, std::size_t i, std::size_t j, double v) {
  const std::size_t n = t.a.n, m = n - 1;
  // z at each name (0 at name 0): column i − 1 of the inverse less column j − 1.
  const auto z = [&](std::size_t k) {
    if (k == 0) return 0.0;
    return (i > 0 ? t.inv[(k - 1) * m + (i - 1)] : 0.0) - t.inv[(k - 1) * m + (j - 1)];
  };
  const double lv = (std::log(v) - std::log(1 / v)) / 2;
  const double step = t.judged[i * n + j] ? lv - t.r[i * n + j] : (lv - (t.x[i] - t.x[j])) / (1 + z(i) - z(j));
  std::vector<double> w(n);
  for (std::size_t k = 0; k < n; ++k) w[k] = std::exp(t.x[k] + step * z(k));
  return w;
}

}  // namespace

std::vector<double> estimatedTrialWeights(const EstimatedTrials& t, std::size_t i, std::size_t j, double x) {
  std::vector<double> w = trialExp(t, i, j, sVal(x));
  double s = 0;
  for (const double g : w) s += g;
  for (double& g : w) g /= s;
  return w;
}

double estimatedTrialRatio(const EstimatedTrials& t, std::size_t i, std::size_t j, double x) {
  const std::size_t n = t.a.n;
  const bool was = t.judged[i * n + j] != 0;
  const std::size_t count = t.count + (was ? 0 : 1), pairs = n * (n - 1) / 2;
  if (count + 1 == n) return 0;  // a tree: met exactly
  const double v = sVal(x);
  const std::vector<double> w = trialExp(t, i, j, v);
  double total = 0;
  for (std::size_t k = 0; k < n; ++k) {
    double sum = 0;
    std::size_t completed = 0;
    for (std::size_t l = 0; l < n; ++l) {
      const bool trial = (k == i && l == j) || (k == j && l == i);
      if (l == k) {
        sum += w[k];
      } else if (trial) {
        sum += (k == i ? v : 1 / v) * w[l];
      } else if (t.judged[k * n + l]) {
        sum += t.a.at(k, l) * w[l];
      } else {
        ++completed;
      }
    }
    total += sum / w[k] + static_cast<double>(completed);
  }
  const double dn = static_cast<double>(n);
  const double ci = (total / dn - dn) / (dn - 1);
  return ci / randomIndex(n, pairs - count);
}

std::uint32_t estimatedConsistentPositions(const EstimatedTrials& t, std::size_t i, std::size_t j) {
  std::uint32_t mask = 0;
  for (int k = 0; k < kPositions; ++k) {
    const double x = positionAt(k);
    double cr = t.incremental ? estimatedTrialRatio(t, i, j, x) : NAN;
    if (!t.incremental || !(std::fabs(cr - 0.1) > 1e-9)) cr = estimatedTrialPriority(t.a, t.judged, i, j, x).cr;
    if (cr < 0.1) mask |= std::uint32_t{1} << k;
  }
  return mask;
}
