/*
 * Turns a table of quadratic transfer function (QTF) values into second-order force series. WAVQTF
 * moves the wave components to the body's position and heading; then, for each channel and pair of
 * wave directions, QTFDEF interpolates the table to a square frequency matrix and QTFFOR combines
 * that matrix with the amplitudes and transforms the result to time. EVAL, G and FWORK are work
 * arrays refilled for each pair, so QTFDEF has to run before QTFFOR. QTFDRI stands apart and
 * converts between drift coefficients and the diagonal of such a table.
 */
#include "waves/quadratic_transfer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/array_numerics.h"
#include "numerics/complex_interpolation.h"
#include "numerics/qtf_packed_index.h"
#include "numerics/rotations.h"
#include "signal/fft.h"
#include "signal/interpolation.h"
#include "waves/ringing.h"
#include "waves/transfer_sums.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using Complex = std::complex<float>;
using QTF_PACKED_INDEX::IPRQTF;

// Reads the packed values of one block: pairs of directions (k, l) and of frequencies (i, j) in
// either order; false for a value outside the block.
class Block {
 public:
  Block(std::span<const float> words, I32 nfr, I32 nfr2, I32 nqdir2)
      : words_(words), nfr_(nfr), nfr2_(nfr2), nqdir2_(nqdir2) {}
  // On false, v keeps the value it had, so a caller that goes on regardless must have set it
  // first.
  bool get(I32 k, I32 l, I32 i, I32 j, Complex& v) const {
    const std::int64_t e = IPRQTF(k, l, i, j, nqdir2_, nfr_, nfr2_);
    // IPRQTF counts complex values from 1, two words each: value 3 lies in words 5 and 6. The
    // callers here pass the words from the block's start to the end of the table, so the upper
    // limit guards the table's end and not the start of the next block.
    if (e < 1 || 2 * e > words_.size()) return false;
    v = Complex(words_(static_cast<I32>(2 * e - 1)), words_(static_cast<I32>(2 * e)));
    return true;
  }
  // The diagonal value of frequency i at directions (k, l): (i, 1) when only the diagonal is
  // kept; the second direction is 1 when each direction is kept only with itself.
  bool diagonal(I32 k, I32 l, I32 i, Complex& v) const {
    // With nfr2_ = 1 the value of frequency 4 is asked for as (4, 1), with a full table as (4, 4);
    // callers need not know which form is stored.
    return get(k, nqdir2_ == 1 ? 1 : l, i, nfr2_ == 1 ? 1 : i, v);
  }
  I32 second_direction(I32 l) const { return nqdir2_ == 1 ? 1 : l; }

 private:
  View1<const float> words_;
  I32 nfr_, nfr2_, nqdir2_;
};

// Lower bracket index of beta in the directions: 1 for one or two directions, else the
// interval from LOCATF kept inside 1..n - 1 (a direction on the last one uses the last
// interval).
I32 bracket(std::span<const float> dirs, I32 n, float beta) {
  if (n <= 2) return 1;
  // With nine directions a LOCATF result of 0 becomes 1 and a result of 9 becomes 8, so the
  // callers can read direction m + 1 without a further check.
  return std::clamp(LOCATF(dirs, n, beta), 1, n - 1);
}

}  // namespace

