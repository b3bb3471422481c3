#include "postproc/series_conditioning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "dialogue/switch_table.h"

namespace orva::series_conditioning_test {
namespace {

using I32 = std::int32_t;
using SeriesConditioningTest = test_support::FolderConsoleTest;

constexpr double kPi = 3.14159265358979323846;

// HIGLOW without test print on the console unit; the status.
I32 filter(std::vector<float>& x, I32 ntot, float dt, I32 nn, float fc, float fcr, I32 ipass) {
  I32 ierr = -9;
  HIGLOW(x, ntot, dt, nn, fc, fcr, ipass, 0, {}, {}, 6, ierr);
  return ierr;
}

// cos(2 pi line j / n) for j = 0..n-1.
std::vector<float> on_line(int line, int n, double amplitude = 1.0) {
  std::vector<float> x(n);
  for (int j = 0; j < n; ++j) x[j] = static_cast<float>(amplitude * std::cos(2.0 * kPi * line * j / n));
  return x;
}

double max_deviation(const std::vector<float>& a, const std::vector<float>& b) {
  double d = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(double(a[i]) - b[i]));
  return d;
}

TEST_F(SeriesConditioningTest, SharpLowPassKeepsTheLowLineAndRemovesTheHighOne) {
  // Lines 5 and 51 of 1024 at DT 0.1 (0.0488 and 0.4980 Hz), cut at 0.2 Hz (CUTPER 5, CUTRAN 0).
  const std::vector<float> low = on_line(5, 1024), high = on_line(51, 1024);
  std::vector<float> x(1024);
  for (int j = 0; j < 1024; ++j) x[j] = low[j] + high[j];
  ASSERT_EQ(filter(x, 1024, 0.1f, 1024, 1.0f / 5.0f, 0.0f, 0), 0);
  EXPECT_LT(max_deviation(x, low), 1e-5);
  // High pass: the other way round.
  for (int j = 0; j < 1024; ++j) x[j] = low[j] + high[j];
  ASSERT_EQ(filter(x, 1024, 0.1f, 1024, 1.0f / 5.0f, 0.0f, 1), 0);
  EXPECT_LT(max_deviation(x, high), 1e-5);
  // A constant passes the low pass and leaves nothing through the high pass.
  std::vector<float> c(1024, 3.0f);
  ASSERT_EQ(filter(c, 1024, 0.1f, 1024, 0.2f, 0.0f, 0), 0);
  EXPECT_LT(max_deviation(c, std::vector<float>(1024, 3.0f)), 1e-5);
  ASSERT_EQ(filter(c, 1024, 0.1f, 1024, 0.2f, 0.0f, 1), 0);
  EXPECT_LT(max_deviation(c, std::vector<float>(1024, 0.0f)), 1e-5);
}

TEST_F(SeriesConditioningTest, WeightsOfTheTaperAndOfTheSmoothStep) {
  struct Case {
    std::string what;
    float dt;
    int line;
    float fc, fcr;
    double weight;
  };
  // DT 0.078125 puts 0.1 Hz on line 8 of 1024. CUTPER 10, CUTRAN 10: FC 0.1, FCR 0.05, the
  // smooth step of order 2 with sigma^2 = FC^2/5, so x = 2.5 at FC and the weight is
  // e^-2.5 (1 + 2.5 + 2.5^2/2). DT 0.1: line spacing 1/102.4 Hz; a taper 1.5 lines wide about
  // line 20 (FCR/FC = 0.075) halves line 20 and leaves lines 19 and 21 whole and gone.
  const double smooth = std::exp(-2.5) * (1.0 + 2.5 + 3.125);
  const float df = 1.0f / 102.4f;
  const std::vector<Case> cases = {
      {"smooth step at FC", 0.078125f, 8, 0.1f, 0.05f, smooth},
      {"taper at FC", 0.1f, 20, 20 * df, 1.5f * df, 0.5},
      {"below the taper", 0.1f, 19, 20 * df, 1.5f * df, 1.0},
      {"above the taper", 0.1f, 21, 20 * df, 1.5f * df, 0.0},
  };
  EXPECT_NEAR(smooth, 0.5438, 1e-4);
  for (const Case& c : cases) {
    for (I32 ipass : {0, 1}) {
      std::vector<float> x = on_line(c.line, 1024);
      ASSERT_EQ(filter(x, 1024, c.dt, 1024, c.fc, c.fcr, ipass), 0) << c.what;
      const double w = ipass == 1 ? 1.0 - c.weight : c.weight;
      EXPECT_LT(max_deviation(x, on_line(c.line, 1024, w)), 1e-4) << c.what << " " << ipass;
    }
  }
}

TEST_F(SeriesConditioningTest, ShortSeriesIsBridgedBackToItsFirstValue) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<float> x(1023);
  for (float& v : x) v = u(gen);
  // NTOT = NN - 1: one bridge value TSER(NTOT) + (TSER(1) - TSER(NTOT)) / 2.
  std::vector<float> full = x;
  full.push_back(x[1022] + (x[0] - x[1022]) / 2.0f);
  ASSERT_EQ(filter(x, 1023, 0.1f, 1024, 0.2f, 0.0f, 0), 0);
  ASSERT_EQ(filter(full, 1024, 0.1f, 1024, 0.2f, 0.0f, 0), 0);
  for (int i = 0; i < 1023; ++i) ASSERT_EQ(x[i], full[i]) << i;
  // Lengths that do not fit the transform are refused with the series untouched.
  std::vector<float> y = {1.0f, 2.0f, 3.0f};
  EXPECT_EQ(filter(y, 3, 0.1f, 2, 0.2f, 0.0f, 0), -1);
  EXPECT_EQ(filter(y, 3, 0.1f, 6, 0.2f, 0.0f, 0), -1);
  EXPECT_EQ(y, (std::vector<float>{1.0f, 2.0f, 3.0f}));
  EXPECT_TRUE(shown("HIGLOW"));
}

