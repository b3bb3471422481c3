/*
 * Moves the bodies through one time step: STEP cuts it into equal sub-steps and hands each to one
 * of three integrators. An integrator calls CHEULSYS once to load a working state whose pitch
 * starts clear of 90 degrees, then alternates acceleration evaluations with updates of that state.
 * After each update POSTINT carries the result back to the global state, the rotation matrices and
 * the body-axis velocities. Bodies with prescribed motion skip the updates; UPD_STATE interpolates
 * their state from stored positions. STAPOS exchanges start positions with the state records.
 */
#include "dynamics/time_integration.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/views.h"
#include "dynamics/global_accelerations.h"
#include "dynamics/pre_timestep.h"
#include "numerics/rotations.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/vector_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/run_views.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace da = dynarr;
namespace bs = body_state;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;

// Pitch magnitudes (single precision, after wrapping) integrated in the auxiliary system.
constexpr float kAuxiliaryLow = 0.7853982F;
// The band runs from pi/4 to 3 pi/4 around pi/2, where the cosine of the pitch vanishes and the
// Euler angle rates are undefined.
constexpr float kAuxiliaryHigh = 2.3561945F;

// OUT = S A (TO_AUX) or S-transposed A for the turn S between global axes and the auxiliary
// system, whose rows are (0, 0, -1), (0, 1, 0), (1, 0, 0). Matrices column by column.
void turn_to_auxiliary(const View1<const double>& a, const View1<double>& out, bool to_aux) {
  // A column (1, 2, 3) becomes (-3, 2, 1) on the way in and (1, 2, 3) again on the way out. All
  // three elements are read before one is written, so a and out may be the same matrix.
  for (I32 j = 0; j < 3; ++j) {
    const double r1 = a(3 * j + 1), r2 = a(3 * j + 2), r3 = a(3 * j + 3);
    out(3 * j + 1) = to_aux ? -r3 : r3;
    out(3 * j + 2) = r2;
    out(3 * j + 3) = to_aux ? r1 : -r1;
  }
}

// VELLOC(1..3) = T-transposed times the global velocity V.
void local_velocity(const View1<const double>& t, const View1<const double>& v,
                    const View1<double>& velloc) {
  // TTV3 works in place, so the global velocity is copied into velloc first.
  std::copy(v.begin(), v.begin() + 3, velloc.begin());
  TTV3(velloc.span(1, 3), t.all());
}

// The bodies the integrators move, and the arrays they work on.
struct Bodies {
  View1<const I32> kbdy, motmod;
  // state, bodtra and velloc describe the global motion; statew and traint are the working copy,
  // in the system iauxsy records for the body. stasav and accsav carry values between the stages
  // of one sub-step.
  View1<double> state, statew, accglb, bodtra, traint, velloc, stasav, accsav;
  View1<I32> iauxsy;
  I32 nbdy, nikbdy;

  explicit Bodies(const RunViews& v)
      : kbdy(v.kbdy),
        motmod(v.motmod),
        state(v.state),
        statew(v.statew),
        accglb(v.accglb),
        bodtra(v.bodtra),
        traint(v.traint),
        velloc(v.velloc),
        stasav(v.stasav),
        accsav(v.accsav),
        iauxsy(v.iauxsy),
        nbdy(layout::record_view(sysdb::isys::kLayout, v.isys)(sy::NBDY)),
        nikbdy(layout::record_view(sysdb::isys::kLayout, v.isys)(sy::NIKBDY)) {}

  bool integrated(I32 b) const {
    return sysdb::record(sysdb::kbdy::kLayout, kbdy, b, nikbdy)(sysdb::kbdy::IBDTYP) !=
           sysdb::body_type::kMotionAsInput;
  }
  // Coordinates integrated: x, y, z for a three-freedom body, else all six.
  I32 coordinates(I32 b) const { return motmod(b) == 2 ? 3 : 6; }
  bs::Record<double> w(I32 b) const {
    return sysdb::record(bs::kLayout, statew, b, bs::kWords);
  }
  View1<double> a(I32 b) const { return sysdb::record(accglb, b, 6); }

