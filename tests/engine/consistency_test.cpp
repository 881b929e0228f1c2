#include "engine/consistency.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// One node per name, the same for every test: judgements are held by ids.
NodeId idFor(const std::string& name) {
  static std::unordered_map<std::string, NodeId> ids;
  const auto [at, fresh] = ids.try_emplace(name, kNoNode);
  if (fresh) at->second = newNodeId();
  return at->second;
}

std::vector<NodeId> idsFor(const std::vector<std::string>& names) {
  std::vector<NodeId> out;
  for (const std::string& n : names) out.push_back(idFor(n));
  return out;
}

// The definition every trial must meet: the judgement set as the page sets
// it, then the matrix and its weights afresh.
Priority afresh(const std::vector<std::string>& names, const Judgements& store, std::size_t i,
                std::size_t j, double x) {
  M m;
  for (const std::string& n : names) m.crits.push_back({idFor(n), n});
  m.cc = store;
  setJudgement(m, CmpId::criteria(), idFor(names[i]), idFor(names[j]), x);
  return weights(matrix(idsFor(names), m.cc));
}

// Judgements from "a|b" keys of single-letter names.
Judgements storeWith(std::vector<std::pair<std::string, double>> entries) {
  Judgements s;
  for (const auto& [k, v] : entries) {
    const std::size_t bar = k.find('|');
    s.set(idFor(k.substr(0, bar)), idFor(k.substr(bar + 1)), v);
  }
  return s;
}

// Random judgements over names: most pairs judged, some in the reverse
// orientation, a few in both (a file can bring that), some not at all.
Judgements randomStore(const std::vector<std::string>& names, std::mt19937& rng) {
  Judgements s;
  const std::vector<NodeId> ids = idsFor(names);
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      const double p = static_cast<double>(static_cast<int>(rng() % 17) - 8);
      switch (rng() % 6) {
        case 0: break;
        case 1: s.set(ids[j], ids[i], p); break;
        case 2:
          s.set(ids[i], ids[j], p);
          s.set(ids[j], ids[i], static_cast<double>(static_cast<int>(rng() % 5)));
          break;
        default: s.set(ids[i], ids[j], p);
      }
    }
  return s;
}

std::vector<std::string> numbered(std::size_t n) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < n; ++i) names.push_back("k" + std::to_string(i));
  return names;
}

double now(const Judgements& store, const std::vector<std::string>& names, std::size_t i, std::size_t j) {
  return position(store, idFor(names[i]), idFor(names[j])).value_or(0);
}

}  // namespace

// The exact trial against the definition, bit for bit, also where a node
// listed twice shares its entries and the trial must take the judgements' road.
TEST(consistency_test, trials_agree_with_the_full_computation) {
  std::mt19937 rng(7);
  const std::vector<std::vector<std::string>> lists = {
      numbered(3), numbered(4), numbered(7), numbered(12), numbered(20),
      {"a|b", "c", "a", "b|c"},  // one key text for two pairs, but two pairs of nodes
      {"x", "y", "x", "z"},      // a name listed twice: one node at two places
  };
  int compared = 0;
  for (const auto& names : lists) {
    for (int round = 0; round < (names.size() > 12 ? 2 : 6); ++round) {
      const Judgements store = randomStore(names, rng);
      const std::vector<NodeId> ids = idsFor(names);
      const Trials t = trials(ids, store);
      EXPECT_EQ(t.incremental, names[0] != "x");  // nodes apart: the incremental form
      for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
          for (int k = 0; k < kPositions; ++k) {
            SCOPED_TRACE(names[0] + " n=" + std::to_string(names.size()) + " (" +
                         std::to_string(i) + "," + std::to_string(j) + ") at " +
                         std::to_string(k - 8));
            const double x = positionAt(k);
            const Priority want = afresh(names, store, i, j, x);
            const Priority got = trialPriority(t, i, j, x);
            ASSERT_EQ(got.w, want.w);
            ASSERT_EQ(got.cr, want.cr);
            ++compared;
          }
    }
  }
  EXPECT_GT(compared, 10000);
}

