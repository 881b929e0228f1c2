// Pairwise comparison steps: slider rows, readouts, priority tables, CR badges.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ahp.hpp"
#include "engine/model.hpp"
#include "page/patch.hpp"
#include "page/view.hpp"

// "jednako važni" or "{favoured name} – {sText(p)}".
std::string readoutText(std::string_view a, std::string_view b, double p);
// One row's markup; act names its container ("critCmp" or "altCmp"), row its index.
std::string cmpRow(std::string_view a, std::string_view b, const Store& store, std::string_view act,
                   std::size_t row);
// The criterion of the alternatives step: critSel's value, or the first criterion
// when nothing is chosen (an empty value names a criterion renamed to "").
std::string stepCriterion(const M& m, const View& v);
// Whether the alternatives table has a criterion to show: it keeps its content otherwise.
bool altResShown(const M& m, const View& v);

// The bindings of a step's rows: one per pair of names, in row order.
std::vector<Row> comparisonRows(const std::vector<std::string>& names, const Target& target);

// The renders read the rows from the view (prepared with comparisonRows) and
// take the priorities of their tables as computed for them.
void renderCritCmp(const M& m, const View& v, const Priority& crit,
                   Patches& out);                                    // critCmp, critRes
void renderCritRes(const M& m, const Priority& crit, Patches& out);  // critRes
void renderAltCmp(const M& m, const View& v, const Priority* alt, Patches& out);  // altCmp, altRes
void renderAltRes(const M& m, const View& v, const Priority& alt, Patches& out);  // altRes
