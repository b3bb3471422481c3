/*
 * Advances the thrust and direction kept in a thruster's real record, or puts them straight at the
 * command for a static search. THRDYN and THRDYN2 are the entries for a time step: each turns a
 * rotatable thruster first and computes the thrust second, because the thrust depends on the new
 * direction. The state between steps lives in the caller's RTHR alone, which the record views read
 * and write in place. Lower routines report into a local status, and the callers turn a negative
 * one into ierr -1 with a message of their own, so one failure can print several.
 * thrust_beyond_limit changes no record.
 */
#include "stationkeeping/thruster_models.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "base/views.h"
#include "fields/felkor.h"
#include "lines/interpolation.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/matrix_products.h"
#include "numerics/propeller_polynomials.h"
#include "numerics/rotations.h"
#include "records/print_helpers.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_positioning.h"
#include "signal/interpolation.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace kt = sysdb::kthr;
namespace rt = sysdb::rthr;
namespace k2 = sysdb::kthr2;
namespace r2 = sysdb::rthr2;
constexpr auto kCurrentState = sysdb::isys::ICUSTA;

bool turns(I32 kind) { return kind >= 4 && kind <= 7; }

// The angle in (-pi, pi].
float wrap(float a) {
  // The corrections close the interval at its upper end: a result of -pi becomes +pi, so that
  // direction has a single value.
  float w = PIPI(a);
  if (w <= -kPiF) w += kTwoPiF;
  if (w > kPiF) w -= kTwoPiF;
  return w;
}

// The second model's record: its tables placed after the fixed words.
struct Model2 {
  // k and r have to stay declared before the counts: members are initialised in order of
  // declaration, and the counts are read through k.
  layout::RecordOf<kt::kLayout, I32> k;
  layout::RecordOf<rt::kLayout, float> r;
  I32 kind, model, nd, nl, nf, nr, b;
  Model2(std::span<I32> KTHR, std::span<float> RTHR)
      : k(layout::record_view(kt::kLayout, View1<I32>(KTHR))),
        r(layout::record_view(rt::kLayout, View1<float>(RTHR))),
        kind(k(k2::ITRTYP)),
        model(k(k2::ITMOD)),
        nd(k(k2::NDIR)),
        nl(k(k2::NSPLS)),
        nf(k(k2::NKFWD)),
        nr(k(k2::NKREV)),
        b(k(k2::kFixedReals)) {}
  // The tables follow the b fixed words without gaps: forward (J, KT, KQ), reverse (the same),
  // loss (two columns), direction (two columns). With b 22 and two points in both coefficient
  // tables, forward starts at word 23, reverse at 29 and loss at 35. A changed column count shifts
  // all the tables behind it.
  I32 reverse_table() const { return b + 3 * nf + 1; }
  I32 loss_table() const { return reverse_table() + 3 * nr; }
  I32 direction_table() const { return loss_table() + 2 * nl; }
  // Tables are stored column by column, c counting from 0: column(23, 2, 1) starts at word 25, the
  // KT values of the forward table.
  std::span<const float> column(I32 first, I32 n, I32 c) const {
    // The tables' places come from the record's own counts, not from its layout.
    return r.words().span(first + c * n, n);
  }
  // KT and KQ at J: the polynomials (model 0) or the forward or reverse table.
  void coefficients(float J, bool reverse, float& KT, float& KQ, I32 LPU, I32& ierr) const {
    if (model == 0) {
      const I32 family = kind == 2 || kind == 5 || kind == 7 ? 2 : 1;
      KT_KQ(J, r(r2::PDRAT), 0.7f, 4, family, KT, KQ, LPU, ierr);
      return;
    }
    // Only model 2 reads the reverse table; other tabulated models use the forward one for both
    // senses of rotation. The polynomials above ignore the sense altogether.
    const bool rev = model == 2 && reverse;
    const I32 first = rev ? reverse_table() : b + 1, n = rev ? nr : nf;
    LINI2Y(column(first, n, 0), column(first, n, 1), column(first, n, 2), n, J, 0.0f, 0.0f, 1, 1,
           KT, KQ);
  }
};

