/*
 * Brings the bodies' surroundings up to the current time, solves for the accelerations and refuses
 * results that are out of range. GLBACC lends the context a set of run views and hands over to
 * accelerations, which runs ORVA_BODY, EQSOLVE, STORE_MOTIONS and CHECK_ACC in that order. Data
 * passes between them through the run's arrays, seen through the views. CTX.repeat_flag steers the
 * path: CHECK_ACC sets it, and ORVA_BODY then skips the updates and goes straight to SYMATR.
 * CTX.store_flag marks an evaluation whose motions are to be kept and is cleared once they are
 * stored.
 */
#include "dynamics/global_accelerations.h"

#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "cosim/hla_connections.h"
#include "dynamics/articulated_structures.h"
#include "dynamics/equations_of_motion.h"
#include "dynamics/external_functions_run.h"
#include "dynamics/motion_prediction.h"
#include "dynamics/time_integration.h"
#include "extlink/ext_states.h"
#include "numerics/vector_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/run_views.h"
#include "runadmin/sysdb_body.h"
#include "stationkeeping/general_line_forces.h"
#include "stationkeeping/heave_compensator.h"
#include "stationkeeping/tensioner_step.h"
#include "stationkeeping/winch_run.h"
#include "dynamics/store_access.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using dyn::say;
namespace da = dynarr;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace bs = body_state;

}  // namespace

void CHECK_ACC(std::span<const double> ACCLOC, float H, float GRAV, I32 NBDY, I32& REPEAT,
               I32 LPU) {
  REPEAT = 0;
  const View1<const double> acc(ACCLOC);
  // With GRAV 9.81 the translational limit is 9810, and with H 0.1 the rotational one is 0.7 /
  // 0.01 = 70.
  const double translational = 1000.0F * GRAV;
  const float h2 = H * H;
  const double rotational = 0.7 / h2;
  for (I32 b = 1; b <= NBDY; ++b) {
    for (I32 j = 1; j <= 6; ++j) {
      const double a = acc(6 * (b - 1) + j);
      // A value equal to its limit passes. A NaN compares false here, so it falls through and is
      // reported as out of range.
      if (std::abs(a) <= (j <= 3 ? translational : rotational)) continue;
      // REPEAT doubles as the mark that the heading is out, so several bad values share one
      // heading.
      if (REPEAT == 0) {
        say(LPU, "");
        say(LPU, " *** ERROR, CLOSE TO OVERFLOW, SIMULATION TERMINATED");
      }
      REPEAT = 1;
      say(LPU, Line().a(" Body number=").i(b, 3).a("  IDOF=").i(j, 2).a("   Corr. acc.=")
                   .e(a, 15, 6).str());
      say(LPU, " Lower routines are re-entered to produce test print");
      say(LPU, "");
    }
  }
}

