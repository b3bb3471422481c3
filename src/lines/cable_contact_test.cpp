#include "lines/cable_contact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orva::cable_contact_test {
namespace {

TEST(CableContact, OnePointSpringIsLinearAboutItsPoint) {
  // Node 1's x freedom on equation 1; type 1 one point: force slope -1000 at 0.
  const std::vector<double> x = {0.1, 0.0, 0.0};
  std::vector<double> band = {5.0, 0.0, 0.0};
  std::vector<double> r(3, 0.0);
  SPRISK(1, std::vector<std::int32_t>{1, 1}, std::vector<std::int32_t>{1, 1},
         std::vector<double>{-1000.0, 0.0}, 3, x, std::vector<std::int32_t>{1, 2, 3}, band, r);
  EXPECT_NEAR(r[0], -100.0, 1e-9);
  EXPECT_DOUBLE_EQ(band[0], 1005.0);
  // A rising table still adds the magnitude of its slope; a freedom without equation is left.
  double f = 0, k = 0;
  DSPRIFO(2, std::vector<double>{0.0, 1.0}, std::vector<double>{0.0, 50.0}, 0.5, f, k);
  EXPECT_DOUBLE_EQ(f, 25.0);
  EXPECT_DOUBLE_EQ(k, 50.0);
  SPRISK(1, std::vector<std::int32_t>{1, 1}, std::vector<std::int32_t>{1, 1},
         std::vector<double>{-1000.0, 0.0}, 3, x, std::vector<std::int32_t>{0, 2, 3}, band, r);
  EXPECT_DOUBLE_EQ(band[0], 1005.0);
}

TEST(CableContact, BottomPushesBackAlongItsUnitNormal) {
  // Bottom z = -100 with normals of several lengths; node 1 on the plane, node 2 below, node 3
  // in the water.
  const std::vector<double> x = {0, 0, -100, 0, 0, -100.5, 0, 0, -99};
  for (const double len : {1.0, 0.2, 7.0}) {
    std::vector<double> band(9 * 3, 0.0);
    std::vector<double> r(9, 0.0);
    std::vector<std::int32_t> eqn = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    BOTCONT(3, 9, eqn, x, 0, 0, len, 100 * len, 1000.0, band, r);
    EXPECT_DOUBLE_EQ(band[2], 1000.0) << len;  // node 1 on the bottom: full stiffness
    EXPECT_EQ(r[2], 0.0);                      // and no force
    EXPECT_NEAR(band[5], 1000.0, 1e-9);
    EXPECT_NEAR(r[5], 500.0, 1e-9);
    EXPECT_EQ(band[8], 0.0);
    EXPECT_EQ(r[8], 0.0);
  }
  std::vector<double> band(27, 0.0), r(9, 0.0);
  BOTCONT(3, 9, std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}, x, 0, 0, 1, 100, 0.0, band,
          r);
  EXPECT_EQ(r[5], 0.0);
}

TEST(CableContact, ElementsOnTheBottom) {
  const std::vector<double> x = {0, 0, -100, 0, 0, -90, 0, 0, -80, 0, 0, -100};
  std::vector<std::int32_t> flags = {0, 1, 2};
  BOTLOAD(4, 3, std::vector<std::int32_t>{1, 2, 2, 3, 3, 4}, x, 0, 0, 1, 100, 0.01, flags);
  EXPECT_EQ(flags, (std::vector<std::int32_t>{1, 0, 2}));
}

TEST(CableContact, BodyForces) {
  float fx = 0, fy = 0, fz = 0;
  BDYFOR3(1, 0, 0, 10, 4, 2, 0.0f, fx, fy, fz);
  EXPECT_EQ(fx, 0.0f);
  EXPECT_EQ(fz, -10.0f);
  BDYFOR3(0, 0, 0, 10, 4, 2, -5.0f, fx, fy, fz);
  EXPECT_EQ(fz, -6.0f);
  BDYFOR3(3, 4, 0, 10, 4, 2, -5.0f, fx, fy, fz);
  EXPECT_FLOAT_EQ(fx, 2 * 25 * 0.6f);
  EXPECT_FLOAT_EQ(fy, 2 * 25 * 0.8f);
  // Through the body loop, with one current row and a node whose z freedom is fixed.
  std::vector<double> r(2, 0.0);
  ABODY3(std::vector<double>{0, 0, -5}, std::vector<float>{3}, std::vector<float>{4},
         std::vector<float>{0}, std::vector<float>{0}, 1, 1, std::vector<std::int32_t>{1, 2, 0}, 1,
         std::vector<std::int32_t>{1, 1}, std::vector<float>{10, 4, 2}, r);
  EXPECT_FLOAT_EQ(static_cast<float>(r[0]), 30.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(r[1]), 40.0f);
}

}  // namespace
}  // namespace orva::cable_contact_test
