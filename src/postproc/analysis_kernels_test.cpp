/*
 * Checks the analysis kernels against signals whose results are known in closed form: a sine on a
 * frequency line, Gaussian noise, a decaying oscillation and the derivatives of a sine. Further
 * tests cover refused input and the promise that nothing is allocated. Most go through the
 * Analysis helper, which owns the arrays PPROTS needs and keeps the counters between accumulation
 * and finalisation. The module state is shared by all Analysis objects, so each analysis has to
 * start with counter 0.
 */
#include "postproc/analysis_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/test_support.h"
#include "base/views.h"
#include "postproc/series_statistics.h"

namespace orva::analysis_kernels_test {
namespace {

using I32 = std::int32_t;
using AnalysisKernelsTest = test_support::FolderConsoleTest;

constexpr double kPi = 3.14159265358979323846;

// One analysis of one series through the entry (counter 0, then finalisation), with every
// array the driver hands over.
struct Analysis {
  explicit Analysis(I32 n) : n(n), x(n + 2), work(3 * n), frq(n / 2 + 1), spec(n / 2 + 1) {}

  I32 n;
  std::vector<float> x, work, frq, spec;
  // The lines below copy mid, so it must stay declared ahead of them; members are initialised in
  // order of declaration.
  std::vector<float> mid = std::vector<float>(kMaxClasses);
  std::vector<float> dens = mid, dmin = mid, dmax = mid, cum = mid, cmin = mid, cmax = mid;
  std::vector<float> stat = std::vector<float>(5), smin = std::vector<float>(8), smax = smin;
  std::vector<float> resp = std::vector<float>(7), mom = std::vector<float>(5);
  I32 ns = -1, cs = 0, cp = 0, ncl = 0;

