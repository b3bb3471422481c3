#include "stationkeeping/lifting_line.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "extlink/hla_objects.h"
#include "fields/felkor.h"
#include "numerics/vector_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_ends.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Three = std::array<double, 3>;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace hc = sysdb::rcpt::compensator;
namespace rl = sysdb::rcpl::words::line;
namespace rc = sysdb::rcpl::words;
namespace bs = body_state;

constexpr double kTiny = 1e-12;
constexpr I32 kBreaks = CouplingStart::kBreaks, kActivates = CouplingStart::kActivates;
constexpr I32 kWaiting = 1, kConnected = 2;

Three plus(const Three& a, const Three& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Three minus(const Three& a, const Three& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Three times(const Three& a, double f) { return {a[0] * f, a[1] * f, a[2] * f}; }
double dot(const Three& a, const Three& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const Three& a) { return std::sqrt(dot(a, a)); }

// A blank line, then the text behind one blank, as the line couplings print their errors.
void error_line(std::string_view text, I32 lpu) {
  if (lpu <= 0) return;
  write_line(lpu, "");
  write_line(lpu, " " + std::string(text));
}

// The force of one end in the record form: magnitude, then the three components.
void put_force(const Three& f, std::span<double, 4> out) {
  out[0] = length(f);
  for (std::size_t i = 0; i < 3; ++i) out[i + 1] = f[i];
}

}  // namespace

void LIFTL(const LineEnd& A, const LineEnd& B, I32 ICUR, I32& ISTART, I32 NEL,
           layout::RecordOf<rl::kModelLayout, double> RCPL,
           double TIME, double GRAV, double RHOW, double TR, double S, std::span<double, 4> FA,
           std::span<double, 4> FB, I32 LPU, I32& ierr) {
  std::fill(FA.begin(), FA.end(), 0.0);
  std::fill(FB.begin(), FB.end(), 0.0);
  const auto r = RCPL;
  if (S <= 0.0 || NEL < 1) {
    ierr = -1;
    return ERRMES("LIFTL", 1000, LPU, ierr);
  }
  // 1. The upper and the lower end, the chord between them; a slack line is taken at its length.
  const bool a_upper = A.x[2] >= B.x[2];
  const LineEnd& up = a_upper ? A : B;
  const LineEnd& lo = a_upper ? B : A;
  const Three chord = minus(up.x, lo.x);
  const double d = length(chord);
  const Three e = d > kTiny ? times(chord, 1.0 / d) : Three{0.0, 0.0, 1.0};
  const bool slack = S > d;
  const double dl = slack ? S : d;

  // 2. Transverse axes of the line from its axis and the global x axis.
  Three t2 = cross(e, {1.0, 0.0, 0.0});
  if (length(t2) < 1e-6) t2 = cross(e, {0.0, 1.0, 0.0});
  t2 = times(t2, 1.0 / length(t2));
  const Three t1 = cross(t2, e);

  // 3. Properties.
  const double dia = r(rl::kDiameter);
  const double ea = r(rl::kModulus) * r(rl::kModulusFactor) * kPi * dia * dia / 4.0;
  const double inv_ea = ea > 0.0 ? 1.0 / ea : 0.0;
  const double w = r(rl::kUnitWeight);
  const double ww = w * r(rl::kWaterRatio);
  const double mass = GRAV > 0.0 ? w / GRAV : 0.0;

  // 4. Axial damping from the elongation rate since the last update; it moves on with the time.
  const double elongation = dl - S;
  if (ISTART == 0) {
    ISTART = 1;
    r(rl::kDampingTime) = 0.0;
    r(rl::kDampingElongation) = elongation;
    r(rl::kDampingForce) = 0.0;
  }
  if (TIME > r(rl::kDampingTime)) {
    r(rl::kDampingForce) = -r(rl::kLineDamping) * (elongation - r(rl::kDampingElongation)) /
                           ((TIME - r(rl::kDampingTime)) * S);
    r(rl::kDampingTime) = TIME;
    r(rl::kDampingElongation) = elongation;
  }
  const double fd = r(rl::kDampingForce);

  // 5. First tension estimate.
  const double flex = r(rl::kFlexibility);
  const double k = ea / (S + flex * ea);
  const double t0 = std::max(0.0, k * (dl - S) + fd);

  // 6. The water plane z = 0 and the submerged length.
  const double zu = up.x[2], zl = lo.x[2];
  double lw = 0.0;
  if (zu <= 0.0) {
    lw = dl;
  } else if (zl < 0.0) {
    lw = dl * (0.0 - zl) / (zu - zl);
  }

  Three upper{}, lower{};  // end forces in line axes: axial, t1, t2
  if (slack) {
    // 7. A slack line hangs from its upper end: the weight of its vertical extent, axially.
    double a = 0.0;
    if (zl >= 0.0) {
      a = w * std::min(S, zu - zl);
    } else if (zu <= 0.0) {
      a = ww * (zu - zl);
    } else {
      a = w * (zu - 0.0) + ww * (0.0 - zl);
    }
    upper[0] = -a;
  } else {
    double a = 0.0;
    double f1 = 0.0, f2 = 0.0, m1 = 0.0, m2 = 0.0;
    if (zl >= 0.0) {
      lw = 0.0;
      a = -w * std::min(S, zu - zl);
    } else {
      // 8. The submerged elements from the water plane down: weight, and drag as deep as a
      // transverse wave of the period runs in a quarter of it.
      const double la = dl - lw;
      const double scale = S / dl;
      a = -w * la * scale;
      const double seg = lw / NEL;
      double ld = 0.0;
      if (1000.0 * mass / S >= 1e-5) ld = std::min(TR * std::sqrt(t0 / mass) / 4.0, lw);
      const double coef = 0.5 * RHOW * dia * seg * std::sqrt(scale);
      for (I32 j = 1; j <= NEL; ++j) {
        a -= ww * seg * scale;
        const double below = (j - 0.5) * seg;
        if (below >= ld) continue;
        const double from_upper = la + below;
        const double di = dl - from_upper;
        Three current{};
        if (ICUR >= 1) {
          const Three mid = minus(up.x, times(e, from_upper));
          float ux = 0.0f, uy = 0.0f, uz = 0.0f;
          I32 status = 0;
          FELKOR::GET_CURRENT(static_cast<float>(mid[0]), static_cast<float>(mid[1]),
                              static_cast<float>(mid[2]), static_cast<float>(TIME), ux, uy, uz,
                              status);
          if (status < 0) {
            FixedText text(80), hint(80);
            FELKOR::GET_FELKOR_ERROR(text, hint, status);
            if (LPU > 0) {
              write_line(LPU, "");
              write_line(LPU, "     " + text.str());
              write_line(LPU, "     " + hint.str());
            }
            ierr = -1;
            return ERRMES("LIFTL", 1010, LPU, ierr);
          }
          current = {ux, uy, uz};
        }
        const Three vline = plus(lo.v, times(minus(up.v, lo.v), di / dl));
        const Three rel = minus(current, vline);
        const double ua = dot(rel, e), u1 = dot(rel, t1), u2 = dot(rel, t2);
        const double ut = std::sqrt(u1 * u1 + u2 * u2);
        const double g1 = coef * r(rl::kNormalDrag) * ut * u1;
        const double g2 = coef * r(rl::kNormalDrag) * ut * u2;
        f1 += g1;
        f2 += g2;
        m1 += g1 * di;
        m2 += g2 * di;
        a += coef * r(rl::kAxialDrag) * std::fabs(ua) * ua;
      }
    }
    // 9. The effective length under weight and end accelerations, and the lower end's tension.
    const double la = dl - lw;
    const double ez = e[2];
    const double au = dot(up.a, e), al = dot(lo.a, e);
    const double leff = S + ww * lw * inv_ea * (lw / 2.0 + la) * ez +
                        w * la * inv_ea * (la / 2.0) * ez +
                        (al / 3.0 + au / 6.0) * ez * mass * dl * dl * inv_ea;
    const double kk = flex * ea + leff > 0.0 ? ea / (flex * ea + leff) : 0.0;
    double t = std::max(0.0, kk * (dl - leff) - fd);
    // 10. The upper end's axial force, negative while it pulls the end down the line.
    const double inertia = 0.5 * ez * (au + al) * mass * dl;
    double axial = std::min(a, a - t - inertia);
    if (axial > 0.0) {
      t += axial;
      axial = 0.0;
    }
    // 11. The transverse load shared by the moments about the lower end.
    upper = {axial, m1 / dl, m2 / dl};
    lower = {t, f1 - m1 / dl, f2 - m2 / dl};
  }
  const auto global = [&](const Three& f) {
    return plus(plus(times(e, f[0]), times(t1, f[1])), times(t2, f[2]));
  };
  put_force(global(upper), a_upper ? FA : FB);
  put_force(global(lower), a_upper ? FB : FA);
}

void FOCPL7(const CouplingModel& m, I32& ierr) {
  constexpr std::string_view kName = "FOCPL7";
  const CouplingStart opening(m, kName, ierr);
  const auto fail = [&](I32 label, std::string_view text = {}) {
    if (!text.empty()) error_line(text, m.lpu);
    opening.fail(label);
  };
  const View1<double> res = opening.res;
  const auto k = opening.k;
  const auto r = opening.r;
  if (!opening.of_kind(kc::kLiftLine, 100)) return;
  if (k(kc::kBody1) == k(kc::kBody2)) return fail(110);
  const I32 mode = opening.mode();
  if (opening.broken()) return;

  // The ends: at a coupling point its body and place, else the record's.
  struct End {
    I32 body = 0;
    I32 point = 0;
    layout::RecordOf<kp::kLayout, const I32> kpt;
    I32 s = 0;  // first of the point's reals
    I32 block = 0;  // first of its compensator's block
    Three local{}, arm{}, x{};
    LineEnd line;
  };
  std::array<CouplingEnd, 2> found;
  if (!coupling_ends(m, rl::kEnd1, rl::kEnd2, true, found)) return fail(120);
  std::array<End, 2> ends;
  for (I32 j = 0; j < 2; ++j) {
    End& end = ends[static_cast<std::size_t>(j)];
    const CouplingEnd& at = found[static_cast<std::size_t>(j)];
    end.body = at.body;
    end.point = at.point;
    end.kpt = at.kpt;
    end.s = at.s;
    end.local = at.local;
    if (end.point == 0) continue;
    end.block = end.s + static_cast<I32>(hc::block(end.kpt(kp::kTensionerPlace)));
  }
  const I32 lo_body = ends[0].body > 0 && (ends[1].body <= 0 || ends[0].body < ends[1].body)
                          ? ends[0].body
                          : ends[1].body;
  const bool computing = m.ibody == lo_body;
  const auto kept = [&](I32 j) { return j == 0 ? rl::kEndForce1 : rl::kEndForce2; };
  const auto clear_kept = [&] {
    for (I32 i = 0; i < 8; ++i) r.at(rl::kEndForce1, i) = 0.0;
  };

  // 13. Co-simulation: both ends, the middle and the two end tensions.
  const auto publish = [&](bool zero) {
    if (!opening.published(true) || !computing) return;
    const I32 object = opening.object(1000);
    if (object < 0) return;
    const HlaObjects& objects = hla_objects();
    I32 status = 0;
    std::array<double, 9> points{};
    std::array<double, 2> values{};
    if (!zero) {
      for (std::size_t i = 0; i < 3; ++i) {
        points[i] = ends[0].x[i];
        points[3 + i] = 0.5 * (ends[0].x[i] + ends[1].x[i]);
        points[6 + i] = ends[1].x[i];
      }
      values = {r(rl::kEndForce1) * objects.HLA_FORCE_FACTOR,
                r(rl::kEndForce2) * objects.HLA_FORCE_FACTOR};
    }
    hla_publish_slender(object, points, values, status);
    if (status != 0) fail(1000);
  };
  // 12. No force while an end is not connected.
  const auto no_force = [&] {
    clear_kept();
    publish(true);
  };
  if (k(kc::kConnection1) == 0 || k(kc::kConnection2) == 0) return no_force();

  // 4, 5. At most one heave compensator, at the upper end; the end positions.
  const View1<const double> st(m.state), vl(m.velloc), gam(m.gamma);
  const auto matrix = [&](I32 b) { return sysdb::record(gam, b, 9).all(); };
  const End* compensated = nullptr;
  for (End& end : ends) {
    if (end.point > 0 && end.kpt(kp::kCompensatorModel) > 0) {
      if (compensated != nullptr) return fail(200, "*** ERROR, Number of heave compensators > 1");
      compensated = &end;
    }
    end.arm = end.local;
    TV3(end.arm, matrix(end.body));
    const bs::Record<const double> s = sysdb::record(bs::kLayout, st, end.body, bs::kWords);
    for (std::size_t i = 0; i < 3; ++i) {
      end.x[i] = s.at(bs::kX, static_cast<I32>(i)) + end.arm[i];
    }
    end.line.x = end.x;
  }
  if (compensated != nullptr) {
    const End& other = compensated == &ends[0] ? ends[1] : ends[0];
    if (sysdb::record(bs::kLayout, st, compensated->body, bs::kWords)(bs::kZ) <
        sysdb::record(bs::kLayout, st, other.body, bs::kWords)(bs::kZ)) {
      return fail(210, "*** ERROR, Heave comp. HC_S NOT at upper end");
    }
  }

  // 12. The result for this body: its end's kept force, in its axes, and the force's moment.
  const auto give = [&] {
    const I32 j = m.ibody == ends[0].body ? 0 : 1;
    Three f = {r.at(kept(j), 1), r.at(kept(j), 2), r.at(kept(j), 3)};
    res(1) = r(kept(j));
    for (I32 i = 0; i < 3; ++i) res(2 + i) = f[static_cast<std::size_t>(i)];
    TTV3(f, matrix(m.ibody));
    const Three mom = cross(ends[static_cast<std::size_t>(j)].local, f);
    for (I32 i = 0; i < 3; ++i) {
      res(5 + i) = f[static_cast<std::size_t>(i)];
      res(8 + i) = mom[static_cast<std::size_t>(i)];
    }
  };
  // 6. The other body takes its end's force as the lower-numbered body's call kept it.
  if (!computing) {
    if (k(kc::kConnection1) == kConnected && k(kc::kConnection2) == kConnected) give();
    return;
  }

  // 7. The length in use: the segment and what the points' devices pay out.
  const double l0 = r(rl::kSegmentLength);
  double s_use = l0;
  for (const End& end : ends) {
    if (end.point <= 0) continue;
    if (layout::record_view(kp::kDeviceLayout, end.kpt.words())(kp::kWinch) > 0) s_use += m.rcpt(end.s + rp::kPaidOutLength);
    if (end.kpt(kp::kControl) > 0) s_use += m.rcpt(end.s + rp::kMotionControlLength);
    if (end.kpt(kp::kCompensatorModel) > 0) s_use += layout::record_at(hc::kLayout, m.rcpt, end.block)(hc::kWireDisplacement);
  }
  if (s_use < 0.01 * l0) s_use = 0.01 * l0;

  // 8. Waiting for the activation time.
  if (opening.before_activation()) {
    clear_kept();
    return;
  }

  // 9. A waiting end hooks on once the ends are within the length in use.
  const double distance = length(minus(ends[0].x, ends[1].x));
  for (I32 j = 0; j < 2; ++j) {
    if (k.at(kc::kConnection1, j) == kWaiting && distance <= s_use) {
      k.at(kc::kConnection1, j) = kConnected;
    }
  }
  if (k(kc::kConnection1) != kConnected || k(kc::kConnection2) != kConnected) return no_force();

  // 10. End velocities and, in the dynamic program, accelerations.
  const bool accelerations = m.module == 3 && k(kc::line::kAcceleration) == 1;
  const auto isys = layout::record_view(sysdb::isys::kLayout,
                                        dms::array_view<const I32>(m.iwa, sysdb::ipdms::ISYS));
  const View1<const double> accloc = dms::array_view<const double>(m.iwa, dynarr::ACCLOC);
  const View1<const I32> irbdy = dms::array_view<const I32>(m.iwa, sysdb::ipdms::IRBDY);
  for (End& end : ends) {
    const bs::Record<const double> s = sysdb::record(bs::kLayout, st, end.body, bs::kWords);
    const View1<const double> v = sysdb::record(vl, end.body, 6);
    Three w = {v(4), v(5), v(6)};
    TV3(w, matrix(end.body));
    const Three spin = cross(w, end.arm);
    for (std::size_t i = 0; i < 3; ++i) {
      end.line.v[i] = s.at(bs::kXDot, static_cast<I32>(i)) + spin[i];
    }
    if (!accelerations) continue;
    I32 status = 0;
    const View1<const double> acc = sysdb::record(accloc, end.body, 6, status);
    // The body's held-end word keeps its end's acceleration out of the line.
    const auto kbdy2 =
        sysdb::record(sysdb::irbdy::kLayout, irbdy, end.body, isys(sysdb::isys::NIRBDY), status);
    if (status < 0 || kbdy2(sysdb::irbdy::kUpperEndHeld) > 0) continue;
    Three a = {acc(1), acc(2), acc(3)}, alpha = {acc(4), acc(5), acc(6)};
    TV3(a, matrix(end.body));
    TV3(alpha, matrix(end.body));
    end.line.a = plus(plus(a, cross(alpha, end.arm)), cross(w, spin));
    if (&end == compensated) end.line.a[2] -= layout::record_at(hc::kLayout, m.rcpt, end.block)(hc::kWireAcceleration);
  }
  if (std::fabs(ends[0].x[2] - ends[1].x[2]) < 0.1 * l0) {
    return fail(300, "*** ERROR, vertical dist. is too small");
  }

  // 11. The line, then breaking or activation.
  const auto envr = layout::record_view(
      sysdb::env::kLayout, dms::array_view<const float>(m.iwa, sysdb::ipdms::kEnvironment));
  const double tr =
      layout::record_view(dynarr::intreal::kLayout,
                          dms::array_view<const float>(m.iwa, dynarr::kIntegrationReals))
          .get_or(dynarr::intreal::kCharacteristicPeriod, 0.0f);
  std::array<double, 4> f1{}, f2{};
  I32 start = k(kc::lift::kLineStarted);
  I32 status = 0;
  LIFTL(ends[0].line, ends[1].line, isys(sysdb::isys::ICUSTA), start, k(kc::line::kElements), r,
        m.time, envr.get_or(sysdb::env::GRAV, 0.0f), envr.get_or(sysdb::env::RHOW, 0.0f), tr, s_use,
        f1, f2, m.lpu, status);
  k(kc::lift::kLineStarted) = start;
  if (status < 0) return fail(500);
  const double biggest = std::max(f1[0], f2[0]);
  if (mode == kBreaks && m.time >= r(rc::kFailureTime) && biggest > r(rc::kBreakingStrength)) {
    k(kc::kActiveAtStart) = 0;
    return clear_kept();
  }
  if (mode == kActivates && k(kc::kActiveAtStart) == 0) {
    if (biggest > r(rc::kBreakingStrength)) return clear_kept();
    k(kc::kActiveAtStart) = 1;
  }
  for (I32 i = 0; i < 4; ++i) {
    r.at(rl::kEndForce1, i) = View1{std::span(f1)}(i + 1);
    r.at(rl::kEndForce2, i) = View1{std::span(f2)}(i + 1);
  }

  give();
  publish(false);
}

}  // namespace orva
