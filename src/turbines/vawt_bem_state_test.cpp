/*
 * Checks creation, refusal and empty sizes of the rotor model state through VAWTBEMVARIABLES_INIT.
 * Each test needs to start with no state present, although the state is one per program.
 */
#include "turbines/vawt_bem_state.h"

#include <gtest/gtest.h>

#include <string>

#include "base/test_support.h"

namespace orva::vawt_bem_state_test {
namespace {

using Test = test_support::FolderConsoleTest;

TEST_F(Test, CreatesEveryArrayInItsShapeAtZero) {
  // A value other than 0 shows that success leaves ierr alone.
  std::int32_t status = 5;
  // 4 elements, 12 ghost blades, 7 x 4 x 12 states, 2 blocks of 3 rows.
  VAWTBEMVARIABLES_INIT(4, 12, 336, 2, 3, 6, status);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(output(), "");
  const VawtBemState& s = vawt_bem_state();
  EXPECT_EQ(s.NREMAX, 2);
  EXPECT_EQ(s.NAOAMAX, 3);
  EXPECT_EQ(s.DSINITDONE, 0);
  EXPECT_EQ(s.NREBLOCKS.size(), 4u);
  EXPECT_EQ(s.NAOAPOINTS.size(), 8u);
  // 3 rows x 2 blocks x 4 elements = 24; the stall limits below hold 2 x 4 x 12 = 96.
  EXPECT_EQ(s.CMTABLE.size(), 24u);
  EXPECT_EQ(s.STALLLIMITS.size(), 96u);
  EXPECT_EQ(s.STALLSIDENEW.size(), 48u);
  EXPECT_EQ(s.INDUCEDVELQSOLD.size(), 144u);
  EXPECT_EQ(s.SLOPETABLE.size(), 16u);
  EXPECT_EQ(s.VAWTSTATES.size(), 336u);
  for (const double v : s.STATERATES) EXPECT_EQ(v, 0.0);
  for (const double v : s.INDUCEDVELQS) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(s.STATERATES.size(), 336u);
}

TEST_F(Test, ASecondCallIsRefusedAtLabel100) {
  std::int32_t status = 0;
  VAWTBEMVARIABLES_INIT(4, 12, 336, 2, 3, 6, status);
  ASSERT_EQ(status, 0);
  // If accepted, these sizes would make ALPHA0 4 x 24 = 96 values instead of 4 x 12 = 48.
  VAWTBEMVARIABLES_INIT(4, 24, 672, 2, 3, 6, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(output(),
            "\n\n       *** Error: VAWT variable already allocated ***\n"
            "       near label    100\n"
            "       Error return from routine VAWTVariables_init\n");
  // The state of the first call stays.
  EXPECT_EQ(vawt_bem_state().ALPHA0.size(), 48u);
}

TEST_F(Test, NoGhostBladesAndNegativeSizesSucceedEmpty) {
  std::int32_t status = 0;
  VAWTBEMVARIABLES_INIT(4, 0, 0, -1, 3, 6, status);
  EXPECT_EQ(status, 0);
  const VawtBemState& s = vawt_bem_state();
  // Sized by the elements alone, so neither the zero ghost blades nor the block count of -1
  // empties it.
  EXPECT_EQ(s.NREBLOCKS.size(), 4u);
  EXPECT_TRUE(s.ALPHA0.empty());
  EXPECT_TRUE(s.STATIONNORMAL.empty());
  EXPECT_TRUE(s.RENUMBERS.empty());
  EXPECT_TRUE(s.VAWTSTATES.empty());
}

}  // namespace
}  // namespace orva::vawt_bem_state_test
