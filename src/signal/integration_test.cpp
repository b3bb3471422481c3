#include "signal/integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::integration_test {
namespace {

using IntegrationTest = test_support::FolderConsoleTest;

std::vector<float> sample(const std::vector<float>& x, float (*f)(float)) {
  std::vector<float> y;
  for (float t : x) y.push_back(f(t));
  return y;
}
float line(float t) { return t; }
float square(float t) { return t * t; }
float quadratic(float t) { return 3 * t * t - 2 * t + 0.5f; }
float quadratic_integral(float a, float b) {
  const auto g = [](float t) { return t * t * t - t * t + 0.5f * t; };
  return g(b) - g(a);
}

TEST_F(IntegrationTest, TrapezoidAndItsPointCount) {
  const std::vector<float> x = {0, 1, 3};
  float result = 0;
  std::int32_t ierr = 5;
  TRAPZ(3, x, sample(x, line), result, 6, ierr);
  EXPECT_EQ(result, 4.5f);
  EXPECT_EQ(ierr, 0);
  TRAPZ(1, x, sample(x, line), result, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("ROUTINE - TRAPZ  - ***\n   *** AT OR NEAR LABEL 1000"),
            std::string::npos);
  EXPECT_NE(output().find("       NUMBER OF INTEGRATION POINTS IS     1\n"), std::string::npos);
}

TEST(Simpue, ExactValuesOnEqualAndUnequalSteps) {
  const std::vector<float> x3 = {0, 1, 3};
  EXPECT_EQ(SIMPUE(1, 3, 1, 3, x3, sample(x3, line)), 4.5f);
  EXPECT_EQ(SIMPUE(1, 3, 1, 3, x3, sample(x3, square)), 9.0f);
  const std::vector<float> x5 = {0, 1, 2, 3, 4};
  EXPECT_NEAR(SIMPUE(1, 5, 1, 5, x5, sample(x5, square)), 64.0f / 3.0f, 2e-6);
  EXPECT_EQ(SIMPUE(1, 3, 2, 2, x3, sample(x3, line)), 0.0f);  // no interval
}

// A parabola through any three points is exact for quadratics, so every way of closing an odd
// count or a single interval must give the exact integral on unequal steps.
TEST(Simpue, QuadraticsAreExactWhateverTheEndRule) {
  const std::vector<float> x = {-0.5f, 0, 0.3f, 1, 1.2f, 2.5f, 3};
  const std::vector<float> f = sample(x, quadratic);
  struct Case {
    std::int32_t ia, ib, imin, imax;
  };
  for (const Case& c : {Case{1, 7, 1, 7},  // six intervals: three pairs
                        Case{1, 7, 1, 6},  // odd count, a point follows IMAX
                        Case{1, 6, 1, 6},  // odd count, none follows: the point before
                        Case{1, 4, 2, 3},  // single interval, neighbours both sides
                        Case{1, 3, 2, 3},  // single interval, point before only
                        Case{2, 4, 2, 3},  // single interval, point after only
                        Case{3, 6, 4, 6}}) {
    const float want = quadratic_integral(x[c.imin - 1], x[c.imax - 1]);
    EXPECT_NEAR(SIMPUE(c.ia, c.ib, c.imin, c.imax, x, f), want, 2e-5 * (1 + std::fabs(want)))
        << c.ia << " " << c.ib << " " << c.imin << " " << c.imax;
  }
  // A lone interval with no neighbour is the trapezoid.
  EXPECT_FLOAT_EQ(SIMPUE(2, 3, 2, 3, x, f), 0.5f * 0.3f * (f[1] + f[2]));
}

TEST(Simpue, StraightLineOnUnequalStepsWithAnOddCount) {
  const std::vector<float> x = {0, 1, 3, 4};
  EXPECT_FLOAT_EQ(SIMPUE(1, 4, 1, 4, x, sample(x, line)), 8.0f);
}

TEST(Simpue, ZeroWidthIntervalsStayFinite) {
  const std::vector<float> x = {0, 1, 1, 2, 2};
  const float r = SIMPUE(1, 5, 1, 5, x, sample(x, line));
  EXPECT_FLOAT_EQ(r, 2.0f);
}

TEST_F(IntegrationTest, NumintOneAndTwoArguments) {
  const std::vector<float> x = {0, 1, 3};
  std::vector<float> f = sample(x, square);
  const std::int32_t narg1[] = {3};
  float result = 0;
  std::int32_t ierr = 0;
  NUMINT(1, narg1, x, f, result, 1, 0, 6, ierr);
  EXPECT_EQ(result, 10.5f);  // trapezoid of x^2 on (0, 1, 3)
  NUMINT(1, narg1, x, f, result, 2, 0, 6, ierr);
  EXPECT_EQ(result, 9.0f);
  EXPECT_EQ(ierr, 0);

  // f(x, y) = x^2 y on x in (0, 1, 3), y in (0, 2, 3, 4): exact by Simpson in both directions
  // (the y direction closes its odd count with a parabola): 9 * 8 = 72.
  const std::vector<float> xy = {0, 1, 3, /* y */ 0, 2, 3, 4};
  std::vector<float> g;
  for (float yv : {0.0f, 2.0f, 3.0f, 4.0f}) {
    for (float xv : {0.0f, 1.0f, 3.0f}) g.push_back(xv * xv * yv);
  }
  const std::int32_t narg2[] = {3, 4};
  NUMINT(2, narg2, xy, g, result, 2, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(result, 72.0f, 1e-4);
  EXPECT_NEAR(g[1], 18.0f, 1e-5);  // the column integrals overwrite F(1..k2)
  EXPECT_NEAR(g[3], 36.0f, 1e-5);
}

TEST_F(IntegrationTest, NumintFailuresAndTablePrint) {
  const std::vector<float> x = {0, 1};
  std::vector<float> f = {2, 4};
  const std::int32_t narg[] = {2};
  float result = 0;
  std::int32_t ierr = 0;
  NUMINT(1, narg, x, f, result, 3, 0, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("       IMETH = 3 IS NOT INCLUDED\n\n\n"), std::string::npos);

  clear_output();
  const std::int32_t one[] = {1};
  NUMINT(1, one, x, f, result, 1, 0, 6, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string out = output();
  const auto inner = out.find("ROUTINE - TRAPZ ");
  const auto outer = out.find("ROUTINE - NUMINT - ***\n   *** AT OR NEAR LABEL  100");
  ASSERT_NE(inner, std::string::npos) << out;
  ASSERT_NE(outer, std::string::npos) << out;
  EXPECT_LT(inner, outer);

  clear_output();
  NUMINT(1, narg, x, f, result, 1, 5, 6, ierr);
  EXPECT_EQ(output(),
            "     ARGUMENT      FUNCTION\n"
            "       0.0000      2.0000\n"
            "       1.0000      4.0000\n");
}

}  // namespace
}  // namespace orva::integration_test
