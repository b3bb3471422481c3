/*
 * Brings the store from set-up data to the state a time integration starts from. PREINT drives the
 * work: it defines and clears the arrays, then fills them stage by stage, with later stages
 * reading what earlier ones left in IWA and a label naming the current stage for the error
 * message. INIRET and INRETH send their functions through resample_retardation, which uses one
 * shared set of growing work arrays, and measure the result with zero_sum_change. A negative
 * status ends the preparation at once, whereas the warning status lets the later stages run and is
 * handed over at the end. INIT_DMP stands apart and works on the coupling records its caller
 * passes.
 */
#include "dynamics/integration_preparation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "dynamics/positioning_initial_state.h"
#include "dynamics/time_integration.h"
#include "records/store_shorthands.h"
#include "runadmin/body_mass.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/nonlinear_body_start.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "signal/interpolation.h"
#include "dynamics/store_access.h"
#include "store/dms.h"
#include "waves/time_domain_waves.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using dyn::say;
namespace da = dynarr;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;
namespace kb = sysdb::kbdy;

// Words per retardation term in KRETF: force and velocity freedoms, points, place.
constexpr I32 kTermWords = 4;

// The spline's work, sized once per preparation to the longest function (the abscissae of the
// couplings' functions stay with the module for the rest of the run).
struct ResampleWork {
  // x and y hold the input points, xout the output abscissae; spline takes two words per input
  // point and slopes two per output point.
  std::vector<float> x, y, xout, spline, slopes;
};
ResampleWork& resample_work() {
  return module_instance<ResampleWork>([] { resample_work() = ResampleWork{}; });
}
// Grows the arrays and never shrinks them, so they may be longer than the current function: the
// point counts, not the vector sizes, say how much is valid. Growing can move the storage, so
// views of the arrays must be taken after this call.
void reserve_work(I32 nin, I32 nout) {
  ResampleWork& w = resample_work();
  const auto grow = [](std::vector<float>& v, I32 n) {
    if (std::ssize(v) < n) v.resize(static_cast<std::size_t>(n));
  };
  grow(w.x, nin);
  grow(w.y, nin);
  grow(w.spline, 2 * nin);
  grow(w.xout, nout);
  grow(w.slopes, 2 * nout);
}

// The share of a resampled kernel's integral that the zero-sum correction of its first value
// takes away, relative to the integral of its absolute value: the corrected kernel sums to zero,
// so the correction removes the whole integral, which a radiation kernel has near zero but a
// truncated or fitted kernel need not. Trapezoid rule, with the input's first value FIRST at
// zero lag; 0 for a kernel that is zero throughout.
float zero_sum_change(float first, const View1<const float>& out, I32 nout) {
  // The spacing is left out because it cancels in the ratio. Values 1, 2, 3, 2, 1, 0.5 give 0.5 +
  // 2 + 3 + 2 + 1 + 0.25 = 8.75 for both sums, a share of 1; values 4, -2, 0 give 2 - 2 + 0 = 0, a
  // share of 0.
  double integral = 0.5 * first, magnitude = 0.5 * std::abs(first);
  // Starts at 2 because out(1) already holds the corrected value, which would falsify the
  // integral; FIRST stands in for it.
  for (I32 k = 2; k <= nout; ++k) {
    const double w = k == nout ? 0.5 : 1.0;
    integral += w * out(k);
    magnitude += w * std::abs(out(k));
  }
  // The share lies between 0 and 1, and the test on magnitude keeps a zero kernel from dividing by
  // zero.
  return magnitude > 0.0 ? static_cast<float>(std::abs(integral) / magnitude) : 0.0F;
}

// Above this share the memory force of the corrected kernel acts as damping of the wrong sign.
constexpr float kZeroSumTolerance = 0.05F;

