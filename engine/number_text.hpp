// The plain shortest form of a number, as JavaScript writes it: the model
// file's numbers, the words of a position and plain markup attributes.
#pragma once

#include <string>

// Shortest decimal form that reads back as the same double, in JavaScript's
// layout: "12", "1.5", "1e+21", "1e-7"; -0 gives "0", NaN "NaN", infinities
// "Infinity" and "-Infinity".
std::string plainNumber(double x);
void appendPlainNumber(std::string& out, double x);
