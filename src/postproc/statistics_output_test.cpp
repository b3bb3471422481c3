/*
 * Runs TSPRI2 on small hand-made class tables and checks the text it produces, once on the screen
 * and once in a print file. The screen test feeds line ends to the continue prompts and judges the
 * paging by counting table headings and looking for certain class rows. The print-file test opens
 * a real print unit in the test folder, closes it after the call and compares the file with a
 * stored reference. The print amounts IFILE and IRESU decide which of the two outputs a test gets.
 */
#include "postproc/statistics_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/switch_table.h"
#include "store/file_opener.h"

namespace orva::statistics_output_test {
namespace {

using I32 = std::int32_t;
using StatisticsOutputTest = test_support::FolderConsoleTest;

I32 occurrences(const std::string& text, const std::string& what) {
  I32 n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(StatisticsOutputTest, ScreenPagesLeaveOutAPageOfTwoRows) {
  struct Case {
    I32 ncl;
    I32 pages;  // per table
    bool row16, row17, row20;
  };
  // 17 classes: rows 1-16, the page of rows 16-17 left out; 20 classes: rows 1-16 and 16-20.
  const std::vector<Case> cases = {{17, 1, true, false, false}, {20, 2, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ncl);
    restart();
    std::vector<float> mid(static_cast<std::size_t>(c.ncl));
    // Each class middle equals its class number, so row 16 prints as 16.0000 and a search for that
    // text shows whether the row came out.
    for (I32 k = 1; k <= c.ncl; ++k) View1<float>{std::span(mid)}(k) = static_cast<float>(k);
    const std::vector<float> zeros(static_cast<std::size_t>(c.ncl), 0.0f);
    const std::vector<float> stat = {16.0f, 0.5f, 4.0f, 0.0f, 0.0f};
    const std::vector<float> ext = {4.0f, 1.0f, 1.0f, 0.0f, 0.0f, -2.0f, 0.0f, 0.0f};
    // More line ends than the pages need, so each continue prompt finds an answer in the piped
    // input.
    type(std::string(40, '\n'));
    input_from_pipe();
    // The continue prompt hands back the dialogue's print amounts.
    SETVOK(vsw::IFILE, 0);
    SETVOK(vsw::IRESU, 4);
    // The same amounts as the two stored above: with others, the first prompt would change the
    // output in the middle of the report.
    I32 ifile = 0, iresu = 4, ierr = 0;
    TSPRI2(false, mid, zeros, zeros, zeros, zeros, zeros, zeros, stat, ext, ext, c.ncl, "(m)",
           ifile, iresu, 6, {}, 6, ierr);
    EXPECT_EQ(ierr, 0);
    const std::string screen = output();
    // The heading is repeated on each page, so its count is the number of pages of that table.
    EXPECT_EQ(occurrences(screen, "DISTRIBUTION DENSITY OF SAMPLING POINTS"), c.pages);
    EXPECT_EQ(occurrences(screen, "CUMULATIVE DISTRIBUTION OF SAMPLING POINTS"), c.pages);
    EXPECT_EQ(screen.find("        16.0000") != std::string::npos, c.row16);
    EXPECT_EQ(screen.find("        17.0000") != std::string::npos, c.row17);
    EXPECT_EQ(screen.find("        20.0000") != std::string::npos, c.row20);
    // The report gives the standard deviation, not the variance it is handed: the square root of
    // 4.0 is 2.000, followed by UNIT.
    EXPECT_NE(screen.find("- STADEV =   2.000      (m)"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("PLOT GENERATION"), std::string::npos);
  }
}

// The report of a series of 16 values at print amount 3 equals the hand-written print file.
TEST_F(StatisticsOutputTest, PrintAmountThreeGivesTheWholeReport) {
  const I32 lpu = ISETMC(mc::kPrintUnit);
  I32 ierr = 0;
  FILOPN("print.lis", lpu, 1, 10, 1, 0, 0, 0, 0, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<float> mid = {-1.5f, -0.5f, 0.5f, 1.5f};
  const std::vector<float> dens = {0.125f, 0.375f, 0.25f, 0.0625f};
  const std::vector<float> denmin = {0.5f, 0.25f, 0.0f, 0.0f};
  const std::vector<float> denmax = {0.0f, 0.0f, 0.2f, 0.6f};
  const std::vector<float> cums = {0.125f, 0.5f, 0.75f, 0.8125f};
  const std::vector<float> cummin = {0.5f, 0.75f, 0.75f, 0.75f};
  const std::vector<float> cummax = {0.0f, 0.0f, 0.2f, 0.8f};
  // Count, mean, variance, skewness, excess (and the extreme of the maxima or minima).
  const std::vector<float> stat = {16.0f, 0.25f, 2.25f, 0.5f, -1.25f};
  const std::vector<float> stmin = {4.0f, -1.5f, 0.25f, 0.125f, -0.5f, -2.75f};
  const std::vector<float> stmax = {5.0f, 2.0f, 1.0f, -0.25f, 1.5f, 3.5f};
  // With the screen amount 0 the report goes to the print unit alone, which the empty output at
  // the end confirms.
  I32 ifile = 3, iresu = 0;
  TSPRI2(false, mid, dens, denmin, denmax, cums, cummin, cummax, stat, stmin, stmax, 4,
         "(m)         ", ifile, iresu, 6, {}, lpu, ierr);
  EXPECT_EQ(ierr, 0);
  // The unit is closed before the file is read back, so that the comparison sees the complete
  // report.
  units().close(lpu);
  EXPECT_EQ(read_file("print.lis"),
            read_file(std::string(ORVA_POSTPROC_TESTDATA_DIR) + "/tspri2_ifile3.lis"));
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace orva::statistics_output_test
