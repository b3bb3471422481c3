/*
 * Finds the level at which a compartment holds a given mass by repeated trial. For each trial
 * LEVWGT calls TANKWGT, which has EQPLAN write the free surface into the shared FSPLAN and sums
 * the PORINT results over the compartment's portion list. The first guess, the step and the
 * fallback centroid come from the compartment's stored full volume and extents, so those must be
 * computed beforehand.
 */
#include "tanks/level_search.h"

#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/views.h"
#include "tanks/portion_integration.h"
#include "tanks/tank_helpers.h"
#include "tanks/tank_model.h"

namespace orva {
namespace {

// cos(HEEL) kept at least 0.000855 in magnitude.
float clamped_cos(float heel) {
  // Keeps quotients by the cosine finite near 90 degrees of heel; the limit is reached at about
  // 89.95 degrees. The sign survives, and a zero counts as positive.
  const float c = std::cos(heel * kRadiansPerDegreeF);
  if (std::fabs(c) < 0.000855f) return c < 0.0f ? -0.000855f : 0.000855f;
  return c;
}

}  // namespace

void EQPLAN(float X1, float Y1, float Z1, float X2, float Y2, float Z2, float X3, float Y3,
            float Z3, double& A, double& B, double& C, double& D) {
  if (X1 == 10000.0f || X2 == 10000.0f || X3 == 10000.0f) {
    A = B = C = D = 0.0;
    return;
  }
  const double x1 = X1, y1 = Y1, z1 = Z1, x2 = X2, y2 = Y2, z2 = Z2, x3 = X3, y3 = Y3, z3 = Z3;
  // Three points sharing a coordinate get an exact unit normal instead of a cross product. If they
  // share more than one, the later test wins, z last.
  const auto flat = [](double a, double b, double c) {
    return std::fabs(b - a) < 0.00001 && std::fabs(a - c) < 0.00001;
  };
  bool axis = false;
  if (flat(x1, x2, x3)) A = 1.0, B = 0.0, C = 0.0, D = x1, axis = true;
  if (flat(y1, y2, y3)) A = 0.0, B = 1.0, C = 0.0, D = y1, axis = true;
  if (flat(z1, z2, z3)) A = 0.0, B = 0.0, C = 1.0, D = z1, axis = true;
  if (!axis) {
    // The normal is the cross product of the two edges from point 1, and D follows from putting
    // point 1 into the plane.
    const double ux = x2 - x1, uy = y2 - y1, uz = z2 - z1;
    const double vx = x3 - x1, vy = y3 - y1, vz = z3 - z1;
    A = uy * vz - uz * vy;
    B = uz * vx - ux * vz;
    C = ux * vy - uy * vx;
    D = A * x1 + B * y1 + C * z1;
  }
  // A plane z = 5 becomes C = 20, D = 100. A negative D flips the signs of all coefficients, so
  // the normal's direction says nothing about which side is up.
  if (D != 0.0) {
    const double f = 100.0 / D;
    A *= f;
    B *= f;
    C *= f;
    D = 100.0;
  }
}

void TANKWGT(std::int32_t ITANK, float INCL, float HEEL, float FIXRHO, std::int32_t ICOMP,
             float& RHO, float LEVEL, std::int32_t LMODE, float XREF, float YREF, float ZREF,
             float& WGT, float& XG, float& YG, float& ZG, std::int32_t& ISTAT, std::int32_t IFIX,
             std::int32_t IMODE) {
  (void)LMODE, (void)IMODE;  // level mode 1 and the mode 2 integration are the ones used
  TankModel& m = tank_model();
  const std::int32_t t = ITANK;
  WGT = XG = YG = ZG = 0.0f;
  if (ICOMP < 1 || ICOMP > m.cmphdr.NCOMP) {
    ISTAT = 1;
    return;
  }
  // With IFIX 1 the fixed density is taken whatever RHO holds. The replacement goes back to the
  // caller, and LEVWGT relies on that to rescale its level.
  if (IFIX == 1) {
    RHO = FIXRHO;
  } else if (RHO < 0.1f) {
    RHO = 1.025f;
  }
  const float h = HEEL * kRadiansPerDegreeF;
  const float u = INCL / clamped_cos(HEEL);
  const float lrf = m.hdr().LINLRF;
  const float es = LEVEL / RHO;
  const float e = es / std::cos(std::atan(u / lrf));
  const float s = std::sin(h), k = std::cos(h);
  const float f = 20.0f * INCL / lrf;
  // The first point lies e from the reference point, at right angles to the heeled waterline; the
  // second is 30 along that line, and the third 20 further in x, lower by f. With no heel or trim,
  // reference z 0 and level 2, all three have z = 2.
  const float p1y = YREF - s * e, p1z = ZREF + k * e;
  std::array<double, 4>& fs = m.FSPLAN;
  EQPLAN(XREF, p1y, p1z, XREF, p1y + 30.0f * k, p1z + 30.0f * s, XREF + 20.0f, YREF - s * (e - f),
         ZREF + k * (e - f), fs[0], fs[1], fs[2], fs[3]);
  std::int32_t orient = std::fabs(HEEL) < 90.0f ? 3 : 1;
  const float perm = m.CMPERM(ICOMP, t) == 1 ? 1.0f : 0.98f;
  float vol = 0.0f, mx = 0.0f, my = 0.0f, mz = 0.0f;
  std::array<float, 6> ext{};
  for (std::int32_t j = 1; j <= m.MAXCPE; ++j) {
    const std::int32_t entry = m.CMPLST(ICOMP, j, t);
    const std::int32_t p = entry < 0 ? -entry : entry;
    if (p == 0) continue;
    const float g = entry < 0 ? -1.0f : 1.0f;
    const std::int32_t kind = m.CMPKND(ICOMP, j, t);
    const bool cone = kind == 3;
    float v = 0.0f, x = 0.0f, y = 0.0f, z = 0.0f;
    if (kind == 1 || kind == 2 || kind == 3) {
      // At exactly 90 degrees either way the orientation depends on the side of the heel, so the
      // mirrored call below uses the opposite value.
      if (EQU4(HEEL, 90.0f)) {
        orient = 4;
      } else if (EQU4(HEEL, -90.0f)) {
        orient = 2;
      }
      PORINT(t, p, v, x, y, z, ext, 2, cone, orient);
      vol += g * v;
      mx += g * v * x;
      my += g * v * y;
      mz += g * v * z;
    }
    if (kind == -1 || kind == 2) {
      // The mirror image: the portion as entered under the free surface mirrored in y.
      fs[1] = -fs[1];
      if (EQU4(HEEL, 90.0f)) {
        orient = 2;
      } else if (EQU4(HEEL, -90.0f)) {
        orient = 4;
      }
      PORINT(t, p, v, x, y, z, ext, 2, cone, orient);
      vol += g * v;
      mx += g * v * x;
      my -= g * v * y;
      mz += g * v * z;
      fs[1] = -fs[1];
    }
  }
  WGT = perm * vol * RHO;
  // The permeability factor scales the weight but cancels out of the centroid. An empty or
  // negative sum leaves the centroid at zero.
  if (vol > 0.0f) {
    XG = mx / vol;
    YG = my / vol;
    ZG = mz / vol;
  }
  ISTAT = 0;
}

void LEVWGT(std::int32_t ITANK, float INCL, float HEEL, std::int32_t ICOMP, float RHO, float RMASS,
            float& LEVEL, std::span<float> COG, float XREF, float YREF, float ZREF,
            std::int32_t IREF, std::int32_t LMODE) {
  TankModel& m = tank_model();
  const std::int32_t t = ITANK;
  const View1<float> cog(COG);
  const bool known = ICOMP >= 1 && ICOMP <= m.MAXCMP;
  const float c = clamped_cos(HEEL);
  const float zlo = known ? std::fmin(10000.0f, m.CMZMIN(ICOMP, t)) : 10000.0f;
  const float zhi = known ? std::fmax(-10000.0f, m.CMZMAX(ICOMP, t)) : -10000.0f;
  if (IREF == 0 && known) {
    XREF = m.CMXMIN(ICOMP, t);
    YREF = 0.0f;
    ZREF = m.CMZMIN(ICOMP, t);
  }
  float ds = (zhi - zlo) / 10.0f;
  // Beyond 90 degrees the cosine is negative as well, so the two sign changes cancel and ds is
  // positive for a compartment of positive height.
  if (std::fabs(HEEL) > 90.0f || LMODE == 3 || LMODE == 4 || LMODE == 6) ds = -ds;
  ds /= c;
  const float vmax = known ? static_cast<float>(m.CMPERM(ICOMP, t)) * m.CMVOL(ICOMP, t) : 0.0f;
  float rho = RHO < 0.001f ? 1.0f : RHO;
  const float vt = RMASS / rho;
  // The first guess is the filled share of the height: height 4, full volume 48 and a wanted
  // volume of 24 give 2 when upright.
  float level = (zhi - zlo) * vt / vmax / c;
  // Being 1 away from the level, this keeps the first trial from passing the level-change test
  // while the density is unchanged.
  float prev = 1.0f + level;
  bool over = false, under = false;
  float vover = 0.0f, lover = 0.0f, vunder = 0.0f, lunder = 0.0f;
  float vol = 0.0f, sx = 0.0f, sy = 0.0f, sz = 0.0f;
  for (std::int32_t n = 1;; ++n) {
    vol = sx = sy = sz = 0.0f;
    const float before = rho;
    float w = 0.0f, x = 0.0f, y = 0.0f, z = 0.0f;
    std::int32_t status = 0;
    // TANKWGT expects level times density and may replace rho. The next line turns level into the
    // one it actually used.
    TANKWGT(t, INCL, HEEL, 0.0f, ICOMP, rho, level * before, LMODE, XREF, YREF, ZREF, w, x, y, z,
            status, 0, 2);
    level = level * before / rho;
    if (status == 0) {
      vol = w / rho;
      sx = vol * x;
      sy = vol * y;
      sz = vol * z;
    }
    // Volume must agree to 1 part in 100000 and the level must have settled to 0.0005; a matching
    // volume alone leads to another trial.
    if ((vol >= 0.99999f * vt && vol <= 1.00001f * vt && std::fabs(prev - level) <= 0.0005f) ||
        n >= 30)
      break;
    prev = level;
    // Until both an overfull and an underfull trial exist, the level moves by ds; after that it is
    // interpolated between the latest of each. Volumes 12 at level 1 and 30 at level 3 give about
    // 2.33 for a wanted 24.
    if (vol > vt) {
      over = true;
      vover = vol;
      lover = level;
      level = under ? RLINT(vunder, vt, vover, lunder, lover) : level - ds;
    } else if (vol < vt) {
      const bool bracketed = over;
      under = true;
      vunder = std::fmax(0.0f, vol);
      lunder = level;
      level = bracketed ? RLINT(vunder, vt, vover, lunder, lover) : level + ds;
    } else {
      // Reached on an exact match, and also when either volume is not a number, which ends the
      // search.
      break;
    }
  }
  // With no liquid found there is nothing to divide by: x and y come from the full compartment and
  // z from its bottom.
  if (EQU4(vol, 0.0f)) {
    cog(1) = known ? m.CMXCG(ICOMP, t) : 0.0f;
    cog(2) = known ? m.CMYCG(ICOMP, t) : 0.0f;
    cog(3) = known ? m.CMZMIN(ICOMP, t) : 0.0f;
  } else {
    cog(1) = sx / vol;
    cog(2) = sy / vol;
    cog(3) = sz / vol;
  }
  // Only without heel and trim does the level equal a height above the bottom, so only then is it
  // held between 0 and the compartment's height.
  if (known && EQU4(INCL, 0.0f) && EQU4(HEEL, 0.0f))
    level = std::fmin(std::fmax(level, 0.0f), m.CMHEI(ICOMP, t));
  LEVEL = level;
}

}  // namespace orva
