/*
 * Turns the components of a wind sea into time series of second-order drift force or drift damping
 * by Newman's approximation. WAVF2 and WAVDF both pass through drift_series, which moves the
 * components to the body's position, makes the directions relative to its heading, sums over
 * directions and reduces the coefficient table to one equivalent coefficient per frequency for
 * each channel. NEWMAN then builds that channel's series from squared envelopes, positive and
 * negative coefficients apart. DIR and A are changed in place during the work and turned back in a
 * last step, in reverse order. The caller supplies the work arrays, and several of them are viewed
 * both as reals and as complex numbers.
 */
#include "waves/newman_drift.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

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

// Gives a complex view of the same memory, without a copy: bin j (from 1) is the reals 2j - 1 and
// 2j. The transforms rely on this, since bins written through the view become the real series in
// place.
std::span<Complex> as_complex(std::span<float> s) {
  return {reinterpret_cast<Complex*>(s.data()), s.size() / 2};
}

void time_steps_lines(I32 indent, I32 nt, I32 nbins, I32 lpu) {
  write_line(lpu, "");
  write_line(lpu, Line().x(indent).a("No. of time steps  = ").i(nt, 5).a(" must be > 0 ").str());
  write_line(lpu, Line().x(indent).a("No. of frequencies = ").i(nbins, 5).a(" must be > 0 ").str());
  write_line(lpu, "");
}

// 1/2 (p^2 + q^2) of the series p and q: the squared envelope of one signed sum.
void envelope(std::span<const float> p, std::span<const float> q, I32 nt, std::span<float> out,
              std::span<float> b, float sign) {
  for (std::size_t n = 0; n < static_cast<std::size_t>(nt); ++n) {
    // In the call from NEWMAN, out is the same memory as p, so p[n] and q[n] must be read before
    // out[n] is written. With p = 3 and q = 4 this is 12.5, the same at every step for a single
    // component, whose p and q are a quarter period apart.
    const double e = 0.5 * (static_cast<double>(p[n]) * p[n] + static_cast<double>(q[n]) * q[n]);
    // b carries the sum from the positive to the negative pass, because out is used for bins and
    // transform in between.
    b[n] = static_cast<float>(static_cast<double>(b[n]) + sign * e);
    out[n] = b[n];
  }
}

}  // namespace

