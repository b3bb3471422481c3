/*
 * Works out how many words the time-domain arrays need and divides the remaining work space into
 * result blocks. DEFWRK sizes the retardation, coupling, positioning and scratch arrays, using
 * CALRET and CARETH, and leaves the sizes in ISYS. DEFSEQ reads those words, adds the wave arrays
 * for the chosen method, subtracts the total from the free space and lets result_blocks pick the
 * block length. DEFWRK therefore has to run before DEFSEQ on the same work array.
 */
#include "runsetup/work_sizes.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/channel_group_rows.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runsetup/setup_records.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace da = dynarr;

// Shortest result block, in time steps; result_blocks gives up when a further split would go below
// it.
constexpr I32 kMinimumBlock = 4;

// Outlives a call, so the value passes from body to body and from one CALRET call to the next
// until it is reset.
struct RetardationState {
  float step = 0.0f;  // the last retardation time step CALRET met
};
// Declared ahead because the accessor registers this function while the function itself calls the
// accessor.
void reset_retardation_state();
RetardationState& retardation_state() {
  return module_instance<RetardationState>(reset_retardation_state);
}
void reset_retardation_state() { retardation_state() = {}; }

// Positions are computed in 64 bits and narrowed only here, for the view's index.
I32 word_of(View1<const I32> a, I64 pos) { return a(static_cast<I32>(pos)); }

// Keeps a size at one word or more, so an empty array still has its place in the sum.
I64 mx(I64 x) { return x > 1 ? x : 1; }

}  // namespace

// Adds up resampled lengths. A body of kind 2 contributes one word to S1 plus t + 1 for each term:
// terms of 100 and 50 steps give 1 + 101 + 51 = 153. S4 grows by six times the body's longest
// history, and LMAX is the longest length met in any body.
void CALRET(I32 NIKBDY, std::span<const I32> KBDY, I32 NBDY, std::span<const I32> KRETF,
            std::span<const float> RETF, std::span<const float> A658, I32 NGRP,
            std::span<const I32> IACT, I32& S1, I32& LMAX, I32& S4) {
  const View1<const I32> kbdy(KBDY), kretf(KRETF), iact(IACT);
  const View1<const float> retf(RETF);
  const auto a658 = layout::record_view(da::intreal::kLayout, View1<const float>(A658));
  const float dt = a658(da::intreal::DT);
  float& c = retardation_state().step;
  S1 = LMAX = S4 = 0;
  for (I32 b = 1; b <= NBDY; ++b) {
    const auto rec = sysdb::record(kb::kLayout, kbdy, b, NIKBDY);
    const auto k = [&](kb::Word w) { return rec(w); };
    I32 m = 0;
    if (setup::act(iact, NGRP, b, ChannelGroup::kRetardationForce) == 2) {
      // Kept beyond this body: a later body that is not of kind 2 has its length resampled from
      // the step last read here.
      c = retf(k(kb::kRetardationStart));
      S1 += 1;
      const I32 terms = std::max(k(kb::kRetardationUse), 0);
      const I32 first = k(kb::kFirstRetardationTerm);
      for (I32 j = 1; j <= terms; ++j) {
        // Four words per term, the length being two words after the first.
        const I32 h = kretf(first + 4 * (j - 1) + 2);
        const I32 t = resampled_length(h, c, dt);
        S1 += t + 1;
        m = std::max(m, t);
        // The length before resampling counts too, as it is the greater one when the new step is
        // coarser.
        LMAX = std::max({LMAX, h, t});
      }
    }
    const I32 l = resampled_length(k(kb::kRetardationSteps), c, dt);
    LMAX = std::max(LMAX, l);
    S4 += 6 * std::max(m, l);
  }
}

// Each of the K129 records has K128 words and up to 36 function lengths. D is the sum of the
// resampled lengths, T the same sum with two more words per function: lengths 50 and 30 give D =
// 80 and T = 84.
void CARETH(std::span<const float> A658, I32 K128, I32 K129, std::span<const I32> KHCPL,
            std::span<const float> RHCPL, I32& T, I32& D) {
  const View1<const I32> khcpl(KHCPL);
  const View1<const float> rhcpl(RHCPL);
  const float dt =
      layout::record_view(da::intreal::kLayout, View1<const float>(A658))(da::intreal::DT);
  T = D = 0;
  for (I32 r = 1; r <= K129; ++r) {
    const I64 base = static_cast<I64>(r - 1) * K128;
    const auto w = [&](I32 k) { return word_of(khcpl, base + k); };
    const float c = rhcpl(w(15) + 36);
    for (I32 j = 0; j <= 17; ++j) {
      // Words 17 to 87 in steps of two; a length of zero or less marks no function and takes no
      // room.
      for (const I32 h : {w(17 + 4 * j), w(19 + 4 * j)}) {
        if (h <= 0) continue;
        const I32 a = resampled_length(h, c, dt);
        D += a;
        T += a + 2;
      }
    }
  }
}

