/*
 * Checks that the single argument record starts at its defaults, that the eigenvalue tables are
 * stored column by column, and that a module reset clears what was set.
 */
#include "runadmin/static_batch_arguments.h"

#include <gtest/gtest.h>

#include "base/module_state.h"

namespace orva::static_batch_arguments_test {
namespace {

TEST(StaticBatchArguments, StartsEmptyAndResetsToEmpty) {
  reset_all_module_state();
  StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
  EXPECT_EQ(a.BATCH_EQ_MAX_STEPS, 0);
  EXPECT_FALSE(a.BATCH_EQUILIBRIUM_FOUND);
  EXPECT_EQ(a.BATCH_INI_ID, std::string(8, ' '));
  a.BATCH_EQ_PERIOD = 100.0f;
  a.BATCH_EQUILIBRIUM_FOUND = true;
  a.allocate_eig_tables(2);
  // Indices count from 1 and columns have six rows: (3, 2) is element 6 + 2 = 8, and (6, 2) is 6 +
  // 5 = 11, the last of 12.
  a.eig_modes()(3, 2) = 1;
  a.eig_excursions()(6, 2) = 0.5f;
  EXPECT_EQ(a.BATCH_EIG_MODES.at(8), 1);
  EXPECT_EQ(a.BATCH_EIG_EXCURSIONS.at(11), 0.5f);
  reset_all_module_state();
  EXPECT_EQ(STATIC_BATCH_ARGUMENTS().BATCH_EQ_PERIOD, 0.0f);
  EXPECT_FALSE(STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND);
  EXPECT_TRUE(STATIC_BATCH_ARGUMENTS().BATCH_EIG_MODES.empty());
}

}  // namespace
}  // namespace orva::static_batch_arguments_test
