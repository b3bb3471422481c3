/*
 * Resolves, edits and thins the station points held in the shared tank model. A stored point is
 * three numbers whose code selects their meaning: below 10 the values are y and z themselves,
 * while 10 and 11 make the first value the number of a knuckle line or contour to evaluate at the
 * station's x. STATPT makes that choice and passes references to FINDKNPT or FINDCOPT, which finds
 * contour crossings with LSP3D. ERSTAPTS reads through STATPT and deletes through DELSTAPT, so it
 * judges resolved positions rather than stored values.
 */
#include "tanks/station_points.h"

#include <array>
#include <cmath>

#include "base/views.h"
#include "tanks/tank_helpers.h"
#include "tanks/tank_model.h"

namespace orva {

void STATPT(std::int32_t i, std::int32_t j, float& y, float& z, std::int32_t& K,
            std::int32_t& ierr) {
  StationTable& st = tank_model().st();
  if (i < 1 || i > st.NSTAT || j < 1 || j > st.NSPNT(i)) {
    ierr = -1;
    return;
  }
  // The code is stored as a float and rounded before use: 10.4 selects a knuckle line, 10.6 a
  // contour.
  const std::int32_t code = nearest_code(st.SPCODE(i, j));
  if (code < 10) {
    y = st.SPVAL1(i, j);
    z = st.SPVAL2(i, j);
    K = code;
    ierr = 0;
  } else if (code == 10) {
    const std::int32_t n = nearest_code(st.SPVAL1(i, j));
    FINDKNPT(n, st.XSTAT(i), y, z, ierr);
    // Only a line of the table has a code to report.
    if (n >= 1 && n <= kMaxKnuckles) K = tank_model().kn().KNCODE(n);
  } else if (code == 11) {
    const std::int32_t n = nearest_code(st.SPVAL1(i, j));
    std::int32_t s = 0;
    // The reference level is 0, so a contour crossing this x at z -100 and -25 yields -25.
    FINDCOPT(n, st.XSTAT(i), 0.0f, y, z, s);
    // FINDCOPT reports failure as 1; it becomes -1 here to match the other branches.
    ierr = s == 0 ? 0 : -1;
    K = 1;
  } else {
    ierr = -1;
  }
}

void FINDKNPT(std::int32_t l, float x, float& y, float& z, std::int32_t& ierr) {
  KnuckleTable& kn = tank_model().kn();
  y = 0.0f;
  z = 0.0f;
  ierr = -1;
  if (l < 1 || l > kn.NKNUCK || l > kMaxKnuckles) return;
  const std::int32_t n = kn.NKPNT(l);
  // The first and last x serve as the range limits, so a line must be stored with x ascending to
  // be found.
  if (n < 2 || n > kMaxKnucklePoints || x < kn.KNX(l, 1) || x > kn.KNX(l, n)) return;
  ierr = 0;
  if (n == 2) {
    y = RLINT(kn.KNX(l, 1), x, kn.KNX(l, 2), kn.KNY(l, 1), kn.KNY(l, 2));
    z = RLINT(kn.KNX(l, 1), x, kn.KNX(l, 2), kn.KNZ(l, 1), kn.KNZ(l, 2));
    return;
  }
  // A line's points lie kMaxKnuckles apart in the table: gather them for the lookup.
  std::array<float, kMaxKnucklePoints> xs{}, ys{}, zs{};
  const View1<float> vx(xs), vy(ys), vz(zs);
  for (std::int32_t k = 1; k <= n; ++k) {
    vx(k) = kn.KNX(l, k);
    vy(k) = kn.KNY(l, k);
    vz(k) = kn.KNZ(l, k);
  }
  LO_LIN(n, xs, ys, x, y);
  LO_LIN(n, xs, zs, x, z);
}

void FINDCOPT(std::int32_t c, float x, float zref, float& y, float& z, std::int32_t& ierr) {
  ContourTable& ct = tank_model().ct();
  ierr = 1;
  if (c >= 1 && c <= ct.NCONT && c <= kMaxContours) {
    y = ct.CONTY(c);
    const std::int32_t n = ct.NCPNT(c);
    // The strict comparison below keeps the earlier segment when two crossings are equally near
    // zref, as at a shared vertex.
    float best = 999.999f;
    for (std::int32_t k = 1; k <= n - 1 && k < kMaxContourPoints; ++k) {
      float xp = 0.0f, yp = 0.0f, zp = 0.0f;
      std::int32_t code = 0;
      // Both ends get the contour's own y and the plane is x = const, so the crossing varies only
      // in z.
      LSP3D(1.0, 0.0, 0.0, x, ct.CONTX(c, k), y, ct.CONTZ(c, k), ct.CONTX(c, k + 1), y,
            ct.CONTZ(c, k + 1), xp, yp, zp, code);
      if (code >= 0 && code <= 2) {
        ierr = 0;
        if (std::fabs(zp - zref) < best) {
          best = std::fabs(zp - zref);
          z = zp;
        }
      }
    }
  }
  if (ierr != 0) {
    y = 0.0f;
    z = 0.0f;
  }
}

void LSP3D(double A, double B, double C, double D, float x1, float y1, float z1, float x2, float y2,
           float z2, float& xp, float& yp, float& zp, std::int32_t& ICODE) {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  const double dz = static_cast<double>(z2) - z1;
  const double den = A * dx + B * dy + C * dz;
  // With P = P1 + t (P2 - P1), t is num / den. For the plane x = 2 and the segment (3, 0, 0) to
  // (4, 4, 8), num is -1 and den 1, so t = -1 gives P = (2, -4, -8) and code -1: a point outside
  // the segment is still returned.
  const float num = static_cast<float>(D) - static_cast<float>(A) * x1 -
                    static_cast<float>(B) * y1 - static_cast<float>(C) * z1;
  if (!EQU8(den, 0.0)) {
    const double t = num / den;
    xp = static_cast<float>(x1 + t * dx);
    yp = static_cast<float>(y1 + t * dy);
    zp = static_cast<float>(z1 + t * dz);
    if (EQU8(t, 0.0)) {
      ICODE = 1;
      return;
    }
    if (EQU8(t, 1.0)) {
      ICODE = 2;
      return;
    }
    if (t > 0.0 && t < 1.0) {
      ICODE = 0;
      return;
    }
    ICODE = -1;
  } else {
    xp = 0.0f, yp = 0.0f, zp = 0.0f;
    ICODE = EQU8(static_cast<double>(num), 0.0) ? -2 : -3;
  }
  // The crossing may sit at an end within single-precision noise.
  const float den4 = static_cast<float>(A) * (x2 - x1) + static_cast<float>(B) * (y2 - y1) +
                     static_cast<float>(C) * (z2 - z1);
  // A segment parallel to the plane keeps its -2 or -3 here, and the division below needs a
  // nonzero divisor.
  if (EQU4(den4, 0.0f)) return;
  const float t4 = num / den4;
  // Only codes that are still negative reach this second test; a match replaces P with the exact
  // end point.
  if (EQU4(t4, 0.0f)) {
    xp = x1, yp = y1, zp = z1, ICODE = 1;
  } else if (EQU4(t4, 1.0f)) {
    xp = x2, yp = y2, zp = z2, ICODE = 2;
  }
}

void INSSTAPT(std::int32_t i, std::int32_t j, float y, float z, float K, std::int32_t& ierr) {
  StationTable& st = tank_model().st();
  if (i < 1 || i > st.NSTAT || j < 1 || j > st.NSPNT(i) + 1 || st.NSPNT(i) >= kMaxStationPoints) {
    ierr = -1;
    return;
  }
  // Runs from the last point down so that no value is overwritten before it has moved; with j =
  // NSPNT + 1 nothing moves and the point is appended.
  for (std::int32_t k = st.NSPNT(i); k >= j; --k) {
    st.SPVAL1(i, k + 1) = st.SPVAL1(i, k);
    st.SPVAL2(i, k + 1) = st.SPVAL2(i, k);
    st.SPCODE(i, k + 1) = st.SPCODE(i, k);
  }
  st.SPVAL1(i, j) = y;
  st.SPVAL2(i, j) = z;
  st.SPCODE(i, j) = K;
  ++st.NSPNT(i);
  ierr = 0;
}

void DELSTAPT(std::int32_t i, std::int32_t j, std::int32_t& ierr) {
  StationTable& st = tank_model().st();
  if (i < 1 || i > st.NSTAT || j < 1 || j > st.NSPNT(i)) {
    ierr = -1;
    return;
  }
  const std::int32_t n = st.NSPNT(i);
  for (std::int32_t k = j; k <= n - 1; ++k) {
    st.SPVAL1(i, k) = st.SPVAL1(i, k + 1);
    st.SPVAL2(i, k) = st.SPVAL2(i, k + 1);
    st.SPCODE(i, k) = st.SPCODE(i, k + 1);
  }
  // The vacated last place is zeroed before the count drops, leaving no old values behind the
  // list.
  st.SPVAL1(i, n) = 0.0f;
  st.SPVAL2(i, n) = 0.0f;
  st.SPCODE(i, n) = 0.0f;
  --st.NSPNT(i);
  ierr = 0;
}

void CONTPT(std::int32_t c, std::int32_t k, float& x, float& z, std::int32_t& ierr) {
  ContourTable& ct = tank_model().ct();
  if (c >= 1 && c <= ct.NCONT && c <= kMaxContours && k >= 1 && k <= ct.NCPNT(c) &&
      k <= kMaxContourPoints) {
    x = ct.CONTX(c, k);
    z = ct.CONTZ(c, k);
    return;
  }
  // Success does not touch ierr, so a caller can clear it once, read several points and test it at
  // the end.
  ierr = -1;
}

void ERSTAPTS(std::int32_t i, std::int32_t& ierr) {
  StationTable& st = tank_model().st();
  if (i < 1 || i > st.NSTAT || st.NSPNT(i) <= 2) {
    ierr = -1;
    return;
  }
  ierr = 0;
  // The triple of points k-2, k-1, k: (ya, za), (yb, zb), (yc, zc); a point that fails to
  // read keeps the coordinates held before.
  float ya = 0.0f, za = 0.0f, yb = 0.0f, zb = 0.0f, yc = 0.0f, zc = 0.0f;
  std::int32_t ka = 0, kb = 0, kc = 0, s = 0;
  bool deleted = true;
  while (deleted) {  // every deletion starts the scan again from the first triple
    deleted = false;
    STATPT(i, 1, ya, za, ka, s);
    STATPT(i, 2, yb, zb, kb, s);
    for (std::int32_t k = 3; k <= st.NSPNT(i); ++k) {
      STATPT(i, k, yc, zc, kc, s);
      const float uy = ya - yb, uz = za - zb, wy = yc - yb, wz = zc - zb;
      // The cross product is twice the area of the triangle, so the collinearity limit is an area
      // and not a distance.
      const float cross = std::fabs(uy * wz - uz * wy);
      const bool short_side =
          std::sqrt(uy * uy + uz * uz) < 0.002f || std::sqrt(wy * wy + wz * wz) < 0.002f;
      // Only the middle point is ever removed, so the first and last points stay. (3, 5) between
      // (3, 0) and (3.001, 5) goes because one side is 0.001 long. The code tested is the one
      // STATPT reports, so a knuckle reference whose line has code 0 counts as free too.
      if (kb == 0 && (cross <= 1.0e-6f || short_side)) {
        DELSTAPT(i, k - 1, s);
        deleted = true;
        break;
      }
      ya = yb, za = zb, ka = kb;
      yb = yc, zb = zc, kb = kc;
    }
  }
}

}  // namespace orva
