// Sensitivity step: weight sweep chart of the chosen criterion and the note on
// the weight at which another alternative would lead.
#pragma once

#include <cstddef>
#include <string>

#include "engine/model.hpp"
#include "page/analysis.hpp"
#include "page/patch.hpp"
#include "page/view.hpp"

// The criterion sensSel chooses: the first of that name, else the first.
std::size_t chosenCriterion(const M& m, const View& v);
// The text of sensNow for the current weight w0.
std::string sensNowText(double w0);
// The chart and the note for the sweep r of one criterion.
std::string sensChartHtml(const M& m, const Sensitivity& r);
std::string sensNoteHtml(const M& m, const Sensitivity& r);
// sensNow, sensChart and sensNote. a is the analysis of m; it is only read
// when m is analysable.
void renderSens(const M& m, const View& v, const Analysis& a, Patches& out);