// Each sign of D needs its own pass, as the square root of a negative coefficient is not real; the
// negative pass is subtracted in the envelope. C and D hold NWASP components from bin 0 on, and K
// is the number of bins they are shifted up. OUT, B and WORK must each hold NT + 2 reals.
void NEWMAN(std::int32_t IMEAN, std::int32_t NT, std::int32_t K, std::int32_t NBINS,
            std::int32_t NWASP, std::span<const std::complex<float>> C, std::span<const float> D,
            std::span<float> OUT, std::span<float> B, std::span<float> WORK, std::int32_t LPU,
            std::int32_t& ierr) {
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("NEWMAN", label, LPU, ierr);
  };
  if (NWASP < 1) {
    write_line(LPU, "");
    write_line(LPU, Line().x(7).a("NWASP1= ").i(NWASP, 5).a(" No. of frequencies of wind sea ")
                        .str());
    write_line(LPU, "");
    write_line(LPU, "must  be > 0 ");
    return fail(8010);
  }
  if (IMEAN != 0 && IMEAN != 1) {
    write_line(LPU, "");
    write_line(LPU, Line().x(7).a("IMEAN = ").i(IMEAN, 5).a(" must be = 0 or 1 ").str());
    write_line(LPU, Line().x(7).a("= 0: Average force not removed from 2.nd order wave force").str());
    write_line(LPU, Line().x(7).a("= 1: Average force removed from 2.nd order wave force").str());
    return fail(100);
  }
  if (NT < 1 || NBINS < 1) {
    time_steps_lines(7, NT, NBINS, LPU);
    return fail(100);
  }
  // NT + 2 reals are the NT / 2 + 1 complex bins of a real series of NT steps.
  const I32 slot = NT + 2;
  // One status serves all the views below and is tested once, before any array is written.
  I32 room = 0;
  const View1<const Complex> c = View1<const Complex>(C).subview(1, NWASP, room);
  const View1<const float> d = View1<const float>(D).subview(1, NWASP, room);
  const std::span<float> out = View1<float>(OUT).subview(1, slot, room).all();
  const std::span<float> b = View1<float>(B).subview(1, slot, room).all();
  const std::span<float> work = View1<float>(WORK).subview(1, slot, room).all();
  // The shifted components take bins K + 1 to K + NWASP, counted from 1. With NT = 4096 there is
  // room for 2049 bins, so K = 51 and NWASP = 449 end at 500 and fit.
  if (room < 0 || 2 * NBINS > slot || K < 0 || K + NWASP > NBINS) {
    write_line(LPU, Line().x(7).a("*** ERROR *** the components do not fit the frequency bins")
                        .str());
    return fail(100);
  }
  ierr = 0;
  // If no coefficient differs from zero, both passes are skipped and these zeros are the result.
  std::fill(out.begin(), out.end(), 0.0f);
  std::fill(b.begin(), b.end(), 0.0f);
  // The bins share memory with the series: filling pc overwrites out, and filling qc overwrites
  // work.
  const std::span<Complex> pc = as_complex(out), qc = as_complex(work);
  const std::array<I32, 1> n{NT};
  // One pass per sign: the components of that sign weighted by sqrt(2 |D|), and the same turned
  // by a quarter period; the sum of their squared series is the squared envelope.
  const auto pass = [&](float sign, I32 label) {
    bool any = false;
    for (I32 j = 1; j <= NWASP; ++j) any = any || sign * d(j) > 0.0f;
    // This return has to come before the clearing below. After a positive pass out already holds
    // the result, and without negative coefficients it must stay as it is.
    if (!any) return true;
    // The bins above the NWASP components must be zero before the shift, and in the second pass
    // out still holds the first pass's series.
    std::fill(out.begin(), out.end(), 0.0f);
    std::fill(work.begin(), work.end(), 0.0f);
    for (I32 j = 1; j <= NWASP; ++j) {
      // Written as a negation so that a NaN coefficient is skipped too, along with zeros and the
      // other sign.
      if (!(sign * d(j) > 0.0f)) continue;
      // The weight is squared again in the envelope, where the factor 1/2 leaves |D|. For D = -2
      // in the negative pass the weight is sqrt(4) = 2, and 1/2 * 2^2 = 2.
      const float s = std::sqrt(2.0f * sign * d(j));
      const Complex v = s * c(j);
      View1{std::span(pc)}(j) = v;
      // This is v times -i: (x, y) becomes (y, -x), the same size a quarter period away.
      View1{std::span(qc)}(j) = Complex(v.imag(), -v.real());
    }
    I32 st = 0;
    SHIFT(NBINS, NWASP, K, pc, LPU, st);
    // The label tells sign and step apart: 210, 215, 220 and 225 in the positive pass, 230 to 245
    // in the negative one. The comma reports the failure and then returns false.
    if (st < 0) return fail(label), false;
    SHIFT(NBINS, NWASP, K, qc, LPU, st);
    if (st < 0) return fail(label + 5), false;
    FOUR2(out, n, 1, 1, -1, LPU, st);
    if (st < 0) return fail(label + 10), false;
    FOUR2(work, n, 1, 1, -1, LPU, st);
    if (st < 0) return fail(label + 15), false;
    envelope(out, work, NT, out, b, sign);
    return true;
  };
  // The positive pass runs first, and a failure in it stops the second. The error has been
  // reported inside the pass.
  if (!pass(1.0f, 210) || !pass(-1.0f, 230)) return;
  if (IMEAN == 1) {
    // Summed in double, since adding many floats of like size would lose digits.
    double mean = 0.0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(NT); ++k) mean += out[k];
    mean /= NT;
    for (std::size_t k = 0; k < static_cast<std::size_t>(NT); ++k) {
      out[k] = static_cast<float>(out[k] - mean);
    }
  }
}

