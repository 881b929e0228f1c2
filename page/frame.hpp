// The page frame's operations: step buttons, showing a step, and the full
// re-render after a structural change.
#pragma once

#include <array>

#include "engine/model.hpp"
#include "page/analysis.hpp"
#include "page/patch.hpp"
#include "page/view.hpp"

inline constexpr std::array<const char*, 6> STEPS = {
    "Postavka",    "Poređenje kriterijuma", "Poređenje alternativa",
    "Rezultati",   "Analiza osetljivosti",  "Analiza doprinosa"};

// The content of nav: one button per step, the first marked `on`.
std::string navMarkup();
// go(i): move the `on` classes, run step i's render, scroll to the top.
// memo, when given, keeps local priorities between calls.
void go(int i, M& m, View& v, Patches& out, PriorityMemo* memo = nullptr);
// refresh(): lists, both criterion selects, then every step render.
void refresh(M& m, View& v, Patches& out, PriorityMemo* memo = nullptr);
