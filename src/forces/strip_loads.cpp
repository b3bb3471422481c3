/*
 * Splits a strip at still water z = 0 and at the surface ZETA, and computes six-component loads
 * from the resulting volumes, centres and coefficients. HYDPRP does the split; its results are the
 * kind of input that CALBFC, CALWFC and CALSFC take, except that its centres are global points
 * while those routines want arms in body axes. CALSFC reads the relative velocity in the layout
 * CALWFC writes, so CALWFC has to come first. WF_DEF stands apart and finds the dry part itself.
 * Each load routine clears its F, so a caller that sums loads needs a separate array for each
 * call.
 */
#include "forces/strip_loads.h"

#include <algorithm>
#include <cmath>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "base/views.h"
#include "fields/felkor.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/matrix_products.h"
#include "runadmin/body_mass.h"
#include "runadmin/sysdb_slender_waves.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using V3 = std::array<float, 3>;
namespace kd = sysdb::kdhf;
namespace rd = sysdb::rdhf;

V3 cross(const V3& a, const V3& b) {
  V3 c{};
  CRSPRD(a, b, c);
  return c;
}

// TRLOC with T takes earth axes to body axes; with E it takes element axes to body axes, the
// reverse of TRGLOB.
V3 to_body(std::span<const float> t, const V3& g) {
  V3 b{};
  TRLOC(t, g, b);
  return b;
}

// F (6) := the force FB (body axes) and its moment about the body origin at ARM.
void add_force(std::span<float> f, const V3& fb, std::span<const float> arm) {
  // The six words are added to, not overwritten, so callers clear them first and can then stack
  // loads with different arms.
  const View1<float> out(f);
  const V3 a{View1{arm}(1), View1{arm}(2), View1{arm}(3)};
  const V3 m = cross(a, fb);
  for (I32 i = 1; i <= 3; ++i) {
    out(i) += View1<const float>(fb)(i);
    out(i + 3) += View1<const float>(m)(i);
  }
}

// The depth factors: RVOL, RAM1-3 at z1 (q) and z2 (r), drag factors RCLX-Z, RCQX-Z.
struct Factors {
  // Factors of one leave the record's coefficients unchanged when an element has no depth set.
  float rvol = 1.0f, rvol2 = 1.0f;
  V3 ram{1.0f, 1.0f, 1.0f}, ram2{1.0f, 1.0f, 1.0f};
  std::array<float, 6> drag{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};

bool depth_factors(const DepthSet& set, float z1, float z2, Factors& f, I32 LPU, I32& ierr) {
  if (!set.given()) return true;
  I32 status = 0;
  GETDDC(set.iref, z1, z2, set.table, set.n, f.rvol, f.rvol2, f.ram, f.ram2, f.drag, LPU, status);
  if (status < 0) {
    ierr = status;
    return false;
  }
  return true;
}

}  // namespace

