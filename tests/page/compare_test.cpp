#include "page/compare.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include <string>
#include <vector>

#include "files/sample.hpp"
#include "files/write.hpp"
#include "page/workbench.hpp"
#include "tests/support/named.hpp"
#include "tests/support/workbench.hpp"

namespace {

M model(const std::vector<std::string>& crits, const std::vector<std::string>& alts = {}) {
  return named(crits, alts);
}

// The text the last Text patch for id sets.
std::string textOf(const Patches& out, std::string_view id) {
  std::string found = "<no text for " + std::string(id) + ">";
  for (const Patch& p : out)
    if (p.kind == Patch::Kind::Text && p.id == id) found = p.text;
  return found;
}

// Every text between `open` and the next `close`, in order.
std::vector<std::string> between(const std::string& s, std::string_view open,
                                 std::string_view close) {
  std::vector<std::string> found;
  for (auto at = s.find(open); at != std::string::npos; at = s.find(open, at)) {
    at += open.size();
    const auto end = s.find(close, at);
    found.push_back(s.substr(at, end - at));
  }
  return found;
}
std::vector<std::string> cells(const std::string& res) {
  return between(res, "<td class=\"num\">", "</td>");
}
std::vector<std::string> widths(const std::string& res) {
  return between(res, "<span style=\"width:", "\">");
}
std::string crLine(const std::string& res) {
  const auto at = res.find("<p style=\"margin-top:12px\">");
  return at == std::string::npos ? "<no CR line>" : res.substr(at);
}

const char* kOkAdvice = " – poređenja su dovoljno dosledna.";
const char* kWarnAdvice = " – preispitajte poređenja, vrednost bi trebalo da bude ispod 0,10.";
const char* kEqualAdvice =
    " – nedostajuća poređenja računaju se kao jednaka; odnos doslednosti važi tek kada su sva procenjena.";

std::string crMarkup(const char* cls, const char* cr, const char* advice) {
  return std::string("<p style=\"margin-top:12px\">Odnos doslednosti: <span class=\"badge ") + cls +
         "\">CR = " + cr + "</span>" + advice + "</p>";
}

}  // namespace

TEST(compare_test, empty_notes_clear_the_results_and_the_bindings) {
  const std::string critNote =
      "<p class=\"empty\">Dodajte bar dva kriterijuma u koraku „Postavka“.</p>";
  const std::string altNote =
      "<p class=\"empty\">Potrebni su bar jedan kriterijum i dve alternative.</p>";
  struct Row {
    const char* name;
    M m;
    bool critEmpty, altEmpty;
  } rows[] = {
      // clang-format off
      {"nothing",             model({}, {}),              true,  true},
      {"one crit, two alts",  model({"a"}, {"x", "y"}),   true,  false},
      {"two crits, one alt",  model({"a", "b"}, {"x"}),   false, true},
      {"no crit, three alts", model({}, {"x", "y", "z"}), true,  true},
      // clang-format on
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    Workbench wb = loaded(model({"old", "rows"}, {"old", "rows"}));  // rows bound on both steps
    wb.dispatch(ev::Go{2});
    wb.dispatch(ev::Load{writeModel(row.m)});
    Patches out = wb.dispatch(ev::Go{1});
    EXPECT_EQ(htmlOf(out, "critCmp") == critNote, row.critEmpty);
    out = wb.dispatch(ev::Go{2});
    EXPECT_EQ(htmlOf(out, "altCmp") == altNote, row.altEmpty);
    EXPECT_EQ(wb.view().cmps[0].rows.empty(), row.critEmpty);
    if (row.altEmpty) {
      EXPECT_EQ(htmlOf(out, "altRes"), "");
      EXPECT_TRUE(wb.view().cmps[1].rows.empty());
      EXPECT_TRUE(wb.model().ac.empty());
    }
  }
}

TEST(compare_test, two_unjudged_criteria_whole_markup) {
  Workbench wb = loaded(model({"a", "b"}));
  const Patches out = wb.dispatch(ev::Go{1});
  // Not judged yet: its own readout and class. With two names every position
  // is consistent, so the whole track is marked.
  EXPECT_EQ(htmlOf(out, "critCmp"),
            "<div class=\"rowset\" style=\"--rows:1\">"
            "<div class=\"cmp unset\" style=\"--ok:linear-gradient(90deg,transparent 0.00%,"
            "var(--band) 0.00% 100.00%,transparent 100.00%)\"><div class=\"side\">a</div>"
            "<div class=\"ctl\"><input type=\"range\" min=\"-8\" max=\"8\" step=\"1\" value=\"0\" "
            "data-act=\"critCmp\" data-i=\"0\" aria-label=\"a naspram b\" "
            "aria-valuetext=\"nije ocenjeno\"><div class=\"read\">nije ocenjeno</div></div>"
            "<div class=\"side r\">b</div></div></div>");
  // Not judged is not "equal": the badge counts the pairs and is not the green one.
  EXPECT_EQ(htmlOf(out, "critRes"),
            "<h3>Težine kriterijuma</h3><table><tr><th>Kriterijum</th>"
            "<th class=\"num\">Težina</th><th style=\"width:38%\">&nbsp;</th></tr>"
            "<tr><td>a</td><td class=\"num\">0,500</td>"
            "<td><div class=\"bar\"><span style=\"width:50.0%\"></span></div></td></tr>"
            "<tr><td>b</td><td class=\"num\">0,500</td>"
            "<td><div class=\"bar\"><span style=\"width:50.0%\"></span></div></td></tr>"
            "</table><p style=\"margin-top:12px\">Odnos doslednosti: "
            "<span class=\"badge part\">CR = 0,000 · 0 od 1 procenjeno</span>" +
                std::string(kEqualAdvice) + "</p>");
  const M& m = wb.model();
  ASSERT_EQ(wb.view().cmps[0].rows.size(), 1u);
  EXPECT_EQ(wb.view().cmps[0].rows[0], (Row{0, 1, idOf(m.crits, "a"), idOf(m.crits, "b")}));
  EXPECT_EQ(wb.view().cmps[0].cmp, critCmp());
}

