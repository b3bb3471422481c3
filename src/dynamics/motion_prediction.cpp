/*
 * Builds the total motion afresh at each call. PREMO1 copies the low-frequency arrays of all
 * bodies, then, for each body with a wave-frequency channel group, fetches three samples, fits
 * them to the sub-step, ramps the result and hands it to add_wave_frequency_motion. The
 * low-frequency arrays are read but not changed, so no wave motion builds up from one sub-step to
 * the next. PREPAC stands apart: it refreshes BODTRA and VELLOC, which PREMO1 takes as input, from
 * the state.
 */
#include "dynamics/motion_prediction.h"

#include <algorithm>
#include <array>

#include "base/errmes.h"
#include "base/views.h"
#include "forces/sample_interpolation.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/load_ramp.h"
#include "numerics/rotations.h"
#include "numerics/vector_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/run_views.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace da = dynarr;
namespace bs = body_state;

// The six component codes of the pregenerated wave-frequency motion, and the order of the load
// ramp.
constexpr std::array<I32, 6> kCodes = {1, 2, 3, 4, 5, 6};
constexpr I32 kRampOrder = 4;

// No length is checked here: both views must hold at least n values.
void copy_values(const View1<const double>& from, const View1<double>& to, I32 n) {
  std::copy(from.begin(), from.begin() + n, to.begin());
}

}  // namespace

// State words 1 to 3 are the position, 4 to 6 the angles, 7 to 9 the global velocity and 10 to 12
// the angle rates. Translations are turned to global axes with T, the low-frequency attitude;
// angles and their rates are added as they are.
void add_wave_frequency_motion(std::span<const float> VALUES, std::span<const float> RATES,
                               std::span<const float> ACC, std::span<const double> T,
                               std::span<double> STATOT, std::span<double> VELTOT,
                               std::span<double> ACCTOT, std::span<double> TRATOT) {
  const View1<const float> values(VALUES), rates(RATES), acc(ACC);
  const View1<double> s(STATOT), veltot(VELTOT), acctot(ACCTOT);
  std::array<float, 9> t{};
  std::transform(T.begin(), T.begin() + 9, t.begin(), [](double v) { return static_cast<float>(v); });
  std::array<float, 3> turned{};
  TRGLOB(t, values.span(1, 3), turned);
  for (I32 j = 1; j <= 3; ++j) {
    s(j) += View1<float>(turned)(j);
    s(3 + j) += values(3 + j);
  }
  TRGLOB(t, rates.span(1, 3), turned);
  for (I32 j = 1; j <= 3; ++j) {
    s(6 + j) += View1<float>(turned)(j);
    s(9 + j) += rates(3 + j);
  }
  for (I32 j = 1; j <= 6; ++j) acctot(j) += acc(j);
  // This must follow both loops, as it uses the summed angles. The matrix comes before TTV3, which
  // turns the global velocity just copied into VELTOT back to body axes with it.
  D_TRAMAT(s.span(4, 3), TRATOT);
  std::copy(s.ptr(7), s.ptr(10), veltot.begin());
  TTV3(veltot.span(1, 3), TRATOT);
  D_TRANGV(s.span(4, 3), s.span(10, 3), veltot.span(4, 3));
}

