#include "turbines/vawt_stall_parameters.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/test_support.h"
#include "turbines/vawt_bem_helpers.h"
#include "turbines/vawt_bem_state.h"

namespace orva::vawt_stall_parameters_test {
namespace {

using namespace orva::vawt_bem;

// One element with two Reynolds blocks (0 and 1e8) of the same lift curve at four angles.
class Stall : public test_support::FolderConsoleTest {
 protected:
  void tables(const std::vector<double>& angles, const std::vector<double>& cl,
              std::int32_t blocks = 2) {
    std::int32_t status = 0;
    VAWTBEMVARIABLES_INIT(1, 1, 7, 2, 4, 6, status);
    ASSERT_EQ(status, 0);
    VawtBemState& s = vawt_bem_state();
    s.NREBLOCKS = {blocks};
    s.NAOAPOINTS = {4, 4};
    s.RENUMBERS = {0.0, 1e8};
    s.AOATABLE = angles;
    s.AOATABLE.insert(s.AOATABLE.end(), angles.begin(), angles.end());
    s.CLTABLE = cl;
    s.CLTABLE.insert(s.CLTABLE.end(), cl.begin(), cl.end());
  }
  std::int32_t run(std::int32_t mode = 0) {
    std::int32_t status = 0;
    INITIALIZEDYNAMICSTALL(1e6, vawt_bem_state().tables().element(1), alpha0, slopes, limits,
                           mode, status);
    return status;
  }
  std::int32_t count(std::int32_t n) { return vawt_error_log().count(n); }
  double alpha0 = 7;
  std::array<double, 2> slopes{7, 7}, limits{7, 7};
};

// 0.1 per degree to +-15, then falling 0.05 per degree to +-0.25 at +-40: the line
// Cl = 0.1 alpha / 4 meets 2.25 - 0.05 alpha at 30.
const std::vector<double> kAngles{-40, -15, 15, 40};

TEST_F(Stall, ParametersOnTheLiftCurve) {
  tables(kAngles, {-0.25, -1.5, 1.5, 0.25});
  EXPECT_EQ(run(), 0);
  EXPECT_NEAR(alpha0, 0.0, 0.001);
  EXPECT_NEAR(slopes[0], 0.1, 1e-4);
  EXPECT_NEAR(slopes[1], 0.1, 1e-4);
  EXPECT_NEAR(limits[0], 30.0, 0.005);
  EXPECT_NEAR(limits[1], -30.0, 0.005);
  EXPECT_EQ(count(kDynamicStall) + count(kZeroLiftAngle) + count(kDeepStallAngle), 0);
}

TEST_F(Stall, FlatSideGetsNoDeepStallAngle) {
  tables({-40, 0, 15, 40}, {0, 0, 1.5, 0.25});
  EXPECT_EQ(run(), 0);
  EXPECT_NEAR(limits[0], 30.0, 0.005);
  EXPECT_EQ(limits[1], 0.0);
}

TEST_F(Stall, FailuresOfTheLiftCurveMode) {
  // Negative lift at 5 degrees: the bracket walks past 20 degrees.
  tables(kAngles, {0.25, 1.5, -1.5, -0.25});
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(count(kZeroLiftAngle), 1);
  EXPECT_EQ(count(kDynamicStall), 0);
  // A single block: the first look-up fails.
  restart();
  tables(kAngles, {-0.25, -1.5, 1.5, 0.25}, 1);
  EXPECT_EQ(run(), -2);
  EXPECT_EQ(count(kOutsideLibrary), 1);
  EXPECT_EQ(count(kDynamicStall), 1);
}

TEST_F(Stall, TableModeInterpolatesInReynoldsNumber) {
  tables(kAngles, {-0.25, -1.5, 1.5, 0.25});
  VawtBemState& s = vawt_bem_state();
  s.RENUMBERS = {0.0, 4e6};  // 1e6 is a quarter of the way
  s.ALPHA0TABLE = {-1, -3};
  s.SLOPETABLE = {0.1, 0.3, 0.08, 0.12};     // above per block, then below
  s.STALLLIMITTABLE = {20, 28, -20, -24};    // upper per block, then lower
  EXPECT_EQ(run(1), 0);
  EXPECT_NEAR(alpha0, -1.5, 1e-12);
  EXPECT_NEAR(slopes[0], 0.15, 1e-12);
  EXPECT_NEAR(slopes[1], 0.09, 1e-12);
  EXPECT_NEAR(limits[0], 22.0, 1e-12);
  EXPECT_NEAR(limits[1], -21.0, 1e-12);
  s.NREBLOCKS = {1};
  EXPECT_EQ(run(1), -2);
  EXPECT_EQ(count(kOutsideLibrary) + count(kDynamicStall), 0);
}

}  // namespace
}  // namespace orva::vawt_stall_parameters_test
