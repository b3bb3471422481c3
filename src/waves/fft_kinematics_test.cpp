/*
 * Checks WAVEVA, which turns the Fourier components of a wind sea and an optional swell into time
 * series of elevation and water kinematics at one point. The tests fill a WaveSeas by hand or
 * through RegularWave, call WAVEVA directly or through run, and read samples back counted from 1.
 * Expected values come from linear wave theory when there is a single wave, and from comparing
 * channels or spectral lines when several components are mixed. Console text is checked along with
 * ierr, so clear_output is called where an earlier message could satisfy or spoil a later check.
 */
#include "waves/fft_kinematics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "signal/fft.h"

namespace orva::fft_kinematics_test {
namespace {

constexpr std::int32_t kOut = 6;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kG = 9.81f;

using FftKinematicsTest = test_support::FolderConsoleTest;

// A regular wave of amplitude 1 on bin BIN of an NT-sample grid of step DT, written so that the
// elevation at the origin is sin(w t) with the transform's 1/sqrt(NT) scale.
struct RegularWave {
  std::int32_t nt, bin;
  double dt;
  std::vector<float> frec, dir = {0.0f};
  std::vector<std::complex<float>> amp;
  RegularWave(std::int32_t nt_, std::int32_t bin_, double dt_) : nt(nt_), bin(bin_), dt(dt_) {
    const float dw = static_cast<float>(kTwoPi / (nt * dt));
    const float w = dw * static_cast<float>(bin);
    // The words are the frequency step, the first and last wind-sea frequency, then the same pair
    // for the swell, left at zero because there is none. With one component, first and last
    // coincide.
    frec = {dw, w, w, 0.0f, 0.0f};
    // A real series gets 2 Re(A exp(iwt)) / sqrt(NT) from one line, so A = -i sqrt(NT) / 2 leaves
    // Re(-i exp(iwt)) = sin(wt). For NT 4096 the amplitude is -32i.
    amp = {std::complex<float>(0.0f, -std::sqrt(static_cast<float>(nt)) / 2.0f)};
  }
  double w() const { return kTwoPi * bin / (nt * dt); }
  WaveSeas seas() const {
    WaveSeas s;
    s.NW1 = 1;
    s.NDIR1 = 1;
    s.IOFF1 = bin;
    s.DIR1 = dir;
    s.A1 = amp;
    s.FREC = frec;
    return s;
  }
};

struct Channels {
  std::vector<std::complex<float>> el, va;
  std::int32_t nf, ierr = 0;
  // Sample j (from 1) of channel k as a real series.
  float el_at(std::int32_t k, std::int32_t j) const { return sample(el, k, j); }
  float va_at(std::int32_t k, std::int32_t j) const { return sample(va, k, j); }
  float sample(const std::vector<std::complex<float>>& out, std::int32_t k, std::int32_t j) const {
    // The complex buffer is read as reals with 2 nf rows per channel. NT 4096 gives nf 2049 and
    // 4098 rows, of which the first 4096 are samples and the last two are transform padding.
    const Matrix1<const float> m(reinterpret_cast<const float*>(out.data()), 2 * nf,
                                 static_cast<std::int32_t>(out.size()) / nf);
    return m(j, k);
  }
};

// Channel counts are taken from the code lists, so a count and its list cannot disagree. ierr is
// handed back instead of being asserted here, because some callers expect a warning or a refusal.
Channels run(std::int32_t nt, float d, float x, float y, float z, const WaveSeas& seas,
        const std::vector<std::int32_t>& ichel, const std::vector<std::int32_t>& ichva) {
  Channels r;
  r.nf = nt / 2 + 1;
  const auto nel = static_cast<std::int32_t>(ichel.size());
  const auto nva = static_cast<std::int32_t>(ichva.size());
  // An empty code list still gets one zeroed column, so neither buffer has zero length.
  r.el.assign(static_cast<std::size_t>(r.nf) * std::max(nel, 1), {});
  r.va.assign(static_cast<std::size_t>(r.nf) * std::max(nva, 1), {});
  WAVEVA(nt, kG, d, x, y, z, r.nf, seas, nel, nva, ichel, ichva, r.el, r.va, kOut, r.ierr);
  return r;
}

TEST_F(FftKinematicsTest, AiryWaveAgainstLinearTheory) {
  const RegularWave wave(4096, 100, 0.25);
  const double w = wave.w();
  // Finite depth 50 at z = -10: k 0.039835 from the dispersion relation.
  const Channels r = run(wave.nt, 50.0f, 0.0f, 0.0f, -10.0f, wave.seas(), {0}, {1, 3, 4});
  ASSERT_EQ(r.ierr, 0);
  // The first and last samples are included, so a shift by one sample or a fault at either end
  // would show.
  for (std::int32_t j : {1, 7, 40, 1000, 4096}) {
    const double t = (j - 1) * wave.dt;
    SCOPED_TRACE(j);
    EXPECT_NEAR(r.el_at(1, j), std::sin(w * t), 1e-5);
    // The factor is w cosh(k(z + d)) / sinh(kd). With w 0.61359, k(z + d) = 0.039835 x 40 = 1.5934
    // and kd = 1.9918, it is 0.61359 x 2.5618 / 3.5960 = 0.4371.
    EXPECT_NEAR(r.va_at(1, j), 0.43714 * std::sin(w * t), 1e-4);
    // The vertical velocity has sinh(k(z + d)) in place of cosh: 0.61359 x 2.3586 / 3.5960 =
    // 0.4025.
    EXPECT_NEAR(r.va_at(2, j), 0.40246 * std::cos(w * t), 1e-4);  // a quarter period ahead
    // Code 4 is the time derivative of code 1, so sin becomes cos and the factor gains another w:
    // 0.43714 x 0.61359 = 0.26822.
    EXPECT_NEAR(r.va_at(3, j), 0.26822 * std::cos(w * t), 1e-4);
  }
  EXPECT_EQ(output(), "");

  // Deep water (T 6 s, depth 100): both factors exp(kz).
  const RegularWave deep(1024, 64, 0.375);
  // Here kd is about 11, so k = w^2 / g = 0.1118 and exp(-5k) = 0.5718; times w = 1.0472 this
  // gives 0.5988 for both velocities. The empty elevation list also shows that velocities can be
  // asked for alone.
  const Channels rd = run(deep.nt, 100.0f, 0.0f, 0.0f, -5.0f, deep.seas(), {}, {1, 3});
  ASSERT_EQ(rd.ierr, 0);
  const double t = 13 * deep.dt;
  EXPECT_NEAR(rd.va_at(1, 14), 0.59881 * std::sin(deep.w() * t), 1e-4);
  EXPECT_NEAR(rd.va_at(2, 14), 0.59881 * std::cos(deep.w() * t), 1e-4);
}

TEST_F(FftKinematicsTest, VerticalPositionAboveTheSurfaceAndBelowTheFloor) {
  const RegularWave wave(4096, 100, 0.25);
  const double w = wave.w();
  // A point 0.5 above the surface is answered with the values at z = 0 and a warning, not a
  // refusal. The factor there is w / tanh(kd) = 0.61359 / 0.9634 = 0.6369.
  const Channels above = run(wave.nt, 50.0f, 0.0f, 0.0f, 0.5f, wave.seas(), {}, {1});
  EXPECT_EQ(above.ierr, 1);
  EXPECT_TRUE(shown("       *** WARNING ***: ZPOS = "));
  EXPECT_TRUE(shown("calculated for global z pos. = 0.0 m"));
  EXPECT_TRUE(shown("WAVEVA"));
  EXPECT_NEAR(above.va_at(1, 11), 0.63688 * std::sin(w * 10 * wave.dt), 1e-4);
  clear_output();
  // A millimetre above the surface is within the tolerance, so there is neither a warning nor any
  // output.
  EXPECT_EQ(run(wave.nt, 50.0f, 0.0f, 0.0f, 0.001f, wave.seas(), {}, {1}).ierr, 0);
  EXPECT_EQ(output(), "");

  // 4 % below the sea floor: no kinematics, the elevation still made.
  const Channels low = run(wave.nt, 50.0f, 0.0f, 0.0f, -52.0f, wave.seas(), {0}, {1, 6});
  EXPECT_EQ(low.ierr, 0);
  EXPECT_NEAR(low.el_at(1, 11), std::sin(w * 10 * wave.dt), 1e-5);
  EXPECT_EQ(low.va_at(1, 11), 0.0f);
  EXPECT_EQ(low.va_at(2, 11), 0.0f);
  // 6 % below: an error naming depth and position.
  const Channels deeper = run(wave.nt, 50.0f, 0.0f, 0.0f, -53.0f, wave.seas(), {0}, {1});
  EXPECT_EQ(deeper.ierr, -1);
  EXPECT_TRUE(shown("       Water depth       = "));
  EXPECT_TRUE(shown("       Vertical position = "));
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - WAVEVA"));
  EXPECT_TRUE(shown("*** AT OR NEAR LABEL  100"));
}

TEST_F(FftKinematicsTest, DirectionCodesAndTheFixedLayout) {
  // Five directions, three frequencies from line 4, amplitudes and directions all different.
  const std::int32_t nt = 256;
  std::vector<float> dir, frec = {0.05f, 0.6f, 0.7f, 0.0f, 0.0f};
  std::vector<std::complex<float>> amp;
  for (int j = 1; j <= 5; ++j) dir.push_back(0.4f * static_cast<float>(j));
  // Direction runs fastest: frequency i and direction j sit at index 5(i - 1) + (j - 1), the order
  // in which A1 is read.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 5; ++j)
      amp.emplace_back(0.3f * static_cast<float>(i), 0.1f * static_cast<float>(j - i));
  WaveSeas seas;
  seas.NW1 = 3;
  seas.NDIR1 = 5;
  seas.IOFF1 = 3;
  seas.DIR1 = dir;
  seas.A1 = amp;
  seas.FREC = frec;
  // In a velocity code the units digit picks the quantity and the digits before it the direction,
  // with 0 for the total: 2 is the total of quantity 2 and 32 its part from direction 3. Elevation
  // codes carry the direction alone.
  const Channels r = run(nt, 40.0f, 12.0f, -7.0f, -3.0f, seas, {0, 1, 2, 3, 4, 5},
                    {2, 12, 22, 32, 42, 52, 13, 3, 17});
  ASSERT_EQ(r.ierr, 0);
  for (std::int32_t j = 1; j <= nt; j += 17) {
    float el = 0.0f, uy = 0.0f;
    for (std::int32_t k = 2; k <= 6; ++k) el += r.el_at(k, j);
    for (std::int32_t k = 2; k <= 6; ++k) uy += r.va_at(k, j);
    EXPECT_NEAR(r.el_at(1, j), el, 1e-4f);
    EXPECT_NEAR(r.va_at(1, j), uy, 1e-4f);
    EXPECT_EQ(r.va_at(9, j), 0.0f);  // last digit 7 is no quantity
  }
  // Code 13 is w of direction 1: with a single direction-1 sea it equals the total w.
  std::vector<std::complex<float>> only1(amp.size());
  // A stride of 5 keeps direction 1 at each of the three frequencies and leaves the other
  // directions at zero.
  for (std::size_t n = 0; n < amp.size(); n += 5) only1[n] = amp[n];
  seas.A1 = only1;
  const Channels one = run(nt, 40.0f, 12.0f, -7.0f, -3.0f, seas, {}, {13, 3});
  for (std::int32_t j = 1; j <= nt; j += 17) EXPECT_NEAR(one.va_at(1, j), one.va_at(2, j), 1e-6f);
  // Rules out the two channels agreeing merely because both are zero.
  EXPECT_NE(one.va_at(1, 2), 0.0f);

  // Fixed layout: whatever the other codes, the totals in order; elevation channel 1 the total.
  seas.A1 = amp;
  // The leading 10001 selects the fixed layout, so 52 and -3 are ignored as codes and the result
  // must match the explicit codes 1, 2, 3 of the next call.
  const Channels fixed = run(nt, 40.0f, 12.0f, -7.0f, -3.0f, seas, {3}, {10001, 52, -3});
  const Channels coded = run(nt, 40.0f, 12.0f, -7.0f, -3.0f, seas, {0}, {1, 2, 3});
  for (std::int32_t j = 1; j <= nt; j += 17) {
    EXPECT_FLOAT_EQ(fixed.el_at(1, j), coded.el_at(1, j));
    for (std::int32_t k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(fixed.va_at(k, j), coded.va_at(k, j));
  }
}

TEST_F(FftKinematicsTest, WindSeaAndSwellOnSharedLines) {
  // Both seas on lines 2 and 3 of a short grid; the swell adds to totals, overwrites direction 1.
  const std::int32_t nt = 16, nf = nt / 2 + 1;
  const std::vector<float> dir = {0.0f}, frec = {0.5f, 0.0f, 1.0f, 0.5f, 1.0f};
  const std::vector<std::complex<float>> wind = {{1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}};
  const std::vector<std::complex<float>> swell = {{0.0f, 5.0f}, {0.0f, 7.0f}};
  WaveSeas seas;
  seas.NW1 = 3;  // IOFF1 = 0: the first frequency (w = 0) is skipped
  seas.NDIR1 = 1;
  seas.DIR1 = dir;
  seas.A1 = wind;
  seas.NW2 = 2;
  seas.NDIR2 = 1;
  seas.IOFF2 = 1;
  seas.DIR2 = dir;
  seas.A2 = swell;
  seas.FREC = frec;
  // The negative code keeps the lines untransformed in the second call below.
  Channels r;
  r.nf = nf;
  // The buffer starts at 7, so the zeros expected below show that WAVEVA clears its channels even
  // when negative codes ask for nothing.
  r.el.assign(static_cast<std::size_t>(nf) * 2, {7.0f, 7.0f});
  const std::vector<std::int32_t> ichel = {-1, -2};
  WAVEVA(nt, kG, 30.0f, 0.0f, 0.0f, 0.0f, nf, seas, 2, 0, ichel, {}, r.el, {}, kOut, r.ierr);
  EXPECT_EQ(r.ierr, 0);
  for (const auto& c : r.el) EXPECT_EQ(c, std::complex<float>());
  // Totals and direction 1, read as lines by transforming back.
  const std::vector<std::int32_t> codes = {0, 1};
  WAVEVA(nt, kG, 30.0f, 0.0f, 0.0f, 0.0f, nf, seas, 2, 0, codes, {}, r.el, {}, kOut, r.ierr);
  ASSERT_EQ(r.ierr, 0);
  const std::vector<std::int32_t> n = {nt};
  std::int32_t st = 0;
  for (int k = 0; k < 2; ++k) {
    // The forward transform undoes the one inside WAVEVA, turning each column of 2 nf = 18 reals
    // back into its 9 lines.
    FOUR2(std::span<float>(reinterpret_cast<float*>(r.el.data() + k * nf), 2 * nf), n, 1, -1, 0,
          kOut, st);
  }
  const Matrix1<std::complex<float>> lines(r.el, nf, 2);
  EXPECT_NEAR(std::abs(lines(1, 1)), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(lines(2, 1) - (wind[1] + swell[0])), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(lines(3, 1) - (wind[2] + swell[1])), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(lines(2, 2) - swell[0]), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(lines(3, 2) - swell[1]), 0.0f, 1e-5f);
}

TEST_F(FftKinematicsTest, Errors) {
  const RegularWave wave(64, 4, 0.5);
  WaveSeas seas = wave.seas();
  struct Case {
    const char* what;
    std::int32_t nt;
    float g, d;
    std::int32_t ndir;
    float w;
    const char* text;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"no steps", 0, kG, 30.0f, 1, wave.frec[1], "No. of time steps  =     0 must be > 0 "},
      {"no depth", 64, kG, 0.0f, 1, wave.frec[1], "Water depth       = "},
      {"no directions", 64, kG, 30.0f, 0, wave.frec[1],
       "NDIR1 =     0 fourier components of wind sea must "},
      {"wave number", 64, kG, 30.0f, 1, nan, "WAVEVA"},
      {"gravity", 64, 0.0f, 30.0f, 1, wave.frec[1], "WAVEVA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_output();
    // A fresh copy for each case keeps the NaN of one case out of the next.
    std::vector<float> frec = wave.frec;
    frec[1] = c.w;
    seas.FREC = frec;
    seas.NDIR1 = c.ndir;
    std::vector<std::complex<float>> el(64), va(64);
    const std::vector<std::int32_t> codes = {0};
    std::int32_t ierr = 0;
    WAVEVA(c.nt, c.g, c.d, 0.0f, 0.0f, 0.0f, 33, seas, 1, 1, codes, std::vector<std::int32_t>{1},
           el, va, kOut, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(shown(c.text)) << output();
    EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - WAVEVA"));
  }
  clear_output();
  std::int32_t ierr = 0;
  // Having no channels at all is a warning with ierr 1, and empty spans are accepted for the codes
  // and outputs.
  WAVEVA(64, kG, 30.0f, 0.0f, 0.0f, 0.0f, 33, wave.seas(), 0, 0, {}, {}, {}, {}, kOut, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_TRUE(shown("       *** WARNING ***: NCHEL =   0 NCHVA =   0"));
}

}  // namespace
}  // namespace orva::fft_kinematics_test
