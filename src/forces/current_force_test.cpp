#include "forces/current_force.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "signal/interpolation.h"

namespace orva::current_force_test {
namespace {

using I32 = std::int32_t;
using CurrentForceTest = test_support::FolderConsoleTest;
constexpr double kPi = 3.14159265358979323846;

// A table over the directions (degrees), column j = coef(j, beta).
std::vector<float> table(const std::vector<double>& degrees,
                         const std::function<double(I32, double)>& coef,
                         std::array<float, 3> header = {-1, 0, 0}) {
  std::vector<float> t;
  if (header[0] >= 0) t.insert(t.end(), header.begin(), header.end());
  for (double d : degrees) t.push_back(static_cast<float>(d * kPi / 180));
  for (I32 j = 1; j <= 6; ++j) {
    for (double d : degrees) t.push_back(static_cast<float>(coef(j, d * kPi / 180)));
  }
  return t;
}
std::vector<double> every(double step) {
  std::vector<double> d;
  for (double a = -180; a <= 180 + 1e-9; a += step) d.push_back(a);
  return d;
}

TEST_F(CurrentForceTest, BodyAtRestInABeamCurrent) {
  const auto dirs = every(30);
  auto coef = [](I32 j, double b) { return j * std::cos(b) + 2 * j * std::sin(b); };
  const auto lin = table(dirs, coef);
  const auto qua = table(dirs, coef, {0, 100, 50});
  const float u = 1.5f;
  std::array<float, 100> work{};
  std::array<double, 12> state{};
  std::array<double, 6> fl{}, fq{};
  I32 ierr = 0;
  // No current field: the relative option sees the body's own motion only.
  state[7] = -u;  // the body moves towards -y: the flow comes towards +y
  for (I32 interp : {1, 2}) {
    FOCURR(0, 0.0, {1, 2, interp, 13, lin}, {1, 2, interp, 13, qua}, state, work, 100, fl, fq, 0,
           6, ierr);
    ASSERT_EQ(ierr, 0);
    for (I32 j = 1; j <= 6; ++j) {
      EXPECT_NEAR(View1{fl}(j), coef(j, kPi / 2) * u, 1e-5) << j;
      EXPECT_NEAR(View1{fq}(j), coef(j, kPi / 2) * u * u, 1e-5) << j;
    }
  }
  // With the static option and no current both parts are zero.
  FOCURR(0, 0.0, {1, 1, 1, 13, lin}, {1, 1, 1, 13, qua}, state, work, 100, fl, fq, 0, 6, ierr);
  for (double x : fl) EXPECT_EQ(x, 0.0);
  for (double x : fq) EXPECT_EQ(x, 0.0);
  // A spline needs 2 NDIR work values.
  FOCURR(0, 0.0, {1, 2, 2, 13, lin}, {}, state, work, 20, fl, fq, 0, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** ERROR, DIMENSION OF HELP ARRAY IS     20 SHOULD BE     26"));
  EXPECT_TRUE(shown("FOCURR"));
}

TEST_F(CurrentForceTest, DirectionSpacingLimits) {
  const auto dirs = every(60);
  const auto t = table(dirs, [](I32 j, double b) { return j + b; });
  std::array<float, 6> f{};
  std::array<float, 20> work{};
  struct Case {
    double degrees;
    I32 status;
  };
  // 10 degrees off a point: the other neighbour is 50 away. Midway: 30 from each.
  for (const Case& c : {Case{10, -1}, Case{30, 0}, Case{60 + 0.5e-5 * 180 / kPi, 0}, Case{200, 0}}) {
    float beta = static_cast<float>(c.degrees * kPi / 180);
    I32 ierr = 0;
    DRAGFO(beta, 2.0f, 7, t, 1, 1, f, work, 20, 6, ierr);
    EXPECT_EQ(ierr, c.status) << c.degrees;
    if (ierr == 0) {
      EXPECT_NEAR(f[0], 2 * (1 + beta), 1e-5) << c.degrees;
      // The other columns at the same direction (searched once): column j holds j + b.
      for (std::size_t k = 1; k < f.size(); ++k) {
        EXPECT_NEAR(f[k], 2 * (static_cast<double>(k) + 1 + beta), 1e-4)
            << c.degrees << " " << k;
      }
    }
  }
  float beta = static_cast<float>(200 * kPi / 180);
  I32 ierr = 0;
  DRAGFO(beta, 2.0f, 7, t, 1, 1, f, work, 20, 6, ierr);
  EXPECT_NEAR(beta, -160 * kPi / 180, 1e-5);  // shifted into the table
}

// Directions out of order, or one repeated, fail the table with the interpolation's message and
// the routine's label, even away from the faulty directions; the same table in order passes.
TEST_F(CurrentForceTest, DirectionsNotIncreasingFailTheTable) {
  std::array<float, 6> f{};
  std::array<float, 20> work{};
  struct Case {
    std::vector<double> degrees;
    I32 status;
  };
  for (const Case& c : {Case{{-180, -120, -60, 60, 0, 120, 180}, -1},
                        Case{{-180, -120, -60, 0, 0, 120, 180}, -1},
                        Case{{-180, -120, -60, 0, 60, 120, 180}, 0}}) {
    const auto t = table(c.degrees, [](I32 j, double b) { return j + b; });
    float beta = static_cast<float>(150 * kPi / 180);
    I32 ierr = 0;
    clear_output();
    DRAGFO(beta, 2.0f, 7, t, 1, 1, f, work, 20, 6, ierr);
    EXPECT_EQ(ierr, c.status) << c.degrees[4];
    EXPECT_EQ(shown("ARGUMENTS NOT IN INCREASING ORDER"), c.status != 0) << output();
    EXPECT_EQ(shown("DRAGFO"), c.status != 0) << output();
    if (ierr == 0) {
      EXPECT_NEAR(f[0], 2 * (1 + beta), 1e-5);  // column 1 holds 1 + b
    }
  }
}

// The order of the directions is checked over the whole table, in whichever pair the fault
// lies: a repeated direction at each place of a table of 13 fails it with LININT's message.
TEST_F(CurrentForceTest, EveryPairOfDirectionsIsChecked) {
  std::array<float, 6> f{};
  std::array<float, 20> work{};
  for (std::size_t at = 0; at <= 12; ++at) {
    auto degrees = every(30);
    if (at < 12) degrees[at + 1] = degrees[at];
    const auto t = table(degrees, [](I32 j, double b) { return j + b; });
    float beta = 0.0f;
    I32 ierr = 0;
    clear_output();
    DRAGFO(beta, 2.0f, 13, t, 1, 1, f, work, 20, 6, ierr);
    EXPECT_EQ(ierr, at < 12 ? -1 : 0) << at;
    EXPECT_EQ(shown("ARGUMENTS NOT IN INCREASING ORDER"), at < 12) << at << output();
  }
}

// The strip model reads columns at the flow direction and at the beam direction by turns: each
// value is LININT's at its direction.
TEST_F(CurrentForceTest, StripModelColumnsAreTheInterpolationsValues) {
  const auto dirs = every(30);
  const auto cof = table(dirs, [](I32 j, double b) { return j * std::cos(b) + std::sin(3 * b); },
                         {1, 100, 40});
  const std::span<const float> dir = std::span(cof).subspan(3, 13);
  const auto column = [&](I32 j, float at) {
    std::array<float, 1> x{at}, y{};
    I32 ichk = 0, ierr = 0;
    LININT(std::span(cof).subspan(3 + 13 * static_cast<std::size_t>(j), 13), y, dir, x, 13, 1,
           ichk, 6, ierr);
    EXPECT_EQ(ierr, 0);
    return y[0];
  };
  std::array<float, 6> f{};
  std::array<float, 40> work{};
  const float u = 1.5f, r = 0.002f, beam = 3.1415927f / 2.0f;
  for (const double deg : {-170.0, -95.0, 10.0, 44.0, 135.0}) {
    float beta = static_cast<float>(deg * kPi / 180);
    I32 ierr = 0;
    DRAGF2(beta, u, r, 13, cof, 1, 2, f, work, 40, 1, 6, ierr);
    ASSERT_EQ(ierr, 0) << deg;
    const float u2 = u * u;
    for (I32 j : {1, 3, 4, 5}) EXPECT_EQ(View1{f}(j), column(j, beta) * u2) << deg << " " << j;
    float fy = 0.0f, mz = 0.0f;
    STRDAM(40, 100, u, beta, r, column(2, beam) / 100, fy, mz);
    EXPECT_EQ(f[1], fy) << deg;
    EXPECT_EQ(f[5], (column(6, beta) - std::sin(beta) * column(6, beam)) * u2 + mz) << deg;
  }
}

// The cross-flow integrals against trapezoid quadrature, with and without a sign change of the
// local flow along the hull.
TEST(CurrentForce, StripIntegralsMatchQuadrature) {
  struct Case {
    float u, beta, r;
  };
  const float l0 = 60, l = 100, c = 3;
  for (const Case& k : {Case{2, 1.2f, 0.01f}, Case{2, 1.2f, 0.1f}, Case{2, -1.0f, 0.05f},
                        Case{2, -1.0f, -0.01f}, Case{1, 0.5f, -0.2f}, Case{0, 0, 0.03f},
                        Case{1.5f, 2.0f, 0}}) {
    float fy = 0, mz = 0;
    STRDAM(l0, l, k.u, k.beta, k.r, c, fy, mz);
    const double vy = k.u * std::sin(static_cast<double>(k.beta));
    const int n = 200000;
    const double a = l0, b = l - l0, dx = (a + b) / n;
    double sy = 0, sm = 0;
    for (int i = 0; i <= n; ++i) {
      const double x = -b + i * dx;
      const double v = vy - k.r * x;
      const double w = i == 0 || i == n ? 0.5 : 1.0;
      sy += w * v * std::abs(v) * dx;
      sm += w * x * v * std::abs(v) * dx;
    }
    EXPECT_NEAR(fy / (c * sy), 1.0, 1e-5) << k.beta << " " << k.r;
    EXPECT_NEAR(mz / (c * sm), 1.0, 1e-5) << k.beta << " " << k.r;
  }
}

// Strip model 2 reads the sway column at the clamped angle inside the table's range, also for
// the negative directions of a -180..180 table.
TEST_F(CurrentForceTest, StripSwayCoefficientOnASignedTable) {
  std::vector<double> dirs{-180, -150, -120, -90, -60, -30, -0.1 * 180 / kPi, 0,
                           0.1 * 180 / kPi, 30, 60, 90, 120, 150, 180};
  // Column 2: k(beta) sin(beta) |sin(beta)| with k growing with beta; |C2| = k at the angle.
  auto k = [](double b) { return 3 + b / kPi; };
  const auto cof = table(
      dirs,
      [&](I32 j, double b) { return j == 2 ? k(b) * std::sin(b) * std::abs(std::sin(b)) : 0.0; },
      {2, 100, 50});
  std::array<float, 6> f{};
  std::array<float, 40> work{};
  const float u = 2;
  for (const auto& [deg, at] : {std::pair{-90.0, -kPi / 2}, std::pair{-0.05 * 180 / kPi, -0.1},
                                std::pair{120.0, 2 * kPi / 3}}) {
    float beta = static_cast<float>(deg * kPi / 180);
    I32 ierr = 0;
    DRAGF2(beta, u, 0.0f, 15, cof, 1, 2, f, work, 40, 0, 6, ierr);
    ASSERT_EQ(ierr, 0) << deg;
    const double s = std::sin(static_cast<double>(beta));
    EXPECT_NEAR(f[1] / (u * u * s * std::abs(s)), k(at), 1e-4 * k(at)) << deg;
  }
}

}  // namespace
}  // namespace orva::current_force_test
