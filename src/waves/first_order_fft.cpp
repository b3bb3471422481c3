/*
 * Computes first order wave response series for a body by multiplying sea spectra with a
 * transfer-function table and transforming each channel to time. WAVF1 checks the counts, then
 * moves the amplitudes to the body's position and the directions to its heading, both in place.
 * Each channel's spectrum is built and transformed inside its own slot of OUT, with SCRATCH
 * holding the swell part until it is added. A completed run then undoes the moves in reverse
 * order, so the sea arrays cannot be shared with a concurrent call.
 */
#include "waves/first_order_fft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/array_numerics.h"
#include "numerics/rotations.h"
#include "records/array_helpers.h"
#include "signal/fft.h"
#include "waves/transfer_sums.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Complex = std::complex<float>;

constexpr float kEps = 1.0e-5f, kDmax = kQuarterPiF;

// Slot k of n reals of a buffer as complex bins.
std::span<Complex> bins(std::span<float> buffer, I32 k, I32 n, I32 nbins) {
  // Slots count from 1 and n is in reals, so slot 2 with n = 4098 starts at real 4096 + 2. The
  // caller must keep 2 nbins <= n, or the bins run into the next slot.
  return {reinterpret_cast<Complex*>(buffer.data() + static_cast<std::size_t>(k - 1) * n),
          static_cast<std::size_t>(nbins)};
}

// Number of sea frequencies from w1 in steps dw at or below the last table frequency.
I32 covered(I32 nwasp, float w1, float dw, float wmax) {
  // With w1 0.5, dw 0.25 and wmax 1.1, steps is 2.4, which truncates to 2 and gives 3 frequencies:
  // 0.5, 0.75 and 1.0.
  const float steps = (wmax - w1) / dw;
  // Written as a negated test so that NaN also ends here, as does a sea that starts above the
  // table.
  if (!(steps >= 0.0f)) return 0;
  if (steps >= static_cast<float>(nwasp)) return nwasp;  // also a zero step
  return std::min(nwasp, static_cast<I32>(std::trunc(steps)) + 1);
}

}  // namespace

