#include "numerics/rotations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "base/views.h"

namespace orva::rotations_test {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::array<double, 9> rotation(double roll, double pitch, double yaw) {
  std::array<double, 9> t{};
  D_TRAMAT(std::array<double, 3>{roll, pitch, yaw}, t);
  return t;
}

// 3 x 3 product, column by column.
std::array<double, 9> product(const std::array<double, 9>& a, const std::array<double, 9>& b) {
  std::array<double, 9> c{};
  const Matrix1<const double> A(a.data(), 3, 3), B(b.data(), 3, 3);
  const Matrix1<double> C(c.data(), 3, 3);
  for (std::int32_t j = 1; j <= 3; ++j) {
    for (std::int32_t i = 1; i <= 3; ++i) {
      for (std::int32_t k = 1; k <= 3; ++k) C(i, j) += A(i, k) * B(k, j);
    }
  }
  return c;
}

std::array<double, 9> transpose(const std::array<double, 9>& a) {
  return {a[0], a[3], a[6], a[1], a[4], a[7], a[2], a[5], a[8]};
}

TEST(Tramat, OrthonormalRotationsOfEveryAngle) {
  const double angles[][3] = {{0, 0, 0},      {0.3, -0.2, 1.1}, {-2.5, 1.2, -3.0},
                              {3.0, -1.5, 2}, {1, 1.5707, -1},  {-0.7, 0.4, 6.0}};
  for (const auto& a : angles) {
    const auto t = rotation(a[0], a[1], a[2]);
    const auto ttt = product(transpose(t), t);
    for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(ttt[k], k % 4 == 0 ? 1.0 : 0.0, 1e-15);
    const double det = t[0] * (t[4] * t[8] - t[7] * t[5]) - t[3] * (t[1] * t[8] - t[7] * t[2]) +
                       t[6] * (t[1] * t[5] - t[4] * t[2]);
    EXPECT_NEAR(det, 1.0, 1e-15);
    // Roll first, then pitch, then yaw.
    const auto expected =
        product(rotation(0, 0, a[2]), product(rotation(0, a[1], 0), rotation(a[0], 0, 0)));
    std::array<float, 9> single{};
    const std::array<float, 3> af = {static_cast<float>(a[0]), static_cast<float>(a[1]),
                                     static_cast<float>(a[2])};
    TRAMAT(af, single);
    for (std::size_t k = 0; k < 9; ++k) {
      EXPECT_NEAR(t[k], expected[k], 1e-15);
      EXPECT_NEAR(single[k], t[k], 1e-6);
    }
  }
  std::array<float, 9> t{};
  TRAMAT(std::array<float, 3>{0, 0, 1.5707964f}, t);
  const std::array<float, 9> columns = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(t[k], columns[k], 1e-7) << k;
}

// The pair of matrices of one call are the bits of D_TRAMAT of the angles and of the same roll
// and pitch with yaw 0; the second turns about no vertical axis: Ry(pitch) Rx(roll).
TEST(Tramat, LevelMatrixIsTheOneWithoutYaw) {
  const double angles[][3] = {{0, 0, 0},       {0.3, -0.2, 1.1}, {-2.5, 1.2, -3.0}, {-0.0, -0.0, 2},
                              {1, 1.5707, -1}, {-0.7, 0.4, 6.0}, {40.0, -7.5, 1e5}};
  for (const auto& a : angles) {
    std::array<double, 9> t{}, level{};
    D_TRAMAT_LEVEL(std::array<double, 3>{a[0], a[1], a[2]}, t, level);
    const auto expected = rotation(a[0], a[1], a[2]);
    const auto expected_level = rotation(a[0], a[1], 0.0);
    for (std::size_t k = 0; k < 9; ++k) {
      EXPECT_EQ(std::signbit(t[k]), std::signbit(expected[k])) << k;
      EXPECT_EQ(t[k], expected[k]) << k;
      EXPECT_EQ(std::signbit(level[k]), std::signbit(expected_level[k])) << k;
      EXPECT_EQ(level[k], expected_level[k]) << k;
    }
    const auto turned = product(rotation(0, a[1], 0), rotation(a[0], 0, 0));
    for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(level[k], turned[k], 1e-15) << k;
  }
}

TEST(Trdeul2, RatesAdvanceTheRotationAsTheAngularVelocityDoes) {
  const double cases[][6] = {{0.3, -0.2, 1.1, 0.5, -0.3, 0.8},
                             {-2.5, 1.2, -3.0, -1.0, 0.2, 0.4},
                             {1.0, -1.4, 0.5, 0.1, 1.0, -2.0}};
  for (const auto& c : cases) {
    const std::array<double, 3> e = {c[0], c[1], c[2]}, w = {c[3], c[4], c[5]};
    std::array<double, 3> rate{};
    D_TRDEUL2(e, w, rate);
    // dR/dt by a central difference against R [w]x.
    const double h = 1e-5;
    const auto r_plus = rotation(e[0] + h * rate[0], e[1] + h * rate[1], e[2] + h * rate[2]);
    const auto r_minus = rotation(e[0] - h * rate[0], e[1] - h * rate[1], e[2] - h * rate[2]);
    const std::array<double, 9> cross = {0, w[2], -w[1], -w[2], 0, w[0], w[1], -w[0], 0};
    const auto expected = product(rotation(e[0], e[1], e[2]), cross);
    for (std::size_t k = 0; k < 9; ++k) {
      EXPECT_NEAR((r_plus[k] - r_minus[k]) / (2 * h), expected[k], 1e-8) << k;
    }
    std::array<float, 3> single{};
    TRDEUL2(std::array<float, 3>{static_cast<float>(e[0]), static_cast<float>(e[1]),
                                 static_cast<float>(e[2])},
            std::array<float, 3>{static_cast<float>(w[0]), static_cast<float>(w[1]),
                                 static_cast<float>(w[2])},
            single);
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(single[k], rate[k], 1e-5 * (1 + std::fabs(rate[k])));
  }
}

TEST(Trdeul2, GimbalLockHoldsRoll) {
  const double roll = 0.4, p = 0.7, q = -0.2, r = 0.5;
  const double pitch_rate = q * std::cos(roll) - r * std::sin(roll);
  for (const double sign : {1.0, -1.0}) {
    std::array<double, 3> rate{};
    D_TRDEUL2(std::array<double, 3>{roll, sign * kPi / 2, 9.0}, std::array<double, 3>{p, q, r},
              rate);
    EXPECT_EQ(rate[0], 0.0);
    EXPECT_DOUBLE_EQ(rate[1], pitch_rate);
    EXPECT_EQ(rate[2], -p / sign);
    std::array<float, 3> single{};
    TRDEUL2(std::array<float, 3>{0.4f, static_cast<float>(sign) * 1.5707964f, 9.0f},
            std::array<float, 3>{0.7f, -0.2f, 0.5f}, single);
    EXPECT_EQ(single[0], 0.0f);
    EXPECT_FLOAT_EQ(single[1], static_cast<float>(pitch_rate));
    EXPECT_EQ(single[2], static_cast<float>(-p / sign));
  }
}

TEST(Rad2pi, WrapsIntoZeroToTwoPi) {
  const float two_pi = 6.2831855f;
  EXPECT_EQ(RAD2PI(-0.5f), two_pi - 0.5f);
  EXPECT_EQ(RAD2PI(two_pi), 0.0f);
  EXPECT_EQ(RAD2PI(0.0f), 0.0f);
  EXPECT_EQ(RAD2PI(3.0f), 3.0f);
  EXPECT_EQ(RAD2PI(7.0f), std::fmod(7.0f, two_pi));
  EXPECT_EQ(RAD2PI(-7.0f), std::fmod(-7.0f, two_pi) + two_pi);
}

TEST(Insector, InsideAndNearerLimit) {
  struct Case {
    float angle, a1, a2;
    std::int32_t inside;
    float nearer;
  };
  const Case cases[] = {
      {6.0f, -0.5f, 0.5f, -1, -0.5f},  // inside through the wrap
      {0.5f, -0.5f, 0.5f, 0, 0.5f},    // the limits are strict
      {0.2f, -0.5f, 0.5f, -1, 0.5f},   // inside
      {3.0f, -0.5f, 0.5f, 0, 0.5f},    // opposite
      {3.0f, 1.0f, 2.0f, 0, 2.0f},     // outside, beyond the second limit
      {1.5f, 1.0f, 2.0f, -1, 2.0f},    // equally near: the second limit
      {-4.8f, 1.0f, 2.0f, -1, 1.0f},   // wrapped into [0, 2 pi) first
  };
  for (const Case& c : cases) {
    std::int32_t inside = 7;
    float nearer = 0.0f;
    INSECTOR(c.angle, c.a1, c.a2, inside, nearer);
    EXPECT_EQ(inside, c.inside) << c.angle;
    EXPECT_EQ(nearer, c.nearer) << c.angle;
  }
}

TEST(Pipi, WrapsIntoMinusPiToPi) {
  const float pi = 3.1415927f;
  EXPECT_EQ(PIPI(pi), -pi);
  EXPECT_EQ(PIPI(-pi), pi);
  EXPECT_EQ(PIPI(4.0f), 4.0f - 6.2831855f);
  EXPECT_EQ(PIPI(0.0f), 0.0f);
  EXPECT_EQ(PIPI(1.0f), 1.0f);
  EXPECT_EQ(PIPI(-3.0f), -3.0f);
  for (float a : {7.0f, -7.0f, 100.0f, -100.0f, 12.5f}) {
    const float w = PIPI(a);
    EXPECT_LE(std::fabs(w), pi) << a;
    const double turns = (static_cast<double>(a) - w) / (2 * kPi);
    EXPECT_NEAR(turns, std::round(turns), 1e-5) << a;
  }
}

TEST(Trans, RotatesAndMayOverwriteItsInput) {
  float xr, yr;
  TRANS(1.0f, 0.0f, xr, yr, static_cast<float>(kPi / 2));
  EXPECT_NEAR(xr, 0.0f, 1e-7);
  EXPECT_NEAR(yr, 1.0f, 1e-7);
  float x = 3.0f, y = 4.0f;
  TRANS(x, y, x, y, static_cast<float>(kPi / 2));
  EXPECT_NEAR(x, -4.0f, 1e-6);
  EXPECT_NEAR(y, 3.0f, 1e-6);
}

TEST(Rot2eul, AnglesGiveTheMatrixBackIncludingGimbalLock) {
  const double d = kPi / 180;
  const double table[][3] = {{0, 0, 0},       {0, 0, 30},   {10, -20, 30},   {-170, 80, 175},
                             {45, 89.9, -60}, {30, 90, 40}, {-30, 90, -120}, {30, -90, 40},
                             {-30, -90, 170}, {0, -90, 0},  {179, 45, -179}, {90, -45, 90}};
  for (const auto& a : table) {
    const auto r = rotation(a[0] * d, a[1] * d, a[2] * d);
    // E is output only: whatever it held must not matter.
    double e[3] = {std::numeric_limits<double>::quiet_NaN(), 7.0, -7.0};
    ROT2EUL(r, e);
    const auto back = rotation(e[0], e[1], e[2]);
    for (int i = 0; i < 9; ++i) {
      EXPECT_NEAR(back[i], r[i], 1e-9) << a[0] << " " << a[1] << " " << a[2] << " element " << i;
    }
    EXPECT_NEAR(e[1], a[1] * d, 1e-7);
    if (std::fabs(a[1]) < 90) {
      EXPECT_NEAR(e[0], a[0] * d, 1e-7);
      EXPECT_NEAR(e[2], a[2] * d, 1e-7);
    } else {
      EXPECT_EQ(e[0], 0.0);
    }
  }
}

TEST(Rot2eul, IdentityYawAndRoundedGimbalLock) {
  const auto id = rotation(0, 0, 0);
  double e[3];
  ROT2EUL(id, e);
  EXPECT_EQ(e[0], 0.0);
  EXPECT_EQ(e[1], 0.0);
  EXPECT_EQ(e[2], 0.0);
  ROT2EUL(rotation(0, 0, kPi / 6), e);
  EXPECT_NEAR(e[2], kPi / 6, 1e-12);
  // |R(3,1)| rounded just above 1: still angles, not NaN.
  auto r = rotation(0, -kPi / 2, 0.3);
  r[2] = std::nextafter(1.0, 2.0);
  ROT2EUL(r, e);
  EXPECT_NEAR(e[1], -kPi / 2, 1e-12);
  EXPECT_FALSE(std::isnan(e[2]));
}

}  // namespace
}  // namespace orva::rotations_test
