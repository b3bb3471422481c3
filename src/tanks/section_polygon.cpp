/*
 * Measures, thins and cuts the closed polygon of one section, held in the shared m.sec. CUTSEC
 * writes its line to m.cutlin; TESTPT then tells the side of each point and WLPDPT finds where an
 * edge crosses, so both need that line set first. The last point of a polygon repeats the first
 * and is included in the count. LINSHE and LINCROSS both intersect two lines but differ in
 * precision and codes.
 */
#include "tanks/section_polygon.h"

#include <cmath>

#include "base/views.h"
#include "tanks/tank_helpers.h"
#include "tanks/tank_model.h"

namespace orva {

// Sums the trapezoids between each edge and z = 0, where edges with falling y and positive z count
// positive. The unit square (0,0), (1,0), (1,1), (0,1), (0,0) gives A = 1 and both moments 0.5;
// the reverse order gives A = -1.
void INCAREA(std::int32_t N, double& A, double& MY, double& MZ) {
  A = 0.0;
  MY = 0.0;
  MZ = 0.0;
  if (N < 2) return;
  SectionPolygon& s = tank_model().sec;
  for (std::int32_t i = 1; i <= N - 1; ++i) {
    const float y1 = s.YSECP(i), y2 = s.YSECP(i + 1);
    const double z1 = s.ZSECP(i), z2 = s.ZSECP(i + 1);
    const double h = static_cast<double>(y1 - y2);
    A += (z1 + z2) * h / 2.0;
    MY += ((z1 + z2) * (3.0 * y1 - h) - z2 * h) * h / 6.0;
    MZ += (z1 * z1 + z1 * z2 + z2 * z2) * h / 6.0;
  }
}

namespace {

// Twice the area of the triangle point j of SECPTS forms with its neighbours.
float triangle(SectionPolygon& s, std::int32_t j) {
  return std::fabs((s.YSECP(j - 1) - s.YSECP(j)) * (s.ZSECP(j + 1) - s.ZSECP(j)) -
                   (s.ZSECP(j - 1) - s.ZSECP(j)) * (s.YSECP(j + 1) - s.YSECP(j)));
}

}  // namespace

// Removes the point with the smallest triangle, one at a time, until NTARG are left. LSHORT
// reports an early stop: fewer than 4 points left, or no triangle below 9999.9.
void ERSECPTS(std::int32_t NTARG, std::int32_t METHOD, bool& LSHORT, std::int32_t& ierr) {
  (void)METHOD;  // the least-significant-point method is the only one
  TankModel& m = tank_model();
  SectionPolygon& s = m.sec;
  std::int32_t& n = s.NSECP;
  if (n < 3 || NTARG >= n) {
    LSHORT = false;
    ierr = -1;
    return;
  }
  ierr = 0;
  const View1<float> t(m.stwork.measure);
  for (std::int32_t j = 2; j <= n - 1; ++j) t(j) = triangle(s, j);
  while (true) {
    if (n < 4) {
      LSHORT = NTARG < n;
      return;
    }
    std::int32_t p = 0;
    float best = 9999.9f;
    // The range leaves out points 1, 2 and the closing point n, so these are never removed.
    for (std::int32_t j = 3; j <= n - 1; ++j) {
      if (t(j) < best) {
        best = t(j);
        p = j;
      }
    }
    if (n <= NTARG) {
      LSHORT = false;
      return;
    }
    if (p == 0) {
      LSHORT = true;
      return;
    }
    for (std::int32_t j = p; j <= n - 1; ++j) {
      s.YSECP(j) = s.YSECP(j + 1);
      s.ZSECP(j) = s.ZSECP(j + 1);
      t(j) = t(j + 1);
    }
    s.YSECP(n) = 0.0f;
    s.ZSECP(n) = 0.0f;
    --n;
    // Only the triangles beside the gap have changed. If the last inner point went, the closing
    // point now stands at p and has no triangle.
    t(p - 1) = triangle(s, p - 1);
    if (p <= n - 1) t(p) = triangle(s, p);
  }
}

// Returns 1 for a point to keep, 0 on the line and -1 for one to drop. Side 1 keeps what lies
// above the line, 3 below it, 2 smaller y and 4 larger y. With the line z = 2 and side 3, a point
// at z = 1 gives 1.
std::int32_t TESTPT(std::int32_t ISIDE, std::int32_t IP) {
  TankModel& m = tank_model();
  const CutLine& c = m.cutlin;
  const float y = m.sec.YSECP(IP), z = m.sec.ZSECP(IP);
  const bool vertical = EQU4(static_cast<float>(c.CLDY), 0.0f);
  const bool horizontal = !vertical && EQU4(static_cast<float>(c.CLDZ), 0.0f);
  const bool z_side = ISIDE == 1 || ISIDE == 3;
  const bool y_side = ISIDE == 2 || ISIDE == 4;
  if ((vertical && !y_side) || (horizontal && !z_side) || (!z_side && !y_side)) return -1;
  if (z_side) {
    const float zl =
        horizontal ? static_cast<float>(c.CLZ0)
                   : static_cast<float>(c.CLDZ / c.CLDY * y + (c.CLZ0 - c.CLY0 * c.CLDZ / c.CLDY));
    if (EQU4(zl, z)) return 0;
    return zl < z ? 2 - ISIDE : ISIDE - 2;
  }
  const float yl =
      vertical ? static_cast<float>(c.CLY0)
               : static_cast<float>(c.CLDY / c.CLDZ * z + (c.CLY0 - c.CLZ0 * c.CLDY / c.CLDZ));
  if (EQU4(yl, y)) return 0;
  return yl < y ? ISIDE - 3 : 3 - ISIDE;
}

// Needs points IP and IP + 1 on opposite sides of the line. The code is ignored because the
// crossing may lie beyond the two points defining the cut line.
void WLPDPT(std::int32_t IP, float& Y, float& Z) {
  TankModel& m = tank_model();
  const CutLine& c = m.cutlin;
  std::int32_t code = 0;
  LINSHE(static_cast<float>(c.CLY0), static_cast<float>(c.CLZ0),
         static_cast<float>(c.CLY0 + c.CLDY), static_cast<float>(c.CLZ0 + c.CLDZ), m.sec.YSECP(IP),
         m.sec.ZSECP(IP), m.sec.YSECP(IP + 1), m.sec.ZSECP(IP + 1), Y, Z, code);
}

// The result is built in cut_work and copied back last, so the polygon is unchanged whenever ierr
// is not 0.
void CUTSEC(float Y1, float Z1, float Y2, float Z2, std::int32_t ISIDE, std::int32_t& ierr) {
  TankModel& m = tank_model();
  SectionPolygon& s = m.sec;
  const std::int32_t n_in = s.NSECP;
  if (n_in <= 0 || !EQU4(s.YSECP(n_in), s.YSECP(1)) || !EQU4(s.ZSECP(n_in), s.ZSECP(1))) {
    ierr = -4;
    return;
  }
  if (ISIDE < 1 || ISIDE > 4) {
    ierr = -3;
    return;
  }
  const bool same_y = EQU4(Y1, Y2);
  if (same_y && EQU4(Z1, Z2)) {
    ierr = -2;
    return;
  }
  if ((same_y && (ISIDE == 1 || ISIDE == 3)) ||
      (!same_y && EQU4(Z1, Z2) && (ISIDE == 2 || ISIDE == 4))) {
    ierr = -1;
    return;
  }
  m.cutlin = {Y1, Z1, static_cast<double>(Y2 - Y1), static_cast<double>(Z2 - Z1)};
  PointList<kMaxPolygon>& out = m.cut_work;
  out.clear();
  // Starting with point 1's own side means that the first pass never asks for an edge before point
  // 1.
  std::int32_t s_prev = TESTPT(ISIDE, 1);
  const bool first_removed = s_prev == -1;
  // If point 1 is dropped, slot 1 is held for the closing point. The unit square cut at z = 0.5
  // with side 1 becomes (0,0.5), (1,0.5), (1,1), (0,1), (0,0.5).
  std::int32_t n = first_removed ? 1 : 0;
  // Appends to the work list; false when it is full.
  const auto put = [&](float y, float z) {
    if (n >= kMaxPolygon) return false;
    ++n;
    out.y(n) = y;
    out.z(n) = z;
    return true;
  };
  for (std::int32_t i = 1; i <= n_in; ++i) {
    const std::int32_t sgn = TESTPT(ISIDE, i);
    bool room = true;
    float yc = 0.0f, zc = 0.0f;
    if (sgn == 1) {
      if (s_prev == -1) {
        WLPDPT(i - 1, yc, zc);
        room = put(yc, zc);
      }
      room = room && put(s.YSECP(i), s.ZSECP(i));
    } else if (sgn == 0) {
      // A point on the line is its own crossing; the 0 it leaves in s_prev keeps the next point
      // from adding another.
      room = put(s.YSECP(i), s.ZSECP(i));
    } else if (s_prev == 1) {
      WLPDPT(i - 1, yc, zc);
      room = put(yc, zc);
    }
    if (!room) {
      // A polygon with many crossings: refuse rather than lose points past the list's end.
      ierr = -5;
      return;
    }
    s_prev = sgn;
  }
  ierr = 0;
  // If every point is dropped n is 1, for which INCAREA returns zeros.
  s.NSECP = n;
  if (first_removed) {
    out.y(1) = out.y(n);
    out.z(1) = out.z(n);
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    s.YSECP(i) = out.y(i);
    s.ZSECP(i) = out.z(i);
  }
}

// Only the first line is limited to its points: ICODE is 0 between them, 1 or 2 at one of them, -1
// beyond. Lines (0,0) to (10,0) and (5,-1) to (5,1) give t = 0.5 and the point (5,0).
void LINSHE(float Y1, float Z1, float Y2, float Z2, float Y3, float Z3, float Y4, float Z4,
            float& Y, float& Z, std::int32_t& ICODE) {
  const float dy1 = Y2 - Y1, dz1 = Z2 - Z1, dy2 = Y4 - Y3, dz2 = Z4 - Z3;
  const float det = dy2 * dz1 - dz2 * dy1;
  const float num = dy2 * (Z3 - Z1) - dz2 * (Y3 - Y1);
  if (EQU4(det, 0.0f)) {
    Y = 0.0f;
    Z = 0.0f;
    if (EQU4(dy2, 0.0f) && EQU4(dz2, 0.0f)) {
      ICODE = -3;
      return;
    }
    const float d = std::sqrt(num * num / (dy2 * dy2 + dz2 * dz2));
    ICODE = EQU4(d, 0.0f) ? -2 : -3;
    return;
  }
  const float t = num / det;
  if (EQU4(t, 0.0f)) {
    Y = Y1, Z = Z1, ICODE = 1;
  } else if (EQU4(t, 1.0f)) {
    Y = Y2, Z = Z2, ICODE = 2;
  } else {
    Y = Y1 + t * dy1;
    Z = Z1 + t * dz1;
    ICODE = t > 0.0f && t < 1.0f ? 0 : -1;
  }
}

// Unlike LINSHE, two segments on one line count as a hit, with code 3 and the first point, unless
// both first points coincide, which gives 2.
void LINCROSS(float Y1, float Z1, float Y2, float Z2, float Y3, float Z3, float Y4, float Z4,
              float& Y, float& Z, std::int32_t& ICODE) {
  const float dy = Y2 - Y1, dz = Z2 - Z1, my = Y4 - Y3, mz = Z4 - Z3;
  const double det = static_cast<double>(my * dz - mz * dy);
  const double u = static_cast<double>(my * (Z3 - Z1) - mz * (Y3 - Y1));
  if (EQU8(det, 0.0)) {
    const bool degenerate = my == 0.0f && mz == 0.0f;
    if (!degenerate &&
        EQU4(static_cast<float>(std::sqrt(
                 std::fabs(u * u / (static_cast<double>(my) * my + static_cast<double>(mz) * mz)))),
             0.0f)) {
      Y = Y1, Z = Z1, ICODE = 3;
    } else {
      Y = 0.0f, Z = 0.0f, ICODE = -2;
      return;
    }
  } else {
    const double t = u / det;
    if (EQU8(t, 0.0)) {
      Y = Y1, Z = Z1, ICODE = 1;
    } else if (EQU8(t, 1.0)) {
      Y = Y2, Z = Z2, ICODE = 2;
    } else {
      Y = static_cast<float>(Y1 + t * dy);
      Z = static_cast<float>(Z1 + t * dz);
      ICODE = t > 0.0 && t < 1.0 ? 0 : -1;
    }
    if (EQU4(Y, Y1) && EQU4(Z, Z1)) ICODE = 1;
  }
  if (EQU4(Y, Y2) && EQU4(Z, Z2)) ICODE = 2;
}

}  // namespace orva
