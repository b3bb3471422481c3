/*
 * Reduces complex wave amplitudes over their directions, one frequency at a time, and turns
 * amplitude phases to another horizontal position. UNDIRC settles the code, the table and the
 * array sizes first, then stores a frequency's sum only if its interpolations succeeded. PHAPOS
 * and PHAPO2 apply the same phase factor in place; the first works out wave numbers and
 * trigonometry itself, the second takes them from the caller. Element (i, j) of the amplitudes is
 * number (j - 1) NDIR + i, counted from 1.
 */
#include "waves/transfer_sums.h"

#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/complex_interpolation.h"
#include "signal/interpolation.h"
#include "signal/wave_spectra.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Complex = std::complex<float>;

// Interpolation labels of each code: one table direction, several.
struct Labels {
  I32 single, directional;
};
// Indexed directly by ICODE, which is why row 0 exists. Rows 1 and 2 are zero because those codes
// interpolate nothing, so their status stays 0 and no label is asked for.
constexpr Labels kLabels[8] = {{0, 0},     {0, 0},     {0, 0},     {315, 340},
                               {412, 440}, {510, 530}, {610, 630}, {715, 740}};

// The complex principal square root of a real value: i sqrt|d| for d < 0.
Complex root(float d) { return d >= 0.0f ? Complex(std::sqrt(d), 0.0f) : Complex(0.0f, std::sqrt(-d)); }

}  // namespace

