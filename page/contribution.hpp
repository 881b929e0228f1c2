// Contribution step: each score split into criterion contributions, in four views.
#pragma once

#include "engine/model.hpp"
#include "page/patch.hpp"
#include "page/view.hpp"

void renderContrib(M& m, const View& v, Patches& out);  // contribHelp, contribChart, contribTable
