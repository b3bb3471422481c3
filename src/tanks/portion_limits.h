// The longitudinal limits of a portion and its end points: from the plane table for a box
// (searching along x where the section at a limit plane is empty), from the cone's outlines
// for a cone; kept per portion after the first call.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// KIND 1 cone portion, 2 plane-bounded portion IPORT of tank ITANK. Returns the x range
// XMIN..XMAX, the six limit-plane numbers LIM (all 0 for a cone), the end points (YA, ZA) and
// (YF, ZF), the open-end flags and the x limits as found (XAL, XFL). With CACHED the values of
// the portion's first call come back unchanged and the station table is not touched.
void FINDPLIM(std::int32_t ITANK, std::int32_t KIND, float& XMIN, float& XMAX,
              std::span<std::int32_t> LIM, float& ZA, float& ZF, bool& OPENA, bool& OPENF,
              float& XFL, float& XAL, std::int32_t IPORT, float& YA, float& YF, bool CACHED);

// The four outlines CPRF01..CPRF04 (CNPRFN points) of cone portion IPORT of tank ITANK.
void APORPROF(std::int32_t ITANK, std::int32_t IPORT);

// Moves X to where the section of plane-bounded portion IPORT becomes just positive, aft end
// (IEND 1) or fore end (2); YC, ZC the centroid of the section there.
void LONGLIMS(std::int32_t IEND, float& X, float& YC, float& ZC, std::span<const std::int32_t> LIM,
              std::int32_t IPORT);

}  // namespace orva
