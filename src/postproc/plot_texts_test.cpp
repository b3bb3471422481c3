/*
 * Checks the plot texts by reading them back from the shared plot state after each call. The
 * fixture starts a plot before every test, because the routines add their lines to the current
 * one. One test follows the program versions and identifiers, the other a run without waves,
 * current or wind and the effect of the plot flag.
 */
#include "postproc/plot_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "base/test_support.h"
#include "base/views.h"
#include "records/plot_file.h"
#include "runadmin/sysdb_system.h"

namespace orva::plot_texts_test {
namespace {

using I32 = std::int32_t;

class PlotTextsTest : public test_support::FolderConsoleTest {
 protected:
  // The base set-up comes first; PIINPL then starts the plot that the lines are added to.
  void SetUp() override {
    FolderConsoleTest::SetUp();
    I32 ierr = 0;
    PIINPL(1, 6, ierr);
    ASSERT_EQ(ierr, 0);
  }
  // Characters of line `is` of the current plot's text block, without trailing blanks.
  static std::string line(I32 is) {
    // A line lies in the text block as string_words words from string_start, four characters to a
    // word. A line that was never set reads back as an empty string.
    const auto& s = plot_state();
    const I32 words = s.string_words[is];
    return std::string(
        rtrim(unpack_text(View1(s.text_block).span(s.string_start[is], words), 4 * words)));
  }
  // All zeros describe a run without versions, waves, current or wind; the tests fill in what they
  // need.
  std::vector<I32> isys_ = std::vector<I32>(300, 0);
};

TEST_F(PlotTextsTest, ProgramTextsCarryVersionsOrNamesAndTheIdentifiers) {
  const auto s = layout::record_view(sysdb::isys::kLayout, View1<I32>{std::span(isys_)});
  const std::vector<I32> date = {2016, 4, 21, 10, 5};
  // The view writes straight into isys_. Only the static program's date is set, so the dynamic
  // program's date stays zero.
  for (I32 k = 1; k <= 5; ++k) s.at(sysdb::isys_saved::kStaticRunDate, k - 1) = View1{date}(k);
  s(sysdb::isys_saved::kStaticVersion) = 4;
  s.at(sysdb::isys_saved::kStaticVersion, 1) = 8;
  I32 ierr = 0;
  TXDATE(0, isys_, true, "BARGE", "CALM", {}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // Equal positions mean that the program text is the first thing on the line, whatever blanks
  // precede it.
  EXPECT_EQ(line(2).find("Sta408 160421 1005"), line(2).find_first_not_of(' '));
  EXPECT_EQ(line(2).find('/'), std::string::npos);
  EXPECT_NE(line(5).find("System id: BARGE Init. id: CALM"), std::string::npos) << line(5);
  // With both version words zero the program's word must take the place of its letters and
  // version.
  s(sysdb::isys_saved::kStaticVersion) = 0;
  s.at(sysdb::isys_saved::kStaticVersion, 1) = 0;
  TXDATE(3, isys_, true, "BARGE", " ", {}, 6, ierr);
  EXPECT_NE(line(2).find("Baldix 160421 1005 / Fentar"), std::string::npos) << line(2);
  EXPECT_NE(line(5).find("System id: BARGE"), std::string::npos);
  EXPECT_EQ(line(5).find("Init."), std::string::npos);
}

TEST_F(PlotTextsTest, CalmRunAndNoPlotFlag) {
  I32 ierr = 0;
  TXENV(isys_, true, 10, {}, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NE(line(10).find("No waves"), std::string::npos);
  EXPECT_NE(line(11).find("No current"), std::string::npos);
  EXPECT_NE(line(12).find("No wind"), std::string::npos);
  // Without the plot flag nothing is added, but the statistics are still printed.
  I32 e2 = 0;
  // Starting a new plot drops the lines added above, so that the checks for empty lines mean
  // something.
  PIINPL(1, 6, e2);
  TXENV(isys_, false, 10, {}, 6, ierr);
  TXBODY(2, 1, false, 9, {}, 6, ierr);
  TXSTST(1.0f, 2.0f, 3.0f, -1.0f, "TITLE", "(m)", false, 25, 1, 0, 6, {}, 6, ierr);
  EXPECT_EQ(ierr, 0);
  for (const I32 k : {9, 10, 25, 26}) EXPECT_EQ(line(k), "") << k;
  EXPECT_TRUE(shown("Time series statistics:"));
  EXPECT_TRUE(shown("RMIN"));
  // With it: the origin and the statistics lines.
  TXBODY(2, 1, true, 9, {}, 6, ierr);
  // Print amounts 0 keep this call to the plot lines alone.
  TXSTST(1.0f, 2.0f, 3.0f, -1.0f, "TITLE", "(m)", true, 25, 0, 0, 6, {}, 6, ierr);
  EXPECT_NE(line(9).find("Global origo"), std::string::npos);
  EXPECT_NE(line(26).find("Std dev :"), std::string::npos);
  EXPECT_NE(line(26).find("2.0000"), std::string::npos) << line(26);
}

}  // namespace
}  // namespace orva::plot_texts_test