  void cheulsys() const {
    CHEULSYS(nbdy, state.all(), velloc.all(), bodtra.all(), iauxsy.all(), statew.all(),
             traint.all());
  }
  void postint() const {
    POSTINT(nbdy, nikbdy, kbdy.all(), state.all(), velloc.all(), bodtra.all(), iauxsy.all(),
            statew.all(), traint.all());
  }
};

// One evaluation of the accelerations at time T; false after reporting NAME at LABEL.
bool evaluate(EvaluationContext& ctx, double t, I32 new_time, I32 evaluation,
              std::string_view name, I32 label, I32& ierr) {
  // Each integrator passes new_time 1 to a single evaluation of the sub-step: the only one in
  // EULMOD, the second in RK2MOD, and in NWMKPC the first at the end time, or the one at t0 when
  // NITER is 0.
  ctx.new_time = new_time;
  ctx.time = t;
  ctx.evaluation = evaluation;
  I32 status = 0;
  GLBACC(ctx, status);
  // Only a negative status is a failure; otherwise ierr stays as it was.
  if (status < 0) {
    ierr = -1;
    ERRMES(name, label, ctx.lpu, ierr);
    return false;
  }
  return true;
}

}  // namespace

// Chooses the system of each body for the whole sub-step. bodtra and velloc are read along with
// STATE, so all three must agree on entry.
void CHEULSYS(I32 NBDY, std::span<const double> STATE, std::span<const double> VELLOC,
              std::span<const double> BODTRA, std::span<I32> IAUXSY, std::span<double> STATEW,
              std::span<double> TRAINT) {
  const View1<const double> state(STATE), velloc(VELLOC), bodtra(BODTRA);
  const View1<double> statew(STATEW), traint(TRAINT);
  const View1<I32> iauxsy(IAUXSY);
  for (I32 b = 1; b <= NBDY; ++b) {
    const bs::Record<const double> s = sysdb::record(bs::kLayout, state, b, bs::kWords);
    const bs::Record<double> w = sysdb::record(bs::kLayout, statew, b, bs::kWords);
    const View1<const double> t = sysdb::record(bodtra, b, 9);
    const View1<double> ti = sysdb::record(traint, b, 9);
    // The magnitude of the wrapped pitch decides: 1.2 and -1.2 rad both take the auxiliary system,
    // 0.5 does not.
    const float pitch = std::abs(PIPI(static_cast<float>(s(bs::kPitch))));
    if (kAuxiliaryLow < pitch && pitch <= kAuxiliaryHigh) {
      iauxsy(b) = 1;
      // The position and its velocity; the attitude is turned below.
      for (I32 k = 0; k < 3; ++k) {
        w.at(bs::kX, k) = s.at(bs::kX, k);
        w.at(bs::kXDot, k) = s.at(bs::kXDot, k);
      }
      turn_to_auxiliary(t, ti, true);
      // Clears just the three angles, which relies on roll, pitch and yaw lying directly before
      // the velocities in the record.
      std::fill(w.ptr(bs::kRoll), w.ptr(bs::kXDot), 0.0);
      ROT2EUL(ti.all(), w.span(bs::kRoll, 3));
      // The angular velocity in body axes does not depend on the system chosen for the attitude,
      // so the new rates follow from it and the angles just found, not from the old rates.
      D_TRDEUL2(w.span(bs::kRoll, 3), sysdb::record(velloc, b, 6).span(4, 3), w.span(bs::kRollRate, 3));
    } else {
      iauxsy(b) = 0;
      std::copy(s.words().begin(), s.words().end(), w.words().begin());
      std::copy(t.begin(), t.end(), ti.begin());
    }
  }
}