void STORE_MOTIONS(const RunViews& V, I32 KSTEP) {
  const RunViews& m = V;
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<const I32>(m.isys));
  const I32 nbdy = isys(sy::NBDY), nikbdy = isys(sy::NIKBDY);
  const View1<const I32> kbdy = m.kbdy, motmod = m.motmod;
  const auto ipar = layout::record_view(dynarr::intint::kLayout, View1<const I32>(m.ipar));
  const I32 nblk = ipar(intpar::kBlockLength), ngrp = ipar(intpar::kGroupsPerObject);
  const std::span<const I32> ichan = m.ichan.all();
  const std::span<const I32> icomp = m.icomp.all();
  const std::span<float> buffer = m.buffer.all();
  const View1<const double> state = m.state;
  const View1<const double> accloc = m.accloc;
  const View1<const double> velloc = m.velloc;
  const View1<const double> statot = m.statot;
  const View1<const double> bodtra = m.bodtra;
  static constexpr std::array<I32, 6> kPlain = {1, 2, 3, 4, 5, 6};
  static constexpr std::array<I32, 6> kSeparated = {11, 12, 13, 14, 15, 16};
  for (I32 b = 1; b <= nbdy; ++b) {
    const bool six = motmod(b) == 1;
    const I32 n = six ? 6 : 3;
    const bool separated =
        sysdb::record(sysdb::kbdy::kLayout, kbdy, b, nikbdy)(sysdb::kbdy::IBDTYP) == 2;
    // A six-component body of type 2 uses codes 11 to 16 for position, acceleration and velocity;
    // its total position below keeps codes 1 to 6.
    const std::span<const I32> codes = six && separated ? kSeparated : kPlain;
    std::array<float, 6> values{};
    const auto store = [&](ChannelGroup group, const View1<const double>& from,
                           std::span<const I32> c) {
      for (I32 j = 1; j <= n; ++j) View1<float>{values}(j) = static_cast<float>(from(j));
      IOBUFF(1, values, n, c, group, b, KSTEP, nblk, ichan, icomp, ngrp, buffer);
    };
    store(ChannelGroup::kGlobalPosition,
          sysdb::record(bs::kLayout, state, b, bs::kWords).part(bs::kX, 6), codes);
    // TV6 works in place, so it gets a copy: ACCLOC must stay in body axes for CHECK_ACC, which
    // reads it after the storing.
    std::array<double, 6> global{};
    const View1<const double> a = sysdb::record(accloc, b, 6);
    std::copy(a.begin(), a.end(), global.begin());
    TV6(global, sysdb::record(bodtra, b, 9).all());
    store(ChannelGroup::kGlobalAcceleration, View1<const double>(global), codes);
    store(ChannelGroup::kLocalVelocity, sysdb::record(velloc, b, 6), codes);
    if (six) {
      store(ChannelGroup::kTotalPosition,
            sysdb::record(bs::kLayout, statot, b, bs::kWords).part(bs::kX, 6), kPlain);
    }
  }
}

void ORVA_BODY(EvaluationContext& CTX, I32 MATFLG, I32& ierr) {
  const std::span<I32> iwa = CTX.iwa;
  const RunViewsOf views(CTX.views, iwa);
  const RunViews& a = *views;
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<const I32>(a.isys));
  const bool dynamic = CTX.module == program_module::kDynamic;
  const float t = static_cast<float>(CTX.time);
  // label follows the stages reached, but ERRMES gets it just for the general lines and SYMATR.
  // After a full update a SYMATR failure shows 1000, on a repeat pass 0.
  I32 label = 0, status = 0;
  // The repeat pass leaves out all updates and assembles from the arrays as they stand.
  if (CTX.repeat_flag != 1) {
    if (dynamic) {
      const auto ipar = layout::record_view(dynarr::intint::kLayout, View1<const I32>(a.ipar));
      label = 400;
      UPD_STATE(a, CTX.dt, CTX.h, CTX.substep, CTX.step, ipar(dynarr::intint::NTSIM),
                CTX.block_index);
      label = 401;
      advance_tensioners(iwa, CTX.time, CTX.lpu, status);
      // Up to the compensators any nonzero status ends the update and is passed on as it came;
      // from the HLA step on, a negative one does.
      if (status != 0) {
        ierr = status;
        return;
      }
    }
    ARTSTR(1, CTX.time, iwa, CTX.lpu, status);
    if (status != 0) {
      ierr = status;
      return;
    }
    label = 950;
    if (dynamic) {
      const auto ipar = layout::record_view(dynarr::intint::kLayout, View1<const I32>(a.ipar));
      PREMO1(a, CTX.dt, CTX.block_index, CTX.step, CTX.substep, CTX.nextra,
             ipar(dynarr::intint::NTCL), CTX.store_flag, CTX.lpu, status);
      // The compensators run once the predicted motions have succeeded; the test below serves both
      // calls.
      if (status == 0) {
        label = 952;
        advance_compensators(iwa, CTX.time, CTX.h, CTX.lpu, status);
      }
      if (status != 0) {
        ierr = status;
        return;
      }
    }
    // rwa is the same storage as iwa read as floats, not a copy, so it shows what the calls above
    // wrote.
    const std::span<const float> rwa(reinterpret_cast<const float*>(iwa.data()), iwa.size());
    // The arrays' table serves only the per-body copies, which have no reader without a library.
    const std::span<const I32> pointers =
        EXTSTATES::copies_read() ? external_pointers(iwa) : std::span<const I32>{};
    EXTSTATES::UPD_EXT_DYN(iwa, rwa, pointers, t, CTX.step, CTX.substep, CTX.store_flag,
                           CTX.evaluation);
    const I32 ncpt = isys(sy::NCPT);
    // The winches sit under this test too, so a static run or one without coupling points skips
    // them.
    if (dynamic && ncpt > 0) {
      HLA_CTRLCON_STEP(isys(sy::NIKCPT), dms::array_view<const I32>(iwa, ip::KCPT).all(),
                       dms::array_view<float>(iwa, ip::RCPT).all(), isys.words().all(),
                       dms::array_view<const I32>(iwa, ip::KCPL).all(),
                       dms::array_view<double>(iwa, ip::RCPL).all(), CTX.dt, CTX.substep,
                       CTX.nextra, status);
      label = 100;
      if (status < 0) {
        ierr = status;
        return;
      }
      advance_winches(iwa, CTX.time, CTX.substep, CTX.evaluation, CTX.lpu, status);
      if (status < 0) {
        label = 110;
        ierr = status;
        return;
      }
    }
    label = 1000;
    if (isys(sy::NLGEN) > 0) {
      GELIFO(CTX.module, dynamic ? 1 : 0, iwa, CTX.time, CTX.h, CTX.substep, CTX.evaluation,
             CTX.new_time, CTX.store_flag, CTX.block_index, CTX.lpu, status);
      if (status < 0) {
        ierr = -1;
        ERRMES("ORVA_BODY", label, CTX.lpu, ierr);
        return;
      }
    }
  }
  SYMATR(CTX, MATFLG, status);
  if (status < 0) {
    ierr = -1;
    ERRMES("ORVA_BODY", label, CTX.lpu, ierr);
  }
}

