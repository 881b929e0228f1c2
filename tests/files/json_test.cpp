#include "files/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Kind = JsonValue::Kind;

TEST(json_test, numbers_read_as_json_parse_reads_them) {
  const double inf = std::numeric_limits<double>::infinity();
  // clang-format off
  struct Row {
    const char* text;
    double value;
  } rows[] = {
      {"12", 12},
      {"-2", -2},
      {"1.5", 1.5},
      {"0.1", 0.1},
      {"1E2", 100},
      {"1e+21", 1e21},
      {"1e-7", 1e-7},
      {"0.30000000000000004", 0.30000000000000004},
      {"5e-324", 5e-324},                                     // smallest subnormal
      {"2e-324", 0},                                          // rounds to zero
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"1.7976931348623159e308", inf},                        // rounds past the largest
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0},
      {"1e99999999999999999999999", inf},
      {"100000000000000000000000000000000000000e-400", 0},
      {"0.000000000000000000000000000000000000001e400", inf},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const Result<JsonValue> r = parseJson(row.text);
    ASSERT_TRUE(r.isOk()) << r.error.message;
    EXPECT_EQ(r.value->kind, Kind::Number);
    EXPECT_EQ(r.value->number, row.value);
  }
  // The sign of zero survives, also when a tiny value underflows.
  for (const char* negativeZero : {"-0", "-0.0e5", "-1e-400"}) {
    SCOPED_TRACE(negativeZero);
    const Result<JsonValue> r = parseJson(negativeZero);
    ASSERT_TRUE(r.isOk());
    EXPECT_EQ(r.value->number, 0);
    EXPECT_TRUE(std::signbit(r.value->number));
  }
}

TEST(json_test, strings_and_escapes) {
  // clang-format off
  struct Row {
    const char* name;
    const char* text;
    std::string value;
  } rows[] = {
      {"short escapes",   R"("\"\\\/\b\f\n\r\t")",  "\"\\/\b\f\n\r\t"},
      {"u escape",        R"("\u010d\u010D")",      "\xC4\x8D\xC4\x8D"},
      {"escaped pair",    R"("\ud83d\ude00")",      "\xF0\x9F\x98\x80"},
      {"lone high",       R"("a\ud800b")",          "a\xED\xA0\x80" "b"},
      {"lone low",        R"("\udc00")",            "\xED\xB0\x80"},
      {"high, high, low", R"("\ud800\ud83d\ude00")", "\xED\xA0\x80\xF0\x9F\x98\x80"},
      {"high then text",  R"("\ud800\u0041")",      "\xED\xA0\x80" "A"},
      {"escaped NUL",     R"("\u0000")",            std::string(1, '\0')},
      {"raw UTF-8",       "\"Rešenje 😀\"",         "Rešenje 😀"},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Result<JsonValue> r = parseJson(row.text);
    ASSERT_TRUE(r.isOk()) << r.error.message;
    EXPECT_EQ(r.value->kind, Kind::String);
    EXPECT_EQ(r.value->text, row.value);
  }
}

TEST(json_test, repeated_member_keeps_first_place_with_last_value) {
  const Result<JsonValue> r = parseJson(R"( {"b": 1, "a": [true, false, null], "b": "x"} )");
  ASSERT_TRUE(r.isOk());
  const JsonValue& v = *r.value;
  ASSERT_EQ(v.members.size(), 2u);
  EXPECT_EQ(v.members[0].name, "b");
  EXPECT_EQ(v.members[0].value.text, "x");
  EXPECT_EQ(v.members[1].name, "a");
  ASSERT_EQ(v.members[1].value.items.size(), 3u);
  EXPECT_TRUE(v.members[1].value.items[0].boolean);
  EXPECT_EQ(v.members[1].value.items[2].kind, Kind::Null);
}