// Follows every update of STATEW and leaves it unchanged, so the next stage continues from the
// unwrapped working values. IAUXSY must still hold what CHEULSYS set for this sub-step.
void POSTINT(I32 NBDY, I32 NIKBDY, std::span<const I32> KBDY, std::span<double> STATE,
             std::span<double> VELLOC, std::span<double> BODTRA, std::span<const I32> IAUXSY,
             std::span<const double> STATEW, std::span<double> TRAINT) {
  const View1<const I32> kbdy(KBDY), iauxsy(IAUXSY);
  const View1<double> state(STATE), velloc(VELLOC), bodtra(BODTRA), traint(TRAINT);
  const View1<const double> statew(STATEW);
  for (I32 b = 1; b <= NBDY; ++b) {
    const bs::Record<double> s = sysdb::record(bs::kLayout, state, b, bs::kWords);
    const View1<double> v = sysdb::record(velloc, b, 6);
    const View1<double> t = sysdb::record(bodtra, b, 9);
    if (sysdb::record(sysdb::kbdy::kLayout, kbdy, b, NIKBDY)(sysdb::kbdy::IBDTYP) ==
        sysdb::body_type::kMotionAsInput) {
      // For prescribed motion STATE itself is the source; the working copy is not read.
      D_TRAMAT(s.span(bs::kRoll, 3), t.all());
      D_TRANGV(s.span(bs::kRoll, 3), s.span(bs::kRollRate, 3), v.span(4, 3));
      local_velocity(t, s.from(bs::kXDot), v);
      continue;
    }
    const bs::Record<const double> w = sysdb::record(bs::kLayout, statew, b, bs::kWords);
    const View1<double> ti = sysdb::record(traint, b, 9);
    D_TRAMAT(w.span(bs::kRoll, 3), ti.all());
    D_TRANGV(w.span(bs::kRoll, 3), w.span(bs::kRollRate, 3), v.span(4, 3));
    if (iauxsy(b) == 1) {
      turn_to_auxiliary(ti, t, false);
      ROT2EUL(t.all(), s.span(bs::kRoll, 3));
      for (I32 k = 0; k < 3; ++k) {
        s.at(bs::kX, k) = w.at(bs::kX, k);
        s.at(bs::kXDot, k) = w.at(bs::kXDot, k);
      }
      // Needs the global angles from ROT2EUL and the angular velocity that D_TRANGV set above from
      // the working angles.
      D_TRDEUL2(s.span(bs::kRoll, 3), v.span(4, 3), s.span(bs::kRollRate, 3));
    } else {
      std::copy(ti.begin(), ti.end(), t.begin());
      std::copy(w.words().begin(), w.words().end(), s.words().begin());
      // Wrapping changes neither the attitude nor the rates, and only STATE is wrapped. Pitch
      // stays as integrated.
      s(bs::kRoll) = DP_PIPI(s(bs::kRoll));
      s(bs::kYaw) = DP_PIPI(s(bs::kYaw));
    }
    local_velocity(t, w.from(bs::kXDot), v);
  }
}

// Uses one evaluation, at the start of the sub-step; if it fails, no body has been advanced.
void EULMOD(EvaluationContext& CTX, I32& ierr) {
  const RunViewsOf views(CTX.views, CTX.iwa);
  const Bodies bodies(*views);
  bodies.cheulsys();
  if (!evaluate(CTX, CTX.t0, 1, 0, "EULMOD", 500, ierr)) return;
  const double h = CTX.dtsub;
  for (I32 b = 1; b <= bodies.nbdy; ++b) {
    if (!bodies.integrated(b)) continue;
    const bs::Record<double> w = bodies.w(b);
    const View1<const double> a = bodies.a(b);
    for (I32 j = 1; j <= bodies.coordinates(b); ++j) {
      // The velocity goes first and the position uses the new value (semi-implicit Euler). With h
      // = 0.1, v = 1 and a = 2, v becomes 1.2 and x grows by 0.12; in the other order x would grow
      // by 0.1.
      w.at(bs::kXDot, j - 1) += a(j) * h;
      w.at(bs::kX, j - 1) += w.at(bs::kXDot, j - 1) * h;
    }
  }
  bodies.postint();
}