// The thrust loss factor near the free surface at relative submergence x: the end values
// outside the table, linear inside.
float loss_factor(const Model2& m, float x, I32 LPU, I32& ierr) {
  const I32 first = m.loss_table();
  const std::span<const float> h = m.column(first, m.nl, 0), f = m.column(first, m.nl, 1);
  const View1<const float> hv(h), fv(f);
  if (m.nl == 1) return fv(1);
  if (m.nl >= 2) {
    // The table may run up or down, judged by its first two points. With submergences -1, -3 an x
    // of -0.5 lies before the table and -4 after it.
    const bool rising = hv(2) > hv(1);
    const bool before = rising ? x < hv(1) : x > hv(1);
    const bool after = rising ? x > hv(m.nl) : x < hv(m.nl);
    if (before) return fv(1);
    if (after) return fv(m.nl);
  }
  float beta = 1.0f, slope = 0.0f;
  LINT1(h, f, m.nl, m.nl, x, beta, slope, LPU, ierr);
  return beta;
}

// The efficiency E of a first-model thruster pointing at PSI: 1 without a table, the one value
// of a one-point table, else the table interpolated (at PSI + 2 pi below its first direction).
// A failed interpolation: ierr -1 and ERRMES "THRROT" at 1100.
template <class Record>
void direction_efficiency(layout::RecordOf<kt::kLayout, const I32> k, Record r, float psi,
                          float& E, I32 LPU, I32& ierr) {
  const I32 n = k(kt::kTablePoints), s = k(kt::kLimitSet);
  if (n < 1) {
    E = 1.0f;
    return;
  }
  if (n == 1) {
    E = r(rt::single_efficiency(s));
    return;
  }
  const auto first = rt::table_direction(s, 1);
  // Directions are kept in (-pi, pi] while a table may start elsewhere: with a first direction of
  // 10 degrees, -20 is looked up at 340.
  const std::array<float, 1> at = {psi < r(first) ? psi + RAD(360.0f) : psi};
  std::array<float, 1> e{};
  I32 check = 0, status = 0;
  LININT(r.span(rt::table_efficiency(s, n, 1), n), e, r.span(first, n), at, n, 1, check, LPU,
         status);
  if (status < 0) {
    ierr = -1;
    return ERRMES("THRROT", 1100, LPU, ierr);
  }
  E = e[0];
}

void thrfor_error(I32 label, I32 LPU, I32& ierr) {
  ierr = -1;
  ERRMES("THRFOR", label, LPU, ierr);
}

}  // namespace

// Moves the stored thrust one step. The limits are scaled by E first, so the dead band and the
// rate, both fractions of the range, shrink with the efficiency.
void THRFOR(std::span<float> RTHR, float COMMAND, I32 S, float DT, float E) {
  const auto r = layout::record_view(rt::kLayout, View1<float>(RTHR));
  const float tmax = E * r(rt::max_thrust(S));
  const float tmin = E * r(rt::min_thrust(S));
  const float band = r(rt::kDeadBand) * (tmax - tmin);
  float t = r(rt::kThrust);
  // The band is measured against the unclipped command. With range 100, band 0.1 and thrust 50, a
  // command of 59 changes nothing and 61 is followed. A zero band never holds the thrust.
  if (band > std::fabs(t - COMMAND)) return;
  const float c = std::min(COMMAND, tmax);
  const float rise = r(rt::kRiseTime);
  if (rise > 0.0f) {
    const float a = (tmax - tmin) * DT / rise;
    // With range 100, rise time 10 and DT 0.5 the step a is 5. The outermost t - a lets the rate
    // win over the upper limit: if that falls to 50 while t is 100, the thrust goes to 95. The
    // lower limit wins over the rate, so a thrust below tmin is lifted to it at once.
    t = std::max(t - a, std::max(tmin, std::min(t + a, c)));
  } else {
    t = std::max(c, tmin);
  }
  r(rt::kThrust) = t;
}