// The warning for a kernel whose correction exceeds the tolerance, on the print unit and, when
// that is another unit, on the screen. WHAT names the kernel's owner and degrees of freedom.
void warn_zero_sum(I32 LPU, const std::string& what, float share) {
  const std::string lines[] = {
      Line().a(" *** WARNING *** RETARDATION FUNCTION OF ").a(what).str(),
      Line().a("     FIRST VALUE SET TO MINUS THE SUM OF THE OTHERS CHANGES ITS INTEGRAL BY")
          .f(100.0 * share, 7, 1).a(" %").str(),
      Line().a("     OF THE INTEGRAL OF ITS ABSOLUTE VALUE: THE MEMORY FORCE MAY DAMP NEGATIVELY")
          .str()};
  for (const std::string& line : lines) {
    say(LPU, line);
    if (LPU != kConsoleOutput) say(kConsoleOutput, line);
  }
}

}  // namespace

I32 resample_retardation(std::span<const float> Y, I32 NIN, float DTAU, float DT,
                         std::span<float> OUT, I32 NOUT, I32 LPU) {
  // The work must be large enough before the views below are made, since a resize would leave them
  // pointing at released storage.
  reserve_work(NIN, NOUT);
  ResampleWork& w = resample_work();
  const View1<float> x(w.x), y(w.y), xout(w.xout);
  const View1<const float> in(Y);
  for (I32 k = 1; k <= NIN; ++k) {
    x(k) = static_cast<float>(k - 1) * DTAU;
    y(k) = in(k);
  }
  // Doubled in the work copy only. Y keeps its first value, which the callers read afterwards for
  // zero_sum_change. The doubled value shapes the curve between zero lag and the second sample;
  // the output at zero lag itself is replaced below.
  y(1) *= 2.0F;
  for (I32 k = 1; k <= NOUT; ++k) xout(k) = static_cast<float>(k - 1) * DT;
  float ypp1 = 0.0F, yppn = 0.0F;
  I32 status = 0;
  SPLIN3(NIN, NIN, w.x, w.y, w.spline, ypp1, yppn, 0, 0.0F, 0.0F, -1, NOUT, NOUT, w.xout, OUT,
         w.slopes, LPU, status);
  // Leaves before the correction, so a refused function has no first value computed from values
  // that were never filled in.
  if (status < 0) return status;
  const View1<float> out(OUT);
  float sum = 0.0F;
  for (I32 k = 2; k <= NOUT; ++k) sum += out(k);
  // With DTAU equal to DT, the input 1, 2, 3, 2, 1, 0.5 comes out as -8.5, 2, 3, 2, 1, 0.5. A
  // single output point becomes zero, as there are no others to sum.
  out(1) = -sum;
  return 0;
}