void HYDPRP(I32 NSTRIP, float ZETA, std::span<const I32> KDHF, std::span<const float> RDHF,
            const DepthSet& SET, std::span<const float> XC, std::span<const float> XE1,
            std::span<const float> XE2, I32 IELEM, float DS, StripProperties& P, I32 LPU,
            I32& ierr) {
  (void)IELEM;
  // P is reset before the depth lookup, so a failed lookup returns a dry strip with zero volumes
  // and coefficients.
  P = StripProperties{};
  const auto k = layout::record_view(kd::kLayout, View1<const I32>(KDHF));
  const auto r = layout::record_view(rd::kLayout, View1<const float>(RDHF));
  const View1<const float> xc(XC);
  const float level = k(kd::IFOADD) == 1 ? ZETA : 0.0f;
  const float ref = SET.given() ? View1{SET.table}(1) : 0.0f;
  // z1 is measured from the table's reference level and z2 from the momentary surface: height -10,
  // reference 0 and ZETA 2 give -10 and -12.
  const float z1 = xc(3) - ref, z2 = z1 - ZETA;
  Factors fc;
  if (!depth_factors(SET, z1, z2, fc, LPU, ierr)) return;
  const View1<const float> ca(r.span(rd::AMX, 3)), cl(r.span(rd::C1X, 3)), cq(r.span(rd::C2X, 3));
  // Per unit of the zone fractions rb (buoyancy) and rd (drag): LEN is the strip length.
  const auto coefficients = [&](float len, float rb, float rdrag) {
    P.vi = P.vb = r(rd::SPEVOL) * fc.rvol * len * rb;
    for (I32 i = 1; i <= 3; ++i) {
      View1{P.ca}(i) = View1<const float>(fc.ram)(i) * ca(i) * len * rb;
      View1{P.ca2}(i) = View1<const float>(fc.ram2)(i) * ca(i) * len * rdrag;
      View1{P.cl}(i) = View1<const float>(fc.drag)(i) * cl(i) * len * rdrag;
      View1{P.cq}(i) = View1<const float>(fc.drag)(i + 3) * cq(i) * len * rdrag;
    }
  };

  if (NSTRIP == 0) {
    // A fixed element is never split: it counts fully or not at all, and with a depth set it
    // counts at every height.
    const float w = SET.given() || xc(3) <= level ? 1.0f : 0.0f;
    coefficients(1.0f, w, w);
    P.v3 = fc.rvol2 * r(rd::SPEVOL) * w;
    P.wet = w > 0.0f ? -1 : 0;
    return;
  }

  // Slender strip: ends sorted by height.
  const bool first_low = View1{XE1}(3) <= View1{XE2}(3);
  const View1<const float> lo(first_low ? XE1 : XE2), hi(first_low ? XE2 : XE1);
  const float zl = lo(3), zh = hi(3), dz = zh - zl;
  V3 mid{};
  for (I32 i = 1; i <= 3; ++i) View1{mid}(i) = 0.5f * (lo(i) + hi(i));
  const auto at = [&](float z) {
    // A level strip has no height to interpolate over; the middle is taken instead of dividing by
    // zero.
    const float s = dz > 0.0f ? (z - zl) / dz : 0.5f;
    return V3{lo(1) + (hi(1) - lo(1)) * s, lo(2) + (hi(2) - lo(2)) * s, z};
  };
  const bool cross0 = zl < 0.0f && 0.0f < zh;
  const bool crossz = zl < ZETA && ZETA < zh;
  // Classes: 1 crosses only z = 0, 2 only the surface, 3 both, 4 lies wholly between them, 0 lies
  // outside that zone. Ends at -2 and 3 give class 3 for ZETA 1 and class 1 for ZETA 5. An end
  // that just touches a plane does not cross it.
  I32 c = 0;
  if (cross0 && crossz) {
    c = 3;
  } else if (cross0) {
    c = 1;
  } else if (crossz) {
    c = 2;
  } else if ((ZETA <= zl && zh <= 0.0f) || (0.0f <= zl && zh <= ZETA)) {
    c = 4;
  }
  P.strip_class = c;
  const float vol = r(rd::SPEVOL) * DS;

  if (SET.given()) {
    P.cb = P.cz = P.cw = P.cd = mid;
    // With a depth set the table replaces the geometric split: factors 1 at z1 and 0.8 at z2 on a
    // volume of 5 give v2 = -1 and v3 = 4.
    P.v2 = (fc.rvol2 - fc.rvol) * vol;
    P.v3 = fc.rvol2 * vol;
    coefficients(DS, 1.0f, 1.0f);
    P.wet = -1;
    return;
  }

  // Part below z = 0.
  float rb = 0.0f;
  P.cb = mid;
  if (cross0) {
    // Ends at -2 and 3 give the fraction 2 / 5 = 0.4 below z = 0, centred at height -1.
    rb = -zl / dz;
    P.cb = at(0.5f * zl);
  } else if (zh <= 0.0f) {
    rb = 1.0f;
  }

  // Wave zone between z = 0 and the surface.
  P.cz = mid;
  if (c == 0) {
    // Class 0 lies above both planes or below both, so the sign of its middle height decides the
    // whole volume.
    P.v3 = mid[2] < 0.0f ? vol : 0.0f;
  } else if (dz < 1.0e-6f) {
    // A level strip between the surface and z = 0: wholly in the wave zone, signed as for an
    // inclined strip of the same class.
    P.v2 = ZETA >= 0.0f ? vol : -vol;
    P.v3 = ZETA > mid[2] ? vol : 0.0f;
  } else {
    float frac = 0.0f, zc = mid[2], v3 = 0.0f;
    const float under = vol * (ZETA - zl) / dz;
    // In a trough v2 is negative and takes away still-water volume. Ends -2 and 3, volume 5 and
    // ZETA -1 give v2 = -1 and v3 = 1, which is the 2 below z = 0 plus v2. Inclined strips keep
    // this balance in every class.
    if (ZETA < 0.0f) {
      switch (c) {
        case 1: frac = zl / dz, zc = 0.5f * zl; break;
        case 2: frac = (ZETA - zh) / dz, zc = 0.5f * (zh + ZETA), v3 = under; break;
        case 3: frac = ZETA / dz, zc = 0.5f * ZETA, v3 = under; break;
        default: frac = -1.0f; break;
      }
    } else {
      // On a crest v2 adds volume: the same strip at ZETA 1 has v2 = 1 and v3 = 2 + 1 = 3.
      switch (c) {
        case 1: frac = zh / dz, zc = 0.5f * zh, v3 = vol; break;
        case 2: frac = (ZETA - zl) / dz, zc = 0.5f * (zl + ZETA), v3 = vol * frac; break;
        case 3: frac = ZETA / dz, zc = 0.5f * ZETA, v3 = under; break;
        default: frac = 1.0f, v3 = vol; break;
      }
    }
    P.v2 = vol * frac;
    P.v3 = v3;
    P.cz = at(zc);
  }

  // Wetted zone and drag zone.
  float rl = 0.0f;
  P.cw = mid;
  if (zl >= level) {
    rl = 0.0f;
  } else if (zh <= level) {
    rl = 1.0f;
  } else {
    if (c == 2 || c == 3) P.cw = at(0.5f * (zl + ZETA));
    rl = (ZETA - zl) / dz;
  }
  float rdz = rb;
  P.cd = mid;
  // With IFOADD 1 the drag zone reaches the surface: ends -2 and 3 with ZETA 1 give the fraction
  // 0.6, where the zone up to z = 0 gives 0.4.
  if (k(kd::IFOADD) == 1) {
    P.cd = P.cw;
    rdz = rl;
  }
  coefficients(DS, rb, rdz);
  P.wet = zl <= level ? -1 : 0;
}

