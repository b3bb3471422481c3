#include "stationkeeping/coupling_forces.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/test_support.h"
#include "base/views.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_test_system.h"

namespace orva::coupling_forces_test {
namespace {

using coupling_test::CouplingSystem;
using coupling_test::Table;
using coupling_test::Three;
using I32 = std::int32_t;
namespace kc = sysdb::kcpl;
namespace mw = sysdb::rcpl::words::moment;
using CouplingForcesTest = test_support::FolderConsoleTest;

constexpr double kPi = 3.14159265358979323846;
const Table kLinear = {{0.0, 10.0}, {0.0, 1000.0}, {0.0, 0.0}};

TEST_F(CouplingForcesTest, ATypeOutsideOneToTenFailsAtLabel950) {
  for (const I32 type : {0, 11}) {
    CouplingSystem sys(2, 1);
    sys.kcpl_record(1)(kc::kType) = type;
    sys.kcpl_record(1)(kc::kBody1) = 1;
    sys.kcpl_record(1)(kc::kBody2) = 2;
    I32 ierr = 0;
    sys.focpl(1, 1, ierr);
    EXPECT_EQ(ierr, -1) << type;
    EXPECT_EQ(take_output(),
              "\n *** ERROR RETURN FROM ROUTINE - FOCPL \n"
              " *** AT OR NEAR LABEL  950, IERR =   -1   ***\n\n");
  }
}

TEST_F(CouplingForcesTest, TheHigherBodyGetsTheForceKeptInTheLowerBodysCallInItsOwnAxes) {
  // End 1 on body 3 (turned 90 degrees about z), end 2 at body 1's origin.
  CouplingSystem sys(3, 1);
  sys.place(3, {10, 0, 0}, {0, 0, kPi / 2});
  sys.fixed(1, 3, 1, {1, 0, 0}, {0, 0, 0}, kLinear);
  I32 ierr = 0;
  const auto on1 = sys.focpl(1, 1, ierr);
  const auto on3 = sys.focpl(3, 1, ierr);
  ASSERT_EQ(ierr, 0);
  // End 1 lies at (10, 1, 0); the tension 100 per unit of distance pulls body 1 towards it.
  const double s = std::sqrt(101.0);
  EXPECT_NEAR(on1[0], 100.0 * s, 1e-3);
  EXPECT_NEAR(on1[1], on1[0] * 10.0 / s, 1e-3);
  EXPECT_NEAR(on1[2], on1[0] * 1.0 / s, 1e-3);
  EXPECT_NEAR(on1[4], on1[1], 1e-9);  // body 1 is upright
  EXPECT_EQ(on3[0], on1[0]);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(on3[static_cast<std::size_t>(i)], -on1[static_cast<std::size_t>(i)]);
  // Body 3's x axis points along global y: the global force (gx, gy) is (gy, -gx) there, and
  // the moment of it about body 3's origin, at the end (1, 0, 0), is about z.
  EXPECT_NEAR(on3[4], on3[2], 1e-9);
  EXPECT_NEAR(on3[5], -on3[1], 1e-9);
  EXPECT_NEAR(on3[6], 0.0, 1e-9);
  EXPECT_NEAR(on3[7], 0.0, 1e-9);
  EXPECT_NEAR(on3[8], 0.0, 1e-9);
  EXPECT_NEAR(on3[9], on3[5], 1e-9);
  // Each call adds its six components to its own body's coupling group.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(sys.coupling_row(1)(i), on1[static_cast<std::size_t>(i + 3)]);
    EXPECT_EQ(sys.coupling_row(3)(i), on3[static_cast<std::size_t>(i + 3)]);
    EXPECT_EQ(sys.coupling_row(2)(i), 0.0);
  }
  EXPECT_EQ(output(), "");
}

TEST_F(CouplingForcesTest, MeasurementsAreWrittenOnlyWithAControlSystemAndOnlyForTheCallingEnd) {
  for (const I32 ngec : {0, 1}) {
    // Body 1 is the coupling's end 2.
    CouplingSystem sys(2, 1, 0, ngec);
    sys.place(2, {5, 0, 0}, {0, 0, 0});
    sys.fixed(1, 2, 1, {0, 0, 0}, {0, 0, 0}, kLinear);
    for (I32 i = 1; i <= 6; ++i) sys.measurements(1)(i) = 7.0;
    I32 ierr = 0;
    const auto on1 = sys.focpl(1, 1, ierr);
    ASSERT_EQ(ierr, 0);
    for (I32 i = 1; i <= 3; ++i) {
      EXPECT_EQ(sys.measurements(1)(i), 7.0);
      EXPECT_EQ(sys.measurements(1)(3 + i), ngec > 0 ? on1[static_cast<std::size_t>(3 + i)] : 7.0);
    }
    const auto on2 = sys.focpl(2, 1, ierr);
    for (I32 i = 1; i <= 3; ++i) {
      EXPECT_EQ(sys.measurements(1)(i), ngec > 0 ? on2[static_cast<std::size_t>(3 + i)] : 7.0);
    }
    EXPECT_EQ(on1[4], 500.0);
    EXPECT_EQ(on2[4], -500.0);
  }
}

TEST_F(CouplingForcesTest, AMomentCouplingAddsItsMomentOnlyAndTellsItsIdentifier) {
  CouplingSystem sys(2, 1, 0, 1);
  sys.moment(1, 1, 2, {0, 0, 1}, 5.0, 0.0, 0.0, 0.0, 0.0, 1.0);
  for (I32 i = 1; i <= 6; ++i) sys.measurements(1)(i) = 7.0;
  I32 ierr = 0, id = 0;
  INIT_MAP(32, ierr);
  INIT_NAMESPACE(ORVA_NAMESPACE::kCouplings, 1, 2, 0, ierr);
  ADD_ID("TURNER", id, ORVA_NAMESPACE::kCouplings, ierr);
  const auto r = sys.focpl(1, 1, ierr, 1);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(sys.chid, "TURNER  ");
  EXPECT_EQ(r[0], 5.0);
  const std::array<double, 6> row = {0, 0, 0, 0, 0, 5};
  for (I32 i = 1; i <= 6; ++i) {
    EXPECT_EQ(sys.coupling_row(1)(i), View1{std::span(row)}(i));
    EXPECT_EQ(sys.measurements(1)(i), 7.0);
  }
}

TEST_F(CouplingForcesTest, MomentCouplingTurnsTheRelativeRateIntoAMomentOnBothBodies) {
  // Axis x of body 1; body 2 turned 90 degrees about z, so the axis is -y in its axes.
  CouplingSystem sys(2, 1);
  sys.place(2, {0, 0, 0}, {0, 0, kPi / 2});
  sys.moment(1, 1, 2, {1, 0, 0}, 10.0, 100.0, 4.0, 2.0, 0.0, 1.0);
  sys.move(1, {0, 0, 0}, {0.3, 0, 0});
  sys.move(2, {0, 0, 0}, {0, -0.1, 0});  // 0.1 about the axis
  std::array<double, 12> r1{}, r2{};
  FOCP10(sys.model(1, 1, r1));
  FOCP10(sys.model(2, 1, r2));
  // w = 0.2; filtered 15 w / 12 = 0.25; rotation 0.1 x 0.25; M = 10 - 100 x 0.025 - 4 x 0.25^2.
  const layout::RecordOf<sysdb::rcpl::words::kCommonLayout, const double> st = sys.rcpl_record(1);
  EXPECT_DOUBLE_EQ(st(mw::kRate), 0.25);
  EXPECT_DOUBLE_EQ(st(mw::kRotation), 0.025);
  EXPECT_EQ(st(mw::kUpdateTime), 10.0);
  EXPECT_DOUBLE_EQ(r1[0], 7.25);
  EXPECT_DOUBLE_EQ(r1[4], 7.25);
  EXPECT_DOUBLE_EQ(r1[1], 7.25);
  EXPECT_DOUBLE_EQ(r2[0], 7.25);
  EXPECT_NEAR(r2[4], 0.0, 1e-12);
  EXPECT_NEAR(r2[5], 7.25, 1e-12);  // -M along the axis, which is -y of body 2
  EXPECT_NEAR(r2[1], -7.25, 1e-12);  // and -x in global axes

  // A trial evaluation changes nothing and hands out the last update.
  sys.call.iter = 1;
  sys.move(1, {0, 0, 0}, {3.0, 0, 0});
  std::array<double, 12> again{};
  FOCP10(sys.model(1, 1, again));
  EXPECT_EQ(again, r1);
  EXPECT_DOUBLE_EQ(st(mw::kRate), 0.25);
  EXPECT_DOUBLE_EQ(st(mw::kRotation), 0.025);
}

TEST_F(CouplingForcesTest, MomentCouplingDampingByModeAndRate) {
  struct Case {
    I32 module;
    double dt;
    double w;         // relative rate
    double moment;    // expected
  };
  // M0 10, K 100, CPOS 4 with EXPOS 1, CNEG 3 with EXNEG 0, 0.5 rad turned already.
  for (const Case& c : {Case{3, 0.1, 0.0, 10.0 - 50.0 + 3.0},  // zero rate: 0^0 = 1 gives CNEG
                        Case{2, 0.1, 0.0, 10.0 - 50.0},        // static program: no damping
                        Case{2, 1000.0, 1.2, 10.0 - 50.0},     // no time step: no turning
                        Case{3, 1000.0, -1.2, 10.0 - 50.0 + 3.0}}) {
    CouplingSystem sys(2, 1);
    sys.moment(1, 1, 2, {0, 0, 1}, 10.0, 100.0, 4.0, 1.0, 3.0, 0.0);
    sys.rcpl_record(1)(mw::kRotation) = 0.5;
    sys.move(1, {0, 0, 0}, {0, 0, c.w});
    sys.call.module = c.module;
    sys.call.dt = c.dt;
    std::array<double, 12> r{};
    FOCP10(sys.model(1, 1, r));
    EXPECT_DOUBLE_EQ(sys.rcpl_record(1)(mw::kMoment), c.moment) << c.module << " " << c.dt << " " << c.w;
    EXPECT_DOUBLE_EQ(sys.rcpl_record(1)(mw::kRotation), 0.5);
  }
}

}  // namespace
}  // namespace orva::coupling_forces_test