// Leaves its results in ISYS and sets ierr to 0 at the end. With an unusable time step it returns
// -1 before any size is written.
void DEFWRK(std::span<I32> IWA, I32 LPU, I32& ierr) {
  (void)LPU;
  namespace ip = sysdb::ipdms;
  const auto ikey = layout::record_view(sy::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  const auto a650 = layout::record_view(da::simpar::kLayout,
                                        dms::array_view<const I32>(IWA, da::kSimulationParameters));
  const auto a658 = layout::record_view(da::intreal::kLayout,
                                        dms::array_view<const float>(IWA, da::kIntegrationReals));
  const View1<const I32> iact = dms::array_view<const I32>(IWA, da::kChannelKinds);
  const View1<const I32> imeth = dms::array_view<const I32>(IWA, da::kMethodTable);
  const View1<const I32> kbdy = dms::array_view<const I32>(IWA, ip::KBDY);
  const View1<const I32> irbdy = dms::array_view<const I32>(IWA, ip::IRBDY);
  // The resampled lengths divide by the time step.
  if (!(a658(da::intreal::DT) > 0.0f)) {
    ierr = -1;
    return;
  }
  const I32 nbdy = ikey(sy::NBDY), nikbdy = ikey(sy::NIKBDY), nirbdy = ikey(sy::NIRBDY);
  I32 s1 = 0, lmax = 0, s4 = 0;
  CALRET(nikbdy, kbdy.all(), nbdy, dms::array_view<const I32>(IWA, ip::KRETF).all(),
         dms::array_view<const float>(IWA, ip::RETF).all(), a658.words().all(), kChannelGroupCount,
         iact.all(), s1, lmax, s4);
  ikey(da::isys::kHistoryWords) = s4;
  ikey(da::isys::kRetardationWords) = s1;
  ikey(da::isys::kLongestHistory) = lmax;
  // The scratch array gets the largest single need and not the sum; the steps below can only raise
  // w. It is kept in 64 bits until it is stored.
  I64 w = std::max<I64>(6 * static_cast<I64>(lmax), 1);
  I32 t = 0, d = 0;
  if (ikey(sy::NHCPL) > 0) {
    CARETH(a658.words().all(), ikey(sy::NIKHCPL), ikey(sy::NHCPL),
           dms::array_view<const I32>(IWA, ip::KHCPL).all(),
           dms::array_view<const float>(IWA, ip::RHCPL).all(), t, d);
    if (d > lmax) w = std::max<I64>(w, 5 * static_cast<I64>(d));
  }
  ikey(da::isys::kCouplingFunctionWords) = t;
  I32 k = 0, dp = 0, p = 0, q = 0;
  bool drift = false;
  for (I32 b = 1; b <= nbdy; ++b) {
    const auto rec = sysdb::record(kb::kLayout, kbdy, b, nikbdy);
    const auto kw = [&](kb::Word word) { return rec(word); };
    k = std::max({k, kw(kb::kWindDirections), kw(kb::kLinearCurrentDirections),
                  kw(kb::kQuadraticCurrentDirections)});
    if (sysdb::record(sysdb::irbdy::kLayout, irbdy, b, nirbdy)(sysdb::irbdy::kDpGroup) == 1) {
      static constexpr I32 kDpWords[] = {146, 109, 95, 59, 146};
      // The controller type sits in the body's positioning record, found through its KBDY word.
      const I32 kind = dms::array_view<const I32>(IWA, ip::KDYN)(
          static_cast<I32>(layout::word_index(kw(kb::kDpRecord), sysdb::kdyn::kController)));
      // The table runs from type 1, so types outside 1 to 5 must not reach it. Needs are added
      // over the bodies: types 1 and 2 together take 146 + 109 = 255 words.
      if (kind >= 1 && kind <= 5) dp += View1{std::span(kDpWords)}(kind);
    }
    if (setup::meth(imeth, kChannelGroupCount, b, ChannelGroup::kWaveDriftForce, 1) == 1) {
      drift = true;
      p = std::max(p, kw(kb::kDriftDirections));
      q = std::max(q, kw(kb::kDriftFrequencies));
    }
  }
  w = std::max({w, 2 * static_cast<I64>(k), 30 * static_cast<I64>(ikey(sy::MAXTHR))});
  ikey(da::isys::kDpWords) = std::max(dp, 1);
  const I32 iirw = ikey(sy::IIRW);
  if (drift && iirw >= 1) {
    const I32 nt = a650(da::simpar::NT);
    // nt / 2 drops the remainder before doubling: p = 12 and nt = 4096 give 60 + 4096 + 2 = 4158
    // words.
    I64 x = 5 * static_cast<I64>(p) + 2 * static_cast<I64>(nt / 2) + 2;
    const View1<const I32> iirwav = dms::array_view<const I32>(IWA, ip::IIRWAV);
    const I32 spectrum = sysdb::record(sysdb::iirwav::kLayout, iirwav, iirw,
                                       sysdb::iirwav::kRecordWords)(sysdb::iirwav::kWindSpectrum);
    if (spectrum < sysdb::iirwav::kNumericSpectrum) x += q;
    w = std::max(w, x);
  }
  ikey(da::isys::kSpareArrayWords) = 1;
  // The ISYS word has 32 bits, so a greater need is cut to the largest value instead of wrapping
  // to a negative size.
  ikey(da::isys::kResampleWords) = static_cast<I32>(std::min<I64>(w, INT32_MAX));
  ierr = 0;
}

// Tries two blocks, then three and so on, and takes the first that fits, which is the longest
// block possible. The length is NT / k rounded up, so k blocks always cover the run. With NT =
// 1000, 10 channels and 5000 words, k = 2, 3 and 4 need 10040, 6740 and 5080; k = 5 needs 4100,
// giving B = 200 and K = 5. On failure B and K are untouched.
bool result_blocks(I64 AVAILABLE, I32 NT, I32 NNCHAN, I32& B, I32& K, I64& NEED) {
  const I64 a = NNCHAN;
  for (I32 k = 2;; ++k) {
    const I32 b = (NT - 1) / k + 1;
    if (b < kMinimumBlock) {
      // The least need of the block lengths that could be had: the room to make.
      NEED = 0;
      // The need falls and then rises again as blocks get shorter, so the last one tried is not
      // the least: for NT = 1000 and 10 channels, 32 blocks need 1280 words but 333 blocks need
      // 6740. NEED stays 0 when not even two blocks are possible.
      for (I32 j = 2; (NT - 1) / j + 1 >= kMinimumBlock; ++j) {
        const I64 need = 2 * a * ((NT - 1) / j + 1) + 2 * a * j;
        if (NEED == 0 || need < NEED) NEED = need;
      }
      return false;
    }
    NEED = 2 * a * b + 2 * a * k;
    if (NEED <= AVAILABLE) {
      B = b;
      K = k;
      return true;
    }
  }
}

// Changes only three words of the integration table, and those only on success. The reserve must
// be complete before the blocks are chosen, since they may take all that is left.
void DEFSEQ(std::span<I32> IWA, I32 LPU, I32& ierr) {
  namespace ip = sysdb::ipdms;
  const auto ikey = layout::record_view(sy::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const auto a650 = layout::record_view(da::simpar::kLayout,
                                        dms::array_view<const I32>(IWA, da::kSimulationParameters));
  const auto a657 =
      layout::record_view(da::intint::kLayout, dms::array_view<I32>(IWA, da::kIntegrationInts));
  const View1<const I32> a655 = dms::array_view<const I32>(IWA, da::kChannelTable);
  const View1<const I32> kbdy = dms::array_view<const I32>(IWA, ip::KBDY);
  // Both the free pointer's word and the last word count, hence the + 1.
  const I64 free = static_cast<I64>(DMSGET(IWA, dms::kPointers, dms::kWorkSize.position())) -
                   DMSGET(IWA, dms::kPointers, dms::kFreePointer.position()) + 1;
  const I64 n = ikey(sy::NBDY), nikbdy = ikey(sy::NIKBDY);
  const auto K = [&](layout::word_t<sy::kLayout> w) { return static_cast<I64>(ikey(w)); };
  const I32 metwav = a650(da::simpar::METWAV);
  const I32 nt = a650(da::simpar::NT);

  // Always.
  I64 elements = 0;
  for (I64 b = 1; b <= n; ++b)
    elements += sysdb::record(kb::kLayout, kbdy, b, static_cast<I32>(nikbdy))(kb::NELM);
  // Several terms are ISYS words set by DEFWRK; old values there would give a wrong reserve
  // without any error.
  I64 reserve = 361 * n + 30 * K(sy::NCPT) + 10 * elements + K(da::isys::kResampleWords) +
                mx(11 * K(sy::NCPL)) + mx(K(sy::NIKHCPL) * K(sy::NHCPL)) +
                mx(K(sy::NIKRET)) + mx(K(sy::NIXSTO)) + mx(K(da::isys::kHistoryWords)) +
                mx(K(da::isys::kSpareArrayWords)) + mx(K(da::isys::kDpWords)) +
                mx(K(da::isys::kRetardationWords)) + mx(K(da::isys::kCouplingFunctionWords));

  // The selected sea state and regular wave.
  const bool irr = ikey(sy::IIRW) >= 1, reg = ikey(sy::IREW) >= 1;
  // Counts of an unselected sea state or regular wave stay 0. Where both are selected, the
  // expressions below take the irregular sea first.
  I64 d13 = 0, d14 = 0, nc = 0, swell = 0;
  if (irr) {
    const auto rec =
        sysdb::record(sysdb::iirwav::kLayout, dms::array_view<const I32>(IWA, ip::IIRWAV),
                      ikey(sy::IIRW), sysdb::iirwav::kRecordWords);
    d13 = rec(sysdb::iirwav::kWindDirections);
    d14 = rec(sysdb::iirwav::kSwellDirections);
    swell = rec(sysdb::iirwav::kSwellSpectrum);
  }
  if (reg) {
    nc = sysdb::record(sysdb::irewav::kLayout, dms::array_view<const I32>(IWA, ip::IREWAV),
                       ikey(sy::IREW), sysdb::irewav::kRecordWords)(sysdb::irewav::kComponents);
  }

  // Frequencies.
  I64 u = 0, v = 0;
  // Methods 3 and 4 bring their own frequency counts; the others use nt / 2 + 1, so 4096 steps
  // give 2049. Without swell v is 0 for those.
  if (metwav == 3 || metwav == 4) {
    u = a650(da::simpar::NWT1);
    v = a650(da::simpar::NWT2);
  } else {
    u = nt / 2 + 1;
    v = irr && swell > 0 ? u : 0;
  }
  I64 w1 = 1;
  // Methods 0 and 1 pass through this section only, 2 and 3 also through the next two, and 4
  // through the second and the last. w1 carries over between sections, so their order matters.
  if (metwav >= 0 && metwav <= 3) {
    reserve += irr ? 5 + mx(3 * d13) : reg ? 5 + mx(3 * nc) : 5 + mx(K(da::isys::kCouplingFunctionWords));
    const I64 i = irr ? 3 * d14 : 1;
    I64 e = 1, d = 1;
    if (metwav == 3) {
      e = reg ? u * nc : 1;
    } else {
      e = irr ? u * d13 : reg ? u * nc : 1;
      d = irr ? mx(d14 * u) : 1;
    }
    I64 a = 0;
    if (irr) {
      a = d14 * v;
      e += d + mx(u * d13);
    } else {
      a = reg ? mx(u * nc) : mx(d);
      e += d + a;
    }
    w1 = mx(a);
    reserve += 5 + (i < 2 ? 2 : i + 1) + 2 * (e + w1);
  }
  if (metwav >= 2 && metwav <= 4) {
    I64 b = 1, d = 0;
    bool distributed = false;
    // One record beyond the bodies, for the origin. b and d become the largest number of stored
    // channels in any record, not the sum.
    for (I64 r = 1; r <= n + 1; ++r) {
      const auto stored = [&](ChannelGroup g) {
        return word_of(a655, channel_word(static_cast<I32>(r), kChannelGroupCount, g, 1));
      };
      b = std::max<I64>(b, stored(ChannelGroup::kWaveElevation));
      d = std::max<I64>(d, stored(ChannelGroup::kWaveParticleMotion));
      distributed = distributed || stored(ChannelGroup::kElementWaveKinematics) > 0;
    }
    // Element kinematics may need six components even where no record stores particle motion.
    if (distributed) d = std::max<I64>(d, 6);
    reserve += std::max<I64>(b + 1, 2) + std::max<I64>(d + 1, 7);
    if (metwav == 4) {
      w1 = 1;
      const I64 o = a650(da::simpar::kActiveComponents);
      reserve += 2 * (mx(b * o) + mx(d * o) + mx(o));
    } else {
      const I64 m = std::max(u, v), d2 = d * m;
      const I64 f = irr ? mx(u * d13) : reg ? mx(u * nc) : mx(d2);
      const I64 g = irr ? v * d14 : reg ? 1 : f;
      reserve += (b * m > 0 ? 2 * b * m : 2) + (d2 > 0 ? 2 * d2 : 2) + 2 * f;
      w1 = mx(g);
    }
    reserve += 2 * w1;
  }
  if (metwav == 2 || metwav == 3) {
    I64 bp = 0;
    if (irr) {
      bp = d14 * v;
      reserve += 2 * mx(u * d13);
    } else {
      // With neither sea selected, this rests on the w1 left by the section above.
      bp = reg ? mx(u * nc) : mx(w1);
      reserve += 2 * bp;
    }
    const I64 av = mx(bp);
    const I64 e = irr ? mx(u * d13) : reg ? mx(u * nc) : av;
    const I64 h = irr ? mx(std::max(u, v) * std::max(d13, d14)) : reg ? mx(std::max(u, v) * nc) : mx(e);
    reserve += 2 * (u + h) + 2 * (av + e);
    I64 vv = 0;
    if (!irr) {
      const I64 h2 = reg ? mx(nc) : mx(h);
      reserve += 2 * h2;
      vv = h2;
    } else {
      vv = metwav == 2 ? u : v;
      reserve += 2 * mx(u);
    }
    reserve += 2 * mx(vv) + (reg ? mx(nc) : mx(vv));
  }
  if (metwav == 4) {
    const I64 s = static_cast<I64>(a650(da::simpar::kPatchPointsLarge)) +
                  a650(da::simpar::kPatchPointsSmall);
    reserve += 2 * (mx(5 * s * s / 2) + mx(s * s)) + mx(3 * s * s);
  }

  // May be negative when the reserve alone exceeds the free space; then no block fits.
  const I64 available = free - reserve;
  I32 b = 0, k = 0;
  I64 need = 0;
  if (!result_blocks(available, nt, a657(da::intint::NNCHAN), b, k, need)) {
    write_line(LPU, "");
    write_line(LPU, "     *** ERROR ***.  Working array too small.");
    write_line(LPU, "         Free size of working array =" + fmt_i(available, 10));
    write_line(LPU, "         Required size              =" + fmt_i(need, 10));
    if (need > 0) {
      // The work array that leaves that much free, in the megabytes of ORVA_MEM, rounded up.
      const I64 total = DMSGET(IWA, dms::kPointers, dms::kWorkSize.position());
      // Words in use or reserved plus the need, rounded up to whole megabytes. With total 1000,
      // available 200 and need 500 the array must hold 1300 words.
      const I64 megabytes =
          (total - available + need + kWorkWordsPerMegabyte - 1) / kWorkWordsPerMegabyte;
      // A size above the limit is not suggested, since that setting could not be used.
      const I64 most = kMaxWorkWords / kWorkWordsPerMegabyte;
      write_line(LPU, megabytes <= most
                          ? "         ORVA_MEM=" + std::to_string(megabytes) +
                                " (megabytes) makes the work array large enough"
                          : "         ORVA_MEM (at most " + std::to_string(most) +
                                " megabytes) cannot make the work array large enough");
    }
    // Below two blocks of the least length no store is large enough: say so, not only the size.
    constexpr I32 kLeastSteps = 2 * kMinimumBlock - 1;
    // Seven steps: (7 - 1) / 2 + 1 = 4 just reaches the least block length, while six steps give
    // 3.
    if (nt < kLeastSteps) {
      write_line(LPU, "         Too few time steps for two result blocks of" +
                          fmt_i(kMinimumBlock, 2) + " steps: NT =" + fmt_i(nt, 10) +
                          ", at least" + fmt_i(kLeastSteps, 2) + " needed.");
    }
    ierr = -1;
    ERRMES("DEFSEQ", 200, LPU, ierr);
    return;
  }
  a657(da::intint::kBlockLength) = b;
  a657(da::intint::kBlocks) = k;
  // Steps left after the full blocks: 1000 steps in blocks of 334 leave 332. The value is 0 when
  // the length divides NT exactly.
  a657(da::intint::kLastBlock) = nt % b;
  ierr = 0;
}

}  // namespace orva