void CALBFC(std::span<float> F, std::span<const float> T, float RHO, float G, float VOL,
            std::span<const float> ARMB, std::span<const float> ARMW, float AMASS, float ALEN) {
  std::fill(F.begin(), F.begin() + 6, 0.0f);
  // Both loads are vertical in earth axes and are turned first, because the arms are in body axes.
  // Separate arms let buoyancy and weight form a couple.
  add_force(F, to_body(T, V3{0.0f, 0.0f, RHO * G * VOL}), ARMB);
  add_force(F, to_body(T, V3{0.0f, 0.0f, -G * AMASS * ALEN}), ARMW);
}

void CALWFC(std::span<float> F, double TIME, std::span<const float> AW, std::span<const float> UW,
            std::span<const float> OMEGA, I32 IWDHF, float FACT, std::span<const float> ARMI,
            std::span<const float> ARMD, I32 IFOADD, float V3_, std::span<const float> T,
            float RHO, float VI, std::span<const float> CA, std::span<const float> CA2,
            std::span<const float> CQ, std::span<const float> CL, I32 ICUR,
            std::span<float> VREL, std::span<const float> E, std::span<const double> STATE,
            std::span<const float> OFFSET, I32 IPROG, I32 LPU, I32& ierr) {
  std::fill(F.begin(), F.begin() + 6, 0.0f);
  const View1<const double> state(STATE);
  const View1<const float> aw(AW), uw(UW), off(OFFSET), ca(CA), ca2(CA2), cq(CQ), cl(CL);
  const bool dynamic = IPROG == 3;

  // Particle acceleration in element axes.
  V3 ael{};
  if (dynamic) {
    const V3 ab = to_body(T, V3{FACT * aw(1), FACT * aw(2), FACT * aw(3)});
    TRGLOB(E, ab, ael);
  }

  // Strip velocity and the current at the strip.
  const V3 o{off(1), off(2), off(3)};
  const V3 spin = cross(V3{View1{OMEGA}(1), View1{OMEGA}(2), View1{OMEGA}(3)}, o);
  float uc = 0.0f, vc = 0.0f, wc = 0.0f;
  if (ICUR > 0) {
    const float x = static_cast<float>(state(1)) + o[0], y = static_cast<float>(state(2)) + o[1];
    // The height is capped at z = 0, so a strip lifted above still water gets the current at
    // still-water level.
    const float z = std::min(static_cast<float>(state(3)) + o[2], 0.0f);
    I32 status = 0;
    FELKOR::GET_CURRENT(x, y, z, static_cast<float>(TIME), uc, vc, wc, status);
    if (status < 0) {
      FixedText err(80), hint(80);
      FELKOR::GET_FELKOR_ERROR(err, hint, status);
      write_line(LPU, " ");
      write_line(LPU, "     " + err.str());
      write_line(LPU, "     " + hint.str());
      ierr = -1;
      ERRMES("CALWFC", 100, LPU, ierr);
      return;
    }
  }
  // The square root makes the quadratic wave drag scale with FACT, as the acceleration does: FACT
  // 0.25 halves the particle velocity and quarters its square. FACT must not be negative here.
  const float sf = IWDHF >= 1 ? std::sqrt(FACT) : 0.0f;
  // This is strip velocity minus water velocity, hence the minus signs in the drag below.
  const V3 vr{static_cast<float>(state(7)) + spin[0] - uc - sf * uw(1),
              static_cast<float>(state(8)) + spin[1] - vc - sf * uw(2),
              static_cast<float>(state(9)) + spin[2] - wc - sf * uw(3)};
  const V3 vb = to_body(T, vr);
  V3 vel{};
  TRGLOB(E, vb, vel);
  const View1<float> vrel(VREL);
  for (I32 i = 1; i <= 3; ++i) {
    vrel(i) = View1<const float>(vr)(i);
    vrel(i + 3) = View1<const float>(vel)(i);
  }

  // Drag in element axes.
  const float u = vel[0], v = vel[1], w = vel[2];
  const float vv = v * v + w * w;
  const float vn = vv < 1.0e-12f ? 0.0f : std::sqrt(vv);
  // The transverse terms share the resultant vn, which couples them: v = 3 and w = 4 give vn = 5
  // and quadratic terms -15 cq(2) and -20 cq(3). The axial term depends on u alone.
  const V3 fd{-cq(1) * u * std::fabs(u) - cl(1) * u, -cq(2) * v * vn - cl(2) * v,
              -cq(3) * w * vn - cl(3) * w};
  V3 fdb{};
  TRLOC(E, fd, fdb);
  add_force(F, fdb, ARMD);

  // Inertia from the particle acceleration.
  if (dynamic && (IWDHF == 2 || IWDHF == 4)) {
    const bool to_surface = IFOADD == 1;
    const float vt = to_surface ? V3_ : VI;
    // Only the two transverse directions change to the volume and added mass up to the surface;
    // the axial term keeps VI and ca(1).
    const float ay = to_surface ? ca2(2) : ca(2), az = to_surface ? ca2(3) : ca(3);
    const V3 fi{(RHO * VI + ca(1)) * ael[0], (RHO * vt + ay) * ael[1], (RHO * vt + az) * ael[2]};
    V3 fib{};
    TRLOC(E, fi, fib);
    add_force(F, fib, ARMI);
  }
}

