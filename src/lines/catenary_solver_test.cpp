#include "lines/catenary_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/test_support.h"
#include "lines/angles.h"
#include "lines/catenary_bottom.h"
#include "lines/catenary_test_line.h"

namespace orva::catenary_solver_test {
namespace {

using CatenarySolverTest = test_support::FolderConsoleTest;
using test_support::CatenaryTestLine;

constexpr double kW = 0.87;        // submerged weight per metre
constexpr double kEA = 1.5708e6;
constexpr double kLength = 700.0;
constexpr double kDepth = 100.0;

// The 700 m line: 1.0 kN/m in air, 0.13 kN/m buoyancy, 50 elements, anchor at (0, -100), the
// fairlead at (x, 0), shot from the fairlead with bottom contact.
void seven_hundred_metres(CatenaryTestLine& t, float x, float friction) {
  const std::int32_t crs = t.cross_section(1.0f, 0.13f, 0.0f, 0.0f, static_cast<float>(kEA));
  t.segment(crs, 50, 700.0f);
  t.ends(0.0f, -100.0f, x, 0.0f);
  t.shot_int[6] = 2;
  t.shot_real[5] = friction;
}

TEST_F(CatenarySolverTest, WholeLineMeetsTheClosedFormOnAFrictionlessBed) {
  struct Case {
    float x;
    double tolerance;
    double fairlead, anchor, bottom;
  } cases[] = {{650.0f, 0.005, 139.5, 52.5, 551.5},
               {680.0f, 0.005, 534.5, 447.5, 364.1},
               {695.0f, 0.01, 5650.0, 5564.0, 0.0}};
  for (const Case& c : cases) {
    CatenaryTestLine t;
    seven_hundred_metres(t, c.x, 0.0f);
    const CatenaryLine line = t.line();
    std::int32_t ierr = 9;
    CABFIX(line, 0, 6, ierr);
    ASSERT_EQ(ierr, 0) << c.x << "\n" << output();
    const test_support::ElasticCatenary r =
        test_support::elastic_catenary(kLength, kW, kEA, kDepth, c.x);
    EXPECT_NEAR(r.fairlead, c.fairlead, c.tolerance * c.fairlead) << c.x;
    EXPECT_NEAR(r.anchor, c.anchor, c.tolerance * c.anchor) << c.x;
    EXPECT_NEAR(r.bottom, c.bottom, c.tolerance * c.bottom + 0.1) << c.x;
    EXPECT_NEAR(t.ten.back(), r.fairlead, c.tolerance * r.fairlead) << c.x;
    EXPECT_NEAR(t.ten.front(), r.anchor, c.tolerance * r.fairlead) << c.x;
    EXPECT_NEAR(t.shot_real[6], r.bottom, c.tolerance * c.bottom + 0.5) << c.x;
    // The ends lie where they were asked to.
    EXPECT_NEAR(t.coor[0], 0.0f, 0.011f);
    EXPECT_NEAR(t.coor[2], -100.0f, 0.011f);
    EXPECT_EQ(t.coor[3 * 50], c.x);
    // Touchdown element and bed nodes: flat, along -x, with the anchor tension.
    const std::int32_t touchdown = t.shot_int[8];
    if (c.bottom > 0) {
      ASSERT_GT(touchdown, 1);
      for (std::int32_t k = 1; k < touchdown; ++k) {
        EXPECT_NEAR(t.coor[3 * (k - 1) + 2], -100.0f, 0.011f);
        EXPECT_EQ(t.ang[k - 1], -kHalfPiF);
        EXPECT_EQ(t.ten[k - 1], t.ten[0]);
      }
    }
    // The stretched length is the unstretched one and a little more.
    EXPECT_GT(t.shot_real[7], 700.0f);
    EXPECT_LT(t.shot_real[7], 700.0f * (1.0f + 6000.0f / 1.5708e6f));
    EXPECT_EQ(output(), "");
  }
}

TEST_F(CatenarySolverTest, FrictionLowersTheTensionAlongTheBed) {
  for (float mu : {0.5f, 2.0f}) {
    CatenaryTestLine t;
    seven_hundred_metres(t, 650.0f, mu);
    std::int32_t ierr = 9;
    CABFIX(t.line(), 0, 6, ierr);
    ASSERT_EQ(ierr, 0) << mu;
    const std::int32_t touchdown = t.shot_int[8];
    ASSERT_GT(touchdown, 3);
    // Each full piece of 14 m on the bed loses mu (Wa - B) per metre, never below 0.
    bool reached_zero = false;
    for (std::int32_t k = touchdown - 1; k > 1; --k) {
      const float expected = std::max(0.0f, t.ten[k - 1] - mu * 0.87f * 14.0f);
      EXPECT_NEAR(t.ten[k - 2], expected, 1e-3f) << mu << " " << k;
      reached_zero = reached_zero || t.ten[k - 2] == 0.0f;
    }
    EXPECT_TRUE(reached_zero);
    EXPECT_EQ(t.ten[0], 0.0f);
  }
}

// A bed through the anchor rising `degrees` towards the fairlead (ALFL = pi/2 - slope).
float bed_direction(double degrees) {
  return static_cast<float>(std::numbers::pi / 2.0 - degrees * std::numbers::pi / 180.0);
}

TEST_F(CatenarySolverTest, SlopingBedMeetsTheClosedFormWithAndWithoutFriction) {
  struct Case {
    double degrees;
    float x;
    std::int32_t ibtang;
    float mu;
  } cases[] = {{5.0, 688.0f, 1, 0.0f},
               {-5.0, 650.0f, 1, 0.0f},
               {5.0, 688.0f, 2, 0.3f},
               {-5.0, 650.0f, 2, 0.5f}};
  for (const Case& c : cases) {
    CatenaryTestLine t;
    seven_hundred_metres(t, c.x, c.mu);
    t.shot_int[6] = c.ibtang;
    t.shot_real[4] = bed_direction(c.degrees);
    t.outer_real[0] = 0.001f;
    std::int32_t ierr = 9;
    CABFIX(t.line(), 0, 6, ierr);
    ASSERT_EQ(ierr, 0) << c.degrees << " " << c.mu << "\n" << output();
    // The closed form for the end points the shot reached (within the iteration limits).
    const double slope = c.degrees * std::numbers::pi / 180.0;
    const test_support::SlopedCatenary r = test_support::sloped_catenary(
        kLength, kW, kEA, c.mu, slope, -t.coor[2], c.x - t.coor[0]);
    const std::string what = std::to_string(c.degrees) + " " + std::to_string(c.mu);
    ASSERT_GT(r.anchor, 20.0) << what;
    ASSERT_GT(r.bottom, 300.0) << what;
    EXPECT_NEAR(t.ten.front(), r.anchor, 0.005 * r.anchor) << what;
    EXPECT_NEAR(t.shot_real[6], r.bottom, 0.005 * r.bottom) << what;
    EXPECT_NEAR(t.ten.back(), r.fairlead, 0.005 * r.fairlead) << what;
    // The bed nodes lie on the bed through the anchor.
    const std::int32_t touchdown = t.shot_int[8];
    ASSERT_GT(touchdown, 1) << what;
    for (std::int32_t k = 1; k < touchdown; ++k) {
      const double along = (t.coor[3 * (k - 1)] - t.coor[0]) * std::tan(slope);
      EXPECT_NEAR(t.coor[3 * (k - 1) + 2] - t.coor[2], along, 0.01) << what << " " << k;
    }
  }
}

TEST_F(CatenarySolverTest, AClumpWeightOnASlopeLowersTheTensionLikeTheLine) {
  // 300 m of 20 elements from the anchor, then 400 m of 30 with a 20 kN clump weight at their
  // joint, on a bed rising 5 degrees towards the fairlead.
  for (float mu : {0.0f, 0.1f}) {
    CatenaryTestLine t;
    const std::int32_t crs = t.cross_section(1.0f, 0.13f, 0.0f, 0.0f, static_cast<float>(kEA));
    const std::int32_t clump = t.buoy({-200.0f, 0.0f}, {20.0f, 20.0f}, 0.0f, 0.0f);
    t.segment(crs, 20, 300.0f);
    t.segment(crs, 30, 400.0f, clump);
    t.ends(0.0f, -100.0f, 684.0f, 0.0f);
    t.shot_int[6] = mu > 0.0f ? 2 : 1;
    t.shot_real[5] = mu;
    t.shot_real[4] = bed_direction(5.0);
    std::int32_t ierr = 9;
    CABFIX(t.line(), 0, 6, ierr);
    ASSERT_EQ(ierr, 0) << mu << "\n" << output();
    const std::int32_t touchdown = t.shot_int[8];
    ASSERT_GT(touchdown, 25) << mu << " " << touchdown;
    // Towards the anchor every full piece loses w (sin a + mu cos a) per metre and the clump at
    // node 21 W (sin a + mu cos a) at once; node 21 holds the tension on its anchor side.
    const double a = 5.0 * std::numbers::pi / 180.0;
    const double fall = std::sin(a) + mu * std::cos(a);
    for (std::int32_t k = touchdown - 1; k > 1; --k) {
      const double piece = k > 21 ? 400.0 / 30.0 : 15.0;
      const double clump_fall = k == 22 ? 20.0 * fall : 0.0;
      const double expected = std::max(0.0, t.ten[k - 1] - clump_fall - piece * kW * fall);
      EXPECT_NEAR(t.ten[k - 2], expected, 2e-3 * t.ten[k - 1] + 1e-3) << mu << " " << k;
    }
    // The clump lies on the bed and the tension past it stays above zero.
    EXPECT_GT(t.ten[0], 0.0f) << mu;
  }
}

// One shot from a fairlead at (0, 0) to an anchor 100 m down on a level bed with friction, the
// 700 m line laid towards -x and its mirror image towards +x (a still current lets the shot
// start either way): the same anchor tension and bed length, mirrored x, and both on the
// closed form of the elastic catenary with friction for the span reached.
TEST_F(CatenarySolverTest, ALineLaidTowardsPlusXRestsOnTheBedLikeItsMirrorImage) {
  for (const float mu : {0.0f, 0.3f}) {
    float anchor[2] = {}, bottom[2] = {}, xend[2] = {};
    for (std::int32_t side = 0; side < 2; ++side) {
      CatenaryTestLine t;
      seven_hundred_metres(t, 0.0f, mu);
      t.current({0.0f}, {0.0f});
      const CatenaryLine line = t.line();
      float astar = (side == 0 ? -1.0f : 1.0f) * std::acos(-100.0f / 700.0f);
      std::int32_t element = 0, segment = 0, ierr = 9;
      CABLIN(line, 1, 0.0f, 0.0f, 534.5f, astar, 1, -100.0f, 0, xend[side], element, segment, 6,
             ierr);
      ASSERT_EQ(ierr, 0) << mu << " " << side << "\n" << output();
      anchor[side] = t.ten.front();
      bottom[side] = t.shot_real[6];
      const test_support::SlopedCatenary r = test_support::sloped_catenary(
          kLength, kW, kEA, mu, 0.0, -t.coor[2], std::fabs(xend[side]));
      ASSERT_GT(r.bottom, 300.0) << mu;
      EXPECT_NEAR(anchor[side], r.anchor, 0.005 * r.anchor) << mu << " " << side;
      EXPECT_NEAR(bottom[side], r.bottom, 0.005 * r.bottom) << mu << " " << side;
    }
    EXPECT_LT(xend[0], -600.0f) << mu;
    EXPECT_NEAR(xend[1], -xend[0], 0.01f) << mu;
    EXPECT_NEAR(anchor[1], anchor[0], 1e-4f * anchor[0]) << mu;
    EXPECT_NEAR(bottom[1], bottom[0], 1e-3f) << mu;
  }
  EXPECT_EQ(output(), "");
}

// Starting tensions of the shots in an IPRINT 1 trace.
std::vector<double> traced_tensions(const std::string& trace) {
  std::vector<double> t;
  const std::regex re("TSTAR  = *([-0-9.]+)");
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), re); it != std::sregex_iterator();
       ++it)
    t.push_back(std::stod((*it)[1]));
  return t;
}

