/*
 * Turns wave amplitudes and tabulated coefficients into channel values: first-order sums in mode
 * 1, drift values in mode 2, damping forces from velocity relative to the current in mode 3.
 * WTDFRC and WVIFRC check array lengths, find how many components lie within the table's
 * frequencies, fill a source object and a Call, and pass both to respond. That template asks the
 * source for its sums and writes results through store. The sources differ in how they hold
 * components and in whether those above the table still add to drift. The work arrays belong to
 * the caller and are overwritten by successive sums.
 */
#include "waves/wave_response_sums.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "fields/felkor.h"
#include "numerics/array_numerics.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/force_spectra.h"
#include "numerics/rotations.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_body.h"
#include "signal/interpolation.h"
#include "waves/transfer_sums.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using Complex = std::complex<float>;

// Both go to CHKDIR with the environment directions. Directions are in radians throughout, so
// kDmax is 45 degrees; degrees appear only in messages.
constexpr float kEps = 1.0e-5f, kDmax = kQuarterPiF;

// Labels of one routine: the sums of modes 1, 2 and 3 (wind sea, swell), the current.
struct Labels {
  std::string_view name;
  I32 first_order, drift, damping_wind, damping_swell, current;
};
constexpr Labels kGrid{"WTDFRC", 1000, 2000, 3000, 3100, 3700};
// The two damping labels are equal because a ListSources has a single sea, so there is no separate
// swell failure to report.
constexpr Labels kList{"WVIFRC", 1000, 2000, 3000, 3000, 3600};

// Leading count of a grid from w1 in steps dw at or below wmax: at least 1, at most nw.
I32 leading(I32 nw, float w1, float dw, float wmax) {
  // With w1 = 0.2, dw = 0.1 and wmax = 0.55, steps is 3.5, which truncates to 3 and gives 4
  // frequencies: 0.2, 0.3, 0.4 and 0.5.
  const float steps = (wmax - w1) / dw;
  // A zero step gives infinity or NaN and counts the whole grid as inside. Comparing as floats
  // before the cast keeps a huge quotient from overflowing the integer conversion.
  if (!std::isfinite(steps) || steps >= static_cast<float>(nw)) return nw;
  return std::min(nw, std::max(1, static_cast<I32>(std::trunc(steps)) + 1));
}

// Gives zero for n = 0, so a set with no component inside the table adds nothing here.
Complex total(View1<const Complex> v, I32 n) {
  Complex s{};
  for (I32 j = 1; j <= n; ++j) s += v(j);
  return s;
}

// Real and imaginary parts of n amplitudes as complex numbers of imaginary part 0.
void split(View1<const Complex> a, I32 n, View1<Complex> re, View1<Complex> im) {
  for (I32 i = 1; i <= n; ++i) {
    re(i) = Complex(a(i).real(), 0.0f);
    im(i) = Complex(a(i).imag(), 0.0f);
  }
}

// Plain squares, not squared moduli, so that the sign of a coefficient survives. SUMWAC takes the
// complex root of the coefficient: for -4 and a real amplitude 3 the sum is 2i * 3 = 6i, whose
// square is -36 = -4 * 9. A modulus would turn this into +36.
float square(Complex p, Complex q) { return (p * p).real() + (q * q).real(); }

// The components of WTDFRC: a frequency-by-direction sea state or a regular set.
class GridSources {
 public:
  // Passed by reference to the summing routines; a negative value after a call makes the method
  // return false, and respond then reports the label.
  I32 status = 0;
  I32 ntfdir = 0, ntff = 0;
  std::span<const float> tfdir, tffreq;
  I32 lpu = 0;
  bool regular = false;
  // Wind sea and swell (swell when nw2 >= 1): counts, leading counts, directions, amplitudes,
  // frequency pairs (step, first).
  I32 nw1 = 0, nw2 = 0, nf1 = 0, nf2 = 0, nd1 = 0, nd2 = 0;
  std::span<const float> dir1, dir2;
  std::span<const Complex> a1, a2;
  std::array<float, 2> fr1{}, fr2{};
  // A regular set: n components of frequencies w, nf of them inside the table.
  I32 n = 0, nf = 0;
  std::span<const float> w;
  // Work views on the caller's arrays: w1 and w2 take the split amplitudes, w3 the partial sums of
  // the latest call. A result must be totalled out of w3 before the next call overwrites it.
  View1<Complex> w1, w2, w3;

