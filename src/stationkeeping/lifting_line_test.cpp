/*
 * The tests place two bodies joined by one lifting line, run FOCPL7 for one body at a time, and
 * compare the twelve result values, the coupling's records and the console text with tensions
 * worked out by hand. Where both bodies are run, body 1 goes first: its call computes the line and
 * stores both end forces, and body 2's call then reads its own from the record. Connection,
 * breaking and activation flags live in those records, so a later run on the same Lift sees what
 * an earlier one changed. One test calls LIFTL directly to check the drag without the coupling
 * around it.
 */
#include "stationkeeping/lifting_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "base/test_support.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_test_system.h"
#include "store/dms.h"

namespace orva::lifting_line_test {
namespace {

using coupling_test::CouplingSystem;
using I32 = std::int32_t;
using Result = std::array<double, 12>;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace hc = sysdb::rcpt::compensator;
namespace rl = sysdb::rcpl::words::line;
namespace rc = sysdb::rcpl::words;
using LiftingLineTest = test_support::FolderConsoleTest;

// These give an axial stiffness EA of about 1.57e6. A line of length 19.9 between ends 20 apart is
// stretched by 0.1, so its tension is 1.57e6 / 19.9 × 0.1, about 7893, the value most tension
// checks rest on.
constexpr double kDia = 0.1, kModulus = 2e8;
const double kEA = kModulus * std::numbers::pi * kDia * kDia / 4.0;

// Two bodies, the crane tip (body 1) at height 30 above the load (body 2) at 10, joined by a
// weightless lifting line of segment length L0 without damping, both ends connected; with the
// environment, run parameters, accelerations and body records the line reads.
struct Lift {
  // The arrays are defined before anything views them. NPOINTS is the number of coupling points,
  // needed by the tests that put a winch or compensator on an end. L0 is the length in use as long
  // as no device changes it; with the bodies 20 apart vertically, a value below 20 makes the line
  // taut.
  explicit Lift(double l0, I32 npoints = 0) : sys(2, 1, npoints) {
    define<float>(sysdb::ipdms::kEnvironment, 6);
    const auto environment = layout::record_view(sysdb::env::kLayout, env());
    environment(sysdb::env::GRAV) = 9.81f;
    environment(sysdb::env::RHOW) = 1.025f;
    layout::record_view(dynarr::intreal::kLayout, define<float>(dynarr::kIntegrationReals, 20))(
        dynarr::intreal::kCharacteristicPeriod) = 10.0f;
    define<double>(dynarr::ACCLOC, 12);
    // The body records have 70 words, so 140 words hold two of them. The last test looks up body 2
    // with the same 70, and the two must stay equal.
    layout::record_view(sysdb::isys::kLayout, sys.isys())(sysdb::isys::NIRBDY) = 70;
    define<I32>(sysdb::ipdms::IRBDY, 140);
    const auto k = sys.kcpl_record(1);
    k(kc::kType) = kc::kLiftLine;
    k(kc::kBody1) = 1;
    k(kc::kBody2) = 2;
    // State 2 is connected, so a test gets a force on its first run without first meeting the
    // hook-on condition.
    k(kc::kConnection1) = 2;
    k(kc::kConnection2) = 2;
    k(kc::kActiveAtStart) = 1;
    k(kc::line::kElements) = 10;
    const auto r = sys.rcpl_record(1);
    r(rl::kDiameter) = kDia;
    r(rl::kModulus) = kModulus;
    r(rl::kModulusFactor) = 1.0;
    r(rl::kSegmentLength) = l0;
    r(rl::kWaterRatio) = 0.87;
    r(rl::kNormalDrag) = 1.2;
    r(rl::kAxialDrag) = 0.1;
    sys.place(1, {0, 0, 30}, {0, 0, 0});
    sys.place(2, {0, 0, 10}, {0, 0, 0});
  }
  template <class T>
  View1<T> define(I32 number, I32 n) {
    I32 ierr = 0;
    return sys.define<T>(number, n, ierr);
  }
  View1<float> env() { return sys.array<float>(sysdb::ipdms::kEnvironment); }
  // The result starts at zero for each call, so a force left from an earlier run cannot pass for
  // this one's.
  Result run(I32 body, I32& ierr) {
    Result res{};
    FOCPL7(sys.model(body, 1, res), ierr);
    return res;
  }
  CouplingSystem sys;
};

TEST_F(LiftingLineTest, TautLineInAirPullsBothBodiesAlongItEqualAndOpposite) {
  Lift lift(19.9);
  lift.sys.rcpl_record(1)(rl::kEnd1) = 1.0;  // end 1 one unit along body 1's x axis
  // Moving body 1 to x = -1 cancels the one-unit arm, which puts end 1 at (0, 0, 30), straight
  // above the load. The line stays vertical and 20 long, while the force now has a lever arm about
  // body 1.
  lift.sys.place(1, {-1, 0, 30}, {0, 0, 0});
  I32 ierr = 0;
  const Result top = lift.run(1, ierr);
  const Result load = lift.run(2, ierr);
  ASSERT_EQ(ierr, 0);
  const double t = kEA / 19.9 * 0.1;
  EXPECT_NEAR(top[0], t, 1e-6 * t);
  EXPECT_NEAR(top[3], -t, 1e-6 * t);
  EXPECT_NEAR(load[3], t, 1e-6 * t);
  EXPECT_NEAR(load[0], top[0], 1e-9);
  EXPECT_NEAR(top[1], 0.0, 1e-9);
  EXPECT_NEAR(top[8], t, 1e-6 * t);  // (1, 0, 0) x (0, 0, -T)
  // The lower-numbered body's call must have left the load's force in the record, since that is
  // where the second call takes it from.
  EXPECT_DOUBLE_EQ(lift.sys.rcpl_record(1)(rl::kEndForce2), load[0]);
}

TEST_F(LiftingLineTest, AWaitingEndHooksOnOnlyWithinTheLengthInUseThenASlackLineHangs) {
  Lift lift(15.0);
  // End 2 waits with the ends 20 apart and only 15 of line in use. It cannot reach, so both calls
  // give zero force and the state stays 1.
  lift.sys.kcpl_record(1)(kc::kConnection2) = 1;
  lift.sys.rcpl_record(1)(rl::kUnitWeight) = 0.5;
  I32 ierr = 0;
  EXPECT_EQ(lift.run(1, ierr)[0], 0.0);
  EXPECT_EQ(lift.run(2, ierr)[0], 0.0);
  EXPECT_EQ(lift.sys.kcpl_record(1)(kc::kConnection2), 1);
  // 14 apart: hooked on, and slack, so only the weight of its height hangs on the crane.
  lift.sys.place(2, {0, 0, 16}, {0, 0, 0});
  const Result top = lift.run(1, ierr);
  const Result load = lift.run(2, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(lift.sys.kcpl_record(1)(kc::kConnection2), 2);
  // The hanging weight is counted over the height between the ends, 0.5 × 14 = 7, and not over the
  // 15 of line in use, which would give 7.5.
  EXPECT_NEAR(top[3], -0.5 * 14.0, 1e-9);
  EXPECT_EQ(load[0], 0.0);
}

TEST_F(LiftingLineTest, TheLengthInUseFollowsTheDevicesOfTheCouplingPoints) {
  // Switches point 1's device on (its KCPT word) with LENGTH paid out (in the point's reals).
  using Device = void (*)(CouplingSystem& sys, float length);
  const Device winch = [](CouplingSystem& sys, float length) {
    layout::record_view(kp::kDeviceLayout, sys.kcpt(1))(kp::kWinch) = 1;
    sys.rcpt(1, rp::kPaidOutLength) = length;
  };
  const Device motion_control = [](CouplingSystem& sys, float length) {
    sys.kcpt_record(1)(kp::kControl) = 1;
    sys.rcpt(1, rp::kMotionControlLength) = length;
  };
  // Its block starts at the point's first real (tensioner place 0).
  const Device compensator = [](CouplingSystem& sys, float length) {
    sys.kcpt_record(1)(kp::kCompensatorModel) = 1;
    layout::record_at(hc::kLayout, sys.array<float>(sysdb::ipdms::RCPT), 1)(hc::kWireDisplacement) =
        length;
  };
  struct Case {
    const char* what;
    Device device;
    float length;  // paid out
    double s;      // length in use
  };
  // The length in use is 19.9 plus what the device pays out: 19.9 + 0.05 = 19.95 leaves a stretch
  // of 0.05, and 19.9 - 0.1 = 19.8 a stretch of 0.2. The last case would come to -80.1; the
  // expected 0.199 is a hundredth of the segment length, the floor that keeps the stiffness EA / S
  // finite and positive.
  for (const Case& c : {Case{"winch", winch, 0.05f, 19.95},
                        Case{"motion control", motion_control, 0.04f, 19.94},
                        Case{"compensator", compensator, -0.1f, 19.8},
                        Case{"winch far in", winch, -100.0f, 0.199}}) {
    SCOPED_TRACE(c.what);
    // A new Lift per case keeps the device switched on by the previous case from adding its length
    // to this one.
    Lift lift(19.9, 1);
    lift.sys.kcpt_record(1)(kp::kBody) = 1;
    c.device(lift.sys, c.length);
    lift.sys.kcpl_record(1)(kc::kPoint1) = 1;
    I32 ierr = 0;
    const Result top = lift.run(1, ierr);
    ASSERT_EQ(ierr, 0);
    const double t = kEA / c.s * (20.0 - c.s);
    EXPECT_NEAR(top[0], t, 1e-5 * t);
  }
}

TEST_F(LiftingLineTest, TwoCompensatorsOrOneAtTheLowerEndStopTheRun) {
  for (const bool both : {true, false}) {
    Lift lift(19.9, 2);
    for (I32 p = 1; p <= 2; ++p) lift.sys.kcpt_record(p)(kp::kBody) = p;
    // Point 2 sits on the load, the lower body, so its compensator alone gives label 210. With
    // both set, the lower-end condition holds as well, yet label 200 is expected: the count has to
    // be tested before the position.
    lift.sys.kcpt_record(2)(kp::kCompensatorModel) = 1;
    if (both) lift.sys.kcpt_record(1)(kp::kCompensatorModel) = 1;
    lift.sys.kcpl_record(1)(kc::kPoint1) = 1;
    lift.sys.kcpl_record(1)(kc::kPoint2) = 2;
    I32 ierr = 0;
    lift.run(1, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(shown(both ? "\n *** ERROR, Number of heave compensators > 1\n"
                           : "\n *** ERROR, Heave comp. HC_S NOT at upper end\n"));
    EXPECT_TRUE(shown(both ? "AT OR NEAR LABEL  200" : "AT OR NEAR LABEL  210"));
    // Without this the second pass could find its text in the output of the first.
    clear_output();
  }
}

TEST_F(LiftingLineTest, EndsCloserInHeightThanATenthOfTheSegmentAreRefused) {
  Lift lift(19.9);
  // The height difference is 30 - 28.1 = 1.9, just below a tenth of 19.9. The ends are still about
  // 19.99 apart because of the horizontal offset, so it is the height and not the distance that
  // causes the refusal.
  lift.sys.place(2, {19.9, 0, 28.1}, {0, 0, 0});
  I32 ierr = 0;
  lift.run(1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("\n *** ERROR, vertical dist. is too small\n"));
}

TEST_F(LiftingLineTest, TheCurrentIsAskedForOnlyWhenPartOfTheLineIsSubmerged) {
  // Current switched on with no current field: asking for it fails.
  Lift lift(19.9);
  // The failing query serves as a detector: the run from 30 to 10 succeeds only if no current was
  // asked for. With the ends at 5 and -15, three quarters of the line is under water, the query is
  // made, and its failure is reported by LIFTL and then by FOCPL7.
  layout::record_view(sysdb::isys::kLayout, lift.sys.isys())(sysdb::isys::ICUSTA) = 1;
  lift.sys.rcpl_record(1)(rl::kUnitWeight) = 1.0;
  I32 ierr = 0;
  lift.run(1, ierr);
  EXPECT_EQ(ierr, 0);
  lift.sys.place(1, {0, 0, 5}, {0, 0, 0});
  lift.sys.place(2, {0, 0, -15}, {0, 0, 0});
  lift.run(1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ROUTINE - LIFTL"));
  EXPECT_TRUE(shown("ROUTINE - FOCPL7"));
}

TEST_F(LiftingLineTest, AFlowAcrossAWhollySubmergedLineLoadsEachEndWithHalfItsDrag) {
  // Both ends move at 2 along x through still water: each element sees -2.
  LineEnd top, bottom;
  top.x = {0, 0, -1};
  bottom.x = {0, 0, -41};
  top.v = bottom.v = {2, 0, 0};
  // The record needs 29 words although fewer are set here, because LIFTL keeps its damping state
  // in words 27 to 29.
  std::array<double, 29> record{};
  const auto r = layout::record_view(rl::kModelLayout, View1<double>{std::span(record)});
  r(rl::kDiameter) = kDia;
  r(rl::kModulus) = kModulus;
  r(rl::kModulusFactor) = 1.0;
  r(rl::kUnitWeight) = 0.3;
  r(rl::kWaterRatio) = 0.87;
  r(rl::kNormalDrag) = 1.2;
  std::array<double, 4> fa{}, fb{};
  I32 start = 0, ierr = 0;
  const double s = 39.9;
  LIFTL(top, bottom, 0, start, 8, r, 1.0, 9.81, 1.025, 1000.0, s, fa, fb, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(start, 1);
  // This is ½·ρ·d·L·C·v² with L = 40 and v² = 4, about 9.83, so each end gets about -4.91. The
  // factor sqrt(s / 40) is the change of diameter that keeps the volume of a line stretched from
  // 39.9 to 40. The sign is negative because the line moves towards positive x and the drag
  // opposes it.
  const double drag = 0.5 * 1.025 * kDia * 40.0 * 1.2 * std::sqrt(s / 40.0) * 4.0;
  EXPECT_NEAR(fa[1], -drag / 2, 1e-9 * drag);
  EXPECT_NEAR(fb[1], -drag / 2, 1e-9 * drag);
  EXPECT_NEAR(fa[2], 0.0, 1e-12);
  // The line pulls the upper end down and the lower end up.
  EXPECT_LT(fa[3], 0.0);
  EXPECT_GT(fb[3], 0.0);
}

TEST_F(LiftingLineTest, BreakingAndLateActivationFollowTheEndTensions) {
  const double t = kEA / 19.9 * 0.1;
  struct Case {
    const char* what;
    I32 mode;
    double when, limit;
    double force;  // on the load
    I32 flag;      // KCPL word 19 after the call
  };
  // The tension is about 7893 and the limits lie one unit to either side. Mode 1 breaks a line
  // once its time has come and the tension exceeds the limit. Mode 2 starts inactive and switches
  // on once its time has come, provided the tension does not exceed the limit. A time of 5 has
  // been reached in these runs and 50 has not, so the limit has no effect in the cases with 50.
  for (const Case& c : {Case{"breaks", 1, 5.0, t - 1.0, 0.0, 0},
                        Case{"holds", 1, 5.0, t + 1.0, t, 1},
                        Case{"breaks later", 1, 50.0, t - 1.0, t, 1},
                        Case{"not yet active", 2, 50.0, 0.0, 0.0, 0},
                        Case{"too taut to activate", 2, 5.0, t - 1.0, 0.0, 0},
                        Case{"activates", 2, 5.0, t + 1.0, t, 1}}) {
    SCOPED_TRACE(c.what);
    Lift lift(19.9);
    lift.sys.kcpl_record(1)(kc::kFailureMode) = c.mode;
    lift.sys.kcpl_record(1)(kc::kActiveAtStart) = c.mode == 2 ? 0 : 1;
    lift.sys.rcpl_record(1)(rc::kFailureTime) = c.when;
    lift.sys.rcpl_record(1)(rc::kBreakingStrength) = c.limit;
    I32 ierr = 0;
    lift.run(1, ierr);
    const Result load = lift.run(2, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(load[3], c.force, 1e-6 * t);
    EXPECT_EQ(lift.sys.kcpl_record(1)(kc::kActiveAtStart), c.flag);
  }
}

// A load with wave-force transfer functions keeps its acceleration in the line; only the
// held-end word of its body takes it out.
TEST_F(LiftingLineTest, TheLoadsAccelerationActsUnlessItsBodyHoldsItsEnd) {
  const auto top_force = [](I32 trf, I32 held, double accel) {
    Lift lift(19.9);
    lift.sys.call.module = 3;
    lift.sys.kcpl_record(1)(sysdb::kcpl::line::kAcceleration) = 1;
    lift.sys.rcpl_record(1)(rl::kUnitWeight) = 0.5;
    // ACCLOC holds six values per body, so 6 + 3 is the vertical acceleration of body 2.
    lift.sys.array<double>(dynarr::ACCLOC)(6 + 3) = accel;  // the load heaves up
    const auto irbdy =
        sysdb::record(sysdb::irbdy::kLayout, lift.sys.array<I32>(sysdb::ipdms::IRBDY), 2, 70);
    irbdy(sysdb::irbdy::kWaveTrf) = trf;
    irbdy(sysdb::irbdy::kUpperEndHeld) = held;
    I32 ierr = 0;
    const double f = lift.run(1, ierr)[0];
    EXPECT_EQ(ierr, 0);
    return f;
  };
  const double plain = top_force(0, 0, 2.0), still = top_force(0, 0, 0.0);
  // If the acceleration made no difference to the force, the two comparisons below would hold
  // whatever the body words did.
  ASSERT_NE(plain, still);
  EXPECT_EQ(top_force(6, 0, 2.0), plain);
  EXPECT_EQ(top_force(6, 1, 2.0), still);
}

}  // namespace
}  // namespace orva::lifting_line_test
