// The panel-correction object: helpers, set-up, water-line elements, initial force, per-step
// positions and force.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "forces/nmrwf_object.h"
#include "forces/nmrwf_test_panels.h"

namespace orva::nmrwf_object_test {
namespace {

using I32 = std::int32_t;
using Vec = Vector3<float>;
using NmrwfTest = test_support::FolderConsoleTest;

// The earth axes as unit vectors, right-handed since kI x kJ = kK. Passed as a body's axes they
// mean no rotation, so a test can spoil one of them to reach one particular axis check.
const Vec kI{1, 0, 0}, kJ{0, 1, 0}, kK{0, 0, 1};

std::string message(const NmrwfObject& o) { return std::string(nul_message(o.ERROR_MESSAGE)); }

// The tolerance is absolute for each component, so a caller that passes 0 asks for exact equality.
void expect_vec(const Vec& v, float x, float y, float z, float tol = 1e-6f) {
  EXPECT_NEAR(v.X, x, tol);
  EXPECT_NEAR(v.Y, y, tol);
  EXPECT_NEAR(v.Z, z, tol);
}

// One body of `panels` with identity transforms at `origin`, set up to its panel cells.
void set_up(NmrwfObject& o, const std::vector<Quad3<float>>& panels, Vec origin = {},
            I32 fzd = 1, I32 fnv = -1, float rho = 1025.0f, float ag = 9.81f) {
  // An ASSERT that fails here leaves only this helper. The calling test runs on, so the first
  // failure reported is the one to read.
  const auto n = static_cast<I32>(panels.size());
  const std::array<I32, 1> nopc{n};
  ASSERT_EQ(o.INITIATE_NMRWF(rho, ag, 1, n, nopc, fzd, fnv), 0) << message(o);
  ASSERT_EQ(o.SET_GTB_TRANSFORM_NMRWF(1, 0, 0, 0, kI, kJ, kK), 0);
  // With the geometry-to-body transform an identity at zero, panel coordinates are body
  // coordinates, and a node's earth z at the start is its panel z plus origin.Z. That sum decides
  // which panels start wet or cross the water.
  ASSERT_EQ(o.SET_INITIAL_BTE_TRANSFORM_NMRWF(1, origin.X, origin.Y, origin.Z, kI, kJ, kK), 0);
  const std::vector<float> xyz = panel_array(panels);
  ASSERT_EQ(o.SET_3D_QUAD_PANEL_CELLS_NMRWF(1, n, xyz), 0) << message(o);
}

TEST_F(NmrwfTest, QuadrilateralHelpersKeepTheSinglePrecisionRounding) {
  struct Case {
    std::array<Vec, 4> p;
    I32 ierr;
    Vec area, centroid;
  };
  // The first two squares differ only in node order, which turns the area vector from +z to -z. In
  // the third, the triangles on either side of the diagonal have normals along (0, 0, 1) and (0.7,
  // -0.7, 0), so their cosine is 0 and the panel is not flat. The fourth crosses itself: its
  // triangle normals (0, 0, -1) and (0, 0, 1) cancel and leave no area.
  const std::vector<Case> cases = {
      {{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}, 0, {0, 0, 1}, {0.5f, 0.5f, 0}},
      {{{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}, 0, {0, 0, -1}, {0.5f, 0.5f, 0}},
      {{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5f, 0.5f, 0.7f}}}, 2, {}, {}},
      {{{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}}, 4, {}, {}},
  };
  for (const Case& c : cases) {
    const std::array<Quad3<float>, 1> quad{{{{c.p[0], c.p[1], c.p[2], c.p[3]}}}};
    std::array<QuadElement<float>, 1> qe{};
    std::array<char, 256> msg{};
    // Starts at -1 so that an expected 0 proves the routine wrote the code.
    I32 ierr = -1;
    QUAD_3D_MODULE_NMRWF::CAL_AREA_CENTROID_VPOCA_QUAD_3D<float>(1, quad, qe, ierr, msg);
    EXPECT_EQ(ierr, c.ierr);
    // The empty area and centroid in the failing rows are fillers, not expected results.
    if (c.ierr != 0) continue;
    expect_vec(qe[0].AREA, c.area.X, c.area.Y, c.area.Z);
    expect_vec(qe[0].CENTROID, c.centroid.X, c.centroid.Y, c.centroid.Z);
    EXPECT_EQ(msg[0], '\0');
  }
  const std::array<Quad3<float>, 1> square{{{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}}};
  std::array<QuadElement<float>, 1> qe{};
  std::array<char, 256> msg{};
  I32 ierr = 0;
  CAL_AREA_CENTROID_VPOCA_QUAD_3D<float>(1, square, qe, ierr, msg);
  // VPOCA is the centroid crossed with the area vector: (0.5, 0.5, 0) x (0, 0, 1) = (0.5, -0.5,
  // 0). It is the lever arm that turns a panel pressure into a moment about the origin.
  expect_vec(qe[0].VPOCA, 0.5f, -0.5f, 0);
  const std::array<Quad3<float>, 1> folded{
      {{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5f, 0.5f, 0.7f}}}}};
  CAL_AREA_CENTROID_VPOCA_QUAD_3D<float>(1, folded, qe, ierr, msg);
  EXPECT_EQ(std::string(nul_message(msg)),
            " QUAD(    1) is not flat enough in CAL_AREA_CENTROID_VPOCA_QUAD_3D. "
            "ABS(COS)=  0.0000E+00");
  // The square of 1e-30 is below the float range. Such a vector must come back as exactly zero,
  // not as a division by zero, while a length of 0.001 is still normalised.
  expect_vec(VECTOR_3D_MODULE_NMRWF::UNIT_VECTOR(Vec{1e-30f, 0, 0}), 0, 0, 0, 0);
  expect_vec(VECTOR_3D_MODULE_NMRWF::UNIT_VECTOR(Vec{0.001f, 0, 0}), 1, 0, 0);
}

