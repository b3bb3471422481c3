/*
 * Checks the docking cone by calling its model directly on a two-body system, with body 1 as the
 * pin and body 2 as the cone. The bodies are placed so that the expected forces follow by hand
 * from small tables, mostly 100 per unit of penetration beyond radius 1. The pin's call has to run
 * before the cone's, which returns the force kept by it.
 */
#include "stationkeeping/docking_cone_coupling.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/test_support.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/coupling_test_system.h"

namespace orva::docking_cone_coupling_test {
namespace {

using coupling_test::CouplingSystem;
using I32 = std::int32_t;
using Result = std::array<double, 12>;
namespace kc = sysdb::kcpl;
namespace rc = sysdb::rcpl::words;
namespace rw = sysdb::rcpl::words::cone;
using DockingConeTest = test_support::FolderConsoleTest;

struct Station {
  double z;
  std::vector<double> radial, force, damping;
  double slope;  // of the wall from this station to the next
};

// Pin at the origin of body 1, cone end at the origin of body 2, the cone axis along z.
void cone(CouplingSystem& sys, const std::vector<Station>& stations, double mu = 0.0,
          double radmax = 5.0) {
  const auto k = sys.kcpl_record(1);
  const auto r = sys.rcpl_record(1);
  const I32 n = static_cast<I32>(stations.front().radial.size());
  const I32 na = static_cast<I32>(stations.size());
  k(kc::kType) = kc::kDockCone;
  k(kc::kBody1) = 1;
  k(kc::kBody2) = 2;
  k(kc::kPoints) = n;
  k(kc::kActiveAtStart) = 1;
  k(kc::cone::kStations) = na;
  r(rw::kDampingExponent) = 1.0;
  const sysdb::cone::Layout t{n, na, sysdb::cone::kCouplingBase};
  for (I32 c = 1; c <= na; ++c) {
    const Station& s = View1{std::span(stations)}(c);
    r.words()(static_cast<I32>(t.station(c))) = s.z;
    // The record keeps a wall's slope with the station at its far end, so the last station's slope
    // is not stored.
    if (c < na) r.words()(static_cast<I32>(t.slope(c + 1))) = s.slope;
    for (I32 j = 1; j <= n; ++j) {
      r.words()(static_cast<I32>(t.radial(c, j))) = View1{std::span(s.radial)}(j);
      r.words()(static_cast<I32>(t.force(c, j))) = View1{std::span(s.force)}(j);
      r.words()(static_cast<I32>(t.damping(c, j))) = View1{std::span(s.damping)}(j);
    }
  }
  r.words()(static_cast<I32>(t.friction())) = mu;
  r.words()(static_cast<I32>(t.radmax())) = radmax;
  r.words()(static_cast<I32>(t.direction()) + 2) = 1.0;
}

// Wall at radius 1, pushing 100 per unit of penetration.
const Station kWall = {1.0, {0.0, 1.0, 2.0}, {0.0, 0.0, 100.0}, {0.0, 0.0, 0.0}, 0.0};

// The array counts from 0, so word 2 of the result record, the global x force, is r[1] and word 9
// is r[8].
Result run(CouplingSystem& sys, I32 body, I32& ierr) {
  Result r{};
  FOCPL8(sys.model(body, 1, r), ierr);
  return r;
}

I32 state(CouplingSystem& sys) { return sys.kcpl_record(1)(kc::cone::kCleared); }

TEST_F(DockingConeTest, EngagedPinIsPushedTowardsTheAxisAndTheConeFeelsTheReaction) {
  CouplingSystem sys(2, 1);
  cone(sys, {kWall});
  sys.place(1, {1.5, 0.0, 1.0}, {0, 0, 0});
  I32 ierr = 0;
  const Result pin = run(sys, 1, ierr);
  EXPECT_EQ(state(sys), 1);
  EXPECT_NEAR(pin[0], 50.0, 1e-4);
  EXPECT_NEAR(pin[1], -50.0, 1e-4);
  EXPECT_NEAR(pin[3], 0.0, 1e-9);
  const Result cone_side = run(sys, 2, ierr);
  EXPECT_NEAR(cone_side[1], 50.0, 1e-4);
  // Its moment acts at the pin: (1.5, 0, 1) x (50, 0, 0).
  EXPECT_NEAR(cone_side[8], 50.0, 1e-3);
  EXPECT_EQ(ierr, 0);
}

// The steps share one system because each outcome depends on the state left by the one before. At
// x = 1.5 and z = 1 the pin is still missed in step 2, but engaged in step 4 after z = -0.5 has
// freed it.
TEST_F(DockingConeTest, PinOutsideTheEntryIsMissedUntilItWithdraws) {
  CouplingSystem sys(2, 1);
  cone(sys, {kWall});
  I32 ierr = 0;
  struct Step {
    double x, z;
    I32 state;
    double force;
  };
  for (const Step& s : {Step{6.0, 1.0, -1, 0.0}, Step{1.5, 1.0, -1, 0.0}, Step{1.5, -0.5, 0, 0.0},
                        Step{1.5, 1.0, 1, 50.0}, Step{0.0, 1.0, 1, 0.0},  // on the axis
                        Step{1.5, -0.5, 0, 0.0}}) {
    sys.place(1, {s.x, 0.0, s.z}, {0, 0, 0});
    const Result r = run(sys, 1, ierr);
    EXPECT_EQ(state(sys), s.state) << s.x << " " << s.z;
    EXPECT_NEAR(r[0], s.force, 1e-4) << s.x << " " << s.z;
  }
  EXPECT_EQ(ierr, 0);
}

TEST_F(DockingConeTest, StaticProgramNeverKeepsTheContact) {
  CouplingSystem sys(2, 1);
  cone(sys, {kWall});
  sys.call.module = 2;
  sys.place(1, {1.5, 0.0, 1.0}, {0, 0, 0});
  I32 ierr = 0;
  // The force is the same as in a dynamic run; only the stored state differs, staying 0.
  EXPECT_NEAR(run(sys, 1, ierr)[0], 50.0, 1e-4);
  EXPECT_EQ(state(sys), 0);
}

TEST_F(DockingConeTest, BetweenStationsThePenetrationOfTheWallIsBlended) {
  // Wall radius 1 at z 1 and 0.5 at z 3; at z 2 the wall is at 0.75.
  const Station upper = {3.0, {0.0, 0.5, 1.5}, {0.0, 0.0, 100.0}, {0.0, 0.0, 0.0}, 0.0};
  struct Case {
    double rho, z, fx, fz;
  };
  for (const Case& c : {Case{1.25, 2.0, -50.0, -12.5},     // penetration 0.5 in both stations
                        Case{1.5, 0.5, -50.0, -12.5},      // ahead of station 1: its table
                        Case{1.0, 4.0, -50.0, 0.0}}) {     // beyond the last: its table, no slope
    CouplingSystem sys(2, 1);
    // The slope -0.25 is the change in wall radius over the distance between the stations, (0.5 -
    // 1) / (3 - 1), and gives the axial force 50 x -0.25 = -12.5.
    cone(sys, {Station{kWall.z, kWall.radial, kWall.force, kWall.damping, -0.25}, upper});
    sys.place(1, {c.rho, 0.0, c.z}, {0, 0, 0});
    I32 ierr = 0;
    const Result r = run(sys, 1, ierr);
    EXPECT_NEAR(r[1], c.fx, 1e-3) << c.z;
    EXPECT_NEAR(r[3], c.fz, 1e-3) << c.z;
  }
}

TEST_F(DockingConeTest, DampingOpposesTheNormalSpeedAndFrictionTheSliding) {
  CouplingSystem sys(2, 1);
  const Station damped = {1.0, {0.0, 1.0, 2.0}, {0.0, 0.0, 100.0}, {10.0, 10.0, 10.0}, 0.0};
  cone(sys, {damped}, 0.2);
  sys.place(1, {1.5, 0.0, 1.0}, {0, 0, 0});
  sys.move(1, {0.1, 0.2, 0.0}, {0, 0, 0});
  I32 ierr = 0;
  const Result r = run(sys, 1, ierr);
  // The pin moves outwards at 0.1, so damping adds 10 x 0.1 = 1 to the push of 50. Friction then
  // takes 0.2 of the whole 51, against the sliding along y.
  EXPECT_NEAR(r[1], -51.0, 1e-3);
  EXPECT_NEAR(r[2], -0.2 * 51.0, 1e-3);
}

TEST_F(DockingConeTest, FailureAndActivation) {
  {  // Breaks for good beyond its strength: nothing for either body afterwards.
    CouplingSystem sys(2, 1);
    cone(sys, {kWall});
    sys.kcpl_record(1)(kc::kFailureMode) = 1;
    sys.rcpl_record(1)(rc::kFailureTime) = 5.0;
    sys.rcpl_record(1)(rc::kBreakingStrength) = 40.0;
    sys.place(1, {1.5, 0.0, 1.0}, {0, 0, 0});
    I32 ierr = 0;
    // Time 10 is past the failure time 5 and the push of 50 exceeds 40, so the call that finds the
    // break already returns nothing.
    EXPECT_EQ(run(sys, 1, ierr)[0], 0.0);
    EXPECT_EQ(sys.kcpl_record(1)(kc::kActiveAtStart), 0);
    // A contact here would push 20, within the strength of 40; the zeros below show that the break
    // lasts.
    sys.place(1, {1.2, 0.0, 1.0}, {0, 0, 0});
    EXPECT_EQ(run(sys, 1, ierr)[1], 0.0);
    EXPECT_EQ(run(sys, 2, ierr)[1], 0.0);
  }
  {  // Activated at the first evaluation after its time within the limit.
    CouplingSystem sys(2, 1);
    cone(sys, {kWall});
    sys.kcpl_record(1)(kc::kFailureMode) = 2;
    sys.kcpl_record(1)(kc::kActiveAtStart) = 0;
    sys.rcpl_record(1)(rc::kFailureTime) = 20.0;
    sys.rcpl_record(1)(rc::kBreakingStrength) = 40.0;
    sys.place(1, {1.2, 0.0, 1.0}, {0, 0, 0});
    I32 ierr = 0;
    // At time 10 the activation time 20 has not come, so the contact state stays free even though
    // the pin is inside the cone.
    EXPECT_EQ(run(sys, 1, ierr)[0], 0.0);
    EXPECT_EQ(state(sys), 0);
    sys.call.time = 21.0;
    sys.place(1, {1.5, 0.0, 1.0}, {0, 0, 0});
    EXPECT_EQ(run(sys, 1, ierr)[0], 0.0);  // 50 is over the limit
    EXPECT_EQ(sys.kcpl_record(1)(kc::kActiveAtStart), 0);
    sys.place(1, {1.2, 0.0, 1.0}, {0, 0, 0});
    // A pin 0.2 beyond the wall is pushed with 20, within the limit of 40, so the coupling turns
    // active and returns its force in the same call.
    EXPECT_NEAR(run(sys, 1, ierr)[0], 20.0, 1e-4);
    EXPECT_EQ(sys.kcpl_record(1)(kc::kActiveAtStart), 1);
  }
}

TEST_F(DockingConeTest, WrongTypeOrOneBodyFails) {
  CouplingSystem sys(2, 1);
  cone(sys, {kWall});
  sys.kcpl_record(1)(kc::kBody2) = 1;
  I32 ierr = 0;
  // Both ends on body 1 are refused with label 110 before any force is computed.
  run(sys, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(take_output().find("FOCPL8\n *** AT OR NEAR LABEL  110"), std::string::npos);
}

}  // namespace
}  // namespace orva::docking_cone_coupling_test