void WAVF1(std::int32_t NT, float GRAV, float DEPTH, float X, float Y, float HEADING,
           std::int32_t K1, std::int32_t K2, std::int32_t NBINS, std::int32_t NWASP1,
           std::int32_t NWASP2, std::int32_t NDIR1, std::int32_t NDIR2, std::span<float> DIR1,
           std::span<float> DIR2, std::span<std::complex<float>> A1,
           std::span<std::complex<float>> A2, std::span<const float> FREQ, std::int32_t NCH1F,
           std::span<const std::int32_t> CODES, std::int32_t NF1DR, std::int32_t NTFF,
           std::span<const std::int32_t> BLOCKS, std::span<const float> F1DIR,
           std::span<const float> TFFREQ, std::span<const float> TABLE, std::span<float> OUT,
           std::span<float> SCRATCH, std::int32_t LPU, std::int32_t& ierr) {
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("WAVF1", label, LPU, ierr);
  };
  // NT + 2 reals hold the NT / 2 + 1 complex bins of an even NT, which lets the transform work in
  // place.
  const I32 slot = NT + 2;
  ierr = 0;
  // This exit is a warning with ierr 1 and comes before the clearing, so OUT is left as it was.
  if (NCH1F < 1) {
    write_line(LPU, "");
    write_line(LPU, Line().x(5).a("*** WARNING ***: NCH1F = ").i(NCH1F, 3).str());
    write_line(LPU, Line().x(5).a("IE. No first order wave response will be calculated").str());
    ierr = 1;
    ERRMES("WAVF1", 100, LPU, ierr);
    return;
  }
  // The output is cleared whatever follows, so a refused call leaves no stale series.
  RZERO(OUT, static_cast<I32>(std::min<std::int64_t>(static_cast<std::int64_t>(NCH1F) * slot,
                                                     static_cast<std::int64_t>(OUT.size()))));
  if (NT < 1 || NBINS < 1) {
    write_line(LPU, "");
    write_line(LPU, Line().x(5).a("No. of time steps  = ").i(NT, 5).a(" must be > 0 ").str());
    write_line(LPU, Line().x(5).a("No. of frequencies = ").i(NBINS, 5).a(" must be > 0 ").str());
    write_line(LPU, "");
    return fail(100);
  }
  if (NWASP1 < 1) {
    write_line(LPU, "");
    write_line(LPU, Line().x(5).a("*** ERROR *** NWASP1= ").i(NWASP1, 5)
                        .a(" No. of frequencies of wind sea must  be > 0 ")
                        .str());
    return fail(8005);
  }
  const auto no_directions = [&](std::string_view name, I32 n, std::string_view sea) {
    write_line(LPU, "");
    write_line(LPU, Line().x(5).a(name).i(n, 5).a(" Fourier components of ").a(sea)
                        .a(" must ")
                        .str());
    write_line(LPU, "");
    write_line(LPU, " be > 0 ");
    fail(100);
  };
  if (NDIR1 < 1) return no_directions("NDIR1 = ", NDIR1, "wind sea");
  // The swell is optional, unlike the wind sea, and a count below 1 simply turns it off.
  const bool swell = NWASP2 >= 1;
  if (swell && NDIR2 < 1) return no_directions("NDIR2 = ", NDIR2, "swell");
  // The count is clamped for the subviews but not tied to swell: directions given in DIR2 are
  // still converted and checked against the table when there are no swell frequencies.
  const I32 ndir2 = std::max(NDIR2, 0);
  // Every array must hold what its count says: the counts come from the data base.
  I32 room = 0;
  // The size checks share room as their status, so one test below covers them all.
  const View1<const I32> codes = View1<const I32>(CODES).subview(1, NCH1F, room);
  View1<float>(OUT).subview(1, NCH1F * slot, room);
  View1<float>(SCRATCH).subview(1, swell ? slot : 0, room);
  const View1<float> dir1 = View1<float>(DIR1).subview(1, NDIR1, room);
  const View1<float> dir2 = View1<float>(DIR2).subview(1, ndir2, room);
  View1<Complex>(A1).subview(1, NDIR1 * NWASP1, room);
  if (swell) View1<Complex>(A2).subview(1, ndir2 * NWASP2, room);
  const View1<const float> freq = View1<const float>(FREQ).subview(1, swell ? 4 : 2, room);
  const View1<const float> f1dir = View1<const float>(F1DIR).subview(1, NF1DR, room);
  const View1<const float> tffreq = View1<const float>(TFFREQ).subview(1, NTFF, room);
  const View1<const I32> blocks(BLOCKS);
  // The bins must fit a slot, and each sea must still lie within them after its shift. NT 4096
  // with NBINS 2049 just fits (4098 reals), and K1 = 100 with one component needs 101 bins.
  if (room < 0 || 2 * NBINS > slot || K1 < 0 || K1 + NWASP1 > NBINS ||
      (swell && (K2 < 0 || K2 + NWASP2 > NBINS))) {
    write_line(LPU, Line().x(5).a("*** ERROR *** the wave or transfer-function arrays do not hold "
                                  "the counts given").str());
    return fail(100);
  }
  // Each pair is the common frequency step and the sea's own first frequency, taken from word 2
  // for the wind sea and word 4 for the swell.
  const std::array<float, 2> fr1{freq(1), freq(2)};
  const std::array<float, 2> fr2{freq(1), swell ? freq(4) : 0.0f};
  I32 st = 0;
  // Must run before the directions are made relative to the heading, because the phase at (X, Y)
  // depends on the direction of travel in the same axes as X and Y.
  PHAPOS(GRAV, DEPTH, X, Y, NWASP1, NDIR1, DIR1, A1, fr1, LPU, st);
  if (swell) PHAPOS(GRAV, DEPTH, X, Y, NWASP2, ndir2, DIR2, A2, fr2, LPU, st);
  if (st < 0) return fail(100);
  const auto relative = [&](View1<float> dir, I32 n, std::string_view sea) {
    for (I32 i = 1; i <= n; ++i) {
      dir(i) = RAD2PI(dir(i) - HEADING);
      // Keeps the angle as it stood before CHKDIR, for use in the report.
      const float before = dir(i);
      I32 s = 0;
      CHKDIR(NF1DR, f1dir.all(), dir(i), kEps, kDmax, LPU, s);
      if (s < 0) {
        const float wanted = report_uncovered_direction("wave force table", NF1DR, f1dir.all(),
                                                        before, sea, i, n, LPU);
        write_line(LPU, Line().x(5).a("Environment dir(").i(i, 3).a(")  = ")
                            .g(wanted * kNearestDegreesPerRadianF, 11, 4)
                            .a(" (deg)")
                            .str());
        write_line(LPU, Line().x(5).a("must be >= F1DIR(1)      = ")
                            .g(f1dir(1) * kNearestDegreesPerRadianF, 11, 4)
                            .a(" (deg) and")
                            .str());
        write_line(LPU, Line().x(5).a("        <= F1DIR(NF1DR)  = ")
                            .g(f1dir(NF1DR) * kNearestDegreesPerRadianF, 11, 4)
                            .a(" (deg)")
                            .str());
        return false;
      }
    }
    return true;
  };
  // The wind sea is tested first, and a direction outside the table there ends the call before the
  // swell is looked at.
  if (!relative(dir1, NDIR1, "wind sea") || !relative(dir2, ndir2, "swell")) return fail(8050);
  const float wmax = NTFF >= 1 ? tffreq(NTFF) : 0.0f;
  // Components above the last table frequency are left out of the sum, so they add no response;
  // the table is not extrapolated.
  const I32 nf1 = NTFF >= 1 ? covered(NWASP1, fr1[1], fr1[0], wmax) : 0;
  const I32 nf2 = swell && NTFF >= 1 ? covered(NWASP2, fr2[1], fr2[0], wmax) : 0;
  const std::span<const Complex> a1(A1), a2(A2);
  const std::array<I32, 1> n{NT};
  for (I32 k = 1; k <= NCH1F; ++k) {
    // Only the last digit counts, so 13 and 3 give the same series. Codes such as 10, 18 and 29
    // end in 0, 8 and 9, and their channels stay at the zeros set earlier; a negative code is
    // skipped too.
    const I32 d = codes(k) % 10;
    if (d < 1 || d > 7) continue;
    // The block of degree of freedom d: NF1DR x NTFF complex values from word BLOCKS(d).
    const I32 at = blocks.get_or(d, 0);
    const View1<const float> words =
        View1<const float>(TABLE).subview(at, 2 * NF1DR * NTFF, st);
    // A block running past the table is refused: 2 directions by 2 frequencies need 8 words, so a
    // start at word 7 of an 8-word table fails.
    if (st < 0) return fail(100);
    const std::span<const Complex> h(reinterpret_cast<const Complex*>(words.data()),
                                     static_cast<std::size_t>(NF1DR * NTFF));
    const std::span<Complex> out = bins(OUT, k, slot, NBINS);
    UNDIRC(3, NDIR1, dir1.all(), nf1, fr1, a1, NF1DR, F1DIR, NTFF, TFFREQ, h, {}, out, LPU, st);
    // UNDIRC fills from the first bin, and the shift then moves the sea up by K1 to its true
    // frequencies.
    if (st >= 0) SHIFT(NBINS, NWASP1, K1, out, LPU, st);
    if (st >= 0 && swell) {
      const std::span<Complex> sw = bins(SCRATCH, 1, slot, NBINS);
      // The scratch slot still holds the previous channel's swell, so it is cleared each time. The
      // swell needs its own slot because its shift K2 differs from K1.
      std::fill(sw.begin(), sw.end(), Complex(0.0f, 0.0f));
      UNDIRC(3, ndir2, dir2.all(), nf2, fr2, a2, NF1DR, F1DIR, NTFF, TFFREQ, h, {}, sw, LPU, st);
      if (st >= 0) SHIFT(NBINS, NWASP2, K2, sw, LPU, st);
      for (I32 m = 0; m < NBINS && st >= 0; ++m) out[static_cast<std::size_t>(m)] += sw[static_cast<std::size_t>(m)];
    }
    if (st >= 0) {
      // The bins just summed become the NT samples in the same memory, so out must not be read as
      // a spectrum after this.
      FOUR2(View1<float>(OUT).span((k - 1) * slot + 1, slot), n, 1, 1, -1, LPU, st);
    }
    if (st < 0) return fail(100);
  }
  // The heading goes back on before the last PHAPOS calls, which need the same directions as the
  // first ones if the opposite position is to cancel the phase.
  for (I32 i = 1; i <= NDIR1; ++i) dir1(i) = RAD2PI(dir1(i) + HEADING);
  for (I32 i = 1; i <= ndir2; ++i) dir2(i) = RAD2PI(dir2(i) + HEADING);
  PHAPOS(GRAV, DEPTH, -X, -Y, NWASP1, NDIR1, DIR1, A1, fr1, LPU, st);
  if (swell) PHAPOS(GRAV, DEPTH, -X, -Y, NWASP2, ndir2, DIR2, A2, fr2, LPU, st);
  if (st < 0) return fail(100);
}

}  // namespace orva
