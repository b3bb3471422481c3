/*
 * Checks the helpers by value, in three groups: tolerances, interpolation, and the text and
 * rounding routines. Inputs are chosen at the edges where a branch changes, such as coinciding
 * abscissas, a parameter beyond the segment or an empty text.
 */
#include "tanks/tank_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/test_support.h"

namespace orva::tank_helpers_test {
namespace {

using TankHelpers = test_support::FolderConsoleTest;

TEST_F(TankHelpers, EqualityTestsUseTheirAbsoluteTolerances) {
  struct Case {
    double a, b;
    bool equ4, equ8;
  };
  const std::vector<Case> cases = {
      {0.0, 5e-7, true, false},  // zero against a small value: 1e-6 for EQU4
      {0.0, 2e-6, false, false}, {1000.0, 1000.0001, false, false},  // absolute, not relative
      {1e-11, 0.0, true, true},  {1e-9, 0.0, true, false},  // 1e-9 is not zero in double precision
      {3.0, 3.0, true, true},
  };
  // The table holds doubles so that one row serves both functions; EQU4 sees the values after
  // narrowing to float. There 1000.0001 still differs from 1000 by about 1.2e-4.
  for (const Case& c : cases) {
    EXPECT_EQ(EQU4(static_cast<float>(c.a), static_cast<float>(c.b)), c.equ4) << c.a << " " << c.b;
    EXPECT_EQ(EQU8(c.a, c.b), c.equ8) << c.a << " " << c.b;
  }
}

TEST_F(TankHelpers, InterpolationHelpers) {
  EXPECT_FLOAT_EQ(RLINT(2.0f, 7.0f, 2.0f, 3.0f, 9.0f), 3.0f);  // x1 = x2: y1 even at another x
  EXPECT_FLOAT_EQ(RLINT(0.0f, 1.0f, 4.0f, 0.0f, 8.0f), 2.0f);
  EXPECT_FLOAT_EQ(RLINT(0.0f, 4.0f, 4.0f, 0.0f, 8.0f), 8.0f);
  // The two lines give 3 and 7 at x = 3, and blending them gives 3 + 4 * 3 / 2 = 9, outside the
  // three points.
  EXPECT_FLOAT_EQ(AKIP(0.0f, 1.0f, 2.0f, 0.0f, 1.0f, 4.0f, 3.0f), 9.0f);  // x^2 at 3

  const std::vector<float> xs = {1.0f, 2.0f, 4.0f}, ys = {10.0f, 20.0f, 0.0f};
  float y = -1.0f;
  LO_LIN(3, xs, ys, 1.0f, y);
  EXPECT_FLOAT_EQ(y, 10.0f);
  LO_LIN(3, xs, ys, 0.0f, y);
  EXPECT_FLOAT_EQ(y, 10.0f);
  // Halfway between the entries at 2 and 4, so the mean of 20 and 0.
  LO_LIN(3, xs, ys, 3.0f, y);
  EXPECT_FLOAT_EQ(y, 10.0f);
  LO_LIN(3, xs, ys, 5.0f, y);
  EXPECT_FLOAT_EQ(y, 0.0f);

  float px = 0.0f, py = 0.0f, pz = 0.0f;
  FPTLIN(0.0f, 0.0f, 4.0f, 2.0f, 0.25, px, py);
  EXPECT_FLOAT_EQ(px, 1.0f);
  EXPECT_FLOAT_EQ(py, 0.5f);
  // With t = 1.5 the result stays at the far end, z = 6, where extrapolation would give 9.
  FPTLIN3(0.0f, 0.0f, 0.0f, 4.0f, 2.0f, 6.0f, 1.5, px, py, pz);
  EXPECT_FLOAT_EQ(pz, 6.0f);
}

TEST_F(TankHelpers, TextsAndNumbersOfPlaneNames) {
  struct Case {
    std::string text;
    float value;
  };
  // In "1.5E3" the E is skipped, not read as an exponent, so the 3 becomes a second decimal.
  const std::vector<Case> cases = {{"-2.50", -2.5f}, {".5", 0.5f},   {"y3", 3.0f},
                                   {"", 0.0f},       {"x12", 12.0f}, {"1.5E3", 1.53f}};
  for (const Case& c : cases) {
    // The start value shows that CHREAL assigns a result even when the text has no digits.
    float v = -99.0f;
    CHREAL(std::string(c.text).append(25 - c.text.size(), ' '), v);
    EXPECT_FLOAT_EQ(v, c.value) << c.text;
  }
  EXPECT_TRUE(TXTEQU("CL", 1, "cl", 1, 2));
  // The texts match, yet a length of zero gives false.
  EXPECT_FALSE(TXTEQU("CL", 1, "cl", 1, 0));
  EXPECT_TRUE(TXTEQU("x12 ", 2, "12", 1, 2));
  EXPECT_FALSE(TXTEQU("y3  ", 1, "z", 1, 1));

  std::string name = "x   ";
  INTPUT(7, name, 2, 1);
  EXPECT_EQ(name, "x7  ");
  // Restored because INTPUT changed the name in place.
  name = "x   ";
  INTPUT(10, name, 2, 2);
  EXPECT_EQ(name, "x10 ");

  EXPECT_EQ(nearest_code(10.4f), 10);
  // Rounding halves to even would give 10 here, and 0 for -0.5 below.
  EXPECT_EQ(nearest_code(10.5f), 11);
  EXPECT_EQ(nearest_code(-0.5f), -1);
}

}  // namespace
}  // namespace orva::tank_helpers_test
