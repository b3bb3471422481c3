#include "turbines/vawt_section_frames.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "turbines/vawt_bem_helpers.h"

namespace orva::vawt_section_frames_test {
namespace {

using Test = test_support::FolderConsoleTest;
using vawt_bem::PREPVAWTBEMTIMESTEP;

// Element (i, j) of the frame of element e of ghost blade g, NE elements per blade.
double at(const std::vector<double>& t, int i, int j, int e, int g, int ne) {
  return t.at(static_cast<std::size_t>((i - 1) + 3 * (j - 1) + 9 * (e - 1) + 9 * ne * (g - 1)));
}

TEST_F(Test, StraightVerticalBladeTurnsWithTheGhostBlade) {
  // Two elements at radius 5 in the blade input frame (x out, y along the rotor axis).
  const std::vector<double> nodes{5, 0, 0, 5, 2.5, 0, 5, 5, 0};
  const std::vector<double> out{1, 0, 0, 1, 0, 0};
  const std::vector<double> twist{0.1, -0.2};
  std::vector<double> pitch(8);
  for (std::size_t k = 0; k < pitch.size(); ++k) pitch.at(k) = 0.01 * static_cast<double>(k);
  std::vector<double> t(9 * 2 * 4, 7.0);
  std::int32_t status = 3;
  PREPVAWTBEMTIMESTEP(2, 4, 0.3, pitch, twist, nodes, out, t, status);
  EXPECT_EQ(status, 3);
  for (int g = 1; g <= 4; ++g) {
    for (int e = 1; e <= 2; ++e) {
      // Quarter turn after one turn about the axis by outward azimuth plus twist and pitch.
      const double a = 0.3 + (g - 1) * M_PI / 2 + twist.at(e - 1) +
                       pitch.at(static_cast<std::size_t>(e - 1 + 2 * (g - 1)));
      const std::array<std::array<double, 3>, 3> expect{
          {{std::sin(a), -std::cos(a), 0}, {std::cos(a), std::sin(a), 0}, {0, 0, 1}}};
      for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
          EXPECT_NEAR(at(t, i, j, e, g, 2), expect.at(i - 1).at(j - 1), 1e-12) << g << e;
        }
      }
    }
  }
}

TEST_F(Test, LeaningElementTakesItsTilt) {
  // Span (1, 0, 1) at azimuth 0, outward along x: normal tilted by 45 degrees.
  const std::vector<double> nodes{5, 0, 0, 6, 1, 0}, out{1, 0, 0}, twist{0}, pitch{0};
  std::vector<double> t(9);
  std::int32_t status = 0;
  PREPVAWTBEMTIMESTEP(1, 1, 0.0, pitch, twist, nodes, out, t, status);
  const double h = std::sqrt(0.5);
  const std::array<double, 9> expect{0, h, h, -1, 0, 0, 0, -h, h};  // column first
  for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(t.at(k), expect.at(k), 1e-12) << k;
}

TEST_F(Test, ElementsWithoutANormalFail) {
  struct Case {
    std::vector<double> nodes, out;
  };
  const std::array<Case, 3> cases{{
      {{0, 0, 0, 0, 1, 0}, {0, 1, 0}},  // centre on the rotor axis
      {{5, 0, 0, 5, 0, 1}, {1, 0, 0}},  // horizontal, square to its outward direction
      {{5, 0, 0, 5, 0, 0}, {1, 0, 0}},  // no length
  }};
  const std::vector<double> twist{0}, pitch{0, 0};
  for (const Case& c : cases) {
    std::vector<double> t(18, 7.0);
    std::int32_t status = 0;
    PREPVAWTBEMTIMESTEP(1, 2, 0.0, pitch, twist, c.nodes, c.out, t, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(t.at(9), 7.0);
  }
  EXPECT_EQ(vawt_bem::vawt_error_log().count(vawt_bem::kDeepStallAngle), 3);
  // No ghost blades: nothing to do.
  std::vector<double> none;
  std::int32_t status = 0;
  PREPVAWTBEMTIMESTEP(1, 0, 0.0, none, twist, cases[0].nodes, cases[0].out, none, status);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace orva::vawt_section_frames_test
