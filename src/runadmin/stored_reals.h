// Integers that files and the data base hold as reals.
#pragma once

#include <cmath>
#include <cstdint>

namespace orva {

// `v` cut toward zero to an integer; a value beyond the 32-bit integers, or not a number (a
// damaged file), gives 0.
inline std::int32_t cut_to_int32(float v) {
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2**31
  return std::isfinite(v) && std::fabs(v) <= kLimit ? static_cast<std::int32_t>(v) : 0;
}

}  // namespace orva
