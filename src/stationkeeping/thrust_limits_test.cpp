// Thrust magnitude and direction limits on first-model thruster records built by hand.
#include "stationkeeping/thrust_limits.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "stationkeeping/thrust_allocation.h"
#include "stationkeeping/thruster_test_records.h"

namespace orva::thrust_limits_test {
namespace {

using I32 = std::int32_t;
using ThrustLimitsTest = test_support::FolderConsoleTest;
using thruster_test::Thrusters;
constexpr I32 kLpu = 6;
constexpr float kPi = 3.1415927f;

// Surge, sway and yaw that thrust T at direction ALPHA produces (fixed thrusters push along
// their record direction).
std::array<double, 3> produced(Thrusters& s, const std::vector<float>& t,
                               const std::vector<float>& alpha) {
  std::array<double, 3> f{};
  for (I32 i = 1; i <= s.n; ++i) {
    const I32 type = s.integer(i, 1);
    const double a = type >= 4 && type <= 7 ? View1{alpha}(i) : s.real(i, 5);
    const double fx = View1{t}(i) * std::cos(a), fy = View1{t}(i) * std::sin(a);
    f[0] += fx;
    f[1] += fy;
    f[2] += s.real(i, 2) * fy - s.real(i, 3) * fx;
  }
  return f;
}

// The unconstrained allocation of DEMAND, as the limits get it.
struct Case {
  Thrusters s;
  std::vector<float> t, alpha, bias;
  std::array<float, 3> demand{};
  std::array<I32, 3> ifo = {1, 1, 1};
  float factor = -1;
  I32 ierr = 0;

