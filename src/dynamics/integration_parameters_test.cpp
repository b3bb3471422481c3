/*
 * Runs the whole INTPAR dialogue on small records with typed answers and checks the words it
 * leaves behind. The base fixture plays a user at the terminal; the derived one switches on the
 * run-parameter file, so that empty answers accept the file's values. In both, run() must fill the
 * records before intpar() is called, since INTPAR reads the step counts, the block layout and DT
 * from them.
 */
#include "dynamics/integration_parameters.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <string>

#include "base/test_support.h"
#include "runadmin/defaults_file.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/result_buffers.h"
#include "runadmin/runtime_parameters.h"

namespace orva::integration_parameters_test {
namespace {

using I32 = std::int32_t;
namespace ii = dynarr::intint;
namespace ir = dynarr::intreal;

class IntegrationParametersTest : public test_support::FolderConsoleTest {
 protected:
  std::array<I32, 30> p650{};
  std::array<I32, 20> p657{};
  std::array<float, 20> p658{};
  std::array<I32, 2> idword{};
  I32 ifile = 0, iresu = 0;

  // A run of NTMAX steps in blocks of NBLK (the last block's count LAST) at time step DT.
  void run(I32 ntmax, I32 nblk, I32 blocks, I32 last, float dt) {
    layout::record_view(dynarr::simpar::kLayout, View1<I32>{p650})(dynarr::simpar::kMaxSteps) =
        ntmax;
    // NT is set five above the other count, so the tests see that the smaller one limits the run.
    layout::record_view(dynarr::simpar::kLayout, View1<I32>{p650})(dynarr::simpar::NT) = ntmax + 5;
    layout::record_view(dynarr::intint::kLayout, View1<I32>{p657})(intpar::kBlockLength) = nblk;
    layout::record_view(dynarr::intint::kLayout, View1<I32>{p657})(intpar::kBlocks) = blocks;
    layout::record_view(dynarr::intint::kLayout, View1<I32>{p657})(intpar::kLastBlockValues) = last;
    layout::record_view(dynarr::intreal::kLayout, View1<float>{p658})(ir::DT) = dt;
  }
  I32 intpar() {
    I32 ierr = 0;
    // IQUIET is 1, and the terminal and print units are both 6, so the banner comes once, from the
    // printed pages.
    INTPAR(p650, p657, p658, ifile, iresu, idword, 1, 6, 6, ierr);
    return ierr;
  }
  I32 word(layout::word_t<dynarr::intint::kLayout> w) {
    return layout::record_view(dynarr::intint::kLayout, View1<I32>{p657})(w);
  }
};

TEST_F(IntegrationParametersTest, DefaultsTakenAtOnce) {
  struct Case {
    I32 ntmax, nblk, blocks, last;
    float dt;
    I32 ntcl;
  };
  // The clutch steps: 50 s of steps, at most the steps the blocks cover (a last block of 0 is
  // full).
  for (const Case& c : {Case{2048, 1024, 2, 0, 0.5f, 100}, Case{60, 60, 1, 60, 0.5f, 60},
                        Case{2048, 1024, 2, 0, 0.01f, 2048}, Case{2000, 1024, 2, 976, 0.01f, 2000}}) {
    SCOPED_TRACE(c.ntmax);
    restart();
    run(c.ntmax, c.nblk, c.blocks, c.last, c.dt);
    // A single yes answers the whole dialogue, as no further question is asked.
    type("y\n");
    ASSERT_EQ(intpar(), 0);
    EXPECT_EQ(word(ii::ISTART), 1);
    EXPECT_EQ(word(ii::NTSIM), c.ntmax);
    EXPECT_EQ(word(ii::kLastStep), c.ntmax);
    EXPECT_EQ(word(ii::INTMET), 2);
    EXPECT_EQ(word(ii::NTCL), c.ntcl);
    EXPECT_EQ(layout::record_view(dynarr::intreal::kLayout, View1<float>{p658})(ir::kSimulatedTime),
              static_cast<float>(c.ntmax) * c.dt);
    EXPECT_TRUE(shown("== INTEGRATION PARAMETERS =="));
    EXPECT_TRUE(shown("Runge kutta"));
  }
}

TEST_F(IntegrationParametersTest, AnsweredQuestionsAndALateStartShortenTheRun) {
  run(100, 100, 1, 100, 0.5f);
  // The answers in order: no defaults, start 20 with 90 steps, method 3, BETA and GAMMA, 4
  // iterations, 7 clutch steps.
  type("n\n20 90\n3\n0.25 0.6\n4\n7\n");
  ASSERT_EQ(intpar(), 0);
  EXPECT_EQ(word(ii::ISTART), 20);
  // Step 20 + 90 - 1 = 109 lies beyond the 100 available, so steps 20 to 100 remain, which is 81.
  EXPECT_EQ(word(ii::NTSIM), 81);
  EXPECT_EQ(word(ii::kLastStep), 100);
  EXPECT_EQ(word(ii::INTMET), 3);
  EXPECT_EQ(layout::record_view(dynarr::intreal::kLayout, View1<float>{p658})(ir::BETA), 0.25f);
  EXPECT_EQ(layout::record_view(dynarr::intreal::kLayout, View1<float>{p658})(ir::GAMMA), 0.6f);
  EXPECT_EQ(word(ii::NITER), 4);
  EXPECT_EQ(word(ii::NTCL), 7);
  EXPECT_TRUE(shown("Newmark"));
}

class RunParameterFileTest : public IntegrationParametersTest {
 protected:
  // The flag and the method are set again after each base restart, so a test that calls restart()
  // itself still runs with a file.
  void restart() override {
    IntegrationParametersTest::restart();
    run_flags().RUNPAR_FILE_GIVEN = true;
    I32 ierr = 0;
    INIT_RUNTIMEPARAMETERS(1, ierr);
    // Method 3 leads the dialogue through the Newmark questions, which the default method would
    // skip.
    const std::array<I32, 1> newmark = {3};
    set_runtime_integers("integration_method", newmark, ierr);
  }
};

TEST_F(RunParameterFileTest, FileValuesBecomeTheDefaultsAndTheIterationsAreTruncated) {
  I32 ierr = 0;
  set_runtime_real("integration_parameter_3", 2.7f, ierr);
  set_runtime_real("integration_parameter_1", 0.25f, ierr);
  run(2048, 1024, 2, 0, 0.5f);
  // More empty lines than there are questions; each one takes the default that is offered.
  type(std::string(12, '\n'));
  ASSERT_EQ(intpar(), 0) << output();
  EXPECT_EQ(word(ii::INTMET), 3);
  // The file's 2.7 becomes 2 iterations, cut off and not rounded up to 3.
  EXPECT_EQ(word(ii::NITER), 2);
  EXPECT_EQ(layout::record_view(dynarr::intreal::kLayout, View1<float>{p658})(ir::BETA), 0.25f);
  EXPECT_EQ(word(ii::NTCL), 100);
}

// Values outside the integration questions' fixed limits never reach the set-up: the file's
// reader refuses them. A start step beyond the run's own steps reaches it, and the set-up names
// the value and the limits the run gives it.
TEST_F(RunParameterFileTest, AFileValueOutsideTheLimitsFailsNamingTheKey) {
  // Just beyond the upper limits of these questions, 10 for the iterations and 1 for GAMMA.
  for (const auto& [key, value] : {std::pair{"integration_parameter_3", 11.0f},
                                   std::pair{"integration_parameter_2", 1.5f}}) {
    SCOPED_TRACE(key);
    I32 ierr = 0;
    set_runtime_real(key, value, ierr);
    EXPECT_LT(ierr, 0);
  }
  I32 ierr = 0;
  const std::array<I32, 1> method = {4};
  set_runtime_integers("integration_method", method, ierr);
  EXPECT_LT(ierr, 0);

  // Drops what the refused settings may have left, so the start step is the one thing wrong in the
  // run below.
  restart();
  ierr = 0;
  // Beyond the highest start step, which is 2047 for a run of 2048 steps.
  const std::array<I32, 1> start = {5000};
  set_runtime_integers("start_simulation_step", start, ierr);
  ASSERT_EQ(ierr, 0);
  run(2048, 1024, 2, 0, 0.5f);
  type(std::string(12, '\n'));
  EXPECT_EQ(intpar(), -1);
  EXPECT_TRUE(shown("Run-time parameter start_simulation_step outside the limits of its question"));
  // The text is matched up to the lower limit; the upper one depends on the run and is left open.
  EXPECT_TRUE(shown("start_simulation_step = 5000: the question takes 1 to ")) << output();
  EXPECT_TRUE(shown("INTPAR"));
}

}  // namespace
}  // namespace orva::integration_parameters_test
