/*
 * Runs the dynamic program on short dialogues and checks its exit status, print file and screen
 * text. Five tests go through the fixture's run(), which writes the defaults file, types the
 * answers, runs the program and reads the print file back for printed(). A test whose dialogue
 * reads an initial condition must call write_initial_condition() before run(), because the run
 * opens that file by name. The other two tests call single driver routines directly.
 */
#include "dynprog/fentar_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/units.h"
#include "base/work_array.h"
#include "dynamics/dynamic_force_sum.h"
#include "dynamics/force_sum_hooks.h"
#include "forces/nmrwf_adapters.h"
#include "records/keyed_records.h"
#include "runadmin/id_map.h"
#include "runadmin/nonlinear_body_start.h"
#include "runadmin/runadmin_test_support.h"
#include "statics/static_force_sum.h"
#include "runadmin/test_store_fixture.h"
#include "store/dms.h"
#include "store/file_opener.h"
#include "sysdesc/reader_cards.h"

namespace orva::fentar_driver_test {
namespace {

using I32 = std::int32_t;

constexpr I32 kFileUnit = 16;

// The initial-condition file of system S1 and condition I1 as the static program writes it: one
// body BARGE, no body system.
void write_initial_condition(const std::string& name) {
  test_store::TestStore store(60000);
  const std::span<I32> iwa = store.iwa();
  I32 ierr = 0;
  store.open(ierr);
  // Allocates an array by its number and returns its words, so the caller can fill them in place.
  // The captured ierr is shared with the surrounding calls and is checked only after the last
  // array is placed.
  const auto place = [&](I32 array, I32 n) {
    return store.work().iv().span(store.allocate(array, n, 1, ierr), n);
  };
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<I32>(store.isys()));
  pack_text("m       ", isys.span(sysdb::isys_reader::kLengthUnitName, 2));
  pack_text("s       ", isys.span(sysdb::isys_reader::kTimeUnitName, 2));
  pack_text("Mg      ", isys.span(sysdb::isys_reader::kMassUnitName, 2));
  const View1 env(place(12, 6));
  // The store holds 32-bit integers, so real values go in as bit patterns. A plain conversion
  // would store 9.81 as 9.
  env(1) = std::bit_cast<I32>(9.81f);
  env(2) = std::bit_cast<I32>(1.025f);
  const View1 texts(place(13, 90));
  // Six texts of 15 words fill the 90 words: they start at words 1, 16, 31, 46, 61 and 76, as
  // View1 counts from 1.
  for (I32 k = 0; k < 6; ++k) pack_text("Barge", texts.span(1 + 15 * k, 15));
  place(14, 210);
  // The identifier map lives outside the store. It is built with BARGE as a body, copied into
  // array 15 in the size it asks for, and reset again so that the following run does not start
  // with this helper's entries.
  RESET_MAP();
  INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
  INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, 2, 2, 0, ierr);
  I32 id = 0;
  ADD_ID("BARGE", id, ORVA_NAMESPACE::kBodies, ierr);
  I32 nword = 0;
  GET_NWORD_STORAGE(nword, ierr);
  STORE_MAP(place(15, nword), ierr);
  RESET_MAP();
  store.bodies(1, 170, 70, ierr);
  View1(place(80, 1))(1) = 1;  // six degrees of freedom
  place(81, 7);                // nothing eliminated
  // A failed ASSERT returns from this helper only. The calling test carries on, without a complete
  // file.
  ASSERT_EQ(ierr, 0);
  FILOPN(name, kFileUnit, 1, 30, 2, 0, 0, 0, 0, ierr);
  I32 adr = 1;
  DMSSAV(iwa, kFileUnit, adr, 1, ierr);
  DMSFIL(iwa, kFileUnit, adr, 2, ierr);
  DMSASG(iwa, kFileUnit, 11, -99, 150, -649, 0, 3, ierr);
  DMSOUT(iwa, 11, -99, 150, -649, 0, 4, ierr);
  // The address goes back to 1 so that this save starts where the first one did, now that DMSASG
  // and DMSOUT have worked on the store.
  adr = 1;
  DMSSAV(iwa, kFileUnit, adr, 5, ierr);
  ASSERT_EQ(ierr, 0);
  // The unit is released here because the run under test opens the same file itself.
  units().close(kFileUnit);
}