TEST_F(CatenarySolverTest, OvershootingShotsLowerTheTension) {
  CatenaryTestLine t;
  seven_hundred_metres(t, 650.0f, 0.0f);
  t.outer_real[1] = 100000.0f;
  std::int32_t ierr = 9;
  CABFIX(t.line(), 1, 6, ierr);
  EXPECT_EQ(ierr, 0);
  const std::vector<double> tensions = traced_tensions(output());
  ASSERT_GE(tensions.size(), 6u);
  const double expected[] = {100000, 75000, 50000, 25000, 12500, 6250};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(tensions[k], expected[k]);
  EXPECT_TRUE(shown("KEY PARAMETERS FOR GENERATION OF INTIAL CONFIGURATION :\n"));
  EXPECT_TRUE(shown(" STOP SOLUTIONS ,DECREASING TENSION\n"));
  EXPECT_TRUE(shown(" FINAL ITERATION \n"));
  EXPECT_NEAR(t.ten.back(), 139.5f, 0.7f);
}

TEST_F(CatenarySolverTest, ASoftFirstShotStartsTheIncreasingSearch) {
  // A still current sends the line through the element iteration, which fails softly when the
  // tension runs out.
  CatenaryTestLine t;
  seven_hundred_metres(t, 695.0f, 0.0f);
  t.current({0.0f}, {0.0f});
  t.outer_real[1] = 10.0f;
  std::int32_t ierr = 9;
  CABFIX(t.line(), 1, 6, ierr);
  const std::string trace = output();
  EXPECT_TRUE(shown(" STOP SOLUTIONS ,INCREASING TENSION\n"));
  const std::vector<double> tensions = traced_tensions(trace);
  ASSERT_GE(tensions.size(), 7u);
  const double expected[] = {10, 20, 30, 40, 50, 100, 200};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(tensions[k], expected[k]) << trace;
  EXPECT_TRUE(trace.find("IERR =   -10") != std::string::npos) << trace;
  EXPECT_EQ(ierr, 0) << trace;
}

