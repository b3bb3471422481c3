// The section polygon SECPTS of the tank model: its integration into area and first moments,
// its thinning, and its cut by a straight line (side codes: 1 keep above the line, 2 keep the
// side of smaller y, 3 keep below, 4 keep the side of larger y), with the segment and line
// crossings the station routines use.
#pragma once

#include <cstdint>

namespace orva {

// Area A and first moments MY (integral of y dA) and MZ (of z dA) of points 1..N of SECPTS;
// zeros for N < 2. Positive for a counter-clockwise polygon (y right, z up).
void INCAREA(std::int32_t N, double& A, double& MY, double& MZ);

// Thins SECPTS to NTARG points, one least significant interior point at a time (from the third
// point on; points 1, 2 and N stay). METHOD 1 is the only method. LSHORT true when more than
// NTARG points are left. ierr -1 when there is nothing to do (N < 3 or NTARG >= N).
void ERSECPTS(std::int32_t NTARG, std::int32_t METHOD, bool& LSHORT, std::int32_t& ierr);

// Cuts SECPTS by the line through (Y1, Z1), (Y2, Z2), keeping side ISIDE and inserting the
// crossings. ierr 0; -1 side not usable with this line; -2 equal points; -3 ISIDE outside 1..4;
// -4 polygon empty or not closed; -5 the result would pass 300 points. On error SECPTS is
// unchanged. A polygon wholly on the removed side becomes the one point (0, 0).
void CUTSEC(float Y1, float Z1, float Y2, float Z2, std::int32_t ISIDE, std::int32_t& ierr);
// +1 when point IP of SECPTS lies on the kept side of the current cut line, 0 on it, -1 on the
// removed side or when ISIDE does not suit the line.
std::int32_t TESTPT(std::int32_t ISIDE, std::int32_t IP);
// Crossing of the current cut line with the edge from point IP to IP + 1 of SECPTS.
void WLPDPT(std::int32_t IP, float& Y, float& Z);
// Crossing of line L through (Y1, Z1), (Y2, Z2) with line M through (Y3, Z3), (Y4, Z4), on L.
// ICODE 0 inside L's two points, 1 at the first, 2 at the second, -1 outside, -2 the same
// line, -3 parallel or M degenerate (Y = Z = 0 for -2 and -3).
void LINSHE(float Y1, float Z1, float Y2, float Z2, float Y3, float Z3, float Y4, float Z4,
            float& Y, float& Z, std::int32_t& ICODE);
// Crossing of segment P1 (Y1, Z1) - P2 (Y2, Z2) with line M through (Y3, Z3), (Y4, Z4). ICODE
// 0 inside the segment, 1 at P1, 2 at P2, -1 outside, 3 the segment lies on M (P1), -2 parallel
// or M degenerate ((0, 0)).
void LINCROSS(float Y1, float Z1, float Y2, float Z2, float Y3, float Z3, float Y4, float Z4,
              float& Y, float& Z, std::int32_t& ICODE);

}  // namespace orva