// Every bit of a row's consistent positions, against the definition.
TEST(consistency_test, consistent_positions_by_brute_force) {
  std::mt19937 rng(11);
  int inside = 0, outside = 0;
  for (std::size_t n : {3, 4, 5, 6, 9}) {
    const auto names = numbered(n);
    for (int round = 0; round < 8; ++round) {
      const Judgements store = randomStore(names, rng);
      const std::vector<NodeId> ids = idsFor(names);
      const Trials t = trials(ids, store);
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
          std::uint32_t want = 0;
          for (int k = 0; k < kPositions; ++k)
            if (afresh(names, store, i, j, positionAt(k)).cr < 0.1) want |= 1u << k;
          ASSERT_EQ(consistentPositions(t, i, j), want) << n << " (" << i << "," << j << ")";
          inside += __builtin_popcount(want);
          outside += kPositions - __builtin_popcount(want);
        }
    }
  }
  EXPECT_GT(inside, 100);  // both answers occur often
  EXPECT_GT(outside, 100);
  // Positions far off the scale (a file may hold them): two rows then hold
  // nearly all of a sum the trials take differences of.
  const auto five = numbered(5);
  const std::vector<NodeId> ids = idsFor(five);
  for (const double far : {2000.0, -2000.0, 1e7, 40.0}) {
    Judgements store = randomStore(five, rng);
    store.erase(ids[1], ids[0]);
    store.set(ids[0], ids[1], far);
    const Trials t = trials(ids, store);
    for (std::size_t i = 0; i < 5; ++i)
      for (std::size_t j = i + 1; j < 5; ++j) {
        std::uint32_t want = 0;
        for (int k = 0; k < kPositions; ++k)
          if (afresh(five, store, i, j, positionAt(k)).cr < 0.1) want |= 1u << k;
        ASSERT_EQ(consistentPositions(t, i, j), want) << far << " (" << i << "," << j << ")";
      }
  }

  // By hand: the Saaty values (a,b) 2, (b,c) 2 and (a,c) v give λmax = 1 + d + 1/d
  // with d = (4/v)^(1/3); CR < 0.1 needs d + 1/d < 2.116, so 1.447 < v < 11.06:
  // positions 1 to 8 for (a,c).
  const std::vector<NodeId> abc = idsFor({"a", "b", "c"});
  const Judgements chain = storeWith({{"a|b", 1}, {"b|c", 1}, {"a|c", 3}});
  EXPECT_EQ(consistentPositions(trials(abc, chain), 0, 2), 0x1FEu << 8);
  // With (a,b) at 8 and (b,c) at 8, (a,c) would have to be 81: no position reaches it.
  const Judgements cycle = storeWith({{"a|b", 8}, {"b|c", 8}, {"a|c", -8}});
  EXPECT_EQ(consistentPositions(trials(abc, cycle), 0, 2), 0u);
  // Two names: every position.
  const std::vector<NodeId> ab = idsFor({"a", "b"});
  EXPECT_EQ(consistentPositions(trials(ab, cycle), 0, 1), (1u << kPositions) - 1);
}

// The best position of a pair: the lowest ratio of its 17 trials, the nearest
// to near among equals, then the lower.
double bruteBest(const std::vector<std::string>& names, const Judgements& store, std::size_t i,
                 std::size_t j, double near) {
  double best = NAN, lowest = NAN;
  for (int k = 0; k < kPositions; ++k) {
    const double x = positionAt(k);
    const double cr = afresh(names, store, i, j, x).cr;
    if (std::isnan(lowest) || cr < lowest ||
        (cr == lowest && std::fabs(x - near) < std::fabs(best - near)))
      best = x, lowest = cr;
  }
  return best;
}

std::pair<std::size_t, std::size_t> pairOfRow(std::size_t row, std::size_t n) {
  std::size_t r = 0;
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b, ++r)
      if (r == row) return {a, b};
  return {n, n};
}

