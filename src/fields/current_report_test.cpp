/*
 * Checks the printed report line by line: a test reads a small input into the field, prints the
 * report at a chosen level and compares the captured lines, blanks included. The field is shared
 * state, so a second read within a test replaces the current of the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "fields/felkor.h"

namespace orva::current_report_test {
namespace {

class CurrentReportTest : public test_support::FolderConsoleTest {
 protected:
  void read(const std::string& text) {
    write_file("current.inp", text);
    std::int32_t ierr = 0;
    FELKOR::INITIALIZE_FELKOR(44, "current.inp", ierr);
    ASSERT_EQ(ierr, 0);
    clear_output();
  }
  // ierr starts at 0 because the report sets it only on an error. The "5X" prefix puts the five
  // blanks before the non-empty lines expected below.
  std::vector<std::string> report(std::int32_t level, std::int32_t expected_ierr = 0) {
    clear_output();
    std::int32_t ierr = 0;
    FELKOR::GET_FELKOR_INFO(6, level, "5X", ierr);
    EXPECT_EQ(ierr, expected_ierr);
    return output_lines();
  }
  // The empty lines carry no indent, and the title keeps its padding to 50 columns, so trailing
  // blanks count.
  static std::vector<std::string> title(const std::string& text) {
    return {"", "     " + pad(text, 50), ""};
  }
  static std::vector<std::string> with(std::vector<std::string> head,
                                       const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  }
};

TEST_F(CurrentReportTest, UniformCurrentByLevel) {
  // This has to run before the first read: with no current set the report gives -1 and prints
  // nothing.
  EXPECT_TRUE(report(1, -1).empty());
  read("STAT UNIF CURR\n0.8 -0.2\nEND\n");
  const auto head = title("STATIONARY UNIFORM CURRENT");
  EXPECT_EQ(report(1), with(head, {"     '     Ux      Uy", "         0.80   -0.20"}));
  EXPECT_EQ(report(3), head);
}

TEST_F(CurrentReportTest, EkmanAndSpatialCurrents) {
  read("EKMA VEER CURR\n1.2 45 0.01 1.0 0\n2\nEND\n");
  // Even at level 0, which holds nothing back for other kinds, the Ekman report is its title
  // alone.
  EXPECT_EQ(report(0), title("EKMAN VEERING CURRENT"));
  read("STAT SPAT VARY\n1\n1 2 -3 0.5 0.25 0\nEND\n");
  EXPECT_EQ(report(2), with(title("STATIONARY SPATIALLY VARYING"),
                            {"     'npoints", "            1",
                             "     '      x       y       z      Ux      Uy      Uz",
                             "         1.00    2.00   -3.00    0.50    0.25    0.00"}));
}

TEST_F(CurrentReportTest, HarmonicCurrentPrintsPeriodsOnOneLineAndAnglesInDegrees) {
  // Two levels with three periods each: the distinct U rows 1 2 3 and 4 5 6 would expose swapped
  // rows and columns. Angles go in as degrees and must come back unchanged.
  read("FLUC CURR SPEC\n1\n3 2\n0\n-20\n10 20 30\n"
       "1 2 3\n90 180 0\n0.1 0.2 0.3\n0 45 90\n"
       "4 5 6\n0 0 0\n0 0 0\n0 0 0\nEND\n");
  const std::vector<std::string> expected = with(
      title("FLUCTUATING CURRENT SPECIFICATION"),
      {"     '   nper npoints", "            3       2", "     '      z", "         0.00",
       "       -20.00", "     '      T", "        10.00   20.00   30.00", "     '      U",
       "         1.00    2.00    3.00", "     '  theta", "        90.00  180.00    0.00",
       "     '      u", "         0.10    0.20    0.30", "     '    phi",
       "         0.00   45.00   90.00", "     '      U", "         4.00    5.00    6.00",
       "     '  theta", "         0.00    0.00    0.00", "     '      u",
       "         0.00    0.00    0.00", "     '    phi", "         0.00    0.00    0.00"});
  EXPECT_EQ(report(1), expected);
}

TEST_F(CurrentReportTest, FileCurrentShowsTheFirstStepAtLevelOneOnly) {
  // The second step, at t = 7, has to stay out of the report; both rows at level 1 show time 2.5.
  write_file("steps.ts", "0\n-10\n2.5 1 1 0.5 0\n2.5 2 0.5 0.25 0.1\n7 1 0 0 0\n7 2 0 0 0\n");
  read("FLUC CURR SPEC\n2\n2 2\nsteps.ts\nEND\n");
  const std::vector<std::string> levels =
      with(title("FLUCTUATING CURRENT SPECIFICATION"),
           {"     'ntsteps npoints", "            2       2", "     '      z", "         0.00",
            "       -10.00"});
  EXPECT_EQ(report(2), levels);
  EXPECT_EQ(report(1), with(levels, {"     '      t    ptno      Ux      Uy      Uz",
                                     "         2.50       1    1.00    0.50    0.00",
                                     "         2.50       2    0.50    0.25    0.10"}));
  // Method 3 has no table to print, and its title must come without an error code.
  read("FLUC CURR SPEC\n3\nEND\n");
  EXPECT_EQ(report(1), title("FLUCTUATING CURRENT SPECIFICATION"));
}

}  // namespace
}  // namespace orva::current_report_test
