#include "page/patch.hpp"

#include <gtest/gtest.h>

// The encoded patches are parsed by JSON.parse in adapter.js, then put into the
// document as markup or text: every string must arrive exactly as it left.
TEST(patch_test, encodes_every_kind_and_escapes_strings) {
  struct Row {
    const char* name;
    Patches patches;
    const char* json;
  } rows[] = {
      // clang-format off
      {"none",       {},                                               "[]"},
      {"html",       {{Patch::Kind::Html, "results", "<p>a</p>", 0}}, R"([["h","results","<p>a</p>",0]])"},
      {"quotes and backslashes",
                     {{Patch::Kind::Text, "sensNow", "\"x\" \\ y", 0}}, R"([["t","sensNow","\"x\" \\ y",0]])"},
      // </script> needs no escape in a JSON string read by JSON.parse
      {"markup characters",
                     {{Patch::Kind::Value, "goal", "</script><b>&amp;", 0}}, R"([["v","goal","</script><b>&amp;",0]])"},
      {"controls",   {{Patch::Kind::Text, "t", "a\nb\tc\x01", 0}},     R"([["t","t","a\nb\tc\u0001",0]])"},
      {"lone surrogate and emoji",
                     {{Patch::Kind::Text, "t", "\xED\xA0\x80 \xF0\x9F\x98\x80", 0}},
                                                                       "[[\"t\",\"t\",\"\\ud800 \xF0\x9F\x98\x80\",0]]"},
      {"numbers",    {{Patch::Kind::Options, "critSel", "", -1}, {Patch::Kind::Readout, "altCmp", "r", 12}},
                                                                       R"([["o","critSel","",-1],["r","altCmp","r",12]])"},
      {"comparison rows",
                     {{Patch::Kind::RowClass, "critCmp", "cmp", 2}, {Patch::Kind::Thumb, "altCmp", "-3", 0},
                      {Patch::Kind::Marks, "critCmp", "none\nlinear-gradient(90deg)", 0}},
       R"j([["rc","critCmp","cmp",2],["thumb","altCmp","-3",0],["marks","critCmp","none\nlinear-gradient(90deg)",0]])j"},
      {"effects",    {{Patch::Kind::Step, "", "", 3}, {Patch::Kind::ScrollTop, "", "", 0},
                      {Patch::Kind::Connectors, "", "", 0}, {Patch::Kind::Alert, "", "Poruka", 0},
                      {Patch::Kind::Download, "model.json", "{}", 0}, {Patch::Kind::PickFile, "", "", 0},
                      {Patch::Kind::Print, "", "", 0}, {Patch::Kind::ContribView, "", "radar", 0}},
       R"([["step","","",3],["top","","",0],["edges","","",0],["alert","","Poruka",0],)"
       R"(["download","model.json","{}",0],["pick","","",0],["print","","",0],["view","","radar",0]])"},
      // clang-format on
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(encodePatches(row.patches), row.json);
  }
}