  // Only components inside the table's frequency range count here; unlike drift, there is no tail
  // for those above it. On failure s may hold zero or a partial sum and must not be used.
  bool first_order(std::span<const Complex> h, Complex& s) {
    s = {};
    if (regular) {
      MUCOVI(3, nf, w, dir1, a1, ntfdir, tfdir, ntff, tffreq, h, {}, w3.all(), lpu, status);
      if (status < 0) return false;
      s = total(w3, nf);
      return true;
    }
    UNDIRC(3, nd1, dir1, nf1, fr1, a1, ntfdir, tfdir, ntff, tffreq, h, {}, w3.all(), lpu, status);
    if (status < 0) return false;
    s = total(w3, nf1);
    // Wind sea has already been totalled into s, so the swell call may reuse w3.
    if (nw2 >= 1) {
      UNDIRC(3, nd2, dir2, nf2, fr2, a2, ntfdir, tfdir, ntff, tffreq, h, {}, w3.all(), lpu,
             status);
      if (status < 0) return false;
      s += total(w3, nf2);
    }
    return true;
  }

  // Re P^2 + Re Q^2 of one sea: P over the real parts, Q over the imaginary parts.
  bool one_sea(I32 nd, std::span<const float> dir, I32 nw, I32 nfl, const std::array<float, 2>& fr,
               std::span<const Complex> a, std::span<const float> d, float& f) {
    // Splits the full nd * nw grid, not just the nfl leading frequencies, because SUMWAC reads the
    // amplitudes beyond nfl.
    split(View1<const Complex>(a), nd * nw, w1, w2);
    std::array<Complex, 2> pq{};
    for (std::size_t s = 0; s < 2; ++s) {
      const View1<Complex> part = s == 0 ? w1 : w2;
      UNDIRC(7, nd, dir, nfl, fr, part.all(), ntfdir, tfdir, ntff, tffreq, {}, d, w3.all(), lpu,
             status);
      if (status < 0) return false;
      Complex tail{};
      // UNDIRC handles frequencies 1 to nfl and SUMWAC those from nfl + 1 to nw, so no frequency
      // counts twice. The tail must join before squaring, since the cross products between both
      // ranges belong to the result.
      SUMWAC(nd, dir, nfl, nw, part.all(), ntfdir, tfdir, ntff, d, tail);
      pq[s] = total(w3, nfl) + tail;
    }
    f += square(pq[0], pq[1]);
    return true;
  }

  // Adds to f rather than setting it, so the contributions of successive seas accumulate; the
  // caller zeroes f first.
  bool drift(std::span<const float> d, float& f, I32 sea) {
    if (regular) {
      // respond asks for two seas in any case. A regular set answers in full for sea 1, and adding
      // it again here would double the result.
      if (sea == 2) return true;
      split(View1<const Complex>(a1), n, w1, w2);
      std::array<Complex, 2> pq{};
      for (std::size_t s = 0; s < 2; ++s) {
        const View1<Complex> part = s == 0 ? w1 : w2;
        MUCOVI(7, nf, w, dir1, part.all(), ntfdir, tfdir, ntff, tffreq, {}, d, w3.all(), lpu,
               status);
        if (status < 0) return false;
        Complex tail{};
        // Each component above the table is its own direction with one frequency.
        if (n > nf) {
          // With n = 5 and nf = 3, components 4 and 5 are passed as two directions. F = 0 and NW =
          // 1 then make SUMWAC's index (j - 1) * ND + i run over 1 and 2 of the shifted view.
          SUMWAC(n - nf, View1<const float>(dir1).from(nf + 1).all(), 0, 1,
                 part.from(nf + 1).all(), ntfdir, tfdir, ntff, d, tail);
        }
        pq[s] = total(w3, nf) + tail;
      }
      f += square(pq[0], pq[1]);
      return true;
    }
    if (sea == 1) return one_sea(nd1, dir1, nw1, nf1, fr1, a1, d, f);
    if (nw2 >= 1) return one_sea(nd2, dir2, nw2, nf2, fr2, a2, d, f);
    return true;
  }
  // A fixed count: drift itself adds nothing for sea 2 when there is no swell or the set is
  // regular.
  I32 seas() const { return 2; }
};

