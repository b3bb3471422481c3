/*
 * Checks one evaluation of the accelerations, from the guard's limits up to a whole GLBACC call,
 * and the total motions made by PREMO1. The fixture sets up a small run with simple bodies, a test
 * sets forces or arrays in it, and the results are read back from the run's arrays or the captured
 * console output. CHECK_ACC and add_wave_frequency_motion are tested directly on plain arrays,
 * without a run.
 */
#include "dynamics/global_accelerations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "base/test_support.h"
#include "dynamics/integration_test_run.h"
#include "dynamics/motion_prediction.h"
#include "dynamics/time_integration.h"
#include "runadmin/run_views.h"

namespace orva::global_accelerations_test {
namespace {

using I32 = std::int32_t;
using test_system::BodySpec;
using test_system::IntegrationRun;
using test_system::RunSpec;

class AccelerationTest : public test_support::FolderConsoleTest {
 protected:
  IntegrationRun run{600'000};
  // Two equal bodies with unit mass and unit moments of inertia, so a force or moment shows up as
  // an acceleration of the same number.
  void prepare(I32& ierr) {
    BodySpec b;
    b.mass = 1.0f;
    b.inertia = {1.0f, 0, 1.0f, 0, 0, 1.0f};
    run.prepare({b, b}, RunSpec{}, ierr);
  }
  I32 evaluate() {
    EvaluationContext ctx = run.context();
    ctx.h = 0.1f;
    ctx.step = 1;
    ctx.block_index = 1;
    ctx.substep = 1;
    ctx.nextra = 1;
    ctx.lpu = 6;
    I32 ierr = 0;
    GLBACC(ctx, ierr);
    return ierr;
  }
};

TEST_F(AccelerationTest, GuardLimitsAndItsReport) {
  const float grav = 9.81f;
  const double limit = 1000.0f * grav;
  std::array<double, 12> acc{};
  // Starts at neither 0 nor 1, which proves that CHECK_ACC writes the flag also when nothing is
  // wrong.
  I32 repeat = 7;
  // Exactly on the translational limit, which still passes, while 69.9 lies just under 0.7 / 0.1^2
  // = 70.
  acc.at(0) = -limit;
  acc.at(3) = 69.9;
  CHECK_ACC(acc, 0.1f, grav, 2, repeat, 6);
  EXPECT_EQ(repeat, 0);
  EXPECT_EQ(output(), "");
  // Halving the step quadruples the rotational limit.
  acc.at(3) = 279.0;
  CHECK_ACC(acc, 0.05f, grav, 2, repeat, 6);
  EXPECT_EQ(repeat, 0);
  acc.at(3) = 70.1;
  // The next double above the limit, in component 2 of body 2. It must be caught although it
  // prints as 0.981000E+04, the same as the limit itself.
  acc.at(6 + 1) = std::nextafter(limit, 2 * limit);
  CHECK_ACC(acc, 0.1f, grav, 2, repeat, 6);
  EXPECT_EQ(repeat, 1);
  // The heading appears once, but the line on the test print and the blank after it follow each
  // bad value.
  const std::vector<std::string> expected = {
      "",
      " *** ERROR, CLOSE TO OVERFLOW, SIMULATION TERMINATED",
      " Body number=  1  IDOF= 4   Corr. acc.=   0.701000E+02",
      " Lower routines are re-entered to produce test print",
      "",
      " Body number=  2  IDOF= 2   Corr. acc.=   0.981000E+04",
      " Lower routines are re-entered to produce test print",
      ""};
  EXPECT_EQ(output_lines(), expected);
}

TEST_F(AccelerationTest, AccelerationOutOfRangeEndsTheEvaluationAfterADiagnosticPass) {
  I32 ierr = 0;
  prepare(ierr);
  ASSERT_EQ(ierr, 0);
  // Body 2, fourth component: a rotational acceleration far beyond the limit of 70 that the step
  // of 0.1 gives.
  test_system::linear_forces.f0.at(1).at(3) = 1e9;
  EXPECT_EQ(evaluate(), -1);
  EXPECT_TRUE(shown("CLOSE TO OVERFLOW"));
  EXPECT_TRUE(shown("GLBACC"));
  EXPECT_TRUE(shown("2000"));
}

TEST_F(AccelerationTest, TheFirstEvaluationStoresAndClearsTheStoreFlag) {
  I32 ierr = 0;
  prepare(ierr);
  ASSERT_EQ(ierr, 0);
  test_system::linear_forces.f0.at(0).at(2) = 2.0;
  EvaluationContext ctx = run.context();
  ctx.store_flag = 1;
  ctx.block_index = 3;
  ctx.h = 0.1f;
  GLBACC(ctx, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(ctx.store_flag, 0);
  const View1<float> buffer = run.array<float>(dynarr::kResultBuffers);
  const I32 nblk = RunSpec{}.nblk;
  // Channel 9 starts after eight blocks of nblk values, and slot 3 in it is the block_index set
  // above.
  EXPECT_EQ(buffer(8 * nblk + 3), 2.0f);  // channel 9: heave acceleration of body 1
  EXPECT_EQ(run.array<double>(dynarr::ACCGLB)(3), 2.0);
}

// The body update runs the built-in heave compensators of the coupling points: one whose
// cylinder has no area fails the evaluation.
TEST_F(AccelerationTest, TheBodyUpdateRunsTheHeaveCompensators) {
  IntegrationRun r(600'000);
  I32 ierr = 0;
  r.prepare({BodySpec{}}, RunSpec{}, [](IntegrationRun& rr) {
    I32 status = 0;
    const auto isys = layout::record_view(sysdb::isys::kLayout, rr.array<I32>(sysdb::ipdms::ISYS));
    isys(sysdb::isys::NIKCPT) = 30;
    // One coupling point, so KCPT needs the 30 words of a single record.
    isys(sysdb::isys::NCPT) = 1;
    rr.define_array<I32>(sysdb::ipdms::KCPT, 30, status);
    rr.define_array<float>(sysdb::ipdms::RCPT, 60, status);
  }, ierr);
  ASSERT_EQ(ierr, 0);
  const auto kcpt = layout::record_view(sysdb::kcpt::kLayout, r.array<I32>(sysdb::ipdms::KCPT));
  kcpt(sysdb::kcpt::kRealStart) = 1;
  kcpt(sysdb::kcpt::kBody) = 1;
  EvaluationContext ctx = r.context();
  ctx.lpu = 6;
  ctx.h = 0.1f;
  // The same point passes while no compensator model is chosen, which ties the failure below to
  // the model.
  GLBACC(ctx, ierr);
  EXPECT_EQ(ierr, 0) << output();
  kcpt(sysdb::kcpt::kCompensatorModel) = 1;
  GLBACC(ctx, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - HC_T\n *** AT OR NEAR LABEL 1001"));
}

TEST_F(AccelerationTest, WithoutWaveMotionTheTotalMotionIsTheLowFrequencyOne) {
  I32 ierr = 0;
  prepare(ierr);
  ASSERT_EQ(ierr, 0);
  // Every word gets its own value, so a shifted or swapped copy would show. The two bodies have 12
  // state words and 6 velocities and accelerations each.
  for (I32 k = 1; k <= 24; ++k) run.array<double>(dynarr::STATE)(k) = 0.1 * k;
  for (I32 k = 1; k <= 12; ++k) {
    run.array<double>(dynarr::VELLOC)(k) = -0.2 * k;
    run.array<double>(dynarr::ACCLOC)(k) = 0.3 * k;
  }
  PREPAC(2, run.array<I32>(sysdb::ipdms::MOTMOD).all(), run.array<double>(dynarr::STATE).all(),
         run.array<double>(dynarr::BODTRA).all(), run.array<double>(dynarr::VELLOC).all());
  PREMO1(make_run_views(run.iwa()), 0.1f, 1, 1, 1, 1, 10, 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // Compares exactly, without a tolerance: with no wave motion to add, the totals must equal their
  // sources to the last bit.
  const auto same = [&](I32 a, I32 b, I32 n) {
    for (I32 k = 1; k <= n; ++k) EXPECT_EQ(run.array<double>(a)(k), run.array<double>(b)(k));
  };
  same(dynarr::STATE, dynarr::STATOT, 24);
  same(dynarr::BODTRA, dynarr::TRATOT, 18);
  same(dynarr::VELLOC, dynarr::VELTOT, 12);
  same(dynarr::ACCLOC, dynarr::ACCTOT, 12);
}

TEST_F(AccelerationTest, WaveMotionTakesTheSampleFit) {
  I32 ierr = 0;
  run.prepare({BodySpec{}}, RunSpec{}, [](IntegrationRun& r) {
    // The table has two words per group and kGroups groups per row, so group 31 of the first row
    // is words 61 and 62.
    const View1<I32> chan = r.array<I32>(dynarr::kChannelTable);
    chan(2 * IntegrationRun::kGroups + 2 * 31 - 1) = 0;  // the origin row stays empty
    chan(2 * 31 - 1) = 6;
    chan(2 * 31) = 1;
  }, ierr);
  ASSERT_EQ(ierr, 0);
  PREMO1(make_run_views(run.iwa()), 0.1f, 1, 1, 1, 1, 10, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FALSE(shown("PREMO1"));
}

TEST(TotalMotion, WaveFrequencyMotionAddedInBodyAxes) {
  // A body turned 90 degrees in yaw: body x is global y.
  const std::array<double, 9> t = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  std::array<double, 12> statot = {10, 20, 0, 0, 0, 1.5707963267948966, 1, 0, 0, 0, 0, 0};
  std::array<double, 6> veltot{}, acctot = {1, 1, 1, 1, 1, 1};
  std::array<double, 9> tratot{};
  const std::array<float, 6> values = {1, 0, 0, 0.01f, 0, 0}, rates = {0, 2, 0, 0, 0, 0.1f};
  const std::array<float, 6> acc = {0, 0, 0, 0, 0, 0};
  add_wave_frequency_motion(values, rates, acc, t, statot, veltot, acctot, tratot);
  EXPECT_DOUBLE_EQ(statot.at(0), 10.0);
  // The wave motion of 1 along body x goes to global y: 20 + 1 = 21, while global x keeps its 10.
  EXPECT_NEAR(statot.at(1), 21.0, 1e-7);
  EXPECT_NEAR(statot.at(3), 0.01, 1e-9);
  EXPECT_NEAR(statot.at(6), -1.0, 1e-7);  // 1 along x, 2 along body y (global -x)
  // The tolerance leaves room for the rate being a float: 0.1f is about 1.5e-9 away from 0.1.
  EXPECT_NEAR(statot.at(11), 0.1, 1e-8);
  EXPECT_EQ(acctot.at(0), 1.0);
}

}  // namespace
}  // namespace orva::global_accelerations_test
