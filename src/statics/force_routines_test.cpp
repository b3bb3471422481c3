// The one installer of the force routines: after it, every routine that the system readers and
// the time loop reach through a hook is the real one, whatever a program did before.
#include "statics/force_routines.h"

#include <gtest/gtest.h>

#include <string>

#include "base/test_support.h"
#include "dynamics/dynamic_force_sum.h"
#include "dynamics/force_sum_hooks.h"
#include "forces/nmrwf_adapters.h"
#include "runadmin/nonlinear_body_start.h"
#include "statics/static_force_sum.h"

namespace orva::force_routines_test {
namespace {

using ForceRoutinesTest = test_support::FolderConsoleTest;

template <class Routine, class Function>
bool holds(const Function& f, Routine routine) {
  const Routine* target = f.template target<Routine>();
  return target != nullptr && *target == routine;
}

TEST_F(ForceRoutinesTest, EveryHookIsTheRealRoutine) {
  // After the reset, nothing is installed.
  EXPECT_NE(force_sum_hooks().FORES, &dynamic_force_sum);
  EXPECT_NE(force_sum_hooks().FORESS, &static_force_sum);
  EXPECT_FALSE(holds(nmrwf_start_routines().INITIATE_NMRWF_ORVA, &INITIATE_NMRWF_ORVA));

  install_force_routines();
  EXPECT_EQ(force_sum_hooks().FORES, &dynamic_force_sum);
  EXPECT_EQ(force_sum_hooks().FORESS, &static_force_sum);
  const NmrwfStartRoutines& r = nmrwf_start_routines();
  EXPECT_TRUE(holds(r.SET_LOG_FILE_NMRWF_ORVA, &SET_LOG_FILE_NMRWF_ORVA));
  EXPECT_TRUE(holds(r.INITIATE_NMRWF_ORVA, &INITIATE_NMRWF_ORVA));
  EXPECT_TRUE(holds(r.GET_NOPANEL_NMRWF_ORVA, &GET_NOPANEL_NMRWF_ORVA));
  EXPECT_TRUE(holds(r.GET_NOWLE_NMRWF_ORVA, &GET_NOWLE_NMRWF_ORVA));
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace orva::force_routines_test
