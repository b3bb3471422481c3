/*
 * Compares the log's printed report character by character, and checks that a separately created
 * log shares neither counts nor its last text with the horizontal-axis one.
 */
#include "turbines/bem_error_log.h"

#include <gtest/gtest.h>

#include <string>

#include "base/test_support.h"

namespace orva::bem_error_log_test {
namespace {

using Test = test_support::FolderConsoleTest;

TEST_F(Test, EmptyLogPrintsTheHeadingOnly) {
  WRITEERRORS(6);
  EXPECT_EQ(output(), "\n The aerodynamics module has encountered the following errors:\n\n\n");
}

TEST_F(Test, CountsPrintAfterTheirPaddedMessage) {
  for (int i = 0; i < 200; ++i) LOGERROR(19);
  // The numbers just outside 1..53 must be dropped without adding a line to the report.
  LOGERROR(0);
  LOGERROR(54);
  WRITEERRORS(6);
  const std::string line = " Requested value outside of library bounds." + std::string(28, ' ') +
                           " : 200 occurrences";
  // One blank, 42 characters of text with 28 of padding, and 18 for the count part make 89.
  ASSERT_EQ(line.size(), 89u);
  EXPECT_EQ(output(), "\n The aerodynamics module has encountered the following errors:\n\n\n\n" +
                          line + "\n\n");
  // This brings the count to 1000, one digit more than its three columns can show.
  for (int i = 0; i < 800; ++i) LOGERROR(19);
  clear_output();
  WRITEERRORS(6);
  EXPECT_TRUE(shown(" : *** occurrences\n"));
  INITERRORLOG();
  EXPECT_EQ(hawt_error_log().count(19), 0);
}

TEST_F(Test, TheVerticalAxisLogDiffersInItsLastText) {
  BemErrorLog vertical("Another last text.");
  LOGERROR(vertical, 53);
  EXPECT_EQ(vertical.count(53), 1);
  EXPECT_EQ(hawt_error_log().count(53), 0);
  EXPECT_EQ(vertical.text(53), "Another last text.");
  EXPECT_EQ(hawt_error_log().text(53), "Error reading airfoil coefficient file (stall parameters).");
}

}  // namespace
}  // namespace orva::bem_error_log_test
