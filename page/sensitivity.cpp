#include "page/sensitivity.hpp"

// Not built yet: the sensitivity step keeps its static markup.
void renderSens(M&, const View&, Patches&) {}
