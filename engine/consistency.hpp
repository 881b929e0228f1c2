// What each judgement of one comparison matrix does to its consistency: the
// consistency ratio with one pair moved to each slider position, every other
// judgement unchanged, and the pairs that stray furthest from the weights.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ahp.hpp"
#include "engine/model.hpp"

// The slider's whole positions −8 … 8; index k stands for position k − 8.
inline constexpr int kPositions = 17;
inline double positionAt(int k) { return k - 8; }

// The matrix of one comparison (its members' ids and its judgements), ready
// for trials. It refers to both, which must outlive it and stay unchanged.
struct Trials {
  const std::vector<NodeId>* ids = nullptr;
  const Judgements* judgements = nullptr;
  Matrix a;                  // matrix(ids, judgements)
  std::vector<double> p;     // the rows' products, as weights() forms them
  std::vector<double> g;     // their geometric means
  std::vector<double> u;     // A·g, each sum left to right
  std::vector<double> q;     // q[c·n + k] = a_kc / g_k: column c of A over the means
  std::vector<double> t;     // t_k = u_k / g_k, row k's term of n·λmax
  double tSum = 0;           // Σ t_k, left to right
  std::vector<double> qSum;  // qSum[c] = Σ_k q[c·n + k], left to right
  // Per position index: the cell value sVal, its reciprocal, and both to the power 1/n.
  std::array<double, kPositions> v{}, vr{}, pv{}, pvr{};
  bool keysApart = false;    // a pair's two entries are read by that pair's two cells only
  bool incremental = false;  // keysApart, n > 2, and every number above positive and finite
};
Trials trials(const std::vector<NodeId>& ids, const Judgements& j);
// Trials keeps pointers to both: temporaries would leave them dangling.
Trials trials(std::vector<NodeId>&&, const Judgements&) = delete;
Trials trials(const std::vector<NodeId>&, Judgements&&) = delete;

// Exactly weights(matrix(ids, s)) where s is the judgements with the pair
// (ids[i], ids[j]), i < j, set to x as setJudgement sets it.
Priority trialPriority(const Trials& t, std::size_t i, std::size_t j, double x);
// The positions at which the ratio stays below 0.1: bit k for position k − 8.
// Exactly the test on trialPriority's ratio.
std::uint32_t consistentPositions(const Trials& t, std::size_t i, std::size_t j);

// How far the judgement of (i, j) strays from the weights w: |ln(a_ij · w_j / w_i)|.
double deviation(const Matrix& a, const std::vector<double>& w, std::size_t i, std::size_t j);
// The pairs (i < j) as positions in row order (pairs()), largest deviation
// first, equal ones in row order, at most count; a deviation that is not a
// number is left out.
std::vector<std::size_t> mostInconsistent(const Matrix& a, const std::vector<double>& w,
                                          std::size_t count);

// The position of (i, j) with the lowest ratio, every other judgement kept;
// among equal ratios the one nearest to `near`, then the lower. Its result is
// trialPriority's. No position when every ratio is not a number.
struct BestPosition {
  bool found = false;
  double position = 0;
  Priority result;
};
BestPosition bestPosition(const Trials& t, std::size_t i, std::size_t j, double near);

// ---- Trials on a comparison whose missing pairs are estimated ---------------

// Exactly priorityOf(a with (i, j), i < j, judged at position x (a_ij =
// sVal(x), a_ji its reciprocal), judged marked so, Missing::Estimate).
Priority estimatedTrialPriority(Matrix a, std::vector<char> judged, std::size_t i, std::size_t j, double x);

// A comparison with pairs missing, ready for trials: its estimate's
// logarithms and the inverse of its normal equations, so that a trial costs a
// few columns and the judged cells instead of a new estimate.
struct EstimatedTrials {
  Matrix a;
  std::vector<char> judged;
  std::size_t count = 0;     // pairs judged
  std::vector<double> x;     // ln w up to a constant, x_0 = 0
  std::vector<double> r;     // r[i·n + j]: the judged pair's log ratio (ln a_ij − ln a_ji) / 2
  std::vector<double> inv;   // the inverse of the system over x_1 … x_{n−1}, row-major
  bool incremental = false;  // every name joined, n > 2, every cell positive and finite
};
EstimatedTrials estimatedTrials(const Matrix& a, const std::vector<char>& judged);
// The positions at which the trial's ratio is below 0.1: bit k for position
// k − 8. Exactly the test on estimatedTrialPriority's ratio.
std::uint32_t estimatedConsistentPositions(const EstimatedTrials& t, std::size_t i, std::size_t j);
// The trial's weights by the incremental form (estimatedTrialPriority's up
// to rounding); only while t.incremental.
std::vector<double> estimatedTrialWeights(const EstimatedTrials& t, std::size_t i, std::size_t j, double x);
// The trial's ratio by the incremental form (for tests: within rounding of
// estimatedTrialPriority's); only while t.incremental.
double estimatedTrialRatio(const EstimatedTrials& t, std::size_t i, std::size_t j, double x);
