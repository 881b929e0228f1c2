#include "files/key_order.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr std::uint64_t kMaxArrayIndex = 4294967294;  // 2^32 - 2

// The index a name stands for, or false when it is not an array index.
bool indexValue(std::string_view name, std::uint64_t& v) {
  if (name.empty() || name.size() > 10) return false;
  if (name.size() > 1 && name[0] == '0') return false;
  v = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return v <= kMaxArrayIndex;
}

}  // namespace

bool isArrayIndex(std::string_view name) {
  std::uint64_t v = 0;
  return indexValue(name, v);
}

std::vector<std::size_t> ownKeyOrder(const std::vector<std::string_view>& names) {
  std::vector<std::pair<std::uint64_t, std::size_t>> indices;  // value, position
  std::vector<std::size_t> rest;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::uint64_t v = 0;
    if (indexValue(names[i], v))
      indices.emplace_back(v, i);
    else
      rest.push_back(i);
  }
  if (indices.empty()) return rest;
  std::sort(indices.begin(), indices.end());
  std::vector<std::size_t> order;
  order.reserve(names.size());
  for (const auto& entry : indices) order.push_back(entry.second);
  order.insert(order.end(), rest.begin(), rest.end());
  return order;
}
