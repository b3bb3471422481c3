/*
 * Produces the wind speed series of one body, either read from a file or generated from a spectrum
 * with random phases, and hands them to the sink as channel 1 (along the wind) and channel 2
 * (transverse). WINFFT drives the work: WINADF fills ADM once, then for each channel a spectrum
 * goes into the second half of PHS, phases go into the first half, and the bins are transformed in
 * place in FFT. The spectrum and admittance routines number frequencies alike, w = (NFIRST + k)
 * DW, so they must get the same NFIRST, NFREQ and DW.
 */
#include "waves/wind_fft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "signal/fft.h"
#include "signal/random.h"
#include "waves/imported_series.h"

namespace orva {
namespace {

// Words of the wind state's real record.
enum WindWord : std::int32_t { kZref = 2, kUref = 4, kLength = 5, kFric = 6, kFrepa = 7 };

}  // namespace

// Fills S with densities per rad/s. ierr is written only on a bad type, so the caller clears it
// first. Types 1 to 3 divide by w and U, so neither may be zero.
void WINDSP(std::int32_t ITYPE, float U, float Z, std::span<const float> RWIN, std::int32_t NFIRST,
            std::int32_t NFREQ, float DW, std::span<float> S, std::int32_t LUNIT,
            std::int32_t& ierr) {
  if (ITYPE < 1 || ITYPE > 6) {
    ierr = -1;
    ERRMES("WINDSP", 10, LUNIT, ierr);
    return;
  }
  const View1<const float> rw(RWIN);
  const View1<float> s(S);
  const double uref = rw(kUref), zref = rw(kZref), fric = rw(kFric), len = rw(kLength);
  for (std::int32_t k = 1; k <= NFREQ; ++k) {
    const double w = static_cast<double>(NFIRST + k) * DW;
    const double f = w / kTwoPiF;
    double value = 0.0;
    switch (ITYPE) {
      case 1:
      case 2:
      case 3: {
        const double x = len * w / (kTwoPiF * static_cast<double>(U));
        const bool davenport = ITYPE == 1;
        const double num = davenport ? x * x : x;
        const double g = davenport ? 1.0 : 2.0, e = davenport ? 4.0 / 3.0 : 5.0 / 6.0;
        value = 4.0 * fric * U * U * num / (w * std::pow(g + x * x, e));
        // The power 0.833 nearly cancels the type 2 denominator (power 5/6), which leaves type 3
        // with its own shape in x.
        if (ITYPE == 3)
          value *= 0.51 * std::pow(x * x + 2.0, 0.833) / std::pow(std::pow(x, 0.15) + 1.125 * x, 1.6667);
        break;
      }
      case 4: {
        const double gh = len / std::pow(uref / 10.0, 1.4);
        const double n = 0.281 + 0.428 * std::exp(-0.183 * gh);
        const double a = 0.0182 * uref / Z;
        const double b = 3.56e-4 * uref * std::exp(-0.293 * gh);
        value = std::pow(uref, 3.07) / kTwoPiF *
                (2.03e-5 * std::pow(Z / zref, -1.5) / std::pow(a + f, 5.0 / 3.0) +
                 1.18e-5 / std::pow(std::pow(b, n) + std::pow(f, n), 5.0 / (3.0 * n)));
        break;
      }
      case 5: {
        // The break leaves the switch, not the loop, so bins above 0.5 Hz are still stored, as 0.
        if (f > 0.5) break;
        // Below 1/600 Hz the density is held constant: 0.0005 and 0.001 Hz give the same value.
        const double ft = std::max(f, 0.0016666667);
        const double xt = 172.0 * ft * std::pow(Z / 10.0, 0.6667) * std::pow(uref / 10.0, -0.75);
        value = 320.0 * std::pow(uref / 10.0, 2.0) * std::pow(Z / 10.0, 0.45) /
                (std::pow(1.0 + std::pow(xt, 0.468), 3.5612535) * kTwoPiF);
        break;
      }
      default: {
        // For this type the length word serves as a height to compare with zref. With uref 20,
        // zref 10 and zs 20, sigma = 3 * 0.5^-0.125 = 3.27.
        const double zs = len;
        const double sigma = 0.15 * uref * std::pow(zref / zs, zref <= zs ? -0.125 : -0.275);
        const double fp = rw(kFrepa) * uref / zref;
        value = sigma * sigma / (kTwoPiF * fp * std::pow(1.0 + 1.5 * f / fp, 5.0 / 3.0));
        break;
      }
    }
    s(k) = static_cast<float>(value);
  }
}

// Unlike WINDSP types 1 to 3 this stays finite at w = 0, where it equals C FRIC U Z / 2 pi; U must
// not be zero.
void GUSTSP(float U, float Z, float FRIC, float C, std::int32_t NFIRST, std::int32_t NFREQ,
            float DW, std::span<float> S) {
  const View1<float> s(S);
  for (std::int32_t k = 1; k <= NFREQ; ++k) {
    const double w = static_cast<double>(NFIRST + k) * DW;
    s(k) = static_cast<float>(C * FRIC * U * Z / kTwoPiF /
                              std::pow(1.0 + 9.5 * w * Z / (kTwoPiF * U), 5.0 / 3.0));
  }
}

// The factor applies to amplitudes, so energy scales with its square. It falls from 1 at w = 0 to
// 0.5 at c w = 1: for A 100 and U 20, c is 0.159 and the half point 6.28 rad/s.
void WINADF(float U, float A, std::int32_t NFIRST, std::int32_t NFREQ, float DW,
            std::span<float> X) {
  const View1<float> x(X);
  const double c = 2.0 * std::sqrt(static_cast<double>(A)) / (kTwoPiF * U);
  for (std::int32_t k = 1; k <= NFREQ; ++k) {
    const double w = static_cast<double>(NFIRST + k) * DW;
    x(k) = static_cast<float>(1.0 / (1.0 + std::pow(c * w, 4.0 / 3.0)));
  }
}

void WINFFT(std::string_view BODY, std::int32_t IWVMET, std::int32_t ITYPE, bool TWO_D,
            std::span<const float> RWIN, float C, float A, float DT, std::int32_t NT,
            std::span<float> FFT, std::span<float> ADM, std::span<float> PHS, std::int32_t ISEED,
            std::int32_t& NTMAX, WindChannelSink& sink, std::int32_t& IFILE, std::int32_t& IRESU,
            std::span<std::int32_t, 2> IDWORD, std::int32_t LUNIT, std::int32_t& ierr) {
  ierr = 0;
  const auto fail = [&](std::int32_t label) {
    ierr = -1;
    ERRMES("WINFFT", label, LUNIT, ierr);
  };
  const View1<const float> rw(RWIN);
  const float dw = kTwoPiF / (static_cast<float>(NT) * DT);
  const std::int32_t m = NT / 2;
  const View1<float> fft(FFT);
  // A view into FFT, not a copy: the transform's result is already the series given to the sink.
  const std::span<float> series = fft.span(1, NT);
  const View1<float> phs(PHS);
  {
    const std::string question = "Read wind series at " + pad(BODY, 8) + " from file?";
    std::int32_t idef = 0, yes = 0, status = 0;
    // Asked before the method and type are looked at, so a file can supply the wind for any of
    // them.
    YESNO(IFILE, IRESU, IDWORD, question, idef, yes, status);
    if (status < 0) return fail(70);
    std::int32_t imported = 0, ncover = 0;
    if (yes == 1) {
      IMPWIN(BODY, TWO_D ? 2 : 1, RWIN, series, phs.span(1, NT), NT, DT, ncover, imported, IFILE,
             IRESU, IDWORD, LUNIT, ierr);
      if (ierr < 0) return fail(70);
    }
    // A yes that ends without an import, such as the answer DROP, falls through to generation.
    if (imported == 1) {
      // An imported series can only shorten the run length, never extend it.
      NTMAX = std::min(NTMAX, ncover);
      sink.store(1, series, ierr);
      if (ierr < 0) return fail(1000);
      if (TWO_D) sink.store(2, phs.span(1, NT), ierr);
      if (ierr < 0) fail(2000);
      return;
    }
  }
  if (ITYPE >= 10) return;
  if (ITYPE < 1 || ITYPE > 6) return fail(10);
  // Scales the bins so that the variance of the transformed series is the sum of S adm^2 dw over a
  // band that ends below the top bin.
  const float xscale = std::sqrt(static_cast<float>(m) * dw);
  const float u = rw(kUref), z = rw(kZref), fric = rw(kFric);
  // The whole slot is cleared, the top bin as well, so no earlier content of the work array
  // leaks into the series.
  const auto clear = [&] { std::fill(FFT.begin(), FFT.begin() + (NT + 2), 0.0f); };
  // Constant wind is settled before any division by u, so u = 0 is valid here.
  if (IWVMET == 1) {
    std::fill(series.begin(), series.end(), u);
    sink.store(1, series, ierr);
    if (ierr < 0) return fail(1000);
    if (TWO_D) {
      clear();
      sink.store(2, series, ierr);
      if (ierr < 0) return fail(2000);
    }
    return;
  }
  clear();
  const float wc = kTwoPiF * 0.7745967f * u / 1200.0f;
  // The band runs from 0.01 wc to 100 wc. For u 15, NT 8192 and DT 0.5, dw is 0.001534 and wc
  // 0.0608, giving nfirst 0 and nlast 3965.
  const auto nfirst = std::max<std::int32_t>(static_cast<std::int32_t>(0.01f * wc / dw), 0);
  const float top = 100.0f * wc / dw;
  // The comparison is made in float before the cast, and the cap at m keeps the last bin inside
  // the NT + 2 words.
  const std::int32_t nlast = top >= static_cast<float>(m) ? m : static_cast<std::int32_t>(top);
  // Must come before WINADF, which divides by u.
  if (nlast < 1) {
    write_line(LUNIT, Line().x(5).a("*** ERROR, Number of frequencies for wind spectrum").str());
    write_line(LUNIT, Line().x(5).a("    is zero, possibly due to wind speed close to zero").str());
    return fail(105);
  }
  const std::int32_t nfreq = nlast - nfirst;
  WINADF(u, A, nfirst, nfreq, dw, ADM);
  const View1<const float> adm(ADM);
  // Bins NFIRST + 1 .. NLAST from the spectrum in the second half of PHS with phases drawn from
  // the first half; then the transform.
  const auto lay_bins = [&](std::int32_t seed, std::int32_t label) {
    // nfreq is at most m, so the spectrum fits in the second half and the phases drawn below
    // cannot overwrite it.
    const std::span<float> spectrum = phs.span(m + 1, nfreq);
    const View1<float> sp(spectrum);
    std::int32_t iseed = seed;
    for (std::int32_t k = 1; k <= nfreq; ++k) phs(k) = RANDOM(0.0f, kTwoPiF, k == 1 ? 0 : 1, iseed);
    for (std::int32_t k = 1; k <= nfreq; ++k) {
      const std::int32_t j = nfirst + k;
      const float a = std::sqrt(sp(k)) * xscale * adm(k);
      // Bin j takes words 2j + 1 and 2j + 2; with NT 64, bin 32 lands on 65 and 66. Bin 0 stays
      // zero, so the series has no mean.
      fft(2 * j + 1) = a * std::cos(phs(k));
      fft(2 * j + 2) = a * std::sin(phs(k));
    }
    const std::array<std::int32_t, 1> n = {NT};
    std::int32_t status = 0;
    FOUR2(fft.span(1, NT + 2), n, 1, 1, -1, LUNIT, status);
    if (status != 0) fail(label);
    return status == 0;
  };
  WINDSP(ITYPE, u, z, RWIN, nfirst, nfreq, dw, phs.span(m + 1, nfreq), LUNIT, ierr);
  if (ierr < 0) return fail(120);
  // Seeds step by two per channel: ISEED 4 gives 9 here and 11 for the transverse series, which is
  // also the first seed of ISEED 5.
  if (!lay_bins(2 * ISEED + 1, 1020)) return;
  // The mean is added only now because bin 0 was left empty; the transverse series gets none.
  for (float& v : series) v += u;
  sink.store(1, series, ierr);
  if (ierr < 0) return fail(1000);
  if (!TWO_D) return;
  // The transform overwrote the bins with the first series, so they are cleared before the
  // transverse ones are laid. ADM is reused as it stands.
  clear();
  GUSTSP(u, z, fric, C, nfirst, nfreq, dw, phs.span(m + 1, nfreq));
  if (!lay_bins(2 * ISEED + 3, 2030)) return;
  sink.store(2, series, ierr);
  if (ierr < 0) fail(2000);
}

}  // namespace orva
