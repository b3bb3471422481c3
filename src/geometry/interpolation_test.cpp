#include "geometry/interpolation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "geometry/exception_list.h"

namespace orva::interpolation_test {
namespace {

using Interpolation = test_support::FolderConsoleTest;

using V = std::vector<double>;

DMatrix column(const V& values) {
  DMatrix m(static_cast<std::int32_t>(values.size()), 1);
  for (std::size_t i = 0; i < values.size(); ++i)
    m(static_cast<std::int32_t>(i) + 1, 1) = values[i];
  return m;
}

TEST_F(Interpolation, OneVariableWithGradient) {
  struct Case {
    V xtab;
    V curve;
    double x;
    std::int32_t factor;
    double value;
    double gradient;
  };
  const V up = {0, 1, 2};
  const V down = {2, 1, 0};
  const V curve = {0, 10, 30};
  const V reversed_curve = {30, 10, 0};
  for (const Case& c :
       {Case{up, curve, 1.5, 0, 20, 20}, Case{up, curve, 2, 0, 30, 20},
        Case{up, curve, 2, 1, 30, 20}, Case{up, curve, 2, 2, 30, 20}, Case{up, curve, 3, 0, 30, 20},
        Case{up, curve, 3, 1, 50, 20}, Case{up, curve, 3, 2, 70, 20}, Case{up, curve, -1, 0, 0, 10},
        Case{up, curve, -1, 1, -10, 10}, Case{up, curve, 0, 1, 0, 10},
        Case{down, reversed_curve, 3, 0, 30, 20}, Case{down, reversed_curve, 0.5, 0, 5, 10},
        Case{down, reversed_curve, -1, 1, -10, 10}}) {
    DMatrix values(1, 1);
    DMatrix grad(1, 1);
    INTERPOLATE_OUTPUTGRADIENT(c.xtab, column(c.curve), V{c.x}, 1, values, c.factor, grad);
    EXPECT_DOUBLE_EQ(values(1, 1), c.value) << c.x << " factor " << c.factor;
    EXPECT_DOUBLE_EQ(grad(1, 1), c.gradient) << c.x << " factor " << c.factor;
  }
  // An axis of one point gives its value everywhere.
  DMatrix values(2, 1);
  DMatrix grad(2, 1);
  INTERPOLATE_OUTPUTGRADIENT(V{4}, column({7}), V{-3, 9}, 1, values, 1, grad);
  EXPECT_EQ(values(1, 1), 7.0);
  EXPECT_EQ(values(2, 1), 7.0);
  EXPECT_EQ(grad(2, 1), 0.0);
}

TEST_F(Interpolation, CurvesAlongTheSecondDimension) {
  // Two curves over three abscissae, four query points: values 2 x 4, gradient 4 x 2.
  DMatrix ytab(2, 3);
  const V a = {0, 10, 30};
  const V b = {5, 5, -5};
  for (int i = 1; i <= 3; ++i) {
    ytab(1, i) = View1(a)(i);
    ytab(2, i) = View1(b)(i);
  }
  DMatrix values(2, 4);
  DMatrix grad(4, 2);
  clear_output();
  INTERPOLATE_OUTPUTGRADIENT(V{0, 1, 2}, ytab, V{0.5, 1.5, 2, -1}, 2, values, 0, grad);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(values(1, 2), 20.0);
  EXPECT_EQ(values(2, 2), 0.0);
  EXPECT_EQ(values(1, 4), 0.0);
  EXPECT_EQ(grad(2, 2), -10.0);
  EXPECT_EQ(grad(4, 1), 10.0);
  DMatrix plain(2, 4);
  INTERPOLATE(V{0, 1, 2}, ytab, V{0.5, 1.5, 2, -1}, 2, plain, 0);
  EXPECT_EQ(plain, values);
}

TEST_F(Interpolation, ShapeChecksWriteAndReturn) {
  const DMatrix ytab = column({0, 10, 30});
  DMatrix values(2, 1);
  values.fill(-1.0);
  DMatrix grad(3, 2);
  clear_output();
  INTERPOLATE_OUTPUTGRADIENT(V{0, 1}, ytab, V{0.5}, 1, values, 0, grad);
  EXPECT_EQ(output(),
            " Error in Interpolate_outputGradient function: the idxdim dimension of "
            "InterpolatedValues should be equal to length of x\n"
            " Error in Interpolate_outputGradient function: the idxdim dimension of ytab should "
            "be equal to length of xtab\n"
            " Error in Interpolate_outputGradient function: the 1st dimension of grad should be "
            "equal to length of x\n"
            " Error in Interpolate_outputGradient function: the 2nd dimension of grad should be "
            "equal to length of the other dimension of ytab than idxdim\n");
  EXPECT_EQ(values(1, 1), -1.0);

  // INTERPOLATE says it in its own words first.
  clear_output();
  INTERPOLATE(V{0, 1}, ytab, V{0.5}, 1, values, 0);
  EXPECT_EQ(output(),
            " Error in Interpolate function: the idxdim dimension of InterpolatedValues should be "
            "equal to length of x\n"
            " Error in Interpolate function: the idxdim dimension of ytab should be equal to "
            "length of xtab\n"
            " Error in Interpolate_outputGradient function: the idxdim dimension of "
            "InterpolatedValues should be equal to length of x\n"
            " Error in Interpolate_outputGradient function: the idxdim dimension of ytab should "
            "be equal to length of xtab\n");
  clear_output();
  DMatrix one(1, 1);
  DMatrix g(1, 1);
  INTERPOLATE_OUTPUTGRADIENT(V{0, 1, 2}, ytab, V{0.5}, 3, one, 0, g);
  EXPECT_NE(output().find("idxdim should be 1 or 2"), std::string::npos);
}

// A failed check is one error report: its line once on the screen and one record in the global
// exception list, which the program calling the library counts.
TEST_F(Interpolation, OneDimensionErrorIsOneLineAndOneRecord) {
  DMatrix values(1, 1);
  DMatrix grad(2, 1);  // its first extent should be the one point of x
  INTERPOLATE_OUTPUTGRADIENT(V{0, 1, 2}, column({0, 10, 30}), V{0.5}, 1, values, 0, grad);
  const std::string text =
      "Error in Interpolate_outputGradient function: the 1st dimension of grad should be equal "
      "to length of x";
  EXPECT_EQ(output(), " " + text + "\n");
  ASSERT_EQ(EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL(), 1);
  const EXCEPTION record = EXCEPTION_MOD::CATCHNEXT();
  EXPECT_EQ(record.GETMESSAGE(), text);
  EXPECT_TRUE(record.GETFILENAME().trimmed().ends_with("interpolation.cpp"));
  EXPECT_GT(record.GETLINENUMBER(), 0);
}

// F(1, i, j) of the table x = (0, 1, 2), y = (0, 10): (0, 10, 30) and (100, 120, 150).
FArray<double, 3> plane_table() {
  FArray<double, 3> F(1, 3, 2);
  const V low = {0, 10, 30};
  const V high = {100, 120, 150};
  for (int i = 1; i <= 3; ++i) {
    F(1, i, 1) = View1(low)(i);
    F(1, i, 2) = View1(high)(i);
  }
  return F;
}

TEST_F(Interpolation, TwoVariablesAtAPoint) {
  const FArray<double, 3> F = plane_table();
  const V x = {0, 1, 2};
  const V y = {0, 10};
  struct Case {
    double x0, y0;
    std::int32_t factor;
    double value;
  };
  std::vector<double> values;
  for (const Case& c :
       {Case{0.5, 5, 0, 55}, Case{1.5, 5, 0, 75}, Case{2, 5, 0, 85}, Case{2, 5, 1, 85},
        Case{3, 5, 0, 85}, Case{3, 5, 1, 105}, Case{-1, 5, 0, 50}, Case{-1, 5, 1, 40},
        Case{1, 10, 0, 120}, Case{2, 10, 0, 140}, Case{1, 0, 0, 10}, Case{0.5, 5, 0, 55}}) {
    INTERPOLATEF2ATPOINT(x, y, F, c.x0, c.y0, values, c.factor);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_DOUBLE_EQ(values[0], c.value) << c.x0 << ", " << c.y0 << " factor " << c.factor;
  }
  clear_output();
  values = {42.0};
  INTERPOLATEF2ATPOINT(V{0, 1}, y, F, 0.5, 5, values, 0);
  EXPECT_EQ(output(),
            " Error in interpolateF2AtPoint (in interpolate module) : dimensions of coordinates "
            "are not consitent with the tabulated function\n");
  EXPECT_EQ(values, V{42.0});
}

TEST_F(Interpolation, FourVariables) {
  // F = 1000 a + 100 b + 10 c + d + 10000 k on axes a, b, c, d: multi-linear reproduces it.
  const V a1 = {0, 10, 20};
  const V a2 = {0, 1};
  const V a3 = {5, 3, 1};  // descending
  const V a4 = {0, 2, 4, 8};
  FArray<double, 5> F(3, 2, 3, 4, 2);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j)
      for (int k = 1; k <= 3; ++k)
        for (int l = 1; l <= 4; ++l)
          for (int v = 1; v <= 2; ++v)
            F(i, j, k, l, v) =
                1000 * View1(a1)(i) + 100 * View1(a2)(j) + 10 * View1(a3)(k) + View1(a4)(l) +
                10000 * v;
  auto f = [](double a, double b, double c, double d, int v) {
    return 1000 * a + 100 * b + 10 * c + d + 10000 * v;
  };
  FArray<double, 5> R;
  INTERPOLATEF4VATARRAY(a1, a2, a3, a4, F, V{15}, V{0.25, 0.5, 1.0}, V{2}, V{5}, R);
  ASSERT_EQ(R.extents(), (FArray<double, 5>::Extents{1, 3, 1, 1, 2}));
  EXPECT_NEAR(R(1, 1, 1, 1, 1), f(15, 0.25, 2, 5, 1), 1e-9);
  EXPECT_NEAR(R(1, 3, 1, 1, 2), f(15, 1.0, 2, 5, 2), 1e-9);
  // In the middle of every cell the result is the mean of the sixteen corners.
  FArray<double, 5> G(2, 2, 2, 2, 1);
  double sum = 0;
  for (std::size_t i = 0; i < G.size(); ++i) {
    G.data()[i] = static_cast<double>((i * 37) % 11);
    sum += G.data()[i];
  }
  INTERPOLATEF4VATARRAY(V{0, 1}, V{0, 1}, V{0, 1}, V{0, 1}, G, V{0.5}, V{0.5}, V{0.5}, V{0.5}, R);
  EXPECT_DOUBLE_EQ(R(1, 1, 1, 1, 1), sum / 16);
  // At the last abscissa (a heading of 360 degrees) and beyond it, the end cell holds the table
  // value at the end; before the first the value at the start.
  INTERPOLATEF4VATARRAY(a1, a2, a3, a4, F, V{20, 25, -3}, V{1}, V{1, 0}, V{8, 9}, R);
  EXPECT_NEAR(R(1, 1, 1, 1, 1), f(20, 1, 1, 8, 1), 1e-9);
  EXPECT_NEAR(R(2, 1, 2, 2, 1), f(20, 1, 1, 8, 1), 1e-9);
  EXPECT_NEAR(R(3, 1, 1, 1, 2), f(0, 1, 1, 8, 2), 1e-9);
  // No query on the first axis: nothing is touched.
  R = FArray<double, 5>(1, 1, 1, 1, 1);
  R(1, 1, 1, 1, 1) = 7;
  INTERPOLATEF4VATARRAY(a1, a2, a3, a4, F, V{}, V{1}, V{1}, V{1}, R);
  EXPECT_EQ(R(1, 1, 1, 1, 1), 7.0);
  clear_output();
  INTERPOLATEF4VATARRAY(a2, a1, a3, a4, F, V{1}, V{1}, V{1}, V{1}, R);
  EXPECT_NE(output().find("Error in interpolateF4VAtArray"), std::string::npos);
}

TEST_F(Interpolation, NonConstantStretch) {
  struct Case {
    V y;
    std::int32_t first, last, ierr;
  };
  for (const Case& c : {Case{{1, 1, 2, 3, 3}, 2, 4, 0}, Case{{5, 5, 4, 2, 2}, 2, 4, 0},
                        Case{{7, 7, 7}, 1, 2, kBracketConstant}, Case{{1, 1 + 1e-12, 2}, 2, 3, 0},
                        Case{{0, 1, 0}, 3, 2, kBracketReversed}}) {
    std::int32_t first = -1;
    std::int32_t last = -1;
    std::int32_t ierr = 99;
    clear_output();
    FINDNONCONSTANTFUNCTION(V(c.y.size(), 0.0), c.y, first, last, ierr);
    EXPECT_EQ(output(), "");
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(ierr, c.ierr);
  }
  clear_output();
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int32_t ierr = 0;
  FINDNONCONSTANTFUNCTION(V{0, 1}, V{1, 2}, first, last, ierr);
  EXPECT_EQ(output(),
            " Error in findNonConstantFunction (interpolation_mod) : y should have a length of at "
            "least 3\n"
            " Error in findNonConstantFunction (interpolation_mod) : x should have a length of at "
            "least 3\n");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  EXPECT_EQ(ierr, 0);
  clear_output();
  FINDNONCONSTANTFUNCTION(V{0, 1, 2}, V{4}, first, last, ierr);
  EXPECT_EQ(output(),
            " Error in findNonConstantFunction (interpolation_mod) : x and y should have the same "
            "length\n");
  EXPECT_EQ(ierr, kBracketBeyondValues);
}

TEST_F(Interpolation, ParabolaAndRoots) {
  std::int32_t ierr = 9;
  EXPECT_EQ(POLYNOME2(1, 0, 2, 0, 1, ierr), (std::array<double, 3>{1, 1, 0}));
  EXPECT_EQ(ierr, 0);
  // p(x0) = y0, p'(x0) = s0, p(x1) = y1 away from the origin.
  const auto p = POLYNOME2(3.5, 2.0, -1.0, 4.0, 0.5, ierr);
  auto at = [&](double x) { return p[0] * x * x + p[1] * x + p[2]; };
  EXPECT_NEAR(at(2.0), 4.0, 1e-12);
  EXPECT_NEAR(at(3.5), -1.0, 1e-12);
  EXPECT_NEAR(2 * p[0] * 2.0 + p[1], 0.5, 1e-12);
  EXPECT_EQ(POLYNOME2(2, 2, 1, 0, 1, ierr), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(ierr, -1);

  struct Case {
    std::array<double, 3> coefficients;
    std::int32_t code;
    std::array<double, 2> roots;
  };
  for (const Case& c : {Case{{1, -3, 2}, 1, {1, 2}}, Case{{-1, 3, -2}, 1, {2, 1}},
                        Case{{5e-7, 2, -4}, 1, {2, 2}}, Case{{1, 0, 1}, 0, {0, 0}},
                        Case{{1e-6, 0, -1e-6}, 1, {-1, 1}}, Case{{0, 0, 3}, 0, {0, 0}}}) {
    std::int32_t code = -1;
    std::array<double, 2> roots = {9, 9};
    REALROOTSOFPOLYNOME2(c.coefficients, code, roots);
    EXPECT_EQ(code, c.code) << c.coefficients[0];
    EXPECT_DOUBLE_EQ(roots[0], c.roots[0]) << c.coefficients[0];
    EXPECT_DOUBLE_EQ(roots[1], c.roots[1]) << c.coefficients[0];
  }
}

TEST_F(Interpolation, GridAndMatrices) {
  DMatrix ytab(2, 3);
  // Tables written row by row: their transposes by columns.
  const double rows[2][3] = {{0, 10, 20}, {1, 12, 25}};
  const Matrix1<const double> by_row(&rows[0][0], 3, 2);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) ytab(i, j) = by_row(j, i);
  DMatrix R(3, 2);
  INTERPOLATE2D(V{0, 1}, V{0, 1, 2}, ytab, V{0, 0.5, 1}, V{0.5, 1.5}, R, 0);
  const double expected[3][2] = {{5, 15}, {5.75, 16.75}, {6.5, 18.5}};
  const Matrix1<const double> expected_by_row(&expected[0][0], 2, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_DOUBLE_EQ(R(i, j), expected_by_row(j, i)) << i << j;

  // 2 x 2 matrices at x = 0 and 1; element (o, c) of matrix k is 10 o + c + 100 (k - 1).
  FArray<double, 3> Y(2, 2, 2);
  for (int o = 1; o <= 2; ++o)
    for (int c = 1; c <= 2; ++c)
      for (int k = 1; k <= 2; ++k) Y(o, c, k) = 10 * o + c + 100 * (k - 1);
  FArray<double, 3> M;
  INTERPOLATEMATRIX(V{0, 1}, Y, V{0.25, 2}, M, 0);
  ASSERT_EQ(M.extents(), (FArray<double, 3>::Extents{2, 2, 2}));
  EXPECT_DOUBLE_EQ(M(2, 1, 1), 21 + 25.0);
  EXPECT_DOUBLE_EQ(M(1, 2, 1), 12 + 25.0);
  EXPECT_DOUBLE_EQ(M(1, 2, 2), 112.0);
}

}  // namespace
}  // namespace orva::interpolation_test
