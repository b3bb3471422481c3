// The two thruster force models and the thrust polar form, on records built by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "stationkeeping/thrust_polar.h"
#include "stationkeeping/thruster_models.h"

namespace orva::thruster_models_test {
namespace {

using I32 = std::int32_t;
using ThrusterModelsTest = test_support::FolderConsoleTest;
constexpr I32 kLpu = 6;
constexpr float kPi = 3.1415927f;
constexpr float kDeg = kPi / 180.0f;

// ---- Model 1 -------------------------------------------------------------------------------

// Limit set 2: minimum thrust word 23, maximum 24, one-point efficiency 28, table from 27.
struct Model1 {
  std::vector<I32> k = std::vector<I32>(14);
  std::vector<float> r = std::vector<float>(40);
  explicit Model1(I32 kind) {
    View1{k}(1) = kind;
    View1{k}(3) = 1;
    View1{k}(6) = 2;
    View1{r}(24) = 100;
    View1{r}(28) = 1;
  }
  float& operator()(I32 w) { return View1{r}(w); }
  I32 step(float thrust, float direction, float dt) {
    (*this)(16) = thrust;
    (*this)(17) = direction;
    I32 ierr = 0;
    THRDYN(k, r, View1{r}.span(16, 2), dt, kLpu, ierr);
    return ierr;
  }
};

TEST_F(ThrusterModelsTest, FirstModelThrustFollowsTheCommandWithinRateBandAndLimits) {
  Model1 t(1);
  t(8) = 10;  // 10 s from minimum to maximum thrust
  for (int i = 1; i <= 4; ++i) {
    ASSERT_EQ(t.step(100, 0, 0.5f), 0);
    EXPECT_FLOAT_EQ(t(6), 5.0f * static_cast<float>(i));
  }
  // Without a rate the command is taken at once, clipped to the limits.
  t(8) = 0;
  t.step(150, 0, 0.5f);
  EXPECT_EQ(t(6), 100);
  t.step(-10, 0, 0.5f);
  EXPECT_EQ(t(6), 0);
  // Inside the dead band (10 % of 100) nothing moves, even far from the limits.
  t(6) = 50;
  t(9) = 0.1f;
  t.step(59, 0, 0.5f);
  EXPECT_EQ(t(6), 50);
  t.step(61, 0, 0.5f);
  EXPECT_EQ(t(6), 61);
  // A fixed thruster keeps its direction and scales its limits by its efficiency factor.
  t(9) = 0;
  t(28) = 0.5f;
  t(5) = 0.3f;
  t.step(100, 2.0f, 0.5f);
  EXPECT_EQ(t(6), 50);
  EXPECT_EQ(t(5), 0.3f);
}

TEST_F(ThrusterModelsTest, FirstModelTurnsTheShortWay) {
  Model1 t(4);
  t(11) = 1;  // rad/s
  t(5) = 170 * kDeg;
  ASSERT_EQ(t.step(0, -170 * kDeg, 1.0f), 0);
  EXPECT_NEAR(t(5), -170 * kDeg, 1e-5);
  EXPECT_GT(t(5), -kPi);
  // At most the turning speed per step.
  t(5) = 0;
  t.step(0, 1.5f, 0.5f);
  EXPECT_FLOAT_EQ(t(5), 0.5f);
  // A change below the smallest one does not move it.
  t(10) = 0.1f;
  t.step(0, 0.55f, 0.5f);
  EXPECT_FLOAT_EQ(t(5), 0.5f);
  // A two-point efficiency table: 0.5 at -pi, 1 at pi, so 0.75 at 0 scales the maximum.
  Model1 e(4);
  View1{e.k}(7) = 2;
  e(11) = 10;
  e(27) = -kPi;
  e(28) = kPi;
  e(29) = 0.5f;
  e(30) = 1.0f;
  ASSERT_EQ(e.step(100, 0, 1.0f), 0);
  EXPECT_NEAR(e(6), 75, 1e-4);
}

// The static program's first model: the rates, the dead band and the smallest direction change
// are dynamics and do not hold it back; the thrust limits, scaled by the efficiency of the
// commanded direction, do.
TEST_F(ThrusterModelsTest, FirstModelInTheStaticProgramStandsAtItsClippedCommand) {
  struct Case {
    float command, direction, thrust;
  };
  // Two-point efficiency table: 0.5 at -pi, 1 at pi, so 0.75 at 0 and 0.875 at pi / 2.
  for (const Case& c : {Case{50, 0, 50}, Case{150, 0, 75}, Case{150, kPi / 2, 87.5f},
                        Case{-10, 0, 0}, Case{74, 2.5f * kPi, 74}}) {
    Model1 t(4);
    View1{t.k}(7) = 2;
    t(8) = 5;       // 5 s from minimum to maximum thrust
    t(9) = 0.5f;    // a dead band of half the range
    t(10) = 0.01f;  // smallest direction change
    t(11) = 0.1f;   // turning speed, rad/s
    t(27) = -kPi;
    t(28) = kPi;
    t(29) = 0.5f;
    t(30) = 1.0f;
    t(6) = 40;
    t(16) = c.command;
    t(17) = c.direction;
    I32 ierr = 0;
    thruster_at_command(t.k, t.r, View1{t.r}.span(16, 2), kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(t(6), c.thrust, 1e-4) << c.command << " " << c.direction;
    // The direction in (-pi, pi].
    EXPECT_NEAR(std::remainder(t(5) - c.direction, 2 * kPi), 0.0f, 1e-5) << c.direction;
    EXPECT_GT(t(5), -kPi);
    EXPECT_LE(t(5), kPi);
  }
  // A fixed thruster keeps its direction and scales its limits by its efficiency factor.
  Model1 f(1);
  f(28) = 0.5f;
  f(5) = 0.3f;
  f(16) = 80;
  f(17) = 2;
  I32 ierr = 0;
  thruster_at_command(f.k, f.r, View1{f.r}.span(16, 2), kLpu, ierr);
  EXPECT_EQ(f(6), 50);
  EXPECT_EQ(f(5), 0.3f);
}

// A demand beyond the first model's limits, scaled by the efficiency at the present direction.
TEST_F(ThrusterModelsTest, FirstModelDemandBeyondItsLimitsIsTold) {
  struct Case {
    float command, direction;
    I32 side;
    float limit;
  };
  // Two-point efficiency table: 0.5 at -pi, 1 at pi, so 0.75 at 0; limits -20 .. 100.
  for (const Case& c : {Case{80, 0, 1, 75}, Case{74, 0, 0, 0}, Case{80, kPi, 0, 0},
                        Case{-20, 0, -1, -15}, Case{-15, 0, 0, 0}}) {
    Model1 t(4);
    View1{t.k}(7) = 2;
    t(23) = -20;
    t(27) = -kPi;
    t(28) = kPi;
    t(29) = 0.5f;
    t(30) = 1.0f;
    t(5) = c.direction;
    t(16) = c.command;
    float command = 0, limit = 0;
    I32 ierr = 0;
    EXPECT_EQ(thrust_beyond_limit(t.k, t.r, 1, command, limit, kLpu, ierr), c.side) << c.command;
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(command, c.command);
    EXPECT_NEAR(limit, c.limit, 1e-4) << c.command;
  }
  // A thruster that is not working is demanded nothing.
  Model1 off(1);
  View1{off.k}(3) = 0;
  off(16) = 500;
  float command = 0, limit = 0;
  I32 ierr = 0;
  EXPECT_EQ(thrust_beyond_limit(off.k, off.r, 1, command, limit, kLpu, ierr), 0);
}

// ---- Model 2 -------------------------------------------------------------------------------

// 22 fixed reals, a forward and a reverse table of two points each (J 0..1).
struct Model2 {
  std::vector<I32> k = std::vector<I32>(14);
  std::vector<float> r = std::vector<float>(40);
  std::array<float, 3> pos{};
  std::array<float, 9> gamma{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::array<float, 6> vel{};
  std::vector<I32> isys = std::vector<I32>(100);
  I32 mode = 3;
  explicit Model2(I32 kind, I32 model = 1) {
    View1{k}(1) = kind;
    View1{k}(3) = 1;
    View1{k}(6) = model;
    View1{k}(11) = 2;
    View1{k}(12) = 2;
    View1{k}(13) = 22;
    for (auto [w, v] : std::initializer_list<std::pair<I32, float>>{
             {7, 5}, {8, 2}, {10, 100}, {11, 0}, {12, 200}, {14, 2}, {15, 1}, {16, 1}, {17, 1},
             {18, 0.8f}, {19, 0.8f},
             // forward: J 0, 1; KT 0.5, 0.1; KQ 0.05, 0.02; reverse: KT 0.4, 0.2; KQ 0.04, 0.03
             {23, 0}, {24, 1}, {25, 0.5f}, {26, 0.1f}, {27, 0.05f}, {28, 0.02f}, {29, 0},
             {30, 1}, {31, 0.4f}, {32, 0.2f}, {33, 0.04f}, {34, 0.03f}}) {
      View1{r}(w) = v;
    }
  }
  float& operator()(I32 w) { return View1{r}(w); }
  I32 step(float command, float dt) {
    (*this)(20) = command;
    I32 ierr = 0;
    THRDYN2(k, r, pos, gamma, vel, 0.0f, dt, 1.025f, 1, 1, mode, isys, 0, WaveKinematicsSlot{},
            kLpu, ierr);
    return ierr;
  }
};

TEST_F(ThrusterModelsTest, SecondModelReachesTheCommandOnTheBollardCurve) {
  Model2 t(1);
  ASSERT_EQ(t.step(0, 0.1f), 0);
  EXPECT_EQ(t(6), 0);
  EXPECT_EQ(t(22), 0);
  const float c = 100, rho = 1.025f, d4 = 16, kt0 = 0.5f;
  const float nc = std::sqrt(c / (rho * d4 * kt0));
  float previous = 0;
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(t.step(c, 0.1f), 0);
    const float n = t(22);
    EXPECT_EQ(t(6), 1.0f * rho * d4 * (kt0 * 1.0f) * n * std::fabs(n)) << i;
    if (i < 20) {
      EXPECT_GT(n, previous);
    }
    previous = n;
  }
  EXPECT_NEAR(t(22), nc, 1e-3 * nc);
  EXPECT_NEAR(t(6), c, 1e-3 * c);
}

TEST_F(ThrusterModelsTest, SecondModelInflowLowersTheThrustCoefficient) {
  struct Case {
    std::array<float, 6> vel;
    float y, kt;
  };
  // Surge 1 at n 2, D 2: J 0.25 and KT 0.4; a yaw rate that cancels the surge at the thruster:
  // J 0 and KT 0.5.
  for (const Case& c : {Case{{1, 0, 0, 0, 0, 0}, 0, 0.4f}, Case{{1, 0, 0, 0, 0, 0.5f}, 2, 0.5f}}) {
    Model2 t(1);
    t.vel = c.vel;
    t(3) = c.y;
    t(22) = 2;
    ASSERT_EQ(t.step(100, 1e-4f), 0);
    const float n = t(22);
    EXPECT_NEAR(t(6) / (1.025f * 16 * n * n), c.kt, 1e-4);
  }
}

TEST_F(ThrusterModelsTest, StaticProgramTakesTheClippedCommandAndDirection) {
  struct Case {
    float command, fmin, thrust;
  };
  for (const Case& c : {Case{300, 0, 200}, Case{100, 0, 100}, Case{-100, -80, -80},
                        Case{-50, -80, -50}}) {
    Model2 t(5);
    t.mode = 2;
    t(11) = c.fmin;
    t(21) = 1.0f;
    ASSERT_EQ(t.step(c.command, 0.1f), 0);
    EXPECT_NEAR(t(6), c.thrust, 1e-3 * std::fabs(c.thrust)) << c.command;
    EXPECT_EQ(t(5), 1.0f);
  }
}

TEST_F(ThrusterModelsTest, SecondModelTurnsTheShortWayAfterWholeTurns) {
  Model2 t(4);
  t(9) = 0;  // no azimuth lag
  t(5) = 10;
  t(21) = 0;
  ASSERT_EQ(t.step(0, 1.0f), 0);
  // From 10 rad the short way to 0 is +2.57 rad (not -3.72): it ends on the command.
  EXPECT_NEAR(t(5), 0, 1e-5);
  t(10) = 1;
  t(5) = 10;
  t.step(0, 1.0f);
  EXPECT_NEAR(t(5), 11 - 4 * kPi, 1e-5);
  EXPECT_GT(t(5), -kPi);
  EXPECT_LE(t(5), kPi);
  // With an azimuth time constant the turn is the lagged share of the difference.
  t(9) = 2;
  t(10) = 100;
  t(5) = 0.5f;
  t.step(0, 1.0f);
  EXPECT_NEAR(t(5), 0.5f * std::exp(-0.5f), 1e-6);
}

TEST_F(ThrusterModelsTest, SecondModelRefusesDataWithoutAFiniteThrust) {
  // A tunnel thruster with the propeller polynomials.
  Model2 tunnel(3, 0);
  EXPECT_EQ(tunnel.step(10, 0.1f), -1);
  EXPECT_TRUE(shown("               Programming error:Internal thruster model does not "
                    "accommodate tunnel thrusters"));
  EXPECT_TRUE(shown("THRFOR"));
  EXPECT_TRUE(shown("THRDYN"));
  clear_output();
  struct Case {
    I32 word;
    float value;
    const char* label;
  };
  for (const Case& c : {Case{16, 0, "30"}, Case{25, 0, "30"}, Case{8, 0, "40"}, Case{7, -1, "40"}}) {
    Model2 t(1);
    t(6) = 12;
    t(c.word) = c.value;
    EXPECT_EQ(t.step(50, 0.1f), -1);
    EXPECT_EQ(t(6), 12);
    EXPECT_TRUE(shown(c.label));
    clear_output();
  }
}

// ---- Polar form and sectors ----------------------------------------------------------------

TEST(ThrustPolar, RotatableAndFixedThrusters) {
  // Three first-model thrusters of 10 integer and 10 real words: rotatable, fixed at 0.3 rad,
  // main screw with rudder.
  std::vector<I32> k(30);
  std::vector<float> r(30);
  View1{k}(1) = 4;
  View1{k}(11) = 1;
  View1{k}(21) = 6;
  View1{r}(15) = 0.3f;
  const std::array<I32, 3> ik = {1, 11, 21}, ir = {1, 11, 21};
  const std::array<float, 6> f = {0, 0, -3, 5, 3, 4};
  std::array<float, 3> t{}, a{};
  POLARTHRUST(k, r, ik, ir, 3, f, t, a);
  EXPECT_EQ(t, (std::array<float, 3>{0, -3, 5}));
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[1], 0.3f);
  EXPECT_FLOAT_EQ(a[2], std::atan2(4.0f, 3.0f));

  // Second model: modes in the DP record (no lines, no hawsers), blocks of 11 reals from word 6.
  std::vector<I32> kdyn(40);
  std::vector<float> rdyn(40);
  View1{kdyn}(20) = 5;
  View1{kdyn}(25) = 2;   // thrusters
  View1{kdyn}(26) = 11;  // reals per thruster
  View1{kdyn}(27) = 2;   // thruster 1 rotatable
  View1{kdyn}(29) = 1;
  View1{rdyn}(5 + 11 + 4) = -0.7f;
  const std::array<float, 4> f2 = {3, 4, -3, 5};
  std::array<float, 2> t2{}, a2{};
  POLARTHRUST2(kdyn, rdyn, 2, f2, t2, a2);
  EXPECT_EQ(t2, (std::array<float, 2>{5, -3}));
  EXPECT_EQ(a2[1], -0.7f);
}

TEST(ThrustPolar, ForbiddenSectors) {
  struct Case {
    float start, stop, angle;
    I32 inside;
    float out;
  };
  for (const Case& c : {Case{350, 10, 355, 0, 355}, Case{350, 10, 5, 0, 5},
                        Case{-10, 10, 355, 1, -10}, Case{-10, 10, 10, 0, 10},
                        Case{-10, 10, 4, 1, 10}}) {
    const std::array<float, 1> s1 = {c.start * kDeg}, s2 = {c.stop * kDeg};
    float out = 0;
    I32 inside = -1;
    THRZON(1, s1, s2, c.angle * kDeg, out, inside);
    EXPECT_EQ(inside, c.inside) << c.angle;
    EXPECT_FLOAT_EQ(out, c.out * kDeg) << c.angle;
  }
}

TEST(ThrustPolar, CommandsWithBoundsAndTotalLimit) {
  // Two rotatable thrusters, limit set 2 (bounds at words 23, 24), no efficiency table; the
  // second has one forbidden sector 70..100 degrees (words 27, 28).
  std::vector<I32> k(20);
  std::vector<float> r(60);
  for (I32 i : {1, 11}) {
    View1{k}(i) = 4;
    View1{k}(i + 5) = 2;
  }
  View1{k}(18) = 1;
  View1{r}(24) = 10;
  View1{r}(20 + 24) = 10;
  View1{r}(20 + 27) = 70 * kDeg;
  View1{r}(20 + 28) = 100 * kDeg;
  const std::array<I32, 2> ik = {1, 11}, ir = {1, 21};
  const auto run = [&](std::array<I32, 3> ifo, I32 ilim, float tmax) {
    std::array<float, 4> f = {12, 0, 0, 5};
    I32 ierr = 0;
    THRCMD(k, r, ik, ir, 2, f, ifo, ilim, tmax, 1, kLpu, ierr);
    return f;
  };
  // One direction allocated: thrust clamped to 10; the second turned out of its sector.
  std::array<float, 4> f = run({1, 0, 0}, 0, 0);
  EXPECT_EQ(f[0], 10);
  EXPECT_EQ(f[2], 5);
  EXPECT_FLOAT_EQ(f[3], 100 * kDeg);
  // All three allocated: no clamping; the total limit scales by the sum before clamping.
  f = run({1, 1, 1}, 1, 8.5f);
  EXPECT_FLOAT_EQ(f[0], 12 * 8.5f / 17);
  EXPECT_FLOAT_EQ(f[2], 5 * 8.5f / 17);
  f = run({1, 1, 1}, 1, 20);
  EXPECT_EQ(f[0], 12);
}

}  // namespace
}  // namespace orva::thruster_models_test
