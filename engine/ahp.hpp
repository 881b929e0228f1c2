// The AHP computation: comparison matrices, priorities by the geometric-mean
// method, λmax and the consistency ratio, global scores and the ranking.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/model.hpp"

// Row-major n x n comparison matrix.
struct Matrix {
  std::size_t n = 0;
  std::vector<double> a;
  double at(std::size_t i, std::size_t j) const { return a[i * n + j]; }
};

struct Priority {
  std::vector<double> w;  // priorities in list order
  double cr = 0;          // consistency ratio
  double lmax = 0;        // λmax
};

// Random index for a matrix of size n (1.6 from n = 16 on).
double randomIndex(std::size_t n);

Matrix matrix(const std::vector<std::string>& names, const Store& store);
Priority weights(const Matrix& A);

Priority critW(const M& m);
// Local priorities under criterion c; creates c's store on demand.
Priority altW(M& m, const std::string& c);

// Global scores, one per alternative. wOverride replaces the criterion
// weights; missing or NaN factors count as 0.
std::vector<double> scores(M& m,
                           const std::optional<std::vector<double>>& wOverride = std::nullopt);

// The two halves of scores, for callers that score many weightings of one
// model: local priorities under every criterion in crits order (creating
// stores on demand as altW does), then the sums, bit-identical to scores.
// scores skips the first half when there are no alternatives, so it creates
// no store then; a caller that mirrors it should do the same.
std::vector<std::vector<double>> localPriorities(M& m);
std::vector<double> scoresFrom(const std::vector<std::vector<double>>& local,
                               const std::vector<double>& cw, std::size_t nAlts);

// Alternative indices by score, highest first; equal scores keep list order.
std::vector<std::size_t> ranking(const std::vector<double>& s);