TEST_F(NmrwfTest, InitiationChecksTheCountsAndLaysOutThePanels) {
  NmrwfObject o;
  const std::array<I32, 3> counts{3, 5, 2};
  EXPECT_EQ(o.INITIATE_NMRWF(1.025f, 9.81f, 3, 10, counts, 1, -1), 0);
  // Heads are one-based: the first body starts at 1, the second at 1 + 3 = 4, the third at 4 + 5 =
  // 9.
  EXPECT_EQ(o.PC_HEAD, (std::vector<I32>{1, 4, 9}));
  // Initiation itself sets 0.5; a new object holds 0.
  EXPECT_EQ(o.CC, 0.5f);
  EXPECT_EQ(o.INITIATED, 1);
  // The upper limit is 1 with no margin, and a refused value leaves the old one in force.
  EXPECT_EQ(o.SET_CORRECTION_COEFFICIENT_NMRWF(1.0001f), 6);
  EXPECT_EQ(o.CC, 0.5f);
  EXPECT_EQ(o.SET_CORRECTION_COEFFICIENT_NMRWF(-1.0f), 0);

  NmrwfObject bad;
  // The counts add up to the stated total of 5, so the zero entry alone is at fault here.
  const std::array<I32, 3> hole{3, 0, 2};
  EXPECT_EQ(bad.INITIATE_NMRWF(1.025f, 9.81f, 3, 5, hole, 1, -1), 5);
  EXPECT_EQ(message(bad), "NOPC( 2)<1 in function INITIATE_NMRWF.");
  // A refused initiation leaves the object as if it had not been tried, which lets the same object
  // serve for the further attempts below.
  EXPECT_EQ(bad.INITIATED, 0);
  EXPECT_TRUE(bad.NOPC.empty());
  EXPECT_EQ(bad.INITIATE_NMRWF(0, 0, 3, 10, counts, 1, -1), 1);
  // Only the first NOBODY counts enter the sum: 3 + 5 = 8, which is not 9.
  EXPECT_EQ(bad.INITIATE_NMRWF(1, 1, 2, 9, counts, 1, -1), 6);
  EXPECT_EQ(bad.INITIATE_NMRWF(1, 1, 3, 10, counts, 0, -1), 7);
  EXPECT_EQ(bad.SET_CORRECTION_COEFFICIENT_NMRWF(1.0f), 1);

  // Before any initiation the calculation names the object it needs.
  std::array<float, 6> f{1, 1, 1, 1, 1, 1};
  // The force array goes in filled with ones, so the zeros checked below show that a failing call
  // clears its output.
  EXPECT_EQ(bad.CALC_NMFORCE_NMRWF(1, 0, 0, {}, {}, {}, {}, f), 1);
  EXPECT_EQ(message(bad),
            " You should initiate Nonlinear_Modification_of_Restoring_and_Wave_Forces object "
            "before you carry out the calculation.");
  EXPECT_EQ(f, (std::array<float, 6>{}));
  std::array<char, 12> out{};
  out.fill('x');
  // LEN counts the closing NUL: 10 gives nine characters of text and the NUL, and the eleventh
  // character of the buffer stays untouched.
  EXPECT_EQ(bad.GET_ERROR_MESSAGE_NMRWF(out, 10), 0);
  EXPECT_EQ(std::string(out.data(), 10), std::string(" You shou") + '\0');
  EXPECT_EQ(out[10], 'x');
}

