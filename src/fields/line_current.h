// The current given along vertical lines: profiles at the vertices of a horizontal polyline,
// blended between the two lines that a query point lies between.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/views.h"

namespace orva {

// The evaluator's tables for a field of n points, sized once (size) so that a query allocates
// nothing; the polyline itself is rebuilt from the points at every query. The last query point
// and result are kept in double precision.
struct LineCurrentWork {
  std::vector<float> speed_table;  // n x 2: horizontal speed, vertical speed
  std::vector<float> direction, level;
  std::vector<std::int32_t> line_start;         // m + 1 entries
  std::vector<float> vertex, normal, bisector;  // 2 x m each
  std::array<double, 3> query{}, result{};
  void size(std::int32_t n);
};

// The flow angle in [0, 2 pi) of the horizontal vector (ux, uy), from the x axis towards y;
// components within 1e-6 of 0 count as 0, and the zero vector has angle 0.
float FLOWANGLE_GORVAL(float ux, float uy);

// The velocity at (x, y, z) of the line current of npoints points (points and velo npoints x 3):
// a vertical line is a run of points with equal x and y, listed from the top level down; the
// lines in order are the vertices of the polyline. A point before the first vertex or beyond the
// last takes that line's profile alone; between two vertices the two profiles are blended by
// the distances to the foot points on the normal lines through them. ierr := 0.
//
// Degenerate geometry gives a defined answer: a point that coincides with both foot points takes
// both lines by halves; a vertex where the polyline turns back takes its own point as foot point;
// a line of one level gives that level at every depth, equal levels the upper one, and a blended
// deepest level of 0 the first levels at or above the surface and the deepest ones below it.
void STAT_SPAT_LINECURR(std::int32_t npoints, Matrix1<const float> points,
                        Matrix1<const float> velo, float x, float y, float z,
                        std::span<float, 3> result, LineCurrentWork& work, std::int32_t& ierr);

}  // namespace orva
