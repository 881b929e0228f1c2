// Writing a model file, and the file name suggested for it.
#pragma once

#include <string>
#include <string_view>

#include "engine/model.hpp"

// The exact file text: two-space indentation, members in model order, no
// final line break.
std::string writeModel(const M& m);
// Kept characters of the goal, first 40, then the extension; "ahp-model"
// and the extension for an empty goal.
std::string suggestedFileName(std::string_view goal, std::string_view extension = ".json");