// Fills OUT with the QTF at directions BETA1 and BETA2 for each pair of table frequencies, the
// second frequency running fastest. The tens digit of KIND chooses the directions: 1 uses BETA1
// alone, 2 interpolates over both. The units digit chooses the frequencies: 1 builds each pair
// from the mean of two diagonal values, 2 reads the stored pair. MODE 1 adds the conjugate
// symmetry of difference frequencies.
void QTFDEF(float BETA1, float BETA2, std::int32_t KIND, std::int32_t MODE, std::int32_t NFR,
            std::int32_t NFR2, std::int32_t NQDIR, std::int32_t NQDIR2,
            std::span<const float> QDIR, std::span<const float> BLOCK,
            std::span<std::complex<float>> OUT, std::int32_t LPU, std::int32_t& ierr) {
  ierr = 0;
  if (KIND != 11 && KIND != 12 && KIND != 21 && KIND != 22) {
    write_line(LPU, Line().x(5).a("*** ERROR *** unknown kind of QTF evaluation:").i(KIND, 6).str());
    ierr = -1;
    ERRMES("QTFDEF", 10, LPU, ierr);
    return;
  }
  // The label only tells the kinds apart in the error report: 100, 200, 300 and 400 for 11, 12, 21
  // and 22.
  const I32 label = KIND == 11 ? 100 : KIND == 12 ? 200 : KIND == 21 ? 300 : 400;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("QTFDEF", label, LPU, ierr);
  };
  const bool pairs = KIND == 21 || KIND == 22;
  const bool full = KIND == 12 || KIND == 22;
  // Row length of OUT. The check below requires NFR2 = NFR for the full kinds, so OUT is always
  // NFR by NFR past that point, as QTFFOR expects.
  const I32 g = full ? NFR2 : NFR;
  // Directional pairs need a second table direction; full pairs need every frequency pair.
  if ((pairs && NQDIR < 2) || (full && NFR2 != NFR) || NFR < 1 || NQDIR < 1 ||
      static_cast<std::int64_t>(NFR) * g > static_cast<std::int64_t>(OUT.size()) ||
      static_cast<I32>(QDIR.size()) < NQDIR) {
    return fail();
  }
  const Block q(BLOCK, NFR, NFR2, NQDIR2);
  const View1<const float> dirs(QDIR);
  const View1<Complex> out(OUT);
  const I32 m1 = bracket(QDIR, NQDIR, BETA1), m2 = bracket(QDIR, NQDIR, BETA2);
  const bool one = NQDIR == 1;
  // With a single table direction both ends are the same. That is harmless because along then
  // returns the stored value without interpolating, and the kinds that use across are refused
  // below two directions.
  const std::array<float, 2> x1{dirs(m1), one ? dirs(1) : dirs(m1 + 1)};
  const std::array<float, 2> x2{dirs(m2), one ? dirs(1) : dirs(m2 + 1)};
  I32 st = 0;

  // Value at BETA1 from the pairs (m1, m1) and (m1 + 1, m1 + 1) of frequencies (i, j).
  const auto along = [&](I32 i, I32 j, bool diag, Complex& v) {
    std::array<Complex, 2> c{};
    for (I32 t = 0; t < (one ? 1 : 2); ++t) {
      const I32 k = m1 + t;
      const bool ok = diag ? q.diagonal(k, k, i, View1{c}(t + 1))
                           : q.get(k, q.second_direction(k), i, j, View1{c}(t + 1));
      if (!ok) return false;
    }
    if (one) {
      v = c[0];
      return true;
    }
    // Kind 11 interpolates the real parts only and returns a zero imaginary part; kind 12 needs
    // the phase and interpolates complex values.
    if (KIND == 11) {
      std::array<float, 2> y{c[0].real(), c[1].real()};
      std::array<float, 1> yout{}, xout{BETA1};
      I32 ichk = 0;
      LININT(y, yout, x1, xout, 2, 1, ichk, LPU, st);
      v = Complex(yout[0], 0.0f);
    } else {
      I32 ix = 0;
      Complex dc;
      LINTC1(x1, c, 2, 0, BETA1, ix, v, dc, LPU, st);
    }
    return st >= 0;
  };
  // Value at (BETA1, BETA2) from the four pairs around them.
  const auto across = [&](I32 i, I32 j, bool diag, Complex& v) {
    std::array<Complex, 4> c{};
    const View1<Complex> cv(c);
    for (I32 b = 0; b < 2; ++b) {
      for (I32 a = 0; a < 2; ++a) {
        const I32 k = m1 + a, l = m2 + b;
        Complex e;
        if (!(diag ? q.diagonal(k, l, i, e) : q.get(k, l, i, j, e))) return false;
        // Only the ordered direction pair is kept; in mode 1 a frequency swap conjugates too.
        bool conj = k > l && (diag || MODE == 1);
        // Two swaps cancel: in mode 1, k = 3, l = 2 with i = 1, j = 4 is conjugated, but with i =
        // 4, j = 1 the stored value is used as it is.
        if (!diag && MODE == 1 && j < i) conj = !conj;
        // The first direction runs fastest in c, matching the order x1, x2 given to LINTC2.
        cv(b * 2 + a + 1) = conj ? std::conj(e) : e;
      }
    }
    I32 ix = 0, iy = 0;
    Complex dx, dy;
    LINTC2(x1, x2, c, 2, 2, 2, 0, BETA1, BETA2, ix, iy, v, dx, dy, LPU, st);
    return st >= 0;
  };

  for (I32 i = 1; i <= NFR; ++i) {
    for (I32 d = 1; d <= g; ++d) {
      Complex v;
      if (KIND == 11) {
        Complex vi, vd;
        if (!along(i, i, true, vi) || !along(d, d, true, vd)) return fail();
        // Diagonal values 2 and 4 give 3 for the pair between them; for i = d the mean is the
        // diagonal value itself.
        v = Complex((vi.real() + vd.real()) / 2.0f, 0.0f);
      } else if (KIND == 12) {
        if (!along(i, d, false, v)) return fail();
        // The table gives the same stored value for (i, d) and (d, i), so the half below the
        // diagonal is conjugated here. For kind 22 across has already done this for each corner.
        if (MODE == 1 && d < i) v = std::conj(v);
      } else if (KIND == 21) {
        Complex vi, vd;
        if (!across(i, i, true, vi) || !across(d, d, true, vd)) return fail();
        v = (vi + vd) / 2.0f;
      } else {
        if (!across(i, d, false, v)) return fail();
      }
      out((i - 1) * g + d) = v;
    }
  }
}

