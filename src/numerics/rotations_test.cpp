#include "numerics/rotations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace orva {
namespace {

constexpr double kPi = 3.14159265358979323846;

// T = Rz(yaw) Ry(pitch) Rx(roll), column by column.
std::array<double, 9> rotation(double roll, double pitch, double yaw) {
  const double cf = std::cos(roll), sf = std::sin(roll);
  const double ct = std::cos(pitch), st = std::sin(pitch);
  const double cp = std::cos(yaw), sp = std::sin(yaw);
  return {ct * cp, ct * sp, -st,
          sf * st * cp - cf * sp, cf * cp + sf * st * sp, sf * ct,
          cf * st * cp + sf * sp, cf * st * sp - sf * cp, cf * ct};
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
  const double table[][3] = {{0, 0, 0},        {0, 0, 30},      {10, -20, 30},
                             {-170, 80, 175},  {45, 89.9, -60}, {30, 90, 40},
                             {-30, 90, -120},  {30, -90, 40},   {-30, -90, 170},
                             {0, -90, 0},      {179, 45, -179}, {90, -45, 90}};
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
}  // namespace orva
