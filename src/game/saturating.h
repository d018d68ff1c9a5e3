#pragma once
// The game's counters (shield, ammunition, range, power, a saucer's life points) change by sums that
// stop at the ends of their type instead of wrapping: a shield far below zero stays far below zero.
#include <cstdint>
#include <limits>

namespace game {

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  int32_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

inline int32_t SaturatingSub(int32_t a, int32_t b) {
  int32_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace game
