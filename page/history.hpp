// Undo and redo of the model, and saved states of it to compare with: states
// are kept as snapshots that share the judgement stores they have in common,
// so a step costs only the stores it changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/model.hpp"

// A state of the model. Stores are shared between snapshots and never change.
struct Snapshot {
  std::string goal;
  std::vector<std::string> crits;
  std::vector<std::string> alts;
  std::shared_ptr<const Store> cc;
  std::vector<std::pair<std::string, std::shared_ptr<const Store>>> ac;
};

// The model of a snapshot. The stores are copies with their stamps, so
// priorities computed from them before are reused.
M modelOf(const Snapshot& s);
// Whether m is the state of s bit for bit (a NaN position equals itself).
bool same(const Snapshot& s, const M& m);

class History {
 public:
  // Steps kept: at most this many, and older steps go while the stores they
  // hold take more than the byte limit (the last step always stays).
  static constexpr std::size_t kMaxSteps = 200;
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

  // A snapshot of m. A store whose stamp a snapshot already holds is shared:
  // equal stamps mean equal contents.
  Snapshot take(const M& m);

  // The model as it was before a change made on page section `section`; a
  // new step clears what could be redone.
  void record(const M& before, int section);
  // Drops the last step when m is still the state it recorded: an edit that
  // ended where it began is no step.
  void dropIfUnchanged(const M& m);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // Put the state before (after) the last undone step into m and return the
  // section that step was made on; nothing when there is no step.
  std::optional<int> undo(M& m);
  std::optional<int> redo(M& m);
  void clear();

  std::size_t steps() const { return undo_.size() + redo_.size(); }
  // The estimated bytes of the stores all snapshots hold together.
  std::size_t bytes();

 private:
  struct Step {
    Snapshot state;
    int section;
  };
  struct Shared {
    std::weak_ptr<const Store> store;
    std::size_t bytes;
  };
  void trim();

  std::deque<Step> undo_;  // oldest first
  std::deque<Step> redo_;  // the next to redo last
  std::unordered_map<std::uint64_t, Shared> pool_;  // by stamp
};
