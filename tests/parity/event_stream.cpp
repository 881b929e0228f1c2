// A long stream of page events over random models, the same in both builds:
// prints one line per model with a hash of every patch text the workbench
// answered. The native program and the WebAssembly module (run by
// compare.mjs) must print the same lines: the module's own memory functions,
// its allocator, its C library and its compiler give the same bytes as native.
// Some files carry numbers that each build's reader must take alike: beyond
// the largest double, below the smallest, negative zero, 20-digit integers.
// With --events it prints one hash per event instead, to find the first event
// whose patches changed between two versions of the code. The stream also
// undoes and redoes, takes saves back, ticks the recovery copy and restores
// a stored copy at start.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "files/json_string.hpp"
#include "files/sample.hpp"
#include "files/write.hpp"
#include "page/workbench.hpp"

namespace {

std::string jsonString(const std::string& s) {
  std::string out;
  appendJsonString(out, s);
  return out;
}

uint64_t fnv1a(const std::string& s, uint64_t h) {
  for (const unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Names that meet in keys, collide, hold the key's bar, need escaping or are long.
const char* const kNames[] = {"A",  "B",          "Cena", "x|y", "Kvalitet",
                              "",   " ",          "Podrška", "<b>&\"'", "Alternativa 12345",
                              "Z",  "\xed\xa0\x80 sam"};
constexpr int kNameCount = sizeof kNames / sizeof kNames[0];
const char* const kViews[] = {"stacked", "percent", "radar", "heatmap"};
const char* const kHostileNumbers[] = {"1e400", "-1e400", "-0", "1e-400", "-1e-400",
                                       "12345678901234567890", "-98765432109876543210",
                                       "0.1e1", "4.9406564584124654e-324", "1.7976931348623157e308",
                                       "2.5E+0", "-0.0000", "7.000000000000000000001"};
constexpr int kHostileCount = sizeof kHostileNumbers / sizeof kHostileNumbers[0];

// The file text with some judgement positions replaced by hostile literals:
// every line of a store whose value is a number.
template <typename Pick>
std::string withHostileNumbers(const std::string& text, Pick pick) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    const std::size_t colon = line.rfind("\": ");
    if (colon != std::string::npos && line.compare(0, 4, "    ") == 0 && colon + 3 < line.size() &&
        line[colon + 3] != '"' && line[colon + 3] != '{' && line[colon + 3] != '[' && pick(2) == 0) {
      const bool comma = line.back() == ',';
      line = line.substr(0, colon + 3) + kHostileNumbers[pick(kHostileCount)] + (comma ? "," : "");
    }
    out += line;
    if (end < text.size()) out += '\n';
    at = end + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool perEvent = argc > 1 && std::string(argv[1]) == "--events";
  std::mt19937 rng(42);  // the engine is fixed by the standard; % keeps it portable
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const auto name = [&] { return std::string(kNames[pick(kNameCount)]); };
  const auto value = [&]() -> double {
    switch (pick(20)) {
      case 0: return 0.5;
      case 1: return -2.25;
      case 2: return 1e9;
      default: return pick(17) - 8;
    }
  };
  for (int model = 0; model < 300; ++model) {
    M m;
    m.goal = "Cilj " + std::to_string(model);
    const int nc = pick(7), na = pick(7);
    for (int i = 0; i < nc; ++i) m.crits.push_back(name());
    for (int i = 0; i < na; ++i) m.alts.push_back(name());
    for (const std::string& a : m.crits)
      for (const std::string& b : m.crits)
        if (&a != &b && pick(3) == 0) m.cc.set(key(a, b), value());
    for (const std::string& c : m.crits) {
      if (pick(4) == 0) continue;  // a criterion without a store
      Store& s = storeFor(m, c);
      for (const std::string& a : m.alts)
        for (const std::string& b : m.alts)
          if (&a != &b && pick(2) == 0) s.set(key(a, b), value());
    }

    Workbench wb;
    uint64_t h = 14695981039346656037ull;
    int events = 0;
    const auto run = [&](const Event& e) {
      const std::string patches = encodePatches(wb.dispatch(e));
      h = fnv1a(patches, h);
      if (perEvent)
        std::printf("%d.%d %016llx\n", model, events,
                    static_cast<unsigned long long>(fnv1a(patches, 14695981039346656037ull)));
      ++events;
    };
    double now = 1.7e12 + model * 1e6;
    const std::string previous = writeModel(m);  // a copy left by a page that went away
    run(ev::Start{model, now,
                  model % 4 == 0 ? "[[0,\"ahp-workbench/copy/1-2\"," + jsonString(previous) + "]]" : "[]"});
    if (model % 8 == 0) run(ev::Restore{});
    if (model % 8 == 4) run(ev::Discard{});
    if (model % 8 == 2)  // the copy's heartbeat was fresh at start: read again
      run(ev::Stored{now + 6000, "[[0,\"ahp-workbench/copy/1-2\"," + jsonString(previous) +
                                     "],[0,\"ahp-workbench/beat/1-2\",\"" + std::to_string(static_cast<long long>(now)) + "\"]]"});
    const std::string file = model % 50 == 7 ? writeModel(sampleModel()) : writeModel(m);
    run(ev::Load{model % 3 == 1 ? withHostileNumbers(file, pick) : file});
    for (int k = 0; k < 60; ++k) {
      switch (pick(17)) {
        case 0: run(ev::Go{pick(7)}); break;
        case 1: case 2: case 3: {
          const int row = pick(6);
          run(ev::Slider{true, row, static_cast<double>(pick(17) - 8)});
          if (pick(2) == 0) run(ev::Slider{true, row, static_cast<double>(pick(17) - 8)});
          run(ev::SliderDone{true, row});
          break;
        }
        case 4: case 5: case 6: run(ev::Slider{false, pick(6), static_cast<double>(pick(17) - 8)}); break;
        case 7: run(ev::Select{pick(2) == 0, pick(5)}); break;
        case 8: {
          const bool crit = pick(2) == 0;
          const int i = pick(5);
          const std::string text = name();
          run(ev::Rename{crit, i, text});
          run(ev::CommitRename{crit, i, text});
          break;
        }
        case 9: run(ev::Remove{pick(2) == 0, pick(5)}); break;
        case 10:
          run(ev::NewName{pick(2) == 0, name()});
          run(ev::Add{pick(2) == 0});
          break;
        case 11:
          run(ev::ContribView{kViews[pick(4)]});
          run(ev::Save{});
          if (pick(3) == 0) run(ev::DownloadFailed{suggestedFileName(wb.model().goal)});
          break;
        case 12:
          run(ev::Goal{name()});
          run(ev::GoalDone{});
          break;
        case 13: case 14: run(pick(3) == 0 ? Event{ev::Redo{}} : Event{ev::Undo{}}); break;
        case 15: run(ev::Tick{now += 1000}); break;
        case 16:
          run(ev::Hide{now += 10});
          run(ev::Show{});
          break;
      }
    }
    std::printf("model %d: %d events, %016llx\n", model, events, static_cast<unsigned long long>(h));
  }
}
