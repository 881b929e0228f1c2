#include "files/load.hpp"

// Not built yet: every file is refused.
Result<M> loadModel(std::string_view) {
  return Result<M>::fail({"unbuilt", "", "loading is not built yet"});
}
