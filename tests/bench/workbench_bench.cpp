// One slider event on the criteria step, end to end as the page runs it:
// store, readout, every render, and the patches encoded for adapter.js. The
// step is shown, so each event also computes its guide: the consistent
// positions of every row, marked on the tracks, and, the generated judgements
// being inconsistent, the three judgements to revisit with their best positions. The
// models and the event stream are those of browser_bench.mjs, so the native
// figures stand next to the module's figures in the browser.
#include <benchmark/benchmark.h>

#include <string>

#include "files/write.hpp"
#include "page/history.hpp"
#include "page/workbench.hpp"
#include "tests/bench/model_gen.hpp"

namespace {

void BM_sliderEvent(benchmark::State& state) {
  Workbench wb;
  wb.dispatch(ev::Start{});
  wb.dispatch(ev::Load{writeModel(generatedModel(int(state.range(0)), int(state.range(1))))});
  wb.dispatch(ev::Go{1});
  if (findHtml(wb.dispatch(ev::Slider{1, 0, 1}), "critRes")->find("class=\"guide\"") ==
      std::string::npos)
    state.SkipWithError("no judgements to revisit: the guide would not be measured whole");
  int k = 0;
  for (auto _ : state) {
    const std::string out = encodePatches(wb.dispatch(ev::Slider{1, 0, double(k % 17 - 8)}));
    benchmark::DoNotOptimize(out.data());
    ++k;
  }
}

// The same event with missing pairs estimated (range 2: 1), and with every
// third pair of the criteria left out (range 3: 1), whose guide then tries
// each position afresh with the estimate.
void BM_sliderEventMissing(benchmark::State& state) {
  M m = generatedModel(int(state.range(0)), int(state.range(1)));
  if (state.range(3) == 1) {
    const std::vector<Node> top = m.crits;
    std::size_t r = 0;
    for (std::size_t i = 0; i < top.size(); ++i)
      for (std::size_t j = i + 1; j < top.size(); ++j, ++r)
        if (r % 3 == 2 && r > 0) {
          m.cc.erase(top[i].id, top[j].id);
          m.cc.erase(top[j].id, top[i].id);
        }
  }
  if (state.range(2) == 1) m.missing = Missing::Estimate;
  Workbench wb;
  wb.dispatch(ev::Start{});
  wb.dispatch(ev::Load{writeModel(m)});
  wb.dispatch(ev::Go{1});
  int k = 0;
  for (auto _ : state) {
    const std::string out = encodePatches(wb.dispatch(ev::Slider{1, 0, double(k % 17 - 8)}));
    benchmark::DoNotOptimize(out.data());
    ++k;
  }
}

void BM_loadAndRefresh(benchmark::State& state) {
  const std::string file = writeModel(generatedModel(int(state.range(0)), int(state.range(1))));
  Workbench wb;
  wb.dispatch(ev::Start{});
  for (auto _ : state) {
    const std::string out = encodePatches(wb.dispatch(ev::Load{file}));
    benchmark::DoNotOptimize(out.data());
  }
}

// Undo and redo of one drag on the criteria step: the model back from the
// history and a refresh, each way.
void BM_undoRedo(benchmark::State& state) {
  Workbench wb;
  wb.dispatch(ev::Start{});
  wb.dispatch(ev::Load{writeModel(generatedModel(int(state.range(0)), int(state.range(1))))});
  wb.dispatch(ev::Go{1});
  wb.dispatch(ev::Slider{1, 0, 5});
  wb.dispatch(ev::SliderDone{1, 0});
  for (auto _ : state) {
    std::string out = encodePatches(wb.dispatch(ev::Undo{}));
    out += encodePatches(wb.dispatch(ev::Redo{}));
    benchmark::DoNotOptimize(out.data());
  }
}

// The recovery tick after a judgement: the model written and handed to the
// page as a patch.
void BM_recoveryTick(benchmark::State& state) {
  Workbench wb;
  wb.dispatch(ev::Start{});
  wb.dispatch(ev::Load{writeModel(generatedModel(int(state.range(0)), int(state.range(1))))});
  wb.dispatch(ev::Go{1});
  // Another row judged anew first, so that no position of row 0 brings the
  // model back to the file (nothing to keep then).
  const Row& other = wb.view().cmps[0].rows[1];
  wb.dispatch(ev::Slider{1, 1, position(wb.model().cc, other.a, other.b) == 3 ? 4.0 : 3.0});
  wb.dispatch(ev::SliderDone{1, 1});
  int k = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    wb.dispatch(ev::Slider{1, 0, double(k % 17 - 8)});
    wb.dispatch(ev::SliderDone{1, 0});  // a drag's copy waits for its end
    state.ResumeTiming();
    const std::string out = encodePatches(wb.dispatch(ev::Tick{1000.0 * ++k}));
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["patch_bytes"] = double(bytes);
}

// The history of 200 drags, each on another criterion's first pair: what
// the steps hold together, and the time to record one.
void BM_historyStep(benchmark::State& state) {
  M m = generatedModel(int(state.range(0)), int(state.range(1)));
  History h;
  std::size_t k = 0;
  for (auto _ : state) {
    h.record(m, 2);
    setJudgement(m, CmpId::alternativesUnder(m.crits[k % m.crits.size()].id), m.alts[0].id,
                 m.alts[1].id, double(k % 17 - 8));
    ++k;
  }
  state.counters["steps"] = double(h.steps());
  state.counters["bytes_held"] = double(h.bytes(m));
}

}  // namespace

