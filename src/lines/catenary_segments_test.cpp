/*
 * Checks the segment routines against an independent double-precision solution, against each
 * other, or against loads simple enough to sum by hand. The element tests call MLOCAB directly,
 * while the later tests walk whole segments over node arrays owned by a small helper, whose views
 * the routines write through. The fixture captures printed messages, so a test can require a
 * message or require silence. Status variables often start at an odd value such as 9 or 5, which
 * proves that the routine itself wrote the result.
 */
#include "lines/catenary_segments.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "lines/angles.h"
#include "lines/catenary_test_line.h"

namespace orva::catenary_segments_test {
namespace {

using CatenarySegmentTest = test_support::FolderConsoleTest;

// The elastic catenary element in closed form, in double precision: end 2 relative to end 1,
// the stretched length and the end-2 forces, for a heavy element (W > 0) or a straight one.
struct Element {
  double X, Z, SE, T2, H2, V2;
};
// Vertical balance gives V2 = W S - V1 and the horizontal force passes through unchanged. In the
// first test case V2 = 0.87 * 14 - 160 = -147.82. A heavy element needs H other than 0, because
// the asinh arguments divide by its magnitude.
Element closed_form(double H, double V1, double W, double S, double EA) {
  const double T1 = std::hypot(H, V1);
  const double V2 = W * S - V1;
  const double T2 = std::hypot(H, V2);
  if (W == 0.0) {
    // Without weight the general formulas would divide by zero. The element is then a straight bar
    // pointing against the end-1 force, longer by the factor 1 + T1/EA.
    const double SE = S * (1.0 + T1 / EA);
    return {-H / T1 * SE, -V1 / T1 * SE, SE, T2, -H, V2};
  }
  const double a = std::fabs(H);
  const double L = std::asinh(V2 / a) + std::asinh(V1 / a);
  return {-H * S / EA - H / W * L, (T2 - T1) / W + (W * S * S / 2.0 - V1 * S) / EA,
          S + (V2 * T2 + V1 * T1 + H * H * L) / (2.0 * W * EA), T2, -H, V2};
}

// Positions must agree within 1e-5 of the element length. V2 is measured against T2 and not
// against itself, since V2 may pass through zero near the lowest point of an element. H2 must
// match exactly because it is just the negated input.
TEST(MlocabTest, MeetsTheClosedFormElasticCatenary) {
  struct Case {
    float H, V1, W, S, EA;
  } cases[] = {
      {120.0f, 160.0f, 0.87f, 14.0f, 1.5708e6f},        // ordinary hanging element
      {3.0f, -40.0f, 0.87f, 14.0f, 1.5708e6f},          // element rising to end 2
      {34800.0f, 46400.0f, 0.87f, 14.0f, 1.5708e6f},    // r = 1.05e-4, just above the limit
      {10.0f, 100.0f, 1.0f, 10.0f, 2.0e4f},             // steep: V1/T1 >= 0.9, V2/T2 <= -0.9
      {1.0f, 500.0f, 2.0f, 20.0f, 1.0e5f},              // steeper still
      {50.0f, 20.0f, 0.0f, 10.0f, 1.0e4f},              // weightless: the straight branch
  };
  for (const Case& c : cases) {
    float T1 = 0, T2 = 0, H2 = 0, V2 = 0, X = 0, Z = 0, SE = 0;
    MLOCAB(T1, c.H, c.V1, c.W, c.S, c.EA, T2, H2, V2, X, Z, SE);
    const Element e = closed_form(c.H, c.V1, c.W, c.S, c.EA);
    const double tol = 1e-5 * c.S;
    EXPECT_NEAR(X, e.X, tol) << c.H << " " << c.V1;
    EXPECT_NEAR(Z, e.Z, tol) << c.H << " " << c.V1;
    EXPECT_NEAR(SE, e.SE, tol) << c.H << " " << c.V1;
    EXPECT_NEAR(T2, e.T2, 1e-5 * e.T2);
    EXPECT_EQ(H2, -c.H);
    EXPECT_NEAR(V2, e.V2, 1e-5 * e.T2);
  }
}

// Changing the sign of H, V1 and W together must flip forces and coordinates and leave tensions
// and lengths alone. A sign change causes no rounding, so exact equality is required.
TEST(MlocabTest, BuoyantElementIsTheHeavyOneMirroredThroughEnd1) {
  float T1 = 0, T2 = 0, H2 = 0, V2 = 0, X = 0, Z = 0, SE = 0;
  float t1 = 0, t2 = 0, h2 = 0, v2 = 0, x = 0, z = 0, se = 0;
  MLOCAB(T1, 80.0f, -30.0f, -0.5f, 12.0f, 1.0e5f, T2, H2, V2, X, Z, SE);
  MLOCAB(t1, -80.0f, 30.0f, 0.5f, 12.0f, 1.0e5f, t2, h2, v2, x, z, se);
  EXPECT_EQ(T1, t1);
  EXPECT_EQ(T2, t2);
  EXPECT_EQ(H2, -h2);
  EXPECT_EQ(V2, -v2);
  EXPECT_EQ(X, -x);
  EXPECT_EQ(Z, -z);
  EXPECT_EQ(SE, se);
}

}  // namespace
}  // namespace orva::catenary_segments_test

