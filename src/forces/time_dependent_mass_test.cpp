#include "forces/time_dependent_mass.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "runadmin/sysdb_body.h"

namespace orva::time_dependent_mass_test {
namespace {

using I32 = std::int32_t;
using TdmTest = test_support::FolderConsoleTest;
namespace kt = sysdb::ktdm;
namespace rt = sysdb::rtdm;

constexpr std::array<double, 9> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// One body with one point mass at p, filled by the table (times, rates).
struct PointMass {
  std::vector<I32> kbdy = std::vector<I32>(140);
  std::vector<I32> ktdm = std::vector<I32>(kt::kWords);
  std::vector<double> rtdm;
  std::vector<float> mass = std::vector<float>(108);
  std::array<double, 6> statew{};
  PointMass(std::vector<double> times, std::vector<double> rates, double m0,
            std::array<double, 3> p = {0, 0, 0}, double mmax = 100.0) {
    const auto n = static_cast<I32>(times.size());
    rtdm.assign(static_cast<std::size_t>(rt::point_mass_words(n)), 0.0);
    const auto kb = layout::record_view(sysdb::kbdy::kLayout, View1{kbdy});
    kb(sysdb::kbdy::kTdmStart) = 1;
    kb(sysdb::kbdy::kTdmGroups) = 1;
    const auto k = layout::record_view(kt::kLayout, View1{ktdm});
    k(kt::kType) = kt::kPointMass;
    k(kt::NTTDM) = n;
    k(kt::kRealStart) = 1;
    k(kt::kTankOne) = 1;
    const auto r = layout::record_view(rt::kLayout, View1{rtdm});
    r(rt::XTDM) = p[0];
    r(rt::YTDM) = p[1];
    r(rt::ZTDM) = p[2];
    r(rt::kMinimum) = 0.0;
    r(rt::kMaximum) = mmax;
    r(rt::kDensity) = 1.0;
    r(rt::kInitialMass) = m0;
    for (I32 i = 1; i <= n; ++i) {
      r(rt::time_word(i)) = View1{times}(i);
      r(rt::rate_word(i, n)) = View1{rates}(i);
    }
  }
  I32 at(double t) {
    I32 ierr = 0;
    TDMASS(1, 0, 0, t, kIdentity, mass, kbdy, 1, statew, ktdm, rtdm, 1, 0, 6, 6, ierr);
    return ierr;
  }
  double m() const { return layout::record_view(rt::kLayout, View1{rtdm})(rt::kInitialMass); }
};

TEST_F(TdmTest, FillingFollowsTheTable) {
  PointMass pm({0.0, 10.0, 20.0}, {1.0, 2.0, -1.0}, 5.0);
  ASSERT_EQ(pm.at(4.0), 0);
  EXPECT_DOUBLE_EQ(pm.m(), 9.0);
  ASSERT_EQ(pm.at(4.0), 0);  // a second evaluation at the same time fills nothing
  EXPECT_DOUBLE_EQ(pm.m(), 9.0);
  ASSERT_EQ(pm.at(12.0), 0);  // across t = 10: 6 s at rate 1, 2 s at rate 2
  EXPECT_DOUBLE_EQ(pm.m(), 9.0 + 6.0 + 4.0);
  ASSERT_EQ(pm.at(30.0), 0);  // across t = 20: the last rate without end
  EXPECT_DOUBLE_EQ(pm.m(), 19.0 + 16.0 - 10.0);
  ASSERT_EQ(pm.at(29.0), 0);  // back in time: the rate times the negative difference
  EXPECT_DOUBLE_EQ(pm.m(), 26.0);
}

TEST_F(TdmTest, MassHeldAtItsLimitMovesAgainAfterTheNextBoundary) {
  PointMass pm({0.0, 10.0}, {5.0, -1.0}, 0.0, {0, 0, 0}, 20.0);
  ASSERT_EQ(pm.at(8.0), 0);
  EXPECT_DOUBLE_EQ(pm.m(), 20.0);
  ASSERT_EQ(pm.at(9.0), 0);
  EXPECT_DOUBLE_EQ(pm.m(), 20.0);
  ASSERT_EQ(pm.at(12.0), 0);  // cache 0 after the clip: only the rate from t = 10
  EXPECT_DOUBLE_EQ(pm.m(), 18.0);
}

TEST_F(TdmTest, TimeBeforeTheTableFails) {
  PointMass pm({1.0, 10.0}, {1.0, 1.0}, 5.0);
  EXPECT_EQ(pm.at(0.5), -1);
  EXPECT_TRUE(shown("TDMASS"));
  EXPECT_TRUE(shown("1100"));
}

TEST_F(TdmTest, MassMatrixIsTheParallelAxisTheorem) {
  const float x = 2.0f, y = -1.0f, z = 3.0f, m = 4.0f;
  PointMass pm({0.0}, {0.0}, m, {x, y, z});
  for (I32 w = 73; w <= 108; ++w) View1{pm.mass}(w) = static_cast<float>(w);  // fixed part
  ASSERT_EQ(pm.at(1.0), 0);
  // Expected full 6 x 6: [m I, -m S(r); m S(r), J], S(r) the cross-product matrix.
  const float s[3][3] = {{0, -z, y}, {z, 0, -x}, {-y, x, 0}};
  const float r[3] = {x, y, z};
  for (I32 i = 1; i <= 6; ++i) {
    for (I32 j = 1; j <= 6; ++j) {
      float e = 0;
      const int a = (i - 1) % 3, b = (j - 1) % 3;
      if (i <= 3 && j <= 3) e = a == b ? m : 0.0f;
      if (i > 3 && j <= 3) e = m * s[a][b];
      if (i <= 3 && j > 3) e = -m * s[a][b];
      if (i > 3 && j > 3) e = m * ((a == b ? x * x + y * y + z * z : 0.0f) - r[a] * r[b]);
      const I32 block = (i > 3 ? 1 : 0) + (j > 3 ? 2 : 0);
      const I32 w = 9 * block + 3 * b + a + 1;
      EXPECT_FLOAT_EQ(View1{pm.mass}(w), e + static_cast<float>(72 + w)) << i << "," << j;
    }
  }
}

TEST_F(TdmTest, GravityOfThePointMasses) {
  PointMass pm({0.0}, {0.0}, 2.0, {1.0, 0.0, 0.0});
  std::array<double, 6> f{};
  I32 ierr = 0;
  FOTDM(1, kIdentity, pm.kbdy, 1, pm.ktdm, pm.rtdm, 10.0f, f, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(f, (std::array<double, 6>{0, 0, -20, 0, 20, 0}));
  FOTDM(1, kIdentity, pm.kbdy, 0, pm.ktdm, pm.rtdm, 10.0f, f, 6, ierr);  // switched off
  EXPECT_EQ(f, (std::array<double, 6>{}));
}

// A tank of orientation code -1 (trim = -pitch): past 89.001 degrees the run stops.
TEST_F(TdmTest, SteepTrimOfATankStops) {
  const I32 n = 1;
  std::vector<I32> k(kt::kWords);
  std::vector<double> r(static_cast<std::size_t>(rt::tank_words(n, 1)));
  layout::record_view(kt::kLayout, View1{k})(kt::kType) = kt::kTank;
  layout::record_view(kt::kLayout, View1{k})(kt::NTTDM) = n;
  layout::record_view(kt::kLayout, View1{k})(kt::NPORT) = 1;
  layout::record_view(kt::kLayout, View1{k})(kt::kTankNumber) = 3;
  layout::record_view(rt::kLayout, View1{r})(rt::orientation_word(n)) = -1;
  const std::array<float, 6> pos = {0, 0, 0, 0, -89.5f / 57.29578f, 0};
  const std::array<float, 9> t = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  I32 ierr = 0;
  GETCOG(pos, 1, 1, t, k, r, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("     Abs. value of TRIM of TDM-tank can not exceed  89.00 degrees."));
  EXPECT_TRUE(shown("     Current trim of TDM-tank  3 is -89.50 degrees."));
  EXPECT_TRUE(shown("Modify orientation of TANK x-axis"));
}

// A box tank 2 x 3 x 4 centred on the tank position in x and y, its floor at the position's z,
// half filled with 12 of density 1: the liquid's centre lies 1 above the position.
TEST_F(TdmTest, LiquidCentreOfABoxTankAtRest) {
  const I32 n = 1;
  std::vector<I32> k(kt::kWords);
  std::vector<double> r(static_cast<std::size_t>(rt::tank_words(n, 1)));
  const auto kv = layout::record_view(kt::kLayout, View1{k});
  const auto rv = layout::record_view(rt::kLayout, View1{r});
  kv(kt::kType) = kt::kTank;
  kv(kt::NTTDM) = n;
  kv(kt::NPORT) = 1;
  kv(kt::kTankNumber) = 1;
  const std::array<double, 3> at = {3.0, -2.0, 1.5};
  for (I32 c = 1; c <= 3; ++c) {
    rv.at(rt::XTDM, c - 1) = View1{at}(c);
    for (I32 a = 1; a <= 3; ++a) rv(rt::axis_word(a, c, n)) = a == c ? 1.0 : 0.0;
  }
  rv(rt::kDensity) = 1.0;
  rv(rt::kInitialMass) = 12.0;
  rv(rt::kMaximum) = 100.0;
  rv(rt::orientation_word(n)) = -1;
  const std::array<double, 9> box = {2, 1, 0, 0, 0, 0, 2, 3, 4};  // type, sign, x, y, z, -, a, b, c
  for (I32 w = 1; w <= 9; ++w) rv.at(rt::portion_word(1, n), w - 1) = View1{box}(w);
  const std::array<float, 6> pos{};
  const std::array<float, 9> t = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const auto out = rt::centre_word(n);
  I32 ierr = 0;
  GETCOG(pos, 1, 1, t, k, r, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(rv(rt::kMaximum), 24.0, 24e-5);  // the building call caps the mass at the volume
  const std::array<double, 3> expected = {3.0, -2.0, 2.5};
  for (I32 c = 1; c <= 3; ++c) EXPECT_NEAR(rv.at(out, c - 1), View1{expected}(c), 1e-4) << c;
  const std::array<double, 3> built = {rv.at(out, 0), rv.at(out, 1), rv.at(out, 2)};
  kv(kt::kTankZero) = 1;
  GETCOG(pos, 1, 1, t, k, r, 6, ierr);
  ASSERT_EQ(ierr, 0);
  for (I32 c = 1; c <= 3; ++c) EXPECT_NEAR(rv.at(out, c - 1), View1{built}(c), 1e-5) << c;
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace orva::time_dependent_mass_test