// The components of WVIFRC: one list, the first nf of them inside the table.
class ListSources {
 public:
  I32 status = 0;
  I32 ntfdir = 0, ntff = 0;
  std::span<const float> tfdir, tffreq;
  I32 lpu = 0;
  I32 nf = 0;
  std::span<const float> w, dir;
  std::span<const Complex> a;
  View1<Complex> w1, w2, w3;

  bool first_order(std::span<const Complex> h, Complex& s) {
    MUCOVI(3, nf, w, dir, a, ntfdir, tfdir, ntff, tffreq, h, {}, w3.all(), lpu, status);
    if (status < 0) return false;
    s = total(w3, nf);
    return true;
  }
  bool drift(std::span<const float> d, float& f, I32 sea) {
    if (sea == 2) return true;
    // Components after nf are neither split nor summed, so they contribute nothing to drift or
    // damping.
    split(View1<const Complex>(a), nf, w1, w2);
    std::array<Complex, 2> pq{};
    for (std::size_t s = 0; s < 2; ++s) {
      MUCOVI(7, nf, w, dir, (s == 0 ? w1 : w2).all(), ntfdir, tfdir, ntff, tffreq, {}, d,
             w3.all(), lpu, status);
      if (status < 0) return false;
      pq[s] = total(w3, nf);
    }
    f += square(pq[0], pq[1]);
    return true;
  }
  I32 seas() const { return 1; }
};

// What the driver needs besides the sources.
struct Call {
  I32 mode;
  ChannelGroup igroup;
  I32 ibody, islot, nblk;
  float t;
  I32 icusta, nch;
  // This view, like the others in Call, refers to the caller's memory, so a Call must not outlive
  // the entry routine that builds it.
  View1<const I32> codes;
  I32 ntfdir, ntff;
  View1<const I32> offsets;
  View1<const float> table;
  I32 ngrp;
  std::span<const I32> ichan, icomp;
  std::array<float, 6> vel;
  View1<const float> state;
  sysdb::kbdy::Record<const I32> kbdy;
  std::span<float> buffer;
  I32 lpu;
};

// One value into the channel of the group whose code is `code`.
void store(const Call& c, float value, const I32& code) {
  std::array<float, 1> v{value};
  IOBUFF(1, v, 1, std::span<const I32>(&code, 1), c.igroup, c.ibody, c.islot, c.nblk, c.ichan,
         c.icomp, c.ngrp, c.buffer);
}