// Lays out one block per body in RRET: the input spacing, then each term's values followed by one
// free word. Two terms of 6 points from place 1 put the spacing in word 1, values in 2-7 and 9-14,
// and the next body's block at 16. The histories are packed the same way, without gaps, in an
// array that is only measured here, not written.
void INIRET(std::span<I32> IHIST, I32 NIKBDY, std::span<I32> KBDY, I32 NBDY,
            std::span<const I32> KRETF, std::span<const float> RETF, std::span<I32> KRRET,
            std::span<float> RRET, float DT, I32 HISTORY, I32 LPU, I32& ierr) {
  const View1<I32> ihist(IHIST), krret(KRRET);
  const View1<const I32> kretf(KRETF);
  const View1<const float> retf(RETF);
  const View1<float> rret(RRET);
  // Ends the whole routine through the callers' return; bodies handled before the overrun keep
  // their updated records.
  const auto overrun = [&](I32 array) {
    ierr = -1;
    ERRMES("PREINT", array, LPU, ierr);
  };
  I32 history = 1, place = 1, warning = 0;
  for (I32 b = 1; b <= NBDY; ++b) {
    const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, View1<I32>(KBDY), b, NIKBDY);
    const I32 npoints = kbdy(kb::kRetardationSteps);
    // A body without functions takes no room, and its IHIST pair and record words stay as they
    // were, so IHIST has to be cleared beforehand, as PREINT does.
    if (npoints < 1) continue;
    const I32 start = kbdy(kb::kRetardationStart);
    const float dtau = retf(start);
    const I32 length = resampled_length(npoints, dtau, DT);
    // Six values per time step are reserved. Two bodies of length 6 need 72: with HISTORY 71 the
    // first passes with 36 and the second fails, as 36 + 36 exceeds 71. The test comes before the
    // record is changed.
    if (history - 1 + 6 * length > HISTORY) return overrun(dynarr::kVelocityHistories);
    if (place > rret.size()) return overrun(690);
    ihist(2 * b - 1) = history;
    ihist(2 * b) = length;
    history += 6 * length;
    kbdy(kb::kRetardationBlock) = place;
    // A longer history length already in the record is kept; IHIST above gets this body's own
    // length regardless.
    kbdy(kb::kHistoryLength) = std::max(kbdy(kb::kHistoryLength), length);
    rret(place) = dtau;
    I32 next = place + 1;
    for (I32 t = 1; t <= kbdy(kb::kRetardationUse); ++t) {
      const I32 at = kbdy(kb::kFirstRetardationTerm) + kTermWords * (t - 1);
      const View1<const I32> term = kretf.part(at, kTermWords);
      const I32 n = term(3);
      const I32 nout = resampled_length(n, dtau, DT);
      // Counts the free word after the values too. Two bodies with one 6-point term each take 8
      // words apiece: with 15 words the second term starts at 10, and 10 + 6 = 16 is refused.
      if (next + nout > rret.size()) return overrun(690);
      if (at + kTermWords - 1 > krret.size()) return overrun(689);
      // The descriptor goes to the same position as in KRETF, so the body's first-term word serves
      // both tables.
      const View1<I32> out = krret.part(at, kTermWords);
      out(1) = term(1);
      out(2) = term(2);
      out(3) = nout;
      // The place is relative to the body's block and counted from 1, the spacing being word 1, so
      // a first term has place 2. The input descriptors count the same way, hence start + term(4)
      // - 1 for reading.
      out(4) = next - place + 1;
      // Starting from failure sends a term without points down the same path as one the spline
      // refuses, without calling the spline.
      I32 status = -1;
      if (n > 0) {
        status = resample_retardation(retf.span(start + term(4) - 1, n), n, dtau, DT,
                                      rret.span(next, nout), nout, LPU);
      }
      if (status < 0) {
        // The refused term keeps its descriptor and its room, so it acts as a zero function and
        // the places of later terms are unaffected.
        std::fill(rret.ptr(next), rret.ptr(next + nout), 0.0F);
        say(LPU, Line().a(" *** WARNING *** RETARDATION FUNCTION NOT RESAMPLED, BODY")
                     .i(b, 4).a(" TERM").i(t, 4).a(" POINTS").i(n, 6).str());
        warning = 1;
      } else {
        // The uncorrected first value has to come from RETF, because rret(next) now holds minus
        // the sum of the others.
        const float share =
            zero_sum_change(retf(start + term(4) - 1), rret.part(next, nout), nout);
        if (share > kZeroSumTolerance) {
          warn_zero_sum(LPU, Line().a("BODY").i(b, 4).a(" FORCE DOF").i(term(1), 2)
                                 .a(" VELOCITY DOF").i(term(2), 2).str(), share);
        }
      }
      next += nout + 1;
    }
    place = next;
  }
  // The warning is set last and only over a zero status, so it cannot hide a value the caller
  // already had in ierr.
  if (warning != 0 && ierr == 0) ierr = 1;
}

