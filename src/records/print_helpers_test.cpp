/*
 * Compares printed layouts character by character and checks the lookup helpers on small lists.
 * The fixture captures what is written to unit 6, and clear_output() separates one call's text
 * from the next; the lookups need no fixture.
 */
#include "records/print_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"

namespace orva::print_helpers_test {
namespace {

using PrintHelpersTest = test_support::FolderConsoleTest;

TEST_F(PrintHelpersTest, NamedValues) {
  // The names cover both sides of the six-column field: NBDY is padded and GRAVITY loses its last
  // letter.
  VARI1("NBDY", 12, 6);
  VARR1("GRAVITY", 123.45f, 6);
  VARC1("TXSYS", "SEMI SUB", 6);
  EXPECT_EQ(output(),
            "       NBDY   :       12\n"
            "       GRAVIT :  1.23450E+02\n"
            "       TXSYS  : SEMI SUB\n");
  clear_output();
  VARI5("A", 0, "B", 0, "C", 0, "D", 0, "E", 0, 6);
  const std::string five = output();
  EXPECT_EQ(std::count(five.begin(), five.end(), '\n'), 5);
}

TEST_F(PrintHelpersTest, ArrayRowsAndShortLastRow) {
  // Four values at three per row leave a second row with a single pair.
  const std::vector<std::complex<float>> c = {{123.45f, -1.0f}, {0, 0}, {1, 2}, {3, 4}};
  CARCON("WAVES", 4, c, 6);
  EXPECT_EQ(output(),
            "\n       ARRAY WAVES (1:      4)  \n\n"
            "    0.12345E+03 -0.10000E+01    0.00000E+00  0.00000E+00    0.10000E+01  "
            "0.20000E+01\n"
            "    0.30000E+01  0.40000E+01\n");
  clear_output();
  // A zero count still prints the header with its blank lines.
  IARCON("IDX", 0, {}, 6);
  EXPECT_EQ(output(), "\n       ARRAY IDX   (1:      0)  \n\n");
  clear_output();
  // Four decimals round 0.12346 to 0.1235.
  const std::vector<float> r = {123.46f};
  RARCON("R", 1, r, 6);
  EXPECT_EQ(output(), "\n       ARRAY R     (1:      1)  \n\n  0.1235E+03\n");
  clear_output();
  ARRLI1("KBDY", 40, 6);
  EXPECT_EQ(output(), "       KBDY  (1:  40)  \n");
}

TEST(PrintOptions, RoutineRestrictedOptions) {
  // 35 limits entries 2 and 3 to routine 3 and gives it option 5; entry 1 stays open to routine 2
  // as well.
  const std::vector<std::int32_t> ipr = {2, 35, 4};
  EXPECT_EQ(IPROUT(ipr, 1, 3), 2);
  EXPECT_EQ(IPROUT(ipr, 2, 3), 5);
  EXPECT_EQ(IPROUT(ipr, 3, 3), 4);
  EXPECT_EQ(IPROUT(ipr, 1, 2), 2);
  EXPECT_EQ(IPROUT(ipr, 2, 2), 0);
  EXPECT_EQ(IPROUT(ipr, 3, 2), 0);
  EXPECT_EQ(IPROUT(ipr, 0, 3), 0);
  // Here entry 2 is below 10, so the routine number has no effect.
  const std::vector<std::int32_t> plain = {2, 4, 7};
  for (std::int32_t routine : {0, 1, 9}) {
    EXPECT_EQ(IPROUT(plain, 2, routine), 4);
    EXPECT_EQ(IPROUT(plain, 3, routine), 7);
  }
}

TEST(NameLookup, FirstExactMatch) {
  const std::vector<std::string> list = {"alpha", "BETA", "BETA", "gamma"};
  EXPECT_EQ(IGROUP(list, "BETA", 4), 2);
  EXPECT_EQ(IGROUP(list, "beta", 4), 0);
  // gamma is fourth in the list, so a search of three names must miss it.
  EXPECT_EQ(IGROUP(list, "gamma", 3), 0);
  EXPECT_EQ(IGROUP(list, "alpha", 0), 0);
  std::string text = "abcdef";
  CHBLNK(text, 3);
  EXPECT_EQ(text, "   def");
  // Both factors are rounded to single precision, so the round trip is compared with a tolerance.
  EXPECT_FLOAT_EQ(DEG(RAD(90.0f)), 90.0f);
}

}  // namespace
}  // namespace orva::print_helpers_test