namespace {

// CTX.views must be set on entry, which GLBACC sees to.
void accelerations(EvaluationContext& CTX, I32& ierr) {
  const RunViews& a = *CTX.views;
  const I32 nbdy = layout::record_view(sysdb::isys::kLayout, a.isys)(sy::NBDY);
  const float grav = layout::record_view(sysdb::env::kLayout, a.env)(sysdb::env::GRAV);
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("GLBACC", label, CTX.lpu, ierr);
  };
  constexpr I32 kMatrices = 1;
  // A flag left at 1 by an earlier failed call would make ORVA_BODY skip the updates.
  CTX.repeat_flag = 0;
  I32 status = 0;
  ORVA_BODY(CTX, kMatrices, status);
  if (status < 0) return fail(2000);
  EQSOLVE(a, kMatrices, CTX.lpu, status);
  if (status < 0) return fail(2500);
  // Storing comes before the guard, so motions that trip CHECK_ACC are in the result buffers as
  // well.
  if (CTX.store_flag != 0) STORE_MOTIONS(a, CTX.block_index);
  // Cleared this late because ORVA_BODY hands the flag on to PREMO1, UPD_EXT_DYN and GELIFO. A
  // failure above leaves it set.
  CTX.store_flag = 0;
  // The guard writes straight into CTX.repeat_flag, which turns the next ORVA_BODY into the short
  // pass.
  CHECK_ACC(a.accloc.all(), CTX.h, grav, nbdy, CTX.repeat_flag, CTX.lpu);
  if (CTX.repeat_flag == 0) return;
  // The diagnostic pass: forces and matrices only, with the force sums' test print.
  ORVA_BODY(CTX, kMatrices, status);
  // The evaluation fails whatever status the second pass gives, since the accelerations were
  // already out of range.
  fail(2000);
}

}  // namespace

void GLBACC(EvaluationContext& CTX, I32& ierr) {
  // Outside the time loop the views are made for this evaluation and handed down with it.
  if (CTX.views != nullptr) check_run_views(*CTX.views);
  const RunViewsOf views(CTX.views, CTX.iwa);
  // The caller's pointer is put back at the end, because views made here die with this call while
  // CTX lives on.
  const RunViews* const given = CTX.views;
  CTX.views = views.get();
  accelerations(CTX, ierr);
  CTX.views = given;
}

}  // namespace orva
