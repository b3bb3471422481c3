// The section of a station as a closed half-section polygon in SECPTS, its cut by the four
// side limits of a plane-bounded portion, its area and centroid at any x, and the deletion of
// a station.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Builds the half section of station IST: its points, up to 99 above the last point's stored
// z, back along that level to the first point's y and down to the first point. IMODE in: -1
// (all points); out: 0 built, 1 no section (NSECP = 0).
void PREPSECT(std::int32_t IST, std::int32_t& IMODE);
// Cuts SECPTS by side ISIDE (1 lower z, 2 outer y, 3 upper z, 4 inner y or "cl") of
// plane-bounded portion IPORT, whose six limit-plane numbers are LIM (aft x, fore x, lower z,
// outer y, upper z, inner y).
void PORSECT(std::int32_t IPORT, std::int32_t ISIDE, std::span<const std::int32_t> LIM);
// Area and centroid (YC, ZC; 0 with area 0) of portion IPORT's section at the station at or
// nearest to X.
void SECTAREA(float X, float& AREA, float& YC, float& ZC, std::span<const std::int32_t> LIM,
              std::int32_t IPORT);
// Deletes station IST (IST >= NSTAT deletes the last); ierr -1 when the table is empty.
void STATDEL(std::int32_t IST, std::int32_t& ierr);

}  // namespace orva
