#include "page/workbench.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/sample.hpp"
#include "files/write.hpp"
#include "page/analysis.hpp"
#include "page/report.hpp"
#include "page/results.hpp"

namespace {

// The sample on the alternatives step with its second criterion chosen, so
// that every indexed event has rows and options to point into.
Workbench sampleOnStep2() {
  Workbench wb;
  wb.dispatch(ev::Start{});
  wb.dispatch(ev::Demo{});
  wb.dispatch(ev::Go{2});
  wb.dispatch(ev::Select{false, 1});
  return wb;
}

std::vector<std::string> storeOrder(const M& m) {
  std::vector<std::string> names;
  for (const auto& [name, store] : m.ac.entries()) names.push_back(name);
  return names;
}

}  // namespace

// An index the page cannot have meant changes nothing and renders nothing.
TEST(workbench_test, indices_out_of_range_change_nothing) {
  for (const int bad : {-1, 6, INT_MAX, INT_MIN}) {
    const Event events[] = {ev::Go{bad},
                            ev::Rename{true, bad, "x"},
                            ev::Rename{false, bad, "x"},
                            ev::Remove{true, bad},
                            ev::Remove{false, bad},
                            ev::Slider{true, bad, 3},
                            ev::Slider{false, bad, 3},
                            ev::Select{false, bad},
                            ev::Select{true, bad}};
    for (const Event& e : events) {
      SCOPED_TRACE(std::to_string(bad) + " event " + std::to_string(e.index()));
      Workbench wb = sampleOnStep2();
      const std::string before = writeModel(wb.model());
      const View view = wb.view();
      EXPECT_TRUE(wb.dispatch(e).empty());
      EXPECT_EQ(writeModel(wb.model()), before);
      EXPECT_EQ(wb.view().step, view.step);
      EXPECT_EQ(wb.view().critSel, view.critSel);
      EXPECT_EQ(wb.view().altRows.size(), view.altRows.size());
    }
  }
}

// A file that cannot be used shows the one message and leaves the model, to
// the last byte, and the page as they were.
TEST(workbench_test, failed_load_changes_nothing) {
  const char* const files[] = {"", "null", "{", "[1,", "{\"goal\": 1}", "{\"crits\": [1]}",
                               "{\"cc\": {\"a|b\": \"3\"}}", "\xFF\xFE{\x00"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    Workbench wb = sampleOnStep2();
    const std::string before = writeModel(wb.model());
    const Patches out = wb.dispatch(ev::Load{file});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Patch::Kind::Alert);
    EXPECT_EQ(out[0].text, "Datoteka nije ispravan model. Izaberite JSON sačuvan ovom alatkom.");
    EXPECT_EQ(writeModel(wb.model()), before);
    EXPECT_EQ(wb.view().step, 2);
    EXPECT_EQ(wb.view().critSel, "Funkcionalnost");
  }
}

