// Time of one sensitivity render, which runs after every slider movement on
// the comparison steps: the sample (4 × 3), a model at the recommended
// seven criteria, and a large one (15 criteria × 20 alternatives).
#include <benchmark/benchmark.h>

#include <string>

#include "files/sample.hpp"
#include "page/sensitivity.hpp"

namespace {

// Every pair judged, positions spread over the whole slider range so that the
// weights differ and the leader changes somewhere.
M judgedModel(int nCrits, int nAlts) {
  M m;
  for (int i = 0; i < nCrits; ++i) m.crits.push_back("Kriterijum " + std::to_string(i + 1));
  for (int i = 0; i < nAlts; ++i) m.alts.push_back("Alternativa " + std::to_string(i + 1));
  int p = 0;
  const auto next = [&p] { return static_cast<double>((p++ * 7) % 17 - 8); };
  for (const auto& [a, b] : pairs(m.crits)) m.cc.set(key(a, b), next());
  for (const std::string& c : m.crits)
    for (const auto& [a, b] : pairs(m.alts)) storeFor(m, c).set(key(a, b), next());
  return m;
}

void run(benchmark::State& state, M m) {
  View v;
  v.sensSel = m.crits[m.crits.size() / 2];
  for (auto _ : state) {
    Patches out;
    renderSens(m, v, analyse(m), out);
    benchmark::DoNotOptimize(out);
  }
}

void BM_renderSens_sample_4x3(benchmark::State& state) { run(state, sampleModel()); }
void BM_renderSens_7x7(benchmark::State& state) { run(state, judgedModel(7, 7)); }
void BM_renderSens_15x20(benchmark::State& state) { run(state, judgedModel(15, 20)); }

}  // namespace

BENCHMARK(BM_renderSens_sample_4x3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_renderSens_7x7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_renderSens_15x20)->Unit(benchmark::kMicrosecond);