  void allocate(std::array<float, 3> d) {
    demand = d;
    std::vector<float> p(3 * kAllocLd), b(3 * kAllocLd), w(kAllocLd), td(kAllocLd);
    ALLINI(s.kthr, s.rthr, s.ithr, s.irthr, s.n, kAllocLd, ifo, p, b, w, kLpu, ierr);
    ALLOC_THR(s.kthr, s.rthr, s.ithr, s.irthr, s.n, kAllocLd, p, demand, td, kLpu, ierr);
    t.assign(static_cast<std::size_t>(s.n), 0);
    alpha.assign(static_cast<std::size_t>(s.n), 0);
    bias.assign(static_cast<std::size_t>(2 * s.n), 0);
    for (I32 i = 1; i <= s.n; ++i) {
      View1{t}(i) = View1{td}(2 * i - 1);
      View1{alpha}(i) = View1{td}(2 * i);
    }
  }
  void magn(I32 mode = 1) {
    LIMIT_MAGN(s.kthr, s.rthr, s.ithr, s.irthr, s.n, demand, mode, ifo, t, alpha, bias, factor,
               kLpu, ierr);
  }
  void dir(I32 mode = 1) {
    LIMIT_DIR(s.kthr, s.rthr, s.ithr, s.irthr, s.n, demand, t, alpha, bias, mode, ifo, kLpu,
              ierr);
  }
};

// Two bow tunnels (the first weak: maximum 100, its weight factor 10 gives both the same
// weight), two turnable stern thrusters and a fixed main propeller.
Case vessel() {
  Case c;
  c.s.add(1, 40, 0, kPi / 2, 10, 100);
  c.s.add(1, 36, 0, kPi / 2, 1, 1000);
  c.s.add(4, -35, 6, 0, 1, 1000);
  c.s.add(4, -35, -6, 0, 1, 1000);
  c.s.add(2, -45, 0, 0, 1, 1000);
  return c;
}

TEST_F(ThrustLimitsTest, InsideTheBoundsNothingChanges) {
  Case c = vessel();
  c.allocate({200, 50, 1000});
  const std::vector<float> t = c.t, alpha = c.alpha, r = c.s.rthr;
  c.magn();
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.factor, 1.0f);
  EXPECT_EQ(c.t, t);
  EXPECT_EQ(c.alpha, alpha);
  EXPECT_EQ(c.s.rthr, r);
}

TEST_F(ThrustLimitsTest, ExcessGoesToTheOthersWithTheForcesKept) {
  Case c = vessel();
  // The weak tunnel pushes to port at about 1.5 times its bound.
  c.allocate({170, -204, -15300});
  ASSERT_LT(c.t[0], -150.0f);
  const std::array<double, 3> before = produced(c.s, c.t, c.alpha);
  const std::vector<I32> k = c.s.kthr;
  const std::vector<float> r = c.s.rthr;
  c.magn();
  ASSERT_EQ(c.ierr, 0);
  EXPECT_EQ(c.factor, 1.0f);
  EXPECT_NEAR(c.t[0], -100.0f, 1e-3f);
  const std::array<double, 3> after = produced(c.s, c.t, c.alpha);
  for (std::size_t k3 = 0; k3 < 3; ++k3) {
    EXPECT_NEAR(after[k3], before[k3], 1e-5 * 15300) << k3;
  }
  for (I32 i = 2; i <= 5; ++i) EXPECT_LE(std::fabs(View1{c.t}(i)), c.s.real(i, 24) * 1.0001f);
  EXPECT_EQ(c.s.kthr, k);  // the frozen types are put back
  EXPECT_EQ(c.s.rthr, r);
}

TEST_F(ThrustLimitsTest, WithoutSpareFreedomTheAllocationIsScaled) {
  Case c;
  c.s.add(1, 40, 0, kPi / 2, 1, 100);
  c.s.add(2, -45, 0, 0, 1, 500);
  c.s.add(1, -40, 0, kPi / 2, 1, 100);
  c.allocate({100, 300, 0});
  ASSERT_GT(c.t[0], 100.0f);
  c.magn();
  ASSERT_EQ(c.ierr, 0);
  EXPECT_LT(c.factor, 1.0f);
  EXPECT_GT(c.factor, 0.5f);
  for (I32 i = 1; i <= 3; ++i) EXPECT_LE(View1{c.t}(i), c.s.real(i, 24) * 1.0001f) << i;
}

TEST_F(ThrustLimitsTest, AZeroBoundRemovesTheThruster) {
  Case c = vessel();
  c.s.real(1, 23) = 0;  // the weak tunnel may only push to starboard
  c.allocate({100, -120, -9000});
  ASSERT_LT(c.t[0], 0.0f);
  const std::array<double, 3> before = produced(c.s, c.t, c.alpha);
  const std::vector<float> r = c.s.rthr;
  c.magn();
  ASSERT_EQ(c.ierr, 0);
  EXPECT_EQ(c.t[0], 0.0f);
  EXPECT_EQ(c.factor, 1.0f);
  const std::array<double, 3> after = produced(c.s, c.t, c.alpha);
  for (std::size_t k3 = 0; k3 < 3; ++k3) EXPECT_NEAR(after[k3], before[k3], 0.05) << k3;
  EXPECT_EQ(c.s.rthr, r);  // the weight is back
}

TEST_F(ThrustLimitsTest, DirectionKeepingFallbackScalesTheHorizontalDemand) {
  // Symmetric tunnels take no part in surge: their range of the horizontal scale is unbounded.
  Case c;
  c.s.add(1, 40, 0, kPi / 2, 1, 100);
  c.s.add(1, -40, 0, kPi / 2, 1, 100);
  c.s.add(4, -35, 6, 0, 1, 200);
  c.s.add(4, -35, -6, 0, 1, 200);
  c.allocate({600, 0, 2000});
  c.magn(2);
  ASSERT_EQ(c.ierr, 0);
  EXPECT_LT(c.factor, 1.0f);
  EXPECT_EQ(c.demand[1], 0.0f);
  EXPECT_GT(c.demand[0], 0.0f);
  EXPECT_LT(c.demand[0], 600.0f);
  EXPECT_EQ(c.demand[2], 2000.0f);
  for (I32 i = 1; i <= 4; ++i) {
    EXPECT_TRUE(std::isfinite(View1{c.t}(i)));
    EXPECT_LE(std::fabs(View1{c.t}(i)), c.s.real(i, 24) * 1.001f) << i;
  }
}

// Error returns leave the records as they came.
TEST_F(ThrustLimitsTest, FailuresRestoreTheRecords) {
  // Thrusters on one line along x allocate no sway: no independent sway row.
  Case c;
  for (I32 i = 1; i <= 5; ++i) c.s.add(4, 10.0f * static_cast<float>(i), 0, 0, 1, 100);
  c.t = {150, 20, 20, 20, 20};
  c.alpha = {0, 0, 0, 0, 0};
  c.bias.assign(10, 0);
  c.demand = {230, 0, 0};
  const std::vector<I32> k = c.s.kthr;
  const std::vector<float> r = c.s.rthr;
  c.magn();
  EXPECT_EQ(c.ierr, -1);
  EXPECT_TRUE(shown("LIMIT_MAGN")) << output();
  EXPECT_TRUE(shown("FREEDOM 2")) << output();
  EXPECT_EQ(c.s.kthr, k);
  EXPECT_EQ(c.s.rthr, r);
  // Two rudder thrusters with sectors: refused after the first was tried.
  Case d;
  for (const float y : {5.0f, -5.0f}) {
    d.s.add(6, -40, y, 0, 1, 300, -50);
    d.s.integer(d.s.n, 8) = 2;
    d.s.real(d.s.n, 27) = -kPi, d.s.real(d.s.n, 28) = 0.2f;    // starts
    d.s.real(d.s.n, 29) = -0.2f, d.s.real(d.s.n, 30) = kPi;    // stops
    d.s.real(d.s.n, 31) = 1;                                   // rudder coefficient
  }
  d.s.add(4, 30, 0, 0, 1, 300);
  d.allocate({100, 20, 0});
  d.alpha[0] = 0.5f;
  const std::vector<I32> dk = d.s.kthr;
  const std::vector<float> dr = d.s.rthr;
  clear_output();
  d.dir();
  EXPECT_EQ(d.ierr, -1);
  EXPECT_TRUE(shown("LIMIT_DIR")) << output();
  EXPECT_TRUE(shown("8000")) << output();
  EXPECT_EQ(d.s.kthr, dk);
  EXPECT_EQ(d.s.rthr, dr);
}

TEST_F(ThrustLimitsTest, TooManyThrustersAreRefused) {
  Case c;
  for (I32 i = 1; i <= 21; ++i) c.s.add(4, static_cast<float>(i), 0);
  c.t.assign(21, 500);
  c.alpha.assign(21, 0);
  c.bias.assign(42, 0);
  c.magn();
  EXPECT_EQ(c.ierr, -1);
  EXPECT_TRUE(shown(" LIMIT_MAGN: To little local memory")) << output();
  c.ierr = 0;
  c.dir();
  EXPECT_EQ(c.ierr, -1);
  EXPECT_TRUE(shown(" Too little local space (MTHR) reserved")) << output();
}

// A main screw with rudder (sectors in rudder angle: -pi..-0.2 and 0.2..pi, coefficient 1) and
// two turnable thrusters forward.
Case rudder_case(float alpha) {
  Case c;
  c.s.add(6, -40, 0, 0, 1, 300, -30);
  c.s.integer(1, 8) = 2;
  c.s.real(1, 27) = -kPi, c.s.real(1, 28) = 0.2f;
  c.s.real(1, 29) = -0.2f, c.s.real(1, 30) = kPi;
  c.s.real(1, 31) = 1;
  c.s.add(4, 30, 5, 0, 1, 100);
  c.s.add(4, 30, -5, 0, 1, 100);
  c.allocate({-120, 0, 0});
  c.alpha[0] = alpha;
  return c;
}

TEST_F(ThrustLimitsTest, RudderOutsideItsSectorsIsLeftAlone) {
  Case c = rudder_case(0.1f);
  const std::vector<float> t = c.t, alpha = c.alpha;
  c.dir();
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.t, t);
  EXPECT_EQ(c.alpha, alpha);
}

TEST_F(ThrustLimitsTest, SectorLimitAtPiGivesTheReverseCapacity) {
  Case c = rudder_case(0.5f);
  const std::vector<float> r = c.s.rthr;
  c.dir();
  ASSERT_EQ(c.ierr, 0);
  // Pushing astern at its reverse capacity |Tmin| = 30 at most.
  EXPECT_NEAR(std::fabs(c.alpha[0]), kPi, 1e-5f);
  EXPECT_GT(c.t[0], 0.0f);
  EXPECT_LE(c.t[0], 30.0f * 1.0001f);
  const std::array<double, 3> f = produced(c.s, c.t, c.alpha);
  EXPECT_NEAR(f[0], -120, 0.05);
  EXPECT_EQ(c.s.rthr, r);
}

}  // namespace
}  // namespace orva::thrust_limits_test
