/*
 * Pins down the peak, moment and class routines with small series worked by hand, and checks HISTO
 * against a plain recount over many class counts. The direct tests call MAXIMA, MOMCUM and HISTO
 * on vectors of their own; the last three go through PPROTS, which takes its counters and result
 * arrays from the caller. The Statistics helper owns those arrays, so two helpers share nothing
 * but what the library itself keeps between analyses.
 */
#include "postproc/series_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "postproc/analysis_kernels.h"

namespace orva::series_statistics_test {
namespace {

using I32 = std::int32_t;
using SeriesStatisticsTest = test_support::FolderConsoleTest;

TEST_F(SeriesStatisticsTest, PeaksOfSmallSeries) {
  struct Case {
    std::string what;
    std::vector<float> x;
    I32 sign;
    std::vector<float> peaks;
    float extreme;
  };
  const std::vector<Case> cases = {
      {"plateau then fall: one maximum", {1, 3, 3, 3, 2}, 1, {3}, 3},
      {"strictly rising: no maxima, extreme X(1)", {1, 2, 3, 4}, 1, {}, 1},
      {"strictly rising: no minima, extreme X(1)", {1, 2, 3, 4}, -1, {}, 1},
      {"last sample largest is no peak", {0, 2, 1, 5}, 1, {2}, 2},
      {"flat bottom then rise: one minimum", {3, 1, 1, 2, 0}, -1, {1}, 1},
      {"two maxima in order", {0, 4, 1, 6, 2}, 1, {4, 6}, 6},
      {"two values: none", {5, 1}, 1, {}, 5},
  };
  for (const Case& c : cases) {
    std::vector<float> peaks(c.x.size(), -99.0f);
    // Both outputs start at values that no case expects, so a MAXIMA that left them unset would
    // fail.
    I32 np = -1;
    float ext = -99.0f;
    MAXIMA(c.sign, c.x, static_cast<I32>(c.x.size()), peaks, np, ext);
    ASSERT_EQ(np, static_cast<I32>(c.peaks.size())) << c.what;
    // Only the first np entries mean anything. With more than N/2 places MAXIMA writes each
    // candidate at np + 1 and advances only for a peak, so for {0, 2, 1, 5} the place after the 2
    // ends up holding the rejected 1.
    for (std::size_t k = 0; k < c.peaks.size(); ++k) EXPECT_EQ(peaks[k], c.peaks[k]) << c.what;
    EXPECT_EQ(ext, c.extreme) << c.what;
  }
}

TEST_F(SeriesStatisticsTest, MomentsByHand) {
  struct Case {
    std::vector<float> x;
    // The reference must cancel out of the results. For {1,2,3,4} about 10 the differences are
    // -9..-6, their mean is -7.5 and their mean square 57.5, which gives mean 10 - 7.5 = 2.5 and
    // variance 57.5 - 56.25 = 1.25, as about 0.
    float ref;
    float mean, variance, skewness, excess;
  };
  // {1,2,3,4}: variance 1.25, fourth central moment 2.5625 -> excess 2.5625/1.5625 - 3.
  // {0,0,0,4}: variance 3, third central moment 6, fourth 21 -> 6/3^1.5 and 21/9 - 3.
  const std::vector<Case> cases = {
      {{1, 2, 3, 4}, 0.0f, 2.5f, 1.25f, 0.0f, -1.36f},
      {{1, 2, 3, 4}, 10.0f, 2.5f, 1.25f, 0.0f, -1.36f},
      {{0, 0, 0, 4}, 1.0f, 1.0f, 3.0f, 1.1547005f, -0.6666667f},
  };
  for (const Case& c : cases) {
    std::vector<float> stat(5, -1.0f);
    MOMCUM(static_cast<I32>(c.x.size()), c.x, stat, c.ref);
    EXPECT_EQ(stat[0], static_cast<float>(c.x.size()));
    EXPECT_NEAR(stat[1], c.mean, 1e-5f);
    EXPECT_NEAR(stat[2], c.variance, 1e-5f);
    EXPECT_NEAR(stat[3], c.skewness, 1e-5f);
    // The field most open to rounding: about 10, terms as large as 38812.5 cancel down to -2.125
    // before the division by 1.5625.
    EXPECT_NEAR(stat[4], c.excess, 1e-5f);
  }
  std::vector<float> stat(5, -1.0f);
  // MOMCUM clears the record before it looks at N, so the -1 filling must vanish although the
  // empty series is never read.
  MOMCUM(0, {}, stat, 3.0f);
  EXPECT_EQ(stat, std::vector<float>(5, 0.0f));
  // A variance at most 1.0E-8 leaves fields 3-5 zero.
  const std::vector<float> flat = {2.0f, 2.0f, 2.0f};
  MOMCUM(3, flat, stat, 0.0f);
  EXPECT_EQ(stat, (std::vector<float>{3.0f, 2.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(SeriesStatisticsTest, ClassesTakeTheLowerBoundAndNothingOutside) {
  // Classes [0,1) [1,2) [2,3) [3,4): a value on an upper bound goes to the next class, 4 and
  // -0.001 to none.
  const std::vector<float> x = {0.0f, 1.0f, 1.5f, 3.999f, 4.0f, -0.001f, 2.0f};
  std::vector<float> mid(4), dens(4);
  HISTO(x, 7, 1.0f, 4, 0.0f, 4.0f, mid, dens);
  EXPECT_EQ(mid, (std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f}));
  const std::vector<float> counts = {1, 2, 1, 1};
  // The divisor is N dx with all seven values in N, also the two outside the classes, so these
  // densities sum to 5/7 and not to 1.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(dens[i], counts[i] / 7.0f) << i;
  // The bounds are in units of the scale: sigma 2 over -1..1 gives [-2,0) and [0,2).
  std::vector<float> mid2(2), dens2(2);
  const std::vector<float> y = {-2.0f, -0.5f, 0.0f, 1.9f, 2.0f};
  // Here dx = 2 * 2 / 2 = 2, so each class holding two values has the density 2 / (5 * 2).
  HISTO(y, 5, 2.0f, 2, -1.0f, 1.0f, mid2, dens2);
  EXPECT_EQ(mid2, (std::vector<float>{-1.0f, 1.0f}));
  EXPECT_FLOAT_EQ(dens2[0], 2.0f / 10.0f);
  EXPECT_FLOAT_EQ(dens2[1], 2.0f / 10.0f);
}

// Class counting by the definition, class by class: lower = XCMIN sigma + (i-1) dx and
// upper = lower + dx in single precision, each value counted in every class that holds it.
std::vector<float> densities_by_definition(const std::vector<float>& x, float sigma, I32 ncl,
                                           float xcmin, float xcmax) {
  // These expressions repeat those of HISTO operation for operation, because the results are
  // compared for equality; regrouping one of them could round a bound differently and move a value
  // to another class.
  const float dx = (xcmax - xcmin) * sigma / static_cast<float>(ncl);
  std::vector<float> d(static_cast<std::size_t>(ncl));
  const View1 dens(d);
  for (I32 i = 1; i <= ncl; ++i) {
    const float lower = xcmin * sigma + static_cast<float>(i - 1) * dx;
    const float upper = lower + dx;
    int count = 0;
    for (float v : x) count += (lower <= v && v < upper) ? 1 : 0;
    dens(i) = static_cast<float>(count) / std::max(1.0e-8f, static_cast<float>(x.size()) * dx);
  }
  return d;
}

TEST_F(SeriesStatisticsTest, ClassCountsMatchTheDefinitionForAnyClassCount) {
  struct Case {
    float sigma, xcmin, xcmax;
  };
  // The last case has classes narrower than the spacing of single-precision values near 1000,
  // so rounded bounds coincide and overlap.
  const std::vector<Case> cases = {{1.7f, -3.0f, 3.0f}, {0.5f, -10.0f, 4.0f},
                                   {1.0f, 1000.0f, 1000.001f}};
  std::mt19937 gen(11);
  for (const Case& c : cases) {
    // 64 and 65 lie on either side of kTableClasses, so both the table of bounds and the direct
    // walk in HISTO are exercised.
    for (I32 ncl : {1, 7, 40, 64, 65, 100}) {
      const float lo = c.xcmin * c.sigma, hi = c.xcmax * c.sigma, span = hi - lo;
      // A tenth of the range is added at both ends so that some values belong to no class.
      std::uniform_real_distribution<float> u(lo - 0.1f * span, hi + 0.1f * span);
      std::vector<float> x(3000);
      for (float& v : x) v = u(gen);
      // Every class bound itself, and the values beside it.
      const float dx = (c.xcmax - c.xcmin) * c.sigma / static_cast<float>(ncl);
      for (I32 i = 1; i <= ncl + 1; ++i) {
        const float b = lo + static_cast<float>(i - 1) * dx;
        // b + dx is the upper bound as HISTO forms it, which rounding can put beside the next
        // lower bound. Near 1000 the float spacing is about 6.1e-5, while 100 classes are about
        // 9.8e-6 wide, so some six bounds in a row share one value.
        x.insert(x.end(), {b, std::nextafter(b, -1.0e30f), std::nextafter(b, 1.0e30f), b + dx});
      }
      std::vector<float> mid(static_cast<std::size_t>(ncl)), dens(mid.size());
      HISTO(x, static_cast<I32>(x.size()), c.sigma, ncl, c.xcmin, c.xcmax, mid, dens);
      EXPECT_EQ(dens, densities_by_definition(x, c.sigma, ncl, c.xcmin, c.xcmax))
          << c.xcmin << " " << ncl;
    }
  }
}

// The statistics of one series through the entry, as the analysis driver runs it.
struct Statistics {
  std::vector<float> mid = std::vector<float>(kMaxClasses);
  // The members copy dens in their initialisers, so dens has to stay declared before them.
  std::vector<float> dens = std::vector<float>(kMaxClasses), dmin = dens, dmax = dens;
  std::vector<float> cum = dens, cmin = dens, cmax = dens;
  std::vector<float> stat = std::vector<float>(5), smin = std::vector<float>(8), smax = smin;
  std::vector<float> frq = std::vector<float>(8), spec = frq, resp = frq, mom = frq;
  I32 ns = 0;

  I32 run(std::vector<float> x, I32 mode, I32 ncl, float xcmin, float xcmax) {
    // Taken before the resize, so the two zeros appended to x are room behind the series and not
    // samples.
    const I32 n = static_cast<I32>(x.size());
    x.resize(x.size() + 2);
    std::vector<float> work(3 * x.size());
    I32 cs = 0, cp = 0, ierr = 0;
    PPROTS(0, cs, cp, mode, 1, n, 0, 0, ncl, xcmin, xcmax, 0.1f, x, mid, dens, dmin, dmax, cum,
           cmin, cmax, stat, smin, smax, ns, frq, spec, resp, mom, work, 6, ierr);
    if (ierr != 0) return ierr;
    // The second call needs the counters and arrays as the first one left them; nothing is reset
    // in between.
    PPROTS(1, cs, cp, mode, 1, n, 0, 0, ncl, xcmin, xcmax, 0.1f, x, mid, dens, dmin, dmax, cum,
           cmin, cmax, stat, smin, smax, ns, frq, spec, resp, mom, work, 6, ierr);
    return ierr;
  }
};

TEST_F(SeriesStatisticsTest, ConstantSeriesHasItsMeanAndNoSpread) {
  Statistics s;
  ASSERT_EQ(s.run(std::vector<float>(50, 7.5f), 2, 10, -3.0f, 3.0f), 0);
  EXPECT_EQ(s.stat[0], 50.0f);
  EXPECT_FLOAT_EQ(s.stat[1], 7.5f);
  EXPECT_EQ(s.stat[2], 0.0f);
  EXPECT_EQ(s.stat[3], 0.0f);
  EXPECT_EQ(s.stat[4], 0.0f);
  // No peaks: zero records, and the extremes are the first value.
  EXPECT_EQ(s.smax[0], 0.0f);
  EXPECT_EQ(s.smax[5], 7.5f);
  EXPECT_EQ(s.smin[5], 7.5f);
}

TEST_F(SeriesStatisticsTest, RepeatedAnalysesWithTheSameBoundsGiveTheSameClasses) {
  // Values 0..10 about a mean near 5, so the shift of the bounds by mean/sigma matters.
  std::vector<float> x;
  // 37 leaves 4 modulo 11, so each run of eleven samples visits 0..10 once. 200 samples are 18
  // such runs and then 0 and 4, which sum to 18 * 55 + 4 = 994.
  for (int i = 0; i < 200; ++i) x.push_back(static_cast<float>((i * 37) % 11));
  Statistics first, second;
  ASSERT_EQ(first.run(x, 2, 12, -3.0f, 3.0f), 0);
  // A fresh helper has fresh arrays, so a difference could only come from state that the library
  // carried over, such as bounds shifted a second time.
  ASSERT_EQ(second.run(x, 2, 12, -3.0f, 3.0f), 0);
  EXPECT_EQ(first.mid, second.mid);
  EXPECT_EQ(first.dens, second.dens);
  EXPECT_EQ(first.cum, second.cum);
  // The classes lie about the mean (994/200).
  EXPECT_NEAR(first.mid[0] + first.mid[11], 2.0f * 4.97f, 1e-4f);
}

TEST_F(SeriesStatisticsTest, ModeOneHasNoClassesAndTooManyClassesAreRefused) {
  Statistics s;
  std::vector<float> x = {1, 3, 2, 5, 4, 6};
  // A marker that shows whether mode 1 writes to the densities at all.
  s.dens.assign(kMaxClasses, -1.0f);
  I32 n = static_cast<I32>(x.size());
  x.resize(x.size() + 2);
  std::vector<float> work(3 * x.size());
  I32 cs = 0, cp = 0, ierr = 0, ncl = 20;
  PPROTS(0, cs, cp, 1, 1, n, 0, 0, ncl, -3.0f, 3.0f, 0.1f, x, s.mid, s.dens, s.dmin, s.dmax,
         s.cum, s.cmin, s.cmax, s.stat, s.smin, s.smax, s.ns, s.frq, s.spec, s.resp, s.mom, work,
         6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ncl, 0);
  EXPECT_EQ(cs, 1);
  EXPECT_EQ(s.dens[0], -1.0f);
  EXPECT_FLOAT_EQ(s.stat[1], 3.5f);
  // Maxima 3 and 5, minima 2 and 4.
  EXPECT_EQ(s.smax[0], 2.0f);
  EXPECT_FLOAT_EQ(s.smax[1], 4.0f);
  EXPECT_EQ(s.smin[0], 2.0f);
  EXPECT_FLOAT_EQ(s.smin[1], 3.0f);

  ncl = kMaxClasses + 1;
  // Back to 0, so that a count still at 0 afterwards shows the call was refused before the series
  // was counted.
  cs = 0;
  PPROTS(0, cs, cp, 2, 1, n, 0, 0, ncl, -3.0f, 3.0f, 0.1f, x, s.mid, s.dens, s.dmin, s.dmax,
         s.cum, s.cmin, s.cmax, s.stat, s.smin, s.smax, s.ns, s.frq, s.spec, s.resp, s.mom, work,
         6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cs, 0);
}

}  // namespace
}  // namespace orva::series_statistics_test
