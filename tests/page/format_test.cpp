#include "page/format.hpp"

#include <gtest/gtest.h>

#include <limits>

TEST(format_test, fmt_and_pct) {
  struct Row {
    std::string got;
    const char* want;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Row rows[] = {
      {fmt(0.0625), "0,063"},     {fmt(0.0045), "0,004"},  {fmt(0.125, 2), "0,13"},
      {fmt(0.5, 1), "0,5"},       {fmt(-0.0000001), "-0,000"}, {fmt(-0.0), "0,000"},
      {fmt(1.005, 2), "1,00"},    {fmt(0.005, 2), "0,01"},  {fmt(0.015, 2), "0,01"},
      {fmt(kMissing), "–"},       {fmt(inf), "–"},          {fmt(-inf), "–"},
      {fmt(6.1302, 3), "6,130"},  {fmt(12, 0), "12"},
      {pct(0.5), "50,0%"},        {pct(0.1235), "12,3%"},   {pct(0.24518048), "24,5%"},
      {pct(0), "0,0%"},           {pct(1), "100,0%"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.want);
    EXPECT_EQ(row.got, row.want);
  }
}

TEST(format_test, esc_leaves_only_markup_safe_text) {
  EXPECT_EQ(esc("a<b>&\"c'd"), "a&lt;b&gt;&amp;&quot;c'd");
  EXPECT_EQ(esc("</script>"), "&lt;/script&gt;");
  EXPECT_EQ(esc("Rešenje č ć đ š ž 😀"), "Rešenje č ć đ š ž 😀");
  EXPECT_EQ(esc("\xED\xA0\x80"), "\xED\xA0\x80");  // a lone surrogate passes unchanged
  EXPECT_EQ(esc(""), "");
}

TEST(format_test, palette_repeats_every_ten) {
  EXPECT_STREQ(palette(0), "#534AB7");
  EXPECT_STREQ(palette(10), "#534AB7");
  EXPECT_STREQ(palette(9), "#26215C");
  EXPECT_STREQ(palette(12), "#993556");
}
