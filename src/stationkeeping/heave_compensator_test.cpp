#include "stationkeeping/heave_compensator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "numerics/rotations.h"
#include "runadmin/sysdb_couplings.h"

namespace orva::heave_compensator_test {
namespace {

using I32 = std::int32_t;
namespace kp = sysdb::kcpt;
namespace hc = sysdb::rcpt::compensator;
using CompensatorTest = test_support::FolderConsoleTest;

constexpr I32 kNikcpt = 30, kRuns = 2;

// One coupling point on body 1 at local (10, 0, 0) with a built-in compensator behind two winch
// run intervals: gain K, motion limit z_max, stroke 4, cylinder area 2, no filter or valve lag,
// loop gain 1, no derivative or feed-forward, valve gain 1, wire parts NA on the hook and NB
// around the cylinder.
struct Point {
  Point(I32 type, float gain, float limit, I32 na = 1, I32 nb = 1)
      : kcpt(kNikcpt, 0), rcpt(80, 0.0f), state(12, 0.0), trans(9, 0.0) {
    const auto k = layout::record_view(kp::kLayout, View1<I32>(kcpt));
    k(kp::kRealStart) = 1;
    k(kp::kBody) = 1;
    k(kp::kTensionerPlace) = kRuns;
    k(kp::kCompensatorModel) = 1;
    k(kp::kLimitMode) = type;
    k(kp::kWireParts) = na;
    k(kp::kCylinderWires) = nb;
    r(0) = 10.0f;
    at(hc::kGain) = gain;
    at(hc::kMotionLimit) = limit;
    at(hc::kStroke) = 4.0f;
    at(hc::kCylinderArea) = 2.0f;
    at(hc::kLoopGain) = 1.0f;
    at(hc::kValveGain) = 1.0f;
    place(0.0, 0.0);
  }
  float& r(I32 offset) { return View1<float>(rcpt)(1 + offset); }
  float& at(layout::word_t<hc::kLayout> w) {
    return layout::record_at(hc::kLayout, View1<float>(rcpt), 1 + hc::block(kRuns))(w);
  }
  void place(double z, double pitch) {
    state[2] = z;
    const std::array<double, 3> angles = {0.0, pitch, 0.0};
    D_TRAMAT(angles, trans);
  }
  void step(double t, I32& ierr) { HC_T(trans, state, t, 0.1f, 0.1f, 1, kNikcpt, kcpt, rcpt, 6, ierr); }
  std::vector<I32> kcpt;
  std::vector<float> rcpt;
  std::vector<double> state, trans;
};

TEST_F(CompensatorTest, TheMeasuredHeightSetsTheReferenceAtTimeZeroThenThePistonFollowsTheError) {
  Point p(1, 1.0f, 10.0f);
  p.place(5.0, 0.1);
  I32 ierr = 0;
  p.step(0.0, ierr);
  const float z0 = static_cast<float>(5.0 - 10.0 * std::sin(0.1));
  EXPECT_FLOAT_EQ(p.at(hc::kMeasuredHeight), z0);
  EXPECT_FLOAT_EQ(p.at(hc::kReferenceHeight), z0);
  EXPECT_EQ(p.at(hc::kPiston), 0.0f);
  // Up 0.1: demand 0.1, valve 0.1, piston (0 + 0.1) x 1 x 0.1 / 2.
  p.place(5.1, 0.1);
  p.step(0.1, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(p.at(hc::kScaledError), 0.1, 1e-6);
  EXPECT_NEAR(p.at(hc::kPiston), 0.005, 1e-7);
  EXPECT_NEAR(p.at(hc::kWireDisplacement), 0.005, 1e-7);
  EXPECT_NEAR(p.at(hc::kPistonVelocity), 0.05, 1e-6);
  EXPECT_NEAR(p.at(hc::kWireRate), 0.05, 1e-6);
  EXPECT_NEAR(p.at(hc::kWireAcceleration), 0.5, 1e-5);
  EXPECT_FLOAT_EQ(p.at(hc::kReferenceHeight), z0);
  // Held far up, the piston runs to the end of its stroke and stays there.
  p.place(50.0, 0.1);
  for (int n = 2; n < 400; ++n) p.step(0.1 * n, ierr);
  EXPECT_FLOAT_EQ(p.at(hc::kPiston), 2.0f);
  EXPECT_FLOAT_EQ(p.at(hc::kWireAcceleration), 0.0f);
}

TEST_F(CompensatorTest, TheTypeScalesAndClipsTheErrorAndTheWirePartsGearIt) {
  struct Case {
    I32 type;
    float gain, limit;
    I32 na, nb;
    float scaled;  // the error times NA / NB for a heave of 0.8
  };
  for (const Case& c : {Case{1, 0.5f, 0.1f, 1, 1, 0.4f}, Case{1, 2.0f, 0.1f, 1, 1, 0.8f},
                        Case{2, 0.5f, 0.3f, 1, 1, 0.3f}, Case{3, 0.5f, 0.3f, 1, 1, 0.3f},
                        Case{3, 0.5f, 1.0f, 2, 1, 1.6f}, Case{2, 0.5f, 1.0f, 1, 4, 0.1f}}) {
    SCOPED_TRACE(c.type);
    Point p(c.type, c.gain, c.limit, c.na, c.nb);
    I32 ierr = 0;
    p.step(0.0, ierr);
    p.place(0.8, 0.0);
    p.step(0.1, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(p.at(hc::kScaledError), c.scaled, 1e-6);
    EXPECT_FLOAT_EQ(p.at(hc::kWireDisplacement),
                    p.at(hc::kPiston) * static_cast<float>(c.nb) / static_cast<float>(c.na));
  }
}

TEST_F(CompensatorTest, ACompensatorThatCannotDivideFailsWithItsPointsLabel) {
  Point p(1, 1.0f, 1.0f);
  p.at(hc::kCylinderArea) = 0.0f;
  I32 ierr = 0;
  p.step(0.0, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - HCOMP1\n"));
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - HC_T\n *** AT OR NEAR LABEL 1001"));
}

}  // namespace
}  // namespace orva::heave_compensator_test
