/*
 * Checks LSTENV by writing a work file, running one option with scripted answers and comparing the
 * screen text. The cases cover section order, empty input, the choice of current level, the
 * irregular sea variants and the line count at which a pause comes. The expected strings carry the
 * exact column spacing, so a changed field width or heading in the listing breaks them.
 */
#include "inputprog/environment_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inputprog/environment_common.h"
#include "inputprog/environment_test_fixture.h"

namespace orva::environment_listing_test {
namespace {

using I32 = std::int32_t;
using environment_test::split;

constexpr char kPause[] = "Press <return> to continue";

class EnvironmentListing : public environment_test::EnvironmentFixture {
 protected:
  I32 list(I32 option, const std::string& answers = "") {
    // Answers are queued before the call, since the listing may stop for a return while it runs.
    // ierr starts at 0 because LSTENV leaves it alone on success.
    type(answers);
    I32 ierr = 0;
    LSTENV(envfile::work_unit(), envfile::keys(), envfile::kKeys, option, 6, 0, {}, {}, 6, ierr);
    return ierr;
  }
  // The barge's environment part, as the editor reads it into the work file.
  static std::vector<std::string> barge_environment() {
    const std::string text = read_file(std::string(ORVA_SHARED_TESTDATA_DIR) + "/barge.dat");
    // Takes the text from the environment heading up to the body heading, so the data file must
    // keep both, in that order.
    const std::size_t from = text.find("ENVI DATA SPEC");
    return split(text.substr(from, text.find("BODY DATA SPEC") - from));
  }
};

TEST_F(EnvironmentListing, TheBargeConditions) {
  open_work(barge_environment());
  // One return for each of the four sections, the highest number of pauses a full listing can ask
  // for.
  ASSERT_EQ(list(0, "\n\n\n\n"), 0);
  const std::string out = output();
  const auto at = [&](const std::string& text) { return out.find(text); };
  // Each row under its heading, the sections in their order.
  const std::vector<std::string> in_order = {
      " \n \n     Environment dsecription\n     -----------------------\n \n"
      "     Fixture environment\n     One state of each kind\n     Third environment line\n",
      " \n \n     Regular waves\n     -------------\n \n     CHREG       NREG\n"
      "     --------    ----\n     REG1           2\n",
      "     Irregular waves\n     ---------------\n \n"
      "     CHIRWA      type  Hs    Per    Dir.  SP    type  Hs    Per    Dir   SP\n"
      "     --------    ----  ----  ----  -----  --    ----  ----  ----  -----  --\n"
      "     SEA1        J-3    4.0  10.0     0.   2\n",
      "     Wind\n     ----\n \n     CHWIND      Type          Vel.   Dir.\n"
      "     --------    ----------    -----  -----\n     WND1        NPD            15.0   180.\n",
      "     Current\n     -------\n \n     CHCURR      NCUR  Vel.   Dir.\n"
      "     --------    ----  -----  -----\n     CUR1 0        2    1.00    45.\n"};
  // Parts must be found at positions that do not go backwards, which checks the order of the
  // sections as well as their text.
  std::size_t last = 0;
  for (const std::string& part : in_order) {
    const std::size_t p = at(part);
    ASSERT_NE(p, std::string::npos) << part << "\n---\n" << out;
    EXPECT_GE(p, last);
    last = p;
  }
}

TEST_F(EnvironmentListing, AnEmptyWorkFilePrintsOnlyTheDescriptionHeading) {
  open_work({});
  // No answer is needed: the description sets the count to 6, and sections without rows do not
  // reach the pause test.
  ASSERT_EQ(list(0), 0);
  EXPECT_EQ(output(), " \n \n     Environment dsecription\n     -----------------------\n \n");
  clear_output();
  ASSERT_EQ(list(4), 0);
  EXPECT_EQ(output(), "");
}

// C1 has its highest level first and C2 has it last (-20 above -40), so both ways of choosing are
// covered. S1 has a swell and is closed by the regular wave keyword; S2 has none and is closed by
// the end of the file.
TEST_F(EnvironmentListing, TheHighestLevelAndEverySeaState) {
  open_work({"CURR SPEC",
             "C1",
             "3",
             "1.5 10 0",
             "0.8 20 -10",
             "0.2 30 -50",
             "CURR SPEC",
             "C2",
             "2",
             "0.1 5 -40",
             "0.9 7 -20",
             "IRRE WAVE SPEC",
             "S1",
             "11 0 22 1",
             "WAVE SPEC WIND",
             "3.5",
             "WAVE SPEC SWEL",
             "1.5 14",
             "WAVE DIRE PARA",
             "45 2",
             "180 6 9",
             "REGU WAVE SPEC",
             "R1",
             "1",
             "1 8",
             "IRRE WAVE SPEC",
             "S2",
             "21 0 0 0",
             "WAVE SPEC WIND",
             "0.6 0.0081"});
  ASSERT_EQ(list(4), 0);
  EXPECT_TRUE(shown("     C1            3    1.50    10.\n     C2            2    0.90     7.\n"));
  ASSERT_EQ(list(2), 0);
  // S1 is "11 0 22 1": PM-1 without spread shows exponent 0 although the file gives 2, and J-2
  // with spread shows 6. S2 has type 21, whose parameters are not listed, hence the zeros.
  EXPECT_TRUE(
      shown("     S1          PM-1   3.5   0.0    45.   0    J-2    1.5  14.0   180.   6\n"
            "     S2          J-6    0.0   0.0     0.   0\n"))
      << output();
}

TEST_F(EnvironmentListing, Pauses) {
  std::vector<std::string> regular = {" ENVIRONMENT DATA SPECIFICATION",
                                      "'*",
                                      "text",
                                      " ",
                                      " ",
                                      "'=",
                                      "REGU WAVE SPEC",
                                      "R1",
                                      "1",
                                      "1 8 0 0"};
  open_work(regular);
  // One regular wave is enough here: 6 for the description, 7 for the heading and 1 row make 14,
  // above the limit of 10.
  ASSERT_EQ(list(0, "\n"), 0);
  EXPECT_TRUE(shown(kPause));
  std::vector<std::string> currents;
  for (int k = 1; k <= 4; ++k) {
    // The list grows by one current each round and is written out afresh. The counts are 8, 9, 10
    // and 11, so the pause must first appear at the fourth.
    currents.insert(currents.end(), {"CURR SPEC", "C" + std::to_string(k), "1", "1 0 0"});
    open_work(currents);
    clear_output();
    ASSERT_EQ(list(4, "\n"), 0);
    EXPECT_EQ(shown(kPause), k == 4) << k;
  }
}

}  // namespace
}  // namespace orva::environment_listing_test