TEST_F(NmrwfTest, TransformsAreCheckedAndCarryTheNodes) {
  NmrwfObject o;
  const std::array<I32, 2> counts{1, 1};
  ASSERT_EQ(o.INITIATE_NMRWF(1.025f, 9.81f, 2, 2, counts, 1, -1), 0);
  EXPECT_EQ(o.SET_GTB_TRANSFORM_NMRWF(1, 0, 0, 0, kI, kJ, {0, 0, -1}), 4);
  EXPECT_EQ(o.SET_GTB_TRANSFORM_NMRWF(1, 0, 0, 0, {1.2f, 0, 0}, kJ, kK), 2);
  // J has length 1.02, yet the code returned is the one for axes that are not perpendicular, since
  // I.J = 0.2.
  EXPECT_EQ(o.SET_GTB_TRANSFORM_NMRWF(1, 0, 0, 0, kI, {0.2f, 1, 0}, kK), 3);
  EXPECT_EQ(o.SET_GTB_TRANSFORM_NMRWF(0, 0, 0, 0, kI, kJ, kK), 1);
  EXPECT_EQ(message(o), " BODY_NUMBER.LE.0 in function SET_GTB_TRANSFORM_NMRWF.");
  // A body the object does not hold is refused, never written.
  EXPECT_EQ(o.SET_INITIAL_BTE_TRANSFORM_NMRWF(3, 0, 0, 0, kI, kJ, kK), 1);
  EXPECT_EQ(message(o), " BODY_NUMBER.GT.NOBODY in function SET_INITIAL_BTE_TRANSFORM_NMRWF.");
  // Bodies may be set in any order; the done flag rises only when both have their transform.
  EXPECT_EQ(o.SET_GTB_TRANSFORM_NMRWF(2, 10, 0, -2, kI, kJ, kK), 0);
  EXPECT_EQ(o.GTB_DONE, 0);
  EXPECT_EQ(o.SET_GTB_TRANSFORM_NMRWF(1, 10, 0, -2, kI, kJ, kK), 0);
  EXPECT_EQ(o.GTB_DONE, 1);
  for (I32 b = 1; b <= 2; ++b) EXPECT_EQ(o.SET_INITIAL_BTE_TRANSFORM_NMRWF(b, 0, 0, 0, kI, kJ, kK), 0);
  // Panel 1's node 1 at (1, 2, 3) in the geometry frame.
  const std::vector<Quad3<float>> one = {{{{1, 2, 3}, {2, 2, 3}, {2, 3, 3}, {1, 3, 3}}}};
  const std::vector<float> xyz = panel_array(one);
  EXPECT_EQ(o.SET_3D_QUAD_PANEL_CELLS_NMRWF(3, 1, xyz), 4);
  EXPECT_EQ(o.SET_3D_QUAD_PANEL_CELLS_NMRWF(1, 2, xyz), 5);
  EXPECT_EQ(message(o), "NOPC.NE.    1 in function SET_3D_QUAD_PANEL_CELLS_NMRWF.");
  ASSERT_EQ(o.SET_3D_QUAD_PANEL_CELLS_NMRWF(1, 1, xyz), 0);
  EXPECT_EQ(o.PC_DONE, 0);
  // The stored nodes are in earth axes: (1, 2, 3) + (10, 0, -2) = (11, 2, 1), and the initial
  // body-to-earth transform adds nothing.
  EXPECT_EQ(o.PC_NODE_EFCS[0][0], (Vec{11, 2, 1}));
  ASSERT_EQ(o.SET_3D_QUAD_PANEL_CELLS_NMRWF(2, 1, xyz), 0);
  EXPECT_EQ(o.PC_DONE, 1);
  // A new transform asks for the body's cells again.
  EXPECT_EQ(o.SET_GTB_TRANSFORM_NMRWF(2, 10, 0, -2, kI, kJ, kK), 0);
  EXPECT_EQ(o.PC_DONE, 0);
}