namespace {

// What differs between the drift force and the drift damping series.
struct Kind {
  std::string_view name;
  I32 blocks;      // 6 degrees of freedom, 9 damping coefficients
  I32 indent;      // of the message lines
  // Also decides whether METHOD is looked at; the damping series is computed whatever its value.
  bool force;      // the drift force's method argument and messages
};
constexpr Kind kForce{"WAVF2", 6, 5, true};
// Nine blocks, so the last digits 1 to 9 of a channel code all select a coefficient, while for the
// force 7 to 9 do not.
constexpr Kind kDamping{"WAVDF", 9, 7, false};

// Checks the counts and array sizes first, then changes DIR and A, computes one series per channel
// code, and finally undoes the changes. OUT holds NT + 2 reals per channel, S1 the components
// summed over direction, S2 the divisor and S5 the numerator of the equivalent coefficients. RWORK
// and CWORK are overwritten by every call of NEWMAN.
void drift_series(const Kind& kind, I32 METHOD, I32 NT, float GRAV, float DEPTH, float X,
                  float Y, float HEADING, I32 K, I32 NBINS, I32 NWASP, I32 NDIR,
                  std::span<float> DIR, std::span<Complex> A, std::span<const float> FREQ,
                  I32 NCH, std::span<const I32> CODES, I32 NTFDIR, I32 NTFF,
                  std::span<const I32> BLOCKS, std::span<const float> CDIR,
                  std::span<const float> CFREQ, std::span<const float> TABLE,
                  std::span<float> OUT, std::span<Complex> S1, std::span<Complex> S2,
                  std::span<Complex> S5, std::span<Complex> CWORK, std::span<float> RWORK,
                  I32 LPU, I32& ierr) {
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES(kind.name, label, LPU, ierr);
  };
  const I32 in = kind.indent;
  if (NWASP < 1) {
    write_line(LPU, "");
    if (kind.force) {
      write_line(LPU, Line().x(in).a("*** ERROR *** NWASP1= ").i(NWASP, 5)
                          .a(" No. of frequencies of wind sea must  be > 0 ")
                          .str());
    } else {
      write_line(LPU, Line().x(in).a("NWASP1= ").i(NWASP, 5).a(" No. of frequencies of wind sea ")
                          .str());
      write_line(LPU, "");
      write_line(LPU, "must  be > 0 ");
    }
    return fail(8010);
  }
  if (NDIR < 1) {
    write_line(LPU, "");
    write_line(LPU, Line().x(in).a("NDIR1 = ").i(NDIR, 5)
                        .a(kind.force ? " Fourier components of wind sea must "
                                      : " fourier components of wind sea must ")
                        .str());
    write_line(LPU, "");
    write_line(LPU, " be > 0 ");
    return fail(100);
  }
  // No channels is a warning and not an error: ierr is 1, and the return comes before any array is
  // touched.
  if (NCH < 1) {
    write_line(LPU, "");
    if (kind.force) {
      write_line(LPU, Line().x(in).a("*** WARNING ***: NCH2F = ").i(NCH, 3).str());
      write_line(LPU, Line().x(in).a("IE. No 2.nd order wave response will be calculated").str());
    } else {
      write_line(LPU, Line().x(in).a("*** WARNING ***: NCHWD = ").i(NCH, 3).str());
      write_line(LPU, Line().x(in)
                          .a("Ie. no 2.nd order drift damping response will be calculated")
                          .str());
    }
    ierr = 1;
    ERRMES(kind.name, 100, LPU, ierr);
    return;
  }
  if (NT < 1 || NBINS < 1) {
    time_steps_lines(in, NT, NBINS, LPU);
    return fail(100);
  }
  const I32 slot = NT + 2;
  I32 room = 0;
  const View1<const I32> codes = View1<const I32>(CODES).subview(1, NCH, room);
  // Channel k starts at (k - 1) * (NT + 2) + 1; for NT = 4096 the second one starts at 4099.
  const View1<float> out = View1<float>(OUT).subview(1, NCH * slot, room);
  const View1<Complex> s1 = View1<Complex>(S1).subview(1, NWASP, room);
  const View1<Complex> s2 = View1<Complex>(S2).subview(1, NWASP, room);
  const View1<Complex> s5 = View1<Complex>(S5).subview(1, NWASP, room);
  const View1<float> dir = View1<float>(DIR).subview(1, NDIR, room);
  // These three views are not kept; they are formed for the size check alone.
  View1<Complex>(A).subview(1, NDIR * NWASP, room);
  View1<Complex>(CWORK).subview(1, NBINS, room);
  View1<float>(RWORK).subview(1, slot, room);
  const View1<const float> cdir = View1<const float>(CDIR).subview(1, NTFDIR, room);
  const View1<const float> freq = View1<const float>(FREQ).subview(1, 2, room);
  if (room < 0 || 2 * NBINS > slot) {
    write_line(LPU, Line().x(in).a("*** ERROR *** the wave or coefficient arrays do not hold the "
                                   "counts given").str());
    return fail(100);
  }
  ierr = 0;
  // A channel that is skipped below keeps these zeros as its series.
  std::fill(out.begin(), out.end(), 0.0f);
  std::fill(s1.begin(), s1.end(), Complex(0.0f, 0.0f));
  std::fill(s2.begin(), s2.end(), Complex(0.0f, 0.0f));
  std::fill(s5.begin(), s5.end(), Complex(0.0f, 0.0f));
  I32 st = 0;
  // The move to (X, Y) needs the directions as given, so it comes before the heading is
  // subtracted.
  PHAPOS(GRAV, DEPTH, X, Y, NWASP, NDIR, DIR, A, FREQ, LPU, st);
  if (st < 0) return fail(110);
  for (I32 i = 1; i <= NDIR; ++i) {
    // The coefficient table is tabulated by direction relative to the body, so a wave toward 0.5
    // rad at heading 0.2 is looked up at 0.3.
    dir(i) = RAD2PI(dir(i) - HEADING);
    CHKDIR(NTFDIR, cdir.all(), dir(i), kEps, kDmax, LPU, st);
    if (st < 0) return fail(110);
  }
  const std::span<const Complex> a(A);
  // Mode 1 gives one complex component per frequency, which NEWMAN receives as C for every
  // channel.
  UNDIRC(1, NDIR, dir.all(), NWASP, freq.all(), a, NTFDIR, CDIR, NTFF, CFREQ, {}, {}, s1.all(),
         LPU, st);
  if (st < 0) return fail(200);
  if (kind.force && METHOD == 1) {
    write_line(LPU, "");
    write_line(LPU, Line().x(in).a("Method = ").i(METHOD, 5).a(" must be = 2 ").str());
    write_line(LPU, Line().x(in).a("Ie. the only implemented method is the Newman appr.").str());
    write_line(LPU, "");
    return fail(200);
  }
  if (!kind.force || METHOD == 2) {
    // The divisor does not depend on the channel, so it is formed once, ahead of the loop.
    UNDIRC(2, NDIR, dir.all(), NWASP, freq.all(), a, NTFDIR, CDIR, NTFF, CFREQ, {}, {}, s2.all(),
           LPU, st);
    if (st < 0) return fail(250);
    const View1<const I32> blocks(BLOCKS);
    // The equivalent coefficients overwrite S5 as reals, each read before it is written.
    const std::span<float> deq(reinterpret_cast<float*>(s5.data()), static_cast<std::size_t>(NWASP));
    for (I32 k = 1; k <= NCH; ++k) {
      const I32 d = codes(k) % 10;
      // The last digit of the code picks the block: 23 selects block 3. A digit outside the range
      // skips the channel without an error.
      if (d < 1 || d > kind.blocks) continue;
      const std::span<const float> block =
          View1<const float>(TABLE).subview(blocks.get_or(d, 0), NTFDIR * NTFF, st).all();
      if (st < 0) return fail(450);
      // Has to run again for each channel, because the previous one left its equivalent
      // coefficients in S5.
      UNDIRC(5, NDIR, dir.all(), NWASP, freq.all(), a, NTFDIR, CDIR, NTFF, CFREQ, {}, block,
             s5.all(), LPU, st);
      if (st < 0) return fail(450);
      for (I32 j = 1; j <= NWASP; ++j) {
        const std::complex<double> e(s5(j)), w(s2(j));
        // The quotient is the coefficient that stands for all directions at this frequency: 6 over
        // 3 gives 2. Where the divisor is 1e-5 or less the coefficient is 0, which avoids dividing
        // by nearly nothing.
        const float v = w.real() > 1.0e-5 ? static_cast<float>((e / w).real()) : 0.0f;
        View1{std::span(deq)}(j) = v;
      }
      // IMEAN 0 keeps the mean drift in the series. NEWMAN views NT + 2 reals of a work span of 2
      // NBINS, so together with the size check above NBINS has to be NT / 2 + 1, for example 2049
      // for NT = 4096.
      NEWMAN(0, NT, K, NBINS, NWASP, s1.all(), deq, out.span((k - 1) * slot + 1, slot), RWORK,
             std::span<float>(reinterpret_cast<float*>(CWORK.data()),
                              static_cast<std::size_t>(2 * NBINS)),
             LPU, st);
      if (st < 0) return fail(500);
    }
  }
  // The heading is added back before the components are moved, because PHAPOS must see the same
  // directions as in the first call for the opposite distance to cancel it.
  for (I32 i = 1; i <= NDIR; ++i) dir(i) = RAD2PI(dir(i) + HEADING);
  PHAPOS(GRAV, DEPTH, -X, -Y, NWASP, NDIR, DIR, A, FREQ, LPU, st);
  if (st < 0) return fail(600);
}

}  // namespace