void PREMO1(const RunViews& V, float DT, I32 K, I32 N, I32 ISUB, I32 NSUB, I32 NTCL, I32 STORE,
            I32 LPU, I32& ierr) {
  const RunViews& a = V;
  const I32 nbdy = layout::record_view(sysdb::isys::kLayout, a.isys)(sysdb::isys::NBDY);
  const float h = DT / static_cast<float>(NSUB);
  float r = 1.0F;
  // Beyond the ramp the factor stays 1, and with NTCL 0 CLUTSP is not called for a ramp of zero
  // length. Example: NTCL 10, DT 0.1, NSUB 2, N 3 and ISUB 2 give h 0.05, a ramp length of 1.0 and
  // a time of 0.2 + 0.05 = 0.25.
  if (N <= NTCL) {
    r = CLUTSP(static_cast<float>(NTCL) * DT,
               static_cast<float>(N - 1) * DT + static_cast<float>(ISUB - 1) * h, kRampOrder);
  }
  // Bodies skipped in the loop below keep these copies as their total motion.
  copy_values(a.bodtra, a.tratot, 9 * nbdy);
  copy_values(a.state, a.statot, 12 * nbdy);
  copy_values(a.velloc, a.veltot, 6 * nbdy);
  copy_values(a.accloc, a.acctot, 6 * nbdy);

  const auto ipar = layout::record_view(dynarr::intint::kLayout, View1<const I32>(a.ipar));
  const I32 nblk = ipar(intpar::kBlockLength), ngrp = ipar(intpar::kGroupsPerObject);
  const View1<const I32> ichan = a.ichan;
  const std::span<const I32> icomp = a.icomp.all();
  const std::span<float> buffer = a.buffer.all();
  const View1<const double> bodtra = a.bodtra;
  const View1<double> statot = a.statot, veltot = a.veltot;
  const View1<double> acctot = a.acctot, tratot = a.tratot;
  for (I32 b = 1; b <= nbdy; ++b) {
    if (ichan(static_cast<I32>(channel_word(b, ngrp, ChannelGroup::kWaveFrequencyMotion, 1))) <=
        0) {
      continue;
    }
    // The samples: the step's own three times on the first sub-step, else three steps around
    // it (from the run's first three steps on its first step).
    std::array<std::array<float, 6>, 3> p{};
    // Example for a later sub-step: K 5 reads slots 4, 5 and 6, so slot K + 1 must already be
    // filled; on step 1 there is no earlier slot, so 1, 2 and 3 are read and option 1 is passed.
    const bool single = ISUB == 1;
    const I32 option = !single && N == 1 ? 1 : 2;
    const I32 first = single ? K : N == 1 ? 1 : K - 1;
    I32 label = 520;
    for (I32 s = 0; s < 3; ++s) {
      if (!single) label = 521 + s;
      if (single && s > 0) {
        p.at(static_cast<std::size_t>(s)) = p.at(0);
        continue;
      }
      IOBUFF(2, p.at(static_cast<std::size_t>(s)), 6, kCodes, ChannelGroup::kWaveFrequencyMotion, b,
             first + s, nblk, ichan.all(), icomp, ngrp, buffer);
    }
    std::array<float, 6> values{}, rates{}, acc{}, unused{};
    I32 status = 0;
    FOINT(6, DT, h, ISUB, option, p.at(0), p.at(1), p.at(2), values, rates, LPU, status);
    // The acceleration term: the same fit of the velocity taken three times.
    if (status >= 0) FOINT(6, DT, h, ISUB, option, rates, rates, rates, acc, unused, LPU, status);
    // On a failure the bodies before this one are complete, while this one and those after it hold
    // the low-frequency motion alone.
    if (status < 0) {
      ierr = -1;
      ERRMES("PREMO1", label, LPU, ierr);
      return;
    }
    for (std::size_t j = 0; j < 6; ++j) {
      values.at(j) *= r;
      rates.at(j) *= r;
      acc.at(j) *= r;
    }
    // The values go back to slot K of the same group; the rates and accelerations are not stored.
    if (STORE != 0) {
      IOBUFF(1, values, 6, kCodes, ChannelGroup::kWaveFrequencyMotion, b, K, nblk, ichan.all(),
             icomp, ngrp, buffer);
    }
    add_wave_frequency_motion(values, rates, acc, sysdb::record(bodtra, b, 9).all(),
                              sysdb::record(bs::kLayout, statot, b, bs::kWords).words().all(),
                              sysdb::record(veltot, b, 6).all(),
                              sysdb::record(acctot, b, 6).all(), sysdb::record(tratot, b, 9).all());
  }
}

void PREPAC(I32 NBDY, std::span<const I32> MOTMOD, std::span<const double> STATE,
            std::span<double> BODTRA, std::span<double> VELLOC) {
  const View1<const I32> motmod(MOTMOD);
  for (I32 b = 1; b <= NBDY; ++b) {
    const bs::Record<const double> s = sysdb::record(bs::kLayout, View1<const double>(STATE), b, bs::kWords);
    const View1<double> t = sysdb::record(View1<double>(BODTRA), b, 9);
    const View1<double> v = sysdb::record(View1<double>(VELLOC), b, 6);
    // Other bodies keep the BODTRA and angular velocity they came with, so their matrix must be
    // filled before the call.
    if (motmod(b) == 1) {
      D_TRAMAT(s.span(bs::kRoll, 3), t.all());
      D_TRANGV(s.span(bs::kRoll, 3), s.span(bs::kRollRate, 3), v.span(4, 3));
    }
    // Three global velocity words are copied and then turned in place, which needs the matrix
    // rebuilt above.
    std::copy(s.ptr(bs::kXDot), s.ptr(bs::kRollRate), v.begin());
    TTV3(v.span(1, 3), t.all());
  }
}

}  // namespace orva
