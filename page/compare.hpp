// Pairwise comparison steps: slider rows, readouts, progress, priority tables,
// CR badges, and what the shown step says about its consistency (the marks of
// the consistent positions, the judgements to revisit); the warning of the
// results step when a step is inconsistent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ahp.hpp"
#include "engine/model.hpp"
#include "page/analysis.hpp"
#include "page/patch.hpp"
#include "page/view.hpp"

// "jednako važni" or "{favoured name} – {sText(p)}"; a position that is not a
// number, or is infinite, has words of its own.
std::string readoutText(std::string_view a, std::string_view b, double p);
// Where the thumb stands for a stored position: the nearest end beyond −8 or
// 8 (infinities too), else the nearest whole position, the higher one at an
// exact half; the centre for NaN.
double thumbPosition(double p);

// What the shown comparison step says about its consistency, computed in the
// prepare stage for a step whose rows are pairs(names) over one store.
struct Guide {
  // Per row: bit k set when position k − 8 keeps the step's CR below 0.10,
  // every other judgement unchanged.
  std::vector<std::uint32_t> marks;
  struct Suggestion {
    std::size_t row;
    double position;  // the position with the lowest CR
    double cr;        // that CR
    bool helps;       // the position is not the stored one
    // The alternative leading the ranking now and with the suggestion
    // applied; only for a model the results step ranks.
    std::optional<std::size_t> leader, newLeader;
  };
  // When the step's CR is 0.10 or more: up to three judgements, the most
  // inconsistent first.
  std::vector<Suggestion> worst;
};
// t is the rows' target store; a, the analysis of m, gives the leaders.
Guide guideFor(const M& m, const std::vector<std::string>& names, const Store& store,
               const Target& t, const Analysis* a);

// One row's markup; act names its container ("critCmp" or "altCmp"), row its
// index; marks, when given, are the row's consistent positions.
std::string cmpRow(std::string_view a, std::string_view b, const Store& store, std::string_view act,
                   std::size_t row, const std::uint32_t* marks = nullptr);
// The criterion of the alternatives step: critSel's value, or the first criterion
// when nothing is chosen (an empty value names a criterion renamed to "").
std::string stepCriterion(const M& m, const View& v);
// Whether the alternatives table has a criterion to show: it keeps its content otherwise.
bool altResShown(const M& m, const View& v);

// A priority table under an h3 heading (already markup): a row per name with
// its priority and bar, then the CR line, with the advice when asked.
std::string priorityTable(std::string_view heading, const char* nameHead, const char* valueHead,
                          const std::vector<std::string>& names, const Priority& r, bool advice);

// The bindings of a step's rows: one per pair of names, in row order.
std::vector<Row> comparisonRows(const std::vector<std::string>& names, const Target& target);

// The renders read the rows from the view (prepared with comparisonRows) and
// take the priorities of their tables as computed for them; a guide, when
// given, is that of the step's rows.
void renderCritCmp(const M& m, const View& v, const Priority& crit, const Guide* g,
                   Patches& out);  // critProg, critCmp, critRes
void renderCritRes(const M& m, const View& v, const Priority& crit, const Guide* g,
                   Patches& out);  // critRes
void renderAltCmp(const M& m, const View& v, const Priority* alt, const Guide* g,
                  Patches& out);  // altProg, altCmp, altRes
void renderAltRes(const M& m, const View& v, const Priority& alt, const Guide* g,
                  Patches& out);  // altRes
void renderProgress(const M& m, const View& v, bool crit, Patches& out);  // critProg or altProg
// The marks of every row of a step whose rows stay in place.
void renderMarks(const Guide& g, const std::vector<std::uint32_t>& shown, bool crit,
                 Patches& out);  // critCmp or altCmp rows

// The results step's warning when a CR is 0.10 or more: which steps, with a
// button to each (with links; the printed report names them only); empty
// otherwise. a is the analysis of m.
std::string consistencyWarning(const M& m, const Analysis& a, bool links);
