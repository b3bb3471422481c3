#include "signal/directional_spreading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/test_support.h"

namespace orva::directional_spreading_test {
namespace {

using SirfacTest = test_support::FolderConsoleTest;

constexpr float kPi = 3.1415927f;

TEST_F(SirfacTest, CosPowerDirectionsNormalisedByTheSum) {
  const float theta0 = 1.0f;
  std::int32_t ndir = 3, ierr = 5;
  std::vector<float> dirs(9), fac(3);
  SIRFAC(1, std::vector<float>{theta0, 2.0f}, ndir, dirs, fac, 1, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ndir, 3);
  const float expected_dirs[] = {theta0 - kPi / 4, theta0, theta0 + kPi / 4};
  const float expected_fac[] = {0.25f, 0.5f, 0.25f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(dirs[i], expected_dirs[i], 1e-6f);
    EXPECT_NEAR(dirs[3 + i], std::sin(expected_dirs[i]), 1e-6f);
    EXPECT_NEAR(dirs[6 + i], std::cos(expected_dirs[i]), 1e-6f);
    EXPECT_NEAR(fac[i], expected_fac[i], 1e-6f);
  }
  EXPECT_EQ(output(), "");
}

TEST_F(SirfacTest, OneDirection) {
  struct Case {
    std::int32_t ispr, ndir, imeth;
  };
  // No direction asked: one; the unidirectional code: one; a single direction integrated over
  // nothing keeps its weight.
  for (const Case& c : {Case{1, 0, 1}, Case{0, 4, 1}, Case{1, 1, 2}, Case{2, 0, 2}}) {
    std::int32_t ndir = c.ndir, ierr = 5;
    std::vector<float> dirs(12, 9.0f), fac(4, 9.0f);
    SIRFAC(c.ispr, std::vector<float>{0.7f, 4.0f}, ndir, dirs, fac, c.imeth, 0, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ndir, 1);
    EXPECT_FLOAT_EQ(dirs[0], 0.7f);
    EXPECT_FLOAT_EQ(dirs[1], std::sin(0.7f));
    EXPECT_FLOAT_EQ(dirs[2], std::cos(0.7f));
    EXPECT_EQ(fac[0], 1.0f);
  }
  // A negative code changes nothing.
  std::int32_t ndir = 4, ierr = 5;
  std::vector<float> dirs(12, 9.0f), fac(4, 9.0f);
  SIRFAC(-1, std::vector<float>{0.7f, 4.0f}, ndir, dirs, fac, 1, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(ndir, 4);
  EXPECT_EQ(dirs, std::vector<float>(12, 9.0f));
  EXPECT_EQ(fac, std::vector<float>(4, 9.0f));
  EXPECT_EQ(output(), "");
}

TEST_F(SirfacTest, DensityIntegratesToOne) {
  std::int32_t ndir = 9, ierr = 0;
  std::vector<float> dirs(27), fac(9);
  SIRFAC(1, std::vector<float>{2.0f, 3.0f}, ndir, dirs, fac, 2, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  float integral = 0.0f;
  for (std::size_t i = 1; i < 9; ++i)
    integral += (dirs[i] - dirs[i - 1]) * (fac[i] + fac[i - 1]) / 2;
  EXPECT_NEAR(integral, 1.0f, 1e-6f);
  EXPECT_NEAR(fac[4] / fac[0], 1.0f / std::pow(std::cos(4 * kPi / 10), 3.0f), 1e-3f);
}

TEST_F(SirfacTest, WeightsThatVanishCannotBeNormalised) {
  std::int32_t ndir = 2, ierr = 0;
  std::vector<float> dirs(6), fac(2);
  SIRFAC(1, std::vector<float>{0.0f, 1e6f}, ndir, dirs, fac, 1, 0, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(fac, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_TRUE(shown("ERROR RETURN FROM ROUTINE - SIRFAC - ***\n   *** AT OR NEAR LABEL  230"))
      << output();
}

}  // namespace
}  // namespace orva::directional_spreading_test
