#include "page/contribution.hpp"

// Not built yet: the contribution step keeps its static markup.
void renderContrib(M&, const View&, Patches&) {}
