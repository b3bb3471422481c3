// The section of a cone portion at a station, built from the cone's data: an ellipse for a
// cone along x, the region between the station's crossings with the cone's outlines for a
// cone across the tank or upright.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Section of cone ICONE of tank ITANK at x = XSTAT(IST) into SECPTS, closed, starting at its
// point of least y (of those the lowest). A station outside the cone gives one point. LIM (the
// limit-plane numbers, all 0 for a cone) is not used.
void ABSSNITT(std::int32_t ITANK, std::int32_t IST, std::span<const std::int32_t> LIM,
              std::int32_t ICONE);

}  // namespace orva
