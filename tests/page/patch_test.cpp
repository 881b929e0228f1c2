#include "page/patch.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// One record as adapter.js reads it: kind code length and code, flags, n,
// id length, text length (little-endian), id, text.
std::string record(const std::string& code, int flags, int n, const std::string& id,
                   const std::string& text) {
  std::string r(1, static_cast<char>(code.size()));
  r += code;
  r += static_cast<char>(flags);
  for (const uint32_t v : {static_cast<uint32_t>(n), static_cast<uint32_t>(id.size()),
                           static_cast<uint32_t>(text.size())})
    for (int i = 0; i < 4; ++i) r += static_cast<char>((v >> (8 * i)) & 0xFF);
  return r + id + text;
}

}  // namespace

// The strings cross unescaped: every byte arrives as it left, and a text
// holding a lone surrogate is flagged for adapter.js to decode itself.
TEST(patch_test, records_carry_strings_unchanged) {
  const std::string lone = "a\xED\xA0\x80z";         // U+D800 alone
  const std::string pair = "\xF0\x9F\x98\x80";       // an emoji: ordinary UTF-8
  const std::string tricky = "</script>\"\\<b>&amp;\n\x01";
  struct Row {
    const char* name;
    Patches patches;
    std::string bytes;
  } rows[] = {
      {"none", {}, ""},
      {"markup as it is", {{Patch::Kind::Html, "results", tricky, 0}}, record("h", 0, 0, "results", tricky)},
      {"lone surrogate flagged", {{Patch::Kind::Text, "t", lone, 0}}, record("t", 1, 0, "t", lone)},
      {"emoji not flagged", {{Patch::Kind::Text, "t", pair, 0}}, record("t", 0, 0, "t", pair)},
      {"a byte ED of another letter", {{Patch::Kind::Text, "t", "\xED\x9F\xBF", 0}},  // U+D7FF
       record("t", 0, 0, "t", "\xED\x9F\xBF")},
      {"negative n and an empty text", {{Patch::Kind::Options, "critSel", "", -1}},
       record("o", 0, -1, "critSel", "")},
      {"several kinds in order",
       {{Patch::Kind::Step, "", "", 3}, {Patch::Kind::Readout, "altCmp", "r", 12},
        {Patch::Kind::Download, "model.json", "{}", 0}},
       record("step", 0, 3, "", "") + record("r", 0, 12, "altCmp", "r") +
           record("download", 0, 0, "model.json", "{}")},
      {"comparison rows",
       {{Patch::Kind::RowClass, "critCmp", "cmp", 2}, {Patch::Kind::Thumb, "altCmp", "-3", 0}},
       record("rc", 0, 2, "critCmp", "cmp") + record("thumb", 0, 0, "altCmp", "-3")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(encodePatches(row.patches), row.bytes);
  }
}
