// Setup step: the two name lists and the goal field.
#pragma once

#include "engine/model.hpp"
#include "page/patch.hpp"

// critList, altList and the goal field's value.
void renderLists(const M& m, Patches& out);