// Leaves ierr alone on success. A failure returns at once, with the channels stored so far still
// in the buffer, so the caller must go by ierr and not by the buffer's content.
template <class Src>
void respond(const Labels& lb, const Call& c, Src& src, I32& ierr) {
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES(lb.name, label, c.lpu, ierr);
  };
  // One coefficient table, direction running fastest: 13 directions and 30 frequencies make 390
  // cells. First-order tables need twice as many floats, being complex.
  const I32 cells = c.ntfdir * c.ntff;
  if (c.mode == 1) {
    // Values are stored from the last channel back, so that of channels sharing a code the
    // first one's value stays, as one store of the whole set would leave it.
    std::array<float, 2> pair{};
    const bool turn = c.igroup == ChannelGroup::kDiffractedWave && c.nch >= 2;
    for (I32 k = c.nch; k >= 1; --k) {
      // The last digit of the code selects the table: code 23 uses offset 3. A negative code or an
      // unused digit skips the sum, but zero is still stored so that the channel does not keep an
      // old value.
      const I32 l = c.codes(k) % 10;
      float value = 0.0f;
      if (c.codes(k) >= 0 && l >= 1 && l <= 7) {
        I32 room = 0;
        const View1<const float> words = c.table.subview(c.offsets.get_or(l, 0), 2 * cells, room);
        if (room < 0) return fail(lb.first_order);
        // The table holds each complex cell as two adjacent floats, real part first, which is the
        // layout std::complex<float> has; nothing is copied.
        const std::span<const Complex> h(reinterpret_cast<const Complex*>(words.data()),
                                         static_cast<std::size_t>(cells));
        Complex s{};
        if (!src.first_order(h, s)) return fail(lb.first_order);
        value = s.real();
      }
      // The first two channels are held back because either turned value needs both of them.
      if (turn && k <= 2) {
        View1{pair}(k) = value;
        continue;
      }
      store(c, value, c.codes(k));
    }
    if (turn) {
      // A diffracted wave's horizontal pair comes in body axes: turned by the yaw.
      const float psi = c.state(6), cs = std::cos(psi), sn = std::sin(psi);
      const float a = pair[0], b = pair[1];
      // Channel 2 goes before channel 1 to keep the last-to-first order. At a yaw of 90 degrees, a
      // pair (1, 0) becomes 0 in channel 1 and 1 in channel 2.
      store(c, a * sn + b * cs, c.codes(2));
      store(c, a * cs - b * sn, c.codes(1));
    }
    return;
  }
  // Sums one real table over the seas into f, resetting f first. It reports its own failure, so
  // callers only have to return on false.
  const auto coefficient = [&](I32 at, float& f, I32 label) {
    I32 room = 0;
    const View1<const float> d = c.table.subview(at, cells, room);
    if (room < 0) return fail(label), false;
    f = 0.0f;
    for (I32 sea = 1; sea <= src.seas(); ++sea) {
      if (!src.drift(d.all(), f, sea)) {
        // Only damping has a label of its own for swell; drift failures carry the same label for
        // both seas.
        fail(label == lb.damping_wind && sea == 2 ? lb.damping_swell : label);
        return false;
      }
    }
    return true;
  };
  if (c.mode == 2) {
    for (I32 k = c.nch; k >= 1; --k) {
      const I32 l = c.codes(k) % 10;
      float f = 0.0f;
      if (c.codes(k) >= 0 && l >= 1 && l <= 6 && !coefficient(c.offsets.get_or(l, 0), f, lb.drift)) {
        return;
      }
      store(c, f, c.codes(k));
    }
    return;
  }
  // An unknown mode is an error, with a label that depends on which entry routine made the call.
  if (c.mode != 3) return fail(lb.name == kGrid.name ? 400 : 110);
  // A 3 by 3 matrix stored by columns: elements 1, 4 and 7 form the first row.
  std::array<float, 9> b{};
  for (I32 m = 1; m <= 9; ++m) {
    const I32 at = layout::get_or(c.kbdy, sysdb::kbdy::kNewerDampingWords, m - 1, 0);
    // The offset comes from the body record, not from OFFSETS. One below 1 means no table, and the
    // matrix element stays zero.
    if (at >= 1 && !coefficient(at, View1{b}(m), lb.damping_wind)) return;
  }
  // The velocity in the heading frame: roll and pitch taken out, yaw kept.
  const std::array<float, 3> e{c.state(4), c.state(5), 0.0f};
  std::array<float, 9> tm{};
  TRAMAT(e, tm);
  std::array<float, 6> v = c.vel;
  TRAN6G(v, tm);
  float uc = 0.0f, vc = 0.0f, wc = 0.0f;
  // Without a current, uc and vc stay zero and the damping acts on the body's own velocity. With
  // one, it is taken at the body's horizontal position, at level 0 and time t.
  if (c.icusta >= 1) {
    I32 st = 0;
    FELKOR::GET_CURRENT(c.state(1), c.state(2), 0.0f, c.t, uc, vc, wc, st);
    if (st < 0) {
      FixedText err(80), hint(80);
      FELKOR::GET_FELKOR_ERROR(err, hint, st);
      write_line(c.lpu, " ");
      write_line(c.lpu, "     " + err.str());
      write_line(c.lpu, "     " + hint.str());
      return fail(lb.current);
    }
  }
  const float psi = c.state(6);
  // Turns the current into the same heading frame as v, so the two can be subtracted. At a yaw of
  // 90 degrees, a current (1, 0) becomes (0, -1).
  const float c1 = uc * std::cos(psi) + vc * std::sin(psi);
  const float c2 = vc * std::cos(psi) - uc * std::sin(psi);
  // The current changes only the two horizontal components; the rotation rate is used as it is.
  const float ur = v[0] - c1, vr = v[1] - c2, r = v[5];
  const View1 bb{b};
  // The minus sign makes a positive diagonal element oppose the motion: bb(1) = 2 with ur = 3 and
  // the rest zero gives -6.
  const std::array<float, 3> force{-(bb(1) * ur + bb(4) * vr + bb(7) * r),
                                   -(bb(2) * ur + bb(5) * vr + bb(8) * r),
                                   -(bb(3) * ur + bb(6) * vr + bb(9) * r)};
  // The three forces go to the group's first three channels, whatever their codes.
  for (I32 k = std::min(c.nch, 3); k >= 1; --k) store(c, View1{force}(k), c.codes(k));
}

