#include "engine/ahp.hpp"

// Not built yet.
double randomIndex(std::size_t) { return 0; }
Matrix matrix(const std::vector<std::string>&, const Store&) { return {}; }
Priority weights(const Matrix&) { return {}; }
Priority critW(const M&) { return {}; }
Priority altW(M&, const std::string&) { return {}; }
std::vector<double> scores(M&, const std::optional<std::vector<double>>&) { return {}; }
std::vector<std::size_t> ranking(const std::vector<double>&) { return {}; }
