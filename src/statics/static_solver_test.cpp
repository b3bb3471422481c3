#include "statics/static_solver.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "extlink/ext_states.h"
#include "records/keyed_records.h"
#include "runadmin/defaults_file.h"
#include "runadmin/static_batch_arguments.h"
#include "statics/static_test_system.h"

namespace orva::static_solver_test {
namespace {

using I32 = std::int32_t;
using test_system::BodySpec;
using test_system::StaticSystem;
using test_system::static_springs;

constexpr I32 kPrint = 10;

BodySpec floating_body() {
  BodySpec b;
  b.mass = 1000.0f;
  b.inertia = {1.0e5f, 0, 1.0e5f, 0, 0, 1.0e5f};
  return b;
}

class StaticSolverTest : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
  }
  // One body with a heave spring under a constant load, and NCPL couplings of TYPE (records of
  // 40 words, reals of 20 doubles each), the texts of the couplings' library names.
  void build(I32& ierr, I32 ncpl = 0, I32 type = 0) {
    sys.build_static({floating_body()}, {}, ierr);
    if (ierr < 0) return;
    static_springs.f0.at(0)[2] = -1000.0;
    static_springs.k.at(0)[2] = 500.0;
    if (ncpl == 0) return;
    const auto isys = layout::record_view(sysdb::isys::kLayout, sys.array<I32>(sysdb::ipdms::ISYS));
    isys(sysdb::isys::NCPL) = ncpl;
    isys(sysdb::isys::NIKCPL) = 40;
    const View1<I32> kcpl = sys.define_array<I32>(sysdb::ipdms::KCPL, 40 * ncpl, ierr);
    sys.define_array<double>(sysdb::ipdms::RCPL, 20 * ncpl, ierr);
    sys.define_array<I32>(sysdb::ipdms::kTexts, 30 * (2 * ncpl + 1), ierr);
    for (I32 c = 1; c <= ncpl; ++c) {
      const auto k = sysdb::record(sysdb::kcpl::kLayout, kcpl, c, 40);
      k(sysdb::kcpl::kType) = type;
      k(sysdb::kcpl::kRealStart) = 20 * (c - 1) + 1;
      k(sysdb::kcpl::kBody1) = 1;
    }
  }
  void batch(I32 steps = 10000) {
    run_flags().DEFAULTS_BATCH = true;
    StaticBatchArguments& a = STATIC_BATCH_ARGUMENTS();
    a.BATCH_EQ_PERIOD = 100.0f;
    a.BATCH_EQ_POSITION_TOL = 0.1f;
    a.BATCH_EQ_DIRECTION_TOL = 0.1f;
    a.BATCH_EQ_TIME_STEP = 1.0f;
    a.BATCH_EQ_MAX_STEPS = steps;
    a.BATCH_EQ_DAMPING = 1;
  }
  void equili(I32 mode, I32& ierr) {
    const StaticDialogue dia{ifile, iresu, idword};
    EQUILI(sys.iwa(), mode, dia, "SYS", "INI", std::string(17, ' '), TestPrint{}, 0, kPrint,
           ierr);
  }
  std::string print_file() {
    units().close(kPrint);
    return read_file("print.lis");
  }

