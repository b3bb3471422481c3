/*
 * Checks the three buffer modules at their limits: an item just outside its string, a transfer one
 * value too long and a list one entry too large. Refused calls are followed by checks that
 * contents, cursor or totals did not move. The modules keep their state between calls, so the
 * steps inside a test depend on their order. Statuses start at 9, a value the calls do not return,
 * so that a 0 shows it was really written.
 */
#include "extlink/gec_buffers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/test_support.h"

namespace orva::gec_buffers_test {
namespace {

using GecBuffersTest = test_support::FolderConsoleTest;

TEST_F(GecBuffersTest, StringArrayItemsAndTheirBounds) {
  using namespace GEC_STRING_ARRAY_MOD;
  std::string s(12, 'x');
  STR_ARRAY_CLEAR(s, 4, 3);
  EXPECT_EQ(s, std::string(12, ' '));
  std::int32_t ierr = 9;
  STR_ARRAY_ADD(s, 4, 3, 2, "abcdef", ierr);
  EXPECT_EQ(ierr, 0);
  STR_ARRAY_ADD(s, 4, 3, 3, "z", ierr);
  // Item 1 was never stored and stays blank, which shows that items 2 and 3 landed at positions 5
  // and 9.
  EXPECT_EQ(s, "    abcdz   ");
  std::string item(6, '?');
  STR_ARRAY_GET(s, 4, 3, 2, item, ierr);
  EXPECT_EQ(item, "abcd  ");
  STR_ARRAY_ADD(s, 4, 3, 0, "q", ierr);
  EXPECT_EQ(ierr, -1);
  STR_ARRAY_ADD(s, 4, 3, 4, "q", ierr);
  EXPECT_EQ(ierr, -2);
  STR_ARRAY_ADD(s, 4, 5, 4, "q", ierr);  // n larger than the string holds
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(s, "    abcdz   ");
  EXPECT_EQ(GET_ISTART(3, 4), 9);
  EXPECT_EQ(GET_IEND(3, 4), 12);
  EXPECT_EQ(VALIDATE_DATA(4, 3, 0, 12, 4), -1);
  // 3 items of 4 characters give 12, one less than the 13 required.
  EXPECT_EQ(VALIDATE_DATA(4, 3, 1, 13, 4), -2);
  EXPECT_EQ(VALIDATE_DATA(4, 3, 1, 12, 5), -3);
  EXPECT_EQ(VALIDATE_DATA(4, 3, 1, 12, 4), 0);
}

TEST_F(GecBuffersTest, SignalBufferRefusesWhatPassesTheCapacity) {
  using namespace GEC_SIGNAL_MOD;
  std::vector<double> buffer(10, 0.0);
  const std::vector<double> values = {1, 2, 3, 4, 5, 6};
  std::int32_t ierr = 9;
  RESET_SIGNAL_COUNTER(10);
  APPEND_SIGNAL_VALUES(buffer, values, 5, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(signal_cursor(), 6);
  APPEND_SIGNAL_VALUES(buffer, values, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(signal_cursor(), 6);
  EXPECT_EQ(buffer, (std::vector<double>{1, 2, 3, 4, 5, 0, 0, 0, 0, 0}));

  // The reset moves the cursor back to 1 and leaves the buffer's contents, so the values appended
  // above can be read.
  RESET_SIGNAL_COUNTER(10);
  std::vector<double> out(3, -1.0);
  GET_SIGNAL_VALUES(buffer, out, 3, ierr);
  // The second read continues at position 4 and replaces the 1, 2, 3 of the first.
  GET_SIGNAL_VALUES(buffer, out, 3, ierr);
  EXPECT_EQ(out, (std::vector<double>{4, 5, 0}));
  EXPECT_EQ(signal_cursor(), 7);

  RESET_SIGNAL_COUNTER(20);  // a capacity beyond the caller's array
  // Position 11 is within the capacity of 20 but past the 10 elements of the buffer, so the
  // array's own size decides.
  APPEND_SIGNAL_VALUES(buffer, std::vector<double>(11, 1.0), 11, ierr);
  EXPECT_EQ(ierr, -1);
  // Positions 1 to 7 fit the capacity and the buffer; the 6 source values are what is too few.
  APPEND_SIGNAL_VALUES(buffer, values, 7, ierr);  // more than the values hold
  EXPECT_EQ(ierr, -1);
}

TEST_F(GecBuffersTest, SpecHoldsItsEntriesUpToTheListLength) {
  using namespace GEC_SIGNAL_SPEC_MOD;
  std::int32_t ierr = 9;
  // 256 * 75 is exactly kSpecListLength, the largest name list accepted.
  NEW_SPEC(8, 256, 75, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(output().empty());
  NEW_SPEC(8, 256, 76, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(output_lines(),
            (std::vector<std::string>{
                " ** ERROR: String too long. String length not supported in this ORVA build **",
                " ** ERROR in new_spec **"}));

  NEW_SPEC(3, 5, 2, 6, ierr);
  ADD_TO_SPEC("b1", "surge", 6, ierr);
  ADD_TO_SPEC("b2xx", "heave", 4, ierr);
  EXPECT_EQ(ierr, 0);
  ADD_TO_SPEC("b3", "sway", 1, ierr);
  EXPECT_EQ(ierr, -1);
  // 6 + 4: the count of the refused third entry is not included.
  EXPECT_EQ(GET_ARRAY_LENGTH(), 10);
  std::string ids(8, '?');
  std::string names(10, '?');
  std::array<std::int32_t, 2> counts = {0, 0};
  GET_SPEC(ids, names, counts);
  EXPECT_EQ(ids, "b1 b2x??");  // blanked over L1 * n characters only
  EXPECT_EQ(names, "surgeheave");
  EXPECT_EQ(counts, (std::array<std::int32_t, 2>{6, 4}));
}

}  // namespace
}  // namespace orva::gec_buffers_test