// IDIR 1 takes the drift coefficients from a QTF's diagonal; any other value writes drift
// coefficients as a QTF with only its diagonal. The side written to also gets its counts, flags
// and block positions set here. Both tables start with the same NFR + NDIR words of axes, and
// block positions count from 1.
void QTFDRI(std::int32_t IDIR, std::int32_t& NDIR, std::int32_t& NFRD,
            std::span<std::int32_t> DBLOCKS, std::span<std::int32_t> DFLAGS,
            std::span<float> DRIFT, std::int32_t& NQDIR, std::int32_t& NQDIR2,
            std::int32_t& NFR, std::int32_t& NFR2, std::span<std::int32_t> QBLOCKS,
            std::span<std::int32_t> QFLAGS, std::span<float> QTF) {
  const View1<I32> db(DBLOCKS), df(DFLAGS), qb(QBLOCKS), qf(QFLAGS);
  const View1<float> drift(DRIFT), qtf(QTF);
  if (IDIR == 1) {
    NDIR = NQDIR;
    NFRD = NFR;
    const I32 h = NQDIR + NFR;
    std::copy_n(qtf.begin(), std::clamp(h, 0, std::min(qtf.size(), drift.size())), drift.begin());
    const bool diagonal = NFR2 == 1 && NQDIR2 == 1;
    for (I32 d = 1; d <= 6; ++d) {
      df(d) = qf(d);
      // A full QTF's diagonal needs far fewer words than its block: the drift blocks follow
      // one another.
      db(d) = diagonal ? h + (qb(d) - h - 1) / 2 + 1 : h + 1 + (d - 1) * NDIR * NFRD;
      // Flags and positions are set for all six blocks, but values are copied only for those
      // flagged 1 whose start lies in the table.
      if (qf(d) != 1 || qb(d) < 1 || qb(d) > qtf.size()) continue;
      const Block block(QTF.subspan(static_cast<std::size_t>(qb(d) - 1)), NFR, NFR2, NQDIR2);
      for (I32 j = 1; j <= NFR; ++j) {
        for (I32 k = 1; k <= NQDIR; ++k) {
          Complex v;
          // The result is not tested: v starts at zero and stays so when the value lies outside
          // the table, which then gives a zero coefficient.
          block.diagonal(k, k, j, v);
          const I32 w = db(d) + (j - 1) * NDIR + k - 1;
          if (w >= 1 && w <= drift.size()) drift(w) = v.real();
        }
      }
    }
    return;
  }
  NQDIR = NDIR;
  NQDIR2 = 1;
  NFR = NFRD;
  NFR2 = 1;
  const I32 h = NDIR + NFRD;
  std::copy_n(drift.begin(), std::clamp(h, 0, std::min(qtf.size(), drift.size())), qtf.begin());
  for (I32 d = 1; d <= 6; ++d) {
    qf(d) = df(d);
    // Inverse of the diagonal case above: with h = 11, drift blocks at 12 and 30 go to QTF blocks
    // at 12 and 48.
    qb(d) = 2 * db(d) - h - 1;
    if (df(d) != 1) continue;
    for (I32 j = 1; j <= NFR; ++j) {
      for (I32 k = 1; k <= NDIR; ++k) {
        const I32 e = qb(d) + 2 * IPRQTF(k, 1, j, 1, 1, NFR, 1) - 2;
        // Positions read with the table are kept to the arrays given.
        if (e >= 1 && e < qtf.size()) {
          qtf(e) = drift.get_or(db(d) + (j - 1) * NDIR + k - 1, 0.0f);
          qtf(e + 1) = 0.0f;
        }
      }
    }
  }
}

