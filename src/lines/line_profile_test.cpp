#include "lines/line_profile.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/allocation_probe.h"
#include "base/test_support.h"
#include "base/views.h"
#include "lines/catenary_test_records.h"
#include "lines/line_characteristic.h"

namespace orva::line_profile_test {
namespace {

using test_support::CatTestRecords;
using test_support::CatTestSpec;

// A two-level characteristic of the 700 m line (anchor at the origin, 100 m down) with its
// profiles saved, the line's profiles at word P = 3 of the store.
class LineProfileTest : public test_support::FolderConsoleTest {
 protected:
  static CatTestSpec spec() {
    CatTestSpec s;
    s.npth = 5;
    s.nptv = 2;
    s.vmin = -4.0f;
    s.vmax = 4.0f;
    s.save = 1;
    s.segments[0].nel = 10;
    return s;
  }
  void SetUp() override {
    FolderConsoleTest::SetUp();
    std::vector<float> zlev(2), xcopy(5), rwork(6);
    std::vector<std::int32_t> iwork(4);
    const std::array<float, 6> pos{}, env{9.81f, 1.025f};
    std::int32_t ierr = 9;
    CHARLI(line.k, line.r, line.profiles, pos, zlev, xcopy, 1.025f, env, iwork, rwork, 0, 6, ierr);
    ASSERT_EQ(ierr, 0) << output();
    View1{line.k}(line.rec.profile_start()) = 3;
    store.assign(2, -1.0f);
    store.insert(store.end(), line.profiles.begin(), line.profiles.end());
  }
  float dist(std::int32_t ih) const { return View1<const float>(line.r)(line.rec.dist_h(ih)); }
  float distv(std::int32_t iv) const { return View1<const float>(line.r)(line.rec.dist_v(iv)); }
  // Vector v (1..4) of the saved profile (iv, ih).
  std::vector<float> saved(std::int32_t iv, std::int32_t ih, std::int32_t v) const {
    const auto first = line.profiles.begin() + (line.rec.profile(iv, ih) - 1) + (v - 1) * 11;
    return {first, first + 11};
  }
  // GET_PROFILE with the fairlead at (x, y, z); the interval.
  std::int32_t profile_at(float x, float y, float z) {
    const std::array<float, 3> f{x, y, z}, a{0.0f, 0.0f, -100.0f};
    const View1<const float> r(line.r);
    return GET_PROFILE(f, a, 5, 2, r.span(line.rec.dist_h(1), 5), r.span(line.rec.dist_v(1), 2), 11,
                       line.profiles, xp, zp, tp, cosd, sind);
  }
  CatTestRecords line{spec()};
  std::vector<float> store;
  std::vector<float> xp = std::vector<float>(11), zp = std::vector<float>(11),
                     tp = std::vector<float>(10);
  float cosd = 0.0f, sind = 0.0f;
};

std::vector<float> first_n(const std::vector<float>& v, std::size_t n) {
  return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n)};
}

TEST_F(LineProfileTest, GridPointsEndsAndBetween) {
  // At a grid point: its own profile.
  EXPECT_EQ(profile_at(dist(3), 0.0f, distv(2) - 100.0f), 3);
  EXPECT_EQ(xp, saved(2, 3, 1));
  EXPECT_EQ(zp, saved(2, 3, 3));
  EXPECT_EQ(tp, first_n(saved(2, 3, 4), 10));
  EXPECT_EQ(cosd, 1.0f);
  EXPECT_EQ(sind, 0.0f);
  // Straight above the anchor: direction (1, 0) and the smallest distance's profile.
  EXPECT_EQ(profile_at(0.0f, 0.0f, distv(1) - 100.0f), 1);
  EXPECT_EQ(xp, saved(1, 1, 1));
  EXPECT_EQ(cosd, 1.0f);
  EXPECT_EQ(sind, 0.0f);
  // Beyond the last distance and above the top level: the last profile, unscaled.
  EXPECT_EQ(profile_at(0.0f, dist(5) + 50.0f, distv(2) - 90.0f), 4);
  EXPECT_EQ(xp, saved(2, 5, 1));
  EXPECT_EQ(tp, first_n(saved(2, 5, 4), 10));
  EXPECT_EQ(cosd, 0.0f);
  EXPECT_EQ(sind, 1.0f);
  // Half way between two points and two levels: the mean of the four.
  const float h = 0.5f * (dist(2) + dist(3)), v = 0.5f * (distv(1) + distv(2));
  EXPECT_EQ(profile_at(-h, 0.0f, v - 100.0f), 2);
  EXPECT_EQ(cosd, -1.0f);
  for (std::size_t i = 0; i < 11; ++i) {
    const float mean = 0.25f * (saved(1, 2, 3)[i] + saved(1, 3, 3)[i] + saved(2, 2, 3)[i] +
                                saved(2, 3, 3)[i]);
    EXPECT_NEAR(zp[i], mean, 1e-3f) << i;
  }
}

TEST_F(LineProfileTest, NodesInGlobalAxesWithoutAllocating) {
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  const std::array<float, 3> fairlead{dist(4) * c, dist(4) * s, distv(1) - 100.0f};
  std::vector<float> w1(11), w2(11), w3(11);
  std::vector<double> xyz(33), tens(10);
  std::int32_t nnode = 0, ierr = 9;
  const std::int64_t allocations = allocation_probe::count([&] {
    CALPRO(line.k, line.r, fairlead, store, w1, w2, w3, xyz, tens, nnode, 1000.0f, 6, ierr);
  });
  EXPECT_EQ(allocations, 0);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(nnode, 11);
  const std::vector<float> x = saved(1, 4, 1), z = saved(1, 4, 3), t = saved(1, 4, 4);
  for (std::int32_t i = 1; i < 11; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    EXPECT_NEAR(xyz[3 * k], x[k] * c, 1e-3) << i;
    EXPECT_NEAR(xyz[3 * k + 1], x[k] * s, 1e-3) << i;
    EXPECT_EQ(xyz[3 * k + 2], z[k]) << i;
    EXPECT_NEAR(tens[k], 1000.0 * t[k], 1e-3 * tens[k]) << i;
  }
  for (std::size_t d = 0; d < 3; ++d) EXPECT_EQ(xyz[30 + d], fairlead[d]);

  // A line that saved no profiles is refused.
  View1{line.k}(line.rec.profile_flag()) = 0;
  CALPRO(line.k, line.r, fairlead, store, w1, w2, w3, xyz, tens, nnode, 1000.0f, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(nnode, 0);
  EXPECT_EQ(output(), "\n *** ERROR RETURN FROM ROUTINE - CALPRO\n *** AT OR NEAR LABEL  100, IERR "
                      "=   -1   ***\n\n");
}

}  // namespace
}  // namespace orva::line_profile_test