TEST(consistency_test, most_inconsistent_pairs_and_their_best_positions) {
  struct Row {
    const char* name;
    std::vector<std::string> names;
    Judgements store;
    std::vector<std::size_t> worst;  // rows, most inconsistent first
    double best;                     // the first one's best position
    double cr;                       // and its CR
  };
  // λmax = 1 + 9^(1/3) + 9^(-1/3) for a three-cycle whose product is 9.
  const double cycle9 = (1 + std::cbrt(9.0) + 1 / std::cbrt(9.0) - 3) / 2 / 0.58;
  const Row rows[] = {
      // A three-cycle: every pair strays alike (row order); (a,b) is best turned
      // round to the other end, which leaves a cycle of 9 instead of 729.
      {"cycle of three", {"a", "b", "c"}, storeWith({{"a|b", 8}, {"b|c", 8}, {"a|c", -8}}),
       {0, 1, 2}, -8, cycle9},
      // Weights 8:4:2:1 with (b,d) turned round. In log2 units the geometric
      // means move b down and d up by 1, which leaves (b,d) 2 off, (a,c) in
      // place and the other four 1 off: (b,d), then (a,b) and (a,d) in row order.
      // (b,d) goes back to 4.
      {"one pair turned round", {"a", "b", "c", "d"},
       storeWith({{"a|b", 1}, {"a|c", 3}, {"a|d", 7}, {"b|c", 1}, {"b|d", -3}, {"c|d", 1}}),
       {4, 0, 2}, 3, 0},
      // The chain 2, 2, 4 with (a,c) at 1/4: all stray alike; (a,b) closes
      // the cycle at 1/8.
      {"three, one wrong", {"a", "b", "c"}, storeWith({{"a|b", 1}, {"b|c", 1}, {"a|c", -3}}),
       {0, 1, 2}, -7, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<NodeId> ids = idsFor(row.names);
    const Trials t = trials(ids, row.store);
    const std::vector<std::size_t> worst = mostInconsistent(t.a, weights(t.a).w, 3);
    ASSERT_EQ(worst, row.worst);
    for (std::size_t k = 0; k < worst.size(); ++k) {
      const auto [i, j] = pairOfRow(worst[k], row.names.size());
      const double at = now(row.store, row.names, i, j);
      const BestPosition best = bestPosition(t, i, j, at);
      ASSERT_TRUE(best.found);
      EXPECT_EQ(best.position, bruteBest(row.names, row.store, i, j, at)) << k;
      EXPECT_EQ(best.result.cr, afresh(row.names, row.store, i, j, best.position).cr) << k;
    }
    const BestPosition first = bestPosition(t, pairOfRow(worst[0], row.names.size()).first,
                                            pairOfRow(worst[0], row.names.size()).second, 0);
    EXPECT_EQ(first.position, row.best);
    EXPECT_NEAR(first.result.cr, row.cr, 1e-12);
  }
  // Over random stores too, every listed pair's best position is the brute force's.
  std::mt19937 rng(5);
  const auto names = numbered(6);
  for (int round = 0; round < 20; ++round) {
    const Judgements store = randomStore(names, rng);
    const std::vector<NodeId> ids = idsFor(names);
    const Trials t = trials(ids, store);
    for (const std::size_t r : mostInconsistent(t.a, weights(t.a).w, 3)) {
      const auto [i, j] = pairOfRow(r, names.size());
      const double at = now(store, names, i, j);
      EXPECT_EQ(bestPosition(t, i, j, at).position, bruteBest(names, store, i, j, at));
    }
  }
}

TEST(consistency_test, degenerate_inputs) {
  // Not a number in the matrix: no deviation, no position to suggest for a
  // pair whose every trial is not a number, and nothing consistent.
  const std::vector<NodeId> abc = idsFor({"a", "b", "c"});
  const Judgements nan = storeWith({{"a|b", std::nan("")}, {"b|c", 2}});
  const Trials t = trials(abc, nan);
  EXPECT_FALSE(t.incremental);
  EXPECT_TRUE(mostInconsistent(t.a, weights(t.a).w, 3).empty());
  EXPECT_FALSE(bestPosition(t, 1, 2, 0).found);
  EXPECT_EQ(consistentPositions(t, 1, 2), 0u);
  // Moving the pair that holds NaN mends the matrix.
  EXPECT_TRUE(bestPosition(t, 0, 1, 0).found);
  // An infinite judgement: the incremental form steps aside, trials stay exact.
  const Judgements inf = storeWith({{"a|b", INFINITY}, {"b|c", 2}});
  const Trials ti = trials(abc, inf);
  EXPECT_FALSE(ti.incremental);
  EXPECT_EQ(trialPriority(ti, 0, 1, 3).cr, afresh({"a", "b", "c"}, inf, 0, 1, 3).cr);
  std::uint32_t want = 0;
  for (int k = 0; k < kPositions; ++k)
    if (afresh({"a", "b", "c"}, inf, 0, 1, positionAt(k)).cr < 0.1) want |= 1u << k;
  EXPECT_EQ(consistentPositions(ti, 0, 1), want);
  // Equal lowest ratios: the one nearest to the given position wins.
  const std::vector<NodeId> ab = idsFor({"a", "b"});
  const Judgements none;
  const Trials two = trials(ab, none);
  EXPECT_EQ(bestPosition(two, 0, 1, 5).position, 5);
  EXPECT_EQ(bestPosition(two, 0, 1, -2).position, -2);
  // Nothing to compare.
  const std::vector<NodeId> nothing;
  EXPECT_TRUE(mostInconsistent(trials(nothing, none).a, {}, 3).empty());
}

// With pairs missing and estimated, the incremental trial (its ratio and
// weights) against the estimate afresh: every position of every row (judged or missing) of random
// comparisons with a share of their pairs left out, joined or in parts; the
// marks are exactly the afresh test's.
TEST(consistency_test, estimated_trials_agree_with_the_estimate_afresh) {
  std::mt19937 rng(23);
  int compared = 0, incremental = 0, inside = 0;
  for (const std::size_t n : {3u, 4u, 6u, 9u, 15u}) {
    for (int round = 0; round < 6; ++round) {
      Matrix a{n, std::vector<double>(n * n, 1.0)};
      std::vector<char> judged(n * n, 0);
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
          if (rng() % 10 < 2 + static_cast<unsigned>(round)) continue;  // from a fifth up to seven tenths left out
          // Near-consistent judgements on some rounds, so that both sides of 0.1 occur.
          const double p = round % 2 ? static_cast<double>(static_cast<int>(rng() % 17) - 8)
                                     : static_cast<double>(static_cast<int>(i) - static_cast<int>(j) + static_cast<int>(rng() % 3) - 1);
          a.a[i * n + j] = sVal(p);
          a.a[j * n + i] = 1 / sVal(p);
          judged[i * n + j] = judged[j * n + i] = 1;
        }
      const EstimatedTrials t = estimatedTrials(a, judged);
      incremental += t.incremental ? 1 : 0;
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
          std::uint32_t want = 0;
          for (int k = 0; k < kPositions; ++k) {
            const Priority afresh = estimatedTrialPriority(a, judged, i, j, positionAt(k));
            if (afresh.cr < 0.1) want |= std::uint32_t{1} << k, ++inside;
            if (!t.incremental || std::isnan(afresh.cr)) continue;
            const double got = estimatedTrialRatio(t, i, j, positionAt(k));
            ASSERT_NEAR(got, afresh.cr, 1e-10 * std::max(1.0, std::fabs(afresh.cr)))
                << "n=" << n << " (" << i << "," << j << ") at " << k - 8;
            const std::vector<double> w = estimatedTrialWeights(t, i, j, positionAt(k));
            for (std::size_t l = 0; l < n; ++l) ASSERT_NEAR(w[l], afresh.w[l], 1e-12);
            ++compared;
          }
          ASSERT_EQ(estimatedConsistentPositions(t, i, j), want) << "n=" << n << " (" << i << "," << j << ")";
        }
    }
  }
  EXPECT_GT(compared, 10000);
  EXPECT_GT(incremental, 15);
  EXPECT_GT(inside, 1000);
}