// Makes the force series of one direction pair S, V. The QTF is first laid on an even grid G of NQ
// by NQ nodes, so each pair of components needs only a lookup of the nearest node. MODE 1 sums
// pairs into the bin of their frequency difference, other modes into that of their sum. OUT holds
// the spectrum first and the real samples afterwards, in the same memory.
void QTFFOR(std::span<const std::complex<float>> A, std::int32_t NDIR, std::int32_t S,
            std::int32_t V, std::int32_t K, std::int32_t NBINS,
            std::span<const std::complex<float>> EVAL, std::span<const float> QFREQ,
            std::int32_t NFR, std::int32_t FIRST, std::int32_t& LAST, std::int32_t MODE, float DW,
            std::span<std::complex<float>> OUT, std::int32_t NQ,
            std::span<std::complex<float>> G, std::int32_t LPU, std::int32_t& ierr) {
  ierr = 0;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("QTFFOR", label, LPU, ierr);
  };
  const View1<Complex> out(OUT);
  // Needed because the sum branch adds into the bins, and because bins without any pair must enter
  // the transform as zero.
  std::fill(out.begin(), out.end(), Complex(0.0f, 0.0f));
  const I32 n = 2 * NBINS - 2;
  // Keeps the summed frequencies inside the spectrum: with NBINS = 513 the last component bin is
  // 257, and twice that frequency falls in bin 513. LAST is a reference, so the caller sees the
  // lowered value.
  if (MODE >= 2 && LAST > NBINS / 2 + 1) LAST = NBINS / 2 + 1;
  // A count of zero or less is no error: the sums are skipped and the series comes from an
  // all-zero spectrum.
  const I32 nw = LAST - FIRST + 1;
  if (NQ < 2 || NFR < 1 || NBINS < 2 || static_cast<std::int64_t>(OUT.size()) < NBINS ||
      static_cast<std::int64_t>(G.size()) < static_cast<std::int64_t>(NQ) * NQ ||
      static_cast<std::int64_t>(EVAL.size()) < static_cast<std::int64_t>(NFR) * NFR ||
      static_cast<I32>(QFREQ.size()) < NFR || S < 1 || V < 1 || S > NDIR || V > NDIR ||
      (nw > 0 && (static_cast<std::int64_t>(A.size()) < static_cast<std::int64_t>(nw) * NDIR ||
                  LAST > NBINS || FIRST < 1))) {
    return fail(100);
  }
  // Together with scale below, DW cancels and the factor left is 2 / sqrt(n), or 1/16 for n =
  // 1024. Change the two only together. The check above ensures n is at least 2 here.
  const float sigma = 2.0f * std::sqrt(static_cast<float>(n)) * 2.0f * kPiF /
                      (DW * static_cast<float>(n));
  const View1<const float> f(QFREQ);
  const Matrix1<Complex> g(G.data(), NQ, NQ);
  const float delta = f(NFR) / static_cast<float>(NQ - 1);
  // Number of nodes at or below the first QTF frequency. With frequencies from 0.5 to 2 and NQ =
  // 9, delta is 0.25 and c0 is 3, for nodes 0, 0.25 and 0.5.
  const I32 c0 = std::min(static_cast<I32>(f(1) / delta + 1.0f), NQ);
  const View1<const Complex> eval(EVAL);
  const auto node = [&](I32 r) { return static_cast<float>(r - 1) * delta; };
  I32 st = 0;
  // The QTF once on the grid: its edge values below the first QTF frequency.
  for (I32 c = 1; c <= c0; ++c) {
    for (I32 r = 1; r <= c0; ++r) g(r, c) = eval(1);
  }
  I32 ix = 0;
  for (I32 c = c0 + 1; c <= NQ; ++c) {
    Complex l, dl;
    // The first NFR values of EVAL are the row of the lowest first frequency, which is held
    // constant down to zero.
    LINTC1(QFREQ, EVAL.first(static_cast<std::size_t>(NFR)), NFR, 0, node(c), ix, l, dl, LPU,
           st);
    if (st < 0) return fail(200);
    for (I32 r = 1; r <= c0; ++r) {
      g(r, c) = l;
      // Mirrors the edge strip across the diagonal, so g keeps the symmetry of the mode: conjugate
      // for differences, plain for sums.
      g(c, r) = MODE == 1 ? std::conj(l) : l;
    }
  }
  for (I32 c = c0 + 1; c <= NQ; ++c) {
    I32 jx = 0, jy = 0;
    for (I32 r = c0 + 1; r <= NQ; ++r) {
      Complex v, dx, dy;
      // Second frequency along the rows of EVAL, first frequency across them.
      LINTC2(QFREQ, QFREQ, EVAL, NFR, NFR, NFR, 0, node(c), node(r), jx, jy, v, dx, dy, LPU, st);
      if (st < 0) return fail(200);
      g(r, c) = v;
    }
  }
  const View1<const Complex> a(A);
  const auto nearest = [&](I32 j) {
    const float w = static_cast<float>(K + j - 1) * DW;
    // Adding 1.5 before truncation rounds to the nearest node counted from 1: w = 0.6 with delta =
    // 0.25 gives 3.9, so node 3 at 0.5. Components above the last QTF frequency use the last node.
    return std::min(NQ, static_cast<I32>(w / delta + 1.5f));
  };
  const double scale = DW / (2.0 * kPiF);
  // Products written out in real arithmetic: the library's complex product guards against
  // infinities at several times the cost, and every value here is finite.
  const auto amp = [&](I32 dir, I32 j) { return a((j - 1) * NDIR + dir); };
  if (MODE == 1) {
    for (I32 l = 0; l <= nw - 1; ++l) {
      double sr = 0.0, si = 0.0;
      for (I32 h = 1; h <= nw - l; ++h) {
        // The lower frequency goes first in g and the higher second, and the conjugated amplitude
        // is the lower one's; reversing one without the other would turn the phase of the QTF the
        // wrong way.
        const Complex gv = g(nearest(h), nearest(h + l)), p = amp(S, h + l), q = amp(V, h);
        // p conj(q), then times the QTF value.
        const double tr = double{p.real()} * q.real() + double{p.imag()} * q.imag();
        const double ti = double{p.imag()} * q.real() - double{p.real()} * q.imag();
        sr += gv.real() * tr - gv.imag() * ti;
        si += gv.real() * ti + gv.imag() * tr;
      }
      // Bin 1 is zero frequency, so a difference of l steps belongs in bin l + 1.
      out(l + 1) = Complex(static_cast<float>(2.0 * scale * sr),
                           static_cast<float>(2.0 * scale * si));
    }
  } else {
    // Every ordered pair of components adds to the bin of their summed frequency.
    for (I32 h = 1; h <= nw; ++h) {
      const I32 nh = nearest(h);
      const Complex q = amp(V, h);
      for (I32 o = 1; o <= nw; ++o) {
        const Complex gv = g(nh, nearest(o)), p = amp(S, o);
        const double tr = double{p.real()} * q.real() - double{p.imag()} * q.imag();
        const double ti = double{p.real()} * q.imag() + double{p.imag()} * q.real();
        // Components h and o sit at K + h - 1 and K + o - 1 steps, and the bin is their sum plus
        // one: K = 10, h = 1, o = 2 gives bin 22.
        Complex& b = out(2 * K + h + o - 1);
        b += Complex(static_cast<float>(scale * (gv.real() * tr - gv.imag() * ti)),
                     static_cast<float>(scale * (gv.real() * ti + gv.imag() * tr)));
      }
    }
  }
  const std::array<I32, 1> len{n};
  // std::complex<float> is laid out as two floats, real part first, so the spectrum can be
  // transformed in place as a real array.
  const std::span<float> real(reinterpret_cast<float*>(OUT.data()), 2 * OUT.size());
  FOUR2(real, len, 1, 1, -1, LPU, st);
  if (st < 0) return fail(610);
  const View1<float> samples(real);
  for (I32 t = 1; t <= n; ++t) samples(t) *= sigma;
}

