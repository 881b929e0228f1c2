// Pairwise comparison steps: slider rows, readouts, priority tables, CR badges.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

void renderCritCmp(M& m, View& v, Patches& out);       // critCmp, then critRes
void renderCritRes(M& m, Patches& out);                // critRes
void renderAltCmp(M& m, View& v, Patches& out);        // altCmp, then altRes
void renderAltRes(M& m, const View& v, Patches& out);  // altRes; kept when nothing is chosen
