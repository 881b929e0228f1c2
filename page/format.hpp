// Text forms of the page: numbers the user reads (fmt, pct), names in markup
// (esc), and the series palette.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/number_text.hpp"

// A value that could not be computed or does not exist.
inline constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// d decimals with a decimal comma; "–" for NaN or infinite.
std::string fmt(double x, int d = 3);
// 100 × x with one decimal, a decimal comma and "%". x must be finite.
std::string pct(double x);
// Markup-safe text for element content and double-quoted attribute values.
std::string esc(std::string_view s);
void appendEsc(std::string& out, std::string_view s);

// Fixed decimals with a point for attributes and style widths.
inline std::string fixed1(double x) { return fixedDecimals(x, 1); }
inline std::string fixed2(double x) { return fixedDecimals(x, 2); }

inline constexpr std::array<const char*, 10> PAL = {"#534AB7", "#0F6E56", "#993556", "#993C1D",
                                                    "#7F77DD", "#1D9E75", "#D4537E", "#D85A30",
                                                    "#B4B2A9", "#26215C"};
inline const char* palette(std::size_t i) { return PAL[i % PAL.size()]; }
