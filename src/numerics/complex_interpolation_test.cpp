/*
 * Checks complex interpolation in tables of one argument (LINTC1) and two (LINTC2), and the
 * interpolation of a plane vector between two stations (INTXYM, D_INTXYM). The expected values
 * rest on one rule: components are interpolated linearly and then stretched so that the length is
 * linear too, while slopes stay those of the bare components. The LINTC tests pass the interval
 * index in as a search hint and read it back as the interval used. Error reports are checked in
 * the fixture's captured output, so a test that provokes several reports clears it in between.
 */
#include "numerics/complex_interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"

namespace orva::complex_interpolation_test {
namespace {

using Complex = std::complex<float>;
using ComplexInterpolationTest = test_support::FolderConsoleTest;

// Halfway between (1, 0) and (0, 1) the components are (0.5, 0.5), of length 0.7071; stretched to
// the interpolated length 1, each becomes 0.7071.
constexpr float kHalfRoot2 = 0.70710678f;

// The report of a table without points: the count's name and the routine.
std::string empty_table_report(const std::string& count, const std::string& routine) {
  // Compared with the whole captured output, so each blank and line break counts.
  return "\n"
         "       ERROR INPUT TO ROUTINE, DIMENSION OF ARRAY FOR\n"
         "       INTERPOLATION,  " +
         count +
         " =     0\n"
         "\n"
         " *** ERROR RETURN FROM ROUTINE - " +
         routine +
         "\n"
         " *** AT OR NEAR LABEL    0, IERR =   -1   ***\n"
         "\n";
}

void expect_near(Complex actual, Complex expected, float tol = 1e-6f) {
  EXPECT_NEAR(actual.real(), expected.real(), tol);
  EXPECT_NEAR(actual.imag(), expected.imag(), tol);
}

TEST_F(ComplexInterpolationTest, Lintc1KeepsTheMagnitudeLinear) {
  const std::vector<float> x = {0, 2};
  const std::vector<Complex> turn = {{1, 0}, {0, 1}};
  Complex cx, dcx;
  std::int32_t ix = -1, ierr = 4;  // ierr is kept on success
  LINTC1(x, turn, 2, 0, 1.0f, ix, cx, dcx, 6, ierr);
  expect_near(cx, {kHalfRoot2, kHalfRoot2});
  // The slope is the component difference over the interval width, (0 - 1, 1 - 0) / 2; the
  // stretching does not enter it.
  expect_near(dcx, Complex(-1, 1) / 2.0f);
  EXPECT_EQ(ix, 1);
  EXPECT_EQ(ierr, 4);

  // Through zero: nothing to scale.
  const std::vector<Complex> flip = {{1, 0}, {-1, 0}};
  LINTC1(x, flip, 2, 0, 1.0f, ix, cx, dcx, 6, ierr);
  EXPECT_EQ(cx, Complex(0, 0));
  EXPECT_EQ(output(), "");
}

TEST_F(ComplexInterpolationTest, Lintc1IntervalSearch) {
  const std::vector<float> x = {0, 1, 2, 3, 4};
  std::vector<Complex> c;
  for (const float xi : x) c.emplace_back(xi * xi, 0.0f);  // real and positive: magnitude linear
  struct Case {
    // The hint is not a mere starting point: 3 is kept although 1.5 lies below its interval,
    // whereas -1 and 0 lead to interval 2 for the same argument.
    std::int32_t ix_in;
    float xx;
    std::int32_t ix_out;
    float value;
  };
  // With c = x squared each interval has its own slope, so the value tells which one was used: 1.5
  // gives 1 + 0.5 * 3 = 2.5 on interval 2, but 4 - 0.5 * 5 = 1.5 on interval 3.
  const Case cases[] = {
      {3, 1.5f, 3, 1.5f},     // below the hint's interval: extrapolated on interval 3
      {-1, 1.5f, 2, 2.5f},    // bisection
      {0, 1.5f, 2, 2.5f},     // forwards from interval 1
      {2, 3.5f, 4, 12.5f},    // forwards
      {-1, 9.0f, 4, 51.0f},   // beyond the end: the last interval
      {-1, -1.0f, 1, -1.0f},  // before the start: the first interval
      {7, 0.5f, 4, -8.5f},    // a hint beyond the table: the last interval
  };
  for (const Case& k : cases) {
    std::int32_t ix = k.ix_in, ierr = 0;
    Complex cx, dcx;
    LINTC1(x, c, 5, 0, k.xx, ix, cx, dcx, 6, ierr);
    EXPECT_EQ(ix, k.ix_out) << k.ix_in << " " << k.xx;
    EXPECT_FLOAT_EQ(cx.real(), k.value) << k.ix_in << " " << k.xx;
    EXPECT_EQ(ierr, 0);
  }
}

// A single point gives its value wherever xx lies, and the slope c / x of the line through the
// origin: (2, -4) / 2 = (1, -2). At x = 0 that quotient does not exist, so dcx keeps the caller's
// value and ierr still reports no failure.
TEST_F(ComplexInterpolationTest, Lintc1OnePointAndNoPoint) {
  const std::vector<Complex> c = {{2, -4}};
  Complex cx, dcx(9, 9);
  std::int32_t ix = -1, ierr = 0;
  LINTC1(std::vector<float>{2}, c, 1, 0, 5.0f, ix, cx, dcx, 6, ierr);
  EXPECT_EQ(cx, Complex(2, -4));
  EXPECT_EQ(dcx, Complex(1, -2));
  // A marker, so that an untouched dcx can be told from one set to zero.
  dcx = {9, 9};
  LINTC1(std::vector<float>{0}, c, 1, 0, 5.0f, ix, cx, dcx, 6, ierr);
  EXPECT_EQ(dcx, Complex(9, 9));
  EXPECT_EQ(ierr, 0);

  cx = {7, 7};
  LINTC1(std::vector<float>{}, std::vector<Complex>{}, 0, 0, 5.0f, ix, cx, dcx, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cx, Complex(7, 7));
  EXPECT_EQ(output(), empty_table_report("NX1", "LINTC1"));
}

// An argument below the two equal ones takes the left value, one above takes the right value. The
// slope is set to 0, not left at its marker (9, 9).
TEST_F(ComplexInterpolationTest, Lintc1RefusesAnIntervalOfZeroWidth) {
  const std::vector<float> two = {1, 1};
  const std::vector<Complex> c2 = {{1, 0}, {0, 3}};
  struct Case {
    float xx;
    Complex value;
  };
  for (const Case& k : {Case{0.5f, {1, 0}}, Case{1.5f, {0, 3}}}) {
    // Each pass compares the full output, so the previous report has to go first.
    clear_output();
    Complex cx, dcx(9, 9);
    std::int32_t ix = -1, ierr = 0;
    LINTC1(two, c2, 2, 0, k.xx, ix, cx, dcx, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(cx, k.value);
    EXPECT_EQ(dcx, Complex(0, 0));
    EXPECT_EQ(output(),
              "\n"
              "       EQUAL ARGUMENTS AROUND THE INTERPOLATION POINT, X =  1.00000E+00\n"
              "\n"
              " *** ERROR RETURN FROM ROUTINE - LINTC1\n"
              " *** AT OR NEAR LABEL   20, IERR =   -1   ***\n"
              "\n");
  }
  // Searched forwards from interval 2 = [X(2), X(3)] of zero width, below it.
  const std::vector<float> x = {0, 1, 1, 2};
  const std::vector<Complex> c = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  Complex cx, dcx;
  // The hint 2 is kept here as well: the result is the left end (1, 1) of that interval, not the
  // (0.5, 0.5) that interval 1 would give.
  std::int32_t ix = 2, ierr = 0;
  LINTC1(x, c, 4, 0, 0.5f, ix, cx, dcx, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(ix, 2);
  EXPECT_EQ(cx, Complex(1, 1));
  EXPECT_EQ(dcx, Complex(0, 0));
}

TEST_F(ComplexInterpolationTest, Lintc2InterpolatesAlongBothArguments) {
  const std::vector<float> x = {0, 1}, y = {0, 1, 3};
  // Columns (leading dimension 3, one row of padding): (1,0) at y = 0, (0,1) at y = 1, (0,3) at
  // y = 3, the same for both x but the last column, which doubles along x.
  const std::vector<Complex> c = {{1, 0},   {1, 0}, {99, 99}, {0, 1},  {0, 1},
                                  {99, 99}, {0, 3}, {0, 6},   {99, 99}};
  Complex cxy, dcx, dcy;
  std::int32_t ix = -1, iy = -1, ierr = 0;
  // The arguments 2, 3, 3 are the rows used, the leading dimension and the columns; stepping by 2
  // would pull the padding (99, 99) into the result.
  LINTC2(x, y, c, 2, 3, 3, 0, 0.0f, 0.5f, ix, iy, cxy, dcx, dcy, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(iy, 1);
  expect_near(cxy, {kHalfRoot2, kHalfRoot2});
  expect_near(dcy, {-1, 1});
  expect_near(dcx, {0, 0});
  // At x = 1 the columns y = 1 and y = 3 give (0, 1) and (0, 6), so halfway the value is 3.5 and
  // the slope along y is 5 / 2. The slope along x is itself interpolated between the columns: 0
  // and 3 give 1.5.
  LINTC2(x, y, c, 2, 3, 3, 0, 1.0f, 2.0f, ix, iy, cxy, dcx, dcy, 6, ierr);
  EXPECT_EQ(iy, 2);
  expect_near(cxy, {0, 3.5f});
  expect_near(dcx, {0, 1.5f});
  expect_near(dcy, {0, 2.5f});

  // One column: its value, and the slope of the line through the origin.
  LINTC2(x, std::vector<float>{2}, c, 2, 3, 1, 0, 0.5f, 7.0f, ix, iy, cxy, dcx, dcy, 6, ierr);
  expect_near(cxy, {1, 0});
  expect_near(dcy, {0.5f, 0});
  EXPECT_EQ(output(), "");
}

TEST_F(ComplexInterpolationTest, Lintc2Failures) {
  const std::vector<float> x = {0, 1};
  const std::vector<Complex> c = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  Complex cxy(7, 7), dcx, dcy;
  std::int32_t ix = -1, iy = -1, ierr = 0;
  LINTC2(x, std::vector<float>{}, c, 2, 2, 0, 0, 0.5f, 0.5f, ix, iy, cxy, dcx, dcy, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(cxy, Complex(7, 7));
  EXPECT_EQ(output(), empty_table_report("NX2", "LINTC2"));

  // A column that fails: LINTC1's report, then LINTC2's.
  clear_output();
  // Success leaves ierr as it was, so without the reset the -1 below could be left over from the
  // call before.
  ierr = 0;
  LINTC2(x, std::vector<float>{0, 1}, c, 0, 2, 2, 0, 0.5f, 0.5f, ix, iy, cxy, dcx, dcy, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ROUTINE - LINTC1\n *** AT OR NEAR LABEL    0"));
  EXPECT_TRUE(shown("ROUTINE - LINTC2\n *** AT OR NEAR LABEL    0"));

  // Two equal Y around YY: the nearer column, no slope along Y.
  clear_output();
  ierr = 0;
  LINTC2(x, std::vector<float>{1, 1}, c, 2, 2, 2, 0, 0.5f, 2.0f, ix, iy, cxy, dcx, dcy, 6, ierr);
  EXPECT_EQ(ierr, -1);
  // YY = 2 lies above both, so the second column (3, 4) is used: 3.5 at x = 0.5, with slope 1
  // along x.
  expect_near(cxy, {3.5f, 0});
  expect_near(dcx, {1, 0});
  EXPECT_EQ(dcy, Complex(0, 0));
  EXPECT_TRUE(shown("EQUAL ARGUMENTS AROUND THE INTERPOLATION POINT, X =  1.00000E+00"));
  EXPECT_TRUE(shown("ROUTINE - LINTC2\n *** AT OR NEAR LABEL   20"));
}

// In the first case the halfway components (0.5, 1) have length 1.118 and are stretched to 1.5,
// the mean of the lengths 1 and 2. Components that cancel stay 0 while v still gives the
// interpolated length 1. For coinciding stations x = 9 has no influence, and v is the length of
// the mean vector.
TEST(Intxym, MagnitudeLinearDirectionFromTheComponents) {
  struct Case {
    double x1, vx1, vy1, x2, vx2, vy2, x;
    double vx, vy, v;
  };
  // Length of (0.5, 1), the halfway vector of the first two cases.
  const double mean_length = std::sqrt(1.25);
  const Case cases[] = {
      {1, 1, 0, 3, 0, 2, 2, 1.5 / mean_length * 0.5, 1.5 / mean_length, 1.5},
      {1, 1, 0, 1, 0, 2, 9, 0.5, 1.0, mean_length},  // coinciding stations: the mean vector
      {0, 1, 0, 2, -1, 0, 1, 0.0, 0.0, 1.0},         // cancelling components: as interpolated
      {0, 2, 0, 1, 4, 0, 2, 6.0, 0.0, 6.0},          // extrapolated
  };
  for (const Case& c : cases) {
    double vx, vy, v;
    D_INTXYM(c.x1, c.vx1, c.vy1, c.x2, c.vx2, c.vy2, c.x, vx, vy, v);
    EXPECT_NEAR(vx, c.vx, 1e-12);
    EXPECT_NEAR(vy, c.vy, 1e-12);
    EXPECT_NEAR(v, c.v, 1e-12);
    float fx, fy, f;
    INTXYM(static_cast<float>(c.x1), static_cast<float>(c.vx1), static_cast<float>(c.vy1),
           static_cast<float>(c.x2), static_cast<float>(c.vx2), static_cast<float>(c.vy2),
           static_cast<float>(c.x), fx, fy, f);
    EXPECT_NEAR(fx, c.vx, 1e-6);
    EXPECT_NEAR(fy, c.vy, 1e-6);
    EXPECT_NEAR(f, c.v, 1e-6);
  }
}

}  // namespace
}  // namespace orva::complex_interpolation_test