TEST_F(CatenarySolverTest, OneXIterationIsOneShot) {
  CatenaryTestLine t;
  seven_hundred_metres(t, 650.0f, 0.0f);
  t.outer_int[1] = 1;
  t.end_points = {0.0f, -100.0f, -5.0f, 0.0f};  // X2 <= X1 is not checked for a single shot
  std::int32_t ierr = 9;
  CABFIX(t.line(), 1, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(traced_tensions(output()).size(), 1u);
  EXPECT_EQ(t.ten.back(), 200.0f);
}

TEST_F(CatenarySolverTest, RefusedBoundaries) {
  CatenaryTestLine t;
  seven_hundred_metres(t, 650.0f, 0.0f);
  t.end_points = {10.0f, -100.0f, 10.0f, 0.0f};
  std::int32_t ierr = 0;
  CABFIX(t.line(), 0, 6, ierr);
  EXPECT_EQ(ierr, -4);
  EXPECT_EQ(take_output(),
            "***** WARNING FROM ROUTINE CABFIX *****\n"
            "ERROR IN HORIZONTAL BOUNDARY CODITIONS, X1 >= X2\n"
            "X1 =     10.000 X2 =     10.000\n");
  t.end_points = {0.0f, -100.0f, 650.0f, 0.0f};
  t.shot_int[7] = 1;
  CABFIX(t.line(), 0, 6, ierr);
  EXPECT_EQ(ierr, -5);
  EXPECT_TRUE(shown("ERROR IN SPECIFICATION OF SHOOTING DIRECTION."));
  clear_output();
  t.shot_int[7] = -1;
  t.end_points = {0.0f, -800.0f, 650.0f, 0.0f};
  CABFIX(t.line(), 1, 6, ierr);
  EXPECT_EQ(ierr, -1);
  // Refused before the pass: the trace of the shot follows the message, no node was touched.
  EXPECT_LT(output().find("** Error in routine CABLIN **\nTOO SHORT LINE\n"),
            output().find("TSTAR  ="));
  EXPECT_TRUE(shown("***** ERROR IN ROUTINE CABFIX *****"));
  for (float v : t.ten) EXPECT_EQ(v, 0.0f);
}

TEST_F(CatenarySolverTest, AnExhaustedFinalIterationWarnsAndAFailedOneGivesUp) {
  CatenaryTestLine t;
  seven_hundred_metres(t, 650.0f, 0.0f);
  t.outer_real[1] = 100000.0f;
  t.outer_int[1] = 2;
  std::int32_t ierr = 9;
  CABFIX(t.line(), 0, 6, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_TRUE(shown("***** WARNING FROM ROUTINE CABFIX *****\n"
                    "SPECIFIED ACCURACY LIMIT IS NOT OBTAINED \n"
                    "FOR X-COORDINATE AT UPPER RISER END\n"
                    "SPECIFIED ERROR LIMIT :         0.0100\n"));
  EXPECT_TRUE(shown("NO OF ITERATIONS      :     2\n"));
  clear_output();

  // Overshooting shots down to a soft failure leave one stop solution; three bisections do
  // not reach the span.
  CatenaryTestLine u;
  seven_hundred_metres(u, 600.0f, 0.0f);
  u.current({0.0f}, {0.0f});
  u.outer_real[1] = 100000.0f;
  u.outer_int[1] = 3;
  CABFIX(u.line(), 0, 6, ierr);
  EXPECT_EQ(ierr, -3);
  EXPECT_TRUE(shown("***** WARNING FROM ROUTINE CABFIX *****\n"
                    "INITIAL CONFIGURATION NOT FOUND FOR GIVEN BOUNDARY CONDITIONS\n"
                    "X1 =      0.000 Z1 =   -100.000 X2 =    600.000 Z2 =      0.000\n"
                    "LAST ACCEPTED SOLUTION :\n"
                    "TENSION AT UPPER END  :        97.6563\n"));
  EXPECT_TRUE(shown("LAST ERROR CAUSED BY EXEEDANCE OF ELEMENT DEFORMATION LIMIT \n"
                    "SEGMENT NUMBER :     1\n"));
}

// A slack line of chain, a rigid bar and chain with a buoy, hanging between two points without
// bottom contact, in a current: shooting from either end gives the same line.
TEST_F(CatenarySolverTest, BothShootingDirectionsFindTheSameLine) {
  std::vector<float> tension[2];
  std::vector<float> coordinates[2];
  for (std::int32_t d = 0; d < 2; ++d) {
    CatenaryTestLine t;
    const std::int32_t chain = t.cross_section(1.0f, 0.13f, 0.5f, 0.1f, 1.0e6f);
    const std::int32_t bar = t.cross_section(3.0f, 1.0f, 0.5f, 0.1f, 1.0e7f);
    const std::int32_t buoy = t.buoy({-400.0f, 0.0f}, {-20.0f, -20.0f}, 0.5f, 0.2f);
    t.segment(chain, 20, 200.0f);
    t.segment(bar, 2, 10.0f, 0, true);
    t.segment(chain, 20, 190.0f, buoy);
    t.ends(0.0f, -150.0f, 300.0f, 0.0f);
    t.current({0.5f, 0.2f}, {0.0f, -150.0f});
    t.shot_int[7] = d == 0 ? 1 : -1;
    t.outer_real[1] = 100.0f;
    t.outer_real[0] = 0.001f;
    t.shot_real[2] = 0.001f;
    std::int32_t ierr = 9;
    CABFIX(t.line(), 0, 6, ierr);
    ASSERT_EQ(ierr, 0) << d << output();
    tension[d] = t.ten;
    coordinates[d] = t.coor;
  }
  // Every node, the buoy's (23) too, holds the same tension shot from either end: at the buoy
  // the tension on its end-1 side, the bar's.
  for (std::size_t k = 0; k < tension[0].size(); ++k)
    EXPECT_NEAR(tension[0][k], tension[1][k], 0.005f * tension[0][k]) << k;
  for (std::size_t k = 0; k < coordinates[0].size(); ++k)
    EXPECT_NEAR(coordinates[0][k], coordinates[1][k], 0.2f) << k;
  // The bar's interior node lies on the straight line between its ends.
  const float* c = coordinates[0].data();
  EXPECT_NEAR(c[3 * 21] - c[3 * 20], c[3 * 22] - c[3 * 21], 1e-3f);
  EXPECT_NEAR(c[3 * 21 + 2] - c[3 * 20 + 2], c[3 * 22 + 2] - c[3 * 21 + 2], 1e-3f);
}

TEST_F(CatenarySolverTest, CabdatRefusesImpossibleSegments) {
  CatenaryTestLine t;
  const std::int32_t crs = t.cross_section(1.0f, 0.13f, 0.0f, 0.0f, 1.0e6f);
  t.segment(crs, 10, 100.0f);
  t.segment(crs, 10, 100.0f);
  CatSegment seg;
  std::int32_t ierr = 0;
  CABDAT(t.line(), 2, seg, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(seg.IEL1, 11);
  EXPECT_EQ(seg.NSEL, 10);
  EXPECT_EQ(seg.tensions(1), 1.0e6f);
  CABDAT(t.line(), 3, seg, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(take_output(),
            "** Error in routine CABDAT **\nIMPOSSIBLE INPUT PARAMETER , ISEG =        3\n");
  t.segments[3] = 2;
  CABDAT(t.line(), 1, seg, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(take_output(),
            "** Error in routine CABDAT **\nIMPOSSIBLE INPUT PARAMETER , ICRSMT =        2\n");
  t.segments[3] = 1;
  struct Case {
    std::size_t word;
    std::int32_t value;
  } cases[] = {{7, 25},                     // IEL2 beyond the line's elements
               {6, 0},                      // IEL1 below 1
               {9, 3}};                     // a buoy that does not exist
  for (const Case& c : cases) {
    const std::int32_t kept = t.segments[c.word];
    t.segments[c.word] = c.value;
    CABDAT(t.line(), 2, seg, 6, ierr);
    EXPECT_EQ(ierr, -1) << c.word;
    EXPECT_TRUE(shown("** Error in routine CABDAT **\nONE OR MORE IMPOSSIBLE SYSTEM DATA\n"));
    t.segments[c.word] = kept;
    clear_output();
  }
  t.ea_pointers[1] = 4;  // a tension-strain table beyond the elasticity array
  CABDAT(t.line(), 1, seg, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("IEA    =        4\n"));
}

TEST(CatenaryStopSolutionTest, AnglesAcrossPiInterpolateTheShortWayRound) {
  CatStopSolution s1{-1.0f, 100.0f, -3.0f}, s2{3.0f, 200.0f, 3.0f};
  float tstar = 0.0f, astar = 0.0f;
  cat_stop_solution_step(s1, s2, tstar, astar);
  EXPECT_NEAR(s1.astar, 3.2832f, 1e-4f);
  EXPECT_EQ(s2.astar, 3.0f);
  EXPECT_EQ(tstar, 125.0f);
  // (3.0 * -1 - 3.2832 * 3) / -4 = 3.2124, back in [-pi, pi].
  EXPECT_NEAR(astar, 3.2124f - kTwoPiF, 1e-4f);
}

TEST_F(CatenarySolverTest, ALineArrivingDownwardsIsLeftAlone) {
  CatenaryTestLine t;
  seven_hundred_metres(t, 650.0f, 0.0f);
  const CatenaryLine line = t.line();
  for (std::int32_t k = 1; k <= 51; ++k) {
    line.nodes.place(k, 10.0f * k, -2.0f * k);
    line.nodes.ANG(k) = -kPiF + 0.2f;
    line.nodes.TEN(k) = 5.0f;
  }
  const std::vector<float> coor = t.coor, ten = t.ten;
  std::int32_t failing = 0, ierr = 7;
  BOTTAN(line, 0, 1, 0, failing, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(t.shot_int[8], 0);
  EXPECT_EQ(t.coor, coor);
  EXPECT_EQ(t.ten, ten);
}

TEST_F(CatenarySolverTest, ASoftElementFailureOnTheBedIsPassedOnQuietly) {
  // A pass that arrived at end 1 from below the bed, with no tension left at the touchdown
  // node: the element routine runs out of tension (-10), which the outer search recovers from.
  CatenaryTestLine t;
  seven_hundred_metres(t, 650.0f, 0.5f);
  t.current({0.0f}, {0.0f});
  const CatenaryLine line = t.line();
  for (std::int32_t k = 1; k <= 51; ++k) {
    line.nodes.place(k, 12.0f * k, -100.0f + 2.0f * k);
    line.nodes.ANG(k) = k <= 10 ? -kHalfPiF + 0.2f : -kHalfPiF - 0.2f;
    line.nodes.TEN(k) = k <= 11 ? 0.0f : 50.0f;
  }
  for (std::int32_t report : {0, 1}) {
    std::int32_t failing = 0, ierr = 7;
    BOTTAN(line, 0, report, 0, failing, 6, ierr);
    EXPECT_EQ(ierr, -10) << report;
    EXPECT_EQ(shown("** Error in routine BOTTAN **"), report == 1) << report;
    clear_output();
  }
}

TEST_F(CatenarySolverTest, ASolveAllocatesNothing) {
  CatenaryTestLine t;
  seven_hundred_metres(t, 680.0f, 0.5f);
  const CatenaryLine line = t.line();
  std::int32_t ierr = 9;
  EXPECT_EQ(allocation_probe::count([&] { CABFIX(line, 0, 6, ierr); }), 0);
  EXPECT_EQ(ierr, 0);
}

}  // namespace
}  // namespace orva::catenary_solver_test