// Stores on demand come into being when the alternatives step builds its rows
// for a criterion, when its table is computed, and when the analyses ask for
// every criterion's local priorities, in that order; the file shows the order.
TEST(workbench_test, stores_on_demand_at_their_moments) {
  struct Row {
    const char* name;
    void (*events)(Workbench&);
    std::vector<std::string> order;
  } rows[] = {
      {"one alternative: no rows, no analyses",
       [](Workbench& wb) { wb.dispatch(ev::Load{R"({"crits": ["x", "y"], "alts": ["a"]})"}); },
       {}},
      {"one criterion: its rows only",
       [](Workbench& wb) { wb.dispatch(ev::Load{R"({"crits": ["x"], "alts": ["a", "b"]})"}); },
       {"x"}},
      {"stores from the file stay first",
       [](Workbench& wb) {
         wb.dispatch(ev::Load{R"({"crits": ["x", "y", "z"], "alts": ["a", "b"], "ac": {"y": {}}})"});
       },
       {"y", "x", "z"}},
      {"the chosen criterion's rows before the analyses",
       [](Workbench& wb) {
         wb.dispatch(ev::Load{R"({"crits": ["x", "y", "z"], "alts": ["a"]})"});
         wb.dispatch(ev::Go{2});
         wb.dispatch(ev::Select{false, 2});
         wb.dispatch(ev::Go{0});
         wb.dispatch(ev::NewName{false, "b"});
         wb.dispatch(ev::Add{false});
       },
       {"z", "x", "y"}},
      {"a name typed but not committed gets its store from the analyses",
       [](Workbench& wb) {
         wb.dispatch(ev::Demo{});
         wb.dispatch(ev::Go{0});
         wb.dispatch(ev::Rename{true, 0, "Cena2"});
         wb.dispatch(ev::Go{2});
         wb.dispatch(ev::Slider{false, 0, 5});
       },
       {"Cena", "Funkcionalnost", "Podrška", "Rok uvođenja", "Cena2"}},
      {"and from the connector drawing",
       [](Workbench& wb) {
         wb.dispatch(ev::Demo{});
         wb.dispatch(ev::Go{0});
         wb.dispatch(ev::Rename{true, 3, "Rok"});
         GraphLayout g;
         g.crits.resize(4);
         g.alts.resize(3);
         wb.connectors(g);
       },
       {"Cena", "Funkcionalnost", "Podrška", "Rok uvođenja", "Rok"}},
      {"and from the report",
       [](Workbench& wb) {
         wb.dispatch(ev::Demo{});
         wb.dispatch(ev::Go{0});
         wb.dispatch(ev::Rename{true, 1, "Funkcije"});
         wb.dispatch(ev::Report{20250314});
       },
       {"Cena", "Funkcionalnost", "Podrška", "Rok uvođenja", "Funkcije"}},
      {"and from the spreadsheet export",
       [](Workbench& wb) {
         wb.dispatch(ev::Demo{});
         wb.dispatch(ev::Go{0});
         wb.dispatch(ev::Rename{true, 2, "Servis"});
         wb.dispatch(ev::Export{});
       },
       {"Cena", "Funkcionalnost", "Podrška", "Rok uvođenja", "Servis"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Workbench wb;
    wb.dispatch(ev::Start{});
    row.events(wb);
    EXPECT_EQ(storeOrder(wb.model()), row.order);
  }
}

// A step that is not shown keeps its markup until it is shown again; then it
// shows exactly what rendering on every event would have shown.
TEST(workbench_test, hidden_steps_are_brought_up_to_date_when_shown) {
  Workbench wb;
  wb.dispatch(ev::Start{});
  wb.dispatch(ev::Demo{});
  wb.dispatch(ev::Go{1});
  Patches out = wb.dispatch(ev::Slider{true, 0, 5});
  for (const Patch& p : out)  // the criteria step's own regions, the current weight's text
    EXPECT_TRUE(p.id == "critCmp" || p.id == "critRes" || p.id == "critProg" || p.id == "sensNow")
        << p.id;

  out = wb.dispatch(ev::Go{3});
  Patches fresh;
  renderResults(wb.model(), analyse(wb.model()), fresh);
  ASSERT_NE(findHtml(out, "results"), nullptr);
  EXPECT_EQ(*findHtml(out, "results"), *findHtml(fresh, "results"));
  EXPECT_EQ(*findHtml(out, "hierarchy"), *findHtml(fresh, "hierarchy"));

  // The selects' options wait for their steps too, then come once.
  wb.dispatch(ev::Go{0});
  wb.dispatch(ev::NewName{true, "Bezbednost"});
  out = wb.dispatch(ev::Add{true});
  for (const Patch& p : out) EXPECT_NE(p.kind, Patch::Kind::Options);
  out = wb.dispatch(ev::Go{2});
  int options = 0;
  for (const Patch& p : out)
    if (p.kind == Patch::Kind::Options && p.id == "critSel") ++options;
  EXPECT_EQ(options, 1);
  out = wb.dispatch(ev::Go{2});
  for (const Patch& p : out) EXPECT_NE(p.kind, Patch::Kind::Options);
}

// The report and the spreadsheet are effects of their own, whatever step is
// shown, and need the analyses: without them the user is told why.
TEST(workbench_test, report_and_export) {
  for (const Event& e : {Event{ev::Report{20250314}}, Event{ev::Export{}}}) {
    SCOPED_TRACE(e.index());
    Workbench wb;
    wb.dispatch(ev::Start{});
    wb.dispatch(ev::Load{R"({"crits": ["x", "y"], "alts": ["a"]})"});
    const std::string before = writeModel(wb.model());
    const Patches out = wb.dispatch(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Patch::Kind::Alert);
    EXPECT_EQ(out[0].text, "Unesite bar dva kriterijuma i dve alternative.");
    EXPECT_EQ(writeModel(wb.model()), before);
  }

  Workbench wb = sampleOnStep2();
  Patches out = wb.dispatch(ev::Export{});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Patch::Kind::Csv);
  EXPECT_EQ(out[0].id, "Izbor ERP rešenja za srednje preduzeće.csv");
  std::ifstream golden(AHP_SOURCE_DIR "/tests/files/results.csv", std::ios::binary);
  EXPECT_EQ(out[0].text, std::string(std::istreambuf_iterator<char>(golden), {}));

  out = wb.dispatch(ev::Report{20250314});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Patch::Kind::Report);
  EXPECT_EQ(out[0].text, reportMarkup(wb.model(), analyse(wb.model()), 20250314));
  EXPECT_EQ(wb.view().step, 2);
}