TEST_F(SeriesConditioningTest, MotionOfAPointAndHorizontalDistance) {
  struct Case {
    std::string what;
    std::vector<float> motion;  // X, Y, Z, roll, pitch, yaw of one step
    std::vector<float> point, ref;
    I32 ixy;
    std::vector<float> expected;  // the first three series
  };
  const float yaw90 = static_cast<float>(kPi / 2.0);
  const std::vector<Case> cases = {
      {"yaw 90 degrees", {0, 0, 0, 0, 0, yaw90}, {10, 0, 0}, {0, 0}, 0, {0, 10, 0}},
      {"pitch 90 degrees moves a point ahead down", {0, 0, 0, 0, yaw90, 0}, {10, 0, 0}, {0, 0}, 0,
       {0, 0, -10}},
      {"distance from the origin", {3, 4, 0, 0, 0, 0}, {0, 0, 0}, {0, 0}, 1, {5, 3, 4}},
      {"distance from a reference", {3, 4, 0, 0, 0, 0}, {0, 0, 0}, {1, 2}, 1,
       {std::sqrt(8.0f), 2, 2}},
  };
  for (const Case& c : cases) {
    std::vector<float> s = c.motion;
    I32 ierr = -9;
    TRANSF(s, c.point, c.ref, 1, c.ixy, 0, {}, {}, 6, ierr);
    EXPECT_EQ(ierr, 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(s[k], c.expected[k], 1e-5) << c.what << " " << k;
    for (int k = 3; k < 6; ++k) EXPECT_EQ(s[k], c.motion[k]) << c.what;
  }
  // Two steps: each step uses its own angles.
  std::vector<float> s = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, yaw90};
  const std::vector<float> point = {10, 0, 0}, ref = {0, 0};
  I32 ierr = 0;
  TRANSF(s, point, ref, 2, 0, 0, {}, {}, 6, ierr);
  EXPECT_NEAR(s[0], 10.0f, 1e-5);
  EXPECT_NEAR(s[1], 1.0f, 1e-5);
  EXPECT_NEAR(s[2], 0.0f, 1e-5);
  EXPECT_NEAR(s[3], 10.0f, 1e-5);
}