// Predicts with the accelerations a0 at the start and corrects with a1 at the end. The result is
// v0 + h (a0 + a1) / 2 and x0 + h v0 + h^2 (a0 / 3 + a1 / 6), which is exact for an acceleration
// linear in time.
void RK2MOD(EvaluationContext& CTX, I32& ierr) {
  const RunViewsOf views(CTX.views, CTX.iwa);
  const Bodies bodies(*views);
  const View1<double> stasav = bodies.stasav;
  bodies.cheulsys();
  if (!evaluate(CTX, CTX.t0, 0, 0, "RK2MOD", 500, ierr)) return;
  const double h = CTX.dtsub, h2 = h * h;
  for (I32 b = 1; b <= bodies.nbdy; ++b) {
    if (!bodies.integrated(b)) continue;
    const bs::Record<double> w = bodies.w(b);
    const bs::Record<double> save = sysdb::record(bs::kLayout, stasav, b, bs::kWords);
    const View1<const double> a = bodies.a(b);
    for (I32 j = 1; j <= bodies.coordinates(b); ++j) {
      const double dx = h * w.at(bs::kXDot, j - 1) + a(j) * h2 * 0.25;
      const double dv = h * a(j);
      w.at(bs::kX, j - 1) += dx;
      w.at(bs::kXDot, j - 1) += dv;
      // Here stasav holds the predicted increments, not a saved state as in NWMKPC; the corrector
      // takes half of them back.
      save.at(bs::kX, j - 1) = dx;
      save.at(bs::kXDot, j - 1) = dv;
    }
  }
  bodies.postint();
  if (!evaluate(CTX, CTX.end_time(), 1, 1, "RK2MOD", 1500, ierr)) return;
  for (I32 b = 1; b <= bodies.nbdy; ++b) {
    if (!bodies.integrated(b)) continue;
    const bs::Record<double> w = bodies.w(b);
    const bs::Record<double> save = sysdb::record(bs::kLayout, stasav, b, bs::kWords);
    const View1<const double> a = bodies.a(b);
    for (I32 j = 1; j <= bodies.coordinates(b); ++j) {
      // v is the predicted velocity and must be read before the next line corrects it. With h = 1,
      // x0 = v0 = 0 and a = 6 throughout, dx = 1.5 and dv = 6; the corrector adds (2.5 + 2 - 1.5)
      // / 2 = 1.5, so x = 3 = a h^2 / 2.
      const double dx = save.at(bs::kX, j - 1), dv = save.at(bs::kXDot, j - 1), v = w.at(bs::kXDot, j - 1);
      w.at(bs::kXDot, j - 1) = v + (h * a(j) - dv) * 0.5;
      w.at(bs::kX, j - 1) += ((v - 0.5833333333333334 * dv) * h + a(j) * h2 * (1 / 3.0) - dx) * 0.5;
    }
  }
  bodies.postint();
}

// Newmark's method as a predictor and NITER corrector passes. With NITER 0 the prediction stands
// and GAMMA and BETA have no effect. No evaluation follows the last correction.
void NWMKPC(EvaluationContext& CTX, I32 NITER, float BETA, float GAMMA, I32& ierr) {
  const RunViewsOf views(CTX.views, CTX.iwa);
  const Bodies bodies(*views);
  const View1<double> stasav = bodies.stasav;
  const View1<double> accsav = bodies.accsav;
  bodies.cheulsys();
  if (!evaluate(CTX, CTX.t0, NITER == 0 ? 1 : 0, 0, "NWMKPC", 1200, ierr)) return;
  for (I32 b = 1; b <= bodies.nbdy; ++b) {
    const bs::Record<const double> w = bodies.w(b);
    const View1<const double> a = bodies.a(b);
    // Both are kept because the later stages overwrite statew and accglb.
    std::copy(w.words().begin(), w.words().end(), sysdb::record(stasav, b, bs::kWords).begin());
    std::copy(a.begin(), a.end(), sysdb::record(accsav, b, 6).begin());
  }
  const double h = CTX.dtsub, h2 = h * h;
  const double gamma = GAMMA, beta = BETA;
  const double one_less_gamma = 1.0F - GAMMA, half_less_beta = 0.5F - BETA;
  // corrector < 0: the predictor; else the corrector with the accelerations just evaluated.
  const auto update = [&](bool predictor) {
    for (I32 b = 1; b <= bodies.nbdy; ++b) {
      if (!bodies.integrated(b)) continue;
      const bs::Record<double> w = bodies.w(b);
      const bs::Record<const double> x0 = sysdb::record(bs::kLayout, stasav, b, bs::kWords);
      const View1<const double> a0 = sysdb::record(accsav, b, 6), a = bodies.a(b);
      for (I32 j = 1; j <= bodies.coordinates(b); ++j) {
        if (predictor) {
          w.at(bs::kXDot, j - 1) = x0.at(bs::kXDot, j - 1) + h * a0(j);
          w.at(bs::kX, j - 1) = x0.at(bs::kX, j - 1) + h * x0.at(bs::kXDot, j - 1) + (h2 / 2) * a0(j);
        } else {
          // Each pass starts again from the saved state, so passes refine one step and do not add
          // up. With GAMMA 0.5, BETA 0.25, h = 0.1, x0 = 0, v0 = 1, a0 = 2 and a = 4, the velocity
          // is 1 + 0.1 + 0.2 = 1.3 and the position 0.1 + 0.005 + 0.01 = 0.115.
          w.at(bs::kXDot, j - 1) = x0.at(bs::kXDot, j - 1) + one_less_gamma * h * a0(j) + gamma * h * a(j);
          w.at(bs::kX, j - 1) = x0.at(bs::kX, j - 1) + h * x0.at(bs::kXDot, j - 1) + half_less_beta * h2 * a0(j) + beta * h2 * a(j);
        }
      }
    }
    bodies.postint();
  };
  update(true);
  for (I32 i = 1; i <= NITER; ++i) {
    if (!evaluate(CTX, CTX.end_time(), i == 1 ? 1 : 0, i, "NWMKPC", 2200, ierr)) return;
    update(false);
  }
}