// The favoured name in quotes, so that a name holding " – " reads one way;
// a criterion is "važniji", an alternative "bolja", as the steps' hints say.
// A large step's rows come in sets, so the browser can skip the sets out of
// view whole; the last set says how many rows it holds.
TEST(compare_test, rows_come_in_sets_the_last_saying_its_size) {
  Workbench wb = loaded(model({"a", "b", "c", "d", "e", "f", "g", "h", "i"}));  // 36 pairs
  const std::string cmp = htmlOf(wb.dispatch(ev::Go{1}), "critCmp");
  std::vector<std::size_t> sets;  // the rows in each set
  for (std::size_t at = cmp.find("<div class=\"rowset\""); at != std::string::npos;) {
    const std::size_t next = cmp.find("<div class=\"rowset\"", at + 1);
    std::size_t rows = 0;
    for (std::size_t r = cmp.find("<div class=\"cmp", at); r < next; r = cmp.find("<div class=\"cmp", r + 1)) ++rows;
    sets.push_back(rows);
    at = next;
  }
  EXPECT_EQ(sets, (std::vector<std::size_t>{32, 4}));
  EXPECT_EQ(cmp.find("<div class=\"rowset\" style"), cmp.find("<div class=\"rowset\" style=\"--rows:4\">"));
  EXPECT_NE(cmp.find("data-i=\"35\""), std::string::npos);
}

TEST(compare_test, readout_names_the_favoured_side) {
  struct Row {
    double p;
    const char* crits;
    const char* alts;
  } rows[] = {
      // clang-format off
      {0,         "jednako važni",            "jednako dobre"},
      {-0.0,      "jednako važni",            "jednako dobre"},
      {1,         "„a“ – blago važniji (2)",  "„a“ – blago bolja (2)"},
      {3,         "„a“ – osetno važniji (4)", "„a“ – osetno bolja (4)"},
      {-3,        "„b“ – osetno važniji (4)", "„b“ – osetno bolja (4)"},
      {7,         "„a“ – veoma važniji (8)",  "„a“ – veoma bolja (8)"},
      {-8,        "„b“ – apsolutno važniji (9)", "„b“ – apsolutno bolja (9)"},
      // A group's value, or a file's beyond the scale: the value, as the group
      // step writes it.
      {12,        "„a“ – važniji (13)",       "„a“ – bolja (13)"},
      {1.5,       "„a“ – važniji (2,50)",     "„a“ – bolja (2,50)"},
      {0.6509636244473134, "„a“ – važniji (1,65)", "„a“ – bolja (1,65)"},
      {-0.44,     "„b“ – važniji (1,44)",     "„b“ – bolja (1,44)"},
      {INFINITY,  "„a“ – beskonačno važniji", "„a“ – beskonačno bolja"},  // from a file: 1e400
      {-INFINITY, "„b“ – beskonačno važniji", "„b“ – beskonačno bolja"},
      {NAN,       "nevažeća vrednost",        "nevažeća vrednost"},
      // clang-format on
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.p);
    EXPECT_EQ(readoutText("a", "b", row.p, false), row.crits);
    EXPECT_EQ(readoutText("a", "b", row.p, true), row.alts);
  }
  // A name holding the separator still reads one way.
  EXPECT_EQ(readoutText("Cena – niska", "Rok", 2, false), "„Cena – niska“ – blago važniji (3)");
  EXPECT_EQ(readoutText("Cena", "niska – Rok", -2, false), "„niska – Rok“ – blago važniji (3)");
}

// The slider is mirrored: its value is the negated position, placed where the
// position is (a slider of any step for a position between whole ones). The readout keeps the stored words; a pair without an
// entry reads as not judged.
TEST(compare_test, row_reads_the_stored_position_back) {
  struct Row {
    const char* name;
    const char* k;
    double p;
    const char* value;
    const char* read;
  } rows[] = {
      // clang-format off
      {"forward",        "a|b", 3,         "-3", "„a“ – osetno bolja (4)"},
      {"reverse key",    "b|a", 3,         "3",  "„b“ – osetno bolja (4)"},
      {"equal",          "a|b", 0,         "0",  "jednako dobre"},
      {"beyond the end", "a|b", 12,        "-8", "„a“ – bolja (13)"},
      // A group's value: the thumb where the value is.
      {"half",           "a|b", 1.5,       "-1.5", "„a“ – bolja (2,50)"},
      {"negative half",  "a|b", -1.5,      "1.5",  "„b“ – bolja (2,50)"},
      {"below a half",   "a|b", 0.49999999999999994, "-0.49999999999999994", "„a“ – bolja (1,50)"},
      {"infinite",       "a|b", INFINITY,  "-8", "„a“ – beskonačno bolja"},
      {"minus infinite", "a|b", -INFINITY, "8",  "„b“ – beskonačno bolja"},
      {"not a number",   "a|b", NAN,       "0",  "nevažeća vrednost"},
      {"other pair",     "a|c", 5,         "0",  "nije ocenjeno"},
      // clang-format on
  };
  // The markup of row (a, b) of the alternatives p, a, q, b: the fifth.
  const auto rowOfAB = [](const M& m) -> std::string {
    View v;
    v.cmps[1].cmp = altCmp(m, "k");
    v.cmps[1].rows = comparisonRows(m, v.cmps[1].cmp);
    Patches out;
    renderCmpRows(m, v, 1, std::nullopt, nullptr, out);
    const std::string all = htmlOf(out, "altCmp");
    std::vector<std::size_t> starts;
    for (auto at = all.find("<div class=\"cmp"); at != std::string::npos; at = all.find("<div class=\"cmp", at + 1))
      starts.push_back(at);
    if (starts.size() != 6) return "<not six rows>";
    return all.substr(starts[4], starts[5] - starts[4]);
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    M m = model({"k"}, {"p", "a", "q", "b"});
    setKey(m, altCmp(m, "k"), row.k, row.p);
    const std::string markup = rowOfAB(m);
    EXPECT_EQ(between(markup, "value=\"", "\""), std::vector<std::string>{row.value});
    EXPECT_EQ(between(markup, "step=\"", "\""),
              std::vector<std::string>{std::string(row.value).find('.') == std::string::npos ? "1" : "any"});
    EXPECT_EQ(between(markup, "<div class=\"read\">", "<"), std::vector<std::string>{row.read});
    EXPECT_EQ(between(markup, "aria-valuetext=\"", "\""), std::vector<std::string>{row.read});
    EXPECT_EQ(markup.find("Infinity"), std::string::npos);
    EXPECT_EQ(markup.find("NaN"), std::string::npos);
    EXPECT_EQ(markup.starts_with("<div class=\"cmp unset\">"), std::string(row.k) == "a|c");
    EXPECT_NE(markup.find("data-act=\"altCmp\" data-i=\"4\""), std::string::npos);
  }
  M both = model({"k"}, {"p", "a", "q", "b"});  // a file may hold both directions: the row's own key wins
  setKey(both, altCmp(both, "k"), "b|a", 5);
  setKey(both, altCmp(both, "k"), "a|b", 2);
  EXPECT_NE(rowOfAB(both).find("value=\"-2\""), std::string::npos);
}

