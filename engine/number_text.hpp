// Number texts shared by every layer: the plain shortest form (as JavaScript
// writes a number) and fixed decimals rounded from the exact binary value.
#pragma once

#include <string>

// Shortest decimal form that reads back as the same double, in JavaScript's
// layout: "12", "1.5", "1e+21", "1e-7"; -0 gives "0", NaN "NaN", infinities
// "Infinity" and "-Infinity".
std::string plainNumber(double x);
void appendPlainNumber(std::string& out, double x);

// x with d decimals and a point. The digits are those of the integer n for
// which n / 10^d is nearest to the exact value of |x|; at an exact tie the
// larger n (away from zero). A negative x keeps its sign even when it rounds
// to zero; negative zero has none. x must be finite; 0 <= d <= 6.
std::string fixedDecimals(double x, int d);
void appendFixedDecimals(std::string& out, double x, int d);