TEST(json_test, refusals_name_code_path_and_place) {
  // clang-format off
  struct Row {
    const char* name;
    std::string text;
    const char* code;
    const char* path;
    const char* message;
  } rows[] = {
      {"empty",            "",                  "syntax", "",       "line 1, column 1: expected a value but found the end of the text"},
      {"only blanks",      " \n ",              "syntax", "",       "line 2, column 2: expected a value but found the end of the text"},
      {"cut off",          "{\"a\": [1, 2",     "syntax", "/a",     "line 1, column 12: expected ',' or ']' but found the end of the text"},
      {"cut in string",    "{\"goal\": \"Iz",   "syntax", "/goal",  "line 1, column 13: expected '\"' but found the end of the text"},
      {"line comment",     "{} // note",        "syntax", "",       "line 1, column 4: expected the end of the text but found '/'"},
      {"block comment",    "{/* x */}",         "syntax", "",       "line 1, column 2: expected a member name but found '/'"},
      {"trailing comma",   "[1,]",              "syntax", "/1",     "line 1, column 4: expected a value but found ']'"},
      {"trailing comma {}", "{\"a\":1,}",       "syntax", "",       "line 1, column 8: expected a member name but found '}'"},
      {"leading zero",     "{\"a\": 01}",       "syntax", "/a",     "line 1, column 8: leading zero in a number"},
      {"minus alone",      "-",                 "syntax", "",       "line 1, column 2: expected a digit but found the end of the text"},
      {"bare point",       "1.",                "syntax", "",       "line 1, column 3: expected a digit but found the end of the text"},
      {"plus sign",        "+1",                "syntax", "",       "line 1, column 1: expected a value but found '+'"},
      {"single quotes",    "{'a': 1}",          "syntax", "",       "line 1, column 2: expected a member name but found '''"},
      {"unquoted name",    "{a: 1}",            "syntax", "",       "line 1, column 2: expected a member name but found 'a'"},
      {"raw line feed",    "[\"a\nb\"]",        "syntax", "/0",     "line 1, column 4: control character U+000A in a string"},
      {"raw tab",          "\"a\tb\"",          "syntax", "",       "line 1, column 3: control character U+0009 in a string"},
      {"NUL byte",         std::string("[1]\0", 4), "syntax", "",   "line 1, column 4: expected the end of the text but found U+0000"},
      {"NUL in string",    std::string("\"\0\"", 3), "syntax", "",  "line 1, column 2: control character U+0000 in a string"},
      {"bad escape",       R"("\x")",           "syntax", "",       "line 1, column 3: expected an escape but found 'x'"},
      {"short u escape",   R"("\u12")",         "syntax", "",       "line 1, column 4: expected four hex digits but found '1'"},
      {"form feed blank",  "\f1",               "syntax", "",       "line 1, column 1: expected a value but found U+000C"},
      {"no-break space",   "\xC2\xA0" "1",      "syntax", "",       "line 1, column 1: expected a value but found U+00A0"},
      {"capital literal",  "True",              "syntax", "",       "line 1, column 1: expected a value but found 'T'"},
      {"two values",       "1 2",               "syntax", "",       "line 1, column 3: expected the end of the text but found '2'"},
      {"NaN",              "NaN",               "syntax", "",       "line 1, column 1: expected a value but found 'N'"},
      {"pointer escapes",  "{\"a/b~\": {\"c\": tru}}", "syntax", "/a~1b~0/c", "line 1, column 16: expected a value but found 't'"},
      {"column counts characters", "{\"č\": x}", "syntax", "/č",    "line 1, column 7: expected a value but found 'x'"},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Result<JsonValue> r = parseJson(row.text);
    ASSERT_FALSE(r.isOk());
    EXPECT_EQ(r.error.code, row.code);
    EXPECT_EQ(r.error.path, row.path);
    EXPECT_EQ(r.error.message, row.message);
  }
}

TEST(json_test, nesting_stops_at_64_without_deep_recursion) {
  const auto nested = [](std::size_t n) { return std::string(n, '[') + std::string(n, ']'); };
  EXPECT_TRUE(parseJson(nested(kMaxJsonDepth)).isOk());
  std::string deepest;  // the 65th array is the first element of the 64th
  for (int i = 0; i < kMaxJsonDepth; ++i) deepest += "/0";
  for (const std::size_t n : {std::size_t{65}, std::size_t{100000}}) {
    SCOPED_TRACE(n);
    const Result<JsonValue> r = parseJson(nested(n));
    ASSERT_FALSE(r.isOk());
    EXPECT_EQ(r.error.code, "depth");
    EXPECT_EQ(r.error.path, deepest);
    EXPECT_EQ(r.error.message,
              "line 1, column 65: more than 64 arrays and objects inside each other");
  }
  // Objects count the same as arrays.
  std::string objects;
  for (int i = 0; i < 65; ++i) objects += "{\"a\":";
  const Result<JsonValue> r = parseJson(objects);
  ASSERT_FALSE(r.isOk());
  EXPECT_EQ(r.error.code, "depth");
}

}  // namespace