// Ends with ierr = 1, where the failures here set -1, so a caller can tell an empty request from
// an error. No channel has been written by then.
void no_channels(std::string_view name, I32 nch, I32 lpu, I32& ierr) {
  write_line(lpu, "");
  write_line(lpu, Line().x(7).a("*** WARNING ***: NCHAN = ").i(nch, 3).str());
  write_line(lpu, Line().x(7).a("IE. NO WAVE RESPONSE WILL BE CALCULATED").str());
  ierr = 1;
  ERRMES(name, 110, lpu, ierr);
}

}  // namespace

void SUMWAC(std::int32_t ND, std::span<const float> DIR, std::int32_t F, std::int32_t NW,
            std::span<const std::complex<float>> C, std::int32_t NTFDIR,
            std::span<const float> TFDIR, std::int32_t NTFF, std::span<const float> TABLE,
            std::complex<float>& OUT) {
  OUT = {};
  // OUT is already zero at this point, so an empty range above the table or an empty set adds
  // nothing to the caller's sum.
  if (ND < 1 || NTFDIR < 1 || NTFF < 1 || F >= NW) return;
  const View1<const float> dir(DIR), tfdir(TFDIR);
  const View1<const Complex> c(C);
  // The last frequency column of the table.
  const View1<const float> last = View1<const float>(TABLE).part((NTFF - 1) * NTFDIR + 1, NTFDIR);
  for (I32 i = 1; i <= ND; ++i) {
    const float b = dir(i);
    float d = last(1);
    // A single-direction table applies its one value to every direction, as there is no interval
    // to interpolate in.
    if (NTFDIR > 1) {
      I32 j = 1;
      while (j < NTFDIR - 1 && b > tfdir(j + 1)) ++j;
      const float span = tfdir(j + 1) - tfdir(j);
      // Linear interpolation in direction: with angles 0, 30, 60 and values 5, 10, 40, b = 40
      // selects j = 2 and gives 10 + 10 * 30 / 30 = 20. The search needs ascending angles. A b
      // outside the table is extrapolated from the end interval, and equal neighbouring angles
      // fall back on the left value instead of dividing by zero.
      d = span != 0.0f ? last(j) + (b - tfdir(j)) * (last(j + 1) - last(j)) / span : last(j);
    }
    Complex a{};
    // Amplitudes lie with direction running fastest, so one direction's frequencies are ND
    // elements apart.
    for (I32 j = F + 1; j <= NW; ++j) a += c((j - 1) * ND + i);
    // The root is taken as a complex number because a drift coefficient may be negative, for which
    // a real square root gives NaN.
    OUT += std::sqrt(Complex(d, 0.0f)) * a;
  }
}