class FentarDriverTest : public testing::FrameTest {
 protected:
  // Clears ORVA_MEM so that a value set in the calling shell cannot change the outcome of a test.
  void restart() override {
    FrameTest::restart();
    unsetenv("ORVA_MEM");
  }
  // A run of fentar on system S1 and condition I1 with the dialogue input `input`.
  int run(const std::string& defaults, const std::string& input) {
    write_file("ORVA_DEF.DAT", defaults);
    type(input);
    std::vector<const char*> args = {"fentar"};
    const int status = run_standard_program(fentar_program(), 1, args.data());
    // The print file is read from disk next; text still held in the unit's buffer would be missing
    // from print_.
    units().flush(ISETMC(mc::kPrintUnit));
    // The name follows from system S1 and condition I1, so the defaults of each test must keep
    // these two names.
    print_ = read_file("prf-S1-I1.lis");
    return status;
  }
  bool printed(const std::string& text) const { return print_.find(text) != std::string::npos; }
  std::string print_;
};

// Answer 3 comes while no item is completed. In batch mode that ends the run with a non-zero
// status, yet the time table and the termination message are still printed.
TEST_F(FentarDriverTest, ItemsOutOfOrderEndABatchRun) {
  write_initial_condition("ini-S1-I1.qel");
  EXPECT_NE(run("BATCH\nS1\nI1\n", "Y\n3\n"), 0);
  EXPECT_TRUE(printed("\n\n\n *** ERROR ***\n     The menu must be given in the specified order\n\n\n"))
      << print_;
  EXPECT_TRUE(printed("FENTAR")) << print_;
  EXPECT_TRUE(printed("3000")) << print_;
  EXPECT_TRUE(printed("     CPU  TIME  LOG  SECONDS     F E N T A R\n     " + std::string(46, '-') +
                      "\n     READ INITIAL CONDITION FILE                0.0\n"))
      << print_;
  EXPECT_TRUE(printed("\n     " + std::string(46, '=') + "\n")) << print_;
  EXPECT_TRUE(printed("MODULE TERMINATED WITH ERROR")) << print_;
  EXPECT_TRUE(shown(" *** ERROR *** during FENTAR simulation"));
}

// The empty first line of the defaults replaces BATCH. The same wrong answer 3 is now only
// reported, and 99 ends the run with status 0. No initial-condition file is needed, as item 1 is
// never chosen.
TEST_F(FentarDriverTest, InteractivelyTheMenuIsShownAgainAfterAnItemOutOfOrder) {
  EXPECT_EQ(run("\nS1\nI1\n", "Y\n3\n99\n"), 0);
  EXPECT_TRUE(shown(" *** ERROR ***\n     The menu must be given in the specified order\n")) << output();
  EXPECT_TRUE(shown("     CPU  TIME  LOG  SECONDS     F E N T A R\n"));
  EXPECT_TRUE(shown("\n     PRINT FILE IS :\n     prf-S1-I1.lis\n")) << output();
  EXPECT_TRUE(printed("MODULE SUCCESSFULLY TERMINATED")) << print_;
}