class FilterDialogueTest : public SeriesConditioningTest {
 protected:
  void SetUp() override {
    SeriesConditioningTest::SetUp();
    SETVOK(vsw::IFILE, 1);
  }
  I32 ask(const std::string& answers) {
    type(answers);
    I32 ierr = 0;
    SPFILT(ifilt, ipass, cutper, cutran, ifile, iresu, 0, {}, {}, 6, ierr);
    return ierr;
  }
  I32 ifilt = -1, ipass = -5, ifile = 1, iresu = 0;
  float cutper = 20.0f, cutran = 0.0f;
};

TEST_F(FilterDialogueTest, OnlyTheThreeFilterChoicesAreOffered) {
  EXPECT_EQ(ask("99\n0\n3\n5\n2.5\n"), 0);
  EXPECT_EQ(ifilt, 1);
  EXPECT_EQ(ipass, 1);
  EXPECT_EQ(cutper, 5.0f);
  EXPECT_EQ(cutran, 2.5f);
  EXPECT_FALSE(shown("Return"));
  EXPECT_FALSE(shown("Terminate"));
  EXPECT_TRUE(shown(" 99\n I->  Select option : "));
  EXPECT_TRUE(shown(" 0\n I->  Select option : "));
  EXPECT_TRUE(shown("\n     Filter: High pass  Cut-off period:  5.0 (s)  Cut-off range:  2.5 (s)\n"));
}

TEST_F(FilterDialogueTest, LowPassKeepsTheCurrentPeriodsAndNoFilterSaysSo) {
  EXPECT_EQ(ask("2\n\n\n"), 0);
  EXPECT_EQ(ifilt, 1);
  EXPECT_EQ(ipass, 0);
  EXPECT_EQ(cutper, 20.0f);
  EXPECT_EQ(cutran, 0.0f);
  EXPECT_TRUE(shown("     Filter: Low pass   Cut-off period: 20.0 (s)  Cut-off range:  0.0 (s)\n"));
  clear_output();
  EXPECT_EQ(ask("1\n"), 0);
  EXPECT_EQ(ifilt, 0);
  EXPECT_EQ(ipass, 0);  // kept
  EXPECT_TRUE(shown("\n     No filter           \n"));
}

TEST_F(SeriesConditioningTest, DerivationQuestionOffersWhatIsLeft) {
  SETVOK(vsw::IFILE, 1);
  SETVOK(vsw::IRESU, 3);
  I32 ideriv = -1, nder = 1, ifile = 1, iresu = 3, ierr = 0;
  // A velocity series: 2 is out of range, 1 is taken.
  type("2\n1\n");
  RDERIV(ideriv, nder, ifile, iresu, 0, {}, {}, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ideriv, 1);
  EXPECT_EQ(nder, 2);
  EXPECT_TRUE(shown("  = 1 - 1st derivative\n"));
  EXPECT_FALSE(shown("2nd derivative"));
  EXPECT_TRUE(shown("IDERIV"));
  EXPECT_TRUE(shown("1st derivative"));
  // Two derivations made: nothing is asked.
  clear_output();
  type("");
  RDERIV(ideriv, nder, ifile, iresu, 0, {}, {}, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ideriv, 0);
  EXPECT_EQ(nder, 2);
  EXPECT_FALSE(shown("Derivation parameter ("));
  EXPECT_FALSE(shown("Read derivation parameter"));
  // From a position: the second derivative is offered.
  clear_output();
  nder = 0;
  type("2\n");
  RDERIV(ideriv, nder, ifile, iresu, 0, {}, {}, 6, ierr);
  EXPECT_EQ(ideriv, 2);
  EXPECT_EQ(nder, 2);
  EXPECT_TRUE(shown("  = 2 - 2nd derivative\n"));
}

}  // namespace
}  // namespace orva::series_conditioning_test