// ierr is written only on failure, so a caller that tests it must clear it first. The checks run
// in the order code, table directions, frequency count, array sizes, single direction; with no
// frequency the call returns before FREQ is read.
void UNDIRC(std::int32_t ICODE, std::int32_t NDIR, std::span<const float> DIR,
            std::int32_t NFREQ, std::span<const float> FREQ,
            std::span<const std::complex<float>> C, std::int32_t NTFDIR,
            std::span<const float> TFDIR, std::int32_t NTFF, std::span<const float> TFFREQ,
            std::span<const std::complex<float>> H, std::span<const float> D,
            std::span<std::complex<float>> OUT, std::int32_t LPU, std::int32_t& ierr) {
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("UNDIRC", label, LPU, ierr);
  };
  if (ICODE < 1 || ICODE > 7) {
    write_line(LPU, Line().x(5).a("*** ERROR *** UNKNOWN COMPUTATION CODE, ICODE =").i(ICODE, 6)
                        .str());
    return fail(10);
  }
  const bool table = ICODE >= 3;
  if (table && NTFDIR < 1) return fail(50);
  if (NFREQ <= 0) return;
  const I32 ndir = std::max(NDIR, 0);
  // The counts come with the tables from the data base: every range is checked before use.
  I32 room = 0;
  // The subviews share room, and one test after the last of them covers all the arrays. Only the
  // table that the code reads is measured, so codes 5 to 7 accept an empty H, and codes 3 and 4 an
  // empty D.
  const View1<const Complex> c = View1<const Complex>(C).subview(1, ndir * NFREQ, room);
  const View1<Complex> out = View1<Complex>(OUT).subview(1, (ICODE == 6 ? 2 : 1) * NFREQ, room);
  const View1<const float> dir = View1<const float>(DIR).subview(1, ndir, room);
  View1<const float> tdir, tfreq;
  View1<const Complex> h;
  View1<const float> d;
  if (table) {
    tdir = View1<const float>(TFDIR).subview(1, NTFDIR, room);
    tfreq = View1<const float>(TFFREQ).subview(1, NTFF, room);
    if (ICODE <= 4) {
      h = View1<const Complex>(H).subview(1, NTFDIR * NTFF, room);
    } else {
      d = View1<const float>(D).subview(1, NTFDIR * NTFF, room);
    }
  }
  if (room < 0) return fail(20);
  const bool single = table && NTFDIR == 1;
  if (single) {
    for (I32 i = 1; i <= ndir; ++i) {
      if (std::abs(tdir(1) - dir(i)) > 0.01f) {
        write_line(LPU, Line().x(5).a("COEFFICENTS ARE GIVEN FOR DIRECTION ").g(tdir(1), 11, 4)
                            .a(" ONLY")
                            .str());
        write_line(LPU, Line().x(5).a("WAVE DIRECTION IS ").g(dir(i), 11, 4).str());
        return fail(305);
      }
    }
  }
  const View1<const float> freq(FREQ);
  const float dw = freq(1), w1 = freq(2);
  const Labels labels = kLabels[ICODE];
  const I32 label = single ? labels.single : labels.directional;
  const float wtop = table ? tfreq(NTFF) : 0.0f;
  I32 st = 0;
  // Interpolations restart their search at every frequency.
  const auto hval = [&](float beta, float w) {
    I32 ix = -1, iy = -1;
    Complex v, s1, s2;
    if (single) {
      LINTC1(tfreq.all(), h.all(), NTFF, NTFF, w, ix, v, s1, LPU, st);
    } else {
      LINTC2(tdir.all(), tfreq.all(), h.all(), NTFDIR, NTFDIR, NTFF, NTFF, beta, w, ix, iy, v, s1,
             s2, LPU, st);
    }
    return v;
  };
  const auto dval = [&](float beta, float w) {
    float v = 0.0f, s1 = 0.0f, s2 = 0.0f;
    if (single) {
      LINT1(tfreq.all(), d.all(), NTFF, NTFF, w, v, s1, LPU, st);
    } else {
      LINT2(tdir.all(), tfreq.all(), d.all(), NTFDIR, NTFDIR, NTFF, beta, w, v, s1, s2, LPU, st);
    }
    return v;
  };
  for (I32 j = 1; j <= NFREQ; ++j) {
    // Multiplying by j keeps rounding from building up. FREQ = (0.5, 0.75) gives 0.5 + 0.25 = 0.75
    // for j = 1 and 1.0 + 0.25 = 1.25 for j = 2.
    const float w = static_cast<float>(j) * dw + (w1 - dw);
    const View1<const Complex> cj = c.part((j - 1) * ndir + 1, ndir);
    Complex sum(0.0f, 0.0f), neg(0.0f, 0.0f);
    float energy = 0.0f;
    switch (ICODE) {
      case 1:
        for (const Complex& v : cj) sum += v;
        break;
      case 2:
        for (const Complex& v : cj) energy += std::norm(v);
        sum = Complex(energy, 0.0f);
        break;
      case 3:
        if (single) {
          for (const Complex& v : cj) sum += v;
          sum = hval(0.0f, w) * sum;
        } else {
          // The loop ends at the first failed interpolation. Its term is already in sum, but the
          // status test after the switch returns before sum reaches OUT.
          for (I32 i = 1; i <= ndir && st >= 0; ++i) sum += hval(dir(i), w) * cj(i);
        }
        break;
      case 4:
        if (single) {
          const Complex hv = hval(0.0f, w);
          for (const Complex& v : cj) energy += std::norm(hv * v);
        } else {
          for (I32 i = 1; i <= ndir && st >= 0; ++i) energy += std::norm(hval(dir(i), w) * cj(i));
        }
        sum = Complex(energy, 0.0f);
        break;
      case 5: {
        // With a table ending at 1.5, w = 2.5 is read at 1.5. Frequencies below the table are not
        // held in this way.
        const float wh = std::min(w, wtop);
        if (single) {
          for (const Complex& v : cj) energy += std::norm(v);
          energy *= dval(0.0f, wh);
        } else {
          for (I32 i = 1; i <= ndir && st >= 0; ++i) energy += dval(dir(i), wh) * std::norm(cj(i));
        }
        sum = Complex(energy, 0.0f);
        break;
      }
      case 6:
        if (single) {
          for (const Complex& v : cj) sum += v;
          const float dv = dval(0.0f, w);
          // A coefficient of exactly 0 counts as non-negative.
          if (dv >= 0.0f) {
            sum *= std::sqrt(dv);
          } else {
            neg = std::sqrt(-dv) * sum;
            sum = Complex(0.0f, 0.0f);
          }
        } else {
          // The sign is judged per direction, so one frequency can feed both halves: D = 4 adds 2
          // c to sum, D = -4 adds 2 c to neg.
          for (I32 i = 1; i <= ndir && st >= 0; ++i) {
            const float dv = dval(dir(i), w);
            if (dv >= 0.0f) {
              sum += std::sqrt(dv) * cj(i);
            } else {
              neg += std::sqrt(-dv) * cj(i);
            }
          }
        }
        break;
      default:  // 7
        if (single) {
          for (const Complex& v : cj) sum += v;
          // For D = -4 the root is 2i, so c = 1 + i becomes -2 + 2i: a negative coefficient turns
          // the phase by a quarter turn.
          sum = root(dval(0.0f, w)) * sum;
        } else {
          for (I32 i = 1; i <= ndir && st >= 0; ++i) sum += root(dval(dir(i), w)) * cj(i);
        }
        break;
    }
    if (st < 0) return fail(label);
    out(j) = sum;
    if (ICODE == 6) out(NFREQ + j) = neg;
  }
}

