/*
 * Computes the force, buoyancy and added mass of a small body from depth tables in its RSML
 * record, and adds the soil's reaction once the body is at or below the contact level. The
 * hydrodynamic part comes first, because its depth factors and relative motion are used again in
 * the soil fracture test. With ISOIL 2 the suction model carries history between calls: cavity
 * volume, reference level and active flag sit in spare words of RSML, the plug pressure in module
 * state. Results then depend on the order of the calls made before.
 */
#include "forces/small_body.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "fields/felkor.h"
#include "forces/strip_loads.h"
#include "runadmin/body_mass.h"
#include "runadmin/body_records.h"
#include "runadmin/sysdb_slender_waves.h"
#include "signal/interpolation.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace rs = sysdb::rsml;
namespace mr = mass_record;
namespace bs = body_state;

struct SmallBodyState {
  double plug_pressure = 0.0;  // kept while the body is above the suction reference
};
SmallBodyState& small_body_state() { return module_instance<SmallBodyState>(reset_small_body_state); }

// Words of the state that the suction model keeps in the record, from its spare soil word on.
constexpr I32 kCavityVolume = 0, kSuctionReference = 1, kSuctionActive = 2;

// Column values of a table of NT depths at P: none without depths, the single row with one.
bool table_values(View1<const float> tab, I32 nt, I32 ncol, double p, std::span<float> out,
                  I32 LPU, I32& ierr) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (nt < 1) return true;
  const View1<float> o(out);
  if (nt == 1) {
    for (I32 c = 1; c <= ncol; ++c) o(c) = tab(1 + c);
    return true;
  }
  const std::span<const float> depths = tab.span(1, nt);
  const std::array<float, 1> at{static_cast<float>(p)};
  for (I32 c = 1; c <= ncol; ++c) {
    I32 ichk = 0, status = 0;
    // Columns follow the depths in blocks of nt words: with nt 3 the depths are words 1 to 3 and
    // column 1 is words 4 to 6.
    LININT(tab.span(1 + c * nt, nt), o.span(c, 1), depths, at, nt, 1, ichk, LPU, status);
    if (status < 0) {
      ierr = -1;
      return false;
    }
  }
  return true;
}

}  // namespace

// Clears only the plug pressure; the suction words in RSML are reset when the body is above the
// contact level or the soil fractures.
void reset_small_body_state() { small_body_state() = {}; }

