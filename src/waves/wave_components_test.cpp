/*
 * Calls WAVFCH, WAVFCI and BOBL2 directly and compares their amplitudes, grid words and printed
 * reports with values worked out by hand. SimulationParameters builds the two parameter records,
 * which the routines both read and write back, so a test sets its inputs and reads the resulting
 * bins through the same object. The series helper turns FFT bins back into a time series, letting
 * tests check physical waves and variances instead of scaled amplitudes. The random seas come from
 * SeaDraw, which owns all arguments of one WAVFCI call and must be run before its counts mean
 * anything.
 */
#include "base/views.h"
#include "waves/wave_components.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "base/test_support.h"
#include "signal/fft.h"
#include "signal/random.h"
#include "waves/sea_spectra.h"
#include "runadmin/dynamic_arrays.h"

namespace orva::wave_components_test {
namespace {

using C = std::complex<float>;
constexpr std::int32_t kOut = 6;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
namespace ipar = dynarr::simpar;

// The integer and real simulation parameters of a run of NT samples of step DT.
struct SimulationParameters {
  // Words that a test does not set reach the routines as 0.
  std::array<std::int32_t, 30> ints{};
  std::array<float, 10> reals{};
  SimulationParameters(std::int32_t method, std::int32_t nt, float dt) {
    (*this)(ipar::METWAV) = method;
    (*this)(ipar::NT) = nt;
    layout::record_view(dynarr::intreal::kLayout, View1{reals})(dynarr::intreal::DT) = dt;
  }
  // Returns a reference into the record, so it serves for setting an input before the call and for
  // reading a word the routine wrote.
  std::int32_t& operator()(layout::word_t<ipar::kLayout> word) {
    return layout::record_view(ipar::kLayout, View1{ints})(word);
  }
  // Reads the frequency step that the wave routine stored; it is 0 until one has run.
  float dw() const {
    return layout::record_view(dynarr::intreal::kLayout, View1{reals})(dynarr::intreal::kFftStep);
  }
};

// The real series of NT samples whose bins from `first` on are `bins` (inverse FOUR2).
std::vector<float> series(std::int32_t nt, std::int32_t first, const std::vector<C>& bins) {
  // A real series of nt samples has nt/2 + 1 complex bins, hence nt + 2 floats: 4098 for 4096
  // samples.
  std::vector<float> data(static_cast<std::size_t>(nt) + 2, 0.0f);
  for (std::size_t i = 0; i < bins.size(); ++i) {
    // Bin n takes floats 2n and 2n + 1, so bins starting at 100 begin at float 200; those left out
    // stay 0.
    const std::size_t slot = 2 * (static_cast<std::size_t>(first) + i);
    data[slot] = bins[i].real();
    data[slot + 1] = bins[i].imag();
  }
  std::int32_t ierr = 0;
  const std::array<std::int32_t, 1> n = {nt};
  FOUR2(data, n, 1, 1, -1, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  // The last two floats were room for the highest bin and hold no samples.
  data.resize(static_cast<std::size_t>(nt));
  return data;
}

class RegularComponentsTest : public test_support::FolderConsoleTest {
 protected:
  struct Result {
    // 99 is neither success nor the error code -1, so a routine that leaves ierr unset fails the
    // check.
    std::int32_t ierr = 99, ndirg = 0;
    std::vector<float> dirw;
    std::vector<C> fft, cos;
    std::array<float, 3> freq{};
    std::array<float, 6> freqc{};
  };
  Result run(SimulationParameters& p, const std::vector<float>& a, const std::vector<float>& t,
             const std::vector<float>& phi, const std::vector<float>& dir) {
    Result r;
    const auto n = static_cast<std::int32_t>(a.size());
    std::vector<std::int32_t> iwork(a.size());
    // The filler -9 makes places the routine did not write stand out from real zeros.
    r.dirw.assign(3 * a.size(), -9.0f);
    // Room for 2100 frequencies per component covers the 2049 bins of a 4096-sample run, even with
    // each component in a direction group of its own.
    r.fft.assign(a.size() * 2100, C(-9.0f, -9.0f));
    r.cos.assign(a.size(), C());
    WAVFCH(n, a, t, phi, dir, iwork, p.ints, p.reals, r.ndirg, r.dirw, r.fft, r.freq, r.cos,
           r.freqc, kOut, r.ierr);
    return r;
  }
};

// A regular wave comes back from the inverse transform as the wave itself.
TEST_F(RegularComponentsTest, RegularWaveIsAPhysicalWave) {
  // The run lasts 4096 x 0.25 = 1024 s, so a period of 10.24 s falls exactly on bin 1024 / 10.24 =
  // 100 and is not moved.
  SimulationParameters p(dynarr::simpar::kFftOnly, 4096, 0.25f);
  const float phase = 0.7f;
  const Result r = run(p, {1.0f}, {10.24f}, {phase}, {0.4f});
  ASSERT_EQ(r.ierr, 0);
  EXPECT_EQ(p(ipar::kWindFftFirst), 100);
  EXPECT_EQ(p(ipar::kWindFftCount), 1);
  EXPECT_EQ(p(ipar::kHalfLength), 2049);
  EXPECT_EQ(r.ndirg, 1);
  const float dw = kTwoPi / 1024.0f;
  EXPECT_FLOAT_EQ(p.dw(), dw);
  EXPECT_FLOAT_EQ(r.freq[1], 100.0f * dw);
  EXPECT_FLOAT_EQ(r.freqc[1], kTwoPi / 10.24f);
  const std::vector<float> x = series(4096, 100, {r.fft[0]});
  const double w = kTwoPi / 10.24;
  double worst = 0.0;
  for (int k = 0; k < 4096; ++k) {
    // The bin holds 1 x sqrt(4096/4) = 32, which transforms back to 2 x 32 / 64 = 1. Its phase is
    // PHI - pi/2, and cos(wt + PHI - pi/2) is sin(wt + PHI).
    worst = std::max(worst, std::fabs(x[k] - std::sin(w * 0.25 * k + phase)));
  }
  // FOUR2's own rounding on 4096 points is 1.7e-5; a lost or doubled sqrt(NT) is a factor 64.
  EXPECT_LT(worst, 3e-5);
  EXPECT_TRUE(shown("     Wave number     Input period (T)    Used period (T)\n\n")) << output();
  EXPECT_TRUE(shown("\n        1   10.24               10.24    \n")) << output();
}

TEST_F(RegularComponentsTest, DirectionGroupsAndSharedBins) {
  SimulationParameters p(dynarr::simpar::kFftOnly, 4096, 0.25f);
  // Components 1 and 2 share a direction and a bin; component 3 has a direction of its own.
  const Result r = run(p, {1.0f, 2.0f, 0.5f}, {10.24f, 10.24f, 10.24f}, {0.0f, 0.0f, 1.0f},
                       {0.0f, 0.00005f, 1.0f});
  ASSERT_EQ(r.ierr, 0);
  // 0.00005 lies within 0.0001 of the first direction and joins its group; 1.0 opens the second.
  ASSERT_EQ(r.ndirg, 2);
  EXPECT_EQ(r.dirw[0], 0.0f);
  EXPECT_EQ(r.dirw[1], 1.0f);
  // The sine and cosine blocks follow the group list.
  EXPECT_EQ(r.dirw[3 + 1], std::sin(1.0f));
  // The blocks are as long as the component count, 3, not the group count, 2, so the second
  // group's cosine is at 6 + 1.
  EXPECT_EQ(r.dirw[6 + 1], std::cos(1.0f));
  // Components 1 and 2 have equal phases, so their moduli add: (1 + 2) x 32 = 96.
  EXPECT_NEAR(std::abs(r.fft[0]), 3.0f * 32.0f, 1e-3f);  // A sqrt(NT/4), summed
  // The table runs group fastest, so index 1 is the second group at the same frequency, not a
  // second frequency.
  EXPECT_NEAR(std::abs(r.fft[1]), 0.5f * 32.0f, 1e-4f);
}

TEST_F(RegularComponentsTest, PeriodBeyondTheRunFailsAtLabel500) {
  SimulationParameters p(dynarr::simpar::kFftOnly, 4096, 0.25f);
  // The limit is 2 x 0.25 x 4096 = 2048 s. One percent more gives 1024 / 2068.5 = 0.495 steps,
  // which rounds to bin 0, the mean level and not a wave.
  const Result r = run(p, {1.0f}, {2.0f * 0.25f * 4096.0f * 1.01f}, {0.0f}, {0.0f});
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("WAVFCH")) << output();
  EXPECT_TRUE(
      shown(" 500, IERR =   -1   ***\n\n\n     *** ERROR, Number of zero components in wave "
            "spectrum is zero\n"
            "         Number of wave components is too small\n"))
      << output();
}

TEST_F(RegularComponentsTest, CosineSeriesKeepsEachComponent) {
  SimulationParameters p(dynarr::simpar::kCosineOnly, 4096, 0.25f);
  const Result r = run(p, {2.0f, 1.0f}, {8.0f, 12.0f}, {0.5f, 0.0f}, {1.0f, 0.0f});
  ASSERT_EQ(r.ierr, 0);
  EXPECT_EQ(r.ndirg, 2);
  // Directions keep their input order here; the FFT method would have put 0.0 first.
  EXPECT_EQ(r.dirw[0], 1.0f);
  EXPECT_FLOAT_EQ(r.cos[0].real(), 2.0f * std::cos(0.5f - kPi / 2.0f));
  EXPECT_FLOAT_EQ(r.cos[0].imag(), 2.0f * std::sin(0.5f - kPi / 2.0f));
  EXPECT_FLOAT_EQ(r.freqc[1], kTwoPi / 8.0f);
  // No period is moved to a grid, so the table of used periods must not be printed.
  EXPECT_EQ(output(), "");
}

TEST_F(RegularComponentsTest, BubbleSortKeepsEqualValuesInOrder) {
  std::vector<float> x = {3.0f, 1.0f, 2.0f, 1.0f};
  std::vector<std::int32_t> ix(4);
  std::int32_t ierr = 9;
  BOBL2(4, x, ix, kOut, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(x, (std::vector<float>{1.0f, 1.0f, 2.0f, 3.0f}));
  // Each entry is the original place of the sorted value: the two 1.0 come from places 2 and 4 in
  // that order, then 2.0 from 3 and 3.0 from 1.
  EXPECT_EQ(ix, (std::vector<std::int32_t>{2, 4, 3, 1}));
  BOBL2(0, x, ix, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("\n       DIMENSION OF ARRAY XAR AND IAR: NOBS =     0\n")) << output();
}

// The arguments of WAVFCI for one sea state.
struct SeaDraw {
  std::array<std::int32_t, 14> iirwav{};
  // The first value is the significant height and the second the period that places the band; the
  // tests below rely on both.
  std::vector<float> wavsp1 = {4.0f, 10.0f, 3.3f}, wavsp2 = {2.0f, 16.0f, 3.3f};
  std::vector<float> wadrp1 = {0.0f, 2.0f}, wadrp2 = {1.0f, 2.0f};
  SimulationParameters p;
  std::array<float, 1> env = {9.81f};
  std::vector<float> dir1, dir2, sf1, sf2, fac1, fac2, sc1, sc2;
  std::vector<C> c1, c2, cs1, cs2;
  std::array<float, 5> freq{};
  std::array<float, 6> freqc{};
  std::int32_t ierr = 99;

  SeaDraw(std::int32_t method, std::int32_t nt, float dt) : p(method, nt, dt) {
    // Index 4 holds the wind sea's spectrum code. Index 6, the swell's, stays 0, so a test that
    // wants a swell must set it.
    iirwav[4] = 23;
    iirwav[12] = 1;
    iirwav[13] = 1;
    p(ipar::IRNDWA) = 17;
    // Room for all nt/2 + 1 frequencies in up to five directions, for whichever method the test
    // picks.
    const std::size_t room = static_cast<std::size_t>(nt / 2 + 1) * 5;
    for (auto* v : {&dir1, &dir2, &sf1, &sf2, &fac1, &fac2, &sc1, &sc2}) v->assign(room, 0.0f);
    for (auto* v : {&c1, &c2, &cs1, &cs2}) v->assign(room, C());
  }
  // WAVFCI also writes into iirwav and p, so the counts read afterwards are those of the sea it
  // drew.
  void run() {
    WAVFCI(iirwav, wavsp1, wavsp2, wadrp1, wadrp2, p.ints, p.reals, env, dir1, dir2, c1, c2, sf1,
           sf2, freq, fac1, fac2, cs1, cs2, sc1, sc2, freqc, kOut, ierr);
  }
  // This is the whole table for a sea of one direction. With several directions the table runs
  // direction fastest, and this is its front part.
  std::vector<C> wind() const { return {c1.begin(), c1.begin() + count(ipar::kWindFftCount)}; }
  std::vector<C> swell() const { return {c2.begin(), c2.begin() + count(ipar::kSwellFftCount)}; }
  std::int32_t count(layout::word_t<ipar::kLayout> word) const {
    return layout::record_view(ipar::kLayout, View1{p.ints})(word);
  }
};

using IrregularComponentsTest = test_support::FolderConsoleTest;

// The drawn sea has the spectrum's energy: its variance is the sum of S dw over the bins.
TEST_F(IrregularComponentsTest, DrawnSeaHasTheSpectrumsEnergy) {
  SeaDraw sea(dynarr::simpar::kFftOnly, 4096, 0.25f);
  sea.run();
  ASSERT_EQ(sea.ierr, 0);
  const float dw = kTwoPi / 1024.0f;
  EXPECT_FLOAT_EQ(sea.freq[0], dw);
  const std::int32_t first = sea.count(ipar::kWindFftFirst);
  const std::int32_t n = sea.count(ipar::kWindFftCount);
  // The first bin is the first drawn frequency rounded to the nearest step, so the two may differ
  // by rounding but not by a whole step.
  EXPECT_NEAR(static_cast<float>(first) * dw, sea.freq[1], dw / 4.0f);
  EXPECT_EQ(sea.count(ipar::kHalfLength), 2049);
  std::array<float, kSpectrumParameters> par{};
  std::int32_t one = 1, ispec = 0, ierr = 0;
  float s = 0.0f, step = dw, lo = 0.0f, hi = 0.0f;
  // Needed for par and ispec, which SPECVI reads below; s is overwritten in the loop.
  WAMSPC(23, one, sea.wavsp1, 0, ispec, 9.81f, std::span<float>(&s, 1), step, lo, hi, par, kOut,
         ierr);
  double energy = 0.0;
  for (std::int32_t i = 0; i < n; ++i) {
    // Sampling at the drawn frequencies themselves makes the sum match bin by bin, not just
    // approximate the same integral.
    SPECVI(s, sea.freq[1] + static_cast<float>(i) * dw, par, 9.81f, ispec, 0, kOut, ierr);
    energy += static_cast<double>(s) * dw;
  }
  const std::vector<float> x = series(4096, first, sea.wind());
  double variance = 0.0;
  for (float v : x) variance += static_cast<double>(v) * v;
  variance /= 4096.0;
  // A bin C is a wave of amplitude 2 |C| / sqrt(NT) with variance 2 |C|^2 / NT. With |C|^2 = S dw
  // NT / 2 that is S dw, whatever the random phase.
  EXPECT_NEAR(variance, energy, 1e-4 * energy);
  // Four standard deviations give back the height of 4; the wider tolerance allows for energy
  // outside the band.
  EXPECT_NEAR(4.0 * std::sqrt(variance), 4.0, 0.02);
}

TEST_F(IrregularComponentsTest, CombinedMethodScalesTheFftAmplitudes) {
  SeaDraw sea(dynarr::simpar::kFftAndCosine, 4096, 0.25f);
  sea.iirwav[6] = 23;  // with a swell
  sea.run();
  ASSERT_EQ(sea.ierr, 0);
  const std::int32_t n = sea.count(ipar::kWindFftCount);
  // 2 / sqrt(4096) is 2 / 64. Both tables must describe the same waves, phases included.
  for (std::int32_t i = 0; i < n; ++i) ASSERT_EQ(sea.cs1[i], sea.c1[i] * (2.0f / 64.0f)) << i;
  EXPECT_EQ(sea.count(ipar::kWindCosCount), n);
  EXPECT_EQ(sea.count(ipar::kWindCosFirst), sea.count(ipar::kWindFftFirst));
  EXPECT_EQ(sea.count(ipar::kSwellCosFirst), sea.count(ipar::kSwellFftFirst));
  EXPECT_EQ(sea.freqc[1], sea.freq[1]);
  EXPECT_EQ(sea.freqc[0], sea.freq[0]);
  EXPECT_EQ(sea.freqc[5], sea.freq[0]);
}

// The same seed gives the same sea, also after other draws, for seeds of either sign.
TEST_F(IrregularComponentsTest, SameSeedSameSea) {
  for (std::int32_t seed : {17, 0, -1}) {
    SeaDraw a(dynarr::simpar::kFftOnly, 1024, 0.5f), b(dynarr::simpar::kFftOnly, 1024, 0.5f);
    a.p(ipar::IRNDWA) = b.p(ipar::IRNDWA) = seed;
    a.run();
    std::int32_t other = 4711;
    // These draws move the generator on; b still matches a because WAVFCI restarts from its seed.
    for (int k = 0; k < 33; ++k) RANDOM(0.0f, 1.0f, 1, other);
    b.run();
    ASSERT_EQ(a.ierr, 0);
    EXPECT_EQ(a.wind(), b.wind()) << seed;
    // The seed word must survive the call, or a second run from the same record would draw another
    // sea.
    EXPECT_EQ(b.p(ipar::IRNDWA), seed);
  }
  SeaDraw plus(dynarr::simpar::kFftOnly, 1024, 0.5f), minus(dynarr::simpar::kFftOnly, 1024, 0.5f);
  plus.p(ipar::IRNDWA) = 1;
  minus.p(ipar::IRNDWA) = -1;
  plus.run();
  minus.run();
  // The sign of a seed counts: 1 and -1 are different seas.
  EXPECT_NE(plus.wind(), minus.wind());
}

// Random amplitudes are drawn after all wind-sea phases: only the swell's phases change.
TEST_F(IrregularComponentsTest, RandomAmplitudesChangeOnlyTheSwellPhases) {
  SeaDraw fixed(dynarr::simpar::kFftOnly, 1024, 0.5f), random(dynarr::simpar::kFftOnly, 1024, 0.5f);
  for (SeaDraw* s : {&fixed, &random}) s->iirwav[6] = 23;
  random.p(ipar::kAmplitudeOption) = 2;
  fixed.run();
  random.run();
  ASSERT_EQ(random.ierr, 0);
  const auto wind_f = fixed.wind(), wind_r = random.wind();
  ASSERT_EQ(wind_f.size(), wind_r.size());
  bool amplitudes_differ = false;
  for (std::size_t i = 0; i < wind_f.size(); ++i) {
    // The amplitude factors are drawn after the wind-sea phases and scale the modulus alone.
    EXPECT_NEAR(std::arg(wind_f[i]), std::arg(wind_r[i]), 1e-5f) << i;
    amplitudes_differ |= std::abs(std::abs(wind_f[i]) - std::abs(wind_r[i])) > 1e-6f;
  }
  EXPECT_TRUE(amplitudes_differ);
  int same_phase = 0;
  const auto swell_f = fixed.swell(), swell_r = random.swell();
  for (std::size_t i = 0; i < swell_f.size(); ++i) {
    same_phase += std::fabs(std::arg(swell_f[i]) - std::arg(swell_r[i])) < 1e-5f;
  }
  // A few phases may agree by chance, so the test asks for almost none instead of none.
  EXPECT_LT(same_phase, 3);
}

// A run of about 35 hours: a frequency step of 5e-5 rad/s keeps the first bin on the first
// drawn frequency.
TEST_F(IrregularComponentsTest, FineStepKeepsTheFirstBin) {
  const std::int32_t nt = 131072;
  // Solves dw = 2 pi / (NT DT) for the time step, here about 0.96 s.
  SeaDraw sea(dynarr::simpar::kFftOnly, nt, kTwoPi / (5e-5f * static_cast<float>(nt)));
  sea.run();
  ASSERT_EQ(sea.ierr, 0);
  const float dw = sea.freq[0];
  EXPECT_NEAR(dw, 5e-5f, 1e-9f);
  EXPECT_NEAR(static_cast<float>(sea.count(ipar::kWindFftFirst)) * dw, sea.freq[1], dw / 4.0f);
}

TEST_F(IrregularComponentsTest, CosineSeriesOnTheSpectrumsBand) {
  SeaDraw sea(dynarr::simpar::kCosineOnly, 4096, 0.25f);
  sea.p(ipar::NWT1) = 1;  // one frequency: the step is 0.01
  sea.run();
  ASSERT_EQ(sea.ierr, 0);
  EXPECT_EQ(sea.freqc[0], 0.01f);
  EXPECT_EQ(sea.count(ipar::kWindCosCount), 1);

  SeaDraw spread(dynarr::simpar::kCosineOnly, 4096, 0.25f);
  spread.p(ipar::NWT1) = 41;
  spread.iirwav[5] = 1;
  spread.iirwav[12] = 3;
  spread.run();
  ASSERT_EQ(spread.ierr, 0);
  EXPECT_FLOAT_EQ(spread.freqc[1], 0.5f * kTwoPi / 10.0f);
  EXPECT_FLOAT_EQ(spread.freqc[2], 4.5f * kTwoPi / 10.0f);
  // 41 frequencies span 40 intervals, so the step is (2.827 - 0.314) / 40 = 0.0628 rad/s.
  EXPECT_FLOAT_EQ(spread.freqc[0], 4.0f * kTwoPi / 10.0f / 40.0f);
  // Weights summing to 1, kept as their square roots.
  EXPECT_NEAR(spread.fac1[0] * spread.fac1[0] + spread.fac1[1] * spread.fac1[1] +
                  spread.fac1[2] * spread.fac1[2],
              1.0f, 1e-6f);
  // Direction runs fastest, so index 1 is the second direction at the first frequency.
  EXPECT_FLOAT_EQ(std::abs(spread.cs1[1]), spread.sc1[0] * spread.fac1[1]);
}

TEST_F(IrregularComponentsTest, SwellBelowOneStepFailsAtLabel500) {
  SeaDraw sea(dynarr::simpar::kCosineOnly, 4096, 0.25f);
  sea.p(ipar::NWT1) = 20;
  sea.p(ipar::NWT2) = 3;  // step 2 wc, first frequency wc / 2
  sea.iirwav[6] = 23;
  // With wc = 2 pi / 16 = 0.393 the step is 0.785 rad/s and the first frequency 0.196, a quarter
  // of a step, which rounds to bin 0.
  sea.run();
  EXPECT_EQ(sea.ierr, -1);
  EXPECT_TRUE(shown("WAVFCI")) << output();
  EXPECT_TRUE(shown("Number of wave components is too small")) << output();
}

TEST_F(IrregularComponentsTest, NumericWindSea) {
  SeaDraw sea(dynarr::simpar::kFftOnly, 1024, 0.5f);
  sea.iirwav[4] = 100;
  sea.iirwav[8] = 2;   // frequencies
  sea.iirwav[12] = 2;  // directions
  // Two frequencies, two directions, then the densities with frequency fastest: 1 at both
  // frequencies in the first direction and 4 in the second.
  sea.wavsp1 = {0.2f, 2.0f, 0.1f, 0.3f, 1.0f, 1.0f, 4.0f, 4.0f};
  sea.run();
  ASSERT_EQ(sea.ierr, 0);
  EXPECT_EQ(sea.dir1[1], 0.3f);
  const float w_nyquist = sea.freq[0] * 512.0f;
  const auto wind = sea.wind();
  ASSERT_GT(wind.size(), 4u);
  EXPECT_FLOAT_EQ(std::abs(sea.c1[0]), std::sqrt(w_nyquist));
  // The amplitude table runs direction fastest, so its second value belongs to density 4, whose
  // square root doubles the first.
  EXPECT_FLOAT_EQ(std::abs(sea.c1[1]), 2.0f * std::sqrt(w_nyquist));
}

}  // namespace
}  // namespace orva::wave_components_test