void PHAPOS(float GRAV, float DEPTH, float X, float Y, std::int32_t NFREQ, std::int32_t NDIR,
            std::span<const float> DIR, std::span<std::complex<float>> C,
            std::span<const float> FREQ, std::int32_t LPU, std::int32_t& ierr) {
  const View1<const float> freq(FREQ), dir(DIR);
  const View1<Complex> c(C);
  float w = freq(2);
  for (I32 j = 1; j <= NFREQ; ++j, w += freq(1)) {
    I32 st = 0;
    const float k = WAVNUM(kPiF, w, GRAV, DEPTH, LPU, st);
    // A wave number that does not converge would move the phases by a wrong amount.
    if (st != 0 || !(k > 0.0f || w == 0.0f)) {
      // For a nonzero w the negated test also catches a NaN wave number, since k > 0 is then
      // false. Earlier frequencies are already turned, so repeating the call on the same C would
      // turn them twice.
      ierr = -1;
      return;
    }
    if (k == 0.0f) continue;
    for (I32 i = 1; i <= NDIR; ++i) {
      // Formed in double because the phase grows with distance: near 1000 rad neighbouring floats
      // are about 0.00006 apart, and that error would go straight into the cosine and sine.
      const double phase = -static_cast<double>(k) *
                           (static_cast<double>(X) * std::cos(static_cast<double>(dir(i))) +
                            static_cast<double>(Y) * std::sin(static_cast<double>(dir(i))));
      Complex& v = c((j - 1) * NDIR + i);
      v *= Complex(static_cast<float>(std::cos(phase)), static_cast<float>(std::sin(phase)));
    }
  }
}

void PHAPO2(float A, float B, std::int32_t NFREQ, std::int32_t NDIR, std::span<const float> T,
            std::span<std::complex<float>> C, std::span<const float> WK) {
  const View1<const float> t(T), wk(WK);
  const View1<Complex> c(C);
  for (I32 j = 1; j <= NFREQ; ++j) {
    for (I32 i = 1; i <= NDIR; ++i) {
      // The cosine in column 3 pairs with A and the sine in column 2 with B. With NDIR = 3 and i =
      // 1 these are elements 7 and 4; the angle in column 1 is not read.
      const double phase = -static_cast<double>(wk(j)) *
                           (static_cast<double>(A) * t(2 * NDIR + i) +
                            static_cast<double>(B) * t(NDIR + i));
      Complex& v = c((j - 1) * NDIR + i);
      v *= Complex(static_cast<float>(std::cos(phase)), static_cast<float>(std::sin(phase)));
    }
  }
}

}  // namespace orva