TEST_F(NmrwfTest, WaterLineElementsOfCrossingPanels) {
  // A vertical panel through the water plane, outward normal -y.
  NmrwfObject o;
  // The panel spans z from -1 to 1 and meets z = 0 along x from 0 to 2, which gives the length 2
  // and mid-point (1, 0, 0) expected below.
  set_up(o, {{{{0, 0, -1}, {2, 0, -1}, {2, 0, 1}, {0, 0, 1}}}});
  ASSERT_EQ(o.CREATE_WATER_LINE_ELEMENT_NMRWF(), 0) << message(o);
  ASSERT_EQ(o.NOTWLE, 1);
  const NmrwfWaterLineElement& e = o.WLE[0];
  EXPECT_FLOAT_EQ(e.DL, 2);
  expect_vec(e.MP_EFCS, 1, 0, 0);
  expect_vec(e.NV, 0, -1, 0);
  EXPECT_FLOAT_EQ(e.RINH, 1);
  // The earth nodes serve only to find the water line and are released once the elements exist, so
  // a second creation has nothing to work from and is refused.
  EXPECT_TRUE(o.PC_NODE_EFCS.empty());
  EXPECT_EQ(o.CREATE_WATER_LINE_ELEMENT_NMRWF(), 5);
  EXPECT_EQ(message(o),
            " You have already created the water line elements, you should not call "
            "CREATE_WATER_LINE_ELEMENT_NMRWF twice.");

  // Tilted so that the normal's earth z is 0.6: (0, -0.8, 0.6).
  NmrwfObject tilted;
  set_up(tilted, {{{{0, -0.6f, -0.8f}, {2, -0.6f, -0.8f}, {2, 0.6f, 0.8f}, {0, 0.6f, 0.8f}}}});
  ASSERT_EQ(tilted.CREATE_WATER_LINE_ELEMENT_NMRWF(), 0);
  // RINH is the slant length of panel per unit of height, 1 / sqrt(1 - nz^2): with nz = 0.6 it is
  // 1 / 0.8 = 1.25, and for an upright panel it is 1.
  EXPECT_NEAR(tilted.WLE[0].RINH, 1.25f, 1e-5f);

  // A warped panel across the water with a vertical mean normal has no slant length.
  NmrwfObject warped;
  // The two triangle normals, (-2, 2, 1) and (2, -2, 1), add up to (0, 0, 2). With nz = 1 the
  // slant length would divide by zero, hence the error code.
  set_up(warped, {{{{0, 0, -1}, {1, 0, 1}, {1, 1, -1}, {0, 1, 1}}}});
  EXPECT_EQ(warped.CREATE_WATER_LINE_ELEMENT_NMRWF(), 25);
  EXPECT_NE(message(warped).find("CREATE_WATER_LINE_ELEMENT_NMRWF"), std::string::npos);
  EXPECT_EQ(warped.WLE_DONE, 0);
}

