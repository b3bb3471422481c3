// The static force sum reaches the nonlinear panel correction of the body that asks for it, in
// still water, so that the static program finds a body that floats on its wetted panels.
#include <gtest/gtest.h>

#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "forces/nmrwf_test_body.h"
#include "runadmin/sysdb_body.h"
#include "statics/static_force_sum.h"
#include "statics/static_force_test_system.h"

namespace orva::static_panel_correction_test {
namespace {

using I32 = std::int32_t;
using static_test::StaticForceSystem;
using StaticPanelCorrectionTest = test_support::FolderConsoleTest;

TEST_F(StaticPanelCorrectionTest, TheCorrectedBodyIsHeldUpByItsWettedPanels) {
  StaticForceSystem sys;
  I32 ierr = 0;
  sys.lay_out_static(2, ierr);
  ASSERT_EQ(ierr, 0);
  nmrwf_test::correct_box_body(sys.iwa(), 2, ierr);
  ASSERT_EQ(ierr, 0) << output();
  // Both bodies have a (zero) restoring matrix and sink by 0.25; body 2 alone is corrected.
  for (const I32 b : {1, 2}) {
    sys.body_options(b)(sysdb::irbdy::kStiffnessGiven) = 1;
    sys.state(b)(body_state::kZ) = -0.25;
  }
  std::vector<double> force;
  sys.pass(sys.static_call(), force, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const double up = nmrwf_test::box_buoyancy(0.25);
  const View1<const double> f(force);
  for (I32 c = 1; c <= 6; ++c) {
    EXPECT_NEAR(sys.table(2, 4)(c), c == 3 ? up : 0.0, 1e-5 * up) << c;
    // Column 1 of FORCE takes the slot's value rounded to single precision.
    EXPECT_EQ(f(18 + c), static_cast<double>(static_cast<float>(sys.table(2, 4)(c)))) << c;
    EXPECT_EQ(sys.table(1, 4)(c), 0.0) << c;
    EXPECT_EQ(f(c), 0.0) << c;
  }
}

}  // namespace
}  // namespace orva::static_panel_correction_test
