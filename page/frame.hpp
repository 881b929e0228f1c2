// The page frame's parts that belong to no step: the step buttons and the two
// criterion selects.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model.hpp"
#include "page/patch.hpp"

inline constexpr std::array<const char*, 7> STEPS = {
    "Postavka",  "Poređenje kriterijuma", "Poređenje alternativa", "Rezultati",
    "Analiza osetljivosti",  "Analiza doprinosa", "Grupa"};

// The content of nav: one button per step, the first marked `on`.
std::string navMarkup();

// A criterion select after its options are rebuilt from the criteria: keeps
// the chosen name while a criterion has it, else the first criterion, else
// nothing. Returns whether the chosen name was kept.
bool rebuildSelect(const M& m, std::string& chosen, std::vector<std::string>& options);
// Its options as last rebuilt, the chosen name marked where it was kept
// (several: the last is shown), else the first option shown, else none.
void renderSelect(std::string_view id, const std::vector<std::string>& options,
                  const std::string& chosen, bool kept, Patches& out);
