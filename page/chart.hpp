// Shared by the SVG charts: how wide a text is drawn, names fitted into the
// room a legend or label has, and the look of each series.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Font {
  double size = 12;
  bool bold = false;
};

// Estimated advance width of s in user units: Carlito's advance per
// character (the page's font; Calibri has the same metrics) for ASCII and the
// Serbian letters and punctuation, one em for every other character, 7% more
// in bold (Carlito Bold's letters are at most that much wider).
double textWidth(std::string_view s, Font f);

// A name as it is drawn in a room maxWidth wide: one line when it fits;
// otherwise wrapped at blanks (inside a word where a word alone is too wide)
// into at most maxLines lines, the last of them cut in the middle with "…"
// when the rest does not fit either.
struct Label {
  std::vector<std::string> lines;
  bool cut = false;  // part of the name is not shown: it belongs in a title
  double width = 0;  // the widest line
};
Label fitLabel(std::string_view name, Font f, double maxWidth, std::size_t maxLines);

// A label's markup: per line head, ` y="…"` (plain, or with one decimal),
// tail, the line and "</text>"; the first line at y, each next one pitch
// lower. A cut label's lines go inside a <g> whose <title> holds the name.
// head is e.g. `<text x="608"`, tail ` font-size="12.5" …>`.
void appendLabel(std::string& o, const Label& l, std::string_view name, std::string_view head,
                 double y, double pitch, std::string_view tail, bool yOneDecimal = false);

// Series i keeps PAL[i mod 10]; from the eleventh on, each round of the
// palette adds a dash pattern of its own, so no two series look alike. Gives
// "" for the first ten.
std::string seriesDash(std::size_t i);
// ` stroke="…"` and, where the series has one, ` stroke-dasharray="…"`.
void appendSeriesStroke(std::string& o, std::size_t i);
