/*
 * Asks the user for derivation and filter settings, filters one series in the frequency domain and
 * moves rigid-body motions to another point of the body. The four public routines share no state
 * and do not call each other; settings and results travel through their reference arguments and
 * spans. Once a routine has printed its ENTMES line, each way out prints LEAMES too, so the trace
 * stays paired. HIGLOW works on a scratch copy, while TRANSF overwrites its series step by step.
 * SPFILT asks for periods in seconds but HIGLOW takes frequencies in Hz, and nothing here converts
 * between them.
 */
#include "postproc/series_conditioning.h"

#include <array>
#include <cmath>
#include <new>
#include <string_view>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "signal/fft.h"

namespace orva {

namespace {

using I32 = std::int32_t;

// A unit of zero or below means no output, so the line is dropped.
void put(I32 unit, std::string_view line) {
  if (unit > 0) write_line(unit, line);
}

// The routine's test-print amount; a failed lookup counts as none.
I32 amount_of(std::string_view name, I32 nrpri, std::span<const std::string> prinam,
              std::span<const I32> ipramt, I32 lunpri) {
  I32 st = 0;
  const I32 amount = IPRINT(nrpri, prinam, ipramt, name, lunpri, st);
  return st == 0 ? amount : 0;
}

std::string_view derivation_text(I32 ideriv) {
  switch (ideriv) {
    case 1:
      return "1st derivative";
    case 2:
      return "2nd derivative";
    default:
      return "No derivation";
  }
}

// Low-pass weight of frequency f (Hz).
struct LowPass {
  bool smooth = false;  // the smooth step, else the linear taper
  // Highest power of x in the smooth step's sum; stays 0 for the taper.
  I32 order = 0;
  float width = 0.0f;
  float fc = 0.0f;
  float fcr = 0.0f;

  // Picks the shape from FCR/FC. For the smooth step, r is at most 10, so t is at most 50.5 and
  // the sum in operator() has at most 50 terms after the first. FC 0.1 and FCR 0.05 give r = 2, t
  // = 2.5, order 2 and sigma 0.1 / sqrt(5) = 0.0447.
  LowPass(float FC, float FCR) : fc(FC), fcr(FCR) {
    smooth = FCR / FC >= 0.1f;
    if (smooth) {
      const float r = FC / FCR;
      const float t = 0.5f * r * r + 0.5f;
      order = static_cast<I32>(t);
      // This sigma makes x equal to t at f = FC. With order 0 (FCR above FC) the width is FC
      // itself, and the weight is a plain Gaussian.
      const float sigma = FC / std::sqrt(2.0f * t);
      width = order >= 1 ? sigma : FC;
    }
  }

