#include "numerics/array_numerics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <sstream>
#include <vector>

#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"

namespace orva::array_numerics_test {
namespace {

using ArrayNumericsTest = test_support::FolderConsoleTest;

TEST_F(ArrayNumericsTest, ScalarOperationsAndTheirCountCheck) {
  std::vector<float> x = {1, 2, 3};
  std::int32_t ierr = 4;  // not changed on success
  CONADD(x, 2, 0.5f, 6, ierr);
  EXPECT_EQ(x, (std::vector<float>{1.5f, 2.5f, 3}));
  CONMUL(x, 3, 2.0f, 6, ierr);
  EXPECT_EQ(x, (std::vector<float>{3, 5, 6}));
  CONSET(x, 3, 0.25f, 6, ierr);
  EXPECT_EQ(x, (std::vector<float>{0.25f, 0.25f, 0.25f}));
  EXPECT_EQ(ierr, 4);

  for (const char* name : {"CONADD", "CONMUL", "CONSET"}) {
    clear_output();
    ierr = 0;
    if (name[3] == 'A') CONADD(x, 0, 1.0f, 6, ierr);
    if (name[3] == 'M') CONMUL(x, -1, 1.0f, 6, ierr);
    if (name[3] == 'S') CONSET(std::span<float>(x), 0, 1.0f, 6, ierr);
    EXPECT_EQ(ierr, -1) << name;
    EXPECT_EQ(output(), std::string("\n *** ERROR RETURN FROM ROUTINE - ") + name +
                            "\n *** AT OR NEAR LABEL  500, IERR =   -1   ***\n\n");
  }
  EXPECT_EQ(x, (std::vector<float>{0.25f, 0.25f, 0.25f}));
}

TEST(ArrayNumerics, ConsetCopiesTheBitPatternIntoIntegerArrays) {
  std::vector<std::int32_t> ia(3, 0);
  std::int32_t ierr = 0;
  CONSET(ia, 2, 1.5f, 6, ierr);
  EXPECT_EQ(ia[0], std::bit_cast<std::int32_t>(1.5f));
  EXPECT_EQ(ia[1], 0x3FC00000);
  EXPECT_EQ(ia[2], 0);
  CONSET(std::span<std::int32_t>(ia), 3, std::int32_t{-7}, 6, ierr);
  EXPECT_EQ(ia, (std::vector<std::int32_t>{-7, -7, -7}));
}

TEST(ArrayNumerics, IariarCopiesAndClearsTheStatus) {
  const std::vector<std::int32_t> a = {4, 5, 6};
  std::vector<std::int32_t> b(3, 0);
  std::int32_t ierr = -3;
  IARIAR(a, b, 2, 0, ierr);
  EXPECT_EQ(b, (std::vector<std::int32_t>{4, 5, 0}));
  EXPECT_EQ(ierr, 0);
}

TEST(Indexx, SortsIndexes) {
  std::vector<std::int32_t> indx(3);
  INDEXX(3, std::vector<float>{3, 1, 2}, indx);
  EXPECT_EQ(indx, (std::vector<std::int32_t>{2, 3, 1}));
  std::vector<std::int32_t> one(1, 0);
  INDEXX(1, std::vector<float>{5}, one);
  EXPECT_EQ(one[0], 1);
  std::vector<std::int32_t> none = {9};
  INDEXX(0, std::vector<float>{}, none);
  EXPECT_EQ(none[0], 9);

  std::mt19937 gen(3);
  std::uniform_int_distribution<int> dist(0, 9);  // many equal values
  for (int n : {2, 7, 64, 333}) {
    std::vector<float> arr(static_cast<std::size_t>(n));
    for (float& v : arr) v = static_cast<float>(dist(gen));
    std::vector<std::int32_t> ix(static_cast<std::size_t>(n));
    INDEXX(n, arr, ix);
    std::vector<std::int32_t> sorted = ix;
    std::sort(sorted.begin(), sorted.end());
    const View1 by_index(arr);
    for (int i = 1; i <= n; ++i) ASSERT_EQ(View1(sorted)(i), i);
    for (int i = 2; i <= n; ++i) ASSERT_LE(by_index(View1(ix)(i - 1)), by_index(View1(ix)(i)));
  }
}

class ChkdirTest : public ArrayNumericsTest {
 protected:
  static float rad(float deg) { return deg / 57.295776f; }
  std::vector<float> table_ = {rad(0), rad(90), rad(180), rad(270)};
};

TEST_F(ChkdirTest, DirectionOutsideTheTable) {
  float dir = rad(-10);
  std::int32_t ierr = 0;
  CHKDIR(4, table_, dir, rad(1), rad(100), 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NEAR(dir, rad(-10), 1e-6);  // 360 added, then taken off again
  const std::string out = output();
  EXPECT_NE(out.find(" *** ERROR RETURN FROM ROUTINE - CHKDIR\n *** AT OR NEAR LABEL    0"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n\n\n     *** ERROR, ITERPOLATION OUTSIDE DIRECTION ARRAY\n"
                     "          DIRECTION         -10.00\n"
                     "          FIRST ELEMENT       0.00\n"
                     "          LAST ELEMENT      270.00\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("DMAX   : "), std::string::npos);
  EXPECT_NE(out.find("ARRAY DARR  (1:"), std::string::npos) << out;
}

TEST_F(ChkdirTest, QuietInsideAndNearAnEntry) {
  for (float deg : {45.0f, 90.5f, 269.5f, -0.5f}) {
    float dir = rad(deg);
    std::int32_t ierr = 0;
    CHKDIR(4, table_, dir, rad(1), rad(100), 6, ierr);
    EXPECT_EQ(ierr, 0) << deg;
  }
  float dir = rad(90.5f);  // within EPS of an entry: quiet whatever DMAX is
  std::int32_t ierr = 0;
  CHKDIR(4, table_, dir, rad(1), rad(10), 6, ierr);
  EXPECT_EQ(ierr, 0);
  dir = rad(400);  // a whole turn too far is brought back
  CHKDIR(4, table_, dir, rad(1), rad(100), 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(dir, rad(40), 1e-5);
  EXPECT_EQ(output(), "");
}

TEST_F(ChkdirTest, StepsTooLarge) {
  float dir = rad(45);
  std::int32_t ierr = 0;
  CHKDIR(4, table_, dir, rad(1), rad(40), 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NE(output().find("     *** ERROR, STEPS IN DIRECTION ARRAY TOO LARGE\n"
                          "          DIRECTION          45.00\n"
                          "          MAX DEVIATION      40.00\n"
                          "          MIN DIFERENCE       1.00\n\n"
                          "          DIRECTION ARRAY :\n"
                          "                0.00\n               90.00\n"
                          "              180.00\n              270.00\n"),
            std::string::npos)
      << output();
}

}  // namespace
}  // namespace orva::array_numerics_test
