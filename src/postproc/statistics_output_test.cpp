#include "postproc/statistics_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "dialogue/switch_table.h"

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
    for (I32 k = 1; k <= c.ncl; ++k) View1<float>{std::span(mid)}(k) = static_cast<float>(k);
    const std::vector<float> zeros(static_cast<std::size_t>(c.ncl), 0.0f);
    const std::vector<float> stat = {16.0f, 0.5f, 4.0f, 0.0f, 0.0f};
    const std::vector<float> ext = {4.0f, 1.0f, 1.0f, 0.0f, 0.0f, -2.0f, 0.0f, 0.0f};
    type(std::string(40, '\n'));
    input_from_pipe();
    // The continue prompt hands back the dialogue's print amounts.
    SETVOK(vsw::IFILE, 0);
    SETVOK(vsw::IRESU, 4);
    I32 ifile = 0, iresu = 4, ierr = 0;
    TSPRI2(false, mid, zeros, zeros, zeros, zeros, zeros, zeros, stat, ext, ext, c.ncl, "(m)",
           ifile, iresu, 6, {}, 6, ierr);
    EXPECT_EQ(ierr, 0);
    const std::string screen = output();
    EXPECT_EQ(occurrences(screen, "DISTRIBUTION DENSITY OF SAMPLING POINTS"), c.pages);
    EXPECT_EQ(occurrences(screen, "CUMULATIVE DISTRIBUTION OF SAMPLING POINTS"), c.pages);
    EXPECT_EQ(screen.find("        16.0000") != std::string::npos, c.row16);
    EXPECT_EQ(screen.find("        17.0000") != std::string::npos, c.row17);
    EXPECT_EQ(screen.find("        20.0000") != std::string::npos, c.row20);
    EXPECT_NE(screen.find("- STADEV =   2.000      (m)"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("PLOT GENERATION"), std::string::npos);
  }
}

}  // namespace
}  // namespace orva::statistics_output_test
