#include "tanks/level_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "tanks/tank_entry.h"
#include "tanks/tank_model.h"

namespace orva::level_search_test {
namespace {

using LevelSearch = test_support::FolderConsoleTest;

TEST_F(LevelSearch, PlaneThroughThreePoints) {
  struct Case {
    std::array<float, 9> p;
    std::array<double, 4> plane;
  };
  const std::vector<Case> cases = {
      {{1, 0, 0, 1, 1, 0, 1, 0, 1}, {100, 0, 0, 100}},      // x = 1, scaled to D = 100
      {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 0}},          // z = 0 through the origin
      {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {100, 100, 100, 100}},  // x + y + z = 1
      {{0, 0, 2, 1, 0, 2, 0, 1, 3}, {0, -50, 50, 100}},     // z - y = 2
      {{10000, 0, 0, 1, 1, 0, 1, 0, 1}, {0, 0, 0, 0}},      // undefined
  };
  for (const Case& c : cases) {
    std::array<double, 4> got{};
    const auto& p = c.p;
    EQPLAN(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], got[0], got[1], got[2], got[3]);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.plane[i], 1e-9) << i;
  }
}

TEST_F(LevelSearch, FreeSurfaceSlopesAndALowDensity) {
  const std::vector<std::int32_t> type = {2}, add = {1};
  const std::vector<float> box = {0, 10, 0, 5, 10, -5, 0};
  std::array<float, 3> cog{};
  float vol = 0.0f;
  std::int32_t ierr = 0;
  CALCCOG5(1, 1, 0, 5, 1, 0, 1, 1, 0, 0, type, add, box, cog, vol, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const float heel = 10.0f, trim = 5.0f;
  const float incl = 300.0f * std::tan(trim * 3.1415927f / 180.0f);
  float rho = 0.05f, w = 0, x = 0, y = 0, z = 0;
  std::int32_t status = -5;
  TANKWGT(1, incl, heel, 0.0f, 1, rho, 3.0f * 1.025f, 1, 5, 0, 0, w, x, y, z, status, 0, 2);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(rho, 1.025f);  // written back
  const std::array<double, 4>& f = tank_model().FSPLAN;
  const double d = M_PI / 180.0;
  EXPECT_NEAR(-f[1] / f[2], std::tan(heel * d), 1e-5);                        // dz/dy
  EXPECT_NEAR(-f[0] / f[2], -std::tan(trim * d) / std::cos(heel * d), 1e-5);  // dz/dx
  // Level 3 (the level passed over the density) set off from the reference point (5, 0, 0)
  // normal to the heeled surface and stretched by the trim: at x = 5, y = 0 the surface lies
  // 3 sqrt(1 + tx^2) / cos(heel) high, tx the x slope.
  const double zref = (f[3] - f[0] * 5.0) / f[2];
  const double tx = std::tan(trim * d) / std::cos(heel * d);
  EXPECT_NEAR(zref, 3.0 * std::sqrt(1 + tx * tx) / std::cos(heel * d), 1e-4);
  EXPECT_NEAR(w / 1.025f, 100.0f * zref, 0.05f);
  // A compartment outside 1..NCOMP holds nothing.
  TANKWGT(1, incl, heel, 0.0f, 2, rho, 3.0f, 1, 5, 0, 0, w, x, y, z, status, 0, 2);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(w, 0.0f);
}

}  // namespace
}  // namespace orva::level_search_test