// Works in two passes: the first finds the longest input and output so that the work arrays grow
// once, the second resamples and packs the functions into ROUT one after another.
void INRETH(I32 NIKHCP, I32 NCPL, std::span<const I32> KHCPL, std::span<const float> RHCPL,
            std::span<I32> KOUT, std::span<float> ROUT, float DT, I32 LPU, I32& ierr) {
  const View1<const I32> khcpl(KHCPL);
  const View1<const float> rhcpl(RHCPL);
  const View1<I32> kout(KOUT);
  const View1<float> rout(ROUT);
  // The whole records are copied first, so words not rewritten below, including those of functions
  // without points, keep their input values. Counts and places are still read from KHCPL, never
  // from the copy being changed.
  std::copy(khcpl.begin(), khcpl.begin() + NIKHCP * NCPL, kout.begin());
  namespace kh = sysdb::khcpl;
  using KhcplRecord = layout::RecordOf<kh::kLayout, const I32>;
  // Each function has a pair of words, points then place, counted from offset 0: function 3 has
  // its points at offset 4 and its place at offset 5.
  const auto points = [](const KhcplRecord& rec, I32 e) {
    return rec.at(kh::kFirstSteps, 2 * (e - 1));
  };
  I32 nmax = 0, outmax = 0;
  for (I32 c = 1; c <= NCPL; ++c) {
    const auto rec = sysdb::record(kh::kLayout, khcpl, c, NIKHCP);
    const float dtau = rhcpl(rec(kh::kRealStart) + kh::kTimeStepOffset);
    for (I32 e = 1; e <= kh::kFunctions; ++e) {
      nmax = std::max(nmax, points(rec, e));
      outmax = std::max(outmax, resampled_length(points(rec, e), dtau, DT));
    }
  }
  reserve_work(nmax, outmax);
  I32 place = 1;
  for (I32 c = 1; c <= NCPL; ++c) {
    const auto rec = sysdb::record(kh::kLayout, khcpl, c, NIKHCP);
    const auto out = sysdb::record(kh::kLayout, kout, c, NIKHCP);
    const I32 start = rec(kh::kRealStart);
    const float dtau = rhcpl(start + kh::kTimeStepOffset);
    for (I32 e = 1; e <= kh::kFunctions; ++e) {
      const I32 n = points(rec, e);
      if (n < 1) continue;
      const I32 nout = resampled_length(n, dtau, DT);
      // Each function takes its values and two more words. Nine values at place 1 fill words 1-9
      // and the next function starts at 12; a ROUT of 10 words is refused, since 0 + 9 + 2 = 11.
      if (place - 1 + nout + 2 > rout.size()) {
        ierr = -1;
        ERRMES("PREINT", 713, LPU, ierr);
        return;
      }
      const I32 status =
          resample_retardation(rhcpl.span(start + rec.at(kh::kFirstSteps, 2 * (e - 1) + 1) - 1, n),
                               n, dtau, DT, rout.span(place, nout), nout, LPU);
      if (status < 0) {
        ierr = -1;
        ERRMES("INRETH", 100, LPU, ierr);
        return;
      }
      const I32 first_value = start + rec.at(kh::kFirstSteps, 2 * (e - 1) + 1) - 1;
      const float share = zero_sum_change(rhcpl(first_value), rout.part(place, nout), nout);
      if (share > kZeroSumTolerance) {
        warn_zero_sum(LPU, Line().a("HYDRODYNAMIC COUPLING").i(c, 4).a(" TERM").i(e, 3).str(),
                      share);
      }
      out.at(kh::kFirstSteps, 2 * (e - 1)) = nout;
      // Unlike the input place, which counts from the record's real start, this one counts from
      // the beginning of ROUT. Readers of the copied records must not add the real start, which
      // still refers to RHCPL.
      out.at(kh::kFirstSteps, 2 * (e - 1) + 1) = place;
      place += nout + 2;
    }
  }
}

