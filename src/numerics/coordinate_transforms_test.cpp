#include "numerics/coordinate_transforms.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "base/views.h"
#include "numerics/rotations.h"

namespace orva::coordinate_transforms_test {
namespace {

std::array<float, 9> rotation(float roll, float pitch, float yaw) {
  std::array<float, 9> t{};
  TRAMAT(std::array<float, 3>{roll, pitch, yaw}, t);
  return t;
}

TEST(Trglob, TurnsBodyComponentsIntoGlobalOnes) {
  std::array<float, 3> vg{};
  TRGLOB(rotation(0, 0, 0), std::array<float, 3>{1.5f, -2, 3}, vg);
  EXPECT_EQ(vg, (std::array<float, 3>{1.5f, -2, 3}));
  // Yaw 90 degrees: the body x axis points along global y.
  TRGLOB(rotation(0, 0, 1.5707963f), std::array<float, 3>{1, 0, 0}, vg);
  EXPECT_NEAR(vg[0], 0.0f, 1e-7f);
  EXPECT_NEAR(vg[1], 1.0f, 1e-7f);
  EXPECT_EQ(vg[2], 0.0f);
  // A general matrix, column by column, and the result written over the input.
  const std::array<float, 9> t = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<float, 3> v = {1, -1, 2};
  TRGLOB(t, v, v);
  EXPECT_EQ(v, (std::array<float, 3>{11, 13, 15}));
}

TEST(Trloc, TurnsGlobalComponentsBackIntoBodyAxes) {
  // The transposed product, also written over its input.
  const std::array<float, 9> t = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<float, 3> v = {1, -1, 2};
  TRLOC(t, v, v);
  EXPECT_EQ(v, (std::array<float, 3>{5, 11, 17}));
  // A rotation undoes TRGLOB.
  const std::array<float, 9> r = rotation(0.1f, -0.2f, 0.7f);
  std::array<float, 3> g{}, b{};
  TRGLOB(r, std::array<float, 3>{3, -4, 5}, g);
  TRLOC(r, g, b);
  EXPECT_NEAR(b[0], 3.0f, 1e-5f);
  EXPECT_NEAR(b[1], -4.0f, 1e-5f);
  EXPECT_NEAR(b[2], 5.0f, 1e-5f);
}

TEST(Tran6, TurnsBothHalvesOfASixVector) {
  const std::array<float, 9> r = rotation(0, 0, 1.5707963f);
  std::array<float, 6> v = {1, 0, 0, 0, 2, 0};
  TRAN6G(v, r);
  EXPECT_NEAR(v[1], 1.0f, 1e-7f);
  EXPECT_NEAR(v[3], -2.0f, 1e-7f);
  TRAN6L(v, r);
  EXPECT_NEAR(v[0], 1.0f, 1e-7f);
  EXPECT_NEAR(v[4], 2.0f, 1e-7f);
}

TEST(EulerRates, AngularVelocityAndBackAreInverse) {
  const std::array<float, 3> e = {0.3f, -0.4f, 2.0f}, rates = {0.1f, -0.2f, 0.35f};
  std::array<float, 3> w{}, back{};
  TRANGV(e, rates, w);
  std::int32_t ierr = 0;
  TRDEUL(e, w, back, 6, ierr);
  EXPECT_EQ(ierr, 0);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(back[k], rates[k], 1e-6f);
  // Level attitude: the angular velocity is the Euler rates themselves; double agrees.
  TRANGV(std::array<float, 3>{0, 0, 1}, rates, w);
  EXPECT_EQ(w, rates);
  std::array<double, 3> wd{};
  D_TRANGV(std::array<double, 3>{0.3, -0.4, 2.0}, std::array<double, 3>{0.1, -0.2, 0.35}, wd);
  TRANGV(e, rates, w);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(wd[k], w[k], 1e-6);
}

TEST(EulerRates, PitchNearestNinetyDegreesGivesLargeRatesNotTheError) {
  // The float nearest pi/2 has a cosine that is small but not 0.
  const std::array<float, 3> e = {0, 1.5707964f, 0};
  std::array<float, 3> out = {7, 7, 7};
  std::int32_t ierr = 0;
  TRDEUL(e, std::array<float, 3>{0, 0, 1}, out, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_GT(std::fabs(out[2]), 1e6f);
  EXPECT_TRUE(std::isfinite(out[2]));
}

TEST(EulerAccelerations, StayFiniteAtPitchNinetyDegrees) {
  std::array<double, 3> edd{};
  TRDDEU(std::array<double, 3>{0.2, 1.5707963267948966, 0}, std::array<double, 3>{0.1, 0.2, 0.3},
         std::array<double, 3>{0.01, 0.02, 0.03}, std::array<double, 2>{0.1, 0.2}, edd);
  for (const double v : edd) EXPECT_TRUE(std::isfinite(v));
  // Level and at rest the accelerations are the angular accelerations.
  TRDDEU(std::array<double, 3>{0, 0, 0}, std::array<double, 3>{0, 0, 0},
         std::array<double, 3>{1, 2, 3}, std::array<double, 2>{0, 0}, edd);
  EXPECT_EQ(edd, (std::array<double, 3>{1, 2, 3}));
}

TEST(Trast, CarriesAPointMassToItsLeverArm) {
  const double m = 2.5, rx = 1, ry = -2, rz = 3;
  // S(r) column by column: rows (0, -z, y), (z, 0, -x), (-y, x, 0).
  const std::array<double, 9> sr = {0, rz, -ry, -rz, 0, rx, ry, -rx, 0};
  std::array<double, 36> a{}, c{}, b{};
  const Matrix1<double> am(a, 6, 6), cm(c, 6, 6), bm(b, 6, 6);
  const Matrix1<const double> s(sr, 3, 3);
  for (std::int32_t i = 1; i <= 6; ++i) {
    am(i, i) = 1;
    cm(i, i) = 1;
  }
  for (std::int32_t i = 1; i <= 3; ++i) {
    bm(i, i) = m;
    for (std::int32_t j = 1; j <= 3; ++j) cm(i, j + 3) = -s(i, j);
  }
  std::array<double, 36> x{};
  std::array<double, 6> v{};
  const std::array<double, 6> f = {1, 0, 0, 0, 0, 0};
  TRAST(x, v, 6, b, f, 6, a, c);
  const Matrix1<const double> xm(x, 6, 6);
  for (std::int32_t i = 1; i <= 3; ++i) {
    for (std::int32_t j = 1; j <= 3; ++j) {
      double ss = 0;
      for (std::int32_t k = 1; k <= 3; ++k) ss += s(i, k) * s(k, j);
      EXPECT_DOUBLE_EQ(xm(i, j), i == j ? m : 0.0);
      EXPECT_DOUBLE_EQ(xm(i + 3, j), m * s(i, j));
      EXPECT_DOUBLE_EQ(xm(i, j + 3), -m * s(i, j));
      EXPECT_DOUBLE_EQ(xm(i + 3, j + 3), -m * ss);
    }
  }
  // A unit force along x at r: the force itself and the moment r x f.
  EXPECT_EQ(v, (std::array<double, 6>{1, 0, 0, 0, rz, -ry}));
  // With A = C = I the block and the vector are added as they are.
  std::array<double, 36> x2{};
  std::array<double, 6> v2{};
  TRAST(x2, v2, 6, b, f, 6, a, a);
  EXPECT_EQ(x2, b);
  EXPECT_EQ(v2, f);
}

TEST(DAmntum, SumsTheBlockProducts) {
  const std::array<double, 9> p = {1, 0, 0, 0, 2, 0, 0, 0, 3}, q = {0, 1, 0, 0, 0, 0, 0, 0, 0};
  const std::array<double, 9> r = {0, 0, 0, 0, 0, 0, 1, 0, 0}, s = {4, 0, 0, 0, 5, 0, 0, 0, 6};
  std::array<double, 3> o1{}, o2{};
  D_AMNTUM(p, q, r, s, std::array<double, 3>{1, 1, 1}, std::array<double, 3>{1, 2, 3}, o1, o2);
  EXPECT_EQ(o1, (std::array<double, 3>{1 + 3, 2, 3}));
  EXPECT_EQ(o2, (std::array<double, 3>{4, 1 + 10, 18}));
}

}  // namespace
}  // namespace orva::coordinate_transforms_test
