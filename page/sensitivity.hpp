// Sensitivity step: weight sweep chart of the chosen criterion and the note on
// the weight at which another alternative would lead.
#pragma once

#include "engine/model.hpp"
#include "page/analysis.hpp"
#include "page/patch.hpp"
#include "page/view.hpp"

void renderSens(M& m, const View& v, Patches& out);  // sensNow, sensChart, sensNote
void renderSens(M& m, const View& v, Analysis& a, Patches& out);
