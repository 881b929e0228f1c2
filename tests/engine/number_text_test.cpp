#include "engine/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