TEST_F(NmrwfTest, InitialHydrostaticForceOfBoxesIsTheirBuoyancy) {
  struct Case {
    std::vector<Quad3<float>> panels;
    I32 fzd;
    double fz;
  };
  // Expected forces are rho g times the wet volume: 1025 x 9.81 x 8 = 80442 and 1025 x 9.81 x 80 =
  // 804420. The open box needs no lid because the pressure at z = 0 is zero.
  const std::vector<Case> cases = {
      {box_panels({-1, -1, -2}, {1, 1, 0}, 1, 1, 1, true), 1, 80442.0},
      // The same with z pointing down: every z negated, the buoyancy along -z.
      {box_panels({-1, -1, 0}, {1, 1, 2}, 1, 1, 1, true), -1, -80442.0},
      // 10 x 4 m, draught 2, open at the water plane: 200 panels.
      {box_panels({-5, -2, -2}, {5, 2, 0}, 20, 5, 2, false), 1, 804420.0},
  };
  for (const Case& c : cases) {
    NmrwfObject o;
    set_up(o, c.panels, {}, c.fzd);
    // Works straight after the panel cells; the water-line elements need not exist yet.
    ASSERT_EQ(o.CALC_INITIAL_HYDROSTATIC_FORCE_NMRWF(), 0) << message(o);
    const std::array<float, 6>& ihf = o.IHF[0];
    EXPECT_NEAR(ihf[2], c.fz, 1e-5 * std::abs(c.fz));
    // These components vanish by cancellation between opposite panels, so the rounding left over
    // is judged against the size of the buoyancy.
    for (int i : {0, 1, 3, 4, 5}) EXPECT_NEAR(ihf[static_cast<std::size_t>(i)], 0.0, 1e-5 * std::abs(c.fz)) << i;
    EXPECT_EQ(o.IHF_DONE, 1);
  }
  // Keel 20 x 5 = 100, long sides 2 x 20 x 2 = 80, ends 2 x 5 x 2 = 20.
  EXPECT_EQ(cases[2].panels.size(), 200u);
}

