// The equilibrium search with the static force sum in the hook: the free-floating barge.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "runadmin/defaults_file.h"
#include "runadmin/static_batch_arguments.h"
#include "statics/static_force_sum.h"
#include "statics/static_solver.h"
#include "statics/static_test_system.h"

namespace orva::barge_equilibrium_test {
namespace {

using I32 = std::int32_t;
using test_system::BodySpec;
using test_system::StaticSystem;

using BargeEquilibriumTest = test_support::FolderConsoleTest;

// Gravity of the barge (15375 x 9.81) against its heave stiffness (30165.75) through the data
// base, batch values 100, 0.1, 0.1, 1, 10000 and critical damping.
TEST_F(BargeEquilibriumTest, TheStaticForceSumHoldsTheBargeAtItsDraught) {
  StaticSystem sys{800'000};
  BodySpec b;
  b.mass = 15375.0f;
  b.inertia = {1.0e6f, 0, 2.0e6f, 0, 0, 2.5e6f};
  I32 ierr = 0;
  sys.build_static({b}, {}, ierr);
  ASSERT_EQ(ierr, 0);
  namespace ip = sysdb::ipdms;
  // STIF takes 42 words, six leading ones and a 6 x 6 matrix. The force records hold 29 components
  // of six values for the single body, so the count set in ISYS just below must be 29 too.
  sys.define({test_store::reals(ip::STIF, 42), test_store::doubles(ip::kBodyForceRecords, 6 * 29),
              test_store::ints(ip::IPELFO, 7), test_store::reals(ip::kForceOutput, 7)},
             ierr);
  ASSERT_EQ(ierr, 0);
  layout::record_view(sysdb::isys::kLayout,
                      sys.array<I32>(ip::ISYS))(sysdb::isys_reader::kPerBodyRecords) = 29;
  layout::record_view(sysdb::isys::kLayout,
                      sys.array<I32>(ip::ISYS))(dynarr::isys::kDriftReference) = 0;
  // The record lengths come from ISYS, so these views can be made only after build_static has
  // filled it.
  const auto kbdy = sysdb::record(
      sysdb::kbdy::kLayout, sys.array<I32>(ip::KBDY), 1,
      layout::record_view(sysdb::isys::kLayout, sys.array<I32>(ip::ISYS))(sysdb::isys::NIKBDY));
  const auto irbdy = sysdb::record(
      sysdb::irbdy::kLayout, sys.array<I32>(ip::IRBDY), 1,
      layout::record_view(sysdb::isys::kLayout, sys.array<I32>(ip::ISYS))(sysdb::isys::NIRBDY));
  kbdy(sysdb::kbdy::kGravity) = 1;
  kbdy(sysdb::kbdy::kStifStart) = 1;
  irbdy(sysdb::irbdy::kStiffnessGiven) = 1;
  // Repeats the mass given in the body spec; change both together, or the array and the spec
  // describe different bodies.
  sys.array<float>(ip::RMAS)(1) = 15375.0f;
  layout::record_view(sysdb::env::kLayout, sys.array<float>(ip::kEnvironment))(sysdb::env::GRAV) =
      9.81f;
  // Row 3, column 3 of the matrix, the heave term: 6 words are skipped, then two groups of six,
  // which gives word 21. No other stiffness term is set here.
  sys.array<float>(ip::STIF)(6 + 6 * 2 + 3) = 30165.75f;
  // Must come before EQUILI, which gets its forces through the installed hook.
  install_static_force_sum();
  run_flags().DEFAULTS_BATCH = true;
  StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
  a.BATCH_EQ_PERIOD = 100.0f;
  a.BATCH_EQ_POSITION_TOL = 0.1f;
  a.BATCH_EQ_DIRECTION_TOL = 0.1f;
  a.BATCH_EQ_TIME_STEP = 1.0f;
  a.BATCH_EQ_MAX_STEPS = 10000;
  a.BATCH_EQ_DAMPING = 1;
  I32 ifile = 0, iresu = 0;
  std::array<I32, 2> idword{};
  const StaticDialogue dia{ifile, iresu, idword};
  EQUILI(sys.iwa(), equili_mode::kEquilibrium, dia, "SYS", "INI", std::string(17, ' '),
         TestPrint{}, 6, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_TRUE(STATIC_BATCH_ARGUMENTS().BATCH_EQUILIBRIUM_FOUND);
  // The weight is 15375 x 9.81 = 150828.75, and divided by 30165.75 this gives a sinkage of 5,
  // downwards and so negative. The check is much closer than the position tolerance of 0.1 given
  // to the search.
  EXPECT_NEAR(sys.posini()(3), -5.000, 1e-3);
  // Weight and stiffness act in heave alone, so the other coordinates must stay exactly zero;
  // comparing without a tolerance reveals even a small leak between directions.
  for (I32 j : {1, 2, 4, 5, 6}) EXPECT_EQ(sys.posini()(j), 0.0f) << j;
}

}  // namespace
}  // namespace orva::barge_equilibrium_test
