#include "turbines/vawt_description.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "turbines/vawt_bem_helpers.h"
#include "turbines/vawt_bem_state.h"
#include "turbines/vawt_section_frames.h"

namespace orva::vawt_description_test {
namespace {

using I32 = std::int32_t;
using Node = std::array<double, 3>;  // radius, vertical position, offset

constexpr double kPi = 3.141592653589793;

class Description : public test_support::FolderConsoleTest {
 protected:
  // A blade of the nodes given on NG stations; the status of the geometry.
  I32 build(I32 ng, const std::vector<Node>& nodes) {
    const I32 ne = static_cast<I32>(nodes.size()) - 1;
    I32 status = 0;
    const std::vector<float> rrec = {-1.0f};
    INIT_ORVA2VAWTBEM_VARIABLES(3, ne, ng, rrec, 6, status);
    VAWTBEMVARIABLES_INIT(ne, ng, 7 * ne * ng, 1, 1, 6, status);
    EXPECT_EQ(status, 0);
    Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
    const Matrix1<double> coord(v.NODECOORD, 3, ne + 1);
    for (I32 n = 1; n <= ne + 1; ++n) {
      const View1<const double> node(View1<const Node>(nodes)(n));
      for (I32 c = 1; c <= 3; ++c) coord(c, n) = node(c);
    }
    std::fill(v.CHORD.begin(), v.CHORD.end(), 0.5);
    aspect_ = build_vawt_geometry(true, status);
    return status;
  }
  // The 3 x 3 frame of element e at station (or ghost blade) k in a (3, 3, NE, NG) array.
  static Matrix1<const double> frame(const std::vector<double>& all, I32 e, I32 k, I32 ne) {
    return Matrix1<const double>(View1<const double>(all).part(9 * (e - 1 + (k - 1) * ne) + 1, 9).all(), 3, 3);
  }
  static void expect_rotation(const Matrix1<const double>& a, const std::string& where) {
    for (I32 i = 1; i <= 3; ++i) {
      for (I32 j = 1; j <= 3; ++j) {
        double dot = 0;
        for (I32 m = 1; m <= 3; ++m) dot += a(i, m) * a(j, m);
        EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << where;
      }
    }
    const double det = a(1, 1) * (a(2, 2) * a(3, 3) - a(2, 3) * a(3, 2)) -
                       a(1, 2) * (a(2, 1) * a(3, 3) - a(2, 3) * a(3, 1)) +
                       a(1, 3) * (a(2, 1) * a(3, 2) - a(2, 2) * a(3, 1));
    EXPECT_NEAR(det, 1.0, 1e-12) << where;
  }
  double aspect_ = 0.0;
};

// A straight vertical blade at radius 5: the stations stand at 135, 225, 315 and 45 degrees,
// the normals point outward, and each frame is S1 S4(theta): the station's outward direction
// third, the rotor axis second.
TEST_F(Description, StraightBladeStations) {
  ASSERT_EQ(build(4, {{5, 0, 0}, {5, 2.5, 0}, {5, 5, 0}}), 0);
  const Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
  EXPECT_DOUBLE_EQ(v.BLADELENGTH, 5.0);
  EXPECT_DOUBLE_EQ(aspect_, 25.0 / 2.5);
  EXPECT_EQ(v.MIDDISTANCE, (std::vector<double>{1.25, 1.25}));
  const Matrix1<const double> direction(v.ELEMDIRECTION, 3, 2);
  // Element 1: centre (5, 1.25) pushed out to the mean of 5 and sqrt(31.25).
  const double mean = 0.5 * (5.0 + std::sqrt(31.25)), reach = std::sqrt(25 + 1.5625);
  EXPECT_NEAR(direction(1, 1), 5 * mean / reach, 1e-12);
  EXPECT_NEAR(direction(2, 1), 1.25 * mean / reach, 1e-12);
  EXPECT_GT(direction(1, 1), 5.0);
  EXPECT_DOUBLE_EQ(v.ROTORRADIUS, std::max(direction(1, 1), direction(1, 2)));
  const Matrix1<const double> pos(v.STATIONPOS, 3, 8), normal(vawt_bem_state().STATIONNORMAL, 3, 8);
  const std::array<double, 4> degrees = {135, 225, 315, 45};
  for (I32 k = 1; k <= 4; ++k) {
    const double theta = View1<const double>(degrees)(k) * kPi / 180;
    for (I32 e = 1; e <= 2; ++e) {
      const I32 j = e + (k - 1) * 2;
      EXPECT_NEAR(std::atan2(pos(2, j), pos(1, j)), std::atan2(std::sin(theta), std::cos(theta)), 1e-12);
      EXPECT_NEAR(pos(3, j), direction(2, e), 1e-12);
      EXPECT_NEAR(normal(1, j), std::cos(theta), 1e-12);
      EXPECT_NEAR(normal(2, j), std::sin(theta), 1e-12);
      EXPECT_NEAR(normal(3, j), 0.0, 1e-12);
      // S1 S4(theta) by rows: (-s, c, 0), (0, 0, 1), (c, s, 0).
      const Matrix1<const double> t = frame(v.TSTATION, e, k, 2);
      const double c = std::cos(theta), s = std::sin(theta);
      const std::array<std::array<double, 3>, 3> expected = {{{-s, c, 0}, {0, 0, 1}, {c, s, 0}}};
      for (I32 i = 1; i <= 3; ++i) {
        const View1<const double> row(View1<const std::array<double, 3>>(expected)(i));
        for (I32 m = 1; m <= 3; ++m) EXPECT_NEAR(t(i, m), row(m), 1e-12) << k;
      }
    }
  }
}

// Nodes on a circle of radius 4 about the frame's origin: every outward direction lies on it
// too. A curved, offset blade keeps every station and section frame a rotation.
TEST_F(Description, CurvedBladeFrames) {
  std::vector<Node> nodes;
  for (int n = 0; n <= 6; ++n) {
    const double a = -1.2 + 0.4 * n;
    nodes.push_back({4 * std::cos(a), 4 * std::sin(a), 0.0});
  }
  ASSERT_EQ(build(6, nodes), 0);
  const Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
  const Matrix1<const double> direction(v.ELEMDIRECTION, 3, 6);
  for (I32 e = 1; e <= 6; ++e) EXPECT_NEAR(vawt_bem::MAGNITUDE(direction.column(e).all()), 4.0, 1e-12);

  // A troposkien-like blade with a swept offset.
  nodes = {{0.5, -4, 0.3}, {2.5, -2.5, 0.6}, {3.2, 0, 0.8}, {2.4, 2.6, 0.5}, {0.6, 4, 0.2}};
  I32 status = 0;
  DEALLOC_VAWTBEM_VARIABLES(6, status);
  ASSERT_EQ(build(8, nodes), 0);
  Orva2VawtBemVariables& w = ORVA2VAWTBEM_VARIABLES();
  vawt_bem::PREPVAWTBEMTIMESTEP(4, 8, 0.7, w.GHOSTPITCH, w.ELEMTWIST, w.NODECOORD,
                                w.ELEMDIRECTION, w.TSECTION, status);
  ASSERT_EQ(status, 0);
  for (I32 k = 1; k <= 8; ++k) {
    for (I32 e = 1; e <= 4; ++e) {
      expect_rotation(frame(w.TSTATION, e, k, 4), "station " + std::to_string(k));
      expect_rotation(frame(w.TSECTION, e, k, 4), "ghost blade " + std::to_string(k));
    }
  }
}

// A blade element whose centre lies on the rotor axis has no outward normal: error 53, -1 and
// nothing printed. A blade wholly at negative radius has rotor radius 0.
TEST_F(Description, DegenerateBlades) {
  INITERRORLOG(vawt_bem::vawt_error_log());
  EXPECT_EQ(build(4, {{-1, 0, 0}, {1, 0, 0}}), -1);
  EXPECT_EQ(vawt_bem::vawt_error_log().count(53), 1);
  EXPECT_EQ(output(), "");
  I32 status = 0;
  DEALLOC_VAWTBEM_VARIABLES(6, status);
  EXPECT_EQ(build(4, {{-5, 0, 0}, {-5, 3, 0}}), 0);
  EXPECT_EQ(ORVA2VAWTBEM_VARIABLES().ROTORRADIUS, 0.0);
}

// The description is made once: a second one is refused at its first array; the release
// frees it and the model state, after which both are made again.
TEST_F(Description, MadeOnceUntilReleased) {
  const std::vector<float> rrec = {0.8f};
  I32 status = 0;
  INIT_ORVA2VAWTBEM_VARIABLES(3, 4, 12, rrec, 6, status);
  ASSERT_EQ(status, 0);
  const Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
  EXPECT_EQ(v.NSTATES, 7 * 4 * 12);
  EXPECT_EQ(v.TIPLOSSFACTOR, static_cast<double>(0.8f));
  EXPECT_EQ(v.TSTATION.size(), 9u * 48u);
  EXPECT_EQ(v.AIRFOILNAMES.size(), 4u);
  EXPECT_TRUE(v.AIRFOILNAMES.front().blank());
  EXPECT_EQ(v.NODECOORD.size(), 15u);
  INIT_ORVA2VAWTBEM_VARIABLES(3, 4, 12, rrec, 6, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(output_lines(), (std::vector<std::string>{
                                "", "", "       *** Error: VAWT variable already allocated ***",
                                "       near label    100",
                                "       Error return from routine INIT_ORVA2VAWTBEM_VARIABLES"}));
  status = 0;
  VAWTBEMVARIABLES_INIT(4, 12, 336, 1, 1, 6, status);
  ASSERT_EQ(status, 0);
  DEALLOC_VAWTBEM_VARIABLES(6, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ORVA2VAWTBEM_VARIABLES().created, 0);
  EXPECT_EQ(vawt_bem_state().created, 0);
  clear_output();
  INIT_ORVA2VAWTBEM_VARIABLES(3, 4, 12, rrec, 6, status);
  VAWTBEMVARIABLES_INIT(4, 12, 336, 1, 1, 6, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace orva::vawt_description_test