void WTDFRC(std::int32_t MODE, std::span<const std::int32_t> ISYS, ChannelGroup IGROUP,
            std::int32_t IBODY, std::int32_t ISLOT, std::int32_t NBLK, float T, std::int32_t ICUSTA,
            std::int32_t NWSTD1, std::int32_t NWSTD2, std::span<const std::int32_t> IREWAV,
            std::int32_t NDIR1, std::int32_t NDIR2, std::span<float> DIR1, std::span<float> DIR2,
            std::span<const std::complex<float>> A1, std::span<const std::complex<float>> A2,
            std::span<const float> FREQ, std::int32_t NCH, std::span<const std::int32_t> CODES,
            std::int32_t NTFDIR, std::int32_t NTFF, std::span<const std::int32_t> OFFSETS,
            std::span<const float> TFDIR, std::span<const float> TFFREQ,
            std::span<const float> TABLE, std::int32_t NGRP, std::span<const std::int32_t> ICHAN,
            std::span<const std::int32_t> ICOMP, std::span<const float> VEL,
            std::span<const float> STATE, std::span<const std::int32_t> KBDY,
            std::span<std::complex<float>> W1, std::span<std::complex<float>> W2,
            std::span<std::complex<float>> W3, std::span<const float> WREG, std::span<float> BUFFER,
            std::int32_t LPU, std::int32_t& ierr) {
  ierr = 0;
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("WTDFRC", label, LPU, ierr);
  };
  if (NCH < 1) return no_channels("WTDFRC", NCH, LPU, ierr);
  if (NDIR1 < 1) {
    write_line(LPU, "");
    write_line(LPU, Line().x(7).a("NDIR1 =").i(NDIR1, 6).a(" WAVE COMPONENTS OF WIND SEA MUST ")
                        .str());
    write_line(LPU, "");
    write_line(LPU, " BE > 0 ");
    return fail(110);
  }
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<const I32>(ISYS));
  GridSources src;
  // The set is regular only when the first flag is off and the second on; a missing flag reads as
  // 0.
  src.regular = isys.get_or(sysdb::isys::IIRW, 0) < 1 && isys.get_or(sysdb::isys::IREW, 0) >= 1;
  const View1<const float> freq(FREQ);
  if (!src.regular) {
    const auto bad_count = [&](std::string_view head, I32 n, std::string_view what, I32 label) {
      write_line(LPU, "");
      write_line(LPU, Line().x(7).a(head).i(n, 6).a(what).str());
      write_line(LPU, "");
      write_line(LPU, "MUST  BE > 0 ");
      fail(label);
    };
    if (NWSTD1 < 1) {
      return bad_count("NWSTD1=", NWSTD1, " NUMBER OF FREQUENCIES - WIND SEA ", 8005);
    }
    if (NWSTD2 < 0) return bad_count("NWSTD2=", NWSTD2, " NUMBER OF FREQUENCIES - SWELL ", 110);
  }
  // One status collects the outcome of the subview calls below and is tested once after the last.
  // Calls whose result is dropped are there just to check that the caller's array is long enough.
  I32 room = 0;
  const View1<const float> tffreq = View1<const float>(TFFREQ).subview(1, std::max(NTFF, 0), room);
  View1<const float>(TFDIR).subview(1, std::max(NTFDIR, 0), room);
  const View1<const I32> codes = View1<const I32>(CODES).subview(1, NCH, room);
  const View1<const float> state = View1<const float>(STATE).subview(1, 6, room);
  const View1<const float> vel = View1<const float>(VEL).subview(1, 6, room);
  // A regular set is treated as n directions with one frequency each and no swell, so the size
  // checks below serve both cases.
  const I32 n = src.regular ? View1<const I32>(IREWAV).get_or(5, 0) : 0;
  const I32 nd1 = src.regular ? n : NDIR1, nw1 = src.regular ? 1 : NWSTD1;
  const I32 nd2 = src.regular ? 0 : std::max(NDIR2, 0), nw2 = src.regular ? 0 : NWSTD2;
  if (nw2 >= 1 && NDIR2 < 1) {
    write_line(LPU, "");
    write_line(LPU, Line().x(7).a("NDIR2 =").i(NDIR2, 6).a(" WAVE COMPONENTS OF SWELL MUST ")
                        .str());
    write_line(LPU, "");
    write_line(LPU, " BE > 0 ");
    return fail(110);
  }
  const View1<float> dir1 = View1<float>(DIR1).subview(1, nd1, room);
  const View1<float> dir2 = View1<float>(DIR2).subview(1, nd2, room);
  View1<const Complex>(A1).subview(1, nd1 * nw1, room);
  View1<const Complex>(A2).subview(1, nd2 * std::max(nw2, 0), room);
  // w1 and w2 hold one sea at a time, so the larger grid decides: 7 * 40 = 280 and 5 * 60 = 300
  // need 300 cells.
  const I32 cells = std::max({nd1 * nw1, nd2 * std::max(nw2, 0), 1});
  src.w1 = View1<Complex>(W1).subview(1, cells, room);
  src.w2 = View1<Complex>(W2).subview(1, cells, room);
  // w3 is totalled by frequency for the grids and by component for a regular set, hence the
  // maximum over both kinds of count.
  src.w3 = View1<Complex>(W3).subview(1, std::max({nw1, nw2, n, 1}), room);
  const View1<const float> wreg = View1<const float>(WREG).subview(1, n, room);
  if (room < 0 || NTFF < 1 || NTFDIR < 1) {
    write_line(LPU, Line().x(7).a("*** ERROR *** the wave, transfer-function or work arrays do "
                                  "not hold the counts given").str());
    return fail(110);
  }
  // Read only after the test above, which guarantees at least one table frequency.
  const float fmax = tffreq(NTFF);
  if (src.regular) {
    src.n = n;
    src.nf = n;
    // Needs ascending frequencies, since everything from the first one above fmax on goes to the
    // tail: 0.4, 0.8, 1.5 with fmax = 1.2 gives nf = 2. Here nf may be 0, whereas leading returns
    // at least 1.
    for (I32 i = 1; i <= n; ++i) {
      if (wreg(i) > fmax) {
        src.nf = i - 1;
        break;
      }
    }
    src.w = wreg.all();
  } else {
    src.fr1 = {freq.get_or(1, 0.0f), freq.get_or(2, 0.0f)};
    src.fr2 = {freq.get_or(6, 0.0f), freq.get_or(4, 0.0f)};
    src.nf1 = leading(NWSTD1, src.fr1[1], src.fr1[0], fmax);
    src.nf2 = nw2 >= 1 ? leading(nw2, src.fr2[1], src.fr2[0], fmax) : 0;
  }
  // Every relative direction must lie in the table (a full turn may bring it there).
  const std::string_view table = MODE == 1 ? "transfer-function table" : "drift coefficient table";
  const auto check = [&](View1<float> dir, I32 nd, std::string_view sea) {
    const View1<const float> tfdir(TFDIR);
    for (I32 i = 1; i <= nd; ++i) {
      // CHKDIR receives the element itself and may shift it in the caller's array, so the original
      // is kept for the message.
      const float before = dir(i);
      I32 st = 0;
      CHKDIR(NTFDIR, TFDIR, dir(i), kEps, kDmax, LPU, st);
      if (st < 0) {
        const float wanted =
            report_uncovered_direction(table, NTFDIR, TFDIR, before, sea, i, nd, LPU);
        write_line(LPU, Line().x(5).a("ENVIRONMENT DIR(").i(i, 3).a(")  = ")
                            .g(wanted * kDegreesPerRadianF, 11, 4).a(" (DEG)").str());
        write_line(LPU, Line().x(5).a("MUST BE >= TDIR(1)       = ")
                            .g(tfdir(1) * kDegreesPerRadianF, 11, 4).a(" (DEG) AND").str());
        write_line(LPU, Line().x(5).a("        <= TDIR(NR)      = ")
                            .g(tfdir(NTFDIR) * kDegreesPerRadianF, 11, 4).a(" (DEG)").str());
        return false;
      }
    }
    return true;
  };
  if (!check(dir1, nd1, src.regular ? "regular wave" : "wind sea") || !check(dir2, nd2, "swell"))
    return fail(8050);
  src.ntfdir = NTFDIR;
  src.ntff = NTFF;
  src.tfdir = TFDIR;
  src.tffreq = TFFREQ;
  src.lpu = LPU;
  src.nw1 = nw1;
  src.nw2 = nw2;
  src.nd1 = nd1;
  src.nd2 = nd2;
  // Set after the check, so the sums use directions already brought into the table's range.
  src.dir1 = dir1.all();
  src.dir2 = dir2.all();
  src.a1 = A1;
  src.a2 = A2;
  Call c{MODE,
         IGROUP,
         IBODY,
         ISLOT,
         NBLK,
         T,
         ICUSTA,
         NCH,
         codes,
         NTFDIR,
         NTFF,
         View1<const I32>(OFFSETS),
         View1<const float>(TABLE),
         NGRP,
         ICHAN,
         ICOMP,
         {vel(1), vel(2), vel(3), vel(4), vel(5), vel(6)},
         state,
         layout::record_view(sysdb::kbdy::kLayout, View1<const I32>(KBDY)),
         BUFFER,
         LPU};
  respond(kGrid, c, src, ierr);
}

