/*
 * Builds small systems of bodies through a helper, evaluates them and compares the control words,
 * element matrices and accelerations with values that can be worked out by hand, or in one case
 * with a dense LAPACK solve. Each test first calls build, which lays out the arrays, then sets
 * forces on the shared linear force model and calls evaluate, or calls SYMATR directly when only
 * the element matrices or the error reports matter.
 */
#include "dynamics/equations_of_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/lapack.h"
#include "base/test_support.h"
#include "dynamics/equation_test_system.h"

namespace orva::equations_of_motion_test {
namespace {

using I32 = std::int32_t;
using test_system::BodySpec;
using test_system::Coupling;
using test_system::EquationSystem;

class EquationsTest : public test_support::FolderConsoleTest {
 protected:
  // A new system for each test; the helpers below look its arrays up on each call and therefore
  // need a successful build first.
  EquationSystem sys;
  I32 isys(layout::word_t<sysdb::isys::kLayout> word) {
    return layout::record_view(sysdb::isys::kLayout, sys.array<I32>(sysdb::ipdms::ISYS))(word);
  }
  // Reads the equation control array by plain position: word 2 is the number of body systems, 7
  // the number of constraints, 11 the number of equations.
  I32 control(I32 word) { return sys.array<I32>(dynarr::kEqControl)(word); }
  View1<double> accloc() { return sys.array<double>(dynarr::ACCLOC); }
};

// A coupling matrix with value v in every place, row by row.
std::array<float, 36> full_coupling(float v) {
  std::array<float, 36> m{};
  m.fill(v);
  return m;
}

TEST_F(EquationsTest, UncoupledBodiesAreSystemsOfTheirOwnOnTheSkylineSolver) {
  I32 ierr = 0;
  sys.build({BodySpec{}, BodySpec{}}, {}, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(control(2), 2);
  EXPECT_EQ(isys(dynarr::isys::kSolverKind), 1);
  EXPECT_EQ(isys(dynarr::isys::kLargestElement), 6);
  // Two separate 6 x 6 matrices: 2 x 36 = 72.
  EXPECT_EQ(isys(dynarr::isys::kLengthBm), 72);
  // A unit force on each freedom of body 2 along x.
  test_system::linear_forces.f0.at(1) = {2000, 0, 0, 0, 0, 1e4};
  sys.evaluate(sys.context(), ierr);
  ASSERT_EQ(ierr, 0);
  // Place 7 is the first freedom of body 2, 6 (2 - 1) + 1. A force of 2000 on a mass of 1000 gives
  // 2.
  EXPECT_DOUBLE_EQ(accloc()(7), 2.0);
  EXPECT_DOUBLE_EQ(accloc()(12), 1.0);
  // Body 1 carries no load and no coupling, so it must stay exactly at rest.
  EXPECT_EQ(accloc()(1), 0.0);
  // Level and at rest, the global accelerations are the body-axis ones.
  EXPECT_DOUBLE_EQ(sys.array<double>(dynarr::ACCGLB)(7), 2.0);
  EXPECT_DOUBLE_EQ(sys.array<double>(dynarr::ACCGLB)(12), 1.0);
}

TEST_F(EquationsTest, PairwiseCoupledBodiesFormOneSystemOnTheSparseSolver) {
  I32 ierr = 0;
  std::array<float, 36> c{};
  // All 36 values differ, so a swapped row and column or a misplaced block cannot go unnoticed.
  for (I32 k = 0; k < 36; ++k) c.at(static_cast<std::size_t>(k)) = static_cast<float>(k + 1);
  sys.build({BodySpec{}, BodySpec{}, BodySpec{}},
            {Coupling{1, 2, c}, Coupling{1, 3, c}, Coupling{2, 3, c}}, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(control(2), 1);
  EXPECT_EQ(isys(dynarr::isys::kSolverKind), 2);
  // The third word of the first system is its size, 6 x 3 members.
  EXPECT_EQ(sys.array<I32>(dynarr::IPBMBF)(3), 18);
  // The static program does not turn the coupling blocks, so the input values can be compared
  // exactly.
  SYMATR(sys.context(program_module::kStatic), 1, ierr);
  ASSERT_EQ(ierr, 0);
  const Matrix1<const double> bm(sys.array<double>(dynarr::BM).data(), 18, 18);
  // C (row by row on input) in block (1, 2) and its transpose in block (2, 1); the same for the
  // other pairs.
  for (const auto& [bi, bj] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 3}}) {
    for (I32 r = 1; r <= 6; ++r) {
      for (I32 col = 1; col <= 6; ++col) {
        // The input value at row r and column col: row 2, column 3 holds 9.
        const double v = 6 * (r - 1) + col;
        EXPECT_EQ(bm(6 * (bi - 1) + r, 6 * (bj - 1) + col), v);
        EXPECT_EQ(bm(6 * (bj - 1) + col, 6 * (bi - 1) + r), v);
      }
    }
  }
  EXPECT_EQ(bm(1, 1), 1000.0);
}

// Bodies 1, 2 and 3 are linked once through body 2 and once through body 1. Either way they form
// one system, though one pair in it has no coupling of its own.
TEST_F(EquationsTest, ChainOfCouplingsIsOneSystemWithZeroBlocksBetweenUncoupledMembers) {
  const std::array<float, 36> c = full_coupling(10.0f);
  for (const std::vector<Coupling>& couplings :
       {std::vector<Coupling>{{1, 2, c}, {2, 3, c}}, std::vector<Coupling>{{1, 2, c}, {1, 3, c}}}) {
    restart();
    EquationSystem chain;
    I32 ierr = 0;
    chain.build({BodySpec{}, BodySpec{}, BodySpec{}}, couplings, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(chain.array<I32>(dynarr::kEqControl)(2), 1);
    test_system::linear_forces.f0.at(0) = {1, 0, 0, 0, 0, 0};
    chain.evaluate(chain.context(), ierr);
    ASSERT_EQ(ierr, 0);
    const Matrix1<const double> bm(chain.array<double>(dynarr::BM).data(), 18, 18);
    // Tells the two arrangements apart by the first body of the second coupling.
    const bool one_three = couplings.at(1).body1 == 1;
    // Row 1 with column 13 pairs bodies 1 and 3, row 7 with column 13 pairs bodies 2 and 3;
    // exactly one of the two is coupled.
    EXPECT_EQ(bm(1, 13), one_three ? 10.0 : 0.0);
    EXPECT_EQ(bm(7, 13), one_three ? 0.0 : 10.0);
    EXPECT_FALSE(shown("PROGRAMMING ERROR"));
  }
}

// The centre of gravity lies off the reference point, so the mass matrix has entries off its
// diagonal and a plain division would not give the answer.
TEST_F(EquationsTest, BargeUnderUnitSurgeMatchesADenseSolve) {
  BodySpec barge;
  barge.mass = 15375.0f;
  barge.cog = {0, 0, 1};
  barge.inertia = {1.6951e6f, 0, 9.6094e6f, 0, 0, 1.0393e7f};
  I32 ierr = 0;
  sys.build({barge}, {}, ierr);
  ASSERT_EQ(ierr, 0);
  test_system::linear_forces.f0.at(0) = {1, 0, 0, 0, 0, 0};
  sys.evaluate(sys.context(), ierr);
  ASSERT_EQ(ierr, 0);
  // M from the stored blocks, widened as the assembly does, solved by LAPACK.
  const View1<const float> bodmas = sys.array<float>(dynarr::BODMAS);
  std::array<double, 36> m{};
  const Matrix1<double> mm(m, 6, 6);
  for (I32 c = 1; c <= 6; ++c) {
    for (I32 r = 1; r <= 6; ++r) {
      // Position in a matrix stored as four 3 x 3 blocks, each by columns. Row 5, column 1 gives 1
      // + 0 + 9 + 0 + 1 = 11. The added mass follows the structural mass 36 places on.
      const I32 p = (r - 1) % 3 + 3 * ((c - 1) % 3) + 9 * (r > 3) + 18 * (c > 3) + 1;
      mm(r, c) = bodmas(p) + bodmas(p + 36);
    }
  }
  std::array<double, 6> a = {1, 0, 0, 0, 0, 0};
  std::array<lapack::fortran_int, 6> ipiv{};
  std::array<double, 64> work{};
  const lapack::fortran_int n = 6, nrhs = 1, lwork = 64;
  lapack::fortran_int info = 0;
  // Overwrites a with the solution, so the tolerance below scales with the surge acceleration and
  // not with the unit force.
  lapack::dsysv_("U", &n, &nrhs, m.data(), &n, ipiv.data(), a.data(), &n, work.data(), &lwork,
                 &info, 1);
  ASSERT_EQ(info, 0);
  for (I32 d = 1; d <= 6; ++d) {
    EXPECT_NEAR(accloc()(d), View1<const double>(a)(d), 1e-12 * std::fabs(a.at(0))) << d;
  }
  // Surge and pitch are coupled through m zg.
  EXPECT_NE(accloc()(5), 0.0);
  // Roll has no link to surge in this mass matrix, so it must be exactly zero.
  EXPECT_EQ(accloc()(4), 0.0);
}

TEST_F(EquationsTest, EliminatedFreedomsAreHeldAtZero) {
  BodySpec small, fixed;
  small.type = sysdb::body_type::kSmallVolume3Dof;
  fixed.type = sysdb::body_type::kMotionAsInput;
  I32 ierr = 0;
  sys.build({small, fixed}, {}, ierr);
  ASSERT_EQ(ierr, 0);
  // Three rotations of the small body and all six freedoms of the fixed one.
  EXPECT_EQ(isys(dynarr::isys::kConstraintEqs), 9);
  EXPECT_EQ(control(7), 9);
  // Loads also act on the eliminated freedoms, to show that they have no effect there. The free
  // ones give 1000 / 1000 = 1, then 2 and 3.
  test_system::linear_forces.f0.at(0) = {1000, 2000, 3000, 5, 5, 5};
  test_system::linear_forces.f0.at(1) = {7, 7, 7, 7, 7, 7};
  sys.evaluate(sys.context(), ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<double> expected = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<double>(accloc().begin(), accloc().end()), expected);
}

TEST_F(EquationsTest, EveryFreedomEliminatedGivesNoEquations) {
  BodySpec fixed;
  fixed.type = sysdb::body_type::kMotionAsInput;
  I32 ierr = 0;
  sys.build({fixed, fixed}, {}, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(control(11), 0);
  // A negative entry points to a constraint instead of an equation: freedom 12 is held by
  // constraint 12.
  EXPECT_EQ(sys.array<I32>(dynarr::kEquationOfDof)(12), -12);
  test_system::linear_forces.f0.at(0) = {1, 1, 1, 1, 1, 1};
  // Filled with another value first, so the zeros can only come from the evaluation.
  std::fill(accloc().begin(), accloc().end(), 9.0);
  sys.evaluate(sys.context(), ierr);
  ASSERT_EQ(ierr, 0);
  for (const double v : accloc()) EXPECT_EQ(v, 0.0);
}

TEST_F(EquationsTest, AnEvaluationAllocatesNothing) {
  const std::array<float, 36> c = full_coupling(5.0f);
  I32 ierr = 0;
  // One coupled pair and two single bodies, so systems of different sizes are assembled in the
  // same run.
  sys.build({BodySpec{}, BodySpec{}, BodySpec{}, BodySpec{}}, {Coupling{1, 2, c}}, ierr);
  ASSERT_EQ(ierr, 0);
  const EvaluationContext ctx = sys.context();
  // The first evaluation is left out of the count, as it also does one-time work such as setting
  // the pivot tolerance.
  sys.evaluate(ctx, ierr);
  EXPECT_EQ(allocation_probe::count([&] { sys.evaluate(ctx, ierr); }), 0);
  EXPECT_EQ(ierr, 0);
}

TEST_F(EquationsTest, ForceSumNotBuiltYetFailsTheEvaluation) {
  I32 ierr = 0;
  sys.build({BodySpec{}}, {}, ierr);
  ASSERT_EQ(ierr, 0);
  // Done after the build, so the arrays are valid and the missing force hooks are what makes the
  // evaluation fail.
  reset_all_module_state();
  units().set_console(&in_, &out_);
  EvaluationContext ctx = sys.context();
  ctx.lpu = kConsoleOutput;
  SYMATR(ctx, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("*** ERROR ***  OPTION NOT YET IMPLEMENTED : FORES"));
  // The hook is chosen by the module, so the static program must report the other name.
  ctx.module = program_module::kStatic;
  ierr = 0;
  SYMATR(ctx, 1, ierr);
  EXPECT_TRUE(shown("*** ERROR ***  OPTION NOT YET IMPLEMENTED : FORESS"));
  // Neither of the two accepted programs: the module check reports it before any hook is called.
  ctx.module = 4;
  ierr = 0;
  SYMATR(ctx, 1, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("     ERROR IN MODULE PARAMETER, MODULE =     4"));
}

}  // namespace
}  // namespace orva::equations_of_motion_test