  // The status starts at -9, a value PPROTS does not use, so a path that failed to set it would
  // show. The class bounds are fixed at three standard deviations either side of the mean.
  I32 call(I32 iop, I32 mode, I32 msm, float dt, I32 ideriv = 0, I32 idurf = 1) {
    I32 ierr = -9;
    PPROTS(iop, cs, cp, mode, idurf, n, ideriv, msm, ncl, -3.0f, 3.0f, dt, x, mid, dens, dmin,
           dmax, cum, cmin, cmax, stat, smin, smax, ns, frq, spec, resp, mom, work, 6, ierr);
    return ierr;
  }
  // Accumulates `series` and finalises; the first status that is not 0, else 0.
  I32 run(const std::vector<float>& series, I32 mode, I32 msm, float dt, I32 idurf = 1) {
    std::copy(series.begin(), series.end(), x.begin());
    cs = 0;
    cp = 0;
    const I32 first = call(0, mode, msm, dt, 0, idurf);
    const I32 second = call(1, mode, msm, dt, 0, idurf);
    return first != 0 ? first : second;
  }
};

// Amplitude 2 with exactly 32 cycles in 1024 values, so the energy falls on one line without
// leakage. At a step of 0.5 s the record lasts 512 s and the period is 512 / 32 = 16 s.
std::vector<float> sine_on_line_32() {
  std::vector<float> x(1024);
  for (int j = 0; j < 1024; ++j) x[j] = static_cast<float>(2.0 * std::sin(2.0 * kPi * 32 * j / 1024));
  return x;
}

TEST_F(AnalysisKernelsTest, SineOnAFrequencyLine) {
  const std::vector<float> sine = sine_on_line_32();
  Analysis a(1024);
  ASSERT_EQ(a.run(sine, 3, 0, 0.5f, 2), 0);
  EXPECT_EQ(a.cp, -1);
  EXPECT_EQ(a.ns, 512);
  const double dw = 2.0 * kPi / 512.0;  // 0.01227185
  EXPECT_EQ(a.frq[0], 0.0f);
  EXPECT_NEAR(a.frq[1], dw, 1e-7);
  EXPECT_NEAR(a.frq[32], 0.3926991, 1e-5);
  // A^2 N DT / (4 pi) on line 32 (index 33), nothing at frequency 0 after the mean removal.
  const auto peak = std::max_element(a.spec.begin(), a.spec.begin() + a.ns);
  EXPECT_EQ(peak - a.spec.begin(), 32);
  // With A = 2 and N DT = 512 this is 4 * 512 / 12.566 = 162.97; times the line spacing 0.01227 it
  // gives the variance 2.0 expected below.
  EXPECT_NEAR(*peak, 162.97, 0.01);
  EXPECT_LT(a.spec[0], 1e-6 * *peak);
  EXPECT_NEAR(a.mom[0], 2.0, 1e-4);      // A^2/2
  EXPECT_NEAR(a.resp[0], 1.414214, 1e-5);
  EXPECT_NEAR(a.resp[1], 0.0, 1e-5);     // one line: no bandwidth
  EXPECT_NEAR(a.resp[2], 16.0, 1e-3);    // average period
  EXPECT_NEAR(a.resp[3], 16.0, 1e-3);    // zero up-crossing period
  EXPECT_NEAR(a.resp[4], 1.772454, 1e-5);  // sqrt(pi m0 / 2)
  // sigma (sqrt(2 ln n) + 0.5772 / sqrt(2 ln n)) for n = 512/16 = 32 and 1024/16 = 64.
  const auto largest = [](double n) {
    const double r = std::sqrt(2.0 * std::log(n));
    return std::sqrt(2.0) * (r + 0.5772 / r);
  };
  EXPECT_NEAR(largest(32), 4.0333, 1e-4);
  EXPECT_NEAR(a.resp[5], largest(32), 1e-4);
  EXPECT_NEAR(a.resp[6], largest(64), 1e-4);

  // Smoothing 2: the line shared by outputs 15-17 at 0.3682, 0.3927 and 0.4172 rad/s.
  Analysis b(1024);
  ASSERT_EQ(b.run(sine, 3, 2, 0.5f), 0);
  EXPECT_EQ(b.ns, 254);
  EXPECT_NEAR(b.frq[0], 0.02454369, 1e-7);
  EXPECT_NEAR(b.frq[1] - b.frq[0], 0.02454369, 1e-6);
  const View1 smoothed(b.spec);
  for (I32 j = 1; j <= b.ns; ++j) {
    EXPECT_NEAR(smoothed(j), (j >= 15 && j <= 17) ? 32.595 : 0.0, 2e-3) << j;
  }
  EXPECT_NEAR(b.frq[14], 0.3682, 1e-4);
  EXPECT_NEAR(b.frq[15], 0.3927, 1e-4);
  EXPECT_NEAR(b.frq[16], 0.4172, 1e-4);
}

TEST_F(AnalysisKernelsTest, SeriesTooShortForTheSmoothingIsReportedAsRefused) {
  Analysis a(12);
  // Filled with -1 so that the zeros checked later must have been written by the finalisation.
  a.resp.assign(7, -1.0f);
  a.mom.assign(5, -1.0f);
  std::vector<float> x(12);
  for (int i = 0; i < 12; ++i) x[i] = static_cast<float>(i % 3);
  std::copy(x.begin(), x.end(), a.x.begin());
  EXPECT_EQ(a.call(0, 3, 2, 0.1f), 2);
  EXPECT_EQ(a.ns, 0);
  EXPECT_TRUE(shown("     INPUT SERIES CONTAINS ONLY        12 VALUES\n"
                    "     SMOOTHING PARAMETER M =   2\n"));
  EXPECT_EQ(a.call(1, 3, 2, 0.1f), 2);
  EXPECT_EQ(a.ns, 0);
  EXPECT_EQ(a.resp, std::vector<float>(7, 0.0f));
  EXPECT_EQ(a.mom, std::vector<float>(5, 0.0f));
  // The next analysis of a series long enough is not held back by the refused one.
  Analysis b(1024);
  EXPECT_EQ(b.run(sine_on_line_32(), 3, 2, 0.5f), 0);
  EXPECT_EQ(b.ns, 254);
}

TEST_F(AnalysisKernelsTest, GaussianNoiseStatisticsAndParseval) {
  const I32 n = 1 << 16;
  // The seed fixes the generator's sequence, but the algorithm of normal_distribution is left to
  // the library. Expected values are therefore computed from the sample itself in double
  // precision, not written as constants.
  std::mt19937 gen(20261218);
  std::normal_distribution<double> normal(3.0, 2.0);
  std::vector<float> x(n);
  for (float& v : x) v = static_cast<float>(normal(gen));
  double s1 = 0.0;
  for (float v : x) s1 += v;
  const double mean = s1 / n;
  double s2 = 0.0;
  for (float v : x) s2 += (v - mean) * (v - mean);
  const double variance = s2 / n;

  Analysis stats(n);
  stats.ncl = 20;
  ASSERT_EQ(stats.run(x, 2, 0, 0.1f), 0);
  EXPECT_EQ(stats.stat[0], static_cast<float>(n));
  EXPECT_NEAR(stats.stat[1], mean, 1e-4 * mean);
  EXPECT_NEAR(stats.stat[2], variance, 1e-4 * variance);
  // sqrt(6 / n) and sqrt(24 / n) are the standard errors of skewness and excess kurtosis for a
  // normal sample. Four of them allow about 0.038 and 0.077 at this n.
  EXPECT_LT(std::fabs(stats.stat[3]), 4.0 * std::sqrt(6.0 / n));
  EXPECT_LT(std::fabs(stats.stat[4]), 4.0 * std::sqrt(24.0 / n));
  // -3..3 standard deviations hold 0.9973 of a normal distribution.
  EXPECT_NEAR(stats.cum[19], 0.9973, 0.002);
  double area = 0.0;
  const double width = stats.mid[1] - stats.mid[0];
  for (int i = 0; i < 20; ++i) area += stats.dens[i] * width;
  EXPECT_NEAR(area, 0.9973, 0.002);
  // Six standard deviations over 20 classes make each 0.3 wide, so the first midpoint lies at -3 +
  // 0.15 = -2.85 standard deviations.
  EXPECT_NEAR(width, 6.0 * std::sqrt(variance) / 20.0, 1e-4);
  EXPECT_NEAR(stats.mid[0], mean - 2.85 * std::sqrt(variance), 1e-3);

  Analysis spectrum(n);
  ASSERT_EQ(spectrum.run(x, 3, 0, 0.1f), 0);
  // By Parseval the area under the spectrum equals the variance; the mean of 3 does not enter,
  // since the spectrum mode subtracts it first.
  EXPECT_NEAR(spectrum.mom[0], variance, 0.005 * variance);
}

TEST_F(AnalysisKernelsTest, FreeDecayGivesItsLogDecrementAndDampedFrequency) {
  const double zeta = 0.05, wn = 2.0 * kPi / 10.0, dt = 0.05;
  const double wd = wn * std::sqrt(1.0 - zeta * zeta);
  const I32 n = 4096;
  std::vector<float> x(n);
  for (I32 j = 0; j < n; ++j) {
    const double t = j * dt;
    x[j] = static_cast<float>(std::exp(-zeta * wn * t) * std::cos(wd * t));
  }
  std::vector<float> peaks(n / 2);
  I32 np = 0;
  float ext = 0;
  MAXIMA(1, x, n, peaks, np, ext);
  // The decrement below reads peaks[5], so at least six maxima must have been found.
  ASSERT_GE(np, 6);
  EXPECT_EQ(ext, 1.0f);  // X(1)
  // Peaks 0 and 5 are five cycles apart, hence the division by 5 to get the decrement per cycle.
  const double delta = std::log(peaks[0] / peaks[5]) / 5.0;
  const double expected = 2.0 * kPi * zeta / std::sqrt(1.0 - zeta * zeta);
  EXPECT_NEAR(expected, 0.31455, 1e-5);
  EXPECT_NEAR(delta, expected, 0.005 * expected);

  Analysis a(n);
  ASSERT_EQ(a.run(x, 3, 0, static_cast<float>(dt)), 0);
  const auto peak = std::max_element(a.spec.begin(), a.spec.begin() + a.ns);
  const double df = 2.0 * kPi / (n * dt);
  // The record lasts 204.8 s, so the lines are 0.0307 rad/s apart and the peak can only be located
  // to within one of them.
  EXPECT_NEAR(a.frq[peak - a.spec.begin()], wd, df);
  EXPECT_NEAR(wd, 0.6275, 1e-4);
}

TEST_F(AnalysisKernelsTest, SplineDerivativesOfASine) {
  const I32 n = 201;  // t = 0..20 s
  std::vector<float> x(n), d2(n), times(n), work(2 * n);
  for (I32 i = 0; i < n; ++i) x[i] = static_cast<float>(std::sin(0.1 * i));
  d2 = x;
  I32 ierr = -5;
  XDERIV(0.1f, 0.0f, n, x, 1, 0, 6, times, work, ierr);
  ASSERT_EQ(ierr, 0);
  XDERIV(0.1f, 0.0f, n, d2, 2, 0, 6, times, work, ierr);
  ASSERT_EQ(ierr, 0);
  // Twenty values at each end are left out: the spline forces a zero second derivative there,
  // while the true one at t = 20 is about -0.91.
  for (I32 i = 20; i <= 180; ++i) {
    EXPECT_NEAR(x[i], std::cos(0.1 * i), 1e-4) << i;
    EXPECT_NEAR(d2[i], -std::sin(0.1 * i), 2e-3) << i;
  }
  EXPECT_EQ(output(), "");
}

TEST_F(AnalysisKernelsTest, DerivativeOfTooFewValuesIsRefusedAndLeavesTheSeries) {
  Analysis a(3);
  a.x = {1.0f, 4.0f, 9.0f, 0.0f, 0.0f};
  const std::vector<float> before = a.x;
  a.ncl = 10;
  EXPECT_EQ(a.call(0, 2, 0, 0.1f, 1), -1);
  EXPECT_EQ(a.x, before);
  // The counter is still 0 because the refusal returns before the statistics kernel is reached.
  EXPECT_EQ(a.cs, 0);
  EXPECT_TRUE(shown("LESS THAN 4 INPUT POINTS GIVEN - NO OF POINTS :  3"));
  // One value: refused as well, by the derivative itself.
  std::vector<float> one = {2.0f}, times(1), work(2);
  I32 ierr = 0;
  XDERIV(0.1f, 0.0f, 1, one, 1, 0, 6, times, work, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(one[0], 2.0f);
}

TEST_F(AnalysisKernelsTest, AnalysesAllocateNothing) {
  const std::vector<float> sine = sine_on_line_32();
  Analysis a(1024);
  // The mode 1 run below resets ncl to 0, so the 40 classes are exercised by the mode 2 run ahead
  // of it; keep that order.
  a.ncl = 40;
  ASSERT_EQ(a.run(sine, 3, 8, 0.5f), 0);  // the transform's first use of its length
  EXPECT_EQ(allocation_probe::count([&] {
              a.run(sine, 3, 8, 0.5f);
              a.run(sine, 2, 0, 0.5f);
              a.run(sine, 1, 0, 0.5f);
              a.cs = 0;
              a.call(0, 2, 0, 0.5f, 2);  // with the spline derivative
            }),
            0);
}

}  // namespace
}  // namespace orva::analysis_kernels_test