// The force has six blocks, and METHOD 1 is refused with label 200.
void WAVF2(std::int32_t METHOD, std::int32_t NT, float GRAV, float DEPTH, float X, float Y,
           float HEADING, std::int32_t K, std::int32_t NBINS, std::int32_t NWASP,
           std::int32_t NDIR, std::span<float> DIR, std::span<std::complex<float>> A,
           std::span<const float> FREQ, std::int32_t NCH2F, std::span<const std::int32_t> CODES,
           std::int32_t NTFDIR, std::int32_t NTFF, std::span<const std::int32_t> BLOCKS,
           std::span<const float> CDIR, std::span<const float> CFREQ,
           std::span<const float> TABLE, std::span<float> OUT, std::span<std::complex<float>> S1,
           std::span<std::complex<float>> S2, std::span<std::complex<float>> S5,
           std::span<std::complex<float>> CWORK, std::span<float> RWORK, std::int32_t LPU,
           std::int32_t& ierr) {
  drift_series(kForce, METHOD, NT, GRAV, DEPTH, X, Y, HEADING, K, NBINS, NWASP, NDIR, DIR, A, FREQ,
               NCH2F, CODES, NTFDIR, NTFF, BLOCKS, CDIR, CFREQ, TABLE, OUT, S1, S2, S5, CWORK,
               RWORK, LPU, ierr);
}