TEST_F(NmrwfTest, PositionsFollowTheBodyAndCheckItsAxes) {
  NmrwfObject o;
  // A panel whose centroid is (10, 0, -2).
  set_up(o, {{{{9.5f, -0.5f, -2}, {10.5f, -0.5f, -2}, {10.5f, 0.5f, -2}, {9.5f, 0.5f, -2}}}});
  // The panel lies wholly under water, so this succeeds with no elements, and the water-line calls
  // below pass a count of 0.
  ASSERT_EQ(o.CREATE_WATER_LINE_ELEMENT_NMRWF(), 0);
  std::array<float, 3> p{};
  ASSERT_EQ(o.GLOBAL_PANEL_POSITION_NMRWF(1, 1, 1, 2, 3, {0, 1, 0}, {-1, 0, 0}, kK, p), 0);
  // Origin + 10 I + 0 J - 2 K = (1, 2, 3) + (0, 10, 0) + (0, 0, -2).
  EXPECT_EQ(p, (std::array<float, 3>{1, 12, 1}));
  // This pair brackets the length tolerance: 1.09 passes and 1.11 does not.
  EXPECT_EQ(o.GLOBAL_PANEL_POSITION_NMRWF(1, 1, 0, 0, 0, {1.09f, 0, 0}, kJ, kK, p), 0);
  EXPECT_EQ(o.GLOBAL_PANEL_POSITION_NMRWF(1, 1, 0, 0, 0, {1.11f, 0, 0}, kJ, kK, p), 7);
  EXPECT_EQ(o.GLOBAL_PANEL_POSITION_NMRWF(1, 1, 0, 0, 0, kI, kJ, {0, 0, -1}, p), 9);
  EXPECT_EQ(o.GLOBAL_PANEL_POSITION_NMRWF(0, 1, 0, 0, 0, kI, kJ, kK, p), 5);
  EXPECT_EQ(o.GLOBAL_PANEL_POSITION_NMRWF(1, 2, 0, 0, 0, kI, kJ, kK, p), 6);
  std::array<float, 3> w{};
  ASSERT_EQ(o.SET_CORRECTION_COEFFICIENT_NMRWF(-1), 0);
  // The water-line routine's codes for the same faults are one higher than those of the panel
  // routine, so the two sets cannot be exchanged.
  EXPECT_EQ(o.GLOBAL_WLE_POSITION_NMRWF(1, 0, 0, 0, 0, {1.11f, 0, 0}, kJ, kK, w), 8);
  EXPECT_EQ(o.GLOBAL_WLE_POSITION_NMRWF(1, 0, 0, 0, 0, kI, kJ, {0, 0, -1}, w), 10);
  EXPECT_EQ(o.GLOBAL_WLE_POSITION_NMRWF(0, 0, 0, 0, 0, kI, kJ, kK, w), 6);
  std::array<I32, 1> n{-1};
  EXPECT_EQ(o.GET_NOPANEL_NMRWF(2, n), 5);
  // Unlike the force routine, a refused count query leaves its output as it was.
  EXPECT_EQ(n[0], -1);
  EXPECT_EQ(o.GET_NOPANEL_NMRWF(1, n), 0);
  EXPECT_EQ(n[0], 1);
}

TEST_F(NmrwfTest, ForceOfPanelsWhoseWetnessChanged) {
  NmrwfObject o;
  set_up(o, {{{{0, 0, 0.2f}, {1, 0, 0.2f}, {1, 1, 0.2f}, {0, 1, 0.2f}}}}, {}, 1, -1, 1.025f, 9.81f);
  ASSERT_EQ(o.CREATE_WATER_LINE_ELEMENT_NMRWF(), 0);
  ASSERT_EQ(o.SET_CORRECTION_COEFFICIENT_NMRWF(1), 0);
  // The panel results are overwritten by hand so that force and moment can be worked out from
  // simple numbers, whatever the geometry routine gave.
  o.PC_QE_BFCS[0].AREA = {0, 0, -2};
  o.PC_QE_BFCS[0].VPOCA = {1, 0, 0};
  o.PC_IZC_EFCS[0] = 0.2f;
  const std::array<float, 1> still{0};
  std::array<float, 6> f{};
  std::array<float, 3> at{0, 0, -0.3f};
  ASSERT_EQ(o.CALC_NMFORCE_NMRWF(1, 1, 0, at, still, {}, {}, f), 0);
  // The panel started dry at 0.2 and is now 0.3 under water, so its full present pressure counts:
  // 1.025 x 9.81 x 0.3 = 3.016575. Force is minus pressure times AREA, 3.016575 x 2 = 6.03315, and
  // moment is minus pressure times VPOCA.
  EXPECT_NEAR(f[2], 6.03315f, 1e-5f);
  EXPECT_NEAR(f[3], -3.016575f, 1e-5f);
  for (int i : {0, 1, 4, 5}) EXPECT_EQ(f[static_cast<std::size_t>(i)], 0.0f);
  // Still above the water as at the start: the panel has moved, but its wetness has not changed,
  // so it adds nothing.
  at[2] = 0.1f;
  ASSERT_EQ(o.CALC_NMFORCE_NMRWF(1, 1, 0, at, still, {}, {}, f), 0);
  EXPECT_EQ(f, (std::array<float, 6>{}));
  f.fill(1);
  EXPECT_EQ(o.CALC_NMFORCE_NMRWF(1, 2, 0, at, still, {}, {}, f), 7);
  EXPECT_EQ(f, (std::array<float, 6>{}));
  EXPECT_EQ(o.CALC_NMFORCE_NMRWF(2, 1, 0, at, still, {}, {}, f), 6);
}

