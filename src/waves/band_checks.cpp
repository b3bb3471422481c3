/*
 * Estimates where a sea carries its energy. TRFINF takes the band from CWMIMA for a parametric
 * spectrum, compares it in hertz with the range of the transfer functions and prints to the units
 * whose print amount is high enough. SPEAK works apart from these two, on drawn Fourier components
 * and stored band limits. Nothing is kept between calls.
 */
#include "waves/band_checks.h"

#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/wave_table_records.h"

namespace orva {
namespace {

}  // namespace

void CWMIMA(std::int32_t IWASP, std::span<const float> WAPAR, float& WMIN, float& WMAX,
            std::int32_t /*LUNIT*/, std::int32_t& /*ierr*/) {
  const View1<const float> par(WAPAR);
  float wc, lower = 0.5f, upper = 4.5f;
  switch (IWASP) {
    case 11:
      // With WAPAR(1) = 4 the period is 3.86 * 2 = 7.72, so wc = 0.814 and the band runs from
      // 0.326 to 3.26.
      wc = kTwoPiF / (3.86f * std::sqrt(par(1)));
      break;
    case 12:
      wc = kTwoPiF / par(2);
      break;
    case 13:
      wc = kTwoPiF / (1.0864f * par(2));
      break;
    case 21:
      wc = par(1);
      break;
    default:
      wc = kTwoPiF / par(2);
      break;
  }
  if (IWASP >= 11 && IWASP <= 13) {
    lower = 0.4f;
    upper = 4.0f;
  }
  WMIN = lower * wc;
  WMAX = upper * wc;
}

void TRFINF(std::string_view NAME, std::string_view TEXT, float W1, float W2,
            std::span<const std::int32_t> SEA, std::span<const float> WAPAR,
            std::span<const float> WTF, std::int32_t NTF, std::int32_t AMT2, std::int32_t AMT1,
            std::int32_t UNIT1, std::int32_t LUNIT, std::int32_t& ierr) {
  if (NTF < 1) return;
  float wl = W1, wu = W2;
  const std::int32_t code = View1<const std::int32_t>(SEA)(1);
  // Codes from 100 keep W1 and W2, so the caller must pass a real band with them; below 100 both
  // are replaced.
  if (code < 100) CWMIMA(code, WAPAR, wl, wu, LUNIT, ierr);
  const View1<const float> wtf(WTF);
  const float fa = wtf(1) / kTwoPiF, fb = wtf(NTF) / kTwoPiF;
  const float fl = wl / kTwoPiF, fu = wu / kTwoPiF;
  // A band that just touches the ends of the table counts as inside; one end outside is enough for
  // the message.
  if (fl >= fa && fu <= fb) return;
  const auto message = [&](std::int32_t unit) {
    const auto range = [&](std::string_view text, float a, float b) {
      write_line(unit, Line().x(6).a(text).f(a, 7, 3).a(" -").f(b, 7, 3).a(" Hz").str());
    };
    const auto limit = [&](std::string_view text, float f) {
      write_line(unit, Line().x(6).a(text).f(f, 7, 3).a(" Hz").str());
    };
    write_line(unit, "");
    write_line(unit, Line().x(6).a("Body : ").a(pad(NAME, 8)).str());
    write_line(unit, Line().x(6).a(pad(TEXT, 44)).str());
    write_line(unit, "");
    range("Specified frequency range for transfer functions:", fa, fb);
    range("Frequency range for the calculated wave spectrum:", fl, fu);
    write_line(unit, "");
    write_line(unit, Line().x(6).a("Responses will be calculated").str());
    limit("with linear extrapolation on TRFs below . . . . :", fa);
    limit("with TRFs equal to zero above . . . . . . . . . :", fb);
    write_line(unit, "");
    write_line(unit, "");
  };
  if (AMT1 >= 2) message(UNIT1);
  if (AMT2 >= 2) message(LUNIT);
}

void SPEAK(std::int32_t ISEA, std::int32_t NFREQ, std::int32_t NDIR,
           std::span<const std::complex<float>> C, std::span<const float> FREC, float& TP,
           std::span<float> WORK, std::int32_t LUNIT, std::int32_t& ierr) {
  ierr = 0;
  // Tested before NDIR, so a sea without frequencies is no error even when NDIR is 0 as well.
  if (NFREQ <= 0) return;
  if (NDIR <= 0) {
    ierr = -1;
    write_line(LUNIT, "");
    write_line(
        LUNIT,
        Line().x(7).a("NDIR1 = ").i(NDIR, 5).a(" FOURIER COMPONENTS OF WIND SEA MUST ").str());
    write_line(LUNIT, "");
    write_line(LUNIT, " BE > 0 ");
    ERRMES("SPEAK", 100, LUNIT, ierr);
    return;
  }
  const Matrix1<const std::complex<float>> c(C, NDIR, NFREQ);
  const View1<float> work(WORK);
  float largest = 0.0f;
  for (std::int32_t i = 1; i <= NFREQ; ++i) {
    for (std::int32_t j = 1; j <= NDIR; ++j) {
      const double re = c(j, i).real(), im = c(j, i).imag();
      // Adds to what WORK already holds; values left from an earlier call would distort the sums
      // and the threshold.
      work(i) += static_cast<float>(std::sqrt(re * re + im * im));
    }
    if (work(i) > largest) largest = work(i);
  }
  const float threshold = 0.95f * largest;
  // The search runs inwards from both ends, so a dip between two high lines stays inside the band.
  // When all sums are zero the threshold is zero too and the whole band is kept.
  std::int32_t first = 1, last = NFREQ;
  while (first < NFREQ && work(first) < threshold) ++first;
  while (last > 1 && work(last) < threshold) --last;
  namespace wf = wave_frequencies;
  const auto frec = layout::record_view(wf::kLayout, View1<const float>(FREC));
  const float dw = frec(wf::kStep);
  const float w_first = ISEA == 1 ? frec(wf::kWindFirst) : frec(wf::kSwellFirst);
  const float w_last = ISEA == 1 ? frec(wf::kWindLast) : frec(wf::kSwellLast);
  const float wl = w_first + static_cast<float>(first - 1) * dw;
  const float wh = w_last - static_cast<float>(NFREQ - last) * dw;
  TP = kTwoPiF / ((wl + wh) / 2.0f);
}

}  // namespace orva