void AMGRAD(std::span<const float> Y, std::span<const float> X, float XP, I32 N, float& SLOPE,
            I32 LPU, I32& ierr) {
  SLOPE = 0.0f;
  if (N < 1) return;
  const View1<const float> x(X), y(Y);
  if (XP <= x(1) || XP > x(N)) return;
  for (I32 i = 1; i < N; ++i) {
    // A match implies x(i) < x(i + 1), so the division is sound. A position exactly on a table
    // point takes the slope of the interval below it.
    if (x(i) < XP && XP <= x(i + 1)) {
      SLOPE = (y(i + 1) - y(i)) / (x(i + 1) - x(i));
      return;
    }
  }
  ierr = -1;
  ERRMES("AMGRAD", 200, LPU, ierr);
}

void CALSFC(std::span<float> F, const DepthSet& SET, std::span<const float> CADS,
            std::span<const float> VREL, std::span<const float> XC, float ZETA,
            std::span<const float> E, std::span<const float> ARM, I32 LPU, I32& ierr) {
  std::fill(F.begin(), F.begin() + 6, 0.0f);
  if (!SET.given() || SET.n < 1) return;
  const View1<const float> tab(SET.table), vrel(VREL);
  const I32 n = SET.n;
  const std::span<const float> depths = tab.span(2, n);
  const float zr = View1{XC}(3) - tab(1) - ZETA;
  if (zr > tab(n + 1)) return;
  V3 s{};
  for (I32 i = 1; i <= 3; ++i) {
    // RAM curve i is the (i + 1)-th after the depths.
    AMGRAD(tab.span(2 + n * (i + 1), n), depths, zr, n, View1{s}(i), LPU, ierr);
  }
  const float vz = vrel(3);
  // Only downward motion relative to the water slams; a rising strip gets no force.
  if (vz >= 0.0f) return;
  V3 fe{};
  for (I32 i = 1; i <= 3; ++i) {
    // Added mass that grows with depth has a negative slope, so the force opposes the motion: vz =
    // -2, CADS 30, slope -0.08 and element velocity -2 give 2 * 30 * 0.08 * 2 = 9.6.
    View1{fe}(i) = -vz * View1{CADS}(i) * View1<const float>(s)(i) * vrel(i + 3);
  }
  V3 fb{};
  TRLOC(E, fe, fb);
  add_force(F, fb, ARM);
}

