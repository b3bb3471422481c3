/*
 * Checks single catenary elements against hand-computed values, limits and numerical derivatives.
 * LOCAFX is tested in the element's own plane and again through CAST3D, whose results the cast3d
 * helper gathers so that whole force and stiffness sets can be compared. The load routines
 * TESLO3C3, ZCURINT2 and LOADMOD are called directly with small numbers that can be followed by
 * hand. The last test feeds CABSK3 a coordinate that is not a number and reads the console text to
 * see the error reports nested from the inner routine outwards.
 */
#include "lines/cable_element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"

namespace orva::cable_element_test {
namespace {

using test_support::FolderConsoleTest;

struct ElementForces {
  // Column-major as CAST3D fills it: the derivative of force i by coordinate j stands at s[j * 6 +
  // i]. f holds x, y, z of node 1, then of node 2.
  std::array<double, 36> s{};
  std::array<double, 6> f{};
  std::int32_t ierr = 0;
};

ElementForces cast3d(const std::array<double, 3>& q, const std::array<double, 6>& x, double L,
                     double EA, std::int32_t iunit = 0) {
  ElementForces r;
  // Stiffness code 1 fills s as well as the forces. The accuracy 1.0e-9 is tighter than the 1.0e-6
  // of the direct LOCAFX calls, since differences of these forces are compared with s.
  CAST3D(q[0], q[1], q[2], x[0], x[1], x[2], x[3], x[4], x[5], 1, L, EA, 1.0e-9, r.s, r.f[0],
         r.f[1], r.f[2], r.f[3], r.f[4], r.f[5], iunit, r.ierr);
  return r;
}

TEST(CableElement, MatchesTheClosedFormCatenary) {
  double X = 80.0;
  double H = 0, V = 0, H2 = 0, V2 = 0;
  std::array<double, 4> K{};
  std::int32_t ierr = 9;
  // Nearly inextensible, so H follows from sqrt(L^2 - Z^2) = 2H sinh(X / 2H) with w = 1:
  // sqrt(10000 - 900) = 95.39, and H = 38.25 gives 76.5 sinh(1.0458) = 95.39. Then V2 = 50 + 15
  // coth(1.0458) = 69.23, and the two vertical forces carry the weight of 100. ierr starts at 9 to
  // show that success writes 0.
  LOCAFX(1.0, 100.0, 1.0e6, X, 30.0, 1.0e-6, 1, H, V, H2, V2, K, 0, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(H, -38.25, 0.005);
  EXPECT_NEAR(V, 30.77, 0.005);
  EXPECT_NEAR(H2, 38.25, 0.005);
  EXPECT_NEAR(V2, 69.23, 0.005);
  EXPECT_NEAR(V + V2, 100.0, 1e-9);
  // The same element through the global routine, turned about the vertical.
  const double c = std::cos(0.7), s = std::sin(0.7);
  // The same chord: 80 horizontally at angle 0.7, and from -3 to 27 is 30 upwards. H is negative
  // at node 1, so its global parts point away from node 2.
  const ElementForces e = cast3d({0, 0, -1}, {1, 2, -3, 1 + 80 * c, 2 + 80 * s, 27}, 100, 1e6);
  ASSERT_EQ(e.ierr, 0);
  EXPECT_NEAR(e.f[0], H * c, 1e-6);
  EXPECT_NEAR(e.f[1], H * s, 1e-6);
  EXPECT_NEAR(e.f[2], V, 1e-6);
  EXPECT_NEAR(e.f[5], V2, 1e-6);
}

TEST(CableElement, VerticalElementHasNoHorizontalForce) {
  // Node 2 below, node 2 above with slack, and stretched: the element's own weight lengthens it by
  // only wL^2 / 2EA = 0.005, so 100.2 needs a pull at both ends. H and H2 start at 1 so that the
  // zeros must come from the call.
  for (const double Z : {-60.0, 50.0, 100.2}) {
    double X = 0.0;
    double H = 1, V = 0, H2 = 1, V2 = 0;
    std::array<double, 4> K{};
    std::int32_t ierr = 0;
    LOCAFX(1.0, 100.0, 1.0e6, X, Z, 1.0e-6, 1, H, V, H2, V2, K, 0, ierr);
    ASSERT_EQ(ierr, 0) << Z;
    EXPECT_EQ(H, 0.0);
    EXPECT_EQ(H2, 0.0);
    EXPECT_EQ(X, 0.0);
    EXPECT_NEAR(V + V2, 100.0, 1e-9);
    EXPECT_TRUE(std::isfinite(K[0]) && std::isfinite(K[3]));
  }
}

// The stiffness is the derivative of the forces on the element with respect to the six
// coordinates, for a fixed load.
TEST(CableElement, TangentMatchesCentralDifferences) {
  struct Case {
    const char* name;
    std::array<double, 3> q;
    std::array<double, 6> x;
  };
  // The chords are about 78.1, 100.5 and 63.4 for a length of 100. The third load is not vertical,
  // so its local frame is tilted and all three axes are coupled.
  const Case cases[] = {
      {"slack", {0, 0, -1}, {0, 0, 0, 60, 40, 30}},
      {"taut", {0, 0, -1}, {0, 0, 0, 80.03, 10, 60}},
      {"in current", {0.3, -0.2, -0.8}, {5, -3, -40, 50, 30, -10}},
  };
  for (const Case& c : cases) {
    const ElementForces e = cast3d(c.q, c.x, 100, 1e6);
    ASSERT_EQ(e.ierr, 0) << c.name;
    double biggest = 0.0;
    for (double v : e.s) biggest = std::max(biggest, std::fabs(v));
    for (std::size_t j = 0; j < 6; ++j) {
      const double h = 1e-5;
      std::array<double, 6> xp = c.x, xm = c.x;
      xp[j] += h;
      xm[j] -= h;
      const ElementForces p = cast3d(c.q, xp, 100, 1e6);
      const ElementForces m = cast3d(c.q, xm, 100, 1e6);
      // Row i of column j. The tolerance scales with the largest entry, because a small entry has
      // no useful relative error of its own.
      for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(e.s[j * 6 + i], (p.f[i] - m.f[i]) / (2 * h), 1e-5 * biggest)
            << c.name << " " << i << "," << j;
    }
  }
}

TEST(CableElement, NeutrallyBuoyantIsTheLimitOfALightElement) {
  // Taut: the forces and stiffness of the light element within 1e-6 of their size.
  const std::array<double, 6> taut = {0, 0, 0, 80, 20, 60.5};
  // The chord is about 102.3 for a length of 100, so elastic stretch sets the tension and the tiny
  // weight hardly matters.
  const ElementForces none = cast3d({0, 0, 0}, taut, 100, 1e6);
  const ElementForces light = cast3d({0, 0, -1e-6}, taut, 100, 1e6);
  ASSERT_EQ(none.ierr, 0);
  ASSERT_EQ(light.ierr, 0);
  double fscale = 0, sscale = 0;
  for (double v : light.f) fscale = std::max(fscale, std::fabs(v));
  for (double v : light.s) sscale = std::max(sscale, std::fabs(v));
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(none.f[i], light.f[i], 1e-6 * fscale) << i;
  for (std::size_t i = 0; i < 36; ++i) EXPECT_NEAR(none.s[i], light.s[i], 1e-6 * sscale) << i;
  // Slack: a light element's forces and stiffness vanish with its weight, so none are left.
  const ElementForces slack = cast3d({0, 0, 0}, {0, 0, 0, 60, 0, 30}, 100, 1e6);
  ASSERT_EQ(slack.ierr, 0);
  for (double v : slack.f) EXPECT_EQ(v, 0.0);
  for (double v : slack.s) EXPECT_EQ(v, 0.0);
}

TEST(CableElement, LoadOfOneElement) {
  float qx = 0, qy = 0, qz = 0;
  // Crossing the surface from either end gives the same submerged share.
  TESLO3C3(0, 10, 0, 0, -3, 1, 2, 1, 0, 0, 0, 0, 0, qx, qy, qz);
  const float q1 = qz;
  TESLO3C3(10, 0, 0, 0, 1, -3, 2, 1, 0, 0, 0, 0, 0, qx, qy, qz);
  EXPECT_FLOAT_EQ(qz, q1);
  EXPECT_FLOAT_EQ(q1, 0.75f * 1 - 2);
  // One end at the surface, the other below: fully submerged.
  TESLO3C3(0, 10, 0, 0, 0, -3, 2, 1, 0, 0, 0, 0, 0, qx, qy, qz);
  EXPECT_FLOAT_EQ(qz, -1.0f);
  // A current along the element from node 2 to node 1 drags it towards node 1.
  TESLO3C3(0, 10, 0, 0, -5, -5, 0, 0, 0, 0.5f, -2, 0, 0, qx, qy, qz);
  EXPECT_FLOAT_EQ(qx, -2.0f);
  // Coincident ends take no drag and stay finite.
  TESLO3C3(1, 1, 2, 2, -5, -5, 2, 1, 1, 1, 1, 1, 1, qx, qy, qz);
  EXPECT_EQ(qx, 0.0f);
  EXPECT_EQ(qy, 0.0f);
  EXPECT_EQ(qz, -1.0f);
}

TEST(CableElement, CurrentByDepth) {
  const std::vector<float> ux = {1.0f, 3.0f}, uy = {0.0f, 2.0f}, lev = {-10.0f, 0.0f};
  float cx = 0, cy = 0;
  // A single row holds at any depth, yet gives nothing above the surface.
  ZCURINT2(ux, uy, lev, 1, -500.0f, cx, cy);
  EXPECT_EQ(cx, 1.0f);
  ZCURINT2(ux, uy, lev, 1, 0.5f, cx, cy);
  EXPECT_EQ(cx, 0.0f);
  // Halfway between the rows at -10 and 0: (1 + 3) / 2 = 2 and (0 + 2) / 2 = 1. Below -10 the
  // first row is held.
  ZCURINT2(ux, uy, lev, 2, -5.0f, cx, cy);
  EXPECT_FLOAT_EQ(cx, 2.0f);
  EXPECT_FLOAT_EQ(cy, 1.0f);
  ZCURINT2(ux, uy, lev, 2, -50.0f, cx, cy);
  EXPECT_FLOAT_EQ(cx, 1.0f);
}

TEST(CableElement, LoadModificationMovesTheRemovedShareToTheNodes) {
  const std::vector<std::int32_t> inod = {1, 2};
  // Node 2 has an equation only for z, number 4, so r[2] and r[3] are the vertical loads of the
  // two nodes.
  const std::vector<std::int32_t> eqn = {1, 2, 3, 0, 0, 4};
  for (const float f : {1.0f, 0.0f, 0.25f}) {
    std::vector<float> q = {0.0f, 0.0f, -2.0f};
    std::vector<double> r(4, 0.0);
    // With f = 0.25 the element keeps -0.5 per unit length, and each node receives -0.75 * 2 * 10
    // / 2 = -7.5.
    LOADMOD(1, inod, f, std::vector<std::int32_t>{1}, eqn, std::vector<float>{10.0f}, r, q);
    EXPECT_FLOAT_EQ(q[2], -2.0f * f);
    EXPECT_DOUBLE_EQ(r[2], -(1 - f) * 2.0 * 10 / 2) << f;
    EXPECT_DOUBLE_EQ(r[3], r[2]);
  }
}

class CableElementReport : public FolderConsoleTest {};

TEST_F(CableElementReport, AFailedElementReportsFromTheInside) {
  // Node 2's x is not a number, so no convergence test can succeed and LOCAFX uses up its 60
  // evaluations.
  const std::vector<double> x = {0, 0, 0, NAN, 0, 0};
  std::vector<double> band(36, 0.0), r(6, 0.0), fel(6, 0.0), emat(9, 0.0);
  std::int32_t ierr = 0;
  CABSK3(1, 1, 1, 0, 1, std::vector<float>{100.0f}, std::vector<std::int32_t>{1},
         std::vector<float>{1.0e6f}, 6, std::vector<float>{0, 0, -1},
         std::vector<std::int32_t>{1, 2}, x, 1e-6, std::vector<std::int32_t>{1, 2, 3, 4, 5, 6},
         band, r, fel, emat, 6, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string out = output();
  const auto at = [&](std::string_view t) { return out.find(t); };
  ASSERT_NE(at("** Error in routine LOCAFX **"), std::string::npos);
  EXPECT_LT(at("** Error in routine LOCAFX **"), at("** Error in routine CAST3D **"));
  EXPECT_LT(at("** Error in routine CAST3D **"), at("** Error in routine CABSK3 **"));
  EXPECT_NE(at("     Max. no of iterations..: 60"), std::string::npos);
  EXPECT_NE(at(" iel   =                1 icrsmt =                1"), std::string::npos);
  EXPECT_NE(at(" SEL   =   0.10000000E+03 EA     =   0.10000000E+07"), std::string::npos);
}

}  // namespace
}  // namespace orva::cable_element_test
