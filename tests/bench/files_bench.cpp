// Saving and loading a large model: 15 criteria, 20 alternatives, every pair judged.
#include <benchmark/benchmark.h>

#include <string>

#include "files/load.hpp"
#include "files/write.hpp"

namespace {

M bigModel() {
  M m;
  m.goal = "Izbor dobavljača";
  for (int i = 0; i < 15; ++i) m.crits.push_back("Kriterijum " + std::to_string(i + 1));
  for (int i = 0; i < 20; ++i) m.alts.push_back("Rešenje " + std::to_string(i + 1));
  int p = 0;
  for (const auto& [a, b] : pairs(m.crits)) m.cc.set(key(a, b), p++ % 17 - 8);
  for (const std::string& c : m.crits) {
    Store& s = storeFor(m, c);
    for (const auto& [a, b] : pairs(m.alts)) s.set(key(a, b), p++ % 17 - 8);
  }
  return m;
}

void BM_writeModel(benchmark::State& state) {
  const M m = bigModel();
  for (auto _ : state) benchmark::DoNotOptimize(writeModel(m));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * writeModel(m).size()));
}
BENCHMARK(BM_writeModel);

void BM_loadModel(benchmark::State& state) {
  const std::string text = writeModel(bigModel());
  for (auto _ : state) benchmark::DoNotOptimize(loadModel(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_loadModel);

}  // namespace