TEST_F(NmrwfTest, BoxAtItsInitialPositionInStillWaterHasNoCorrection) {
  for (const float cc : {1.0f, -1.0f}) {
    NmrwfObject o;
    // The origin at 0.5 puts the box between -1.5 and 1.5 in earth z. Its three layers are 1 m
    // high, so the middle one, from -0.5 to 0.5, is cut by the water all round.
    set_up(o, box_panels({-5, -2, -2}, {5, 2, 1}, 10, 4, 3, true), {0, 0, 0.5f});
    ASSERT_EQ(o.CREATE_WATER_LINE_ELEMENT_NMRWF(), 0);
    ASSERT_EQ(o.SET_CORRECTION_COEFFICIENT_NMRWF(cc), 0);
    std::array<I32, 1> np{}, nw{};
    ASSERT_EQ(o.GET_NOPANEL_NMRWF(1, np), 0);
    ASSERT_EQ(o.GET_NOWLE_NMRWF(1, nw), 0);
    // One element per wall panel in the cut layer, 2 x (10 + 4) = 28. They are reported only for a
    // negative coefficient; otherwise the count is 0 and the arrays below stay empty.
    EXPECT_EQ(nw[0], cc < 0 ? 28 : 0);
    std::vector<float> gpp(3 * static_cast<std::size_t>(np[0])), gwp(3 * static_cast<std::size_t>(nw[0]));
    std::vector<float> zp(static_cast<std::size_t>(np[0])), zw(static_cast<std::size_t>(nw[0]));
    ASSERT_EQ(o.GLOBAL_PANEL_POSITION_NMRWF(1, np[0], 0, 0, 0.5f, kI, kJ, kK, gpp), 0);
    ASSERT_EQ(o.GLOBAL_WLE_POSITION_NMRWF(1, nw[0], 0, 0, 0.5f, kI, kJ, kK, gwp), 0);
    std::array<float, 6> f{1, 1, 1, 1, 1, 1};
    ASSERT_EQ(o.CALC_NMFORCE_NMRWF(1, np[0], nw[0], gpp, zp, gwp, zw, f), 0) << message(o);
    // Exact zeros over a preset of ones: at the starting position the correction must vanish, not
    // merely be small.
    EXPECT_EQ(f, (std::array<float, 6>{})) << cc;
    // Sunk by 0.25 m: the walls are vertical, so what changes pushes sideways and cancels.
    if (cc < 0) {
      ASSERT_EQ(o.GLOBAL_PANEL_POSITION_NMRWF(1, np[0], 0, 0, 0.25f, kI, kJ, kK, gpp), 0);
      ASSERT_EQ(o.GLOBAL_WLE_POSITION_NMRWF(1, nw[0], 0, 0, 0.25f, kI, kJ, kK, gwp), 0);
      ASSERT_EQ(o.CALC_NMFORCE_NMRWF(1, np[0], nw[0], gpp, zp, gwp, zw, f), 0);
      EXPECT_NEAR(f[0], 0, 1e-2);
      EXPECT_NEAR(f[1], 0, 1e-2);
      // Exact, because the keel was wet from the start and the upright walls have no vertical
      // area; the sideways sums above cancel only to within rounding.
      EXPECT_EQ(f[2], 0.0f);
    }
  }
}

}  // namespace
}  // namespace orva::nmrwf_object_test