void WAVDF(std::int32_t NT, float GRAV, float DEPTH, float X, float Y, float HEADING,
           std::int32_t K, std::int32_t NBINS, std::int32_t NWASP, std::int32_t NDIR,
           std::span<float> DIR, std::span<std::complex<float>> A, std::span<const float> FREQ,
           std::int32_t NCHWD, std::span<const std::int32_t> CODES, std::int32_t NTFDIR,
           std::int32_t NTFF, std::span<const std::int32_t> BLOCKS, std::span<const float> CDIR,
           std::span<const float> CFREQ, std::span<const float> TABLE, std::span<float> OUT,
           std::span<std::complex<float>> S1, std::span<std::complex<float>> S2,
           std::span<std::complex<float>> S5, std::span<std::complex<float>> CWORK,
           std::span<float> RWORK, std::int32_t LPU, std::int32_t& ierr) {
  // METHOD is passed as 2, but for damping the approximation is used without looking at it.
  drift_series(kDamping, 2, NT, GRAV, DEPTH, X, Y, HEADING, K, NBINS, NWASP, NDIR, DIR, A, FREQ,
               NCHWD, CODES, NTFDIR, NTFF, BLOCKS, CDIR, CFREQ, TABLE, OUT, S1, S2, S5, CWORK,
               RWORK, LPU, ierr);
}

}  // namespace orva
