/*
 * Drives the equilibrium search on a floating barge whose rest position is known, and checks its
 * parts on small hand-made inputs. A search test builds the barges, supplies the values through
 * the batch arguments or typed answers, runs the search, and reads the outcome from the static
 * positions, the body state and the print file. The acceptance tests skip the dialogue and call
 * ACCEPT_EQ directly on two bodies of unit mass and inertia. Forces come from static_springs, a
 * shared object that also counts its evaluations, so the helpers set its values before a run.
 */
#include "statics/equilibrium_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/test_support.h"
#include "base/units.h"
#include "dialogue/at_commands.h"
#include "dynamics/equations_of_motion.h"
#include "runadmin/defaults_file.h"
#include "runadmin/static_batch_arguments.h"
#include "statics/static_solver.h"
#include "statics/static_test_system.h"

namespace orva::equilibrium_search_test {
namespace {

using I32 = std::int32_t;
using test_system::BodySpec;
using test_system::StaticSystem;
using test_system::static_springs;

constexpr I32 kPrint = 10;
// Weight over stiffness gives the rest position that the tests expect: 15375 * 9.81 / 30165.75 =
// 5.000, so the barge settles at z = -5.
constexpr double kBargeMass = 15375.0;
constexpr double kBargeHeaveStiffness = 30165.75;
constexpr double kGrav = 9.81;

BodySpec barge() {
  BodySpec b;
  b.mass = static_cast<float>(kBargeMass);
  b.inertia = {1.0e6f, 0, 2.0e6f, 0, 0, 2.5e6f};
  return b;
}

// The print unit is opened in SetUp because outcomes and errors are read back from print.lis; a
// test that restarts the console has to open it again.
class EquilibriumSearchTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
  }

  // The floating barge: gravity against a linear heave stiffness about zero, nothing else.
  void build_barges(I32 n, I32& ierr) {
    sys.build_static(std::vector<BodySpec>(static_cast<std::size_t>(n), barge()), {}, ierr);
    // The heave force is f0 - k z, so k is a restoring stiffness: at z = -5 the sum is -150828.75
    // + 30165.75 * 5 = 0.
    for (I32 b = 0; b < n; ++b) {
      static_springs.f0.at(b)[2] = -kBargeMass * kGrav;
      static_springs.k.at(b)[2] = kBargeHeaveStiffness;
    }
  }
  // Switches the run to batch, so that the search takes its values from these arguments and asks
  // nothing. A damping of 1 stands for the answer yes, 0 for no.
  void batch(float period, float postol, float dirtol, float dt, I32 steps, I32 damping) {
    run_flags().DEFAULTS_BATCH = true;
    StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    a.BATCH_EQ_PERIOD = period;
    a.BATCH_EQ_POSITION_TOL = postol;
    a.BATCH_EQ_DIRECTION_TOL = dirtol;
    a.BATCH_EQ_TIME_STEP = dt;
    a.BATCH_EQ_MAX_STEPS = steps;
    a.BATCH_EQ_DAMPING = damping;
  }
  void equili(I32 mode, I32& ierr, I32 iterm = kConsoleOutput) {
    const StaticDialogue dia{ifile, iresu, idword};
    EQUILI(sys.iwa(), mode, dia, "SYS", "INI", std::string(17, ' '), TestPrint{}, iterm, kPrint,
           ierr);
  }
  // Closes the unit before reading the file, so printing anything afterwards needs the unit opened
  // anew.
  std::string print_file() {
    units().close(kPrint);
    return read_file("print.lis");
  }

