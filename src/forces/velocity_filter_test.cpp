#include "forces/velocity_filter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "base/test_support.h"
#include "base/views.h"

namespace orva::velocity_filter_test {
namespace {

using I32 = std::int32_t;
using VelocityFilterTest = test_support::FolderConsoleTest;
constexpr double kPi = 3.14159265358979323846;

TEST_F(VelocityFilterTest, ButterworthStepsOnlyAtNewTimes) {
  const float h = 0.1f, period = 2.0f;
  I32 ierr = 0;
  INIT_LPFILT(1, 2, period, h, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const double k = std::tan(kPi * h / period);
  const double b0 = k * k / (1 + std::sqrt(2.0) * k + k * k);
  // The cut-off pre-warped: b1 = 2 b0; a1, a2 from the same K.
  const double g = 1 + std::sqrt(2.0) * k + k * k;
  const double a1 = 2 * (k * k - 1) / g, a2 = (1 - std::sqrt(2.0) * k + k * k) / g;
  double y = 0;
  D_LP2BW(0.0, 2, 3, 4.0, y);  // at the set-up time: no history yet
  EXPECT_NEAR(y, b0 * 4.0, 1e-6 * y);
  D_LP2BW(0.1, 2, 3, 2.0, y);
  const double y1 = b0 * 2.0;
  EXPECT_NEAR(y, y1, 1e-6 * y1);
  // A second evaluation at the same time works on the history the first one left.
  D_LP2BW(0.1, 2, 3, 3.0, y);
  const double y2 = b0 * 3.0 + 2 * b0 * 2.0 - a1 * y1;
  EXPECT_NEAR(y, y2, 1e-6 * std::abs(y2));
  const double last = y;
  // An earlier time (a repeated step) returns the last output and changes nothing.
  D_LP2BW(0.05, 2, 3, 100.0, y);
  EXPECT_EQ(y, last);
  D_LP2BW(0.2, 2, 3, 1.0, y);
  const double y3 = b0 * 1.0 + 2 * b0 * 2.0 + b0 * 0.0 - a1 * y1 - a2 * 0.0;
  EXPECT_NEAR(y, y3, 1e-6 * std::abs(y3));
  // Another body and degree of freedom has its own state; without a filter the output is the
  // input.
  D_LP2BW(0.2, 1, 1, 1.0, y);
  EXPECT_NEAR(y, b0, 1e-9);
  INIT_LPFILT(0, 2, period, h, 6, ierr);
  D_LP2BW(0.3, 1, 1, 7.0, y);
  EXPECT_EQ(y, 7.0);
  LPFILT_TERM(6, ierr);
  EXPECT_EQ(ierr, 0);
}

// A mass array with diagonal blocks m (translation) and I (rotation), and added mass words.
std::array<float, 108> mass_array(float m, std::array<float, 3> inertia, float added = 0.0f) {
  std::array<float, 108> mass{};
  const View1 w{mass};
  for (I32 i = 0; i < 3; ++i) {
    w(1 + 4 * i) = m;
    w(28 + 4 * i) = View1{inertia}(i + 1);
    w(37 + 4 * i) = added;
    w(64 + 4 * i) = added;
  }
  return mass;
}

constexpr std::array<double, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr std::array<double, 18> kGamini{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};

// A torque-free axisymmetric body stepped with the rigid part of the momentum force alone
// precesses in body axes at (I3 - I1) w3 / I1, keeping its kinetic energy and |L|.
TEST_F(VelocityFilterTest, RigidBodyPrecessesFreely) {
  const std::array<float, 3> inertia{2.0f, 2.0f, 5.0f};
  const auto mass = mass_array(10.0f, inertia);
  const std::array<float, 36> none{};
  std::array<double, 12> statew{};
  I32 ierr = 0;
  auto rate = [&](const std::array<double, 3>& w) {
    const std::array<double, 6> vel{0, 0, 0, w[0], w[1], w[2]};
    MomentumInput in{0, 0, 0, 0, mass, none, kIdentity, statew, vel, none, kGamini};
    std::array<double, 6> f{};
    KINFOR(in, 0.0, f, 1, 6, ierr);
    return std::array<double, 3>{f[3] / inertia[0], f[4] / inertia[1], f[5] / inertia[2]};
  };
  std::array<double, 3> w{0.3, 0.0, 1.2};
  auto energy = [&] {
    return inertia[0] * w[0] * w[0] + inertia[1] * w[1] * w[1] + inertia[2] * w[2] * w[2];
  };
  auto momentum = [&] {
    return std::hypot(inertia[0] * w[0], inertia[1] * w[1], inertia[2] * w[2]);
  };
  const double e0 = energy(), l0 = momentum();
  const double omega = (inertia[2] - inertia[0]) * 1.2 / inertia[0];
  const double h = 1e-3;
  double t = 0.0, first = -1.0, last = -1.0;
  int crossings = 0;
  double prev = w[0];
  auto add = [](std::array<double, 3> a, const std::array<double, 3>& b, double s) {
    for (std::size_t i = 0; i < 3; ++i) a.at(i) += s * b.at(i);
    return a;
  };
  while (crossings < 5) {
    const auto k1 = rate(w), k2 = rate(add(w, k1, h / 2)), k3 = rate(add(w, k2, h / 2)),
               k4 = rate(add(w, k3, h));
    for (std::size_t i = 0; i < 3; ++i) w.at(i) += h / 6 * (k1.at(i) + 2 * k2.at(i) + 2 * k3.at(i) + k4.at(i));
    t += h;
    if ((prev > 0) != (w[0] > 0)) {
      const double tc = t - h * w[0] / (w[0] - prev);
      if (first < 0) first = tc;
      last = tc;
      ++crossings;
    }
    prev = w[0];
  }
  ASSERT_EQ(ierr, 0);
  // Four half periods between the first and the fifth zero of w1.
  EXPECT_NEAR((last - first) / 2.0 / (2 * kPi / omega), 1.0, 5e-3);
  EXPECT_NEAR(energy() / e0, 1.0, 1e-6);
  EXPECT_NEAR(momentum() / l0, 1.0, 1e-6);
}

TEST_F(VelocityFilterTest, AddedMassMomentumByCodeAndFilter) {
  const auto mass = mass_array(10.0f, {2, 2, 5}, 3.0f);
  std::array<float, 36> added{}, elements{};
  const std::array<double, 12> statew{};
  const std::array<double, 6> vel{1.0, 0, 0, 0, 0, 0.5};
  std::array<double, 6> rigid{}, f{};
  I32 ierr = 0;
  // The rigid part alone: no added mass anywhere.
  const auto bare = mass_array(10.0f, {2, 2, 5});
  KINFOR({0, 0, 0, 0, bare, added, kIdentity, statew, vel, elements, kGamini}, 0.0, rigid, 1, 6,
         ierr);
  // m (w x v) - w x (m v): nothing left for a diagonal mass.
  EXPECT_NEAR(rigid[1], 0.0, 1e-12);
  // No filter: the added mass of words 37-72 acts like the structural mass.
  INIT_LPFILT(0, 1, 10.0f, 0.1f, 6, ierr);
  KINFOR({0, 0, 0, 1, mass, added, kIdentity, statew, vel, elements, kGamini}, 0.1, f, 1, 6, ierr);
  EXPECT_NEAR(f[1], 0.0, 1e-12);
  // Blocked filter: the filtered velocities are zero and only A (w x v) is left, here 3 w x v.
  INIT_LPFILT(2, 1, 10.0f, 0.1f, 6, ierr);
  KINFOR({0, 0, 0, 1, mass, added, kIdentity, statew, vel, elements, kGamini}, 0.1, f, 1, 6, ierr);
  EXPECT_NEAR(f[1], 3.0 * 0.5, 1e-12);
  // Code 0 with words 37-72 empty: the rigid part only.
  KINFOR({0, 0, 0, 0, bare, added, kIdentity, statew, vel, elements, kGamini}, 0.1, f, 1, 6, ierr);
  EXPECT_EQ(f, rigid);
  EXPECT_EQ(ierr, 0);
}

// Codes 2 (element plus body added mass) and 3 (elements only) with a blocked filter: only
// A (w x v) is left, and w x v = (0, 0.5, 0) picks column 2 of the tt and rt blocks (words 4-6
// and 13-15, stored by columns); every other word differs, so a row read instead would show.
TEST_F(VelocityFilterTest, AddedMassBlocksAreReadByColumns) {
  const auto bare = mass_array(10.0f, {2, 2, 5});
  std::array<float, 36> added{}, elements{};
  const View1 e{elements}, a{added};
  for (I32 i = 1; i <= 36; ++i) e(i) = 100.0f + static_cast<float>(i);
  a(4) = 0.5f, a(5) = 0.25f, a(6) = 0.125f;
  const std::array<double, 12> statew{};
  const std::array<double, 6> vel{1.0, 0, 0, 0, 0, 0.5};
  struct Case {
    I32 code;
    std::array<double, 6> expected;
  };
  const Case cases[] = {{2, {52.25, 52.625, 53.0625, 56.5, 57.0, 57.5}},
                        {3, {52.0, 52.5, 53.0, 56.5, 57.0, 57.5}}};
  I32 ierr = 0;
  INIT_LPFILT(2, 1, 10.0f, 0.1f, 6, ierr);
  for (const Case& c : cases) {
    std::array<double, 6> f{};
    KINFOR({0, 0, 0, c.code, bare, added, kIdentity, statew, vel, elements, kGamini}, 0.1, f, 1,
           6, ierr);
    for (std::size_t j = 0; j < 6; ++j) EXPECT_DOUBLE_EQ(f.at(j), c.expected.at(j)) << c.code;
  }
  EXPECT_EQ(ierr, 0);
}

}  // namespace
}  // namespace orva::velocity_filter_test
