#include "numerics/coordinate_transforms.h"

#include <gtest/gtest.h>

#include <array>

#include "numerics/rotations.h"

namespace orva {
namespace {

std::array<float, 9> rotation(float roll, float pitch, float yaw) {
  std::array<float, 9> t{};
  TRAMAT(std::array<float, 3>{roll, pitch, yaw}, t);
  return t;
}

TEST(Trglob, TurnsBodyComponentsIntoGlobalOnes) {
  std::array<float, 3> vg{};
  TRGLOB(rotation(0, 0, 0), std::array<float, 3>{1.5f, -2, 3}, vg);
  EXPECT_EQ(vg, (std::array<float, 3>{1.5f, -2, 3}));
  // Yaw 90 degrees: the body x axis points along global y.
  TRGLOB(rotation(0, 0, 1.5707963f), std::array<float, 3>{1, 0, 0}, vg);
  EXPECT_NEAR(vg[0], 0.0f, 1e-7f);
  EXPECT_NEAR(vg[1], 1.0f, 1e-7f);
  EXPECT_EQ(vg[2], 0.0f);
  // A general matrix, column by column, and the result written over the input.
  const std::array<float, 9> t = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<float, 3> v = {1, -1, 2};
  TRGLOB(t, v, v);
  EXPECT_EQ(v, (std::array<float, 3>{11, 13, 15}));
}

}  // namespace
}  // namespace orva