// The group step with two members of nc × nc (the members are the model with
// its judgements turned one way and the other). Range 1: 0 times the first
// showing of the step, which analyses the group; 1 times an event on the
// step after it (a member's name, which leaves the analysis as it was).
void BM_groupStep(benchmark::State& state) {
  const int n = int(state.range(0));
  const M m = generatedModel(n, n);
  M other = m;
  const auto turn = [](Judgements& j) {
    const std::vector<Judgements::Entry> was = j.entries();
    for (const Judgements::Entry& e : was) j.set(e.a, e.b, -e.v);
  };
  turn(other.cc);
  for (AltStore& s : other.ac) turn(s.j);
  const auto ready = [&] {
    Workbench wb;
    wb.dispatch(ev::Start{});
    wb.dispatch(ev::Load{writeModel(m)});
    wb.dispatch(ev::PickMembers{});
    wb.dispatch(ev::AddMember{"ana.json", writeModel(m)});
    wb.dispatch(ev::AddMember{"boban.json", writeModel(other)});
    return wb;
  };
  if (state.range(1) == 1) {
    Workbench wb = ready();
    wb.dispatch(ev::Go{6});
    int k = 0;
    for (auto _ : state)
      benchmark::DoNotOptimize(encodePatches(k++ % 2 ? wb.dispatch(ev::MemberName{0, "Ana"}) : wb.dispatch(ev::SpreadMore{})).data());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Workbench wb = ready();
    state.ResumeTiming();
    benchmark::DoNotOptimize(encodePatches(wb.dispatch(ev::Go{6})).data());
  }
}

BENCHMARK(BM_groupStep)->Args({30, 0})->Args({30, 1})->Args({120, 0})->Args({120, 1})->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_undoRedo)->Args({4, 3})->Args({15, 20})->Args({50, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_recoveryTick)->Args({4, 3})->Args({15, 20})->Args({50, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_historyStep)->Args({50, 50})->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_sliderEvent)
    ->Args({4, 3})->Args({7, 7})->Args({15, 20})->Args({30, 30})->Args({50, 50})->Args({100, 100})
    ->Unit(benchmark::kMicrosecond);
// 15 × 20: read as equal and estimated, complete and with a third left out.
BENCHMARK(BM_sliderEventMissing)
    ->Args({15, 20, 0, 0})->Args({15, 20, 1, 0})->Args({15, 20, 0, 1})->Args({15, 20, 1, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_loadAndRefresh)->Args({4, 3})->Args({7, 7})->Args({15, 20})->Args({30, 30})->Args({50, 50})->Args({100, 100})->Unit(benchmark::kMicrosecond);
