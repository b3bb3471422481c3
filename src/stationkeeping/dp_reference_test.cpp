// The DP set-point: reference kinds, relative references, filters and the two path generators
// against closed-form geometry.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "records/keyed_records.h"
#include "stationkeeping/dp_reference.h"

namespace orva::dp_reference_test {
namespace {

using I32 = std::int32_t;
using ReferenceTest = test_support::FolderConsoleTest;
constexpr I32 kLpu = 6;
constexpr float kPi = 3.1415927f;

// One DP body's records, filled by hand (record words from 1).
struct Dp {
  std::vector<I32> kdyn = std::vector<I32>(40);
  std::vector<float> rdyn = std::vector<float>(40);
  // Just long enough for the last filter slice taken in call(), which covers 6 words from offset
  // 53.
  std::vector<float> work = std::vector<float>(59);
  std::vector<I32> kgui = std::vector<I32>(9);
  std::vector<float> rway;
  std::array<float, 12> state{};
  // Identity matrices and zero positions by default, so body axes equal global axes until a test
  // sets others.
  std::array<float, 9> tbody{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::array<float, 6> ref_body{};
  std::array<float, 9> tref{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::array<float, 3> xb{};
  std::array<float, 3> vref{7, 7, 7};  // untouched unless set
  float dt = 0.1f;
  I32 ihla = 0;

  explicit Dp(std::string_view keyword) {
    // The 8 characters of the keyword fill two integers, record words 8 and 9, which REFDP
    // decodes.
    CHAHOL(keyword, std::span(kdyn).subspan(7, 2), 8);
    // A relative reference needs the value 2 here, so it stays off unless a test asks for it.
    k(1) = 1;
  }
  I32& k(I32 w) { return View1{kdyn}(w); }
  float& r(I32 w) { return View1{rdyn}(w); }
  I32& g(I32 w) { return View1{kgui}(w); }
  // Waypoints: x, y, speed, heading, turning radius, acceptance, look-ahead.
  void waypoints(I32 type, I32 heading_type, std::vector<std::array<float, 7>> points) {
    // Records are 10 words long while a point lists 7 values. Word 3 has no counterpart and stays
    // 0, so from the speed on the values sit one word later: p[2] goes to word 4 and the
    // look-ahead p[6] to word 8.
    rway.assign(points.size() * 10, 0.0f);
    for (std::size_t j = 0; j < points.size(); ++j) {
      const auto& p = points[j];
      for (I32 w : {1, 2}) rway[10 * j + static_cast<std::size_t>(w) - 1] = p[w - 1];
      for (std::size_t w = 3; w <= 7; ++w) rway[10 * j + w] = p[w - 1];
    }
    g(1) = type;
    g(2) = static_cast<I32>(points.size());
    // Any value but 1 leaves the waypoints as global coordinates; the conversion test overrides
    // it.
    g(3) = 2;
    g(4) = heading_type;
    g(5) = 1;
  }
  I32 call(I32 istep) {
    I32 ierr = 0;
    const std::span<float> w(work);
    // The work array is passed empty, and the body is number 1. The histories in work and the
    // records persist in the object, so successive calls act as successive steps.
    REFDP({}, w.subspan(26, 9), w.subspan(35, 9), w.subspan(44, 9), w.subspan(53, 6), 1, istep,
          ihla, kdyn, rdyn, xb, kgui, rway, state, tbody, ref_body, tref, dt, vref, kLpu, ierr);
    return ierr;
  }
};

TEST(GetRefVel, MovesAtMostTheRateTimesTheStep) {
  struct Case {
    float target, v, a, dt, v_after, result;
  };
  // The values are exact in binary, so equality can be tested. At rate 2 and step 0.5 the change
  // is limited to 1, while a target 0.5 away is taken directly. The result is the whole
  // difference, not the part moved.
  for (const Case& c : {Case{10, 3, 0, 1, 3, 0},  // rate 0: nothing
                        Case{10, 0, 2, 0.5f, 1, 10}, Case{-10, 0, 2, 0.5f, -1, -10},
                        Case{0.5f, 0, 2, 0.5f, 0.5f, 0.5f}, Case{-4, -3.5f, -2, 0.5f, -4, -0.5f}}) {
    float v = c.v;
    EXPECT_EQ(GETREFVEL(c.target, v, c.a, c.dt), c.result);
    EXPECT_EQ(v, c.v_after);
  }
}

TEST_F(ReferenceTest, GlobalKeepsTheReadReferenceAndVelocity) {
  Dp dp("GLOBAL");
  dp.r(1) = 1;
  dp.r(2) = 2;
  dp.r(3) = 3;
  // Both words ask for a relative position, which shows that the GLOBAL exit comes before that
  // branch.
  dp.k(1) = 2;
  dp.k(13) = 2;  // a relative reference is not applied to a global one
  EXPECT_EQ(dp.call(1), 0);
  EXPECT_EQ(dp.rdyn[0], 1);
  EXPECT_EQ(dp.rdyn[2], 3);
  EXPECT_EQ(dp.vref, (std::array<float, 3>{7, 7, 7}));
}

TEST_F(ReferenceTest, RelativePositionStartsAtTheOffsetPointThenFiltersItsVelocity) {
  Dp dp("RELATIVE");
  dp.k(1) = 2;
  dp.k(13) = 2;
  dp.r(7) = 10;
  dp.r(10) = 10;
  dp.dt = 0.5f;
  // The offset of 10 ahead turns to (0, 10) under the 90 degree yaw, giving (100, 60). The first
  // call returns that point without lag, and VREF keeps its 7s because there is no earlier output
  // to difference.
  dp.ref_body = {100, 50, 0, 0, 0, kPi / 2};
  dp.tref = {0, 1, 0, -1, 0, 0, 0, 0, 1};  // yawed 90 degrees
  ASSERT_EQ(dp.call(1), 0);
  EXPECT_NEAR(dp.r(1), 100, 1e-4);
  EXPECT_NEAR(dp.r(2), 60, 1e-4);
  EXPECT_EQ(dp.vref[0], 7);
  // A jump of 1 in the reference body's x must show up only partly after one step, and the
  // velocity must equal the change of output over the step.
  dp.ref_body[0] = 101;
  const float before = dp.r(1);
  ASSERT_EQ(dp.call(2), 0);
  EXPECT_GT(dp.r(1), before);
  EXPECT_LT(dp.r(1), 101);
  EXPECT_FLOAT_EQ(dp.vref[0], (dp.r(1) - before) / 0.5f);
  EXPECT_NEAR(dp.vref[1], 0, 1e-3);
  EXPECT_EQ(dp.vref[2], 7);

  // A cut-off period not above twice the step is refused at the start.
  Dp bad("RELATIVE");
  bad.k(1) = 2;
  bad.k(14) = 2;
  // The limit is 2 x 0.5 = 1, so a period of 0.8 is too short. Word 14 selects the relative
  // heading, whose failure is reported under 3000 rather than the position's 2000.
  bad.r(10) = 0.8f;
  bad.dt = 0.5f;
  EXPECT_EQ(bad.call(1), -1);
  EXPECT_TRUE(shown("REFDP"));
  EXPECT_TRUE(shown("3000"));
}

TEST_F(ReferenceTest, CircleTakesTheNearestPointFacingTheCentre) {
  Dp dp("GBCIRCLE");
  dp.r(7) = 10;
  dp.r(8) = 20;
  dp.r(9) = -5;  // the radius is its magnitude
  // The body lies straight above the centre at (10, 20), so the nearest point is 5 above it, at
  // (10, 25), and the way back to the centre is -90 degrees.
  dp.xb = {10, 30, 0};
  ASSERT_EQ(dp.call(1), 0);
  EXPECT_NEAR(dp.r(1), 10, 1e-5);
  EXPECT_NEAR(dp.r(2), 25, 1e-5);
  EXPECT_NEAR(dp.r(3), -kPi / 2, 1e-6);
  // At the centre the angle is taken as 0.
  dp.xb = {10, 20, 0};
  ASSERT_EQ(dp.call(2), 0);
  EXPECT_NEAR(dp.r(1), 15, 1e-5);
  EXPECT_NEAR(dp.r(2), 20, 1e-5);
  // Compared by magnitude, since pi and -pi are the same heading.
  EXPECT_NEAR(std::fabs(dp.r(3)), kPi, 1e-6);
}

// Kept outside fake_read, which is installed as a plain callback, so that a test can choose the
// status it returns.
I32 fake_status = 0;
void fake_read(I32 object, I32 attribute, std::span<double> v, I32& ierr) {
  EXPECT_EQ(object, 33);
  // The position attribute yields 1 to 6 and any other 11 to 16, so each expected number shows
  // which read and which component it came from.
  const double base = attribute == 21 ? 0.0 : 10.0;
  for (std::size_t i = 0; i < 6; ++i) v[i] = base + static_cast<double>(i) + 1.0;
  ierr = fake_status;
}

TEST_F(ReferenceTest, CoSimulationReferenceReadsPositionAndVelocity) {
  HlaObjects& o = hla_objects();
  // REFDP gets the same shared object from hla_objects(), so the handle for body 1, the two
  // attributes and the read callback have to be in place before the call.
  o.reference_points.size(1);
  o.reference_points.set(1, 1, 33);
  o.attributes.reference_position = 21;
  o.attributes.reference_velocity = 22;
  o.senders.get_dp = fake_read;
  Dp dp("HLAREF");
  dp.ihla = 1;
  fake_status = 0;
  ASSERT_EQ(dp.call(1), 0);
  EXPECT_EQ(dp.r(1), 1);
  EXPECT_EQ(dp.r(2), 2);
  // 6 rather than 3 proves that the heading is the sixth component; the yaw rate of 16 shows the
  // same for the velocity.
  EXPECT_EQ(dp.r(3), 6);
  EXPECT_EQ(dp.vref, (std::array<float, 3>{11, 12, 16}));
  fake_status = -3;
  EXPECT_EQ(dp.call(2), -1);
  EXPECT_TRUE(shown("REFDP"));
  EXPECT_TRUE(shown("4000"));
  // Without an active co-simulation nothing is read.
  Dp off("HLAREF");
  EXPECT_EQ(off.call(1), 0);
}

TEST_F(ReferenceTest, ExternalReferenceWithoutALibraryFailsAndKeepsTheSetPoint) {
  Dp dp("EXTREF");
  // Non-zero values in the reference and in the reference point, both of which are copied out and
  // written back around the external call, reveal any loss on failure.
  dp.r(1) = 5.0f;
  dp.r(4) = 2.0f;
  EXPECT_EQ(dp.call(1), -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - EXDPR")) << output();
  EXPECT_EQ(dp.r(1), 5.0f);
  EXPECT_EQ(dp.r(4), 2.0f);
}

TEST_F(ReferenceTest, GuidanceStartsAtItsTimeAndConvertsRelativeWaypointsOnce) {
  Dp dp("GUIDANCE");
  dp.waypoints(2, 1, {{10, 0, 1, 0, 0, 0, 5}, {20, 0, 1, 0, 0, 0, 5}});
  dp.g(3) = 1;
  dp.r(7) = 0.5f;  // start time
  dp.r(34) = 1;
  dp.r(1) = -1;
  // Rotated by 90 degrees and shifted by (100, 200), the local waypoints (10, 0) and (20, 0)
  // become (100, 210) and (100, 220).
  dp.state = {100, 200, 0};
  dp.tbody = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  // Steps 1 to 4 reach at most 0.4, short of the start time 0.5, so nothing may change yet.
  for (I32 step = 1; step <= 4; ++step) ASSERT_EQ(dp.call(step), 0);
  EXPECT_EQ(dp.g(8), 0);
  EXPECT_EQ(dp.r(1), -1);
  EXPECT_EQ(dp.vref[0], 7);
  // 5 x 0.1 reaches the start time (in single precision).
  dp.r(16) = 100;
  // Puts the path's own set-point on the first converted waypoint before guidance begins.
  dp.r(17) = 210;
  ASSERT_EQ(dp.call(5), 0);
  EXPECT_EQ(dp.g(8), 1);
  EXPECT_NEAR(dp.rway[0], 100, 1e-4);
  EXPECT_NEAR(dp.rway[1], 210, 1e-4);
  EXPECT_NEAR(dp.rway[11], 220, 1e-4);
  // Moving the body after the start would shift the waypoints if they were converted again; they
  // must stay where they were.
  dp.state = {0, 0, 0};
  ASSERT_EQ(dp.call(6), 0);
  EXPECT_NEAR(dp.rway[11], 220, 1e-4);
}

TEST_F(ReferenceTest, TurningArcStartsRBeforeTheWaypointAndTurnsAtUOverR) {
  Dp dp("GUIDANCE");
  const float u = 2, radius = 20;
  dp.waypoints(1, 1, {{0, 0, u, 0, 0, 0, 0}, {100, 0, u, 0, radius, 0, 0},
                      {100, 100, u, 0, 0, 0, 0}});
  // An acceleration this large brings the speed to 2 in the first step, so the geometry is checked
  // at constant speed.
  dp.r(34) = 1000;
  float arc_start = -1;
  bool left_arc = false;
  for (I32 step = 1; step <= 2000 && dp.g(9) == 0; ++step) {
    const I32 turning = dp.g(7);
    const float before = dp.r(16);
    ASSERT_EQ(dp.call(step), 0);
    // The position before the step that opens the arc. The 90 degree turn with radius 20 begins at
    // x = 80, and with 0.2 per step the first point at or past it lies below 80.2.
    if (turning == 0 && dp.g(7) == 1) arc_start = before;
    if (dp.g(7) == 1) {
      EXPECT_NEAR(dp.r(27), u / radius, 1e-6);
    }
    if (turning == 1 && dp.g(7) == 0) {
      left_arc = true;
      EXPECT_EQ(dp.g(5), 2);
      EXPECT_NEAR(dp.r(16), 100, 0.5);
      // The arc leaves the corner one radius up the second leg, near (100, 20). The tolerance
      // covers the discrete steps and the step that switches legs without moving.
      EXPECT_NEAR(dp.r(17), radius, 0.5);
    }
  }
  EXPECT_GE(arc_start, 100 - radius);
  EXPECT_LT(arc_start, 100 - radius + u * dp.dt);
  EXPECT_TRUE(left_arc);
  EXPECT_EQ(dp.g(9), 1);
  // Exact equality holds because arrival copies the waypoint's coordinates instead of stepping
  // onto them.
  EXPECT_EQ(dp.r(1), 100);
  EXPECT_EQ(dp.r(2), 100);
  EXPECT_EQ(dp.vref, (std::array<float, 3>{0, 0, 0}));
}

TEST_F(ReferenceTest, LineOfSightAcceleratesBrakesAndStopsOnTheLastWaypoint) {
  Dp dp("GUIDANCE");
  const float u = 2, a = 0.5f;
  dp.waypoints(2, 1, {{0, 0, u, 0, 0, 0, 10}, {100, 0, u, 0, 0, 0, 10}});
  dp.r(34) = a;
  float previous_u = 0;
  bool braked = false;
  I32 step = 1;
  for (; step <= 5000 && dp.g(9) == 0; ++step) {
    const float left = 100 - dp.r(16);
    ASSERT_EQ(dp.call(step), 0);
    const float now = dp.r(9);
    if (now < previous_u && !braked) {
      braked = true;
      // The speed may first fall only when the braking distance exceeds the way left: at u = 2 and
      // a = 0.5 that is within 4 of the end.
      EXPECT_GT(previous_u * previous_u / (2 * a), left);
    }
    if (!braked) {
      // Before braking the speed climbs by 0.05 per step and levels off at 2 from step 40.
      EXPECT_NEAR(now, std::min(u, a * dp.dt * static_cast<float>(step)), 1e-4);
    }
    EXPECT_LE(dp.r(16), 100);
    previous_u = now;
  }
  EXPECT_TRUE(braked);
  EXPECT_EQ(dp.g(9), 1);
  EXPECT_EQ(dp.r(1), 100);
  EXPECT_EQ(dp.r(2), 0);
  EXPECT_EQ(dp.vref, (std::array<float, 3>{0, 0, 0}));
  // Arrived: the set-point stays.
  ASSERT_EQ(dp.call(step), 0);
  EXPECT_EQ(dp.r(1), 100);
}

TEST_F(ReferenceTest, FixedHeadingGivesASwayVelocityReference) {
  Dp dp("GUIDANCE");
  // Heading type 2 holds heading 0 while the path runs at 45 degrees, so the speed of 1 splits
  // equally into surge and sway.
  dp.waypoints(2, 2, {{0, 0, 1, 0, 0, 0, 5}, {100, 100, 1, 0, 0, 0, 5}});
  dp.r(34) = 100;
  dp.r(35) = 100;
  ASSERT_EQ(dp.call(1), 0);
  EXPECT_EQ(dp.r(21), 0);
  EXPECT_NEAR(dp.vref[0], std::cos(kPi / 4), 1e-6);
  EXPECT_NEAR(dp.vref[1], std::sin(kPi / 4), 1e-6);
}

TEST_F(ReferenceTest, GuidanceRefusesPathsItCannotFollow) {
  // A leg of zero length.
  Dp los("GUIDANCE");
  los.waypoints(2, 1, {{5, 5, 1, 0, 0, 0, 5}, {5, 5, 1, 0, 0, 0, 5}});
  EXPECT_EQ(los.call(1), -1);
  EXPECT_TRUE(shown("LOS"));
  EXPECT_TRUE(shown("1000"));
  // Both reports are expected: LOS names the leg under 1000, and REFDP adds its own label for this
  // guidance type.
  EXPECT_TRUE(shown("5200"));
  clear_output();
  // A sharp corner: the yaw rate U / R would be infinite.
  Dp arc("GUIDANCE");
  arc.waypoints(1, 1, {{0, 0, 1, 0, 0, 0, 0}, {10, 0, 1, 0, 0, 0, 0}, {10, 10, 1, 0, 0, 0, 0}});
  arc.r(34) = 100;
  I32 ierr = 0;
  // The corner is refused only when the set-point reaches it, so the path is stepped until the
  // error appears.
  for (I32 step = 1; step <= 200 && ierr == 0; ++step) ierr = arc.call(step);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("TURNING RADIUS 0 AT WAYPOINT 2"));
  EXPECT_TRUE(shown("5100"));
  // The refusal comes before the division by the radius, so no infinite value may have reached the
  // record.
  for (float v : arc.rdyn) EXPECT_TRUE(std::isfinite(v));
  clear_output();
  // One waypoint makes no leg.
  Dp one("GUIDANCE");
  one.waypoints(1, 1, {{0, 0, 1, 0, 0, 0, 0}});
  EXPECT_EQ(one.call(1), -1);
  EXPECT_TRUE(shown("5100"));
}

}  // namespace
}  // namespace orva::dp_reference_test