// Adds the second-order forces to OUT, one slot of NT + 2 words per channel. OUT is not cleared
// here, so the caller decides what the forces are added to. DIR and A are changed during the work
// and turned back at the normal end, the directions wrapped by RAD2PI. EVAL, G and A are not
// checked here; QTFDEF and QTFFOR check their sizes.
void WAVQTF(std::int32_t NT, float GRAV, float RHOW, float DEPTH, float X, float Y, float HEADING,
            std::int32_t K, std::int32_t NBINS, std::int32_t NWASP, std::int32_t NDIR,
            std::span<float> DIR, std::span<std::complex<float>> A, std::span<const float> FREQ,
            std::int32_t NCH, std::span<const std::int32_t> CODES, std::int32_t KIND,
            std::int32_t NFR, std::int32_t NFR2, std::int32_t NQDIR, std::int32_t NQDIR2,
            std::int32_t MODE, std::span<const std::int32_t> BLOCKS, std::span<const float> QTF,
            std::span<const float> CYL, std::int32_t NCYL, std::int32_t UNUSED,
            std::span<std::complex<float>> EVAL, std::int32_t NQ,
            std::span<std::complex<float>> G, std::span<float> OUT,
            std::span<std::complex<float>> FWORK, std::span<std::complex<float>> KWORK,
            std::span<float> RWORK, std::int32_t LPU, std::int32_t& ierr) {
  (void)UNUSED;
  ierr = 0;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("WAVQTF", label, LPU, ierr);
  };
  constexpr float kEps = 1.0e-5f, kDmax = kQuarterPiF;
  // With NT = 1024, channel 2 starts at word 1027.
  const I32 slot = NT + 2;
  if (NT < 2 || NCH < 0 || NDIR < 1 || NFR < 1 || NQDIR < 1 ||
      static_cast<std::int64_t>(OUT.size()) < static_cast<std::int64_t>(NCH) * slot ||
      static_cast<I32>(CODES.size()) < NCH || static_cast<I32>(DIR.size()) < NDIR ||
      static_cast<I32>(BLOCKS.size()) < 6 || static_cast<I32>(QTF.size()) < NFR + NQDIR ||
      static_cast<std::int64_t>(FWORK.size()) < NBINS || 2 * NBINS < slot) {
    write_line(LPU, Line().x(5).a("*** ERROR *** the wave or QTF arrays do not hold the counts given")
                        .str());
    return fail(112);
  }
  const View1<float> dir(DIR);
  const View1<const I32> codes(CODES), blocks(BLOCKS);
  const View1<float> out(OUT);
  const View1<const float> qtf(QTF);
  const std::span<const float> qfreq = QTF.first(static_cast<std::size_t>(NFR));
  const std::span<const float> qdir = QTF.subspan(static_cast<std::size_t>(NFR),
                                                  static_cast<std::size_t>(NQDIR));
  I32 st = 0;
  // Runs before the heading is taken off, because the position X, Y belongs with the directions as
  // given; the opposite shift at the end likewise follows the return of the heading.
  PHAPOS(GRAV, DEPTH, X, Y, NWASP, NDIR, DIR, A, FREQ, LPU, st);
  if (st < 0) return fail(110);
  for (I32 i = 1; i <= NDIR; ++i) {
    dir(i) = RAD2PI(dir(i) - HEADING);
    CHKDIR(NQDIR, qdir, dir(i), kEps, kDmax, LPU, st);
    if (st < 0) return fail(112);
  }
  const bool single = KIND == 11 || KIND == 12;
  const std::span<float> fwork(reinterpret_cast<float*>(FWORK.data()), 2 * FWORK.size());
  const View1<float> fw(fwork);
  const float dw = View1<const float>(FREQ)(1);
  // QTFFOR may lower this in the sum modes. Later calls then start from the lowered value, which
  // is the same limit because NBINS does not change.
  I32 last = K + NWASP;
  for (I32 ch = 1; ch <= NCH; ++ch) {
    // The last digit is the degree of freedom: codes 3 and 13 both read block 3. Codes ending in
    // 0, 7, 8 or 9 leave their slot untouched.
    const I32 d = codes(ch) % 10;
    if (d < 1 || d > 6) continue;
    // Tested only once a channel has a usable code, so a call without one passes even with several
    // directions.
    if (single && NDIR > 1) {
      write_line(LPU, "");
      write_line(LPU, "");
      write_line(LPU, "     *** ERROR, Linear superposition of QTF forces in");
      write_line(LPU, "     short crested seas is not allowed");
      return fail(112);
    }
    if (blocks(d) < 1 || blocks(d) > qtf.size()) return fail(112);
    const std::span<const float> block = QTF.subspan(static_cast<std::size_t>(blocks(d) - 1));
    const View1<float> target = out.part((ch - 1) * slot + 1, slot);
    for (I32 s = 1; s <= NDIR; ++s) {
      // The single kinds pair a direction with itself. The others take every ordered pair, so
      // three directions cost nine evaluations and transforms per channel.
      for (I32 v = single ? s : 1; v <= (single ? s : NDIR); ++v) {
        QTFDEF(dir(s), dir(v), KIND, MODE, NFR, NFR2, NQDIR, NQDIR2, qdir, block, EVAL, LPU, st);
        if (st < 0) return fail(112);
        QTFFOR(A, NDIR, s, v, K, NBINS, EVAL, qfreq, NFR, K + 1, last, MODE, dw, FWORK, NQ, G,
               LPU, st);
        if (st < 0) return fail(112);
        for (I32 t = 1; t <= slot; ++t) target(t) += fw(t);
      }
    }
    if (NCYL > 0 && MODE >= 2) {
      // Called once per channel, after the pairs, because it takes all directions itself. It
      // reuses FWORK, whose last pair has already been added to the target.
      RING3(A, NDIR, NCYL, NT, d, NWASP, K, CYL, DIR, GRAV, FREQ, fwork, KWORK, RWORK, LPU, st,
            DEPTH, RHOW);
      if (st < 0) return fail(112);
      for (I32 t = 1; t <= NT; ++t) target(t) += fw(t);
    }
  }
  // Undoes the turn into the body's frame so that the shift back sees the same directions as the
  // first one.
  for (I32 i = 1; i <= NDIR; ++i) dir(i) = RAD2PI(dir(i) + HEADING);
  PHAPOS(GRAV, DEPTH, -X, -Y, NWASP, NDIR, DIR, A, FREQ, LPU, st);
  if (st < 0) return fail(110);
}

}  // namespace orva
