#include "engine/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(number_text_test, fixed_decimals_round_the_exact_binary_value) {
  struct Row {
    double x;
    int d;
    const char* text;
  };
  const Row rows[] = {
      {0.125, 2, "0.13"},        // exact tie: away from zero (to_chars would give 0.12)
      {-0.125, 2, "-0.13"},
      {0.375, 2, "0.38"},
      {2.5, 0, "3"},
      {0.5, 0, "1"},
      {1.005, 2, "1.00"},        // stored just below 1.005
      {0.0625, 3, "0.063"},      // exact tie
      {0.0045, 3, "0.004"},      // stored below 0.0045
      {-0.0000001, 3, "-0.000"},  // keeps its sign
      {-0.0, 3, "0.000"},        // negative zero has none
      {0, 1, "0.0"},
      {190.05, 1, "190.1"},
      {24.518048, 1, "24.5"},
      {100, 1, "100.0"},
      {12.35, 1, "12.3"},        // 0.1235 * 100 is stored just below 12.35
      {1e21, 1, "1000000000000000000000.0"},
      {0.25, 1, "0.3"},          // exact tie
      {0.05, 1, "0.1"},          // stored just above 0.05
      {0.15, 1, "0.1"},          // stored just below 0.15
      {1234.5, 0, "1235"},
      {4503599627370497.0, 3, "4503599627370497.000"},  // whole, at the edge of 64 bits
      {9007199254740994.0, 3, "9007199254740994.000"},  // whole, past that edge
      {-36028797018963968.0, 2, "-36028797018963968.00"},
      {5e-324, 3, "0.000"},      // subnormal
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(fixedDecimals(row.x, row.d), row.text);
  }
}

TEST(number_text_test, plain_numbers_follow_javascript) {
  struct Row {
    double x;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Row rows[] = {
      {0, "0"},          {-0.0, "0"},         {70, "70"},         {12.5, "12.5"},
      {-2, "-2"},        {0.1, "0.1"},        {1.5, "1.5"},       {1e21, "1e+21"},
      {1e20, "100000000000000000000"},        {1e-7, "1e-7"},     {1e-6, "0.000001"},
      {1.5e-7, "1.5e-7"}, {123456789012345680000.0, "123456789012345680000"},
      {1 / 3.0, "0.3333333333333333"},        {2.5e+300, "2.5e+300"},
      {5e-324, "5e-324"}, {-1.25e-8, "-1.25e-8"}, {inf, "Infinity"}, {-inf, "-Infinity"},
      {std::nan(""), "NaN"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(plainNumber(row.x), row.text);
  }
}