// Changes the records in place and leaves the tensioner word of other coupling types alone: of
// types 1 to 10, only 2, 3 and 7 are cleared.
void INIT_DMP(I32 NIKCPL, std::span<I32> KCPL, I32 NCPL) {
  namespace kc = sysdb::kcpl;
  for (I32 c = 1; c <= NCPL; ++c) {
    const auto rec = sysdb::record(sysdb::kcpl::kLayout, View1<I32>(KCPL), c, NIKCPL);
    const I32 type = rec(kc::kType);
    if (type == kc::kSimpleWire || type == kc::kMultipleWire || type == kc::kLiftLine) {
      rec(kc::kTensionerBuilt) = 0;
    }
  }
}

// ierr is not reset here, so it should be 0 on entry: a success leaves it as it came, and a
// warning is passed on only over a 0.
void PREINT(std::span<I32> IWA, I32 LPU, I32& ierr) {
  I32 label = 0;
  // Reads label at the moment of failure, so every stage must set it before its first call that
  // can fail.
  const auto fail = [&] {
    ierr = -1;
    ERRMES("PREINT", label, LPU, ierr);
  };
  // The isys and kbdy views are used again after the new arrays are defined, which relies on a
  // definition leaving the existing arrays in place.
  const auto isys = layout::record_view(sysdb::isys::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  const I32 nbdy = isys(sy::NBDY), nikbdy = isys(sy::NIKBDY);
  const View1<I32> kbdy = dms::array_view<I32>(IWA, ip::KBDY);
  const auto ipar = layout::record_view(
      dynarr::intint::kLayout, View1<const I32>(dms::array_view<I32>(IWA, da::kIntegrationInts)));
  const float dt = layout::record_view(
      da::intreal::kLayout, dms::array_view<float>(IWA, da::kIntegrationReals))(da::intreal::DT);
  enum Kind : I32 { kInt, kReal, kDouble };
  // A count of zero still defines an array of one value, so later views of it have something to
  // refer to. Doubles are requested with two words per value. On failure label keeps the array's
  // number, which is what fail then reports.
  const auto define = [&](I32 number, Kind kind, I32 n) {
    label = number;
    I32 iptr = 0, status = 0;
    DEFAL1(IWA, number, std::max(n, 1), kind == kDouble ? 2 : 1, iptr, number, status);
    if (status < 0) return false;
    // DMSDEF leaves the storage of a new array as it was: clear it.
    const View1<I32> words = dms::array_view<I32>(IWA, number);
    // Clearing integer words serves all three kinds, since all bits zero is also 0.0 in single and
    // double precision.
    std::fill(words.begin(), words.end(), 0);
    return true;
  };
  // Ten words per element over all bodies; the start places set further down step by the same
  // rule, and the two must change together.
  I32 motion_words = 0;
  for (I32 b = 1; b <= nbdy; ++b)
    motion_words += 10 * sysdb::record(sysdb::kbdy::kLayout, kbdy, b, nikbdy)(kb::NELM);
  namespace ii = da::isys;
  const I32 nnchan = ipar(intpar::kChannels), nblk = ipar(intpar::kBlockLength);
  const auto table = std::to_array<std::tuple<I32, Kind, I32>>({
      {da::kResultBuffers, kReal, 2 * nnchan * nblk},
      {da::STATE, kDouble, 12 * nbdy},
      {da::BODMAS, kReal, 108 * nbdy},
      {da::BODTRA, kDouble, 9 * nbdy},
      {da::kRotationPairs, kDouble, 18 * nbdy},
      {da::ACCGLB, kDouble, 6 * nbdy},
      {da::VELLOC, kDouble, 6 * nbdy},
      {da::kVelocityHistory, kInt, 2 * nbdy},
      {dynarr::kVelocityHistories, kReal, isys(ii::kHistoryWords)},
      {670, kReal, 2 * nbdy},
      {671, kInt, isys(ii::kSpareArrayWords)},
      {da::kRetardationWork, kReal, isys(ii::kResampleWords)},
      {da::STASAV, kDouble, 12 * nbdy},
      {da::ACCSAV, kDouble, 6 * nbdy},
      {da::IPDPST, kInt, nbdy},
      {da::DPSTAT, kReal, isys(ii::kDpWords)},
      {682, kReal, isys(sy::NIXSTO)},
      {683, kReal, 11 * isys(sy::NCPL)},
      {da::STATOT, kDouble, 12 * nbdy},
      {da::kMotionStart, kInt, nbdy},
      {688, kReal, motion_words},
      {da::kRetardationTerms, kInt, isys(sy::NIKRET)},
      {da::kRetardationFunctions, kReal, isys(ii::kRetardationWords)},
      {da::TRATOT, kDouble, 9 * nbdy},
      {da::VELTOT, kDouble, 6 * nbdy},
      {da::ACCTOT, kDouble, 6 * nbdy},
      {719, kInt, 10 * isys(sy::NCPT)},
      {720, kReal, 20 * isys(sy::NCPT)},
      {da::STATEW, kDouble, 12 * nbdy},
      {da::TRAINT, kDouble, 9 * nbdy},
      {da::IAUXSY, kInt, nbdy},
      {da::kCouplingRecords, kInt, isys(sy::NIKHCPL) * isys(sy::NHCPL)},
      {da::kCouplingFunctions, kReal, isys(ii::kCouplingFunctionWords)}});
  for (const auto& [number, kind, n] : table) {
    if (!define(number, kind, n)) return fail();
    // The buffer settings follow the definition directly, so the channel count they hold is the
    // one the array was sized with.
    if (number == da::kResultBuffers) {
      SET_NNCHAN(nnchan);
      SET_IBUF(1);
    }
  }
  // The work tables of the time-domain wave step (cosine-series and visualisation methods).
  if (layout::record_view(
          da::simpar::kLayout,
          dms::array_view<I32>(IWA, da::kSimulationParameters))(da::simpar::METWAV) > 1) {
    I32 status = 0;
    define_wave_work_tables(IWA, LPU, label, status);
    if (status < 0) return fail();
  }
  const View1<I32> motion_start = dms::array_view<I32>(IWA, da::kMotionStart);
  // Bodies with 2, 0 and 3 elements start at 1, 21 and 21, in an array of 50 words; a body without
  // elements shares its place with the next.
  for (I32 b = 1, next = 1; b <= nbdy; ++b) {
    motion_start(b) = next;
    next += 10 * sysdb::record(sysdb::kbdy::kLayout, kbdy, b, nikbdy)(kb::NELM);
  }

  // The slender element arrays are looked up only when their total length is positive, otherwise
  // empty spans go in. The two slender length words passed along are the lengths of one element's
  // record, not the totals: three elements of 10 integers have a total of 30 but a record length
  // of 10.
  label = 300;
  I32 status = 0;
  const std::span<const I32> none_i;
  const std::span<const float> none_r;
  PRPEQM(nbdy, dms::array_view<I32>(IWA, ip::MOTMOD).all(), nikbdy, kbdy.all(), isys(sy::NIRBDY),
         dms::array_view<I32>(IWA, ip::IRBDY).all(), dms::array_view<float>(IWA, ip::RMAS).all(),
         dms::array_view<float>(IWA, ip::AMAS).all(), dms::array_view<float>(IWA, ip::COG).all(),
         isys(sysdb::isys_reader::kSlenderInts),
         isys(sy::NIKDHF) > 0 ? dms::array_view<I32>(IWA, ip::KDHF).all() : none_i,
         isys(sysdb::isys_reader::kSlenderReals),
         isys(sy::NIRDHF) > 0 ? dms::array_view<float>(IWA, ip::RDHF).all() : none_r,
         dms::array_view<float>(IWA, ip::RSML).all(), dms::array_view<float>(IWA, ip::POSINI).all(),
         dms::array_view<float>(IWA, da::BODMAS).all(), none_i, none_r,
         dms::array_view<double>(IWA, da::BODTRA).all(), none_r, LPU, status);
  if (status < 0) return fail();

  // Has to precede stage 600, where INIDYN reads the positions from STATE.
  label = 400;
  STAPOS(nbdy, dms::array_view<float>(IWA, ip::POSINI).all(),
         dms::array_view<double>(IWA, da::STATE).all(),
         dms::array_view<double>(IWA, da::STATOT).all(), 1, LPU, status);
  if (status < 0) return fail();

  label = 500;
  // Kept apart from status and ierr so that a term left at zero does not stop the later stages.
  I32 warning = 0;
  INIRET(dms::array_view<I32>(IWA, da::kVelocityHistory).all(), nikbdy, kbdy.all(), nbdy,
         dms::array_view<I32>(IWA, ip::KRETF).all(), dms::array_view<float>(IWA, ip::RETF).all(),
         dms::array_view<I32>(IWA, da::kRetardationTerms).all(),
         dms::array_view<float>(IWA, da::kRetardationFunctions).all(), dt,
         dms::array_view<float>(IWA, dynarr::kVelocityHistories).size(), LPU, warning);
  if (warning < 0) {
    // No call to fail here, because INIRET has already reported the number of the array that was
    // too short.
    ierr = warning;
    return;
  }

  label = 550;
  if (isys(sy::NHCPL) > 0) {
    INRETH(isys(sy::NIKHCPL), isys(sy::NHCPL), dms::array_view<I32>(IWA, ip::KHCPL).all(),
           dms::array_view<float>(IWA, ip::RHCPL).all(),
           dms::array_view<I32>(IWA, da::kCouplingRecords).all(),
           dms::array_view<float>(IWA, da::kCouplingFunctions).all(), dt, LPU, status);
    // INRETH has printed its own message by now; fail adds a second one with label 550, which
    // places it in the preparation.
    if (status < 0) return fail();
    const View1<float> work = dms::array_view<float>(IWA, da::kRetardationWork);
    std::fill(work.begin(), work.end(), 0.0F);
  }

  // Gives each positioned body its block in DPSTAT and its start in IPDPST, in body order, with 0
  // for a body that has none: starts of 1, 0 and 147 mean that the second body is not positioned.
  // The optional inputs are again empty spans when their length is zero.
  label = 600;
  INIDYN(isys.words().all(), nikbdy, kbdy.all(), isys(sy::NIRBDY),
         dms::array_view<I32>(IWA, ip::IRBDY).all(), dms::array_view<double>(IWA, da::STATE).all(),
         dms::array_view<float>(IWA, ip::RMAS).all(), dms::array_view<float>(IWA, ip::AMAS).all(),
         dms::array_view<float>(IWA, ip::COG).all(),
         isys(sy::NIKDYN) > 0 ? dms::array_view<I32>(IWA, ip::KDYN).all() : none_i,
         isys(sy::NIRDYN) > 0 ? dms::array_view<float>(IWA, ip::RDYN).all() : none_r, dt, nbdy,
         isys(sy::NIRTHR) > 0 ? dms::array_view<float>(IWA, ip::RTHR).all() : none_r,
         dms::array_view<I32>(IWA, da::IPDPST).all(), dms::array_view<float>(IWA, da::DPSTAT).all(),
         LPU, status);
  if (status < 0) return fail();

  label = 650;
  // The panel correction's objects were released at the end of the simulation's set-up; the
  // run needs them again, with the dynamic run's wave switch.
  if (isys(sy::kNbcBlockCount) > 0) {
    I32 nmax = 0;
    // INIT_NBC reads the data base through the integer view alone.
    INIT_NBC(3, RealView{}, IntView(IWA), {}, nikbdy, kbdy.all(), nbdy,
             dms::array_view<float>(IWA, ip::kEnvironment).all(), nmax, LPU, status);
    if (status < 0) return fail();
  }
  // Reached only when no stage has failed, so a status of 1 means the preparation ran to its end
  // with at least one retardation term left at zero.
  if (warning > 0 && ierr == 0) ierr = warning;
}

}  // namespace orva
