#include "files/sample.hpp"

// Not built yet.
M sampleModel() { return {}; }