// The slider of a group's value (between whole positions) moves by whole
// positions: a key press (a move below one position) to the next one in its
// direction, a drag to the nearest; a slider on a whole position is as it was.
TEST(compare_test, a_slider_between_positions_moves_to_whole_ones) {
  struct Row {
    const char* name;
    double value;
    std::optional<double> stored;
    double moved;
  } rows[] = {
      // clang-format off
      {"key up from 0,65",          0.81,  0.65, 1},
      {"key down from 0,65",        0.49,  0.65, 0},
      {"key down from 0,9",         0.74,  0.9,  0},
      {"key down from -0,3",        -0.46, -0.3, -1},
      {"drag far away",             5.3,   0.65, 5},
      {"drag to a half",            -2.5,  0.65, -2},
      {"whole value",               3,     0.65, 3},
      {"whole stored, whole value", 2,     1,    2},
      {"nothing stored",            0.4,   std::nullopt, 0},
      // clang-format on
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(movedPosition(row.value, row.stored), row.moved);
  }
  // On the page: the move gives a whole position, and the slider is set to
  // it (a slider of step 1 from now on).
  M m = model({"a", "b"}, {"x", "y"});
  setKey(m, critCmp(), "a|b", 0.65);
  Workbench wb = loaded(m);
  wb.dispatch(ev::Go{1});
  const Patches out = wb.dispatch(ev::Slider{1, 0, 0.81});
  ASSERT_NE(findKey(wb.model(), wb.model().cc, "a|b"), nullptr);
  EXPECT_EQ(*findKey(wb.model(), wb.model().cc, "a|b"), 1);
  std::vector<std::string> row;
  for (const Patch& p : out)
    if (p.kind == Patch::Kind::Thumb || p.kind == Patch::Kind::Readout) row.push_back(p.text);
  EXPECT_EQ(row, (std::vector<std::string>{"„a“ – blago važniji (2)", "-1"}));
}

TEST(compare_test, weights_bars_and_cr_badge) {
  struct Row {
    const char* name;
    std::vector<std::string> crits;
    std::vector<std::pair<const char*, double>> cc;
    std::vector<std::string> cells, widths;
    std::string cr;
  } rows[] = {
      // clang-format off
      {"a three steps right", {"a", "b"}, {{"a|b", 3}},
       {"0,800", "0,200"}, {"80.0%", "20.0%"}, crMarkup("ok", "0,000", kOkAdvice)},
      {"a three steps left", {"a", "b"}, {{"a|b", -3}},
       {"0,200", "0,800"}, {"20.0%", "80.0%"}, crMarkup("ok", "0,000", kOkAdvice)},
      {"consistent three", {"a", "b", "c"}, {{"a|b", 1}, {"a|c", 3}, {"b|c", 1}},
       {"0,571", "0,286", "0,143"}, {"57.1%", "28.6%", "14.3%"},
       crMarkup("ok", "0,000", kOkAdvice)},
      {"cycle of three", {"a", "b", "c"}, {{"a|b", 8}, {"b|c", 8}, {"a|c", -8}},
       {"0,333", "0,333", "0,333"}, {"33.3%", "33.3%", "33.3%"},
       crMarkup("warn", "6,130", kWarnAdvice)},
      {"seven unjudged: CR a hair below 0", {"1", "2", "3", "4", "5", "6", "7"}, {},
       std::vector<std::string>(7, "0,143"), std::vector<std::string>(7, "14.3%"),
       crMarkup("part", "0,000 · 0 od 21 procenjeno", kEqualAdvice)},  // no minus on a zero
      // a's row product overflows: its weight and the CR cannot be computed.
      {"overflow", {"a", "b", "c"}, {{"a|b", 1e308}, {"a|c", 1e308}},
       {"–", "0,000", "0,000"}, {"0.0%", "0.0%", "0.0%"}, crMarkup("part", "– · 2 od 3 procenjeno", kEqualAdvice)},
      // clang-format on
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    M m = model(row.crits);
    for (const auto& [k, p] : row.cc) setKey(m, critCmp(), k, p);
    Patches out;
    renderCmpTable(m, View{}, 0, critW(m), nullptr, out);
    const std::string res = htmlOf(out, "critRes");
    EXPECT_EQ(cells(res), row.cells);
    EXPECT_EQ(widths(res), row.widths);
    EXPECT_EQ(crLine(res), row.cr);
  }
}

TEST(compare_test, sample_model_on_both_steps) {
  Workbench wb;
  wb.dispatch(ev::Start{});
  wb.dispatch(ev::Demo{});
  Patches out = wb.dispatch(ev::Go{1});
  const std::string cmp = htmlOf(out, "critCmp");
  EXPECT_EQ(between(cmp, "<div class=\"read\">", "<"),
            (std::vector<std::string>{
                "„Funkcionalnost“ – blago važniji (3)", "„Cena“ – blago važniji (2)",
                "„Cena“ – blago važniji (3)", "„Funkcionalnost“ – blago važniji (3)",
                "„Funkcionalnost“ – osetno važniji (4)", "„Podrška“ – blago važniji (2)"}));
  // (Cena, Funkcionalnost) at -2: the thumb two steps toward Funkcionalnost,
  // on the right; the step's CR stays below 0,10 from -4 to 1 (cells 7 to 11,
  // from the left, of 17).
  EXPECT_EQ(cmp.substr(0, cmp.find("</div></div>", 100) + 12),
            "<div class=\"rowset\" style=\"--rows:6\"><div class=\"cmp\" style=\"--ok:linear-gradient(90deg,transparent 41.18%,"
            "var(--band) 41.18% 76.47%,transparent 76.47%)\"><div class=\"side\">Cena</div>"
            "<div class=\"ctl\"><input type=\"range\" min=\"-8\" max=\"8\" step=\"1\" value=\"2\" "
            "data-act=\"critCmp\" data-i=\"0\" aria-label=\"Cena naspram Funkcionalnost\" "
            "aria-valuetext=\"„Funkcionalnost“ – blago važniji (3)\"><div class=\"read\">"
            "„Funkcionalnost“ – blago važniji (3)</div></div>");
  ASSERT_EQ(wb.view().cmps[0].rows.size(), 6u);
  EXPECT_EQ(nameOf(wb.model(), wb.view().cmps[0].rows[5].a), "Podrška");
  EXPECT_EQ(nameOf(wb.model(), wb.view().cmps[0].rows[5].b), "Rok uvođenja");
  const std::string res = htmlOf(out, "critRes");
  EXPECT_EQ(cells(res), (std::vector<std::string>{"0,245", "0,505", "0,157", "0,093"}));
  EXPECT_EQ(widths(res), (std::vector<std::string>{"24.5%", "50.5%", "15.7%", "9.3%"}));
  EXPECT_EQ(crLine(res), crMarkup("ok", "0,032", kOkAdvice));

  out = wb.dispatch(ev::Go{2});
  EXPECT_EQ(between(htmlOf(out, "altCmp"), "value=\"", "\""),
            (std::vector<std::string>{"-3", "-1", "2"}));
  const std::string alt = htmlOf(out, "altRes");
  EXPECT_EQ(alt.substr(0, alt.find("</h3>") + 5), "<h3>Ocene po kriterijumu „Cena“</h3>");
  EXPECT_NE(alt.find("<th>Alternativa</th><th class=\"num\">Ocena</th>"), std::string::npos);
  EXPECT_EQ(cells(alt), (std::vector<std::string>{"0,558", "0,122", "0,320"}));
  EXPECT_EQ(crLine(alt), crMarkup("ok", "0,016", ""));
  ASSERT_EQ(wb.view().cmps[1].rows.size(), 3u);
  EXPECT_EQ(wb.view().cmps[1].cmp, altCmp(wb.model(), "Cena"));
}