void WF_DEF(float ZETA, std::span<const float> W, std::span<const float> E, float ZLOW, float ZUP,
            I32 ISLEND, std::span<const double> STATE, std::span<const float> XLOW,
            std::span<const float> XUP, std::span<const float> T, std::span<const float> OMEGA,
            float DS, std::span<const float> OFFSET, std::span<const float> CW,
            std::span<float> F) {
  std::fill(F.begin(), F.begin() + 6, 0.0f);
  const View1<const float> lo(XLOW), up(XUP), w(W), cw(CW), off(OFFSET);
  const View1<const double> state(STATE);
  V3 centre{};
  for (I32 i = 1; i <= 3; ++i) View1{centre}(i) = 0.5f * (lo(i) + up(i));
  float len = DS;
  if (ISLEND != 0) {
    if (ZETA >= ZUP) return;
    if (ZLOW < ZETA) {
      // Keeps the share above the surface and moves the centre to its middle: ends at 0 and 4 with
      // ZETA 1 give h = 0.75 and a centre at 2.5. The enclosing tests ensure ZUP > ZLOW.
      const float h = (ZUP - ZETA) / (ZUP - ZLOW);
      for (I32 i = 1; i <= 3; ++i) View1{centre}(i) = up(i) - (up(i) - lo(i)) * h * 0.5f;
      len = h * DS;
    }
  } else {
    if (ZETA > centre[2]) return;
    len = 1.0f;
  }
  const V3 spin = cross(V3{View1{OMEGA}(1), View1{OMEGA}(2), View1{OMEGA}(3)},
                        V3{off(1), off(2), off(3)});
  // Wind minus strip velocity, the opposite sense to CALWFC, so the drag below carries no minus
  // sign.
  const V3 rel{w(1) - static_cast<float>(state(7)) - spin[0],
               w(2) - static_cast<float>(state(8)) - spin[1],
               w(3) - static_cast<float>(state(9)) - spin[2]};
  V3 vel{};
  TRGLOB(E, to_body(T, rel), vel);
  const float u = vel[0], v = vel[1], ww = vel[2];
  const float vn = std::sqrt(v * v + ww * ww);
  const V3 fe{cw(1) * u * std::fabs(u) * len, cw(2) * v * vn * len, cw(3) * ww * vn * len};
  V3 fb{};
  TRLOC(E, fe, fb);
  // The arm runs from the body origin, STATE(1..3), to the centre of the dry part, whereas the
  // strip velocity above is taken at OFFSET.
  const V3 arm = to_body(T, V3{centre[0] - static_cast<float>(state(1)),
                               centre[1] - static_cast<float>(state(2)),
                               centre[2] - static_cast<float>(state(3))});
  add_force(F, fb, arm);
}

}  // namespace orva