void STEP(const RunViews& V, I32 N, I32 KSTEP, I32 ITERM, I32 LPU, I32& ierr) {
  check_run_views(V);
  const std::span<I32> IWA = V.iwa;
  const auto ipar = layout::record_view(dynarr::intint::kLayout, View1<const I32>(V.ipar));
  const auto rpar = layout::record_view(dynarr::intreal::kLayout, View1<const float>(V.rpar));
  const I32 nextra = ipar(dynarr::intint::NEXTRA), intmet = ipar(dynarr::intint::INTMET);
  const float dt_step = rpar(dynarr::intreal::DT);
  const double dt = dt_step;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("STEP", label, LPU, ierr);
  };
  // Checked before the first sub-step, so the default case of the switch below can only be method
  // 3.
  if (intmet < 1 || intmet > 3) return fail(1000);
  // One context for the step: the sub-step's words are set as the step goes on, the
  // evaluation's by the integrator.
  EvaluationContext ctx;
  ctx.iwa = IWA;
  ctx.views = &V;
  ctx.module = program_module::kDynamic;
  ctx.dtsub = dt / nextra;
  ctx.h = static_cast<float>(ctx.dtsub);
  ctx.dt = dt_step;
  ctx.tfull = N * dt;
  ctx.step = N;
  ctx.block_index = KSTEP;
  ctx.nextra = nextra;
  ctx.iterm = ITERM;
  ctx.lpu = LPU;
  ctx.store_flag = 1;
  for (I32 m = 1; m <= nextra; ++m) {
    ctx.substep = m;
    // Both times come from the indices, not from a running sum, so rounding does not build up.
    // With DT 0.5, two sub-steps and N = 3, the second one runs from 1.25 to 1.5, which is tfull.
    ctx.t0 = (N - 1) * dt + (m - 1) * ctx.dtsub;
    ctx.t1 = (N - 1) * dt + m * ctx.dtsub;
    I32 status = 0;
    ORVA_PRE_TIMESTEP(ctx.t0, V, N, KSTEP, static_cast<float>(dt), m, ctx.dtsub, nextra, LPU,
                      status);
    if (status != 0) {
      // A positive status is passed to the caller without a message, and the step ends before the
      // integrator runs.
      if (status < 0) return fail(900);
      ierr = status;
      return;
    }
    switch (intmet) {
      case 1: EULMOD(ctx, status); break;
      case 2: RK2MOD(ctx, status); break;
      default:
        NWMKPC(ctx, ipar(dynarr::intint::NITER), rpar(dynarr::intreal::BETA),
               rpar(dynarr::intreal::GAMMA), status);
        break;
    }
    // The label names the method: 1100, 1200 or 1300.
    if (status < 0) return fail(1000 + 100 * intmet);
  }
}

