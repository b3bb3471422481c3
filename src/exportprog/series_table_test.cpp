#include "exportprog/series_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orva::series_table_test {
namespace {

TEST(TextHelpers, BlanksRemovedAndCharactersReplaced) {
  struct Case {
    std::string text;
    std::int32_t n;
    std::string squeezed;
    std::int32_t len;
  };
  for (const Case& c : std::vector<Case>{{" a b  c ", 8, "abc     ", 3},
                                         {" a b  c ", 3, "a  b  c ", 1},  // only the first 3
                                         {"abc", 10, "abc", 3},           // n cut to the length
                                         {"    ", 4, "    ", 0}}) {
    std::string t = c.text;
    std::int32_t len = -1;
    KRYMP2(t, c.n, len);
    EXPECT_EQ(t, c.squeezed) << c.text;
    EXPECT_EQ(len, c.len) << c.text;
  }
  std::string t = "a.b-c.d";
  REPCHAR(t, '.', '_', 3);
  EXPECT_EQ(t, "a_b-c.d");
  EXPECT_EQ(series_name("ZG translation Total motion"), "ZGtranslationTotalmotion" +
                                                            std::string(12, ' '));
  EXPECT_EQ(series_name("Thr. 1 - force in x-dir."), "Thr_1_forceinx_dir_" + std::string(17, ' '));
  // Cut to 36 characters.
  EXPECT_EQ(series_name(std::string(20, 'a') + " " + std::string(20, 'b')),
            std::string(20, 'a') + std::string(16, 'b'));
  std::int32_t first = 0, last = 0;
  INDTXT("  ab c  ", first, last, 8);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 6);
  INDTXT("     ", first, last, 5);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(last, 5);
}

TEST(SeriesCount, SumsEveryObjectIncludingTheOrigin) {
  // Two bodies and the origin, 35 response types each: body 1 has 6 channels of type 29 and 2
  // of type 1; the origin has 1 channel of type 2; body 2 none.
  std::vector<std::int32_t> irstor(2 * 35 * 3, 0);
  irstor.at(2 * 28) = 6;
  irstor.at(0) = 2;
  irstor.at(2 * (2 * 35 + 1)) = 1;
  std::int32_t total = -1;
  F_NARR(total, 2, 35, irstor);
  EXPECT_EQ(total, 9);
}

TEST(SeriesCount, CountsPastAWordStopAtTheLargestWordAndObjectsPastTheTableHoldNone) {
  // Two groups of 2^31 - 1 channels each: their sum is kept at 2^31 - 1, not wrapped.
  std::vector<std::int32_t> irstor(2 * 35 * 2, 0);
  irstor.at(0) = 2147483647;
  irstor.at(2 * 35) = 2147483647;
  std::int32_t total = -1;
  F_NARR(total, 1, 35, irstor);
  EXPECT_EQ(total, 2147483647);
  // A body count of 2^31 - 1 over a table of two objects: the sum of those two, at once.
  irstor.at(2 * 35) = 5;
  irstor.at(0) = 4;
  F_NARR(total, 2147483647, 35, irstor);
  EXPECT_EQ(total, 9);
}

TEST(SeriesCount, AnAllowedTableGrowsWithTheSeriesListedOnly) {
  SeriesTable t;
  t.allow(2147483647);
  EXPECT_EQ(t.capacity(), 0);
  EXPECT_EQ(t.room, 2147483647);
  t.allocate(3);
  EXPECT_EQ(t.capacity(), 3);
  EXPECT_EQ(t.room, 0);
}

}  // namespace
}  // namespace orva::series_table_test
