// A WTF-8 text as a JSON string literal, escaped as JavaScript's JSON.stringify
// does: \" \\ \b \t \n \f \r, other controls and unpaired surrogates as \u00xx /
// \udxxx in lowercase hex, everything else as itself in UTF-8.
#pragma once

#include <string>
#include <string_view>

void appendJsonString(std::string& out, std::string_view wtf8);
