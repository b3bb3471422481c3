// The dynamic force sum through the dynamic core: one evaluation of the accelerations (SYMATR and
// EQSOLVE) with the installed force sum in the hook table.
#include <gtest/gtest.h>

#include "base/test_support.h"
#include "base/views.h"
#include "dynamics/dynamic_force_sum.h"
#include "dynamics/equations_of_motion.h"
#include "dynamics/force_sum_hooks.h"
#include "forces/force_sum_test_system.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/run_views.h"

namespace orva::dynamic_force_sum_test {
namespace {

using I32 = std::int32_t;
using force_test::Channels;
using force_test::ForceSumSystem;
using DynamicForceSumTest = test_support::FolderConsoleTest;

TEST_F(DynamicForceSumTest, TheCoreSolvesTheAccelerationsOfTheForceSum) {
  ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(1, {Channels{{7, {1, 2, 3, 4, 5, 6}}}}, ierr);
  sys.add_equation_arrays(ierr);
  ASSERT_EQ(ierr, 0);
  // A body of mass 2 and unit inertia under gravity, on a heave spring of 30 at a heave of 0.1.
  layout::record_view(sysdb::kbdy::kLayout, sys.kbdy(1))(sysdb::kbdy::kGravity) = 1;
  sys.array<float>(sysdb::ipdms::RMAS)(1) = 2.0f;
  const View1<float> mass = sys.array<float>(dynarr::BODMAS);
  for (const I32 w : {1, 5, 9}) mass(w) = 2.0f;
  for (const I32 w : {28, 32, 36}) mass(w) = 1.0f;
  sys.switch_of(1, 9) = 2;
  sys.array<float>(sysdb::ipdms::STIF)(6 + 6 * 2 + 3) = 30.0f;
  sys.state(1)(body_state::kZ) = 0.1;
  GEN_EQAMS(sys.iwa(), 6, ierr);
  ASSERT_EQ(ierr, 0);
  install_dynamic_force_sum();
  EvaluationContext ctx;
  ctx.iwa = sys.iwa();
  ctx.store_flag = 1;
  ctx.time = 0.0;
  ctx.step = 1;
  ctx.block_index = 1;
  ctx.substep = 1;
  ctx.lpu = 6;
  SYMATR(ctx, 1, ierr);
  ASSERT_EQ(ierr, 0);
  EQSOLVE(make_run_views(sys.iwa()), 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const View1<const double> acc = sys.array<double>(dynarr::ACCLOC);
  EXPECT_NEAR(acc(3), (-19.62 - 3.0) / 2.0, 1e-5);
  EXPECT_NEAR(acc(1), 0.0, 1e-12);
  EXPECT_NEAR(sys.channel(1, ChannelGroup::kTotalForce, 3, 1), -22.62f, 1e-4);
}

}  // namespace
}  // namespace orva::dynamic_force_sum_test