  StaticSystem sys{400'000};
  I32 ifile = 0, iresu = 0;
  std::array<I32, 2> idword{};
};

// Words 1, 5, 9, 28, 32 and 36 are the diagonals of the first and fourth 3 by 3 blocks of a
// 36-word matrix, and the added mass follows 36 words later. With OMEGA 0.5 the factor 2 OMEGA is
// 1, so body 2 in freedom 3 expects 20 + 2 + 200 = 222.
TEST(CriticalDamping, TwiceOmegaTimesTheMassDiagonals) {
  std::vector<float> bodmas(2 * 108, 0.0f);
  const std::array<I32, 6> diagonal = {1, 5, 9, 28, 32, 36};
  for (I32 b = 0; b < 2; ++b) {
    for (I32 k = 0; k < 6; ++k) {
      bodmas.at(108 * b + diagonal.at(k) - 1) = 10.0f * (b + 1) + k;       // rigid body
      bodmas.at(108 * b + 36 + diagonal.at(k) - 1) = 100.0f * (b + 1);     // added mass
      bodmas.at(108 * b + 2) = 999.0f;                                     // off the diagonal
    }
  }
  std::vector<float> damping(12, -1.0f);
  // With N = 0 the fill value -1 has to survive.
  CALCRT(0, bodmas, 0.5f, damping);
  EXPECT_EQ(damping.at(0), -1.0f);
  CALCRT(2, bodmas, 0.5f, damping);
  for (I32 b = 0; b < 2; ++b) {
    for (I32 k = 0; k < 6; ++k) {
      EXPECT_FLOAT_EQ(damping.at(6 * b + k), 10.0f * (b + 1) + k + 100.0f * (b + 1));
    }
  }
}

// With a period of 100, w is 0.06283, so the velocity tolerance is 0.1 w = 0.00628 and the
// acceleration tolerance 0.1 w^2 = 0.000395. The direction tolerance goes in as degrees and is
// turned into radians before the same scaling.
TEST(EquilibriumTolerancesTest, DerivedFromThePeriod) {
  const EquilibriumTolerances t = equilibrium_tolerances(100.0f, 0.1f, 0.1f);
  const float w = 2.0f * 3.14159265f / 100.0f;
  EXPECT_FLOAT_EQ(t.velocity, 0.1f * w);
  EXPECT_FLOAT_EQ(t.acceleration, 0.1f * w * w);
  EXPECT_FLOAT_EQ(t.angular_velocity, 0.1f * 3.14159265f / 180.0f * w);
  EXPECT_FLOAT_EQ(t.angular_acceleration, 0.1f * 3.14159265f / 180.0f * w * w);
}

// Damping of 2 w M makes the heave swing decay as exp(-w t). From 5 down to 0.001 that takes about
// ln(5000) / 0.0628 = 136 time units, so 10000 steps of 1 leave ample room.
TEST_F(EquilibriumSearchTest, BatchBargeSettlesAtItsHydrostaticDraught) {
  I32 ierr = 0;
  build_barges(1, ierr);
  ASSERT_EQ(ierr, 0);
  batch(100.0f, 0.1f, 0.1f, 1.0f, 10000, 1);
  equili(equili_mode::kEquilibrium, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_TRUE(STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND);
  EXPECT_NEAR(sys.posini()(3), -kBargeMass * kGrav / kBargeHeaveStiffness, 1e-3);
  // The literal figure guards the constants themselves, which the formula above would follow if
  // they were changed.
  EXPECT_NEAR(sys.posini()(3), -5.000, 1e-3);
  // No force acts in these freedoms, so they must stay at exactly zero, not merely near it.
  for (I32 j : {1, 2, 4, 5, 6}) EXPECT_EQ(sys.posini()(j), 0.0f) << j;
  // Critical damping of the heave: 2 w M33.
  EXPECT_FLOAT_EQ(sys.array<float>(dynarr::kStaticDamping)(3),
                  2.0f * (2.0f * 3.14159265f / 100.0f) * static_cast<float>(kBargeMass));
  // The drift record follows the body.
  EXPECT_EQ(sys.array<float>(dynarr::kDriftRecords)(15), static_cast<float>(sys.state()(3)));
  // A batch run reports to the print unit alone, even though a console unit was passed in.
  EXPECT_EQ(output(), "");
  const std::string rule(37, '-');
  EXPECT_EQ(print_file(), " \n \n \n     " + rule + "\n     Equilibrium positions have been found\n     " +
                              rule + "\n \n");
}

// After ten steps of 1 about exp(-0.63) = 0.53 of the first swing is left, far from rest. The
// typed lines answer period, position tolerance, direction tolerance, time increment, step count
// and damping, in that order.
TEST_F(EquilibriumSearchTest, InteractiveSearchThatRunsOutOfSteps) {
  I32 ierr = 0;
  build_barges(1, ierr);
  ASSERT_EQ(ierr, 0);
  type("100\n0.1\n0.1\n1\n10\nY\n");
  equili(equili_mode::kEquilibrium, ierr);
  ASSERT_EQ(ierr, 0);
  const std::string screen = output();
  for (const char* step : {"Step no.      1 is completed", "Step no.      8 is completed"}) {
    EXPECT_NE(screen.find(step), std::string::npos) << step;
  }
  // Progress lines are thinned out: steps 1 and 8 appear, step 10 does not, although it is the
  // last.
  EXPECT_EQ(screen.find("Step no.     10"), std::string::npos);
  EXPECT_NE(screen.find("     Maximum relative position error . . - ERR1   = "), std::string::npos);
  EXPECT_NE(screen.find("     Maximum relative heading error. . . - ERR2   =   0.000"),
            std::string::npos);
  const std::string rule(41, '-');
  EXPECT_NE(screen.find("     " + rule + "\n     Equilibrium positions have NOT been found\n"),
            std::string::npos);
  EXPECT_NE(print_file().find("Equilibrium positions have NOT been found"), std::string::npos);
  // Not finding equilibrium is no error: the static positions are the last state reached.
  EXPECT_EQ(sys.posini()(3), static_cast<float>(sys.state()(3)));
  // The barge started at 0 and its weight pulls it down, so a negative value shows that steps were
  // really taken.
  EXPECT_LT(sys.posini()(3), 0.0f);
}

// Each row spoils one value and keeps the other four valid, so the message has to name that very
// value. Zero and negative numbers both occur, as both lie outside the ranges.
TEST_F(EquilibriumSearchTest, BatchValuesOutsideTheDialoguesRangesAreRefused) {
  struct Case {
    float period, postol, dirtol, dt;
    I32 steps;
    const char* named;
  };
  const std::vector<Case> cases = {
      {0.0f, 0.1f, 0.1f, 1.0f, 100, "Typical maximum natural period"},
      {100.0f, -1.0f, 0.1f, 1.0f, 100, "Position tolerance (L)"},
      {100.0f, 0.1f, 0.0f, 1.0f, 100, "Direction tolerance (DEG)"},
      {100.0f, 0.1f, 0.1f, -0.5f, 100, "Time increment"},
      {100.0f, 0.1f, 0.1f, 1.0f, 0, "Maximum number of time steps"},
  };
  for (const Case& c : cases) {
    // The row before closed the print unit in print_file(), so each row starts over and opens it
    // again.
    restart();
    ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
    I32 ierr = 0;
    build_barges(1, ierr);
    ASSERT_EQ(ierr, 0);
    batch(c.period, c.postol, c.dirtol, c.dt, c.steps, 1);
    // Preset to true, so that the false expected below must have been written by this run.
    STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND = true;
    equili(equili_mode::kEquilibrium, ierr);
    EXPECT_EQ(ierr, -1) << c.named;
    EXPECT_FALSE(STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND) << c.named;
    const std::string printed = print_file();
    EXPECT_NE(printed.find(std::string("CALC_EQ value out of range: ") + c.named), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("EQUINT"), std::string::npos);
    // A failed search keeps the static positions.
    EXPECT_EQ(sys.posini()(3), 0.0f);
    // The values must be refused before any force is evaluated.
    EXPECT_EQ(static_springs.calls, 0);
  }
}

// With the forces removed the bodies do not move, so the residuals pass at step 1. The check runs
// there although step 1 is not the last of 10000, so the count of steps since the last check has
// to start at 1000 or more.
TEST_F(EquilibriumSearchTest, BodyAtRestIsAcceptedAtTheFirstStep) {
  I32 ierr = 0;
  build_barges(2, ierr);
  ASSERT_EQ(ierr, 0);
  batch(100.0f, 0.1f, 0.1f, 1.0f, 10000, 0);
  for (auto& f : static_springs.f0) f.fill(0.0);
  sys.array<float>(dynarr::kStaticDamping)(3) = 55.0f;  // an earlier search's damping
  equili(equili_mode::kEquilibrium, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_TRUE(STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND);
  // One evaluation per body for the step and one more for the check.
  EXPECT_EQ(static_springs.calls, 2 * 2);
  // Declining the damping must clear the array, or the 55 set above would still brake this search.
  for (float d : sys.array<float>(dynarr::kStaticDamping)) EXPECT_EQ(d, 0.0f);
}

// EQUINT is entered directly here, after GEN_EQAMS. The countdown lets three allocations succeed
// and fails the fourth, which has to surface as label 1004 before any force is evaluated.
TEST_F(EquilibriumSearchTest, FailedAllocationOfAWorkArrayIsReportedWithItsLabel) {
  I32 ierr = 0;
  build_barges(1, ierr);
  ASSERT_EQ(ierr, 0);
  GEN_EQAMS(sys.iwa(), 0, ierr);
  ASSERT_EQ(ierr, 0);
  batch(100.0f, 0.1f, 0.1f, 1.0f, 10, 1);
  const StaticDialogue dia{ifile, iresu, idword};
  allocation_probe::fail_in = 4;  // the saved accelerations
  EQUINT(sys.iwa(), dia, TestPrint{}, 0, kPrint, ierr);
  // Disarmed at once, because the checks below allocate strings of their own.
  allocation_probe::fail_in = 0;
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(static_springs.calls, 0);
  const std::string printed = print_file();
  EXPECT_NE(printed.find("\n       Error in array allocation: ISTAT =     1\n" +
                         std::string(34, ' ') + "LAB   =  1004\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("EQUINT"), std::string::npos);
  EXPECT_NE(printed.find("LABEL 1004"), std::string::npos);
}

// The six answers are recorded while they drive the first search, then replayed to drive a second
// one.
TEST_F(EquilibriumSearchTest, MacroFileOfTheSixAnswersReplaysTheSearch) {
  I32 ierr = 0;
  build_barges(1, ierr);
  ASSERT_EQ(ierr, 0);
  type("@ CREATE eq\n100\n0.1\n0.1\n1\n10000\nY\n");
  equili(equili_mode::kEquilibrium, ierr);
  ASSERT_EQ(ierr, 0);
  I32 icode = 0;
  // Closes the macro being recorded, so that it is complete before it is replayed.
  MACOM(ifile, iresu, idword, icode, " CLOSE", ierr);
  const float first = sys.posini()(3);
  EXPECT_NEAR(first, -5.0f, 1e-3f);
  // Back to the starting position, so that both searches take the same steps and their results can
  // be compared for exact equality.
  sys.posini()(3) = 0.0f;
  type("@ DO eq\n");
  equili(equili_mode::kEquilibrium, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(sys.posini()(3), first);
}

}  // namespace
}  // namespace orva::equilibrium_search_test

namespace orva::equilibrium_search_test {
namespace {

// The columns are the two residuals, the step, the step count and the steps since the last check.
// At step 5 of 10000 a gap of 999 is too short and 1000 is enough, while step 100 of 100 is
// checked after a gap of just 3.
TEST(EquilibriumCheckDue, ResidualsAndSpacingOfTheChecks) {
  struct Case {
    float et, er;
    I32 step, max_steps, since;
    bool due;
  };
  const std::vector<Case> cases = {
      {1.0f, 0.999f, 1, 100, 1001, true},    // E_T exactly 1 passes
      {0.5f, 1.0f, 1, 100, 1001, false},     // E_R exactly 1 does not
      {1.001f, 0.0f, 1, 100, 1001, false},
      {0.0f, 0.0f, 5, 10000, 999, false},    // too soon after a refused check
      {0.0f, 0.0f, 5, 10000, 1000, true},
      {0.0f, 0.0f, 100, 100, 3, true},       // the last step is always checked
      {0.0f, 0.0f, 1, 1, 1, true},           // a single step
  };
  for (const Case& c : cases) {
    EXPECT_EQ(equilibrium_check_due(c.et, c.er, c.step, c.max_steps, c.since), c.due)
        << c.et << " " << c.er << " " << c.step << " " << c.since;
  }
}

// With unit mass and inertia a force of 0.005 gives an acceleration of 0.005, so a push can be
// read directly against the tolerances.
BodySpec unit_body(I32 type = 1) {
  BodySpec b;
  b.mass = 1.0f;
  b.inertia = {1.0f, 0, 1.0f, 0, 0, 1.0f};
  b.type = type;
  return b;
}

// Calls ACCEPT_EQ without a search around it, on one body of six freedoms and one of three.
// PRPFOCAL and GEN_EQAMS run after the build and before the first check.
class AcceptanceCheckTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    I32 ierr = 0;
    sys.build_static({unit_body(), unit_body(sysdb::body_type::kSmallVolume3Dof)}, {}, ierr);
    ASSERT_EQ(ierr, 0);
    PRPFOCAL(sys.iwa(), TestPrint{}, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    GEN_EQAMS(sys.iwa(), 0, ierr);
    ASSERT_EQ(ierr, 0);
  }
  // The check with body 1 pushed by FORCE in freedom DOF (body axes, unit mass and inertia).
  bool check(I32 dof, double force, std::vector<I32> ndof = {6, 3},
             std::vector<I32> elim = std::vector<I32>(12, 0)) {
    // Cleared on every call, so that pushes from earlier checks in a test do not add up; a dof of
    // 0 leaves the body without any.
    static_springs.f0.at(0).fill(0.0);
    if (dof > 0) static_springs.f0.at(0).at(static_cast<std::size_t>(dof - 1)) = force;
    bool accepted = false;
    I32 ierr = 0;
    ACCEPT_EQ(sys.iwa(), 0.5, saves(), tol, ndof, elim, accepted, TestPrint{}, 0, 0, ierr);
    EXPECT_EQ(ierr, 0);
    return accepted;
  }
  EquilibriumSaves saves() { return {posini, state, acc, vel}; }

  StaticSystem sys{400'000};
  // Translations and rotations get different acceleration limits, 0.01 and 0.001, so a check that
  // mixed them up would fail the tests below.
  const EquilibriumTolerances tol{1.0f, 1.0f, 1e-2f, 1e-3f};
  // Sized for two bodies: 6 static positions, 12 state words, 6 accelerations and 6 velocities for
  // each.
  std::vector<float> posini = std::vector<float>(12);
  std::vector<double> state = std::vector<double>(24), acc = std::vector<double>(12),
                      vel = std::vector<double>(12);
};

// The first pushes lie a factor of two inside or outside the limit: 0.005 and 0.02 against 0.01,
// then 0.0005 and 0.002 against 0.001. The later ones use 1.0, far beyond either limit, so they
// pass only when the freedom is really left out.
TEST_F(AcceptanceCheckTest, AccelerationsAgainstTheTolerances) {
  EXPECT_TRUE(check(0, 0.0));
  EXPECT_TRUE(check(1, 0.5e-2));
  EXPECT_FALSE(check(1, 2e-2));
  EXPECT_FALSE(check(1, -2e-2));  // by magnitude
  EXPECT_TRUE(check(6, 0.5e-3));
  EXPECT_FALSE(check(6, -2e-3));
  // Freedoms the check leaves out: eliminated, beyond a three-freedom body, a body of no freedoms.
  std::vector<I32> elim(12, 0);
  // Index 0 is freedom 1 of body 1; the flags of body 2 begin at index 6.
  elim.at(0) = 1;
  EXPECT_TRUE(check(1, 1.0, {6, 3}, elim));
  EXPECT_TRUE(check(6, 1.0, {3, 3}));
  EXPECT_TRUE(check(1, 1.0, {0, 3}));
}

// Adding a third gives state values that a float cannot hold, so a save or restore in single
// precision would break the equality below.
TEST_F(AcceptanceCheckTest, RefusedCheckLeavesTheStateBitIdentical) {
  // A moving, displaced state part way through a search.
  for (I32 j = 1; j <= 12; ++j) sys.state()(j) = 0.01 * j + 1.0 / 3.0;
  // Zero angles keep the body axes of body 1 in line with the global ones.
  for (I32 j = 4; j <= 6; ++j) sys.state()(j) = 0.0;
  for (I32 j = 1; j <= 6; ++j) {
    sys.velloc()(j) = 0.1 / j;
    sys.accglb()(j) = -0.7 / j;
  }
  // The static position is 42 while the state has 0.343, so a restore from the wrong save area
  // would show.
  sys.posini()(1) = 42.0f;
  // Copied out before the check, because the spans view the live arrays that ACCEPT_EQ overwrites
  // and restores.
  const std::vector<double> state(sys.state().begin(), sys.state().end());
  const std::vector<double> velloc(sys.velloc().begin(), sys.velloc().end());
  const std::vector<double> accglb(sys.accglb().begin(), sys.accglb().end());
  const std::vector<float> posini(sys.posini().begin(), sys.posini().end());
  EXPECT_FALSE(check(2, 1.0));
  EXPECT_EQ(std::vector<double>(sys.state().begin(), sys.state().end()), state);
  EXPECT_EQ(std::vector<double>(sys.velloc().begin(), sys.velloc().end()), velloc);
  EXPECT_EQ(std::vector<double>(sys.accglb().begin(), sys.accglb().end()), accglb);
  EXPECT_EQ(std::vector<float>(sys.posini().begin(), sys.posini().end()), posini);
  // The check itself saw the candidate's positions with every velocity zero.
  EXPECT_EQ(this->posini.at(0), 42.0f);
  // Index 6 is the first word after the six positions of body 1; its save must date from before
  // the velocities were zeroed.
  EXPECT_EQ(this->state.at(6), state.at(6));
}

}  // namespace
}  // namespace orva::equilibrium_search_test
