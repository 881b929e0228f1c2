// The criterion weights and local priorities that the results, sensitivity and
// contribution steps share within one page event. Each is computed when the
// first render asks for it, at the moment that render would have computed it
// (so stores are created on demand exactly then), and reused by the others:
// the same numbers, with the matrices built once instead of three times.
#pragma once

#include <optional>
#include <vector>

#include "engine/ahp.hpp"
#include "engine/model.hpp"

// The results, sensitivity and contribution steps need two criteria and two
// alternatives; otherwise they show this note.
inline bool analysable(const M& m) { return m.crits.size() >= 2 && m.alts.size() >= 2; }
inline constexpr const char* kAnalysisGuardNote =
    "<p class=\"empty\">Unesite bar dva kriterijuma i dve alternative.</p>";

class Analysis {
 public:
  explicit Analysis(M& m) : m_(m) {}

  // critW(m).w
  const std::vector<double>& weights() {
    if (!cw_) cw_ = critW(m_).w;
    return *cw_;
  }
  // localPriorities(m): [criterion][alternative], creating missing stores.
  const std::vector<std::vector<double>>& local() {
    if (!local_) local_ = localPriorities(m_);
    return *local_;
  }
  // scores(m) with the current weights.
  std::vector<double> globalScores() {
    if (m_.alts.empty()) return {};  // scores() asks for no local priorities then
    return scoresFrom(local(), weights(), m_.alts.size());
  }

 private:
  M& m_;  // the model of the event; outlives this object
  std::optional<std::vector<double>> cw_;
  std::optional<std::vector<std::vector<double>>> local_;
};