TEST(compare_test, choosing_a_criterion_switches_rows_and_table) {
  M m = model({"x", "y"}, {"p", "q"});
  setKey(m, altCmp(m, "y"), "q|p", 3);
  Workbench wb = loaded(m);
  wb.dispatch(ev::Go{2});
  const Patches out = wb.dispatch(ev::CmpSelect{2, 1});
  ASSERT_EQ(wb.view().cmps[1].rows.size(), 1u);
  EXPECT_EQ(wb.view().cmps[1].cmp, altCmp(wb.model(), "y"));
  EXPECT_EQ(between(htmlOf(out, "altCmp"), "value=\"", "\""), std::vector<std::string>{"3"});
  EXPECT_NE(htmlOf(out, "altRes").find("„y“</h3>"), std::string::npos);
  EXPECT_EQ(cells(htmlOf(out, "altRes")), (std::vector<std::string>{"0,200", "0,800"}));
}

// A criterion renamed to the empty text is a criterion like any other: its
// rows and its table, not the table of the one chosen before.
TEST(compare_test, criterion_with_the_empty_name) {
  M m = model({"x", ""}, {"p", "q"});
  setKey(m, altCmp(m, ""), "p|q", 3);
  Workbench wb = loaded(m);
  wb.dispatch(ev::Go{2});
  const Patches out = wb.dispatch(ev::CmpSelect{2, 1});
  ASSERT_EQ(wb.view().cmps[1].rows.size(), 1u);
  EXPECT_EQ(wb.view().cmps[1].cmp, altCmp(wb.model(), ""));
  EXPECT_NE(htmlOf(out, "altRes").find("„“</h3>"), std::string::npos);
  EXPECT_EQ(cells(htmlOf(out, "altRes")), (std::vector<std::string>{"0,800", "0,200"}));
}

TEST(compare_test, names_are_escaped_everywhere) {
  const std::string a = "<b>&\"'\\|";
  M m = model({a, "z"}, {a, "z"});
  setKey(m, critCmp(), key(a, "z"), 2);
  Workbench wb = loaded(m);  // the first criterion chosen
  Patches out = wb.dispatch(ev::Go{1});
  for (Patch& p : wb.dispatch(ev::Go{2})) out.push_back(std::move(p));
  const std::string e = "&lt;b&gt;&amp;&quot;'\\|";
  const std::string cmp = htmlOf(out, "critCmp");
  EXPECT_NE(cmp.find("<div class=\"side\">" + e + "</div>"), std::string::npos);
  EXPECT_NE(cmp.find("<div class=\"read\">„" + e + "“ – blago važniji (3)</div>"), std::string::npos);
  EXPECT_EQ(cmp.find("<b>"), std::string::npos);
  EXPECT_NE(htmlOf(out, "critRes").find("<td>" + e + "</td>"), std::string::npos);
  EXPECT_NE(htmlOf(out, "altRes").find("<h3>Ocene po kriterijumu „" + e + "“</h3>"),
            std::string::npos);
  // The bindings hold the names themselves, not their markup.
  EXPECT_EQ(nameOf(wb.model(), wb.view().cmps[0].rows[0].a), a);
  EXPECT_EQ(wb.view().cmps[1].cmp, altCmp(wb.model(), a));
  EXPECT_EQ(readoutText(a, "z", 2), "„" + a + "“ – blago važniji (3)");
}

// A slider event through the workbench: the row's readout, the step's own table
// and the analyses change; the rows are not rebuilt.
TEST(compare_test, slider_event_updates_readout_and_table_not_rows) {
  // The judgement of a and c held as the file had it: read mirrored on row (c, a).
  Workbench wb;
  wb.dispatch(ev::Start{});
  wb.dispatch(ev::Load{R"({"crits": ["b", "c", "a"], "cc": {"a|c": 3}})"});  // rows (b,c), (b,a), (c,a)
  Patches out = wb.dispatch(ev::Go{1});
  EXPECT_EQ(between(htmlOf(out, "critCmp"), "value=\"", "\""),
            (std::vector<std::string>{"0", "0", "3"}));

  out = wb.dispatch(ev::Slider{1, 2, -4});
  EXPECT_EQ(findHtml(out, "critCmp"), nullptr);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].kind, Patch::Kind::Readout);
  EXPECT_EQ(out[0].id, "critCmp");
  EXPECT_EQ(out[0].n, 2);
  EXPECT_EQ(out[0].text, "„a“ – osetno važniji (5)");
  EXPECT_EQ(cells(htmlOf(out, "critRes")), (std::vector<std::string>{"0,304", "0,177", "0,519"}));
  EXPECT_EQ(listed(wb.model(), &wb.model().cc), "c|a=-4");
}

