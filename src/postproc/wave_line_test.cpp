#include "postproc/wave_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"

namespace orva::wave_line_test {
namespace {

using I32 = std::int32_t;
using Complex = std::complex<float>;
constexpr double kPi = 3.14159265358979323846;

// Wave number of w in depth h from w^2 = g k tanh(k h), by bisection.
double wave_number(double w, double g, double h) {
  double lo = 0.0, hi = 10.0;
  for (int i = 0; i < 200; ++i) {
    const double k = 0.5 * (lo + hi);
    (k * g * std::tanh(k * h) < w * w ? lo : hi) = k;
  }
  return 0.5 * (lo + hi);
}

class WaveLineTest : public test_support::FolderConsoleTest {
 protected:
  std::vector<float> elevation(const StoredSeas& s, float x, float y, double t0, double dt,
                               I32 n) {
    std::vector<float> out(static_cast<std::size_t>(n), -99.0f);
    std::vector<Complex> rot(32), acc(32), shifted(64);
    I32 ierr = 7;
    WAVTS2(s, x, y, t0, dt, n, out, rot, acc, shifted, 6, ierr);
    EXPECT_EQ(ierr, 0);
    return out;
  }
};

TEST_F(WaveLineTest, AQuarterWaveLengthLagsAQuarterPeriodInTheSystemsDepth) {
  // One component of amplitude 1 at 0.5 rad/s from direction 0 in 20 m of water: wave number
  // 0.039026, wave length 161.00 m. With N = 4 the normalising factor 2 / sqrt(N) is 1.
  const std::vector<float> freq = {0.1f, 0.5f, 0.5f, 0.0f, 0.0f};
  const std::vector<float> dir = {0.0f};
  const std::vector<Complex> amp = {Complex(1.0f, 0.0f)};
  StoredSeas s;
  s.grav = 9.81f;
  s.depth = 20.0f;
  s.nwasp1 = 1;
  s.freq = freq;
  s.n = 4;
  s.ndir1 = 1;
  s.dir1 = dir;
  s.amp1 = amp;
  EXPECT_NEAR(wave_number(0.5, 9.81, 20.0), 0.039026, 1e-6);
  const double quarter_period = 0.5 * kPi / 0.5;
  // The surface cos(w t + phase): at t = 0 cos(phase), a quarter period later -sin(phase).
  const auto phase = [&](float x) {
    const std::vector<float> e = elevation(s, x, 0.0f, 0.0, quarter_period, 2);
    return std::atan2(-e[1], e[0]) * 180.0 / kPi;
  };
  EXPECT_NEAR(phase(0.0f), 0.0, 0.5);
  EXPECT_NEAR(phase(40.25f) - phase(0.0f), -90.0, 0.5);
  // The stored amplitudes stay as they were, bit for bit.
  const Complex before = amp[0];
  for (int k = 0; k < 5; ++k) phase(40.25f);
  EXPECT_EQ(std::memcmp(&before, &amp[0], sizeof before), 0);
}

TEST_F(WaveLineTest, EachSeaIsSummedOnItsOwnFrequencies) {
  // A wind sea of 8 frequencies from 0.3 rad/s in two directions and a swell of 4 from
  // 0.62 rad/s in one, step 0.05 rad/s, 50 m of water, at the point (30, -12).
  const float dw = 0.05f, w1 = 0.3f, w2 = 0.62f;
  const std::vector<float> freq = {dw, w1, w1 + 7 * dw, w2, w2 + 3 * dw};
  const std::vector<float> dir1 = {0.2f, -0.4f}, dir2 = {1.1f};
  std::vector<Complex> amp1, amp2;
  for (int k = 1; k <= 16; ++k) amp1.emplace_back(0.1f * k, 0.05f * (9 - k));
  for (int k = 1; k <= 4; ++k) amp2.emplace_back(-0.2f * k, 0.3f);
  StoredSeas s;
  s.grav = 9.81f;
  s.depth = 50.0f;
  s.nwasp1 = 8;
  s.nwasp2 = 4;
  s.freq = freq;
  s.iswell = 1;
  s.n = 16;
  s.ndir1 = 2;
  s.ndir2 = 1;
  s.dir1 = dir1;
  s.dir2 = dir2;
  s.amp1 = amp1;
  s.amp2 = amp2;
  const float x = 30.0f, y = -12.0f;
  const double t0 = 7.5, dt = 0.4;
  const I32 n = 12;
  const std::vector<float> got = elevation(s, x, y, t0, dt, n);
  // The same sum term by term.
  const auto sea = [&](double t, double first, int nf, const std::vector<float>& dirs,
                       const std::vector<Complex>& amps) {
    double sum = 0.0;
    for (int k = 0; k < nf; ++k) {
      const double w = first + k * static_cast<double>(dw);
      const double kap = wave_number(w, 9.81, 50.0);
      for (std::size_t d = 0; d < dirs.size(); ++d) {
        const double ph = -kap * (x * std::cos(dirs[d]) + y * std::sin(dirs[d]));
        const std::complex<double> z(amps[static_cast<std::size_t>(k) * dirs.size() + d]);
        sum += (0.5 * z * std::polar(1.0, ph) * std::polar(1.0, w * t)).real();
      }
    }
    return sum;
  };
  double largest = 0.0;
  for (I32 i = 0; i < n; ++i) largest = std::max(largest, std::abs(static_cast<double>(got[i])));
  ASSERT_GT(largest, 0.1);
  for (I32 i = 0; i < n; ++i) {
    const double t = t0 + i * dt;
    EXPECT_NEAR(got[static_cast<std::size_t>(i)], sea(t, w1, 8, dir1, amp1) + sea(t, w2, 4, dir2, amp2),
                1e-4 * largest)
        << i;
  }
  // Without the swell switch only the wind sea counts.
  s.iswell = 0;
  const std::vector<float> wind = elevation(s, x, y, t0, dt, 1);
  EXPECT_NEAR(wind[0], sea(t0, w1, 8, dir1, amp1), 1e-4 * largest);
}

TEST_F(WaveLineTest, PointsOfTheLineAndTheGrid) {
  const std::vector<float> freq = {0.1f, 0.5f, 0.5f, 0.0f, 0.0f};
  const std::vector<float> dir = {0.0f};
  const std::vector<Complex> amp = {Complex(0.0f, 0.0f)};
  StoredSeas s;
  s.depth = 100.0f;
  s.nwasp1 = 1;
  s.freq = freq;
  s.dir1 = dir;
  s.amp1 = amp;
  std::vector<Complex> rot(4), acc(4), shifted(4);
  // Two points along 90 degrees: from (0, -500) to (0, 500).
  std::vector<float> elev(4), points(4);
  I32 ierr = 0;
  WAVTS1(s, 0.0, 1.0, 2, elev, points, rot, acc, shifted, false, 2, 1, 3.1415927f / 2, -500.0f,
         500.0f, 0.0f, 0.0f, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(points[0], 0.0f, 1e-3);
  EXPECT_NEAR(points[1], -500.0f, 1e-3);
  EXPECT_NEAR(points[3], 500.0f, 1e-3);
  // A grid of 2 by 3 along direction 0: line i at offset -10, 0, 10 across.
  std::vector<float> e6(6), p6(12);
  WAVTS1(s, 0.0, 1.0, 1, e6, p6, rot, acc, shifted, true, 2, 3, 0.0f, 0.0f, 100.0f, -10.0f,
         10.0f, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(p6, (std::vector<float>{0, -10, 100, -10, 0, 0, 100, 0, 0, 10, 100, 10}));
}

}  // namespace
}  // namespace orva::wave_line_test