void THRROT(std::span<const I32> KTHR, std::span<float> RTHR, float DIRECTION, float DT, float& E,
            I32 LPU, I32& ierr) {
  const auto k = layout::record_view(kt::kLayout, View1<const I32>(KTHR));
  const auto r = layout::record_view(rt::kLayout, View1<float>(RTHR));
  const float pi = RAD(180.0f), two_pi = RAD(360.0f);
  float psi = r(rt::kDirection);
  float delta = DIRECTION - psi;
  // One correction finds the short way while the angles differ by at most 3 pi; whole turns beyond
  // that are not removed. From 170 to -170 degrees, -340 becomes +20.
  if (delta > pi) {
    delta -= two_pi;
  } else if (delta < -pi) {
    delta += two_pi;
  }
  float step = delta;
  const float limit = r(rt::kTurnRate) * DT;
  // The smallest change is compared with the whole remaining turn, before the rate limit cuts it;
  // otherwise a short DT could stop a long turn.
  if (r(rt::kMinTurn) >= std::fabs(delta)) {
    step = 0.0f;
  } else if (std::fabs(delta) > limit) {
    step = std::copysign(limit, delta);
  }
  psi += step;
  if (psi > pi) {
    psi -= two_pi;
  } else if (psi <= -pi) {
    psi += two_pi;
  }
  r(rt::kDirection) = psi;
  // Evaluated at the new direction, since THRFOR scales the limits of this same step by E.
  direction_efficiency(k, r, psi, E, LPU, ierr);
}

void THRDYN(std::span<I32> KTHR, std::span<float> RTHR, std::span<const float> CMD, float DT,
            I32 LPU, I32& ierr) {
  const auto k = layout::record_view(kt::kLayout, View1<const I32>(KTHR));
  const I32 s = k(kt::kLimitSet);
  float e = 0.0f;
  if (turns(k(kt::kType))) {
    I32 status = 0;
    // On failure the thrust is left as it was, but the direction has already been turned.
    THRROT(KTHR, RTHR, View1{CMD}(2), DT, e, LPU, status);
    if (status < 0) {
      ierr = -1;
      return ERRMES("THRDYN", 1000, LPU, ierr);
    }
  } else {
    e = layout::record_view(rt::kLayout, View1<float>(RTHR))(rt::single_efficiency(s));
  }
  THRFOR(RTHR, View1{CMD}(1), s, DT, e);
}

void thruster_at_command(std::span<I32> KTHR, std::span<float> RTHR, std::span<const float> CMD,
                         I32 LPU, I32& ierr) {
  const auto k = layout::record_view(kt::kLayout, View1<const I32>(KTHR));
  const auto r = layout::record_view(rt::kLayout, View1<float>(RTHR));
  const I32 s = k(kt::kLimitSet);
  float e = r(rt::single_efficiency(s));
  if (turns(k(kt::kType))) {
    // The command may lie whole turns away: 2.5 pi is stored as pi / 2, and the efficiency is
    // looked up there.
    const float psi = wrap(View1{CMD}(2));
    r(rt::kDirection) = psi;
    I32 status = 0;
    direction_efficiency(k, r, psi, e, LPU, status);
    if (status < 0) {
      ierr = -1;
      return ERRMES("THRDYN", 1000, LPU, ierr);
    }
  }
  r(rt::kThrust) =
      std::max(std::min(View1{CMD}(1), e * r(rt::max_thrust(s))), e * r(rt::min_thrust(s)));
}

// Uses the demand in the record and, for model 1, the present direction, so the answer belongs to
// the moment of the call. With limits -20 to 100 and efficiency 0.75, a demand of 80 gives 1 and
// LIMIT 75, and -20 gives -1 and LIMIT -15. A demand equal to a limit is within. A failed table
// also returns 0, so ierr has to be examined.
std::int32_t thrust_beyond_limit(std::span<const I32> KTHR, std::span<const float> RTHR,
                                 I32 MODEL, float& COMMAND, float& LIMIT, I32 LPU,
                                 I32& ierr) {
  const auto k = layout::record_view(kt::kLayout, View1<const I32>(KTHR));
  const auto r = layout::record_view(rt::kLayout, View1<const float>(RTHR));
  COMMAND = 0.0f;
  LIMIT = 0.0f;
  if (k(kt::kWorking) == 0) return 0;
  float low = 0.0f, high = 0.0f;
  if (MODEL == 1) {
    COMMAND = r(rt::kDemand);
    const I32 s = k(kt::kLimitSet);
    float e = r(rt::single_efficiency(s));
    if (turns(k(kt::kType))) {
      I32 status = 0;
      direction_efficiency(k, r, r(rt::kDirection), e, LPU, status);
      if (status < 0) {
        ierr = -1;
        return 0;
      }
    }
    low = e * r(rt::min_thrust(s));
    high = e * r(rt::max_thrust(s));
  } else if (MODEL == 2) {
    COMMAND = r(rt::kDemand2);
    low = r(r2::FMIN);
    high = r(r2::FMAX);
  } else {
    return 0;
  }
  if (COMMAND > high) {
    LIMIT = high;
    return 1;
  }
  if (COMMAND < low) {
    LIMIT = low;
    return -1;
  }
  return 0;
}

