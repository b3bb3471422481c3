// Station points and their references: where point j of station i lies (a plain point, or
// the point of a knuckle line or a contour at the station's x), the points of knuckle lines and
// contours at any x, the crossing of a segment with a plane, and inserting, deleting and
// thinning station points. Status: 0 success, -1 failure, tables unchanged on failure.
#pragma once

#include <cstdint>

namespace orva {

// Point j of station i: y, z and the code (plain: its own code; knuckle line l: KNCODE(l);
// contour: 1).
void STATPT(std::int32_t i, std::int32_t j, float& y, float& z, std::int32_t& K,
            std::int32_t& ierr);
// y and z of knuckle line l at x; -1 (y = z = 0) outside the line's x range or for a bad line.
void FINDKNPT(std::int32_t l, float x, float& y, float& z, std::int32_t& ierr);
// y of contour c's plane and the contour's z at x, of several crossings the one nearest zref;
// ierr 0, or 1 (y = z = 0) for a bad contour number, too few points or no crossing.
void FINDCOPT(std::int32_t c, float x, float zref, float& y, float& z, std::int32_t& ierr);
// Crossing P of the segment P1-P2 with the plane A x + B y + C z = D. ICODE 0 inside, 1 at P1,
// 2 at P2, -1 outside the segment, -2 the segment lies in the plane, -3 parallel (P = 0 for -2
// and -3).
void LSP3D(double A, double B, double C, double D, float x1, float y1, float z1, float x2, float y2,
           float z2, float& xp, float& yp, float& zp, std::int32_t& ICODE);
// Inserts (y, z, K) at position j (1..NSPNT + 1) of station i.
void INSSTAPT(std::int32_t i, std::int32_t j, float y, float z, float K, std::int32_t& ierr);
// Deletes point j of station i.
void DELSTAPT(std::int32_t i, std::int32_t j, std::int32_t& ierr);
// Point k of contour c; a success leaves ierr as the caller set it.
void CONTPT(std::int32_t c, std::int32_t k, float& x, float& z, std::int32_t& ierr);
// Removes free points (code 0) of station i that add nothing to its outline.
void ERSTAPTS(std::int32_t i, std::int32_t& ierr);

}  // namespace orva
