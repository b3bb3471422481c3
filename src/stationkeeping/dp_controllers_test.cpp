// Measured hawser forces and the PID and velocity controllers, on records built by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "signal/random.h"
#include "stationkeeping/dp_controllers.h"
#include "stationkeeping/measured_hawsers.h"

namespace orva::dp_controllers_test {
namespace {

using I32 = std::int32_t;
using ControllersTest = test_support::FolderConsoleTest;
constexpr float kPi = 3.1415927f;
constexpr I32 kNikcpl = 40;

// ---- Measured hawsers ----------------------------------------------------------------------

// A body with hawsers on coupling 1 (fixed elongation, force at RCPL 11-12) and coupling 2
// (simple wire, force at RCPL 30-31).
struct Hawsers {
  std::vector<I32> kdyn = std::vector<I32>(40);
  std::vector<float> rdyn = std::vector<float>(120);
  std::vector<I32> kcpl = std::vector<I32>(2 * kNikcpl);
  std::vector<double> rcpl = std::vector<double>(40);
  std::array<float, 12> state{};
  std::array<float, 3> result{9, 9, 9};
  Hawsers() {
    View1{kcpl}(5) = 1;
    View1{kcpl}(6) = 1;
    View1{kcpl}(kNikcpl + 5) = 2;
    View1{kcpl}(kNikcpl + 6) = 21;
  }
  // Hawser m on coupling c with sign f, seed, sigma and attachment (x, y) (model 1 layout).
  void hawser(I32 m, I32 c, I32 f, I32 seed, float sigma, float x, float y) {
    View1{kdyn}(24) = std::max(View1{kdyn}(24), m);
    View1{kdyn}(22 + 3 * m) = seed;
    View1{kdyn}(23 + 3 * m) = c;
    View1{kdyn}(24 + 3 * m) = f;
    View1{rdyn}(85 + 3 * m) = sigma;
    View1{rdyn}(86 + 3 * m) = x;
    View1{rdyn}(87 + 3 * m) = y;
  }
  I32 seed(I32 m) { return View1{kdyn}(22 + 3 * m); }
  void run() { MEHAF(state, kdyn, rdyn, kcpl, rcpl, kNikcpl, result); }
};

TEST_F(ControllersTest, MeasuredHawsersRotateTheCouplingForceIntoBodyAxes) {
  Hawsers none;
  none.run();
  EXPECT_EQ(none.result, (std::array<float, 3>{0, 0, 0}));

  Hawsers h;
  View1{h.rcpl}(11) = 3;
  View1{h.rcpl}(12) = 4;
  View1{h.rcpl}(30) = 1;
  View1{h.rcpl}(31) = 2;
  h.hawser(1, 1, -1, 77, 0, 10, 2);
  h.hawser(2, 2, 1, 78, 0, -5, 0);
  h.state[5] = kPi / 2;  // heading 90 degrees: (Fx, Fy) -> (Fy, -Fx)
  h.run();
  // Hawser 1: f F = (-3, -4) -> (-4, 3); hawser 2: (1, 2) -> (2, -1).
  EXPECT_NEAR(h.result[0], -4 + 2, 1e-5);
  EXPECT_NEAR(h.result[1], 3 - 1, 1e-5);
  EXPECT_NEAR(h.result[2], (10 * 3 - 2 * -4) + (-5 * -1 - 0 * 2), 1e-4);
  // The noise is drawn even without spread.
  EXPECT_NE(h.seed(1), 77);
  EXPECT_NE(h.seed(2), 78);
}

TEST_F(ControllersTest, EqualSeedsGiveEqualNoiseWhoeverDrewBefore) {
  const auto measure = [](I32 seed) {
    Hawsers h;
    h.hawser(1, 1, 1, seed, 2.0f, 0, 0);
    h.run();
    return h.result;
  };
  const std::array<float, 3> first = measure(12345);
  EXPECT_NE(first[0], 0.0f);
  I32 other = 5;
  for (int i = 0; i < 7; ++i) RANDOM(0.0f, 1.0f, 1, other);
  EXPECT_EQ(measure(12345), first);
  EXPECT_NE(measure(12346), first);
  // The spread is that of the noise: a long run of one hawser's draws.
  Hawsers h;
  h.hawser(1, 1, 1, 99, 1.0f, 0, 0);
  double sum = 0, sum2 = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    h.run();
    sum += h.result[0] + h.result[1];
    sum2 += h.result[0] * h.result[0] + h.result[1] * h.result[1];
  }
  EXPECT_NEAR(sum / (2 * n), 0.0, 0.03);
  EXPECT_NEAR(sum2 / (2 * n), 1.0, 0.05);
}

TEST_F(ControllersTest, SecondLayoutFindsTheHawserRealsBehindTheThrusterTable) {
  Hawsers h;
  View1{h.kdyn}(20) = 5;   // first word of the thruster table
  h.hawser(1, 1, 1, 7, 0, 0, 0);
  View1{h.kdyn}(28) = 2;   // thrusters
  View1{h.kdyn}(29) = 11;  // reals per thruster
  View1{h.rdyn}(5 + 22 + 43 + 1) = 4;  // x of hawser 1 (B + 1)
  View1{h.rcpl}(12) = 10;
  MEHAF2(h.state, h.kdyn, h.rdyn, h.kcpl, h.rcpl, kNikcpl, h.result);
  EXPECT_NEAR(h.result[1], 10, 1e-5);
  EXPECT_NEAR(h.result[2], 40, 1e-4);
}

// ---- Controllers ---------------------------------------------------------------------------

// The controller block (words 1-87) and the calls with its words.
struct Block {
  std::vector<float> w = std::vector<float>(87);
  std::array<float, 3> ref{}, xr{}, vref{}, f{};
  std::span<float> at(I32 word, I32 n) { return View1{w}.span(word, n); }
  float& operator()(I32 word) { return View1{w}(word); }
  void pid(std::array<float, 3> xm, float dt) {
    PIDSIM(xm, ref, xr, at(1, 9), at(10, 9), at(19, 9), at(28, 4), at(32, 2), at(34, 4),
           at(38, 2), at(40, 4), at(44, 2), at(46, 4), at(50, 2), at(52, 4), at(56, 2),
           at(58, 3), at(61, 6), at(67, 3), at(70, 6), at(76, 3), at(79, 3), at(82, 3),
           at(85, 3), dt, vref, f);
  }
  void vel(std::array<float, 3> xm, float dt) {
    VELPID(xm, ref, xr, at(1, 9), at(10, 9), at(28, 4), at(32, 2), at(34, 4), at(38, 2),
           at(40, 4), at(44, 2), at(46, 4), at(50, 2), at(52, 4), at(56, 2), at(58, 3),
           at(61, 6), at(67, 3), at(70, 6), at(76, 3), at(79, 3), at(82, 3), at(85, 3), dt,
           vref, f);
  }
  // Diagonal gain matrix at `word`.
  void gains(I32 word, float a, float b, float c) {
    (*this)(word) = a;
    (*this)(word + 4) = b;
    (*this)(word + 8) = c;
  }
  // Observers: position the input, velocity its difference quotient (A = [0 0; -1/DT 0],
  // B = (1, 1/DT)); or, with dt 0, position only.
  void observers(float dt) {
    for (I32 a : {40, 46, 52}) {
      (*this)(a + 1) = dt > 0 ? -1.0f / dt : 0.0f;
      (*this)(a + 4) = 1.0f;
      (*this)(a + 5) = dt > 0 ? 1.0f / dt : 0.0f;
    }
  }
};

TEST_F(ControllersTest, ProportionalControlInFilteredHeadingAxes) {
  Block b;
  b.observers(0);
  b.gains(1, 2, 3, 4);
  const float psi = kPi / 6;
  b.ref = {11, 2, psi};
  // Transparent wave filter (zero filters 1 and 2); from the third call on the held inputs
  // are those of a settled heading.
  for (int i = 0; i < 3; ++i) b.pid({1, 2, psi}, 0.1f);
  EXPECT_NEAR(b(83), psi, 1e-6);
  EXPECT_NEAR(b.f[0], 2 * 10 * std::cos(psi), 1e-4);
  EXPECT_NEAR(b.f[1], 3 * -10 * std::sin(psi), 1e-4);
  EXPECT_NEAR(b.f[2], 0, 1e-5);
  // A reference point off the origin adds the moment of the forces acting there.
  Block c = b;
  c.xr = {2, 1, 0};
  c.pid({1, 2, psi}, 0.1f);
  EXPECT_NEAR(c.f[2], 4 * 0 - 1 * c.f[0] + 2 * c.f[1], 1e-4);
  // The heading error is not wrapped: +179 against -179 degrees is 358 degrees.
  Block h;
  h.observers(0);
  h.gains(1, 0, 0, 1);
  h.ref = {0, 0, 179 * kPi / 180};
  for (int i = 0; i < 3; ++i) h.pid({0, 0, -179 * kPi / 180}, 0.1f);
  EXPECT_NEAR(h.f[2], 358 * kPi / 180, 1e-4);
}

TEST_F(ControllersTest, VelocityControllerIgnoresThePositionReference) {
  std::array<std::array<float, 3>, 2> results{};
  for (std::size_t i = 0; i < 2; ++i) {
    Block b;
    b.observers(0.1f);
    b.gains(1, 5, 5, 5);
    b.gains(10, 1, 1, 1);
    b.ref = {i == 0 ? 0.0f : 1000.0f, 50, 1};
    for (float x : {0.0f, 0.1f, 0.3f}) b.vel({x, 0, 0}, 0.1f);
    results[i] = b.f;
    // Moving forwards with VREF 0: the demand brakes.
    EXPECT_LT(b.f[0], 0.0f);
  }
  EXPECT_EQ(results[0], results[1]);
}

TEST_F(ControllersTest, ClosedLoopStepDecaysWithTheDesignDampingRatio) {
  const float kp = 1.0f, kd = 0.6f, dt = 0.01f;
  Block b;
  b.observers(dt);
  b.gains(1, kp, kp, kp);
  b.gains(10, kd, kd, kd);
  b.ref = {1, 0, 0};
  // A unit mass in surge, integrated semi-implicitly.
  double x = 0, v = 0;
  std::vector<double> peaks;
  double last = 0, before = 0;
  for (int step = 0; step < 4000; ++step) {
    b.pid({static_cast<float>(x), 0, 0}, dt);
    v += b.f[0] * dt;
    x += v * dt;
    const double e = x - 1.0;
    if (step > 1 && last > before && last > e && last > 0) peaks.push_back(last);
    before = last;
    last = e;
  }
  ASSERT_GE(peaks.size(), 2u);
  const double delta = std::log(peaks[0] / peaks[1]);
  const double zeta = delta / std::sqrt(4 * M_PI * M_PI + delta * delta);
  EXPECT_NEAR(zeta, kd / (2 * std::sqrt(kp)), 0.03 * kd / (2 * std::sqrt(kp)));
}

}  // namespace
}  // namespace orva::dp_controllers_test
