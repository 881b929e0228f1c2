// The criterion weights and local priorities that the results, sensitivity and
// contribution steps share within one page event. Each is computed when the
// first render asks for it, at the moment that render would have computed it
// (so stores are created on demand exactly then), and reused by the others:
// the same numbers, with the matrices built once instead of three times.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ahp.hpp"
#include "engine/model.hpp"

// The results, sensitivity and contribution steps need two criteria and two
// alternatives; otherwise they show this note.
inline bool analysable(const M& m) { return m.crits.size() >= 2 && m.alts.size() >= 2; }
inline constexpr const char* kAnalysisGuardNote =
    "<p class=\"empty\">Unesite bar dva kriterijuma i dve alternative.</p>";

// Local priorities kept from one event to the next. A criterion's are the
// weights of its store's matrix over the alternatives, so they are computed
// again only when that store (seen by its stamp) or the alternatives changed.
// A judgement between two criteria, what a drag on the criteria step sends
// many times a second, then rebuilds no alternative matrix at all.
class PriorityMemo {
 public:
  // localPriorities(m), with the same stores created at the same moments.
  std::vector<std::vector<double>> localPriorities(M& m) {
    if (m.alts != alts_) {
      alts_ = m.alts;
      kept_.clear();
    }
    std::vector<Kept> now;
    std::vector<std::vector<double>> local;
    local.reserve(m.crits.size());
    for (const std::string& c : m.crits) {
      const Store& store = storeFor(m, c);
      const auto same = [&](const Kept& k) { return k.stamp == store.stamp(); };
      auto it = std::find_if(now.begin(), now.end(), same);
      if (it == now.end()) {
        it = std::find_if(kept_.begin(), kept_.end(), same);
        now.push_back(it != kept_.end() ? *it : Kept{store.stamp(), weights(matrix(m.alts, store)).w});
        it = now.end() - 1;
      }
      local.push_back(it->w);
    }
    kept_ = std::move(now);
    return local;
  }

 private:
  struct Kept {
    std::uint64_t stamp;
    std::vector<double> w;
  };
  std::vector<std::string> alts_;  // the alternatives the kept weights are over
  std::vector<Kept> kept_;         // of the criteria at the last call
};

class Analysis {
 public:
  explicit Analysis(M& m, PriorityMemo* memo = nullptr) : m_(m), memo_(memo) {}

  // critW(m).w
  const std::vector<double>& weights() {
    if (!cw_) cw_ = critW(m_).w;
    return *cw_;
  }
  // localPriorities(m): [criterion][alternative], creating missing stores.
  const std::vector<std::vector<double>>& local() {
    if (!local_) local_ = memo_ ? memo_->localPriorities(m_) : localPriorities(m_);
    return *local_;
  }
  // scores(m) with the current weights.
  std::vector<double> globalScores() {
    if (m_.alts.empty()) return {};  // scores() asks for no local priorities then
    return scoresFrom(local(), weights(), m_.alts.size());
  }

 private:
  M& m_;  // the model of the event; outlives this object
  PriorityMemo* memo_;
  std::optional<std::vector<double>> cw_;
  std::optional<std::vector<std::vector<double>>> local_;
};