namespace orva::catenary_segments_test {
namespace {

// A segment's nodes over owned arrays.
struct Nodes {
  // Three coordinates are stored per node, one node after the other, so z of node n sits at coor[3
  // (n - 1) + 2].
  explicit Nodes(std::int32_t n) : coor(3 * n), ten(n), ang(n) {}
  // The view points into the vectors, so writes through it land in this object, and it must not
  // outlive the object or a resize.
  CatNodes view() {
    return {Matrix1<float>(coor.data(), 3, static_cast<std::int32_t>(ten.size())), RealView(ten),
            RealView(ang)};
  }
  std::vector<float> coor, ten, ang;
};

// Starts at z = 5 with 140 of line and the surface at -1000, so no node can come near the water
// and CURSEG has to take its dry path throughout. Both walking directions are run, starting from
// node 1 and from node 11.
TEST_F(CatenarySegmentTest, CursegOnADrySegmentGivesGrvsegsNodes) {
  const std::array<float, 4> segdat{1.0f, 0.13f, 0.5f, 0.1f};
  const std::vector<float> ea{1.5708e6f};
  for (std::int32_t idir : {1, -1}) {
    Nodes a(11), b(11);
    const std::int32_t first = idir == 1 ? 1 : 11;
    for (Nodes* n : {&a, &b}) {
      n->view().TEN(first) = 300.0f;
      n->view().place(first, 10.0f, 5.0f);
    }
    float end_a = 0, end_b = 0, len_a = 0, len_b = 0;
    std::int32_t ierr = 9, failing = 0;
    GRVSEG(segdat, 1, View1<const float>(ea), View1<const float>(ea), 140.0f, 10, -1000.0f,
           -2.5f, idir, a.view(), end_a, len_a, 6, ierr);
    EXPECT_EQ(ierr, 0);
    // NOINT 0 and the negative tolerance are deliberate: the checks below expect them to come back
    // as 1 and 0.01 in this same object.
    CatWaterSettings water{0, 0, 1, 1, -0.01f};
    CURSEG(segdat, 1, View1<const float>(ea), View1<const float>(ea), 140.0f, 10, -1000.0f, 0,
           {}, {}, -2.5f, idir, water, 1, b.view(), end_b, len_b, failing, 1, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(water.NOINT, 1);
    EXPECT_EQ(water.angle_tolerance, 0.01f);
    // The dry path restarts each element's forces from tension and angle, GRVSEG carries them
    // on: the same nodes to rounding.
    for (std::size_t k = 0; k < a.coor.size(); ++k) EXPECT_NEAR(a.coor[k], b.coor[k], 1e-4f);
    for (std::size_t k = 0; k < a.ten.size(); ++k) {
      EXPECT_NEAR(a.ten[k], b.ten[k], 1e-4f);
      EXPECT_NEAR(a.ang[k], b.ang[k], 1e-5f);
    }
    EXPECT_NEAR(end_a, end_b, 1e-5f);
    EXPECT_NEAR(len_a, len_b, 1e-4f);
  }
  EXPECT_EQ(output(), "");
}

// EA = 0 is refused by both routines, with different codes. CURSEG gets report flag 0 here and
// must still print, because that flag silences the soft failures and not refused input.
TEST_F(CatenarySegmentTest, SegmentRoutinesRefuseImpossibleData) {
  const std::array<float, 4> segdat{1.0f, 0.13f, 0.5f, 0.1f};
  const std::vector<float> ea{0.0f};
  Nodes n(3);
  float end = 0, len = 0;
  std::int32_t ierr = 0, failing = 0;
  GRVSEG(segdat, 1, View1<const float>(ea), View1<const float>(ea), 10.0f, 2, 0.0f, 0.0f, 1,
         n.view(), end, len, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("** Error in routine GRVSEG **\nIMPOSSIBLE INPUT DATA :\n"));
  CatWaterSettings water;
  CURSEG(segdat, 1, View1<const float>(ea), View1<const float>(ea), 10.0f, 2, 0.0f, 0, {}, {},
         0.0f, 1, water, 1, n.view(), end, len, failing, 0, 6, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_TRUE(shown("** Error in routine CURSEG **\nIMPOSSIBLE INPUT DATA :\n"));
}

TEST_F(CatenarySegmentTest, SubmergedFractionCountsANodeAtTheSurfaceAsAbove) {
  EXPECT_EQ(cat_submerged_fraction(0.0f, kPiF, 10.0f, 0.0f), 1.0f);
  EXPECT_EQ(cat_submerged_fraction(0.0f, 0.0f, 10.0f, 0.0f), 0.0f);
  // From z = 4 pointing straight down, a length of 10 ends at -6, so 6 of 10 lie below the
  // surface. The next case runs upward from -4 to 6 and has 4 of 10 submerged.
  EXPECT_FLOAT_EQ(cat_submerged_fraction(4.0f, kPiF, 10.0f, 0.0f), 0.6f);
  EXPECT_FLOAT_EQ(cat_submerged_fraction(-4.0f, 0.0f, 10.0f, 0.0f), 0.4f);
  EXPECT_EQ(cat_submerged_fraction(-4.0f, kPiF, 10.0f, 0.0f), 1.0f);
  EXPECT_EQ(cat_submerged_fraction(20.0f, kPiF, 10.0f, 0.0f), 0.0f);
}

TEST_F(CatenarySegmentTest, Cabel1WithoutNormalLoadIsStraightAndReportsLowTension) {
  float chord = 0, chord_angle = 0, a2 = 0, t2 = 0, se = 0;
  std::int32_t ierr = 5;
  // The tangential load takes 0.5 * 10 = 5 off the tension, leaving 95, and with no normal load
  // the direction stays at 1.2.
  CABEL1(1.2f, 100.0f, 10.0f, 0.5f, 0.0f, 0.0f, 1.0e4f, 1, chord, chord_angle, a2, t2, se, 1, 6,
         ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(chord, se);
  EXPECT_EQ(chord_angle, 1.2f);
  EXPECT_EQ(a2, 1.2f);
  EXPECT_EQ(t2, 95.0f);
  // The same load of 5 on a tension of 4 would leave -1, hence the low-tension status. Report flag
  // 0 must keep it silent, and the repeat with flag 1 must print.
  CABEL1(1.2f, 4.0f, 10.0f, 0.5f, 0.0f, 0.0f, 1.0e4f, 1, chord, chord_angle, a2, t2, se, 0, 6,
         ierr);
  EXPECT_EQ(ierr, -10);
  EXPECT_EQ(output(), "");
  CABEL1(1.2f, 4.0f, 10.0f, 0.5f, 0.0f, 0.0f, 1.0e4f, 1, chord, chord_angle, a2, t2, se, 1, 6,
         ierr);
  EXPECT_TRUE(shown("** Error in routine CABEL1 **\nTOO LOW TENSION \n"));
  // Here the tension does not drop along the element, but a normal load of 2 * 10 = 20 against a
  // tension of 4 bends it past the deformation limit.
  CABEL1(1.2f, 4.0f, 10.0f, 0.0f, 2.0f, 0.0f, 1.0e4f, 1, chord, chord_angle, a2, t2, se, 0, 6,
         ierr);
  EXPECT_EQ(ierr, -11);
}

TEST_F(CatenarySegmentTest, AdbuoyHoldsAClumpWeightUpAndABuoyDown) {
  // Two levels, two net loads, then CH and CV. Both loads are equal, so the level -50 between them
  // gives 5 whatever the interpolation, and zero coefficients with NCUR = 0 leave out drag.
  const std::vector<float> clump{-200.0f, 0.0f, 5.0f, 5.0f, 0.0f, 0.0f};
  const std::vector<float> buoy{-200.0f, 0.0f, -5.0f, -5.0f, 0.0f, 0.0f};
  for (const auto* table : {&clump, &buoy}) {
    // With no tension arriving, the line beyond must carry the whole net load: 5 pointing up
    // (angle 0) for the clump, 5 pointing down (pi) for the buoy. The initial angle 0.7 must have
    // no influence.
    float T = 0.0f, A = 0.7f;
    std::int32_t ierr = 3;
    ADBUOY(2, View1<const float>(*table), {}, {}, 0, -50.0f, T, A, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(T, 5.0f);
    EXPECT_EQ(A, table == &clump ? 0.0f : kPiF);
  }
  float T = -1.0f, A = 0.0f;
  std::int32_t ierr = 0;
  ADBUOY(2, View1<const float>(clump), {}, {}, 0, -50.0f, T, A, 6, ierr);
  EXPECT_EQ(ierr, -10);
  EXPECT_TRUE(shown("ERROR IN ROUTINE ADBUOY, AT  LABEL = "));
  EXPECT_TRUE(shown("TOO LOW TENSION , T= "));
}

TEST_F(CatenarySegmentTest, Rigel2KeepsABalancedBarAndFailsWithoutASignChange) {
  // Pulled straight up with the bar upright: no moment at the given angle.
  const std::array<float, 4> segdat{2.0f, 1.0f, 0.0f, 0.0f};
  Nodes n(3);
  n.view().TEN(1) = 10.0f;
  n.view().place(1, 0.0f, -50.0f);
  float bar = 0.0f, end = 9.0f, step = 0.0f;
  std::int32_t iterations = 0, ierr = 5;
  RIGEL2(segdat, n.view(), 0.0f, 8.0f, 0.001f, 50, 0, 2, {}, {}, 1, bar, end, iterations, step, 1,
         6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(iterations, 1);
  EXPECT_EQ(bar, 0.0f);
  EXPECT_EQ(end, 0.0f);
  // The tension grows by 1 per unit length, from 10 through 14 at the middle node to 18 at the far
  // end. The bar stands upright from z = -50, so its nodes lie at -46 and -42.
  EXPECT_EQ(n.ten[2], 18.0f);
  EXPECT_EQ(n.ten[1], 14.0f);
  EXPECT_EQ(n.coor[5], -46.0f);
  EXPECT_EQ(n.coor[8], -42.0f);

  // No tension and a drag that pushes the bar one way at every angle: 36 steps, then -10.
  const std::array<float, 4> dragged{1.0f, 1.0f, 1.0f, 0.0f};
  // The levels reach 8 above and 8 below the pinned end at -50, so the bar of length 8 stays
  // within the profile at every angle it is turned to.
  const std::vector<float> speeds{-2.0f, 2.0f}, levels{-58.0f, -42.0f};
  n.view().TEN(1) = 0.0f;
  bar = 0.05f;
  RIGEL2(dragged, n.view(), 0.3f, 8.0f, 0.001f, 50, 2, 2, View1<const float>(speeds),
         View1<const float>(levels), 1, bar, end, iterations, step, 1, 6, ierr);
  EXPECT_EQ(ierr, -10);
  // The count is one more than the 36 steps of 10 degrees, which take the bar through a full turn.
  EXPECT_EQ(iterations, 37);
  EXPECT_TRUE(shown("** Error in routine RIGEL2 **\n TOO LOW TENSION IN STIFF ELEMENT,NO "
                    "EQULIBRIUM\n POSITION FOUND\n"));
}

}  // namespace
}  // namespace orva::catenary_segments_test