TEST_F(FentarDriverTest, TheDefaultsReadTheFileAndSetTheParametersToTheEnd) {
  write_initial_condition("ini-S1-I1.qel");
  // Item 2 with every default; the input then ends at the menu.
  EXPECT_NE(run("BATCH\nS1\nI1\n", "Y\n\n\nY\nY\n\nY\n"), 0);
  EXPECT_TRUE(printed("Initial condition is successfully read from")) << print_;
  for (const char* step : {"== MAIN ANALYSIS PARAMETERS ==", "== CALCULATION PARAMETERS ==",
                           "== METHOD PARAMETERS ==", "== STORAGE PARAMETERS =="})
    EXPECT_TRUE(printed(step)) << step << print_;
  EXPECT_TRUE(printed("        1      BARGE     XL     YL     ZL     X-ROT  Y-ROT  Z-ROT\n")) << print_;
  EXPECT_FALSE(printed("ROUTINE - DEFDYN")) << print_;
  EXPECT_TRUE(printed("TIME DOMAIN SIMULATION                     0.0")) << print_;
  // These defaults name no run-parameter file, so no status lines may appear.
  EXPECT_FALSE(shown("@STATUS"));
  EXPECT_EQ(force_sum_hooks().FORES, &dynamic_force_sum);
  EXPECT_EQ(force_sum_hooks().FORESS, &static_force_sum);
  using Initiate = decltype(&INITIATE_NMRWF_ORVA);
  // target() gives null unless the stored callable has exactly this function pointer type, hence
  // the null check before the pointer is followed.
  const Initiate* initiate = nmrwf_start_routines().INITIATE_NMRWF_ORVA.target<Initiate>();
  ASSERT_NE(initiate, nullptr);
  EXPECT_EQ(*initiate, &INITIATE_NMRWF_ORVA);
}

// The first 1 reads the file, the second reads it again and gives only a warning, and 99 ends the
// run with status 0.
TEST_F(FentarDriverTest, ReadingTheFileAgainOverwritesAndTheRunEndsWell) {
  write_initial_condition("ini-S1-I1.qel");
  EXPECT_EQ(run("BATCH\nS1\nI1\n", "Y\n1\n1\n99\n"), 0);
  EXPECT_TRUE(printed(" *** WARNING ***\n     All previous read data is now overwritten\n"))
      << print_;
  EXPECT_TRUE(printed("MODULE SUCCESSFULLY TERMINATED")) << print_;
}

// The fifth line of the defaults names run.par. Its rejected value makes the run fail, but the
// status line of the completed reading is still expected beside the final one.
TEST_F(FentarDriverTest, ARunParameterFileGivesStatusLines) {
  write_initial_condition("ini-S1-I1.qel");
  write_file("run.par", "wave_method = 7\n");
  EXPECT_NE(run("BATCH\nS1\nI1\n\nrun.par\n", "\n"), 0);
  EXPECT_TRUE(shown("@STATUS \"Read initial condition file   \"         0          0\n"))
      << output();
  EXPECT_TRUE(printed("line   1 : Error reading property 'wave_method'")) << print_;
  EXPECT_TRUE(shown("@STATUS \"FINISHED - ERROR TERMINATION\"         0          0\n"))
      << output();
}

TEST_F(FentarDriverTest, AWorkArrayThatCannotBeHad) {
  // The whole screen output is compared, so even one extra line would fail the test.
  fentar_allocation_failed(250000000);
  EXPECT_EQ(output(),
            "\nERROR in routine DYNINIT_S: \nInitial allocation of 250000000 words memory "
            "failed.\n\n");
}

TEST_F(FentarDriverTest, ElimotClearsTheFreedomsOfItsList) {
  struct Case {
    std::vector<I32> list;
    std::array<I32, 6> flags;
    I32 ierr;
  };
  // The first number is the count. {2, 3, 5} clears flags 3 and 5; {0, 3} clears nothing, as the 3
  // lies beyond the count; {3, 1, 7, 2} clears flag 1, stops at 7 with ierr -1 and never reaches
  // the 2.
  for (const Case& c : {Case{{2, 3, 5}, {1, 1, 0, 1, 0, 1}, 0}, Case{{0, 3}, {1, 1, 1, 1, 1, 1}, 0},
                        Case{{3, 1, 7, 2}, {0, 1, 1, 1, 1, 1}, -1}}) {
    std::array<I32, 6> flags = {1, 1, 1, 1, 1, 1};
    I32 ierr = 0;
    ELIMOT(c.list, flags, kConsoleOutput, ierr);
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(ierr, c.ierr);
  }
  EXPECT_TRUE(shown("ELIMOT"));
}

}  // namespace
}  // namespace orva::fentar_driver_test
