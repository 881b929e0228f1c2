// Contribution step: each alternative's global score split into one
// contribution per criterion, shown in one of four views above a table.
#pragma once

#include <string>
#include <vector>

#include "engine/model.hpp"
#include "page/patch.hpp"
#include "page/view.hpp"

using Grid = std::vector<std::vector<double>>;

struct ContributionData {
  std::vector<double> cw;   // criterion weights, crits order
  Grid local;               // local priorities [criterion][alternative]
  Grid part;                // contributions [alternative][criterion]; NaN factors count as 0
  std::vector<double> tot;  // row sums of part in criterion order: the global scores
};

// Asks the engine once per criterion; creates missing stores in ac as altW does.
ContributionData contributionData(M& m);

// Each returns its block's markup, taking names from m and numbers from its arguments.
std::string contribTableHtml(const M& m, const Grid& part, const std::vector<double>& tot);
std::string renderContribStacked(const M& m, const Grid& part, const std::vector<double>& tot);
std::string renderContribPercent(const M& m, const Grid& part, const std::vector<double>& tot);
std::string renderContribRadar(const M& m, const Grid& local);
std::string renderContribHeatmap(const M& m, const Grid& part);

void renderContrib(M& m, const View& v, Patches& out);  // contribHelp, contribChart, contribTable
