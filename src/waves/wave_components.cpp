/*
 * Turns a sea state into tables of complex wave amplitudes, on the FFT frequency grid, on a list
 * of cosine components, or both, as the METWAV word selects. WAVFCH does this for waves given one
 * by one, using BOBL2 to gather equal directions; WAVFCI draws an irregular sea, wind sea first
 * and swell second, from one running seed. Both write into arrays of the caller and leave first
 * indices, counts and steps in the parameter records. Errors go through ERRMES with ierr -1, and
 * outputs may be partly written by then. fft_step_fits_sea tests beforehand whether the time step
 * and the spectrum go together.
 */
#include "waves/wave_components.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/wave_table_records.h"
#include "signal/directional_spreading.h"
#include "signal/random.h"
#include "waves/band_checks.h"
#include "waves/sea_spectra.h"
#include "runadmin/dynamic_arrays.h"

namespace orva {
namespace {

using Complex = std::complex<float>;
namespace iirwav = sysdb::iirwav;
namespace ipar = dynarr::simpar;
namespace rpar = dynarr::intreal;
namespace wf = wave_frequencies;
namespace cf = cosine_frequencies;

// Directions closer than this are one direction group.
constexpr float kSameDirection = 0.0001f;

// The count is 64-bit so that products such as directions times frequencies are compared before
// they can overflow. A count of 0 lies below the lower limit 1 and is refused, which is why
// callers with an optional list test for at least one element first.
bool fits(std::int64_t needed, std::size_t room, Where where = Where::current()) {
  return check_input_range(1, needed, static_cast<std::int64_t>(room), where, OnFault::kRefuse);
}

// The value of x truncated toward zero, saturated so that no quotient overflows an index.
std::int32_t truncated(float x) {
  // Converting a float outside the integer range is undefined, so the value is limited first. The
  // negated comparisons also catch NaN, which becomes 0. Two limited indices still subtract
  // without overflow: 1e9 + 1e9 + 1 is below 2147483647.
  constexpr float kLimit = 1.0e9f;
  if (!(x > -kLimit)) return x < 0.0f ? -static_cast<std::int32_t>(kLimit) : 0;
  if (!(x < kLimit)) return static_cast<std::int32_t>(kLimit);
  return static_cast<std::int32_t>(x);
}

// Index of the grid point nearest to w on a grid of step s: a frequency that was put on the
// grid keeps its bin however fine the step.
std::int32_t nearest_index(float w, float s) { return truncated(w / s + 0.5f); }

// The message after the first-index error: no component reaches the grid.
void too_few_components(std::int32_t lunit) {
  write_line(lunit, "");
  write_line(
      lunit,
      Line().x(5).a("*** ERROR, Number of zero components in wave ").a("spectrum is zero").str());
  write_line(lunit, Line().x(5).a("    Number of wave components is too small").str());
}

// Amplitude times exp(i (phase - pi/2)), the complex amplitude of a + sin(w t + phase) wave.
Complex sine_amplitude(float a, float phase) {
  // With phase 0 the result is (0, -a), and the real part of -i a e^(i w t) is a sin(w t).
  const float p = phase - kPiF / 2.0f;
  return {a * std::cos(p), a * std::sin(p)};
}

// The table has three columns of length room: directions, sines, cosines. Array 781 of the
// visualisation method has the cosines before the sines, so the two cannot be exchanged.
void fill_sines_cosines(const View1<float>& dirw, std::int32_t n, std::int32_t room) {
  for (std::int32_t k = 1; k <= n; ++k) {
    dirw(room + k) = std::sin(dirw(k));
    dirw(2 * room + k) = std::cos(dirw(k));
  }
}

}  // namespace

// Bubble sort of X in place into increasing order; IX receives the original position of each
// sorted value. X = (3, 1, 2) gives (1, 2, 3) and IX = (2, 3, 1). Equal values keep their order,
// as only a strictly smaller neighbour is swapped. Both arrays must hold N elements; the lengths
// are not tested here.
void BOBL2(std::int32_t N, std::span<float> X, std::span<std::int32_t> IX, std::int32_t LUNIT,
           std::int32_t& ierr) {
  ierr = 0;
  if (N < 1) {
    ierr = -1;
    write_line(LUNIT, "");
    write_line(LUNIT, "");
    write_line(LUNIT, Line().x(7).a("DIMENSION OF ARRAY XAR AND IAR: NOBS = ").i(N, 5).str());
    write_line(LUNIT, Line().x(7).a("MINIMUM VALUE : NOBS > 0 ").str());
    ERRMES("BOBL2 ", 100, LUNIT, ierr);
    return;
  }
  const View1<float> x(X);
  const View1<std::int32_t> ix(IX);
  for (std::int32_t i = 1; i <= N; ++i) ix(i) = i;
  std::int32_t end = N;
  while (end > 1) {
    std::int32_t last_swap = 0;
    for (std::int32_t i = 1; i < end; ++i) {
      if (x(i + 1) < x(i)) {
        std::swap(x(i), x(i + 1));
        std::swap(ix(i), ix(i + 1));
        last_swap = i;
      }
    }
    // Everything behind the last swap is already in its final place, so the next pass can stop
    // there. A pass without a swap sets 0 and ends the loop.
    end = last_swap;
  }
}

// Harmonic waves with amplitudes A, periods T, phases PHI and directions DIR. The FFT method moves
// each period to the nearest grid frequency and sums waves of one direction group and one
// frequency into one entry of CFFT. The two other methods keep each wave as its own component in
// CCOS. IWORK is used by the FFT method alone.
void WAVFCH(std::int32_t NREW, std::span<const float> A, std::span<const float> T,
            std::span<const float> PHI, std::span<const float> DIR, std::span<std::int32_t> IWORK,
            std::span<std::int32_t> ISIMPA, std::span<float> RSIMPA, std::int32_t& NDIRG,
            std::span<float> DIRW, std::span<Complex> CFFT, std::span<float> FREQ,
            std::span<Complex> CCOS, std::span<float> FREQC, std::int32_t LUNIT,
            std::int32_t& ierr) {
  ierr = 0;
  const auto fail = [&](std::int32_t label) {
    ierr = -1;
    ERRMES("WAVFCH", label, LUNIT, ierr);
  };
  const auto ipar_ = layout::record_view(ipar::kLayout, View1<std::int32_t>(ISIMPA));
  const auto rpar_ = layout::record_view(rpar::kLayout, View1<float>(RSIMPA));
  const std::int32_t method = ipar_(ipar::METWAV);
  const std::int32_t nt = ipar_(ipar::NT);
  // The grid step is 2 pi over the record length. DT = 0.5 and NT = 4096 give 2048 time units, a
  // step of 0.003068 and nh = 2049.
  const float dw = kTwoPiF / (rpar_(rpar::DT) * static_cast<float>(nt));
  const float scale = std::sqrt(static_cast<float>(nt) / 4.0f);
  const std::int32_t nh = nt / 2 + 1;
  // An NREW below 1 passes this point without the size checks; in the FFT method BOBL2 then
  // refuses it.
  if (NREW >= 1 && !(fits(NREW, A.size()) && fits(NREW, T.size()) && fits(NREW, PHI.size()) &&
                     fits(NREW, DIR.size()) && fits(std::int64_t{3} * NREW, DIRW.size()))) {
    fail(100);
    return;
  }
  const View1<const float> a(A), t(T), phi(PHI), dir(DIR);
  const View1<float> dirw(DIRW);

  if (method == dynarr::simpar::kFftOnly) {
    if (NREW >= 1 && !fits(NREW, IWORK.size())) {
      fail(100);
      return;
    }
    // The sort works on a copy, since A, T and PHI stay in input order and are reached through the
    // permutation.
    for (std::int32_t k = 1; k <= NREW; ++k) dirw(k) = dir(k);
    std::int32_t st = 0;
    BOBL2(NREW, dirw.all(), IWORK, LUNIT, st);
    if (st != 0) {
      fail(100);
      return;
    }
    const View1<const std::int32_t> order(IWORK);
    // Groups by the distance to the group's first direction, counted before the table is laid
    // out with them.
    NDIRG = 1;
    // The table's row count comes from this pass, so its test must match the one in the filling
    // loop below. Sorted directions 0, 0.00006 and 0.00012 give two groups: the third is too far
    // from the first, though close to its neighbour.
    for (std::int32_t k = 2, first = 1; k <= NREW; ++k) {
      if (std::fabs(dirw(k) - dirw(first)) >= kSameDirection) {
        ++NDIRG;
        first = k;
      }
    }
    const auto rounded_index = [&](std::int32_t k) {
      const float w = kTwoPiF / t(k);
      // On the grid of 2048 time units a period of 10 lies at 204.8 steps: truncation gives 204,
      // the remainder of 0.8 step raises it to 205, and the period used is 2048 / 205 = 9.990. A
      // remainder of exactly half a step stays down.
      const std::int32_t n = truncated(w / dw);
      return w - static_cast<float>(n) * dw > dw / 2.0f ? n + 1 : n;
    };
    std::int32_t first_index = nh, last_index = std::numeric_limits<std::int32_t>::min();
    for (std::int32_t k = 1; k <= NREW; ++k) {
      const std::int32_t n = rounded_index(k);
      first_index = std::min(first_index, n);
      last_index = std::max(last_index, n);
    }
    // The table spans the lowest to the highest index in use, with the columns between them left
    // at zero. Periods 10 and 8 on that grid have the indices 205 and 256 and need 52 columns.
    const std::int32_t used = last_index - first_index + 1;
    if (!fits(std::int64_t{NDIRG} * used, CFFT.size())) {
      fail(500);
      return;
    }
    const Matrix1<Complex> table(CFFT, NDIRG, used);
    // The waves are added into the table, so old contents would otherwise enter the sea.
    for (std::int32_t i = 1; i <= used; ++i) {
      for (std::int32_t g = 1; g <= NDIRG; ++g) table(g, i) = {0.0f, 0.0f};
    }

    write_line(LUNIT, "");
    write_line(LUNIT, "");
    write_line(LUNIT,
               Line().x(5).a("The harmonic wave periods are approximated to the nearest").str());
    write_line(LUNIT, Line().x(5).a("equidistant periods defined by the FFT method ").str());
    write_line(LUNIT, Line().x(5).a("Wave number     Input period (T)    Used period (T)").str());
    write_line(LUNIT, "");
    std::int32_t g = 0;
    float group_direction = 0.0f;
    for (std::int32_t k = 1; k <= NREW; ++k) {
      const float d = dirw(k);
      if (g == 0 || std::fabs(d - group_direction) >= kSameDirection) {
        ++g;
        group_direction = d;
        // Packs the group directions to the front of the table being read. This is possible in
        // place because g never exceeds k, so no unread direction is overwritten.
        dirw(g) = d;
      }
      const std::int32_t c = order(k);
      const std::int32_t n = rounded_index(c);
      const float used_w = static_cast<float>(n) * dw;
      write_line(LUNIT,
                 Line().x(5).i(c, 4).x(1).g(t(c), 11, 4).x(9).g(kTwoPiF / used_w, 11, 4).str());
      // Several waves may share a group and an index, and their complex amplitudes then add up.
      // Columns count from first_index, so index 205 goes to column 1 when it is the lowest.
      table(g, n - first_index + 1) += sine_amplitude(a(c) * scale, phi(c));
    }
    fill_sines_cosines(dirw, NREW, NREW);

    ipar_(ipar::kHalfLength) = nh;
    ipar_(ipar::kWindFftFirst) = first_index;
    ipar_(ipar::kSwellFftFirst) = 0;
    ipar_(ipar::kWindFftCount) = used;
    ipar_(ipar::kSwellFftCount) = 0;
    rpar_(rpar::kFftStep) = dw;
    const auto freq = layout::record_view(wf::kLayout, View1<float>(FREQ));
    freq(wf::kStep) = dw;
    freq(wf::kWindFirst) = static_cast<float>(first_index) * dw;
    freq(wf::kWindLast) = freq(wf::kWindFirst) + static_cast<float>(used - 1) * dw;
    // Index 0 is a constant, not a wave. It arises from a period of at least twice the record,
    // 4096 on the grid of 2048. The records above are already written when this is refused.
    if (first_index < 1) {
      fail(500);
      too_few_components(LUNIT);
      return;
    }
  } else if (method == dynarr::simpar::kFftAndCosine || method == dynarr::simpar::kCosineOnly) {
    // Nothing is grouped or rounded here: each wave has its own direction entry, and its amplitude
    // goes in without the FFT factor.
    if (NREW >= 1 && !fits(NREW, CCOS.size())) {
      fail(100);
      return;
    }
    const View1<Complex> ccos(CCOS);
    for (std::int32_t k = 1; k <= NREW; ++k) {
      dirw(k) = dir(k);
      ccos(k) = sine_amplitude(a(k), phi(k));
    }
    fill_sines_cosines(dirw, NREW, NREW);
    NDIRG = NREW;
  }
  if (NREW >= 1) {
    const auto freqc = layout::record_view(cf::kLayout, View1<float>(FREQC));
    // Taken from the first wave as given, whatever the method and whatever the sorting did.
    freqc(cf::kWindFirst) = kTwoPiF / t(1);
  }
}

namespace {

// One sea component of WAVFCI: its inputs, outputs and labels.
struct SeaComponent {
  std::int32_t code;
  std::int32_t spreading;
  // A reference to the word in the sea state record, so a change made through it reaches the
  // caller.
  std::int32_t& ndir;
  std::span<const float> spectrum;
  std::span<const float> dirpar;
  std::span<float> dirs;
  std::span<float> weights;
  // Holds the spectrum's ordinates first; they are replaced in place by the amplitudes before the
  // draw. The cosine array below is used in the same way.
  std::span<float> fft_amplitudes;
  std::span<Complex> fft;
  std::span<float> cos_amplitudes;
  std::span<Complex> cos;
  std::int32_t fft_spectrum_label;
  std::int32_t cos_spectrum_label;
  std::int32_t spreading_label;
};

// The random part of a component: phases, then (option 2) amplitude factors, over n
// frequencies times ndir directions, direction fastest.
void draw_components(const Matrix1<Complex>& c, const View1<const float>& amplitude,
                     bool per_direction, const View1<const float>& weight, bool random_amplitude,
                     std::int32_t& seed) {
  // One phase is drawn per entry, and the whole table is done before the first amplitude factor.
  // Switching the factors on therefore keeps these phases, but moves the seed on for a component
  // drawn later.
  for (std::int32_t i = 1; i <= c.cols(); ++i) {
    for (std::int32_t j = 1; j <= c.rows(); ++j) {
      const float p = RANDOM(0.0f, kTwoPiF, 1, seed) - kPiF / 2.0f;
      // Per direction, the amplitudes lie with direction fastest: with 3 directions, frequency 2
      // and direction 1 is element 4. Otherwise the weight must already be a square root, and in
      // the first case it may be empty, as it is not read.
      const float amp =
          per_direction ? amplitude((i - 1) * c.rows() + j) : amplitude(i) * weight(j);
      c(j, i) = {amp * std::cos(p), amp * std::sin(p)};
    }
  }
  if (!random_amplitude) return;
  for (std::int32_t i = 1; i <= c.cols(); ++i) {
    for (std::int32_t j = 1; j <= c.rows(); ++j) {
      const float u = RANDOM(0.0f, 1.0f, 1, seed);
      // For u uniform on 0 to 1, -ln(1 - u) has the mean 1, so the factor scatters the amplitudes
      // but keeps the energy on average. u = 0.5 gives sqrt(0.693) = 0.833.
      c(j, i) *= std::sqrt(std::fabs(std::log(1.0f - u)));
    }
  }
}

}  // namespace

// Draws the wind sea, then the swell, and at the end writes counts, first indices and steps to the
// records. A parametric spectrum goes through the lambda below, a numerical one through its own
// branch, where the swell codes are ignored. With both methods in use, the cosine table is a
// rescaled copy of the FFT table.
void WAVFCI(std::span<std::int32_t> IIRWAV, std::span<const float> WAVSP1,
            std::span<const float> WAVSP2, std::span<const float> WADRP1,
            std::span<const float> WADRP2, std::span<std::int32_t> ISIMPA, std::span<float> RSIMPA,
            std::span<const float> ENV, std::span<float> DIR1, std::span<float> DIR2,
            std::span<Complex> C1, std::span<Complex> C2, std::span<float> SF1,
            std::span<float> SF2, std::span<float> FREQ, std::span<float> FAC1,
            std::span<float> FAC2, std::span<Complex> CS1, std::span<Complex> CS2,
            std::span<float> SC1, std::span<float> SC2, std::span<float> FREQC, std::int32_t LUNIT,
            std::int32_t& ierr) {
  ierr = 0;
  const auto fail = [&](std::int32_t label) {
    ierr = -1;
    ERRMES("WAVFCI", label, LUNIT, ierr);
  };
  const auto sea = layout::record_view(iirwav::kLayout, View1<std::int32_t>(IIRWAV));
  const auto ipar_ = layout::record_view(ipar::kLayout, View1<std::int32_t>(ISIMPA));
  const auto freq = layout::record_view(wf::kLayout, View1<float>(FREQ));
  const auto freqc = layout::record_view(cf::kLayout, View1<float>(FREQC));
  const auto rpar_ = layout::record_view(rpar::kLayout, View1<float>(RSIMPA));
  const float g = View1<const float>(ENV)(1);
  const std::int32_t method = ipar_(ipar::METWAV);
  const std::int32_t nt = ipar_(ipar::NT);
  const bool random_amplitude = ipar_(ipar::kAmplitudeOption) == 2;
  const float dw = kTwoPiF / (rpar_(rpar::DT) * static_cast<float>(nt));
  const float w_nyquist = dw * static_cast<float>(nt) / 2.0f;
  const std::int32_t nh = nt / 2 + 1;
  // A wave of amplitude sqrt(2 S dw) is stored in the FFT table as sqrt(S w_nyquist), larger by
  // sqrt(NT / 4). This factor is the inverse of that and gives the true amplitude back: with NT =
  // 4096 it is 1 / 32.
  const float cos_scale = 2.0f / std::sqrt(static_cast<float>(nt));

  // Draws advance a local copy, so the record keeps its seed and a repeated call starts from the
  // same value.
  std::int32_t seed = ipar_(ipar::IRNDWA);
  RANDOM(0.0f, kTwoPiF, 0, seed);

  const std::int32_t wind_code = sea(iirwav::kWindSpectrum);
  const bool numeric = wind_code >= iirwav::kNumericSpectrum;
  const bool has_swell = !numeric && sea(iirwav::kSwellSpectrum) > 0;
  // A numerical spectrum is put on the FFT grid even when only cosine components are wanted.
  const bool fft_grid = method != dynarr::simpar::kCosineOnly || numeric;
  const bool cosine = method == dynarr::simpar::kFftAndCosine || method == dynarr::simpar::kCosineOnly;
  float dw1 = dw, dw2 = dw;
  std::int32_t nw1 = 0, nw2 = 0, ncos1 = 0, ncos2 = 0;
  // The two bands, wind sea and swell.
  for (std::int32_t k = 0; k < 4; ++k) freq.at(wf::kWindFirst, k) = 0.0f;
  // Cleared so that an absent component leaves a band of 0 and not that of an earlier sea.
  for (std::int32_t k = 0; k < 4; ++k) freqc.at(cf::kWindFirst, k) = 0.0f;

  // One parametric component on its grid; false after an error report.
  const auto parametric = [&](SeaComponent& c, bool is_swell,
                              layout::word_t<ipar::kLayout> nwt_word, float& cos_step,
                              std::int32_t& nfft, std::int32_t& ncos) {
    // The spectrum's ordinates on a grid of at most n points; false after an error report.
    const auto evaluate = [&](std::span<float> out, std::int32_t& n, float step, float& wmin,
                              float& wmax, std::int32_t label) {
      std::array<float, kSpectrumParameters> par{};
      std::int32_t ispec = 0, st = 0;
      if (n < 1 || !fits(n, out.size())) {
        fail(label);
        return false;
      }
      WAMSPC(c.code, n, c.spectrum, 1, ispec, g, out, step, wmin, wmax, par, LUNIT, st);
      if (st != 0) fail(label);
      return st == 0;
    };
    // The component's band in either table.
    const auto first = is_swell ? wf::kSwellFirst : wf::kWindFirst;
    const auto last = is_swell ? wf::kSwellLast : wf::kWindLast;
    const auto first_c = is_swell ? cf::kSwellFirst : cf::kWindFirst;
    const auto last_c = is_swell ? cf::kSwellLast : cf::kWindLast;
    std::int32_t n, st = 0;
    const bool on_fft = method != dynarr::simpar::kCosineOnly;
    if (on_fft) {
      n = nh;
      float wmin = 100.0f, wmax = 0.0f;  // the spectrum's own band
      if (!evaluate(c.fft_amplitudes, n, dw, wmin, wmax, c.fft_spectrum_label)) return false;
      // A grid that holds none of the band: refused before the generation, kept from an index
      // fault here.
      if (n < 1) {
        fail(c.fft_spectrum_label);
        too_few_components(LUNIT);
        return false;
      }
      freq(first) = wmin;
      freq(last) = wmax;
      nfft = n;
    } else {
      float wlo = 0.0f, whi = 0.0f;
      CWMIMA(c.code, c.spectrum, wlo, whi, LUNIT, st);
      n = ipar_(nwt_word);
      // The n points include both ends of the band: 0.3 to 1.5 with 25 points gives a step of
      // 0.05. A single point has no interval, and the fixed step avoids a division by zero.
      cos_step = n > 1 ? (whi - wlo) / static_cast<float>(n - 1) : 0.01f;
      float wmin = -wlo, wmax = -whi;  // negative: the band as it is
      if (!evaluate(c.cos_amplitudes, n, cos_step, wmin, wmax, c.cos_spectrum_label)) {
        return false;
      }
      freqc(first_c) = wmin;
      freqc(last_c) = wmax;
      // The swell's band goes to both outputs.
      if (is_swell) {
        // The swell's first index at the end is formed from this table in every method. Left at 0,
        // it would give index 0 and the swell would be refused.
        freq(wf::kSwellFirst) = wmin;
        freq(wf::kSwellLast) = wmax;
      }
      ncos = n;
    }
    // A negative code spreads nothing, which would leave the weights of an earlier sea.
    if (c.spreading < 0 || c.ndir < 0 ||
        !fits(std::int64_t{3} * std::max(c.ndir, 1), c.dirs.size()) ||
        !fits(std::max(c.ndir, 1), c.weights.size())) {
      fail(c.spreading_label);
      return false;
    }
    SIRFAC(c.spreading, c.dirpar, c.ndir, c.dirs, c.weights, 1, 0, LUNIT, st);
    if (st != 0) {
      fail(c.spreading_label);
      return false;
    }
    const View1<float> weights(c.weights);
    // The weights divide energy, while the draw multiplies amplitudes: a share of 0.25 of the
    // energy is a factor of 0.5.
    for (std::int32_t j = 1; j <= c.ndir; ++j) weights(j) = std::sqrt(weights(j));
    const std::span<Complex> out = on_fft ? c.fft : c.cos;
    if (!fits(std::int64_t{n} * c.ndir, out.size())) {
      fail(on_fft ? c.fft_spectrum_label : c.cos_spectrum_label);
      return false;
    }
    const View1<float> amp(on_fft ? c.fft_amplitudes : c.cos_amplitudes);
    for (std::int32_t i = 1; i <= n; ++i) {
      // Both forms come from the amplitude sqrt(2 S dw) of a band of width dw; the FFT form
      // contains the additional factor sqrt(NT / 4).
      amp(i) = on_fft ? std::sqrt(amp(i) * w_nyquist) : std::sqrt(2.0f * amp(i) * cos_step);
    }
    const Matrix1<Complex> table(out, c.ndir, n);
    draw_components(table, amp, false, weights, random_amplitude, seed);
    // The cosine components are copied, not drawn again. A second draw would give other phases,
    // and the two tables would no longer describe the same sea.
    if (method == dynarr::simpar::kFftAndCosine) {
      if (!fits(std::int64_t{n} * c.ndir, c.cos.size())) {
        fail(c.cos_spectrum_label);
        return false;
      }
      const Matrix1<Complex> cos(c.cos, c.ndir, n);
      for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= c.ndir; ++j) cos(j, i) = table(j, i) * cos_scale;
      }
      cos_step = dw;
      freqc(first_c) = freq(first);
      freqc(last_c) = freq(last);
      ncos = n;
    }
    return true;
  };

  SeaComponent wind{wind_code,
                    sea(iirwav::kWindSpreading),
                    sea(iirwav::kWindDirections),
                    WAVSP1,
                    WADRP1,
                    DIR1,
                    FAC1,
                    SF1,
                    C1,
                    SC1,
                    CS1,
                    110,
                    120,
                    210};
  if (numeric) {
    // A numerically given wind sea: a column of ordinates per direction, no spreading weights.
    const std::int32_t nf = sea(iirwav::kNumericFrequencies);
    const std::int32_t ndir = wind.ndir;
    // WAVSP1 holds nf frequencies, then ndir directions, then nf * ndir ordinates; 30 frequencies
    // and 8 directions need 278 values.
    if (nf < 1 || ndir < 1 ||
        !fits(std::int64_t{nf} + ndir + std::int64_t{nf} * ndir, WAVSP1.size()) ||
        !fits(std::int64_t{3} * ndir, DIR1.size())) {
      fail(400);
      return;
    }
    const View1<const float> block(WAVSP1);
    std::int32_t n = nh, st = 0;
    float wmin = 0.0f, wmax = 0.0f;
    WANSPC(nf, ndir, block.span(1, nf), block.span(nf + ndir + 1, nf * ndir), n, SF1, dw, wmin,
           wmax, LUNIT, st);
    if (st != 0) {
      fail(400);
      return;
    }
    // A negative count becomes 0, and a product of 0 then fails the size check below, so a grid
    // without any point is refused.
    n = std::max(n, 0);
    if (!fits(std::int64_t{n} * ndir, C1.size()) ||
        (cosine && !fits(std::int64_t{n} * ndir, CS1.size()))) {
      fail(400);
      return;
    }
    freq(wf::kWindFirst) = wmin;
    freq(wf::kWindLast) = wmax;
    const View1<float> dirs(DIR1), amp(SF1);
    for (std::int32_t j = 1; j <= ndir; ++j) dirs(j) = block(nf + j);
    fill_sines_cosines(dirs, ndir, ndir);
    for (std::int32_t k = 1; k <= n * ndir; ++k) amp(k) = std::sqrt(amp(k) * w_nyquist);
    const Matrix1<Complex> table(C1, ndir, n);
    // The direction is already part of the ordinates, so the amplitudes are read per direction and
    // the weights stay empty.
    draw_components(table, amp, true, {}, random_amplitude, seed);
    nw1 = n;
    if (cosine) {
      const Matrix1<Complex> cos(CS1, ndir, n);
      for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= ndir; ++j) cos(j, i) = table(j, i) * cos_scale;
      }
      dw1 = dw;
      freqc(cf::kWindFirst) = wmin;
      freqc(cf::kWindLast) = wmax;
      ncos1 = n;
    }
  } else if (wind_code != iirwav::kNumericSpectrum - 1) {
    // The code just below the numerical one skips the wind sea: its count stays 0, and a swell can
    // still be drawn.
    if (!parametric(wind, false, ipar::NWT1, dw1, nw1, ncos1)) return;
  }
  if (has_swell) {
    SeaComponent swell{sea(iirwav::kSwellSpectrum),
                       sea(iirwav::kSwellSpreading),
                       sea(iirwav::kSwellDirections),
                       WAVSP2,
                       WADRP2,
                       DIR2,
                       FAC2,
                       SF2,
                       C2,
                       SC2,
                       CS2,
                       120,
                       320,
                       310};
    // The seed continues from the wind sea, so the swell's phases depend on how many wind
    // components were drawn before it.
    if (!parametric(swell, true, ipar::NWT2, dw2, nw2, ncos2)) return;
  }

  if (fft_grid) {
    ipar_(ipar::kHalfLength) = nh;
    freq(wf::kStep) = dw;
    rpar_(rpar::kFftStep) = dw;
  }
  const float s = method == dynarr::simpar::kFftOnly ? dw : dw1;
  // With cosine components alone, wind sea and swell each have a step of their own; in the other
  // methods they share one.
  const float s2 = method == dynarr::simpar::kCosineOnly && has_swell ? dw2 : s;
  if (cosine) {
    freqc(cf::kWindStep) = dw1;
    if (has_swell) freqc(cf::kSwellStep) = dw2;
  }
  // The wind sea's first index is raised to 1 where rounding gives 0; the swell's is left as it is
  // and refused below.
  ipar_(ipar::kWindFftFirst) = std::max(1, nearest_index(freq(wf::kWindFirst), s));
  ipar_(ipar::kSwellFftFirst) = nearest_index(freq(wf::kSwellFirst), s2);
  ipar_(ipar::kWindFftCount) = nw1;
  ipar_(ipar::kSwellFftCount) = nw2;
  if (has_swell && ipar_(ipar::kSwellFftFirst) < 1) {
    fail(500);
    too_few_components(LUNIT);
    return;
  }
  if (cosine) {
    ipar_(ipar::kWindCosCount) = ncos1;
    ipar_(ipar::kWindCosFirst) = std::max(1, nearest_index(freqc(cf::kWindFirst), dw1));
    ipar_(ipar::kSwellCosCount) = has_swell ? ncos2 : 0;
    ipar_(ipar::kSwellCosFirst) = has_swell ? nearest_index(freqc(cf::kSwellFirst), dw2) : 0;
  }
}

