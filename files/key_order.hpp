// The order in which JavaScript lists an object's members: names that are
// canonical array indices first, in ascending numeric order, then the other
// names in the order they were created. The model file keeps that order.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The plain decimal form, without sign or leading zeros, of a whole number
// from 0 to 2^32 - 2 ("0", "7", "2024"; not "07", "-1", "1.5", "4294967295").
bool isArrayIndex(std::string_view name);

// Positions into names, in JavaScript's listing order.
std::vector<std::size_t> ownKeyOrder(const std::vector<std::string_view>& names);
