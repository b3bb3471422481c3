#include "numerics/position_estimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "numerics/rotations.h"

namespace orva::position_estimator_test {
namespace {

constexpr float kPi = 3.1415927f;

// The arguments of one observer with neutral data: unit masses, no forces, no lines.
struct Observer {
  std::vector<float> x = std::vector<float>(21, 0.0f);
  std::vector<float> xd = {0, 0, 0}, off = {0, 0}, fapp = {1, 2, 3}, fff = {0, 0, 0};
  std::vector<float> dmas = {1, 1, 1}, cq = {0, 0, 0}, gain = std::vector<float>(6, 0.0f);
  std::vector<float> kest = std::vector<float>(15, 0.0f), lfmat = std::vector<float>(9, 0.0f);
  std::vector<float> tau = std::vector<float>(3, 0.0f), innov = std::vector<float>(3, 0.0f);
  std::vector<float> g = std::vector<float>(14, -1.0f), vd = {0, 0, 0}, s = {0, 0, 0};
  std::vector<std::int32_t> idp = std::vector<std::int32_t>(30, 0);
  std::vector<float> rdp = std::vector<float>(30, 0.0f);
  float vref = 0.1f, dt = 0.5f;
  std::int32_t ictrl = 0, ibias = 1, iadapt = 1, nsamp = 0;

