/*
 * Compares moments, extremes and table lines with values worked out by hand for small series: a
 * symmetric one, a constant one, a single sample and a skewed one.
 */
#include "exportprog/export_statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace orva::export_statistics_test {
namespace {

TEST(ExportStatistics, OneToTenByHand) {
  std::vector<float> x;
  for (int k = 1; k <= 10; ++k) x.push_back(static_cast<float>(k));
  const SeriesStatistics s = series_statistics(x, 10);
  // Mean 5.5; sum of squares 82.5, over 9: sd 3.0276504; m4 = 1208.625 / 10 over 8.25^2.
  EXPECT_FLOAT_EQ(s.mean, 5.5f);
  EXPECT_NEAR(s.sd, 3.0276504f, 1e-6);
  // The series is symmetric about its mean, so the cubed deviations cancel.
  EXPECT_NEAR(s.skewness, 0.0f, 1e-7);
  EXPECT_NEAR(s.kurtosis, 1.7757576f, 1e-6);
  EXPECT_EQ(s.minimum, 1.0f);
  EXPECT_EQ(s.maximum, 10.0f);
  EXPECT_EQ(s.imin, 1);
  EXPECT_EQ(s.imax, 10);
  // The 24-character name is cut to 20 in both formats.
  EXPECT_EQ(statistics_line(2, 7, s, "ZGtranslationTotalmotion"),
            "    7  1.000      10.00      5.500      3.028      0.000      1.776     "
            "ZGtranslationTotalmo");
  EXPECT_EQ(statistics_line(1, 7, s, "ZGtranslationTotalmotion"),
            "    7   1.000       10.00       5.500       3.028     ZGtranslationTotalmo");
}

TEST(ExportStatistics, ConstantShortAndSkewedSeries) {
  const std::array<float, 4> c = {2.0f, 2.0f, 2.0f, 2.0f};
  const SeriesStatistics s = series_statistics(c, 4);
  // Exact comparison holds: the sum 8 and mean 2 carry no rounding, so the deviations are 0 and
  // the zero branch of CMPAR is taken.
  EXPECT_EQ(s.sd, 0.0f);
  EXPECT_EQ(s.skewness, 0.0f);
  EXPECT_EQ(s.kurtosis, 0.0f);
  EXPECT_EQ(s.mean, 2.0f);
  // Only the first sample counts here, which takes the early return in TSTAT.
  const SeriesStatistics one = series_statistics(c, 1);
  EXPECT_EQ(one.mean, 2.0f);
  EXPECT_EQ(one.sd, 0.0f);
  // 0, 0, 0, 4: mean 1, m2 = 3, m3 = (3 (-1) + 27) / 4 = 6, m4 = (3 + 81) / 4 = 21.
  const std::array<float, 4> y = {0.0f, 0.0f, 0.0f, 4.0f};
  float mean = 0, sd = 0, skew = 0, kurt = 0;
  hulvet_stats::MOMENT(y, 4, mean, sd, skew, kurt);
  EXPECT_FLOAT_EQ(mean, 1.0f);
  // MOMENT alone divides by n, 12 / 4 = 3; TSTAT would give sqrt(12 / 3) = 2 for the same series.
  EXPECT_FLOAT_EQ(sd, std::sqrt(3.0f));
  EXPECT_NEAR(skew, 6.0 / (3.0 * std::sqrt(3.0)), 1e-6);
  EXPECT_NEAR(kurt, 21.0 / 9.0, 1e-6);
  float lo = 0, hi = 0;
  FMIMA3(y, 4, lo, hi);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 4.0f);
}

}  // namespace
}  // namespace orva::export_statistics_test
