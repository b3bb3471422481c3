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

TEST(Trloc, TurnsGlobalComponentsBackIntoBodyAxes) {
  // The transposed product, also written over its input.
  const std::array<float, 9> t = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<float, 3> v = {1, -1, 2};
  TRLOC(t, v, v);
  EXPECT_EQ(v, (std::array<float, 3>{5, 11, 17}));
  // A rotation undoes TRGLOB.
  const std::array<float, 9> r = rotation(0.1f, -0.2f, 0.7f);
  std::array<float, 3> g{}, b{};
  TRGLOB(r, std::array<float, 3>{3, -4, 5}, g);
  TRLOC(r, g, b);
  EXPECT_NEAR(b[0], 3.0f, 1e-5f);
  EXPECT_NEAR(b[1], -4.0f, 1e-5f);
  EXPECT_NEAR(b[2], 5.0f, 1e-5f);
}

}  // namespace
}  // namespace orva