void THRROT2(std::span<const I32> KTHR, std::span<float> RTHR, float DT, I32 MODE) {
  (void)KTHR;
  const auto r = layout::record_view(rt::kLayout, View1<float>(RTHR));
  const float command = r.at(rt::kDemand2, 1);
  float psi = r(r2::DIRTHR);
  // In the static program the difference becomes zero, so neither lag nor rate acts and the
  // wrapped command is stored.
  if (MODE == 2) psi = command;
  // The short way also after whole turns.
  float delta = wrap(command - psi);
  const float tau = r(r2::TCAZ);
  // The exact first-order response over DT: with tau 2 and DT 1, 39 % of the difference is turned.
  // Below the threshold the lag is skipped, which also avoids dividing by zero. The turning speed
  // then caps the lagged step.
  if (tau >= 0.0001f) delta *= 1.0f - std::exp(-DT / tau);
  const float omega = r(r2::ANGVMAX);
  const float step = std::fabs(delta) / DT > omega ? std::copysign(std::fabs(omega * DT), delta)
                                                   : delta;
  r(r2::DIRTHR) = wrap(psi + step);
}

// Converts the command into a shaft speed at zero advance, finds the inflow, takes the
// coefficients at the resulting advance ratio, steps the shaft speed and computes the thrust from
// it. Both results are stored in the last two lines, after the last failure exit, which keeps the
// record unchanged on errors.
void THRFOR2(std::span<I32> KTHR, std::span<float> RTHR, std::span<const float> POS,
             std::span<const float> GAMMA, std::span<const float> VEL, float T_NOW, float DT,
             float RHO, I32 J, I32 IBODY, I32 MODE, std::span<const I32> ISYS, I32 IWAVE,
             const WaveKinematicsSlot& SLOT, I32 LPU, I32& ierr) {
  const Model2 m(KTHR, RTHR);
  const auto r = m.r;
  if (m.model == 0 && m.kind == 3) {
    write_line(LPU, std::string(15, ' ') + "Programming error:Internal thruster model does not" +
                        " accommodate tunnel thrusters");
    return thrfor_error(20, LPU, ierr);
  }
  const float d = r(r2::DIAM), d4 = d * d * d * d, d5 = d4 * d;
  const float c = r(rt::kDemand2);
  const float sign = c >= 0.0f ? 1.0f : -1.0f;
  I32 status = 0;
  float kt0 = 0.0f, kq0 = 0.0f;
  m.coefficients(0.0f, c < 0.0f, kt0, kq0, LPU, status);
  if (status < 0) return thrfor_error(10, LPU, ierr);
  // Thrust per squared speed at zero advance: without it no speed gives the command.
  const float per_speed = RHO * d4 * kt0 * (c >= 0.0f ? r(r2::CTFWD) : r(r2::CTREV));
  // Written as a negation so that NaN is refused too.
  if (!(per_speed > 0.0f)) return thrfor_error(30, LPU, ierr);
  // Inverts thrust = per_speed n |n|. For command 100, RHO 1.025, D 2 and KT 0.5, per_speed is 8.2
  // and nc 3.49; a negative command gives a negative speed.
  float nc = sign * std::sqrt(sign * c / per_speed);
  float n = r(r2::RPS);
  float dt = DT;
  if (MODE == 2) {
    n = nc;
    // A zero dt skips the shaft dynamics below; the speed stored by an earlier step is not used.
    dt = 0.0f;
  }

  // Inflow at the thruster in body axes.
  const View1<const float> v(VEL);
  // The inflow is the thruster's own velocity v + omega x r, less current and waves. With surge 1,
  // yaw rate 0.5 and y 2 the rotation contributes -1 and cancels the surge. The global position
  // serves the current lookup and the submergence.
  const std::array<float, 3> at = {r.at(r2::XTHR, 0), r.at(r2::XTHR, 1), r.at(r2::XTHR, 2)};
  std::array<float, 3> global{}, rot{}, inflow{};
  TRGLOB(GAMMA, at, global);
  for (std::size_t i = 0; i < 3; ++i) global[i] += POS[i];
  CRSPRD(VEL.subspan(3, 3), at, rot);
  for (I32 i = 1; i <= 3; ++i) View1{inflow}(i) = v(i) + View1{rot}(i);
  if (layout::record_view(sysdb::isys::kLayout, View1{ISYS})(kCurrentState) >= 1) {
    std::array<float, 3> cg{}, cb{};
    I32 st = 0;
    FELKOR::GET_CURRENT(global[0], global[1], global[2], T_NOW, cg[0], cg[1], cg[2], st);
    if (st < 0) {
      FixedText text(80), hint(80);
      FELKOR::GET_FELKOR_ERROR(text, hint, st);
      write_line(LPU, "");
      write_line(LPU, "     " + text.str());
      write_line(LPU, "     " + hint.str());
      return thrfor_error(1, LPU, ierr);
    }
    TRLOC(GAMMA, cg, cb);
    for (std::size_t i = 0; i < 3; ++i) inflow[i] -= cb[i];
  }
  float eta = 0.0f;
  if (IWAVE != 0) {
    std::array<float, 4> w{};
    // Thruster 2 reads codes 20 to 23: first the elevation, then three velocity components in
    // global axes.
    const std::array<I32, 4> codes = {10 * J, 10 * J + 1, 10 * J + 2, 10 * J + 3};
    IOBUFF(2, w, 4, codes, ChannelGroup::kThrusterWaveKinematics, IBODY, SLOT.ISLOT, SLOT.NBLK,
           SLOT.ICHAN, SLOT.ICOMP, SLOT.NGRP, SLOT.BUFFER);
    if (m.k(k2::ILOSS) == 1) eta = w[0];
    std::array<float, 3> wb{};
    TRLOC(GAMMA, std::span(w).subspan(1, 3), wb);
    for (std::size_t i = 0; i < 3; ++i) inflow[i] -= wb[i];
  }
  const float psi = r(r2::DIRTHR);
  // Only the component along the thruster's direction counts. Speed 1 at n 2 and D 2 gives an
  // advance ratio of 0.25; a standing shaft takes 0 to avoid the division.
  const float va = std::cos(psi) * inflow[0] + std::sin(psi) * inflow[1];
  const float advance = n == 0.0f ? 0.0f : va / (d * n);
  float beta = 1.0f;
  if (m.k(k2::ILOSS) == 1) {
    beta = loss_factor(m, (global[2] - eta) / d, LPU, status);
    if (status < 0) return thrfor_error(1, LPU, ierr);
  }

  // From here the sense follows the present shaft speed, not the command: after a reversed command
  // the shaft may still run the old way, so kt0 and kq0 are computed again.
  const bool reverse = n < 0.0f;
  const float rt_ = reverse ? r(r2::CTREV) : r(r2::CTFWD);
  const float rq = reverse ? r(r2::CQREV) : r(r2::CQFWD);
  float kt = 0.0f, kq = 0.0f;
  m.coefficients(advance, reverse, kt, kq, LPU, status);
  m.coefficients(0.0f, reverse, kt0, kq0, LPU, status);
  if (status < 0) return thrfor_error(10, LPU, ierr);
  kt *= rt_;
  kt0 *= rt_;
  kq *= rq;
  kq0 *= rq;
  const float qp = kq * RHO * d5 * beta * n * std::fabs(n);
  const float fmin = r(r2::FMIN), fmax = r(r2::FMAX);
  float tlim = fmax;
  // The test on fmin keeps tlim at fmax for a thruster without reverse thrust. A zero tlim would
  // make the inertia zero and stop a start from rest with label 30.
  if (n <= 0.0f && m.kind != 4 && m.kind != 5 && fmin < -0.1f) tlim = -fmin;
  if (n >= 0.0f && fmin >= 0.0f) {
    if (!(RHO * kt0 * d4 > 0.0f)) return thrfor_error(30, LPU, ierr);
    // Where the least thrust is not negative, the target speed is held at or above the one that
    // gives it; with fmin 0 a negative target becomes 0.
    nc = std::max(nc, std::sqrt(fmin / (RHO * kt0 * d4)));
  }

  if (dt > 0.0f) {
    const float rise = r(r2::TRISE), tc = r(r2::TCTHR);
    if (!(rise > 0.0f) || !(tc > 0.0f)) return thrfor_error(40, LPU, ierr);
    // Torque over thrust is D KQ / KT, so with D 2, KQ 0.05, KT 0.5 and limit 200 qmax is 40. With
    // RHO 1.025 and rise time 2 the inertia is then 8.10 x 2 / 9.368 = 1.73.
    const float qmax = d * kq0 / kt0 * tlim;
    const float inertia = std::sqrt(RHO * d5 * kq0 * qmax) * rise / 9.368f;
    if (!(inertia > 0.0f) || !std::isfinite(inertia)) return thrfor_error(30, LPU, ierr);
    const float gain = kTwoPiF * inertia / tc;
    const float qc = kq0 * nc * std::fabs(nc) * RHO * d5;
    // The motor gives the torque needed at the target speed plus a correction that closes the
    // speed error with time constant tc. Without inflow or surface loss qc equals qp at n = nc, so
    // the shaft settles there. The torque is capped at qmax with its sign kept.
    float qm = gain * (nc - n) + qc;
    if (std::fabs(qm) > std::fabs(qmax)) qm = std::copysign(std::fabs(qmax), qm);
    n += dt * (qm - qp) / (kTwoPiF * inertia);
  }
  // Uses the new speed with the coefficient found for the speed before the step; n |n| carries the
  // sign.
  float thrust = beta * RHO * d4 * kt * n * std::fabs(n);
  if (MODE == 2) {
    thrust = std::max(std::min(thrust, fmax), fmin);
    const float per = RHO * d4 * kt;
    // Brings the speed in line with the clipped thrust: 200 with per 8.2 gives 4.94. A zero
    // coefficient leaves n alone.
    if (per != 0.0f) n = std::copysign(std::sqrt(std::fabs(thrust / per)), thrust);
  }
  // Applied after the clipping and to the thrust alone; the shaft speed is not adjusted for it.
  if (m.nd > 0) {
    const I32 first = m.direction_table();
    float e = 1.0f, slope = 0.0f;
    LINT1(m.column(first, m.nd, 0), m.column(first, m.nd, 1), m.nd, m.nd, psi, e, slope, LPU,
          status);
    if (status < 0) return thrfor_error(50, LPU, ierr);
    thrust *= e;
  }
  r(r2::THRUST) = thrust;
  r(r2::RPS) = n;
}

void THRDYN2(std::span<I32> KTHR, std::span<float> RTHR, std::span<const float> POS,
             std::span<const float> GAMMA, std::span<const float> VEL, float T_NOW, float DT,
             float RHO, I32 J, I32 IBODY, I32 MODE, std::span<const I32> ISYS, I32 IWAVE,
             const WaveKinematicsSlot& SLOT, I32 LPU, I32& ierr) {
  // Has to run before THRFOR2, which reads the direction for the inflow and the efficiency. If
  // THRFOR2 then fails, the turn remains while thrust and shaft speed keep their old values.
  if (turns(layout::record_view(kt::kLayout, View1<I32>(KTHR))(k2::ITRTYP)))
    THRROT2(KTHR, RTHR, DT, MODE);
  I32 status = 0;
  THRFOR2(KTHR, RTHR, POS, GAMMA, VEL, T_NOW, DT, RHO, J, IBODY, MODE, ISYS, IWAVE, SLOT, LPU,
          status);
  if (status < 0) {
    ierr = -1;
    ERRMES("THRDYN", 1, LPU, ierr);
  }
}

}  // namespace orva
