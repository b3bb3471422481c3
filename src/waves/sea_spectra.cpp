/*
 * Turns an input sea description into spectral ordinates on a frequency grid. WAMSPC maps the
 * input code to an internal code and a parameter block, and SISPEC then picks a grid from the
 * spectrum's band and the caller's limits and fills it, through SPECVI point by point or with one
 * SPTH1 call for the double-peak form. The grid arguments are in/out, so a second call needs them
 * set anew. WANSPC is a separate path that interpolates a tabulated spectrum onto a grid.
 */
#include "waves/sea_spectra.h"

#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/two_peak_spectrum.h"
#include "records/messages.h"
#include "signal/interpolation.h"
#include "signal/wave_spectra.h"

namespace orva {
namespace {

// Tp^4 as an integer power.
inline float pow4(float x) {
  const float x2 = x * x;
  return x2 * x2;
}

// The empirical sea-state constants hold g = 9.81 m/s^2; the factor that turns a length in the
// system's units into metres (G its gravity), so that a sea written in feet is the same sea.
// Exactly 1 when G is 9.81, which keeps runs in metres to the bit.
inline float to_metres(float g) { return g > 0.0f ? 9.81f / g : 1.0f; }

// JONSWAP parameters of a sea of Hs, Tp and gamma. Alpha is dimensionless: the constant 5.061 is
// (5/16)(2 pi)^4 / 9.81^2, so it is taken to the system's gravity G (JOSPEC multiplies by G^2).
void jonswap_parameters(float hs, float tp, float gamma, float g, View1<float> par) {
  // In feet Hs^2 grows by 3.2808^2 and r is 0.3048, so r^2 cancels the growth and alpha stays the
  // same number. Hs 4 m, Tp 10 and gamma 1 give 5.061 * 16 / 10^4 = 0.0081. A gamma above about
  // 32.6 makes the logarithmic factor negative, and has_sea then finds no sea.
  const float r = to_metres(g);
  par(1) = kTwoPiF / tp;
  par(2) = 5.061f * hs * hs * (1.0f - 0.287f * std::log(gamma)) / pow4(tp) * (r * r);
  par(3) = 1.25f;
  par(4) = gamma;
  par(5) = 0.07f;
  par(6) = 0.09f;
}

// Whether the parameters of an internal code describe a sea at all.
bool has_sea(std::int32_t ispec, const View1<const float>& par) {
  // Written as "greater than" tests, so a NaN parameter also counts as no sea.
  switch (ispec) {
    case kSpectrumPmTwoParameter:
    case kSpectrumPmOneParameter:
      return par(1) > 0.0f;
    case kSpectrumJonswap:
    case kSpectrumDoublePeak:
      return par(1) > 0.0f && par(2) > 0.0f;
    default:
      return false;
  }
}

// Centre frequency and lower and upper factors of an internal spectrum's band.
struct Band {
  float centre;
  float lower;
  float upper;
};

// Callers test has_sea first, so the default branch is reached for the double-peak form alone. A
// JONSWAP peak at 0.6 gives the band 0.3 to 2.7. The one-parameter form derives its period from Hs
// in metres: Hs 4 gives 7.72 s, a centre of 0.814 and a band of 0.326 to 3.256.
Band spectrum_band(std::int32_t ispec, const View1<const float>& par, float pi, float g) {
  const float two_pi = 2.0f * pi;
  switch (ispec) {
    case kSpectrumPmTwoParameter:
      return {two_pi / par(2), 0.4f, 4.0f};
    case kSpectrumPmOneParameter:
      return {two_pi / (3.86f * std::sqrt(par(1) * to_metres(g))), 0.4f, 4.0f};
    case kSpectrumJonswap:
      return {par(1), 0.5f, 4.5f};
    default:
      return {two_pi / par(2), 0.25f, 7.0f};
  }
}

// The caller passes its entry count n0, not the shortened N, so the product printed is the one
// that failed the test. The tests compare this text including its spacing.
void coverage_warning(std::int32_t n0, float dw, float wmin, float width, std::int32_t lunit) {
  for (int k = 0; k < 3; ++k) write_line(lunit, "");
  write_line(lunit, Line().x(7).a("*** WARNING FROM SISPEC -").str());
  write_line(lunit, Line().x(7).a("    Number of frequencies times frequency increment").str());
  write_line(lunit, Line()
                        .x(7)
                        .a("    (")
                        .i(n0, 5)
                        .a(" *")
                        .f(dw, 9, 4)
                        .a(" =")
                        .f(static_cast<float>(n0) * dw, 9, 4)
                        .a(" ) is less than ")
                        .str());
  write_line(lunit, Line()
                        .x(7)
                        .a("    wave frequency range (")
                        .f(wmin, 9, 4)
                        .a(" -")
                        .f(wmin + width, 9, 4)
                        .a(" )")
                        .str());
  write_line(lunit, Line().x(7).a("    ie. You do not cover the spectrum frequency range").str());
  write_line(lunit, "");
  write_line(lunit, Line().x(7).a("*** Increase NUMBER OF FREQUENCIES or reduce TIME STEP").str());
  write_line(lunit, Line().x(7).a("*** Computation continues").str());
  write_line(lunit, "");
  write_line(lunit, "");
}

}  // namespace

void WAMSPC(std::int32_t IWASP, std::int32_t& N, std::span<const float> WAPAR, std::int32_t IOPT,
            std::int32_t& ISPEC, float G, std::span<float> S, float& DW, float& WMIN, float& WMAX,
            std::span<float> PAR, std::int32_t LUNIT, std::int32_t& ierr) {
  ierr = 0;
  const View1<const float> in(WAPAR);
  const View1<float> par(PAR);
  // Runs inside each accepted case rather than ahead of the switch, so an illegal code leaves PAR
  // as it was. It wipes PAR before the inputs are read, hence WAPAR must not overlap PAR.
  const auto clear_par = [&] {
    for (std::int32_t k = 1; k <= kSpectrumParameters; ++k) par(k) = 0.0f;
  };
  switch (IWASP) {
    case 11:
      clear_par();
      ISPEC = kSpectrumPmOneParameter;
      par(1) = in(1);
      break;
    case 12:
    case 13:
      clear_par();
      ISPEC = kSpectrumPmTwoParameter;
      par(1) = in(1);
      // Code 13 gives another period, scaled here to the one the two-parameter form takes: 10
      // becomes 10.864.
      par(2) = IWASP == 12 ? in(2) : 1.0864f * in(2);
      break;
    case 21:
      clear_par();
      ISPEC = kSpectrumJonswap;
      // Code 21 hands over the six internal parameters directly; its alpha is dimensionless and
      // needs no conversion to the units of G.
      for (std::int32_t k = 1; k <= 6; ++k) par(k) = in(k);
      break;
    case 22: {
      clear_par();
      ISPEC = kSpectrumJonswap;
      // The peak-enhancement rule is written for Hs in metres.
      const float hs = in(1) * to_metres(G), tp = in(2);
      const float s = std::sqrt(hs);
      const float h = 0.036f - 0.0056f * tp / s;
      float gamma;
      // With Hs 4 the limits are Tp 10 and 7.2. Between them, Tp 9 gives h = 0.0108 and gamma =
      // 1.548. Hs 0 takes this first branch, so the infinite h is not used, and the resulting
      // alpha of 0 reads as no sea.
      if (tp >= 5.0f * s) {
        gamma = 1.0f;
      } else if (tp <= 3.6f * s) {
        gamma = 5.0f;
      } else {
        gamma = std::exp(3.484f * (1.0f - 0.1975f * h * pow4(tp) / (hs * hs)));
      }
      // Takes in(1), not hs: jonswap_parameters does its own unit conversion and would otherwise
      // apply it twice.
      jonswap_parameters(in(1), tp, gamma, G, par);
      break;
    }
    case 23:
      clear_par();
      ISPEC = kSpectrumJonswap;
      jonswap_parameters(in(1), in(2), in(3), G, par);
      break;
    case 24:
      clear_par();
      ISPEC = kSpectrumDoublePeak;
      par(1) = in(1);
      par(2) = in(2);
      break;
    default:
      ierr = -1;
      write_line(LUNIT, "");
      write_line(LUNIT, Line()
                            .x(5)
                            .a("*** ERROR *** Wave spectrum type code , IWASP = ")
                            .i(IWASP, 5)
                            .a(" Illegal value")
                            .str());
      ERRMES("WAMSPC", 100, LUNIT, ierr);
      return;
  }
  // Without evaluation the grid arguments and S stay untouched.
  if (IOPT != 1) return;
  SISPEC(S, N, WMIN, WMAX, DW, PAR, G, ISPEC, 0, kPiF, LUNIT, ierr);
  if (ierr != 0) {
    ierr = -1;
    ERRMES("WAMSPC", 210, LUNIT, ierr);
  }
}

void SISPEC(std::span<float> S, std::int32_t& N, float& WMIN, float& WMAX, float& DW,
            std::span<const float> PAR, float G, std::int32_t ISPEC, std::int32_t NTAB, float PI,
            std::int32_t LUNIT, std::int32_t& ierr) {
  ierr = 0;
  const std::int32_t n0 = N;
  const View1<const float> par(PAR);
  const View1<float> s(S);
  const bool fixed = WMIN < 0.0f && WMAX < 0.0f;
  float wminr = WMIN, wmaxr = WMAX;
  // A single ordinate has DW as output, so DW is not divided by when the entry count is 1.
  if (n0 != 1 && !fixed) {
    wminr = static_cast<float>(static_cast<std::int32_t>(WMIN / DW)) * DW;
    wmaxr = static_cast<float>(static_cast<std::int32_t>(WMAX / DW)) * DW;
  }
  // Comes before the checks on the limits, so a calm sea returns one zero ordinate and no error
  // even when their signs disagree. WMIN, WMAX and DW keep their entry values.
  if (!has_sea(ISPEC, par)) {
    s(1) = 0.0f;
    N = 1;
    return;
  }
  if (n0 == 1) {
    DW = WMIN;
    SPECVI(s(1), WMIN, PAR, G, ISPEC, NTAB, LUNIT, ierr);
    return;
  }
  bool band_case = false;
  float width = 0.0f;
  if (WMIN >= 0.0f && WMAX >= 0.0f) {
    band_case = true;
    const Band band = spectrum_band(ISPEC, par, PI, G);
    const float low =
        static_cast<float>(static_cast<std::int32_t>(band.lower * band.centre / DW)) * DW;
    std::int32_t ku = static_cast<std::int32_t>(band.upper * band.centre / DW);
    // Bounds the upper index, not the number of points. With n0 = 40 and DW = 0.05 the top is 2.0,
    // and a band starting at 0.3 then yields 34 points rather than 40.
    if (ku > n0) ku = n0;
    width = band.upper * band.centre - low;
    float w1 = low < wminr ? low : wminr;
    // Keeps the zero frequency off the grid. A sea of period 1000 has its lower edge at 0.0025,
    // which snaps down to 0 for DW = 0.05.
    if (w1 < DW) w1 = DW;
    const float kudw = static_cast<float>(ku) * DW;
    const float top = wmaxr > kudw ? wmaxr : kudw;
    // Counts whole steps, so the last point lies one step below top: 0.3 to 2.7 by 0.05 gives 48
    // points ending at 2.65. The 0.01 keeps a quotient rounded to just under a whole number from
    // losing a step.
    const std::int32_t count = static_cast<std::int32_t>((top - w1) / DW + 0.01f);
    N = count < n0 ? count : n0;
    WMIN = w1;
    WMAX = w1 + static_cast<float>(N - 1) * DW;
  } else if (fixed) {
    // WMAX has no say in this grid, which N, DW and WMIN settle; 37 points from 0.2 by 0.05 happen
    // to end at 2.0.
    WMIN = std::fabs(WMIN);
    WMAX = std::fabs(WMAX);
  } else {
    ierr = -1;
    ERRORM("SISPEC", 7000, LUNIT, ierr);
    write_line(LUNIT, Line().x(6).a("INCONSISTENT SIGNS OF PARAMETERS WMIN AND WMAX").str());
    write_line(LUNIT, "");
    return;
  }
  if (ISPEC == kSpectrumDoublePeak) {
    SPTH1(1, N, WMIN, DW, S, par(1), par(2));
  } else {
    for (std::int32_t i = 1; i <= N; ++i) {
      SPECVI(s(i), WMIN + static_cast<float>(i - 1) * DW, PAR, G, ISPEC, NTAB, LUNIT, ierr);
    }
  }
  // Compares the reach of the entry count with the band's width and warns without changing the
  // result: 40 * 0.05 = 2.0 falls short of 2.7 - 0.3 = 2.4.
  if (band_case && static_cast<float>(n0) * DW < width) {
    coverage_warning(n0, DW, WMIN, width, LUNIT);
  }
}

void SPECVI(float& S, float W, std::span<const float> PAR, float G, std::int32_t ISPEC,
            std::int32_t /*NTAB*/, std::int32_t /*LUNIT*/, std::int32_t& ierr) {
  ierr = 0;
  S = 0.0f;
  const View1<const float> par(PAR);
  if (!has_sea(ISPEC, par)) return;
  switch (ISPEC) {
    case kSpectrumPmTwoParameter:
    case kSpectrumPmOneParameter: {
      const float hs = par(1);
      const float t = ISPEC == kSpectrumPmTwoParameter ? par(2) : 3.86f * std::sqrt(hs);
      float w = W;
      S = PMSPEC(hs, t, w, ISPEC, G);
      return;
    }
    case kSpectrumJonswap: {
      float alpha = par(2), beta = par(3), gamma = par(4), siga = par(5), sigb = par(6);
      S = JOSPEC(par(1), alpha, beta, gamma, siga, sigb, W, G);
      return;
    }
    default:
      // The grid routine is used as a one-point grid of step 0 that writes straight into S, so
      // single ordinates and grids share one formula.
      SPTH1(1, 1, W, 0.0f, std::span<float>(&S, 1), par(1), par(2));
      return;
  }
}

void WANSPC(std::int32_t NW, std::int32_t NDIR, std::span<const float> WTAB,
            std::span<const float> STAB, std::int32_t& N, std::span<float> S, float DW, float& WMIN,
            float& WMAX, std::int32_t LUNIT, std::int32_t& ierr) {
  ierr = 0;
  // Tested ahead of the size checks because an empty table has its own report line, and wtab(1)
  // below needs at least one entry.
  if (NW < 1) {
    ierr = -1;
    interpolation_dimension_lines("NX1", NW, LUNIT);
    ERRMES("WANSPC", 300, LUNIT, ierr);
    return;
  }
  // The table's counts come from input: the table and the grid must fit their arrays.
  const auto fits = [](std::int64_t needed, std::size_t room) {
    return check_input_range(1, needed, static_cast<std::int64_t>(room), Where::current(),
                             OnFault::kRefuse);
  };
  if (NDIR < 0 || !fits(NW, WTAB.size()) || !fits(std::int64_t{NW} * NDIR, STAB.size())) {
    ierr = -1;
    ERRMES("WANSPC", 300, LUNIT, ierr);
    return;
  }
  const View1<const float> wtab(WTAB);
  // A table starting at 0.02 with DW = 0.05 truncates to index 0 and is lifted to 1. Truncation
  // can also put the first grid point below the table's first frequency, where the value is
  // extrapolated.
  std::int32_t k0 = static_cast<std::int32_t>(wtab(1) / DW);
  if (k0 < 1) k0 = 1;
  WMIN = static_cast<float>(k0) * DW;
  const float wlast = wtab(NW);
  std::int32_t k1 = static_cast<std::int32_t>(wlast / DW);
  // The remainder as the truncated quotient leaves it, so that an end on the grid stays there.
  if (wlast - static_cast<float>(k1) * DW > 0.0f) ++k1;
  if (k1 > N) k1 = N;
  WMAX = static_cast<float>(k1) * DW;
  // Inclusive count: a table from 0.1 to 2.02 by 0.05 has indices 2 to 41, hence 40 points. An
  // entry N of 1 caps k1 at 1 and gives 0, returned below without an error but with WMIN and WMAX
  // already set.
  N = k1 + 1 - k0;
  if (N < 1) return;
  if (!fits(std::int64_t{N} * NDIR, S.size())) {
    ierr = -1;
    ERRMES("WANSPC", 300, LUNIT, ierr);
    return;
  }
  // The layout is transposed on the way: the table holds one direction's frequencies together, the
  // result one frequency's directions.
  const Matrix1<const float> stab(STAB, NW, NDIR);
  const Matrix1<float> s(S, NDIR, N);
  for (std::int32_t i = 1; i <= N; ++i) {
    const float w = WMIN + static_cast<float>(i - 1) * DW;
    for (std::int32_t j = 1; j <= NDIR; ++j) {
      float value = 0.0f, slope = 0.0f;
      LINT1(WTAB, stab.column(j).all(), NW, NW, w, value, slope, LUNIT, ierr);
      if (ierr != 0) {
        ierr = -1;
        ERRMES("WANSPC", 300, LUNIT, ierr);
        return;
      }
      // Extrapolating past a falling end gives negative energy: a table reaching 0 at 2.02 is
      // below 0 at the grid point 2.05, and is stored as 0.
      s(j, i) = value > 0.0f ? value : 0.0f;
    }
  }
}

bool spectrum_band_edges(std::int32_t ISPEC, std::span<const float> PAR, float G, float& WLO,
                         float& WHI) {
  const View1<const float> par(PAR);
  // The edges are left unset on this return; after it they are written even when the result is
  // false.
  if (!has_sea(ISPEC, par)) return false;
  const Band band = spectrum_band(ISPEC, par, kPiF, G);
  WLO = band.lower * band.centre;
  WHI = band.upper * band.centre;
  // has_sea does not look at the period of the two-parameter form. A zero period gives infinite
  // edges and a negative one negative edges, and both are refused here.
  return std::isfinite(WLO) && std::isfinite(WHI) && WLO > 0.0f && WHI > WLO;
}

}  // namespace orva