namespace {

// Three criteria in a cycle of 9s: every pair strays alike. Under a, x leads
// y absolutely; under b, y leads x; under c, x is slightly better.
M cycleModel() {
  M m = model({"a", "b", "c"}, {"x", "y"});
  setKey(m, critCmp(), "a|b", 8);
  setKey(m, critCmp(), "b|c", 8);
  setKey(m, critCmp(), "a|c", -8);
  setKey(m, altCmp(m, "a"), "x|y", 8);
  setKey(m, altCmp(m, "b"), "x|y", -8);
  setKey(m, altCmp(m, "c"), "x|y", 1);
  return m;
}

std::string suggestion(const char* pair, const char* now, const char* best, const char* leader,
                       int row, int position) {
  return std::string("<li><span class=\"pair\">") + pair + "</span>: sada " + now +
         ", predlog " + best + " (CR bi bio 0,483)" + leader +
         ". <button type=\"button\" class=\"btn ghost apply\" data-act=\"applyCrit\" data-i=\"" +
         std::to_string(row) + "\" data-n=\"" + std::to_string(position) +
         "\" aria-label=\"Primeni predlog za " + pair + ": " + best + "\">Primeni</button></li>";
}

}  // namespace

// Under a CR of 0,10 or more: the three judgements that stray most, each with
// its best position, the CR it gives and what it does to the leader.
TEST(compare_test, inconsistent_step_names_the_judgements_to_revisit) {
  Workbench wb = loaded(cycleModel());
  const std::string res = htmlOf(wb.dispatch(ev::Go{1}), "critRes");
  const std::string guide = res.substr(res.find("<div class=\"guide\">"));
  // Turning (a,b) round puts b, where y leads, far ahead; the other two keep x.
  EXPECT_EQ(guide,
            "<div class=\"guide\"><p>Najviše doprinose nedoslednosti:</p><ol>" +
                suggestion("a naspram b", "„a“ – apsolutno važniji (9)", "„b“ – apsolutno važniji (9)",
                           "; vodeća alternativa bi postala y umesto x", 0, -8) +
                suggestion("a naspram c", "„c“ – apsolutno važniji (9)", "„a“ – apsolutno važniji (9)",
                           "; vodeća alternativa ostaje x", 1, 8) +
                suggestion("b naspram c", "„b“ – apsolutno važniji (9)", "„c“ – apsolutno važniji (9)",
                           "; vodeća alternativa ostaje x", 2, -8) +
                "</ol></div>");

  // Without alternatives there is no ranking to speak of; a consistent step lists nothing.
  M m = cycleModel();
  delAlt(m, 1);  // their judgements stay in the file, as text
  delAlt(m, 0);
  Workbench bare = loaded(m);
  EXPECT_NE(htmlOf(bare.dispatch(ev::Go{1}), "critRes").find("(CR bi bio 0,483). <button"),
            std::string::npos);
  Workbench sample;
  sample.dispatch(ev::Demo{});
  EXPECT_EQ(htmlOf(sample.dispatch(ev::Go{1}), "critRes").find("guide"), std::string::npos);
}

// The button goes the slider's way, and the row, not rebuilt, shows the
// position: readout, judged class, thumb, marks, progress.
TEST(compare_test, applying_a_suggestion_is_a_judgement) {
  Workbench wb = loaded(cycleModel());
  wb.dispatch(ev::Go{1});
  const Patches out = wb.dispatch(ev::Apply{1, 0, -8});
  ASSERT_NE(findKey(wb.model(), wb.model().cc, "a|b"), nullptr);
  EXPECT_EQ(*findKey(wb.model(), wb.model().cc, "a|b"), -8);
  EXPECT_EQ(findHtml(out, "critCmp"), nullptr);
  ASSERT_GE(out.size(), 5u);
  const auto at = [&](std::size_t k) {
    return std::to_string(static_cast<int>(out[k].kind)) + " " + out[k].id + " " +
           std::to_string(out[k].n) + " " + out[k].text;
  };
  const auto is = [](Patch::Kind k, const char* id, int n, const std::string& text) {
    return std::to_string(static_cast<int>(k)) + " " + id + " " + std::to_string(n) + " " + text;
  };
  EXPECT_EQ(at(0), is(Patch::Kind::Readout, "critCmp", 0, "„b“ – apsolutno važniji (9)"));
  EXPECT_EQ(at(1), is(Patch::Kind::RowClass, "critCmp", 0, "cmp"));
  EXPECT_EQ(at(2), is(Patch::Kind::Thumb, "critCmp", 0, "8"));  // the right end: b
  EXPECT_EQ(at(3), is(Patch::Kind::Text, "critProg", 0, "Ocenjeno 3 od 3 poređenja."));
  EXPECT_EQ(out[4].kind, Patch::Kind::Marks);
  EXPECT_EQ(out[4].id, "critCmp");
  EXPECT_NE(htmlOf(out, "critRes").find("CR = 0,483"), std::string::npos);
  // A slider event shows nothing on its own slider.
  for (const Patch& p : wb.dispatch(ev::Slider{1, 0, 2})) EXPECT_NE(p.kind, Patch::Kind::Thumb);
}

// Unjudged rows show it and count in the progress; the marks follow every
// judgement, except those of the moved row, which depend on the others only.
// Only the rows whose marks changed are sent, and the rows then show what
// rendering them anew shows.
TEST(compare_test, progress_and_marks_follow_each_judgement) {
  // A chain a–b–c–d judged: every name joined, so every trial has a ratio.
  M chain = model({"a", "b", "c", "d"});
  setKey(chain, critCmp(), "a|b", 1);
  setKey(chain, critCmp(), "b|c", 2);
  setKey(chain, critCmp(), "c|d", 1);
  Workbench wb = loaded(chain);
  Patches out = wb.dispatch(ev::Go{1});
  EXPECT_EQ(textOf(out, "critProg"), "Ocenjeno 3 od 6 poređenja.");
  EXPECT_EQ(between(htmlOf(out, "critCmp"), "<div class=\"cmp", "\""),
            (std::vector<std::string>{"", " unset", " unset", "", " unset", ""}));
  std::vector<std::string> shown = between(htmlOf(out, "critCmp"), "--ok:", "\"");
  const std::vector<std::string> before = shown;
  const auto apply = [&shown](const Patches& patches) {
    std::vector<int> rows;
    for (const Patch& p : patches)
      if (p.kind == Patch::Kind::Marks) {
        shown.at(static_cast<std::size_t>(p.n)) = p.text;
        rows.push_back(p.n);
      }
    return rows;
  };

  const std::vector<int> changed = apply(wb.dispatch(ev::Slider{1, 2, 8}));  // (a, d) at 8
  EXPECT_NE(shown[1], before[1]);
  EXPECT_EQ(std::count(changed.begin(), changed.end(), 2), 0);  // the moved row's own
  EXPECT_LT(changed.size(), 6u);
  apply(wb.dispatch(ev::Slider{1, 1, -3}));
  apply(wb.dispatch(ev::Slider{1, 1, 2}));
  wb.dispatch(ev::SliderDone{1, 1});
  out = wb.dispatch(ev::Go{1});
  EXPECT_EQ(between(htmlOf(out, "critCmp"), "--ok:", "\""), shown);
  EXPECT_EQ(between(htmlOf(out, "critCmp"), "<div class=\"cmp", "\""),
            (std::vector<std::string>{"", "", "", "", " unset", ""}));
  Patches again = wb.dispatch(ev::Go{1});
  EXPECT_EQ(textOf(again, "critProg"), "Ocenjeno 5 od 6 poređenja.");
  // A step not shown computes no guide: the alternatives step has no rows here.
  out = wb.dispatch(ev::Go{0});
  for (const Patch& p : wb.dispatch(ev::Slider{1, 0, 1})) EXPECT_NE(p.kind, Patch::Kind::Marks);
}

