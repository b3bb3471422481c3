#include "lines/passive_tensioner.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"

namespace orva::passive_tensioner_test {
namespace {

using I32 = std::int32_t;

class PassiveTensionerTest : public test_support::FolderConsoleTest {
 protected:
  struct Result {
    I32 ierr = 0;
    std::vector<double> dist, force, damp, stroke;
  };
  // PTCHA1 on the table (d, f, c) with output tables of n + 3, on the console.
  Result run(std::vector<double> d, std::vector<double> f, std::vector<double> c, float& pt_f,
             float& pt_k, float stroke, I32 amount = 0) {
    const I32 n = static_cast<I32>(d.size());
    Result r;
    const std::size_t m = d.size() + 3;
    r.dist.assign(m, -7.0);
    r.force.assign(m, -7.0);
    r.damp.assign(m, -7.0);
    r.stroke.assign(m, -7.0);
    const std::array<std::string, 1> names = {"PTCHA1"};
    const std::array<I32, 1> amounts = {amount};
    PTCHA1(n, d, f, c, pt_f, pt_k, stroke, n + 3, r.dist, r.force, r.damp, r.stroke,
           amount > 0 ? 1 : 0, names, amounts, 6, r.ierr);
    return r;
  }
  static void expect_ascending(const Result& r) {
    for (std::size_t i = 1; i < r.force.size(); ++i) {
      EXPECT_GT(r.force[i], r.force[i - 1]) << "point " << i + 1;
      EXPECT_GT(r.dist[i], r.dist[i - 1]) << "point " << i + 1;
    }
  }
};

TEST_F(PassiveTensionerTest, BandStrokesEachInsidePointByItsOwnForce) {
  float pt_f = 100.0f, pt_k = 50.0f;
  // Band: G 50, F 150, separation 1. The points at 100 and 110 lie inside it.
  const Result r = run({0.0, 0.5, 1.00, 1.01, 3.0}, {0.0, 25.0, 100.0, 110.0, 300.0},
                       {0.0, 1.0, 2.0, 3.0, -4.0}, pt_f, pt_k, 2.0f);
  ASSERT_EQ(r.ierr, 0) << output();
  ASSERT_EQ(r.force.size(), 8u);
  const std::vector<double> force = {0.0, 25.0, 50.0, 100.0, 110.0, 150.0, 300.0, 0.0};
  for (std::size_t i = 0; i + 1 < force.size(); ++i) EXPECT_DOUBLE_EQ(r.force[i], force[i]);
  const double f_dist = 1.01 + 40.0 / 190.0 * 1.99;
  const std::vector<double> dist = {0.0, 0.5, 0.5 + 25.0 / 75.0 * 0.5, 2.0, 2.21, f_dist + 2.0,
                                    5.0, 6.0};
  const std::vector<double> stroke = {0.0, 0.0, 0.0, 1.0, 1.2, 2.0, 2.0, 2.0};
  for (std::size_t i = 0; i < dist.size(); ++i) {
    EXPECT_NEAR(r.dist[i], dist[i], 1e-12) << "point " << i + 1;
    EXPECT_NEAR(r.stroke[i], stroke[i], 1e-12) << "point " << i + 1;
  }
  // The last point: one unit beyond, read in the input table at that distance less the stroke.
  EXPECT_NEAR(r.force[7], 300.0 + 190.0 / 1.99, 1e-9);
  // Negative dampings are cut to 0; the G point's damping is interpolated.
  EXPECT_NEAR(r.damp[2], 1.0 + 25.0 / 75.0, 1e-12);
  EXPECT_EQ(r.damp[6], 0.0);
  EXPECT_EQ(r.damp[7], 0.0);
  expect_ascending(r);
  EXPECT_EQ(output(), "");
}

TEST_F(PassiveTensionerTest, BandEdgesAndCorrectedInput) {
  // Stiffness below 1 and a negative pretension are corrected and written back.
  float pt_f = -3.0f, pt_k = 0.5f;
  Result r = run({0.0, 1.0, 2.0}, {10.0, 20.0, 30.0}, {0.0, 0.0, 0.0}, pt_f, pt_k, 2.0f);
  ASSERT_EQ(r.ierr, 0) << output();
  EXPECT_EQ(pt_k, 1.0f);
  EXPECT_EQ(pt_f, 0.0f);
  EXPECT_EQ(r.force[0], 0.0);  // G = 0: the first point, below the table
  EXPECT_EQ(r.force[1], 1.0);  // F = 1
  expect_ascending(r);

  // An input force within the separation of G moves G by it, away from that force.
  pt_f = 100.0f;
  pt_k = 50.0f;
  r = run({0.0, 1.0, 2.0, 3.0}, {0.0, 50.5, 120.0, 400.0}, {0.0, 0.0, 0.0, 0.0}, pt_f, pt_k,
          2.0f);
  ASSERT_EQ(r.ierr, 0) << output();
  EXPECT_EQ(r.force[1], 49.0);
  EXPECT_EQ(r.force[2], 50.5);
  EXPECT_NEAR(r.stroke[2], 1.5 / 50.0, 1e-12);
  expect_ascending(r);
}

TEST_F(PassiveTensionerTest, NoPointInsideTheBand) {
  float pt_f = 100.0f, pt_k = 50.0f;
  // F below the next input force: the F point strokes through the series stiffness.
  Result r = run({0.0, 1.0, 2.0}, {0.0, 10.0, 1000.0}, {0.0, 0.0, 0.0}, pt_f, pt_k, 2.0f);
  ASSERT_EQ(r.ierr, 0) << output();
  const double ks = 50.0 * 990.0 / (990.0 + 50.0);
  EXPECT_NEAR(r.stroke[3], 100.0 / ks, 1e-12);
  EXPECT_NEAR(r.dist[3], 1.0 + 140.0 / 990.0 + 2.0, 1e-12);
  expect_ascending(r);

  // G above the last input force: G and F both extrapolated, F with the full stroke.
  r = run({0.0, 1.0}, {0.0, 10.0}, {0.0, 0.5}, pt_f, pt_k, 2.0f);
  ASSERT_EQ(r.ierr, 0) << output();
  EXPECT_NEAR(r.dist[2], 5.0, 1e-12);
  EXPECT_NEAR(r.dist[3], 17.0, 1e-12);
  EXPECT_EQ(r.stroke[3], 2.0);
  EXPECT_NEAR(r.damp[3], 7.5, 1e-12);
  EXPECT_NEAR(r.dist[4], 18.0, 1e-12);
  EXPECT_NEAR(r.force[4], 160.0, 1e-9);
  expect_ascending(r);
}

TEST_F(PassiveTensionerTest, TestPrintAndFailure) {
  float pt_f = 100.0f, pt_k = 50.0f;
  Result r = run({0.0, 1.0, 2.0}, {0.0, 10.0, 1000.0}, {0.0, 0.0, 0.0}, pt_f, pt_k, 2.0f, 3);
  ASSERT_EQ(r.ierr, 0) << output();
  EXPECT_TRUE(shown("--- ENTERING ROUTINE  - P T C H A 1  -")) << output();
  EXPECT_TRUE(shown("\n\n           PT_F         PT_K        STROKE\n     "
                    "     100.000      50.000       2.000\n"))
      << output();
  EXPECT_TRUE(shown("\n           ORIGINAL characteristics\n")) << output();
  EXPECT_TRUE(shown("\n           dist0     force0        damp0\n"
                    "           0.0000      0.0000      0.0000\n"))
      << output();
  EXPECT_TRUE(shown("\n           Characteristics WITH tensioner\n")) << output();
  EXPECT_TRUE(shown("--- LEAVING ROUTINE   - P T C H A 1  -")) << output();

  // A table whose forces do not rise cannot be interpolated.
  clear_output();
  r = run({0.0, 1.0, 2.0}, {5.0, 5.0, 5.0}, {0.0, 0.0, 0.0}, pt_f, pt_k, 2.0f);
  EXPECT_EQ(r.ierr, -1);
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - PTCHA1\n *** AT OR NEAR LABEL  100")) << output();
}

}  // namespace
}  // namespace orva::passive_tensioner_test
