/*
 * Calls DP_CABLE_SOLVER for two bodies with no line system and checks that leftover forces and
 * status are overwritten and nothing is printed.
 */
#include "lines/line_system_solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/test_support.h"

namespace orva::line_system_solver_test {
namespace {

class LineSystemSolverTest : public test_support::FolderConsoleTest {};

// Without line systems the bodies get no line forces, whatever the last call left.
TEST_F(LineSystemSolverTest, NoSystemsGiveZeroForces) {
  // The arrays fit two bodies: 12 state doubles, 20 IKBDY words and six forces each. The 5.0 in
  // fbody and the 9 in ierr are stale values the call must replace.
  std::vector<double> bstate(24, 1.0);
  std::vector<std::int32_t> ialloc{1, 0}, ikbdy(40, 0), ispare(4, 0), none(1, 0);
  std::vector<float> fbody(12, 5.0f), empty(1, 0.0f);
  std::vector<double> dwork(1, 0.0);
  std::int32_t ierr = 9;
  DP_CABLE_SOLVER(1, 3, 2.0f, 0.1f, 1, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, bstate, ialloc, ikbdy, 20,
                  none, none, none, empty, empty, empty, empty, none, none, empty, dwork, none,
                  empty, fbody, none, empty, ispare, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(fbody, std::vector<float>(12, 0.0f));
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace orva::line_system_solver_test