// The results step warns about every inconsistent step and leads to it.
TEST(compare_test, results_warn_about_inconsistent_steps) {
  M m = cycleModel();
  m.alts.push_back({newNodeId(), "z"});
  judgementsFor(m, altCmp(m, "a")).erase(idOf(m.alts, "x"), idOf(m.alts, "y"));
  setKey(m, altCmp(m, "b"), "x|y", 8);
  setKey(m, altCmp(m, "b"), "y|z", 8);
  setKey(m, altCmp(m, "b"), "x|z", -8);
  Workbench wb = loaded(m);
  const Patches shown = wb.dispatch(ev::Go{3});
  // After the switch of the synthesis: first what is not judged (under "a"
  // and "c", z came later), then the ratios.
  const std::string results = htmlOf(shown, "results").substr(synthesisSwitch(wb.model()).size());
  EXPECT_EQ(results.substr(0, results.find("<table>")),
            "<div class=\"cr-warn\" role=\"note\"><p><strong>Nisu procenjena sva poređenja.</strong> "
            "Nedostajuća poređenja računaju se kao jednaka, pa rezultat još ne odražava vaše procene:</p><ul>"
            "<li><button type=\"button\" class=\"link\" data-act=\"goCrit\" data-i=\"0\">Poređenje "
            "alternativa po kriterijumu „a“</button>: procenjeno 0 od 3 poređenja</li>"
            "<li><button type=\"button\" class=\"link\" data-act=\"goCrit\" data-i=\"2\">Poređenje "
            "alternativa po kriterijumu „c“</button>: procenjeno 1 od 3 poređenja</li></ul></div>"
            "<div class=\"cr-warn\" role=\"note\"><p><strong>Rangiranje počiva na nedoslednim "
            "poređenjima.</strong> Odnos doslednosti je 0,10 ili veći u ovim koracima; "
            "preispitajte ih pre nego što se oslonite na rezultat:</p><ul>"
            "<li><button type=\"button\" class=\"link\" data-act=\"go\" data-i=\"1\">Poređenje "
            "kriterijuma</button>: CR = 6,130</li>"
            "<li><button type=\"button\" class=\"link\" data-act=\"goCrit\" data-i=\"1\">Poređenje "
            "alternativa po kriterijumu „b“</button>: CR = 6,130</li></ul></div>");

  const Patches out = wb.dispatch(ev::ShowCrit{1});
  EXPECT_EQ(wb.view().step, 2);
  EXPECT_EQ(wb.view().critSel.chosen, idOf(wb.model().crits, "b"));
  EXPECT_EQ(wb.view().critSel.name, "b");
  ASSERT_FALSE(wb.view().cmps[1].rows.empty());
  EXPECT_EQ(wb.view().cmps[1].cmp, altCmp(wb.model(), "b"));
  EXPECT_NE(htmlOf(out, "altRes").find("„b“</h3>"), std::string::npos);
  const auto select = std::find_if(out.begin(), out.end(),
                                   [](const Patch& p) { return p.kind == Patch::Kind::Options; });
  ASSERT_NE(select, out.end());
  EXPECT_EQ(select->n, 1);
  EXPECT_TRUE(wb.dispatch(ev::ShowCrit{3}).empty());  // no such criterion

  Workbench sample;
  sample.dispatch(ev::Demo{});
  EXPECT_TRUE(htmlOf(sample.dispatch(ev::Go{3}), "results").starts_with(synthesisSwitch(sample.model()) + "<table>"));
}

// A row repeats both names: a name longer than 200 characters shows its first
// 200 and "…" there, in the readout and in the slider's name; the side's
// title gives the whole name. The tables keep it whole.
TEST(compare_test, long_names_are_clipped_in_rows_with_the_whole_name_on_demand) {
  std::string longName;
  for (int i = 0; i < 201; ++i) longName += i < 199 ? "ž" : "x";  // 201 characters: 199 of two bytes, two of one
  std::string first200;
  for (int i = 0; i < 200; ++i) first200 += i < 199 ? "ž" : "x";
  M m = model({longName, "b"});
  setKey(m, critCmp(), key(longName, "b"), 2);
  Workbench wb = loaded(m);
  const Patches out = wb.dispatch(ev::Go{1});
  const std::string cmp = htmlOf(out, "critCmp");
  EXPECT_NE(cmp.find("<div class=\"side\" title=\"" + longName + "\">" + first200 + "…</div>"), std::string::npos);
  EXPECT_NE(cmp.find("aria-label=\"" + first200 + "… naspram b\""), std::string::npos);
  EXPECT_NE(cmp.find("<div class=\"read\">„" + first200 + "…“ – blago važniji (3)</div>"), std::string::npos);
  EXPECT_NE(htmlOf(out, "critRes").find("<td>" + longName + "</td>"), std::string::npos);
  // Exactly 200 characters: whole, without a title.
  Workbench whole = loaded(model({first200, "b"}));
  EXPECT_NE(htmlOf(whole.dispatch(ev::Go{1}), "critCmp").find("<div class=\"side\">" + first200 + "</div>"),
            std::string::npos);
}

