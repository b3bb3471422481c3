#include "numerics/lowpass_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "base/test_support.h"

namespace orva::lowpass_filter_test {
namespace {

constexpr std::int32_t kScreen = 6;

struct Filter {
  std::vector<float> x = {0, 0, 0}, y = {0, 0, 0}, a = {0, 0, 0}, b = {0, 0};
  std::int32_t ierr = 0;
  void run(float dt, float tc, std::int32_t flag) { LP2BW(dt, tc, flag, x, y, a, b, kScreen, ierr); }
};

// |H| at the digital frequency w*dt of the filter with numerator a and denominator 1, b.
double gain(const Filter& f, double wdt) {
  const std::complex<double> z1 = std::polar(1.0, -wdt), z2 = z1 * z1;
  return std::abs((double(f.a[0]) + double(f.a[1]) * z1 + double(f.a[2]) * z2) /
                  (1.0 + double(f.b[0]) * z1 + double(f.b[1]) * z2));
}

class LowPassTest : public test_support::FolderConsoleTest {};

TEST_F(LowPassTest, CoefficientsAreTheBilinearButterworthWithUnitGainAndHalfPowerAtCutOff) {
  Filter f;
  f.x[0] = 3.0f;
  f.run(0.1f, 10.0f, 0);
  EXPECT_EQ(f.ierr, 0);
  EXPECT_NEAR(f.a[0], 0.00094469, 5e-9);
  EXPECT_NEAR(f.a[1], 0.00188938, 5e-9);
  EXPECT_NEAR(f.a[2], 0.00094469, 5e-9);
  EXPECT_NEAR(f.b[0], -1.911197, 5e-7);
  EXPECT_NEAR(f.b[1], 0.914976, 5e-7);
  EXPECT_NEAR(gain(f, 0.0), 1.0, 2e-5);
  const double wc = 2.0 * 3.14159265358979 / 10.0;
  EXPECT_NEAR(gain(f, wc * 0.1), 1.0 / std::sqrt(2.0), 1e-4);
  // Started histories: the input everywhere and an output equal to it.
  EXPECT_FLOAT_EQ(f.y[0], 3.0f);
  EXPECT_EQ(f.x[1], 3.0f);
  EXPECT_EQ(f.x[2], 3.0f);
  EXPECT_FLOAT_EQ(f.y[1], 3.0f);
  EXPECT_EQ(f.y[2], 3.0f);
  EXPECT_EQ(output(), "");
}

// A constant input stays (nearly) constant. In single precision it settles a little off: the
// rounded coefficients have a gain of 1.00002 at zero frequency, and the rounding of each step
// is amplified by 1/(1 + B(1) + B(2)), about 265, which adds up to 2e-5 more depending on the
// input's bits.
TEST_F(LowPassTest, ConstantInputStaysConstantAndTheStepKeepsTheInput) {
  for (float input : {-7.5f, 1.0f, 3.0f, 10.0f, 0.001f, 12.345f}) {
    SCOPED_TRACE(input);
    Filter f;
    f.x[0] = input;
    f.run(0.1f, 10.0f, 0);
    f.ierr = 5;  // a step leaves the status alone
    for (int i = 0; i < 5000; ++i) {
      f.run(0.1f, 10.0f, 1);
      ASSERT_EQ(f.x[0], input);
      ASSERT_NEAR(f.y[0] / input, 1.0, 4e-5) << "step " << i;
    }
    EXPECT_EQ(f.ierr, 5);
  }
}

TEST_F(LowPassTest, StepShiftsTheHistories) {
  Filter f;
  f.run(0.5f, 20.0f, 0);
  f.x[0] = 1.0f;
  f.run(0.5f, 20.0f, 1);
  const float first = f.y[0];
  EXPECT_FLOAT_EQ(first, f.a[0]);  // a unit step from rest: first output a(1)
  EXPECT_EQ(f.y[1], first);
  EXPECT_EQ(f.y[2], 0.0f);
  EXPECT_EQ(f.x[1], 1.0f);
  EXPECT_EQ(f.x[2], 0.0f);
  f.x[0] = 2.0f;
  f.run(0.5f, 20.0f, 1);
  EXPECT_FLOAT_EQ(f.y[0], f.a[0] * 2.0f + f.a[1] * 1.0f - f.b[0] * first);
  EXPECT_EQ(f.y[2], first);
  EXPECT_EQ(f.x[2], 1.0f);
}

// A cut-off at or above the Nyquist frequency, or no time step, is refused with its report;
// a later set-up with a sound period works.
TEST_F(LowPassTest, CutOffNotAboveTwiceTheStepIsRefused) {
  struct Case {
    float dt, tc;
    const char* line;
  };
  const Case cases[] = {
      {0.1f, 0.2f,
       " LP2BW: CUT-OFF PERIOD TC =  2.0000E-01 NOT ABOVE TWICE THE TIME STEP DT =  1.0000E-01"},
      {0.1f, 0.15f,
       " LP2BW: CUT-OFF PERIOD TC =  1.5000E-01 NOT ABOVE TWICE THE TIME STEP DT =  1.0000E-01"},
      {0.0f, 10.0f,
       " LP2BW: CUT-OFF PERIOD TC =  1.0000E+01 NOT ABOVE TWICE THE TIME STEP DT =  0.0000E+00"},
      {-0.5f, -2.0f,
       " LP2BW: CUT-OFF PERIOD TC = -2.0000E+00 NOT ABOVE TWICE THE TIME STEP DT = -5.0000E-01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    clear_output();
    Filter f;
    f.x = {1, 2, 3};
    f.y = {4, 5, 6};
    f.a = {7, 8, 9};
    f.b = {10, 11};
    const Filter before = f;
    f.run(c.dt, c.tc, 0);
    EXPECT_EQ(f.ierr, -1);
    EXPECT_EQ(output_lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(f.x, before.x);
    EXPECT_EQ(f.y, before.y);
    EXPECT_EQ(f.a, before.a);
    EXPECT_EQ(f.b, before.b);
    f.ierr = 0;
    f.run(0.1f, 1.0f, 0);
    EXPECT_EQ(f.ierr, 0);
    EXPECT_GT(f.a[0], 0.0f);
    EXPECT_FLOAT_EQ(f.y[0], 1.0f);
  }
}

}  // namespace
}  // namespace orva::lowpass_filter_test
