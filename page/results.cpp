#include "page/results.hpp"

// Not built yet: the results step keeps its static markup.
void renderResults(M&, Patches&) {}
void renderHierarchy(M&, Patches&) {}
ConnectorDrawing drawHierarchyConnections(M&, const GraphLayout&) { return {}; }