  StaticSystem sys{400'000};
  I32 ifile = 0, iresu = 0;
  std::array<I32, 2> idword{};
};

TEST_F(StaticSolverTest, ModesOfTheEntry) {
  struct Case {
    I32 mode;
    I32 ierr;
    const char* printed;  // a text the print file must hold
  };
  const std::vector<Case> cases = {
      {0, 0, ""},
      {5, 0, "Equilibrium positions have been found"},
      {2, 0, ""},  // no freedom selected: no analysis
      {3, 0, ""},  // batch: no body is asked, none optimised
  };
  for (const Case& c : cases) {
    restart();
    ASSERT_EQ(units().open(kPrint, "print.lis", OpenOptions{}), 0);
    I32 ierr = 0;
    build(ierr);
    ASSERT_EQ(ierr, 0);
    batch();
    equili(c.mode, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.mode;
    const std::string printed = print_file();
    EXPECT_NE(printed.find(c.printed), std::string::npos) << c.mode << printed;
    if (c.mode == 5) {
      EXPECT_NEAR(sys.posini()(3), -2.0f, 1e-3f);
    } else {
      EXPECT_EQ(static_springs.calls, 0);
    }
  }
}

// The spring force sum until evaluation N, then a failure.
I32 fail_after = 0;
void failing_force_sum(const EvaluationContext& ctx, I32 ibody, std::span<double> parts,
                       std::span<float> matrix, I32& ierr) {
  test_system::static_spring_force_sum(ctx, ibody, parts, matrix, ierr);
  if (static_springs.calls > fail_after) ierr = -1;
}

TEST_F(StaticSolverTest, SearchThatFailsKeepsTheStaticPositions) {
  I32 ierr = 0;
  build(ierr);
  ASSERT_EQ(ierr, 0);
  batch();
  fail_after = 3;
  force_sum_hooks().FORESS = failing_force_sum;
  sys.posini()(1) = 7.0f;
  equili(equili_mode::kEquilibrium, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(sys.posini()(1), 7.0f);
  EXPECT_EQ(sys.posini()(3), 0.0f);
  EXPECT_NE(sys.state()(3), 0.0);  // the search had moved the body
  const std::string printed = print_file();
  EXPECT_NE(printed.find("ROUTINE - EQUINT"), std::string::npos);
  EXPECT_NE(printed.find("ROUTINE - EQUILI"), std::string::npos);
  EXPECT_NE(printed.find("AT OR NEAR LABEL 1100"), std::string::npos);
  EXPECT_EQ(printed.find("Equilibrium positions"), std::string::npos);
  // The equation structure was released all the same: the next search runs.
  force_sum_hooks().FORESS = test_system::static_spring_force_sum;
  ASSERT_EQ(units().open(kPrint, "print2.lis", OpenOptions{}), 0);
  equili(equili_mode::kEquilibrium, ierr = 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(sys.posini()(3), -2.0f, 1e-3f);
}

TEST_F(StaticSolverTest, MomentCouplingKeepsItsRotationAfterTheSearch) {
  I32 ierr = 0;
  build(ierr, 2, sysdb::kcpl::kMoment);
  ASSERT_EQ(ierr, 0);
  sysdb::record(sysdb::kcpl::kLayout, sys.array<I32>(sysdb::ipdms::KCPL), 2,
                40)(sysdb::kcpl::kType) = sysdb::kcpl::kFixedElongation;
  const View1<double> rcpl = sys.array<double>(sysdb::ipdms::RCPL);
  for (I32 c = 0; c < 2; ++c) {
    for (I32 w = 10; w <= 13; ++w) rcpl(20 * c + w) = w + 0.5;
  }
  batch();
  equili(equili_mode::kEquilibrium, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(rcpl(10), 0.0);
  EXPECT_EQ(rcpl(11), 0.0);
  EXPECT_EQ(rcpl(12), 12.5);
  EXPECT_EQ(rcpl(13), 0.0);
  for (I32 w = 10; w <= 13; ++w) EXPECT_EQ(rcpl(20 + w), w + 0.5);  // not a moment coupling
}

// Whether the coupling slot's library was loaded when the force sum ran.
bool library_loaded = false;
void library_watching_force_sum(const EvaluationContext& ctx, I32 ibody, std::span<double> parts,
                                std::span<float> matrix, I32& ierr) {
  test_system::static_spring_force_sum(ctx, ibody, parts, matrix, ierr);
  library_loaded = EXTSTATES::EXTFUNC_HANDLES()(2) != nullptr;
}

TEST_F(StaticSolverTest, ForcesAfterAnEquilibriumReachTheUserLibrary) {
  I32 ierr = 0;
  build(ierr, 1, sysdb::kcpl::kUserCoupling);
  ASSERT_EQ(ierr, 0);
  // The coupling's library name: the second of its text blocks.
  CHAHOL(ORVA_USER_LIBRARY_ALL, sys.array<I32>(sysdb::ipdms::kTexts).span(31, 30), 120);
  force_sum_hooks().FORESS = library_watching_force_sum;
  batch();
  equili(equili_mode::kEquilibrium, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_TRUE(library_loaded);
  EXPECT_EQ(EXTSTATES::EXTFUNC_HANDLES()(2), nullptr);  // closed after the computation
  library_loaded = false;
  static_springs.calls = 0;
  CALCFOR(sys.iwa(), TestPrint{}, 0, kPrint, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_TRUE(library_loaded);
  EXPECT_EQ(static_springs.calls, 1);
  EXPECT_EQ(EXTSTATES::EXTFUNC_HANDLES()(2), nullptr);
}

TEST_F(StaticSolverTest, SecondPreparationOnlyPreparesTheMasses) {
  I32 ierr = 0;
  build(ierr);
  ASSERT_EQ(ierr, 0);
  PRPFOCAL(sys.iwa(), TestPrint{}, 0, kPrint, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(sys.array<float>(dynarr::BODMAS)(1), 1000.0f);
  EXTSTATES::EXTFUNC_LIBNAMES()(1) = "kept";
  sys.array<float>(sysdb::ipdms::RMAS)(1) = 2000.0f;
  PRPFOCAL(sys.iwa(), TestPrint{}, 0, kPrint, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(EXTSTATES::EXTFUNC_LIBNAMES()(1).trimmed(), "kept");
  EXPECT_EQ(sys.array<float>(dynarr::BODMAS)(1), 2000.0f);
}

}  // namespace
}  // namespace orva::static_solver_test
