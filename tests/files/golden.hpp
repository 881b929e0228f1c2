// The checked-in file of the unchanged sample model, as bytes.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

inline std::string goldenSample() {
  std::ifstream in(AHP_SOURCE_DIR "/tests/files/sample.json", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