void WVIFRC(std::int32_t MODE, ChannelGroup IGROUP, std::int32_t IBODY, std::int32_t ISLOT,
            std::int32_t NBLK, float T, std::int32_t ICUSTA, std::int32_t N,
            std::span<const float> W, std::span<const float> DIR,
            std::span<const std::complex<float>> A, std::int32_t NCH,
            std::span<const std::int32_t> CODES, std::int32_t NTFDIR, std::int32_t NTFF,
            std::span<const std::int32_t> OFFSETS, std::span<const float> TFDIR,
            std::span<const float> TFFREQ, std::span<const float> TABLE, std::int32_t NGRP,
            std::span<const std::int32_t> ICHAN, std::span<const std::int32_t> ICOMP,
            std::span<const double> VEL, std::span<const float> STATE,
            std::span<const std::int32_t> KBDY, std::span<std::complex<float>> W1,
            std::span<std::complex<float>> W2, std::span<std::complex<float>> W3,
            std::span<float> BUFFER, std::int32_t LPU, std::int32_t& ierr) {
  ierr = 0;
  if (NCH < 1) return no_channels("WVIFRC", NCH, LPU, ierr);
  const I32 n = std::max(N, 0);
  I32 room = 0;
  const View1<const float> w = View1<const float>(W).subview(1, n, room);
  View1<const float>(DIR).subview(1, n, room);
  View1<const Complex>(A).subview(1, n, room);
  const View1<const float> tffreq = View1<const float>(TFFREQ).subview(1, std::max(NTFF, 0), room);
  View1<const float>(TFDIR).subview(1, std::max(NTFDIR, 0), room);
  const View1<const I32> codes = View1<const I32>(CODES).subview(1, NCH, room);
  const View1<const float> state = View1<const float>(STATE).subview(1, 6, room);
  const View1<const double> vel = View1<const double>(VEL).subview(1, 6, room);
  // No direction is checked or shifted on this path: DIR is read-only and goes to the sums as
  // given.
  ListSources src;
  src.w1 = View1<Complex>(W1).subview(1, std::max(n, 1), room);
  src.w2 = View1<Complex>(W2).subview(1, std::max(n, 1), room);
  src.w3 = View1<Complex>(W3).subview(1, std::max(n, 1), room);
  if (room < 0 || NTFF < 1 || NTFDIR < 1) {
    write_line(LPU, Line().x(7).a("*** ERROR *** the wave, transfer-function or work arrays do "
                                  "not hold the counts given").str());
    ierr = -1;
    ERRMES("WVIFRC", 110, LPU, ierr);
    return;
  }
  // An empty list gives 0; otherwise at least one component counts as inside the table and never
  // more than n.
  src.nf = std::min(n, std::max(1, LOCATF(w.all(), n, tffreq(NTFF))));
  src.ntfdir = NTFDIR;
  src.ntff = NTFF;
  src.tfdir = TFDIR;
  src.tffreq = TFFREQ;
  src.lpu = LPU;
  src.w = W;
  src.dir = DIR;
  src.a = A;
  // Velocities arrive in double precision here and are narrowed to the float that Call carries.
  const auto f = [&](I32 i) { return static_cast<float>(vel(i)); };
  Call c{MODE,
         IGROUP,
         IBODY,
         ISLOT,
         NBLK,
         T,
         ICUSTA,
         NCH,
         codes,
         NTFDIR,
         NTFF,
         View1<const I32>(OFFSETS),
         View1<const float>(TABLE),
         NGRP,
         ICHAN,
         ICOMP,
         {f(1), f(2), f(3), f(4), f(5), f(6)},
         state,
         layout::record_view(sysdb::kbdy::kLayout, View1<const I32>(KBDY)),
         BUFFER,
         LPU};
  respond(kList, c, src, ierr);
}

}  // namespace orva
