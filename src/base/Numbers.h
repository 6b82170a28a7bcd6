// Rounding and number helpers shared by the game and the club code.
#pragma once

#include <cmath>
#include <cstdint>

namespace zagadrix {

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
// Works in extended precision; relies on the default floating-point rounding mode.
inline std::int64_t RoundHalfEven(long double value) {
  return static_cast<std::int64_t>(std::nearbyintl(value));
}

}  // namespace zagadrix
