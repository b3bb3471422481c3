// The importers' outside-file reader: lines cut to 80 characters for every kind of read, the
// list-directed statement rules on those lines, and the line counter that messages name.
#include "importers/outside_text_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::outside_text_file_test {
namespace {

constexpr std::int32_t kUnit = 44;

class OutsideTextFileTest : public test_support::FolderConsoleTest {
 protected:
  void open_text(const std::string& text) {
    write_file("listing.txt", text);
    OpenOptions options;
    options.status = FileStatus::Old;
    options.action = FileAction::Read;
    ASSERT_EQ(units().open(kUnit, "listing.txt", options), 0);
  }
  void TearDown() override {
    units().close(kUnit);
    test_support::FolderConsoleTest::TearDown();
  }
};

std::string spaces(std::size_t n) { return std::string(n, ' '); }

TEST_F(OutsideTextFileTest, LinesAreCutAndPaddedToEightyColumns) {
  // "7" sits in column 85 of the long line; "KEY" in columns 81-83 is cut away too.
  const std::string long_line = "1.0 2.0" + spaces(73) + "KEY 7";
  open_text(long_line + "\nshort\n");
  OutsideTextFile file(kUnit);
  ASSERT_EQ(file.read_line(), 0);
  EXPECT_EQ(file.line().size(), 80u);
  EXPECT_EQ(file.line(), long_line.substr(0, 80));
  EXPECT_EQ(file.column_of("KEY"), 0);
  EXPECT_EQ(file.column_of("2.0"), 5);
  double v = -1.0;
  EXPECT_EQ(file.value_after("2.0", v), 0);
  EXPECT_EQ(v, -1.0);  // nothing after 2.0 within the 80 columns
  ASSERT_EQ(file.read_line(), 0);
  EXPECT_EQ(file.line(), "short" + spaces(75));
  EXPECT_EQ(file.read_line(), kIoEnd);
  EXPECT_EQ(file.lines_read(), 2);
}

TEST_F(OutsideTextFileTest, ValueAfterTextAndColumnRanges) {
  open_text(" FREQUENCY =  0.1000   PERIOD = 7\n 12 PHASE:  -0.5\n");
  OutsideTextFile file(kUnit);
  ASSERT_EQ(file.read_line(), 0);
  double v = 0.0;
  EXPECT_EQ(file.value_after("FREQUENCY =", v), 0);
  EXPECT_DOUBLE_EQ(v, 0.1);
  EXPECT_EQ(file.value_after("PERIOD =", v), 0);
  EXPECT_DOUBLE_EQ(v, 7.0);
  EXPECT_EQ(file.column_of("frequency"), 0);  // case-sensitive
  ASSERT_EQ(file.read_line(), 0);
  // "=" is absent: the read starts in column len("=") = 1.
  EXPECT_EQ(file.value_after("=", v), 0);
  EXPECT_DOUBLE_EQ(v, 12.0);
  // Columns 9.. hold ":  -0.5": not a number.
  EXPECT_EQ(file.value_in_columns(9, 80, v), kIoErrBadValue);
  EXPECT_EQ(file.value_in_columns(12, 80, v), 0);
  EXPECT_DOUBLE_EQ(v, -0.5);
}

// One table of list-directed statements: the text, the preset, the values asked, the expected
// values and status, the lines consumed, and the line the next plain read gives.
TEST_F(OutsideTextFileTest, ListDirectedStatementsOnCutLines) {
  struct Case {
    std::string text;
    std::vector<double> preset, expected;
    int status;
    std::int32_t lines;
    std::string next;
  };
  const std::vector<Case> cases = {
      // Only the first 80 columns are items: 8.0 lies in columns 81-83.
      {"1 2" + spaces(77) + "8.0\n3\nNEXT\n", {9, 9, 9}, {1, 2, 3}, 0, 2, "NEXT"},
      {"1.5, ,3\nNEXT\n", {9, 9, 9}, {1.5, 9, 3}, 0, 1, "NEXT"},
      {"1 2\n3 4\n5 6 7 8\nNEXT\n", {0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6}, 0, 3, "NEXT"},
      {"1 2 3 4 5\nNEXT\n", {0, 0}, {1, 2}, 0, 1, "NEXT"},
      {"1 / 7\nNEXT\n", {9, 9}, {1, 9}, 0, 1, "NEXT"},
      {"1 x 3\nNEXT\n", {9, 9, 9}, {1, 9, 9}, kIoErrBadValue, 1, "NEXT"},
      {"1\n2\n", {9, 9, 9}, {1, 2, 9}, kIoEnd, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    open_text(c.text);
    OutsideTextFile file(kUnit);
    std::vector<double> values = c.preset;
    EXPECT_EQ(file.read_reals(values), c.status);
    EXPECT_EQ(values, c.expected);
    EXPECT_EQ(file.lines_read(), c.lines);
    if (!c.next.empty()) {
      ASSERT_EQ(file.read_line(), 0);
      EXPECT_EQ(file.line().substr(0, c.next.size()), c.next);
    }
    units().close(kUnit);
  }
}

TEST_F(OutsideTextFileTest, BackspaceRewindAndCounter) {
  open_text("A\nB\nC\n");
  OutsideTextFile file(kUnit);
  ASSERT_EQ(file.read_line(), 0);
  ASSERT_EQ(file.read_line(), 0);
  EXPECT_EQ(file.lines_read(), 2);
  ASSERT_EQ(file.backspace(), 0);
  EXPECT_EQ(file.lines_read(), 1);
  ASSERT_EQ(file.read_line(), 0);
  EXPECT_EQ(file.line()[0], 'B');
  file.reset_line_counter();
  ASSERT_EQ(file.rewind(), 0);
  ASSERT_EQ(file.read_line(), 0);
  EXPECT_EQ(file.line()[0], 'A');
  EXPECT_EQ(file.lines_read(), 1);
}

// A keyword's value list: the items of its own line, then one statement from the next line.
TEST_F(OutsideTextFileTest, ValueListsAfterAKeyword) {
  struct Case {
    std::string text;
    std::size_t capacity;
    std::vector<double> expected;
    int status;
    std::string next;
  };
  std::string all36 = "H_DAMP";
  std::vector<double> one_to_36;
  for (int k = 1; k <= 36; ++k) {
    all36 += " " + std::to_string(k % 10);
    one_to_36.push_back(k % 10);
  }
  const double s = -999.0;
  const std::vector<Case> cases = {
      // A full list on the keyword line still takes the next line.
      {all36 + "\nIGNORED 1 2\nNEXT\n", 36, one_to_36, 0, "NEXT"},
      {"KEY 1 2\n 3 4 5\n 6\nNEXT\n", 4, {1, 2, 3, 4}, 0, " 6"},
      {"KEY\n 1, 2\n 3 stop\nNEXT\n", 5, {1, 2, 3, s, s}, kIoErrBadValue, "NEXT"},
      // A sentinel among the keyword line's values: the statement fills from there.
      {"KEY 1 -999.0 3\n 7 8\nNEXT\n", 4, {1, 7, 8, s}, kIoErrBadValue, ""},
      // A word that is no number ends the keyword line's items quietly.
      {"KEY 1 x 3\n 9\n", 3, {1, 9, s}, kIoEnd, ""},
      {"KEY 1 2 3 4 5\nSKIPPED\nNEXT\n", 2, {1, 2}, 0, "NEXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    open_text(c.text);
    OutsideTextFile file(kUnit);
    ASSERT_EQ(file.read_line(), 0);
    std::vector<double> list(c.capacity, s);
    const std::int32_t from = file.column_of(c.text.substr(0, 3)) + 3 +
                              (c.text.rfind("H_DAMP", 0) == 0 ? 3 : 0);
    EXPECT_EQ(file.value_list(from, list, s), c.status);
    EXPECT_EQ(list, c.expected);
    if (!c.next.empty()) {
      ASSERT_EQ(file.read_line(), 0);
      EXPECT_EQ(file.line().substr(0, c.next.size()), c.next);
    }
    units().close(kUnit);
  }
  EXPECT_EQ(OutsideTextFile::leading_values(std::vector<double>{1, 2, s, 4}, s), 2);
}

}  // namespace
}  // namespace orva::outside_text_file_test