namespace {

// Four significant digits for the messages: 0.62832 becomes 0.6283.
std::string short_number(double v) {
  std::ostringstream out;
  out << std::setprecision(4) << v;
  return out.str();
}

}  // namespace

// Returns false, after a message, only when the FFT grid is sure to miss the band: its highest
// frequency lies below the band, or its step is too coarse. Input that cannot be judged here
// returns true. In a numerical table the first and the NF-th value are taken as the band's edges,
// so the frequencies must increase.
bool fft_step_fits_sea(std::int32_t IWASP, std::span<const float> WAPAR, std::int32_t NF, float G,
                       float DT, std::int32_t NT, std::string_view SEA, std::int32_t LPU,
                       std::int32_t ITERM) {
  if (!(DT > 0.0f) || NT < 2) return true;  // refused where they are asked
  float wlo = 0.0f, whi = 0.0f;
  if (IWASP >= iirwav::kNumericSpectrum) {
    const View1<const float> table(WAPAR);
    if (NF < 1 || NF > table.size()) return true;
    wlo = table(1);
    whi = table(NF);
    // Written as a negation so that NaN is also passed over.
    if (!(whi > 0.0f)) return true;
  } else {
    std::array<float, kSpectrumParameters> par{};
    std::int32_t n = 1, ispec = 0, st = 0;
    float dw = 0.0f, wmin = 0.0f, wmax = 0.0f;
    // The mapping alone: an unknown code is reported where the waves are generated.
    WAMSPC(IWASP, n, WAPAR, 0, ispec, G, {}, dw, wmin, wmax, par, -1, st);
    if (st != 0 || !spectrum_band_edges(ispec, par, G, wlo, whi)) return true;
  }
  const double nyquist = kPiF / static_cast<double>(DT);
  const double step = 2.0 * kPiF / (static_cast<double>(DT) * NT);
  // DT = 8 reaches only pi / 8 = 0.393. A band starting at 0.5 lies wholly above it and needs DT
  // of at most pi / 0.5 = 6.283.
  const bool too_long = nyquist < wlo;
  // Two steps must fit below the top of the band. NT = 1024 and DT = 0.01 give a step of 0.6136;
  // twice that exceeds a top of 1.2, and the least DT is 4 pi / (1024 * 1.2) = 0.01023.
  const bool too_short = !too_long && 2.0 * step > whi;
  if (!too_long && !too_short) return true;
  const std::string band = short_number(wlo) + " to " + short_number(whi) + " rad per time unit";
  std::vector<std::string> text;
  if (too_long) {
    // The division by wlo is defined, since wlo exceeds the positive highest frequency in this
    // case.
    text = {" *** ERROR *** TIME STEP DT = " + short_number(DT) + " IS TOO LONG FOR THE " +
                std::string(SEA) + ": DT MUST BE AT MOST " + short_number(kPiF / wlo),
            "     The waves are generated by FFT up to the frequency pi/DT = " +
                short_number(nyquist) + ",",
            "     below the band of the " + std::string(SEA) + " spectrum, " + band + ":",
            "     no wave component would be drawn."};
  } else {
    text = {" *** ERROR *** TIME STEP DT = " + short_number(DT) + " IS TOO SHORT FOR THE " +
                std::string(SEA) + ": DT MUST BE AT LEAST " +
                short_number(4.0 * kPiF / (static_cast<double>(NT) * whi)),
            "     The FFT of " + std::to_string(NT) + " steps has the frequency step 2 pi/(NT DT) = " +
                short_number(step) + ",",
            "     more than half the top of the band of the " + std::string(SEA) + " spectrum, " +
                band + ":",
            "     no wave component would be drawn."};
  }
  for (const std::int32_t unit : {LPU, ITERM}) {
    if (unit <= 0 || (unit == ITERM && ITERM == LPU)) continue;
    write_line(unit, "");
    for (const std::string& line : text) write_line(unit, line);
  }
  return false;
}

}  // namespace orva