  float operator()(float f) const {
    if (!smooth) {
      const float lo = fc - fcr / 2.0f;
      if (f < lo) return 1.0f;
      // The test on fcr avoids a division by zero: with width 0 the weight drops from 1 to 0 at
      // fc. Otherwise it falls linearly and is 0.5 at fc.
      if (fcr > 0.0f && f < fc + fcr / 2.0f) return 1.0f - (f - fc + fcr / 2.0f) / fcr;
      return 0.0f;
    }
    const float x = f * f / (2.0f * width * width);
    // Beyond this x the weight counts as zero. Below it, exp(-x) and the sum, which cannot exceed
    // exp(x), both stay within float range.
    if (x >= 86.0f) return 0.0f;
    float term = 1.0f, sum = 1.0f;
    for (I32 k = 1; k <= order; ++k) {
      // Each term is x^k / k!, built from the one before, so no power or factorial is formed
      // separately. For x = 2.5 and order 2 the sum is 1 + 2.5 + 3.125 = 6.625 and the weight
      // 0.5438.
      term = term * x / static_cast<float>(k);
      sum += term;
    }
    return std::exp(-x) * sum;
  }
};

}  // namespace

void RDERIV(I32& IDERIV, I32& NDER, I32& IFILE, I32& IRESU, I32 NRPRI,
            std::span<const std::string> PRINAM, std::span<const I32> IPRAMT, I32 LUNPRI,
            I32& ierr) {
  ierr = 0;
  const I32 amount = amount_of("RDERIV", NRPRI, PRINAM, IPRAMT, LUNPRI);
  if (amount > 0) ENTMES("RDERIV", LUNPRI);
  IDERIV = 0;
  if (NDER < 2) {
    if (IRESU > 2) {
      std::vector<std::string> lines = {"Read derivation parameter - IDERIV",
                                        "  = 0 - No derivation", "  = 1 - 1st derivative"};
      if (NDER == 0) lines.emplace_back("  = 2 - 2nd derivative");
      DISTEX(3, 0, static_cast<I32>(lines.size()), lines);
    }
    std::array<I32, 2> idword = {0, 0};
    const std::array<std::string, 1> prompts = {"Derivation parameter"};
    // The upper limit keeps the total at two derivations: with NDER 1, an answer of 2 is out of
    // range.
    const std::array<float, 2> limits = {0.0f, static_cast<float>(2 - NDER)};
    std::array<float, 1> rval = {0.0f};
    std::array<I32, 1> ival = {0};
    std::array<std::string, 1> cval = {std::string(16, ' ')};
    I32 st = 0;
    INPUT(IFILE, IRESU, idword, "", 1, "I", prompts, limits, rval, ival, cval, st);
    if (st < 0) {
      ierr = -1;
      ERRMES("RDERIV", 1000, LUNPRI, ierr);
      if (amount > 0) LEAMES("RDERIV", LUNPRI);
      return;
    }
    IDERIV = ival[0];
    NDER += IDERIV;
  }
  // Also reached when nothing was asked; IDERIV is then 0 and prints as "No derivation".
  if (IFILE >= 1) {
    PRILFD(1, LUNPRI);
    PRIINT("Derivation parameter", "IDERIV", IDERIV, 0, derivation_text(IDERIV), LUNPRI);
    if (IFILE > 1) PRILFD(1, LUNPRI);
  }
  if (amount > 0) LEAMES("RDERIV", LUNPRI);
}

void SPFILT(I32& IFILT, I32& IPASS, float& CUTPER, float& CUTRAN, I32& IFILE, I32& IRESU,
            I32 NRPRI, std::span<const std::string> PRINAM, std::span<const I32> IPRAMT,
            I32 LUNPRI, I32& ierr) {
  const I32 amount = amount_of("SPFILT", NRPRI, PRINAM, IPRAMT, LUNPRI);
  if (amount > 0) ENTMES("SPFILT", LUNPRI);
  const auto fail = [&] {
    ierr = -1;
    ERRMES("SPFILT", 1050, LUNPRI, ierr);
    if (amount > 0) LEAMES("SPFILT", LUNPRI);
  };
  // ierr is input as well as output here, so the caller must set it before the call.
  if (ierr < 0) return fail();
  IFILT = 0;
  std::array<I32, 2> idword = {0, 0};
  std::string title = "Selection of type of filter";
  std::array<std::string, 3> alts = {"No filter", "Low pass filter", "High pass filter"};
  for (std::string& a : alts) a.resize(30, ' ');
  // Only the three filter choices: a Return or Terminate entry would leave the filter half set.
  I32 choice = 1;
  I32 st = 0;
  MENU(IFILE, IRESU, idword, title, 3, alts, 0, choice, st);
  if (st < 0) return fail();
  ierr = 0;
  if (choice == 1) {
    if (IFILE == 1) {
      PRILFD(1, LUNPRI);
      put(LUNPRI, Line().x(5).a(alts[0], 20).str());
    }
  } else {
    IFILT = 1;
    // The current value goes in as the default and is replaced only when the status is not
    // negative; a failed question does not fail SPFILT.
    const auto ask = [&](std::string_view prompt, float lo, float hi, float& value) {
      const std::array<std::string, 1> prompts = {std::string(prompt)};
      const std::array<float, 2> limits = {lo, hi};
      std::array<float, 1> rval = {value};
      std::array<I32, 1> ival = {0};
      std::array<std::string, 1> cval = {std::string(16, ' ')};
      I32 s = 0;
      INPUT(IFILE, IRESU, idword, "", 1, "R", prompts, limits, rval, ival, cval, s);
      if (s >= 0) value = rval[0];
    };
    ask("Cut-off period (T) :", 0.0001f, 10000.0f, CUTPER);
    ask("Cut-off period range (T) :", 0.0f, 10000.0f, CUTRAN);
    ierr = 0;
    if (IFILE > 1) {
      PRILFD(1, LUNPRI);
      PRITEX("Filter parameters:", LUNPRI);
      PRITEX(std::string(18, '-'), LUNPRI);
    }
    const std::string_view text = choice == 2 ? "Low pass " : "High pass";
    if (IFILE == 1) {
      PRILFD(1, LUNPRI);
      put(LUNPRI, Line()
                      .x(5)
                      .a("Filter: ")
                      .a(text, 9)
                      .a("  Cut-off period: ")
                      .f(CUTPER, 4, 1)
                      .a(" (s)")
                      .a("  Cut-off range: ")
                      .f(CUTRAN, 4, 1)
                      .a(" (s)")
                      .str());
    } else if (IFILE > 1) {
      PRIINT("Filter type", "IPASS", choice, 0, text, LUNPRI);
      PRIREA("Cut off period", "CUTPER", CUTPER, 0, "(T)", LUNPRI);
      PRIREA("Cut off range", "CUTRAN", CUTRAN, 0, "(T)", LUNPRI);
    }
    // Menu choice 2 becomes 0 and 3 becomes 1. Without a filter IPASS keeps its old value, so
    // IFILT must be tested first.
    IPASS = choice - 2;
  }
  if (amount > 0) LEAMES("SPFILT", LUNPRI);
}

void HIGLOW(std::span<float> TSER, I32 NTOT, float DT, I32 NN, float FC, float FCR, I32 IPASS,
            I32 NRPRI, std::span<const std::string> PRINAM, std::span<const I32> IPRAMT,
            I32 LUNPRI, I32& ierr) {
  ierr = 0;
  // Called directly rather than through amount_of, because here a failed lookup is an error.
  // ENTMES has not run yet, so that exit prints no LEAMES.
  const I32 amount = IPRINT(NRPRI, PRINAM, IPRAMT, "HIGLOW", LUNPRI, ierr);
  if (ierr != 0) {
    ierr = -1;
    ERRMES("HIGLOW", 100, LUNPRI, ierr);
    return;
  }
  if (amount > 0) ENTMES("HIGLOW", LUNPRI);
  const auto fail = [&](I32 label) {
    ierr = -1;
    ERRMES("HIGLOW", label, LUNPRI, ierr);
    if (amount > 0) LEAMES("HIGLOW", LUNPRI);
  };
  // The series must fit the transform length and the caller's array.
  if (NTOT < 1 || NN < NTOT || TSER.size() < static_cast<std::size_t>(NTOT)) return fail(200);
  std::vector<float> scratch;
  try {
    // The half spectrum holds NN/2 + 1 complex values, two floats more than the series: 513 pairs,
    // or 1026 floats, for NN 1024.
    scratch.resize(static_cast<std::size_t>(NN) + 2);
  } catch (const std::bad_alloc&) {
    return fail(100);
  }
  const View1 tser(TSER);
  const View1 s(scratch);
  for (I32 i = 1; i <= NTOT; ++i) s(i) = tser(i);
  if (NTOT < NN) {
    // Bridge back towards the first value so that the periodic series has no jump.
    const float f = (tser(1) - tser(NTOT)) / static_cast<float>(NN - NTOT + 1);
    for (I32 k = 1; k <= NN - NTOT; ++k) s(NTOT + k) = tser(NTOT) + static_cast<float>(k) * f;
  }
  const std::array<I32, 1> dims = {NN};
  I32 st = 0;
  FOUR2(scratch, dims, 1, -1, 0, LUNPRI, st);
  if (st != 0) return fail(200);

  const float df = 1.0f / (static_cast<float>(NN) * DT);
  const LowPass weight(FC, FCR);
  for (I32 j = 0; j <= NN / 2; ++j) {
    const float k = weight(static_cast<float>(j) * df);
    // Any IPASS other than 1 acts as low pass. The low-pass weight is 1 at frequency 0, so the
    // high pass removes the mean of the bridged series.
    const float g = IPASS == 1 ? 1.0f - k : k;
    // Real and imaginary parts get the same factor, which changes the amplitude of a line but not
    // its phase.
    s(2 * j + 1) = s(2 * j + 1) * g;
    s(2 * j + 2) = s(2 * j + 2) * g;
  }
  if (amount > 0) {
    VARI1("ITAPER", weight.smooth ? 2 : 1, LUNPRI);
    VARI1("NORDER", weight.order, LUNPRI);
    VARR1("SIGMA", weight.width, LUNPRI);
  }

  FOUR2(scratch, dims, 1, 1, -1, LUNPRI, st);
  if (st != 0) return fail(200);
  // TSER is first written here, after both transforms succeeded, so every failure leaves it
  // unchanged. The bridge values are dropped.
  for (I32 i = 1; i <= NTOT; ++i) tser(i) = s(i);
  if (amount > 0) LEAMES("HIGLOW", LUNPRI);
}

void TRANSF(std::span<float> SERIES, std::span<const float> POINT, std::span<const float> REF,
            I32 NTS, I32 IXY, I32 NRPRI, std::span<const std::string> PRINAM,
            std::span<const I32> IPRAMT, I32 LUNPRI, I32& ierr) {
  ierr = 0;
  const I32 amount = amount_of("TRANSF", NRPRI, PRINAM, IPRAMT, LUNPRI);
  if (amount > 0) ENTMES("TRANSF", LUNPRI);
  if (amount > 1) RARCON("TSFARR", 6 * NTS, SERIES, LUNPRI);
  // A view on the caller's storage, with each of the six series contiguous: for NTS 2 the first
  // two floats are X at steps 1 and 2.
  const Matrix1<float> m(SERIES, NTS, 6);
  const View1 ref(REF);
  std::array<float, 3> angles{};
  std::array<float, 9> t{};
  std::array<float, 3> offset{};
  const View1 e(angles);
  const View1 d(offset);
  for (I32 i = 1; i <= NTS; ++i) {
    // Angles are read afresh for each step and never written back, so columns 4 to 6 keep their
    // values.
    for (I32 k = 1; k <= 3; ++k) e(k) = m(i, 3 + k);
    TRAMAT(angles, t);
    TRGLOB(t, POINT, offset);
    for (I32 k = 1; k <= 3; ++k) m(i, k) = m(i, k) + d(k);
    if (IXY != 0) {
      m(i, 2) = m(i, 2) - ref(2);
      m(i, 1) = m(i, 1) - ref(1);
      // Both offsets are copied before column 1 is overwritten by the distance. X 3, Y 4 with
      // reference (1, 2) gives sqrt(8), 2, 2. The vertical motion in column 3 is lost in this
      // mode.
      const float x = m(i, 1), y = m(i, 2);
      m(i, 1) = std::sqrt(x * x + y * y);
      m(i, 2) = x;
      m(i, 3) = y;
    }
  }
  if (amount > 1) RARCON("TSFARR", 6 * NTS, SERIES, LUNPRI);
  if (amount > 0) LEAMES("TRANSF", LUNPRI);
}

}  // namespace orva
