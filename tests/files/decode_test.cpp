#include "files/decode.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

struct Row {
  const char* name;
  std::string bytes;
  std::string text;
};

TEST(decode_test, byte_order_marks_and_replacement) {
  using namespace std::string_literals;
  // clang-format off
  const Row rows[] = {
      {"plain UTF-8 passes",           "a\xC4\x8D\xF0\x9F\x98\x80",     "a\xC4\x8D\xF0\x9F\x98\x80"},
      {"empty",                        "",                              ""},
      {"UTF-8 mark dropped",           "\xEF\xBB\xBF{}",                "{}"},
      {"only the first mark dropped",  "\xEF\xBB\xBF\xEF\xBB\xBF",      "\xEF\xBB\xBF"},
      {"UTF-16LE mark",                "\xFF\xFE{\0\x0D\x01}\0"s,       "{\xC4\x8D}"},
      {"UTF-16BE mark",                "\xFE\xFF\0{\x01\x0D\0}"s,       "{\xC4\x8D}"},
      {"UTF-16LE pair",                "\xFF\xFE\x3D\xD8\x00\xDE"s,     "\xF0\x9F\x98\x80"},
      {"UTF-16 lone high, then a",     "\xFF\xFE\x00\xD8\x61\x00"s,     R + "a"},
      {"UTF-16 high, high, low",       "\xFE\xFF\xD8\x00\xD8\x3D\xDE\x00"s, R + "\xF0\x9F\x98\x80"},
      {"UTF-16 lone low",              "\xFF\xFE\x00\xDC"s,             R},
      {"UTF-16 odd last byte",         "\xFF\xFE\x61\x00\x62"s,         "a" + R},
      {"UTF-16 high and odd byte",     "\xFF\xFE\x00\xD8\x62"s,         R},  // one U+FFFD for both
      {"UTF-16 NUL kept",              "\xFF\xFE\x00\x00"s,             "\0"s},
      // UTF-8: one U+FFFD per maximal valid prefix, the breaking byte read afresh.
      {"stray continuation",           "a\x80" "b",                     "a" + R + "b"},
      {"cut 3-byte sequence",          "\xE2\x82" "a",                  R + "a"},
      {"cut 4-byte sequence at end",   "\xF0\x9F\x98",                  R},
      {"broken mark",                  "\xEF\xBB{",                     R + "{"},
      {"encoded surrogate",            "\xED\xA0\x80",                  R + R + R},
      {"overlong two bytes",           "\xC0\xAF",                      R + R},
      {"overlong three bytes",         "\xE0\x80\xAF",                  R + R + R},
      {"above U+10FFFF",               "\xF4\x90\x80\x80",              R + R + R + R},
      {"byte FF",                      "\xFF",                          R},
      {"lead then ASCII",              "\xC3" "a",                      R + "a"},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(decodeText(row.bytes), row.text);
  }
}

}  // namespace
