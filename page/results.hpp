// Results step: ranking table, best-alternative sentence, hierarchy diagram
// and its connectors.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/model.hpp"
#include "page/analysis.hpp"
#include "page/patch.hpp"

void renderResults(M& m, Patches& out);    // results, then renderHierarchy
void renderResults(M& m, Analysis& a, Patches& out);
void renderHierarchy(M& m, Patches& out);  // hierarchy, then a Connectors patch

// What adapter.js measured in the diagram (CSS pixels, bounding client rects).
struct Box {
  double left = 0, top = 0, width = 0, height = 0;
};
struct GraphLayout {
  Box graph;
  double scrollLeft = 0, scrollTop = 0;
  double scrollWidth = 0, scrollHeight = 0, clientWidth = 0, clientHeight = 0;
  std::vector<Box> goal;   // nodes with data-hnode="goal", in document order
  std::vector<Box> crits;  // data-hnode="criterion"
  std::vector<Box> alts;   // data-hnode="alternative"
};
struct ConnectorDrawing {
  double width = 0, height = 0;  // the graph's whole extent
  std::string paths;             // the connector layer's content
};
ConnectorDrawing drawHierarchyConnections(M& m, const GraphLayout& g);