// MODE 1 puts both state records at rest in the positions of POSINI. MODE 2 goes the other way: it
// rounds the six coordinates of STATE1 to single precision and does not use STATE2.
void STAPOS(I32 NBDY, std::span<float> POSINI, std::span<double> STATE1, std::span<double> STATE2,
            I32 MODE, I32 LPU, I32& ierr) {
  const View1<float> posini(POSINI);
  if (MODE != 1 && MODE != 2) {
    ierr = -1;
    ERRMES("STAPOS", 1050, LPU, ierr);
    return;
  }
  for (I32 b = 1; b <= NBDY; ++b) {
    const View1<float> p = sysdb::record(posini, b, 6);
    const bs::Record<double> s1 = sysdb::record(bs::kLayout, View1<double>(STATE1), b, bs::kWords);
    if (MODE == 2) {
      for (I32 j = 1; j <= 6; ++j) p(j) = static_cast<float>(s1.at(bs::kX, j - 1));
      continue;
    }
    const bs::Record<double> s2 = sysdb::record(bs::kLayout, View1<double>(STATE2), b, bs::kWords);
    for (I32 j = 1; j <= 6; ++j) {
      s1.at(bs::kX, j - 1) = s2.at(bs::kX, j - 1) = p(j);
      s1.at(bs::kXDot, j - 1) = s2.at(bs::kXDot, j - 1) = 0.0;
    }
  }
}

// Sets position and velocity at the start of sub-step M from a parabola through three neighbouring
// samples. Only the state is written; the matrices and body-axis velocities agree with it again
// after POSTINT.
void UPD_STATE(const RunViews& V, float DT, double H, I32 M, I32 N, I32 NLAST, I32 KSTEP) {
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<const I32>(V.isys));
  const I32 nbdy = isys(sy::NBDY), nikbdy = isys(sy::NIKBDY);
  const View1<const I32> kbdy = V.kbdy;
  const auto ipar = layout::record_view(dynarr::intint::kLayout, View1<const I32>(V.ipar));
  const I32 nblk = ipar(intpar::kBlockLength), ngrp = ipar(intpar::kGroupsPerObject);
  const std::span<const I32> ichan = V.ichan.all();
  const std::span<const I32> icomp = V.icomp.all();
  const std::span<float> buffer = V.buffer.all();
  const View1<double> state = V.state;
  static constexpr std::array<I32, 6> kCodes = {1, 2, 3, 4, 5, 6};
  const double tau = (M - 1) * H / DT;
  for (I32 b = 1; b <= nbdy; ++b) {
    const auto rec = sysdb::record(sysdb::kbdy::kLayout, kbdy, b, nikbdy);
    if (rec(sysdb::kbdy::IBDTYP) != sysdb::body_type::kMotionAsInput ||
        rec(sysdb::kbdy::IMOTIN) != 1) {
      continue;
    }
    // The parabola needs a sample on either side of its centre. At the first and the last step the
    // window moves one slot inward and v shifts to match: in step 1 the centre is slot 2, and tau
    // = 0 gives v = -1, the sample in slot 1.
    I32 centre = KSTEP;
    double v = tau;
    if (N == 1) {
      centre = 2;
      v = tau - 1;
    } else if (N == NLAST) {
      centre = KSTEP - 1;
      v = tau + 1;
    }
    std::array<std::array<float, 6>, 3> p{};
    for (I32 k = 0; k < 3; ++k) {
      IOBUFF(2, p.at(static_cast<std::size_t>(k)), 6, kCodes, ChannelGroup::kGlobalPosition, b,
             centre - 1 + k, nblk, ichan, icomp, ngrp, buffer);
    }
    const bs::Record<double> s = sysdb::record(bs::kLayout, state, b, bs::kWords);
    for (I32 j = 1; j <= 6; ++j) {
      const float lo = View1<float>(p.at(0))(j), mid = View1<float>(p.at(1))(j),
                  hi = View1<float>(p.at(2))(j);
      // Samples 0, 1 and 4 give k = 1 and l = 2. At v = 0.5 the position is 1 + 1 + 0.25 = 2.25
      // and the velocity 3 / DT; the division is needed because v counts in steps of DT.
      const double k = (hi + lo) / 2.0F - mid;
      const double l = (hi - lo) / 2.0F;
      s.at(bs::kX, j - 1) = mid + l * v + k * v * v;
      s.at(bs::kXDot, j - 1) = (l + 2 * k * v) / DT;
    }
  }
}

}  // namespace orva
