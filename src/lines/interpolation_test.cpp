/*
 * Checks the interval search, the rules at and beyond the table ends, the printed messages and the
 * small geometric formulas. The cases concentrate on the borders, where an index of 0 or N changes
 * the rule that applies. Tests that read messages use the console fixture; the others pass a
 * negative unit or call routines without one.
 */
#include "lines/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/test_support.h"

namespace orva::interpolation_test {
namespace {

using InterpolationTest = test_support::FolderConsoleTest;

// The flat table is searched as a descending one: 2.5 lies before its first value and gives 0,
// while 1.0 lies beyond its last and gives 3. Each case runs in float and in double and must give
// the same index.
TEST(LocateTest, IntervalsOfAscendingDescendingAndFlatTables) {
  const std::vector<float> up{1, 2, 3}, down{3, 2, 1}, flat{2, 2, 2};
  struct Case {
    const std::vector<float>* xx;
    float x;
    std::int32_t j;
  } cases[] = {{&up, 0.5f, 0},   {&up, 1.0f, 1},   {&up, 2.5f, 2},   {&up, 3.0f, 3},
               {&up, 7.0f, 3},   {&down, 3.5f, 0}, {&down, 3.0f, 1}, {&down, 1.5f, 2},
               {&down, 1.0f, 3}, {&down, 0.0f, 3}, {&flat, 2.5f, 0}, {&flat, 1.0f, 3}};
  for (const Case& c : cases) {
    std::int32_t j = -1;
    // Starting from -1 shows that J is really written, also when the answer is 0.
    LOCATE(*c.xx, 3, c.x, j);
    EXPECT_EQ(j, c.j) << c.x;
    const std::vector<double> dxx(c.xx->begin(), c.xx->end());
    DLOCATE(dxx, 3, c.x, j);
    EXPECT_EQ(j, c.j) << c.x;
  }
}

// Exactly sized heap tables, so that AddressSanitizer sees any read past them.
TEST(LocateTest, EmptyAndOnePointTablesReadNothingOutside) {
  auto none = std::make_unique<float[]>(0);
  auto one = std::make_unique<float[]>(1);
  auto yone = std::make_unique<float[]>(1);
  one[0] = 2.0f;
  yone[0] = 7.0f;
  const std::span<const float> x0(none.get(), 0), x1(one.get(), 1), y1(yone.get(), 1);
  std::int32_t j = -1;
  LOCATE(x0, 0, 1.0f, j);
  EXPECT_EQ(j, 0);
  LOCATE(x0, -3, 1.0f, j);
  EXPECT_EQ(j, 0);
  float y = -1.0f;
  std::int32_t ierr = 5;
  for (float x : {1.0f, 2.0f, 3.0f}) {
    // Below, at and above the only abscissa, code 1 has no second point for a line and keeps the
    // value 7.
    LINEEX(x1, y1, 1, x, 0.0f, 0.0f, 1, 1, y, -1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(y, 7.0f);
    LINI1(x1, y1, 1, x, 0.0f, 0.0f, 1, 1, y);
    EXPECT_EQ(y, 7.0f);
  }
  // With no rows, code 1 has nothing to extrapolate, so Y is 0 and the call still counts as a
  // success.
  LINEEX(x0, x0, 0, 1.0f, 4.0f, 9.0f, 1, 1, y, -1, ierr);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(ierr, 0);
  LINI1(x0, x0, 0, 1.0f, 4.0f, 9.0f, 3, 3, y);
  EXPECT_EQ(y, 4.0f);
  float y2 = 0.0f, slope = 1.0f;
  // Option 3 would give 0 outside, yet a one-point table answers 7 in both columns because the
  // options are not consulted.
  LINI2Y(x1, y1, y1, 1, 9.0f, 0.0f, 0.0f, 3, 3, y, y2);
  EXPECT_EQ(y, 7.0f);
  EXPECT_EQ(y2, 7.0f);
  LIDEX(x1, y1, 1, 9.0f, y, slope);
  EXPECT_EQ(y, 7.0f);
  EXPECT_EQ(slope, 0.0f);
}

TEST_F(InterpolationTest, LineexInsideAtTheEndsAndOutside) {
  const std::vector<float> xx{1, 2, 4}, yy{10, 20, 0};
  float y = -1.0f;
  std::int32_t ierr = 7;
  // Between (2, 20) and (4, 0) the slope is -10, so X = 3 gives 10.
  LINEEX(xx, yy, 3, 3.0f, 0, 0, 0, 0, y, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_FLOAT_EQ(y, 10.0f);
  // Code 0 forbids extrapolation but still accepts the end abscissa itself, here 4 and below 1.
  LINEEX(xx, yy, 3, 4.0f, 0, 0, 0, 0, y, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(y, 0.0f);
  LINEEX(xx, yy, 3, 1.0f, 0, 0, 0, 0, y, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(y, 10.0f);
  // Successful calls print nothing, so the console is still empty before the first failure.
  EXPECT_EQ(output(), "");
  LINEEX(xx, yy, 3, 5.0f, 0, 0, 0, 0, y, 6, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_EQ(y, 0.0f);
  // The whole text is compared, including the column widths of the numbers, so a change of format
  // shows up here.
  EXPECT_EQ(take_output(),
            "** Error in routine LINEEX **\n"
            "X is out of range , Upper side\n"
            "Upper side extrapolation not allowed (IEXU=0)\n"
            "X= 0.5000E+01 I=        3 XX(I)= 0.4000E+01 N=        3\n");
  LINEEX(xx, yy, 3, 0.0f, 0, 0, 0, 0, y, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("X is out of range , Lower side"));
  // The negative unit suppresses the text but not the status.
  LINEEX(xx, yy, 3, 0.0f, 0, 0, 0, 0, y, -1, ierr);
  EXPECT_EQ(ierr, -1);
  clear_output();
  // Below, the first piece has slope 10, so code 1 at X = 0 gives 10 - 10 = 0. Above, the last
  // piece has slope -10 and X = 5 gives 0 - 10 = -10. Code 3 returns the limits -5 and 8 passed in
  // the call.
  struct Case {
    float x;
    std::int32_t iexl, iexu;
    float y;
  } cases[] = {{0.0f, 1, 0, 0.0f}, {0.0f, 2, 0, 10.0f}, {0.0f, 3, 0, -5.0f},
               {5.0f, 0, 1, -10.0f}, {5.0f, 0, 2, 0.0f}, {5.0f, 0, 3, 8.0f}};
  for (const Case& c : cases) {
    LINEEX(xx, yy, 3, c.x, -5.0f, 8.0f, c.iexl, c.iexu, y, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FLOAT_EQ(y, c.y) << c.x << " " << c.iexl << " " << c.iexu;
  }
  LINEEX(xx, yy, 3, 5.0f, 0, 0, 0, 4, y, 6, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_TRUE(shown("Undefined upper side extrapolation parmeter"));
  // Two equal abscissae at the start leave no line for code 1. LINCOF prints first, then LINEEX
  // adds its own heading and turns the status into -3.
  const std::vector<float> twin{1, 1, 2};
  LINEEX(twin, yy, 3, 0.5f, 0, 0, 1, 0, y, 6, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_EQ(y, 0.0f);
  EXPECT_TRUE(shown("** Error in routine LINCOF **\nImpossible to calculate line coeff. ,\n"
                    "X-coord of input points are equal\n** Error in routine LINEEX **\n"));
}

TEST(InterpolationKernelTest, Lini1ThroughTheOrigin) {
  const std::vector<float> xx{2, 3}, yy{10, 20}, neg{-2, -1};
  float y = 0.0f;
  // The first point (2, 10) is right of 0, so the line from the origin gives 5 at X = 1.
  LINI1(xx, yy, 2, 1.0f, -9.0f, 9.0f, 4, 4, y);
  EXPECT_FLOAT_EQ(y, 5.0f);
  // The first abscissa -2 is not above 0, so the lower limit -9 is taken.
  LINI1(neg, yy, 2, -3.0f, -9.0f, 9.0f, 4, 4, y);
  EXPECT_EQ(y, -9.0f);
  // The last point (-1, 20) is left of 0; its line through the origin reaches -20 at X = 1.
  LINI1(neg, yy, 2, 1.0f, -9.0f, 9.0f, 4, 4, y);
  EXPECT_FLOAT_EQ(y, -20.0f);
  LINI1(xx, yy, 2, 4.0f, -9.0f, 9.0f, 4, 4, y);
  EXPECT_EQ(y, 9.0f);
  LINI1(xx, yy, 2, 2.5f, -9.0f, 9.0f, 4, 4, y);
  EXPECT_FLOAT_EQ(y, 15.0f);
}

TEST(InterpolationKernelTest, TwoAndThreeColumnsByOption) {
  const std::vector<float> x{0, 1, 2}, a{0, 10, 30}, b{5, 5, 1}, c{1, 2, 3};
  float p = 0, q = 0, r = 0;
  // At x = 2, the last abscissa, option 3 gives 99 in every column, while options 1 and 2 give the
  // last row. At x = 3 option 1 continues the last piece: 30 + 20 = 50, 1 - 4 = -3 and 3 + 1 = 4.
  struct Case {
    float x;
    std::int32_t lo, hi;
    float p, q, r;
  } cases[] = {{2.0f, 3, 3, 99, 99, 99},  {2.0f, 3, 1, 30, 1, 3},  {2.0f, 3, 2, 30, 1, 3},
               {3.0f, 3, 1, 50, -3, 4},   {0.0f, 3, 3, 0, 5, 1},   {-1.0f, 1, 3, -10, 5, 0},
               {-1.0f, 2, 3, 0, 5, 1},    {-1.0f, 3, 3, -7, -7, -7}, {1.5f, 3, 3, 20, 3, 2.5f}};
  for (const Case& k : cases) {
    LINI3Y(x, a, b, c, 3, k.x, -7.0f, 99.0f, k.lo, k.hi, p, q, r);
    EXPECT_FLOAT_EQ(p, k.p) << k.x << " " << k.lo << " " << k.hi;
    EXPECT_FLOAT_EQ(q, k.q) << k.x;
    EXPECT_FLOAT_EQ(r, k.r) << k.x;
    LINI2Y(x, a, b, 3, k.x, -7.0f, 99.0f, k.lo, k.hi, p, q);
    EXPECT_FLOAT_EQ(p, k.p);
    EXPECT_FLOAT_EQ(q, k.q);
  }
  // In a descending table 2.5 comes before the first abscissa, so the low value applies although x
  // is larger than every entry.
  const std::vector<float> down{2, 1, 0};
  LINI2Y(down, a, b, 3, 2.5f, -7.0f, 99.0f, 3, 3, p, q);
  EXPECT_EQ(p, -7.0f);
}

TEST(InterpolationKernelTest, SlopesSpringsAndPlanes) {
  const std::vector<double> dx{0, 1, 3}, dy{0, 2, 0};
  double v = 0, s = 0;
  // The first piece has slope 2, which gives -2 at -1; the last has slope -1 and also gives -2, at
  // 5.
  DLIDEX(dx, dy, 3, -1.0, v, s);
  EXPECT_DOUBLE_EQ(v, -2.0);
  EXPECT_DOUBLE_EQ(s, 2.0);
  DLIDEX(dx, dy, 3, 5.0, v, s);
  EXPECT_DOUBLE_EQ(v, -2.0);
  EXPECT_DOUBLE_EQ(s, -1.0);
  EXPECT_EQ(EXILIN(1.0f, 4.0f, 1.0f, 8.0f, 3.0f), 4.0f);
  EXPECT_DOUBLE_EQ(DEXILIN(0.0, 1.0, 2.0, 3.0, 4.0), 5.0);
  const std::vector<float> x0{2.0f}, k{-3.0f}, cx{0, 1}, cf{0, -4};
  float f = 1, st = 1;
  // At the force-free position the force is 0, and the stiffness is reported as 3 although k is
  // -3.
  SPRIFO(1, x0, k, 2.0f, f, st);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(st, 3.0f);
  SPRIFO(2, cx, cf, 0.5f, f, st);
  EXPECT_FLOAT_EQ(f, -2.0f);
  EXPECT_EQ(st, 4.0f);
  SPRIFO(0, cx, cf, 0.5f, f, st);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(st, 0.0f);
  EXPECT_EQ(PPDIS(0, 0, 1, -2, 5, 5, 2), 0.0f);
  EXPECT_FLOAT_EQ(PPDIS(0, 0, 2, -4, 5, 5, 5), 3.0f);
  // The normal (3, 0, 4) has length 5, so the distance is 3 / 5. Doubling the plane's coefficients
  // must not change it.
  EXPECT_DOUBLE_EQ(DPPDIS(3, 0, 4, 0, 1, 0, 0), 0.6);
  EXPECT_DOUBLE_EQ(DPPDIS(6, 0, 8, 0, 1, 0, 0), 0.6);
}

}  // namespace
}  // namespace orva::interpolation_test
