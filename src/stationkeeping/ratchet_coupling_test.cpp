/*
 * Drives FOCPL9 on a two-body system whose line lies along x, so that the expected forces can be
 * worked out by hand. The ratchet helper fills the coupling's records, and run then sets the time
 * and body 2's motion and makes one call for one body. State stays in the records between runs, so
 * the steps of a test depend on their order, and body 2 is run after body 1 at the same time. One
 * test goes through the system's focpl instead, to see the force reach both bodies' rows.
 */
#include "stationkeeping/ratchet_coupling.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "base/test_support.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_test_system.h"

namespace orva::ratchet_coupling_test {
namespace {

using coupling_test::CouplingSystem;
using I32 = std::int32_t;
using Result = std::array<double, 12>;
namespace kc = sysdb::kcpl;
namespace rt = sysdb::rcpl::words::ratchet;
namespace rc = sysdb::rcpl::words;
using RatchetTest = test_support::FolderConsoleTest;

// Chosen so that the terms can be told apart: 0.5 of stretch adds 500, a rate of 0.2 adds 10.
constexpr double kFmin = 100.0, kStiff = 1000.0, kDamp = 50.0;

// A ratchet of type S from body 1's origin to body 2's, as its reader leaves it.
void ratchet(CouplingSystem& sys, I32 s, double tstart, I32 ifail = 0, double limit = 0.0) {
  const auto k = sys.kcpl_record(1);
  const auto r = sys.rcpl_record(1);
  k(kc::kType) = kc::kRatchet;
  k(kc::kBody1) = 1;
  k(kc::kBody2) = 2;
  k(kc::ratchet::kRatchetType) = s;
  k(kc::kFailureMode) = ifail;
  k(kc::kActiveAtStart) = 1;
  // A start time of zero or less makes the ratchet active from the first call; a later one leaves
  // activation to FOCPL9.
  k(kc::ratchet::kActiveFromStart) = tstart <= 0.0 ? 1 : 0;
  r(rt::kMinimumForce) = kFmin;
  r(rt::kStiffness) = kStiff;
  r(rt::kDamping) = kDamp;
  // Linear damping, which keeps the tests out of the minimum-velocity branch.
  r(rt::kExponent) = 1.0;
  r(rt::kActivationTime) = tstart;
  // With the failure flag on, the limit therefore applies from time 0.
  r(rc::kFailureTime) = 0.0;
  r(rc::kBreakingStrength) = limit;
}

// FOCPL9 for the body at time t with body 2 at (x, 0, 0) moving at v along x.
Result run(CouplingSystem& sys, I32 body, double t, double x, double v, I32& ierr) {
  sys.call.time = t;
  sys.place(2, {x, 0, 0}, {0, 0, 0});
  sys.move(2, {v, 0, 0}, {0, 0, 0});
  // Zeroed for every call, so entries that FOCPL9 leaves unwritten read as 0.
  Result r{};
  FOCPL9(sys.model(body, 1, r), ierr);
  return r;
}

// The start time of 1e9 is never reached, so neither the growing length nor the rate of 0.3 adds
// to the minimum force.
TEST_F(RatchetTest, NeverActivatedPullsWithTheMinimumForceAndBothBodiesFeelIt) {
  CouplingSystem sys(2, 1);
  ratchet(sys, 1, 1e9);
  I32 ierr = 0;
  for (const double t : {0.0, 1.0, 2.0}) {
    const Result lo = run(sys, 1, t, 10.0 + t, 0.3, ierr);
    // Must follow body 1's call, which stores the force returned here.
    const Result hi = run(sys, 2, t, 10.0 + t, 0.3, ierr);
    EXPECT_DOUBLE_EQ(lo[0], kFmin) << t;
    EXPECT_DOUBLE_EQ(lo[1], kFmin);  // body 1 pulled towards body 2 at +x
    EXPECT_DOUBLE_EQ(hi[0], kFmin);
    EXPECT_DOUBLE_EQ(hi[1], -kFmin);
    EXPECT_DOUBLE_EQ(hi[4], -kFmin);  // body axes, upright
  }
  EXPECT_EQ(sys.kcpl_record(1)(kc::ratchet::kActiveFromStart), 0);
  EXPECT_EQ(ierr, 0);
}

TEST_F(RatchetTest, TensionRatchetKeepsItsShorterLengthThenResistsLengthening) {
  CouplingSystem sys(2, 1);
  ratchet(sys, 1, 0.0);
  I32 ierr = 0;
  EXPECT_DOUBLE_EQ(run(sys, 1, 0.0, 10.0, 0.0, ierr)[0], kFmin);
  EXPECT_DOUBLE_EQ(sys.rcpl_record(1)(rt::kLength), 10.0);
  // Shortened by 2: the ratchet follows and the force stays at the minimum.
  EXPECT_DOUBLE_EQ(run(sys, 1, 1.0, 8.0, -0.5, ierr)[0], kFmin);
  EXPECT_DOUBLE_EQ(sys.rcpl_record(1)(rt::kLength), 8.0);
  // Lengthened again by x = 0.5 at 0.2: spring and damper.
  const Result r = run(sys, 1, 2.0, 8.5, 0.2, ierr);
  // 100 + 1000 * 0.5 + 50 * 0.2 = 610, the stretch being measured from the shortened length 8, not
  // from the initial 10.
  EXPECT_NEAR(r[0], kFmin + kStiff * 0.5 + kDamp * 0.2, 1e-9);
  EXPECT_NEAR(r[1], r[0], 1e-9);
  // Body 2 gets the kept reaction, equal and opposite.
  EXPECT_NEAR(run(sys, 2, 2.0, 8.5, 0.2, ierr)[1], -r[0], 1e-9);
  // Moving back in while still longer than the ratchet: spring only, no damping.
  EXPECT_NEAR(run(sys, 1, 3.0, 8.4, -0.2, ierr)[0], kFmin + kStiff * 0.4, 1e-9);
  EXPECT_EQ(ierr, 0);
}

TEST_F(RatchetTest, ActivationWaitsForTheStartTimeAndTheLineToTurn) {
  CouplingSystem sys(2, 1);
  ratchet(sys, 1, 1.5);
  I32 ierr = 0;
  run(sys, 1, 0.0, 10.0, 0.0, ierr);
  // The rates alone would activate it here (last 0, now 0.5); the start time of 1.5 is what holds
  // it back.
  run(sys, 1, 1.0, 12.0, 0.5, ierr);  // before the start time
  EXPECT_EQ(sys.kcpl_record(1)(kc::ratchet::kActiveFromStart), 0);
  run(sys, 1, 2.0, 12.5, 0.5, ierr);  // the last rate was already lengthening: not yet
  EXPECT_EQ(sys.kcpl_record(1)(kc::ratchet::kActiveFromStart), 0);
  run(sys, 1, 3.0, 12.0, -0.5, ierr);                             // shortening
  EXPECT_DOUBLE_EQ(run(sys, 1, 4.0, 11.0, 0.0, ierr)[0], kFmin);  // turns: activated at 11
  EXPECT_EQ(sys.kcpl_record(1)(kc::ratchet::kActiveFromStart), 1);
  // 100 + 1000 * 0.5 = 600, because activation reset the ratchet to 11. Measured from the earlier
  // shortest length of 10 it would be 1600.
  EXPECT_NEAR(run(sys, 1, 5.0, 11.5, 0.0, ierr)[0], kFmin + kStiff * 0.5,
              1e-9);  // at rest: no damping
}

TEST_F(RatchetTest, CompressionRatchetPushesTheBodiesApart) {
  CouplingSystem sys(2, 1);
  ratchet(sys, -1, 0.0);
  I32 ierr = 0;
  run(sys, 1, 0.0, 10.0, 0.0, ierr);
  EXPECT_DOUBLE_EQ(run(sys, 1, 1.0, 12.0, 0.5, ierr)[0], -kFmin);  // follows the elongation
  // The ratchet stands at 12 after the elongation, so at 11 the spring gives -1000, the minimum
  // -100 and the damper -20: -1120 in all.
  const Result r = run(sys, 1, 2.0, 11.0, -0.4, ierr);
  EXPECT_NEAR(r[0], -kFmin - kStiff * 1.0 - kDamp * 0.4, 1e-9);
  EXPECT_LT(r[1], 0.0);  // body 1 pushed away from body 2
}

TEST_F(RatchetTest, BreaksForGoodBeyondItsLimit) {
  CouplingSystem sys(2, 1);
  ratchet(sys, 1, 0.0, 1, 500.0);
  I32 ierr = 0;
  run(sys, 1, 0.0, 10.0, 0.0, ierr);
  // 100 + 1000 * 0.3 = 400 stays under the limit of 500.
  EXPECT_NEAR(run(sys, 1, 1.0, 10.3, 0.0, ierr)[0], 400.0, 1e-6);
  // 100 + 500 + 5 = 605 exceeds the limit, and the breaking call itself already returns zeros.
  const Result broken = run(sys, 1, 2.0, 10.5, 0.1, ierr);
  EXPECT_EQ(sys.kcpl_record(1)(kc::kActiveAtStart), 0);
  // Back at length 10 an intact ratchet would still pull with the minimum force, so zeros for both
  // bodies show that the break lasts.
  for (const double t : {3.0, 4.0}) {
    for (const I32 body : {1, 2}) {
      const Result r = run(sys, body, t, 10.0, 0.0, ierr);
      for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(r[i], 0.0) << t << " " << body << " " << i;
    }
  }
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(broken[i], 0.0) << i;
  EXPECT_EQ(ierr, 0);
}

TEST_F(RatchetTest, TheDispatcherAddsTheRatchetsForceToBothBodies) {
  CouplingSystem sys(2, 1);
  ratchet(sys, 1, 1e9);
  sys.place(2, {10, 0, 0}, {0, 0, 0});
  I32 ierr = 0;
  sys.focpl(1, 1, ierr);
  // Second on purpose, since body 2's row is filled from what body 1's call kept.
  sys.focpl(2, 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_DOUBLE_EQ(sys.coupling_row(1)(1), kFmin);
  EXPECT_DOUBLE_EQ(sys.coupling_row(2)(1), -kFmin);
}

// At zero length the scalar force is still reported, while the vector, having no direction, stays
// zero.
TEST_F(RatchetTest, CoincidentPointsCarryTheForceButNoVector) {
  CouplingSystem sys(2, 1);
  ratchet(sys, 1, 1e9);
  I32 ierr = 0;
  const Result r = run(sys, 1, 1.0, 0.0, 0.0, ierr);
  EXPECT_DOUBLE_EQ(r[0], kFmin);
  for (std::size_t i = 1; i < 10; ++i) EXPECT_EQ(r[i], 0.0) << i;
}

TEST_F(RatchetTest, EndsOnOneBodyOrAnotherTypeFail) {
  struct Case {
    I32 type, body2;
    const char* label;
  };
  // The type is checked before the ends: the first case stops at 90, and the second passes that
  // check and fails at 110 with both ends on body 1.
  for (const Case& c :
       {Case{kc::kFixedElongation, 2, "LABEL   90"}, Case{kc::kRatchet, 1, "LABEL  110"}}) {
    // A new system for each case, since the records are altered to provoke the failure.
    CouplingSystem sys(2, 1);
    ratchet(sys, 1, 0.0);
    sys.kcpl_record(1)(kc::kType) = c.type;
    sys.kcpl_record(1)(kc::kBody2) = c.body2;
    I32 ierr = 0;
    run(sys, 1, 1.0, 10.0, 0.0, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(take_output().find(std::string("FOCPL9\n *** AT OR NEAR ") + c.label),
              std::string::npos);
  }
}

}  // namespace
}  // namespace orva::ratchet_coupling_test
