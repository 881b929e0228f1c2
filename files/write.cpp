#include "files/write.hpp"

// Not built yet.
std::string writeModel(const M&) { return {}; }
std::string suggestedFileName(std::string_view) { return "ahp-model.json"; }