namespace {

// A new user's three criteria: "Cena" 5× "Baterija", "Težina" 3× "Cena",
// Baterija/Težina not judged yet.
M threeCriteria(Missing mode) {
  M m = model({"Cena", "Baterija", "Težina"}, {"x", "y"});
  setKey(m, critCmp(), "Cena|Baterija", 4);   // Saaty 5
  setKey(m, critCmp(), "Težina|Cena", 2);     // Saaty 3
  setKey(m, altCmp(m, "Cena"), "x|y", 2);
  setKey(m, altCmp(m, "Baterija"), "y|x", 4);
  setKey(m, altCmp(m, "Težina"), "x|y", 1);
  m.missing = mode;
  return m;
}

}  // namespace

// Read as equal, the missing pair made the ratio 0,751 and the guide proposed
// reversing a real judgement. Now the missing pair comes first, no suggestion
// reverses a judged pair, the badge is not green and the results say what is
// missing; in both ways with missing pairs.
TEST(compare_test, a_missing_pair_is_named_first_and_never_fitted_to) {
  for (const Missing mode : {Missing::Equal, Missing::Estimate}) {
    SCOPED_TRACE(mode == Missing::Equal ? "equal" : "estimate");
    Workbench wb = loaded(threeCriteria(mode));
    const Patches out = wb.dispatch(ev::Go{1});
    const std::string res = htmlOf(out, "critRes");
    EXPECT_EQ(res.find("badge ok"), std::string::npos);
    EXPECT_NE(res.find("· 2 od 3 procenjeno</span>"), std::string::npos);
    const std::string guide = res.substr(res.find("<div class=\"guide\">"));
    // Even judged at 1/9 or 9 the missing pair leaves x first (at 9 for
    // Baterija, x scores 0,502): the guide says so, then names it as the
    // pair to judge next, then lists it as missing.
    EXPECT_EQ(guide.substr(0, guide.find("</li>") + 5),
              std::string("<div class=\"guide\"><p class=\"next\">Preostala poređenja ne mogu da promene prvo mesto: "
                          "svako je isprobano na oba kraja skale (1/9 i 9), uz ostala nedostajuća ") +
                  (mode == Missing::Equal ? "računata kao jednaka" : "procenjena iz ocenjenih") +
                  ", i vodeća alternativa ostaje ista.</p><p class=\"next\">Sledeće poređenje: <button "
                  "type=\"button\" class=\"link\" data-act=\"nextCrit\" data-i=\"2\" aria-label=\"Sledeće poređenje: "
                  "Baterija naspram Težina\">Baterija naspram Težina</button> – njegovi nazivi imaju najmanje "
                  "ocenjenih poređenja, a između njih je najduži put preko ocenjenih.</p><p>Prvo procenite poređenja "
                  "koja nedostaju:</p><ol><li><span class=\"pair\">Baterija naspram Težina</span>: nije ocenjeno.</li>");
    // The judgements fit each other exactly once the missing pair is
    // estimated: there is nothing to suggest, least of all a reversal.
    EXPECT_EQ(guide.find("predlog"), std::string::npos);
    EXPECT_EQ(guide.find("Najviše doprinose"), std::string::npos);
    const std::string results = htmlOf(wb.dispatch(ev::Go{3}), "results");
    EXPECT_NE(results.find("Poređenje kriterijuma</button>: procenjeno 2 od 3 poređenja"), std::string::npos);
    EXPECT_EQ(results.find("Rangiranje počiva na nedoslednim"), std::string::npos);
  }
}

// With judgements that disagree, the suggestions are for judged pairs only,
// each ratio computed with the missing pairs estimated.
TEST(compare_test, suggestions_are_for_judged_pairs_with_the_rest_estimated) {
  M m = model({"a", "b", "c", "d"});
  setKey(m, critCmp(), "a|b", 8);
  setKey(m, critCmp(), "b|c", 8);
  setKey(m, critCmp(), "c|a", 8);
  setKey(m, critCmp(), "a|d", 1);
  const Guide g = guideFor(m, critCmp(), nullptr);
  EXPECT_EQ(g.missing, (std::vector<std::size_t>{4, 5}));  // (b,d), (c,d)
  ASSERT_FALSE(g.worst.empty());
  for (const Guide::Suggestion& s : g.worst) {
    EXPECT_TRUE(s.row == 0 || s.row == 1 || s.row == 3) << s.row;  // (a,b), (a,c), (b,c)
    EXPECT_TRUE(s.helps);
    EXPECT_LT(s.cr, 6);
  }
}

// Estimated from pairs that do not join every name: the names cut off are
// named, the weights are not shown.
TEST(compare_test, names_cut_off_are_named_and_get_no_weights) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::pair<const char*, double>> cc;
    Members kind;
    const char* text;
  } cases[] = {
      {"two criteria apart", {"a", "b", "c", "d"}, {{"a|b", 1}, {"c|d", 2}}, Members::Crits,
       "Kriterijumi c i d nisu povezani sa ostalima: uporedite bar jedan par između njih."},
      {"one criterion apart", {"a", "b", "c"}, {{"a|b", 1}}, Members::Crits,
       "Kriterijum c nije povezan sa ostalima: uporedite ga bar sa jednim od njih."},
      {"alternatives", {"a", "b", "c", "d", "e"}, {{"a|b", 1}, {"b|c", 1}, {"d|e", 3}}, Members::Alts,
       "Alternative d i e nisu povezane sa ostalima: uporedite bar jedan par između njih."},
      {"one alternative", {"a", "b", "c"}, {{"b|c", 1}}, Members::Alts,
       "Alternativa a nije povezana sa ostalima: uporedite je bar sa jednom od njih."},
      {"sub-criteria, two parts cut off", {"a", "b", "c", "d", "e"}, {{"a|b", 1}, {"a|c", 1}}, Members::Subs,
       "Potkriterijum d nije povezan sa ostalima: uporedite ga bar sa jednim od njih. Potkriterijum e nije "
       "povezan sa ostalima: uporedite ga bar sa jednim od njih."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M m = model(c.names);
    m.missing = Missing::Estimate;
    for (const auto& [k, p] : c.cc) setKey(m, critCmp(), k, p);
    const Priority r = critW(m);
    const std::string table = priorityTable("T", "K", "V", c.names, r, true, c.kind);
    EXPECT_NE(table.find(std::string("<p class=\"cut\" role=\"note\">") + c.text + "</p>"), std::string::npos);
    EXPECT_EQ(cells(table), std::vector<std::string>(c.names.size(), "–"));
    EXPECT_NE(table.find("<span class=\"badge part\">CR = – · "), std::string::npos);
  }
}