  Observer() {
    x[15] = 0.5f;
    x[16] = 0.6f;
    x[17] = 0.7f;
  }
  void step(const std::vector<float>& zm) {
    DYNPO(x, zm, xd, off, fapp, fff, dmas, cq, vref, gain, kest, lfmat, dt, ictrl, ibias, nsamp,
          tau, innov, g, vd, idp, rdp, iadapt, s);
  }
};

using EstimatorTest = test_support::FolderConsoleTest;

TEST_F(EstimatorTest, FirstSampleTakesTheMeasurementAndSetsTheRecordUp) {
  Observer o;
  o.x[3] = 9.0f;   // velocity, cleared
  o.x[12] = 9.0f;  // oscillator rate, cleared
  o.step({5.0f, -3.0f, 0.2f});
  EXPECT_EQ(o.x[0], 5.0f);
  EXPECT_EQ(o.x[1], -3.0f);
  EXPECT_EQ(o.x[2], 0.2f);
  EXPECT_EQ(o.x[3], 0.0f);
  EXPECT_EQ(o.x[12], 0.0f);
  EXPECT_EQ(o.nsamp, 1);
  EXPECT_FLOAT_EQ(o.g[0], 0.4f * 0.6f);
  EXPECT_FLOAT_EQ(o.g[1], 1.25f * 0.6f);
  for (int i = 2; i < 8; ++i) EXPECT_EQ(o.g[i], 0.0f);
  for (int i = 8; i < 11; ++i) EXPECT_FLOAT_EQ(o.g[i], 0.01f * 0.36f);
  EXPECT_EQ(o.g[11], 0.25f);
  EXPECT_EQ(o.g[12], 0.25f);
  EXPECT_EQ(o.g[13], 0.0003f);
  EXPECT_EQ(o.tau, o.fapp);
}

TEST_F(EstimatorTest, StartUpAveragesAndIgnoresWholeTurnsOfHeading) {
  Observer a, b;
  a.step({1.0f, 0.0f, 3.0f});
  b.step({1.0f, 0.0f, 3.0f});
  a.step({3.0f, 2.0f, -3.0f});          // across the +-pi seam
  b.step({3.0f, 2.0f, -3.0f + 2 * kPi});  // the same heading one turn on
  EXPECT_FLOAT_EQ(a.x[0], 2.0f);
  EXPECT_FLOAT_EQ(a.x[1], 1.0f);
  EXPECT_NEAR(a.x[2], PIPI(3.0f + 0.5f * PIPI(-3.0f - 3.0f)), 1e-6);
  EXPECT_NEAR(std::fabs(a.x[2]), kPi, 0.2f);  // mean of 3 and -3 rad is near pi, not 0
  EXPECT_NEAR(a.x[2], b.x[2], 1e-5);
  EXPECT_EQ(a.nsamp, 2);
}

TEST_F(EstimatorTest, CounterStopsAt301) {
  Observer o;
  o.nsamp = 300;
  o.step({0, 0, 0});
  EXPECT_EQ(o.nsamp, 301);
  o.step({0, 0, 0});
  EXPECT_EQ(o.nsamp, 301);
}

// A vessel lying still at one measured point: after the start-up the observer keeps its
// estimate there, through adaptation (counter 300 on) and with the control loop on.
TEST_F(EstimatorTest, StationaryVesselStaysEstimatedWhereItIs) {
  Observer o;
  o.fapp = {0, 0, 0};
  o.kest = {0.1f, 0.1f, 0.1f, 0.01f, 0.01f, 0.01f, 0.001f, 0.001f, 0.001f,
            0.05f, 0.05f, 0.05f, 0.01f, 0.01f, 0.01f};
  o.ictrl = 1;
  o.gain = {1, 1, 1, 2, 2, 2};
  o.xd = {5.0f, -3.0f, 0.2f};
  const std::vector<float> zm = {5.0f, -3.0f, 0.2f};
  for (int i = 0; i < 400; ++i) o.step(zm);
  EXPECT_EQ(o.nsamp, 301);
  EXPECT_NEAR(o.x[0], 5.0f, 1e-3);
  EXPECT_NEAR(o.x[1], -3.0f, 1e-3);
  EXPECT_NEAR(o.x[2], 0.2f, 1e-4);
  for (int i = 15; i < 18; ++i) {
    EXPECT_GE(o.x[i], o.g[0]);
    EXPECT_LE(o.x[i], o.g[1]);
  }
  for (float v : o.x) EXPECT_FALSE(std::isnan(v));
  for (float v : o.tau) EXPECT_NEAR(v, 0.0f, 1e-3);
}

TEST_F(EstimatorTest, HeadingJumpOfAWholeTurnChangesNothingWhenRunning) {
  Observer a, b;
  a.nsamp = b.nsamp = 21;
  a.x[2] = b.x[2] = 3.0f;
  a.step({0.1f, 0.2f, -3.1f});
  b.step({0.1f, 0.2f, -3.1f + 2 * kPi});
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a.innov[i], b.innov[i], 1e-5) << i;
  EXPECT_NEAR(a.innov[2], PIPI(-3.1f - 3.0f), 1e-5);
  EXPECT_NEAR(a.g[13], 0.995f * -1.0f + 0.005f * a.innov[2] * a.innov[2], 1e-6);
}

// Two vessels, each estimated at rest exactly on its own set point, with a restoring
// low-frequency model (force -(x - S) per unit mass): the second, sampled with its control
// loop off after the first vessel's sample, must keep pulling towards its own set point, so
// its prediction stays where it is (no force, no velocity). Against the first vessel's set
// point 20 m away it would be accelerated by 20 m/s^2 over the step.
TEST_F(EstimatorTest, EachVesselKeepsItsOwnSetPoint) {
  Observer a, b;
  for (Observer* o : {&a, &b}) {
    o->fapp = {0, 0, 0};
    o->lfmat = {-1, 0, 0, 0, -1, 0, 0, 0, -1};
    o->nsamp = 21;
    o->iadapt = 0;
    o->ictrl = 1;
  }
  a.xd = a.x = {10.0f, 0.0f, 0.0f};
  b.xd = b.x = {-10.0f, 0.0f, 0.0f};
  a.x.resize(21, 0.0f);
  b.x.resize(21, 0.0f);
  b.step({-10.0f, 0.0f, 0.0f});
  a.step({10.0f, 0.0f, 0.0f});
  b.ictrl = 0;
  for (int i = 0; i < 5; ++i) b.step({-10.0f, 0.0f, 0.0f});
  a.step({10.0f, 0.0f, 0.0f});
  EXPECT_EQ(b.s, (std::vector<float>{-10.0f, 0.0f, 0.0f}));
  EXPECT_EQ(a.s, (std::vector<float>{10.0f, 0.0f, 0.0f}));
  EXPECT_EQ(b.x[0], -10.0f);
  EXPECT_EQ(b.x[3], 0.0f);
  EXPECT_EQ(a.x[0], 10.0f);
  EXPECT_EQ(a.x[3], 0.0f);
}

// Before any sample with the control loop on the set point is zero: a vessel at x = 2 with
// the loop off is pulled towards the origin: Heun's step of DT = 0.5 s with acceleration -2 m/s^2
// gives dx/dt = -1 m/s and x = 2 - 0.5 x (0 + 1) / 2 = 1.75 m.
TEST_F(EstimatorTest, SetPointIsZeroBeforeTheLoopIsOn) {
  Observer o;
  o.fapp = {0, 0, 0};
  o.lfmat = {-1, 0, 0, 0, -1, 0, 0, 0, -1};
  o.nsamp = 21;
  o.iadapt = 0;
  o.x[0] = 2.0f;
  o.step({2.0f, 0.0f, 0.0f});
  EXPECT_EQ(o.s, (std::vector<float>{0.0f, 0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(o.x[3], -1.0f);
  EXPECT_FLOAT_EQ(o.x[0], 1.75f);
}

TEST(Hfmod, HarmonicMotion) {
  std::vector<float> xh = {1, 2, 3, 0.5f, 0, -1, 0.5f, 1.0f, 2.0f};
  const std::vector<float> before = xh;
  HFMOD(xh, 0.0f);
  EXPECT_EQ(xh, before);
  // A quarter period of oscillator 2 (w = 1): q = 2, r = 0 -> q = 0, r = -2.
  HFMOD(xh, kPi / 2);
  EXPECT_NEAR(xh[1], 0.0f, 1e-6);
  EXPECT_NEAR(xh[4], -2.0f, 1e-6);
  // Energy q^2 w^2 + r^2 is kept by every oscillator.
  EXPECT_NEAR(xh[0] * xh[0] * 0.25f + xh[3] * xh[3], 0.25f + 0.25f, 1e-5);
  std::vector<float> still = {1, 0, 0, 2, 0, 0, 0, 1, 1};
  HFMOD(still, 0.5f);
  EXPECT_EQ(still[0], 2.0f);  // zero frequency: constant rate
}

TEST(Contr, ZeroGainsReturnMinusTheBiasAndQuadraticBiasInVesselAxes) {
  const std::vector<float> x = {1, 2, 0.3f, 0, 0, 0}, w = {0.5f, -0.2f, 0.1f};
  const std::vector<float> zero3 = {0, 0, 0}, off = {0, 0}, gain(6, 0.0f), cq = {2, 3, 0};
  std::vector<float> e(3), tau(3);
  CONTR(x, w, e, zero3, zero3, off, gain, cq, 1, tau, zero3);
  EXPECT_EQ(tau, (std::vector<float>{-0.5f, 0.2f, -0.1f}));
  CONTR(x, w, e, zero3, zero3, off, gain, cq, 0, tau, zero3);
  float wx, wy;
  TRANS(0.5f, -0.2f, wx, wy, -0.3f);
  EXPECT_FLOAT_EQ(tau[0], -2 * std::fabs(wx) * wx);
  EXPECT_FLOAT_EQ(tau[1], -3 * std::fabs(wy) * wy);
  EXPECT_FLOAT_EQ(tau[2], -0.1f);
}

TEST(Contr, ProportionalDerivativeOnTheControlledPoint) {
  // Heading 90 degrees: the offset (1, 0) in vessel axes lies at (0, 1) globally.
  const std::vector<float> x = {10, 20, kPi / 2, 1, 0, 0};
  const std::vector<float> xd = {10, 20, kPi / 2}, off = {1, 0}, f0 = {0.5f, 0, 0};
  const std::vector<float> gain = {2, 2, 2, 3, 3, 3}, cq = {0, 0, 0}, zero3 = {0, 0, 0};
  std::vector<float> e(3), tau(3);
  CONTR(x, zero3, e, f0, xd, off, gain, cq, 1, tau, zero3);
  EXPECT_NEAR(e[0], 1.0f, 1e-6);  // the point is 1 ahead in vessel axes
  EXPECT_NEAR(e[1], 0.0f, 1e-6);
  EXPECT_NEAR(tau[0], 2 * 1.0f - 0.5f, 1e-5);
  EXPECT_NEAR(tau[1], 3 * -1.0f, 1e-5);  // global surge velocity is sway -1 in vessel axes
}

class EstnlfTest : public test_support::FolderConsoleTest {
 protected:
  std::vector<float> xtab_ = {0, 20}, ytab_ = {0, 100};  // 5 per unit of distance
};

TEST_F(EstnlfTest, LinePullsTowardsTheAnchorWithItsMoment) {
  std::vector<float> f(3);
  std::int32_t ierr = 9;
  ESTNLF(std::vector<float>{0, 0, 0}, std::vector<float>{10, 0}, std::vector<float>{0, 0}, xtab_,
         ytab_, f, 2, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FLOAT_EQ(f[0], 50.0f);
  EXPECT_FLOAT_EQ(f[1], 0.0f);
  EXPECT_FLOAT_EQ(f[2], 0.0f);
  // Heading 90 degrees, fairlead 2 ahead: at (0, 2); anchor (6, 2) on its starboard side.
  ESTNLF(std::vector<float>{0, 0, kPi / 2}, std::vector<float>{6, 2}, std::vector<float>{2, 0},
         xtab_, ytab_, f, 2, 6, ierr);
  EXPECT_NEAR(f[0], 30.0f, 1e-4);
  EXPECT_NEAR(f[1], 0.0f, 1e-4);
  EXPECT_NEAR(f[2], -2.0f * 30.0f, 1e-3);  // x-force at y = 2 turns the vessel clockwise
}

TEST_F(EstnlfTest, VesselPointAboveTheAnchorAndEmptyTable) {
  std::vector<float> f = {7, 7, 7};
  std::int32_t ierr = 0;
  ESTNLF(std::vector<float>{3, 4, 0}, std::vector<float>{3, 4}, std::vector<float>{0, 0}, xtab_,
         ytab_, f, 2, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(f, (std::vector<float>{0, 0, 0}));
  EXPECT_NE(output().find("ROUTINE - ESTNLF"), std::string::npos);
  ESTNLF(std::vector<float>{0, 0, 0}, std::vector<float>{3, 4}, std::vector<float>{0, 0}, {}, {},
         f, 0, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("NX1 =     0"), std::string::npos);
}

TEST(Staup, CorrectionWithFixedGains) {
  std::vector<float> x(18, 0.0f);
  x[2] = 0.0f;
  x[6] = 0.01f;  // current bias below VREF
  std::vector<float> k(15, 0.0f);
  k[0] = 1.0f;   // x
  k[2] = 0.5f;   // heading
  k[6] = 0.2f;   // bias x
  k[9] = 0.3f;   // oscillator x
  const std::vector<float> e = {2.0f, 0.0f, 0.4f};
  std::vector<float> y = x;
  STAUP(y, e, k, 0.5f, 0, 0);
  EXPECT_FLOAT_EQ(y[2], 0.2f);
  // Position correction turned by the corrected heading.
  EXPECT_FLOAT_EQ(y[0], 2.0f * std::cos(0.2f));
  EXPECT_FLOAT_EQ(y[1], 2.0f * std::sin(0.2f));
  EXPECT_FLOAT_EQ(y[6], 0.01f + 0.4f * std::cos(0.2f) / 0.5f);  // divided by VREF
  EXPECT_EQ(y[9], 0.0f);  // oscillator switch off: 10..15 unchanged
  std::vector<float> z = x;
  STAUP(z, e, k, 0.5f, 1, 1);
  EXPECT_FLOAT_EQ(z[6], 0.01f + 0.4f);  // bias force: added as it is
  EXPECT_FLOAT_EQ(z[9], 0.6f);
  // No speed and no VREF: nothing to divide by; the state stays finite.
  std::vector<float> w(18, 0.0f);
  STAUP(w, e, k, 0.0f, 0, 1);
  for (float v : w) EXPECT_FALSE(std::isnan(v) || std::isinf(v));
}

TEST(Parup, ZeroInnovationKeepsFrequenciesAndLimitsHold) {
  std::vector<float> xh = {0.1f, 0.2f, 0.3f, 0.0f, 0.1f, 0.0f, 0.5f, 0.6f, 0.7f};
  const std::vector<float> k(15, 0.1f);
  std::vector<float> sens = {0.1f, 0.2f, 0.3f, 0.0f, 0.0f, 0.0f}, p = {0.01f, 0.01f, 0.01f};
  const std::vector<float> r = {0.25f, 0.25f, 0.0003f};
  PARUP(xh, 0.2f, 1.0f, k, 0.5f, std::vector<float>{0, 0, 0}, sens, p, 0.995f, r, 1e-10f);
  EXPECT_EQ(xh[6], 0.5f);
  EXPECT_EQ(xh[7], 0.6f);
  EXPECT_EQ(xh[8], 0.7f);
  const float p0 = 0.01f, phi = 0.1f;
  EXPECT_FLOAT_EQ(p[0], (p0 - p0 * p0 * phi * phi / (phi * phi * p0 + 0.995f * 0.25f) -
                         1e-10f * p0 * p0) / 0.995f);
  const float c = std::cos(0.25f), s = std::sin(0.25f);
  EXPECT_FLOAT_EQ(sens[0], c * 0.9f * 0.1f - 0.5f * s * 0.1f);
  // A large innovation pushes the frequency past a limit: it stops there.
  sens = {0.1f, 0.1f, 0.1f, 0.0f, 0.0f, 0.0f};
  PARUP(xh, 0.2f, 0.75f, k, 0.5f, std::vector<float>{100, 100, 100}, sens, p, 0.995f, r, 1e-10f);
  EXPECT_EQ(xh[8], 0.75f);
  sens = {-0.1f, -0.1f, -0.1f, 0.0f, 0.0f, 0.0f};
  PARUP(xh, 0.2f, 0.75f, k, 0.5f, std::vector<float>{100, 100, 100}, sens, p, 0.995f, r, 1e-10f);
  EXPECT_EQ(xh[8], 0.2f);
}

class LfmodTest : public ::testing::Test {
 protected:
  std::vector<float> x_ = {1, 2, 0.3f, 0.5f, -0.2f, 0.01f};
  std::vector<float> bias_ = {0, 0, 0}, zero3_ = {0, 0, 0}, dmas_ = {2, 2, 2};
  std::vector<float> lfmat_ = std::vector<float>(9, 0.0f);
  std::vector<std::int32_t> idp_ = std::vector<std::int32_t>(30, 0);
  std::vector<float> rdp_ = std::vector<float>(40, 0.0f);
  void SetUp() override {
    // One line: 2 table points, data from real word 5: anchor (100, 2), fairlead (0, 0).
    idp_[22] = 1;
    idp_[23] = 2;
    idp_[24] = 5;
    const float line[] = {100, 2, 0, 0, 0, 200, 0, 1000};
    std::copy(std::begin(line), std::end(line), rdp_.begin() + 4);
  }
};

TEST_F(LfmodTest, FreeDriftAdvancesPositionByVelocity) {
  std::vector<float> x = x_;
  LFMOD(idp_, rdp_, x, bias_, zero3_, zero3_, zero3_, dmas_, zero3_, 0.1f, lfmat_, 1, 0.5f);
  EXPECT_FLOAT_EQ(x[0], 1.0f + 0.25f);
  EXPECT_FLOAT_EQ(x[1], 2.0f - 0.1f);
  EXPECT_FLOAT_EQ(x[2], 0.3f + 0.005f);
  EXPECT_NEAR(x[3], 0.5f, 1e-6);  // word 4 of the control block is not 4: the line is ignored
  EXPECT_NEAR(x[4], -0.2f, 1e-6);
  EXPECT_FLOAT_EQ(x[5], 0.01f);
}

TEST_F(LfmodTest, MooringLinePullsAndAppliedForceAccelerates) {
  idp_[3] = 4;
  std::vector<float> x = {0, 2, 0, 0, 0, 0};
  LFMOD(idp_, rdp_, x, bias_, zero3_, zero3_, zero3_, dmas_, zero3_, 0.1f, lfmat_, 1, 0.5f);
  // Tension 500 at distance 100 towards the anchor in +x: dv = 0.5 * 500 / 2 in both stages.
  EXPECT_NEAR(x[3], 125.0f, 1e-3);
  EXPECT_NEAR(x[4], 0.0f, 1e-3);
  EXPECT_NEAR(x[0], 0.5f * 0.5f * 125.0f, 0.5f);
  // A line whose data lies beyond the real record is left out, not read.
  idp_[24] = 38;
  std::vector<float> y = {0, 2, 0, 0, 0, 0};
  LFMOD(idp_, rdp_, y, bias_, std::vector<float>{2, 0, 0}, zero3_, zero3_, dmas_, zero3_, 0.1f,
        lfmat_, 1, 0.5f);
  EXPECT_FLOAT_EQ(y[3], 0.5f);
}

// A damaged line count in the integer record: no line is read, and the step ends promptly.
TEST_F(LfmodTest, LineCountBeyondTheRecordReadsNoLine) {
  idp_[3] = 4;
  idp_[22] = std::numeric_limits<std::int32_t>::max();
  std::vector<float> x = {0, 2, 0, 0, 0, 0};
  LFMOD(idp_, rdp_, x, bias_, zero3_, zero3_, zero3_, dmas_, zero3_, 0.1f, lfmat_, 1, 0.5f);
  EXPECT_EQ(x, (std::vector<float>{0, 2, 0, 0, 0, 0}));
}

TEST_F(LfmodTest, DampingAgainstTheCurrentAndRestoringForce) {
  // Mode 0: quadratic damping of the velocity relative to the current (the bias).
  std::vector<float> x = {0, 0, 0, 1, 0, 0};
  const std::vector<float> current = {1, 0, 0}, d = {4, 4, 4};
  LFMOD(idp_, rdp_, x, current, zero3_, zero3_, zero3_, dmas_, d, 0.1f, lfmat_, 0, 0.5f);
  EXPECT_FLOAT_EQ(x[3], 1.0f);  // moving with the current: no damping
  // Restoring force C (x - S) with C = diag(-2): pulled back towards the set point.
  std::vector<float> c = {-2, 0, 0, 0, -2, 0, 0, 0, -2};
  std::vector<float> y = {3, 0, 0, 0, 0, 0};
  LFMOD(idp_, rdp_, y, bias_, zero3_, zero3_, std::vector<float>{1, 0, 0}, dmas_, zero3_, 0.1f, c,
        1, 0.5f);
  EXPECT_LT(y[3], 0.0f);
  EXPECT_FLOAT_EQ(y[3], 0.5f * (-4.0f / 2.0f + -4.0f / 2.0f) / 2.0f);
}

}  // namespace
}  // namespace orva::position_estimator_test