void FOSMLB(I32 ICUR, float ZETA, I32 NDEPTH, I32 IDREF, I32 ISOIL, I32 NF, I32 NC,
            std::span<double> STATE, std::span<const float> VP, std::span<const float> AP,
            std::span<float> RSML, float G, float RHO, double DT, double TIME, I32 ITER,
            std::span<float> MASS, std::span<double> F, double& BUOY,
            std::span<const double> OTHER, I32 LPU, I32& ierr) {
  const auto state = layout::record_view(bs::kLayout, View1<double>(STATE));
  const View1<double> f(F);
  const View1<const double> other(OTHER);
  const auto rec = layout::record_view(rs::kLayout, View1<float>(RSML));
  const auto mass = layout::record_view(mr::kLayout, View1<float>(MASS));
  const auto kept = [&](I32 k) -> float& { return rec.at(rs::kSoilSpare, k); };
  const View1<const float> vp(VP), ap(AP);
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("FOSMLB", label, LPU, ierr);
  };
  for (I32 i = 1; i <= 3; ++i) f(i) = 0.0;
  BUOY = 0.0;
  const I32 n = std::max(NDEPTH, 0);
  I32 room = 0;
  // The hydrodynamic table is n depths followed by ten curves of n values, hence 11 * n words.
  const View1<const float> depth_tab = rec.from(rs::kTables).subview(1, 11 * n, room);
  if (room < 0) return fail(200);
  const View1<const float> depths = depth_tab.part(1, n);
  const auto curve = [&](I32 c) { return depth_tab.span(1 + c * n, n); };

  const double z = state(bs::kZ);
  float d = static_cast<float>(z) - rec(rs::ZCOEF);
  if (IDREF == 1) d -= ZETA;
  // Hydrodynamic factors kept for the soil fracture test.
  std::array<float, 4> fv{1.0f, 1.0f, 1.0f, 1.0f}, fc1{1.0f, 1.0f, 1.0f, 1.0f},
      fc2{1.0f, 1.0f, 1.0f, 1.0f};
  double w = 0.0, az = 0.0, vrel = 0.0;
  std::array<double, 3> added{};
  // Above the last tabulated depth the force, buoyancy and added mass stay zero, and the factors
  // of 1 make the fracture correction below vanish.
  if (n < 1 || d <= depths(n)) {
    I32 status = 0;
    CALVMD(n, depths.all(), depth_tab.span(1 + n, 4 * n), d, LPU, fv, status);
    // Each call yields four neighbouring curves, so the six drag curves 5 to 10 take two
    // overlapping calls, starting at curves 5 and 7.
    if (status >= 0) CALVMD(n, depths.all(), depth_tab.span(1 + 5 * n, 4 * n), d, LPU, fc1, status);
    if (status >= 0) CALVMD(n, depths.all(), depth_tab.span(1 + 7 * n, 4 * n), d, LPU, fc2, status);
    if (status < 0) return fail(200);
    // fc1: RC11, RC12, RC13, RC21; fc2: RC13, RC21, RC22, RC23.
    const std::array<float, 3> rl{fc1[0], fc1[1], fc1[2]}, rq{fc2[1], fc2[2], fc2[3]};
    float uc = 0.0f, vc = 0.0f, wc = 0.0f;
    if (ICUR > 0) {
      I32 cstat = 0;
      FELKOR::GET_CURRENT(static_cast<float>(state(bs::kX)), static_cast<float>(state(bs::kY)),
                          std::min(static_cast<float>(z), 0.0f), static_cast<float>(TIME), uc, vc,
                          wc, cstat);
      if (cstat < 0) {
        FixedText err(80), hint(80);
        FELKOR::GET_FELKOR_ERROR(err, hint, cstat);
        write_line(LPU, " ");
        write_line(LPU, "     " + err.str());
        write_line(LPU, "     " + hint.str());
        return fail(100);
      }
    }
    const double x = uc + vp(1) - state(bs::kXDot), y = vc + vp(2) - state(bs::kYDot);
    const double psi = state(bs::kYaw), c = std::cos(psi), s = std::sin(psi);
    // Turns the horizontal components into body axes by the yaw angle: at yaw 90 degrees a
    // relative flow of (1, 0) becomes (0, -1).
    const std::array<double, 3> rel{x * c + y * s, y * c - x * s, wc + vp(3) - state(bs::kZDot)};
    const std::array<double, 3> acc{ap(1) * c + ap(2) * s, ap(2) * c - ap(1) * s, ap(3)};
    vrel = std::sqrt(rel[0] * rel[0] + rel[1] * rel[1] + rel[2] * rel[2]);
    std::array<double, 3> slam{};
    if (n >= 2) {
      const double sink = state(bs::kZDot) - vp(3);
      for (I32 i = 1; i <= 3; ++i) {
        float slope = 0.0f;
        // A failed slope leaves ierr set for the caller; the force is still completed.
        AMGRAD(curve(1 + i), depths.all(), d, n, slope, LPU, ierr);
        // Slamming acts only while the body sinks relative to the particle motion. With slope
        // -0.5, SAM1 200 and sink -2 the coefficient is 200, which the force sum multiplies by the
        // relative velocity.
        if (sink < 0.0) View1{slam}(i) = slope * rec.at(rs::SAM1, i - 1) * sink;
      }
    }
    const double mfk = static_cast<double>(RHO) * rec(rs::SVOL) * fv[0];
    for (I32 i = 1; i <= 3; ++i) {
      const double a = static_cast<double>(rec.at(rs::SAM1, i - 1)) * View1{fv}(i + 1);
      View1{added}(i) = a;
      const double u = View1<const double>(rel)(i);
      f(i) = (mfk + a) * View1<const double>(acc)(i) + View1<const double>(slam)(i) * u +
             (static_cast<double>(rec.at(rs::SC11, i - 1)) * View1<const float>(rl)(i) +
              static_cast<double>(rec.at(rs::SC21, i - 1)) * View1<const float>(rq)(i) * vrel) *
                 u;
    }
    BUOY = mfk * G;
    w = rel[2];
    az = acc[2];
  }
  for (I32 i = 1; i <= 3; ++i) {
    // Written before the soil branches, and also when zero, so that no value of an earlier call
    // remains; the stopping force below reads element (3,3).
    mass.at(mr::kAdded, mr::element(i, i)) = static_cast<float>(View1<const double>(added)(i));
  }
  if (ISOIL == 0) return;

  // Soil penetration.
  const double p = z - rec(rs::ZCONT);
  if (p > 0.0) {
    kept(kCavityVolume) = 0.0f;
    // Starting from the contact level lets the suction model engage as soon as the body comes down
    // to it again.
    kept(kSuctionReference) = rec(rs::ZCONT);
    kept(kSuctionActive) = 0.0f;
    return;
  }
  // Each suction evaluation can advance the stored cavity volume by q * DT, so repeating a step
  // would count its flow more than once.
  if (ISOIL == 2 && ITER > 0) {
    write_line(LPU, "");
    write_line(LPU, "");
    write_line(LPU, "     *** ERROR, INTEGRATION METHOD NOT ALLOWED FOR SOILPENETRATION");
    return fail(300);
  }
  const I32 nf = std::max(NF, 0), nc = std::max(NC, 0);
  // The soil tables follow the hydrodynamic one: with n 2 and nf 3 the force table takes words 23
  // to 37 and the capacity table starts at 38.
  const View1<const float> force_tab = rec.from(rs::kTables).subview(1 + 11 * n, 5 * nf, room);
  const View1<const float> cap_tab =
      rec.from(rs::kTables).subview(1 + 11 * n + 5 * nf, 4 * nc, room);
  if (room < 0) return fail(200);
  std::array<float, 4> soil{};
  std::array<float, 3> cap{};
  if (!table_values(force_tab, nf, 4, p, soil, LPU, ierr)) return fail(200);
  if (ISOIL == 2 && !table_values(cap_tab, nc, 3, p, cap, LPU, ierr)) return fail(200);
  const double ftipdo = soil[0], ftipup = soil[1], fwall = soil[2], frich = soil[3];

  if (p <= rec(rs::PENETR)) {
    // Penetrated to the limit: the body is held.
    f(1) = -other(1);
    f(2) = -other(2);
    // BUOY is returned separately from F, so it must be cancelled here too for the vertical sum to
    // be zero.
    f(3) = -other(3) - BUOY;
    for (I32 i = 0; i < 3; ++i) state.at(bs::kXDot, i) = 0.0;
    return;
  }
  const double hydro_buoyancy = BUOY;
  // Penetration p is negative here, so soil denser than water gives an upward force: densities
  // 1000 and 1800, area 2, p -0.5 and G 10 give 8000. The local name does not hide the namespace
  // alias in bs::kXDot, since lookup before :: skips variables.
  const double bs =
      (static_cast<double>(RHO) - rec(rs::SODENS)) * rec(rs::BAREA) * p * static_cast<double>(G);
  BUOY += bs;
  if (ISOIL != 11) {
    f(1) = -other(1);
    f(2) = -other(2);
    state(bs::kXDot) = state(bs::kYDot) = 0.0;
  }
  double fz = other(3) + f(3) + bs + hydro_buoyancy;

  if (ISOIL == 2) {
    SmallBodyState& st = small_body_state();
    const double acav = rec(rs::CAREA), kp = rec(rs::WSTIFF);
    if (z <= kept(kSuctionReference)) {
      if (kept(kSuctionActive) < 0.5f) {
        kept(kSuctionActive) = 1.0f;
        kept(kSuctionReference) = static_cast<float>(z);
      }
      // Sinking below the reference compresses the plug: no cavity volume, 0.2 of sinking, kp 8000
      // and area 4 give pressure 400 and force 1600.
      st.plug_pressure = (kept(kCavityVolume) / acav - (z - kept(kSuctionReference))) * kp / acav;
      // The flow uses the pressure expected half a step ahead; its sign opposes pd, so the volume
      // change relieves the pressure on the next call.
      double pd = st.plug_pressure - kp * 0.5 * state(bs::kZDot) * DT / acav;
      if (TIME > rec(rs::TSUCT)) pd += cap[2];
      const double q = (pd > 0.0 ? -1.0 : pd < 0.0 ? 1.0 : 0.0) * rec(rs::CFLOW) *
                       std::sqrt(std::fabs(pd));
      kept(kCavityVolume) = static_cast<float>(kept(kCavityVolume) + q * DT);
    }
    double suction = st.plug_pressure * acav;
    // Difference between the depth-reduced added mass and drag loads and those with factors of 1,
    // expressed as a pressure.
    const double removed =
        ((fv[3] - 1.0) * rec.at(rs::SAM1, 2) * az +
         ((fc1[2] - 1.0) * rec.at(rs::SC11, 2) + (fc2[3] - 1.0) * rec.at(rs::SC21, 2) * vrel) * w) /
        acav;
    // Without capacity rows cap[0] is 0 and any nonzero pressure sum fractures the soil.
    if (std::fabs(cap[0]) < std::fabs(st.plug_pressure + removed)) {
      kept(kCavityVolume) = 0.0f;
      st.plug_pressure = 0.0;
      kept(kSuctionActive) = 0.0f;
      // Suction stays off until the body reaches the new reference: from z -10 with cap[1] 0.2
      // that is -10.2.
      kept(kSuctionReference) = static_cast<float>(z - cap[1]);
      suction = 0.0;
      write_line(LPU, "");
      write_line(LPU, Line().x(5).a("SOIL FRACTURE AT TIME : ").g(TIME, 11, 4).a(" PENETRATION ")
                          .g(p, 11, 4).str());
    }
    fz += suction;
    f(3) += suction;
  }

  // Vertical soil reaction, never more than stops the body within the step.
  const double zdot = state(bs::kZDot);
  // Net force that brings the vertical velocity to zero in one step: mass 100, velocity -0.2 and
  // DT 0.1 give 200.
  const double fstop = -(static_cast<double>(mass.at(mr::kStructural, mr::element(3, 3))) +
                         mass.at(mr::kAdded, mr::element(3, 3))) *
                       zdot / DT;
  double r = 0.0;
  if (zdot < -1.0e-5) {
    r = ftipdo + fwall;
    // With fstop 200, fz -500 and a table resistance of 900 the reaction is cut to 700; the limit
    // at zero keeps the soil from pulling a sinking body down.
    if (fz + r > fstop) r = std::max(0.0, fstop - fz);
  } else if (zdot > 1.0e-5) {
    r = ftipup - fwall;
    if (fz + r < fstop) r = std::min(0.0, fstop - fz);
  } else {
    state(bs::kZDot) = 0.0;
    // At rest the soil balances the load up to its resistance: of 900 available, a load of -500
    // takes 500, while -1200 leaves -300 to start the motion.
    r = fz >= 0.0 ? std::max(ftipup - fwall, -fz) : std::min(ftipdo + fwall, -fz);
  }
  if (ISOIL == 11) {
    // The lower bound avoids division by zero and lets friction fade out near standstill.
    const double speed = std::max(std::hypot(state(bs::kXDot), state(bs::kYDot)), 1.0e-5);
    f(1) -= frich * state(bs::kXDot) / speed;
    f(2) -= frich * state(bs::kYDot) / speed;
  }
  f(3) += r;
}

}  // namespace orva