// The choice is the model's: both steps' selects show it, a change is a step
// of the history, and the numbers follow.
TEST(compare_test, the_way_with_missing_pairs_is_chosen_and_undone) {
  Workbench wb = loaded(threeCriteria(Missing::Equal));
  Patches out = wb.dispatch(ev::Go{1});
  const auto selected = [](const Patches& p) {
    for (const Patch& x : p)
      if (x.kind == Patch::Kind::Options && x.id == "missingCrit") return x.n;
    return -1;
  };
  EXPECT_EQ(selected(out), 0);
  const std::string equal = htmlOf(out, "critRes");
  out = wb.dispatch(ev::MissingMode{1});
  EXPECT_EQ(wb.model().missing, Missing::Estimate);
  EXPECT_EQ(selected(out), 1);
  const std::string estimated = htmlOf(out, "critRes");
  EXPECT_NE(estimated, equal);
  EXPECT_NE(estimated.find("CR = 0,000 · 2 od 3 procenjeno</span> <span class=\"badge part\">GCI = 0,000</span> "
                           "(granica 0,31) – nedostajuća poređenja procenjuju se iz ostalih."),
            std::string::npos);
  // Cena 5× Baterija and Težina 3× Cena met exactly: 5/21, 1/21, 15/21.
  EXPECT_EQ(cells(estimated), (std::vector<std::string>{"0,238", "0,048", "0,714"}));
  out = wb.dispatch(ev::Undo{});
  EXPECT_EQ(wb.model().missing, Missing::Equal);
  EXPECT_EQ(selected(out), 0);
  EXPECT_EQ(htmlOf(out, "critRes"), equal);
}

// "Sledeće poređenje": names apart are joined first (the smallest part, by
// the names with the fewest judgements); once all are joined, the pair that
// could change the leader; else the names with the fewest judgements, the
// farthest apart.
TEST(compare_test, the_next_pair_joins_then_changes_the_leader_then_balances) {
  struct Case {
    const char* what;
    std::vector<std::string> crits, alts;
    std::vector<std::pair<const char*, double>> cc;
    std::vector<std::pair<const char*, double>> ac;  // "criterion:x|y"
    std::size_t row;
    Guide::Why why;
    bool settled;
  } cases[] = {
      // d alone; of the pairs to it, b and c have one judgement, a two: (b,d).
      {"a name apart", {"a", "b", "c", "d"}, {}, {{"a|b", 1}, {"a|c", 2}}, {}, 4, Guide::Why::Connect, false},
      // Nothing to rank: a has three judgements, d two, b, c and e one each;
      // of (b,c), (b,e), (c,e) the last two are three pairs apart.
      {"no ranking", {"a", "b", "c", "d", "e"}, {}, {{"a|b", 1}, {"a|c", 1}, {"a|d", 1}, {"d|e", 1}}, {}, 6,
       Guide::Why::Balance, false},
      // x leads under a, y under b and c; a 9× c would put x first.
      {"could change the leader", {"a", "b", "c"}, {"x", "y"}, {{"a|b", 0}, {"b|c", 0}},
       {{"a:x|y", 8}, {"b:y|x", 8}, {"c:y|x", 2}}, 1, Guide::Why::Leader, false},
      // y leads under every criterion: nothing can change that.
      {"settled", {"a", "b", "c"}, {"x", "y"}, {{"a|b", 0}, {"b|c", 0}},
       {{"a:y|x", 8}, {"b:y|x", 8}, {"c:y|x", 2}}, 1, Guide::Why::Balance, true},
  };
  for (const Case& c : cases) {
    for (const Missing mode : {Missing::Equal, Missing::Estimate}) {
      SCOPED_TRACE(std::string(c.what) + (mode == Missing::Equal ? ", equal" : ", estimated"));
      M m = model(c.crits, c.alts);
      m.missing = mode;
      for (const auto& [k, p] : c.cc) setKey(m, critCmp(), k, p);
      for (const auto& [k, p] : c.ac) {
        const std::string key(k);
        setKey(m, altCmp(m, key.substr(0, key.find(':'))), key.substr(key.find(':') + 1), p);
      }
      const Analysis a = analyse(m);
      const Guide g = guideFor(m, critCmp(), &a);
      ASSERT_TRUE(g.next);
      EXPECT_EQ(g.next->row, c.row);
      EXPECT_EQ(g.next->why, c.why);
      EXPECT_EQ(g.settled, c.settled);
    }
  }
}

// The hint's link takes the focus to the pair's row, which a missing pair
// has too; the settled case says how it was established.
TEST(compare_test, the_next_pair_link_focuses_its_row) {
  M m = model({"a", "b", "c"}, {"x", "y"});
  setKey(m, critCmp(), "a|b", 0);
  setKey(m, critCmp(), "b|c", 0);
  for (const char* c : {"a", "b", "c"}) setKey(m, altCmp(m, c), "y|x", 8);
  m.missing = Missing::Estimate;
  Workbench wb = loaded(m);
  const std::string res = htmlOf(wb.dispatch(ev::Go{1}), "critRes");
  EXPECT_NE(res.find("<p class=\"next\">Preostala poređenja ne mogu da promene prvo mesto: svako je isprobano na oba "
                     "kraja skale (1/9 i 9), uz ostala nedostajuća procenjena iz ocenjenih, i vodeća alternativa ostaje "
                     "ista.</p>"),
            std::string::npos);
  EXPECT_NE(res.find("data-act=\"nextCrit\" data-i=\"1\""), std::string::npos);
  const Patches out = wb.dispatch(ev::NextPair{1, 1});
  const auto focus = std::find_if(out.begin(), out.end(), [](const Patch& p) { return p.kind == Patch::Kind::Focus; });
  ASSERT_NE(focus, out.end());
  EXPECT_EQ(focus->id, "critCmp");
  EXPECT_EQ(focus->text, "row");
  EXPECT_EQ(focus->n, 1);
  EXPECT_EQ(wb.model().cc.size(), 2u);  // nothing judged by it
  // A row the step does not have, or a step not shown, gives nothing.
  for (const ev::NextPair e : {ev::NextPair{1, 3}, ev::NextPair{1, -1}, ev::NextPair{2, 0}})
    for (const Patch& p : wb.dispatch(e)) EXPECT_NE(p.kind, Patch::Kind::Focus);
}
