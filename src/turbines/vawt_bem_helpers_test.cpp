/*
 * Checks the vector helpers on small hand-worked operands, then how mismatched sizes are treated.
 * Outputs are filled with 7 beforehand where zeros are expected, so an untouched element shows.
 * Both error logs are read, since a failure must reach the vertical-axis one and leave the
 * horizontal-axis one at 0.
 */
#include "turbines/vawt_bem_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/test_support.h"

namespace orva::vawt_bem_helpers_test {
namespace {

using Test = test_support::FolderConsoleTest;
using namespace orva::vawt_bem;

TEST_F(Test, ProductsOfMatchingSizes) {
  // A = [1 2 3; 4 5 6] stored column first; A (1,1,1) = (6, 15).
  const std::array<double, 6> a{1, 4, 2, 5, 3, 6};
  const std::array<double, 3> x{1, 1, 1};
  std::array<double, 2> y{7, 7};
  MATVECMULT(y, Matrix1<const double>(a, 2, 3), x, 2);
  EXPECT_EQ(y, (std::array<double, 2>{6, 15}));
  // A times [1 0; 0 1; 1 1] = [4 5; 10 11].
  const std::array<double, 6> b{1, 0, 1, 0, 1, 1};
  std::array<double, 4> c{};
  MATMATMULT(Matrix1<double>(c, 2, 2), Matrix1<const double>(a, 2, 3),
             Matrix1<const double>(b, 3, 2), 2, 2);
  // Column first as well: (4, 10) is the first column of the product, (5, 11) the second.
  EXPECT_EQ(c, (std::array<double, 4>{4, 10, 5, 11}));
  EXPECT_EQ(DOT(std::array<double, 3>{1, 2, 3}, std::array<double, 3>{4, -5, 6}), 12.0);
  std::array<double, 3> z{};
  CROSS(z, std::array<double, 3>{1, 0, 0}, std::array<double, 3>{0, 1, 0});
  EXPECT_EQ(z, (std::array<double, 3>{0, 0, 1}));
  EXPECT_EQ(MAGNITUDE(std::array<double, 2>{3, 4}), 5.0);
  EXPECT_EQ(MAGNITUDE(std::span<const double>()), 0.0);
  EXPECT_EQ(vawt_error_log().count(kVectorLengths), 0);
}

TEST_F(Test, MismatchedMatricesGiveZeroAndCountNothing) {
  const std::vector<double> a(9, 1.0);
  std::array<double, 3> y{7, 7, 7};
  MATVECMULT(y, Matrix1<const double>(a, 3, 3), std::array<double, 2>{1, 1}, 3);
  EXPECT_EQ(y, (std::array<double, 3>{0, 0, 0}));
  std::array<double, 9> c;
  c.fill(7);
  MATMATMULT(Matrix1<double>(c, 3, 3), Matrix1<const double>(a, 3, 3),
             Matrix1<const double>(a, 3, 3), 3, 2);
  // n = 2 differs from the 3 columns of B, so the zeros go to C(1:3, 1:2), the first 6 stored
  // values; the third column lies outside the requested size and keeps its 7.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(c.at(i), 0.0);
  for (std::size_t i = 6; i < 9; ++i) EXPECT_EQ(c.at(i), 7.0);
  EXPECT_EQ(vawt_error_log().count(1), 0);
  EXPECT_EQ(vawt_error_log().count(kVectorLengths), 0);
}

TEST_F(Test, MismatchedVectorsGiveZeroAndCountError2InTheirOwnLog) {
  EXPECT_EQ(DOT(std::span<const double>(), std::span<const double>()), 0.0);
  EXPECT_EQ(DOT(std::array<double, 2>{1, 2}, std::array<double, 3>{1, 2, 3}), 0.0);
  std::array<double, 3> z{7, 7, 7};
  CROSS(z, std::array<double, 4>{1, 2, 3, 4}, std::array<double, 4>{4, 3, 2, 1});
  EXPECT_EQ(z, (std::array<double, 3>{0, 0, 0}));
  // The two DOT calls and the CROSS call count once each; the operands of length 4 agree with each
  // other but are still not 3 long.
  EXPECT_EQ(vawt_error_log().count(kVectorLengths), 3);
  EXPECT_EQ(hawt_error_log().count(kVectorLengths), 0);
}

TEST_F(Test, TheLogPrintsItsDeepStallText) {
  LOGERROR(vawt_error_log(), kDeepStallAngle);
  WRITEERRORS(vawt_error_log(), 6);
  const std::string text = "Deep-stall AOA is outside reasonable bounds.";
  EXPECT_EQ(output(), "\n The aerodynamics module has encountered the following errors:\n\n\n\n " +
                          text + std::string(70 - text.size(), ' ') + " :   1 occurrences\n\n");
  EXPECT_EQ(hawt_error_log().count(kDeepStallAngle), 0);
  restart();
  EXPECT_EQ(vawt_error_log().count(kDeepStallAngle), 0);
  // The restart clears the counts, and the log is built again with its own last text.
  EXPECT_EQ(vawt_error_log().text(kDeepStallAngle), text);
}

}  // namespace
}  // namespace orva::vawt_bem_helpers_test
