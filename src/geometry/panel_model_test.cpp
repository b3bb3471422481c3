#include "geometry/panel_model.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/test_support.h"
#include "geometry/test_panels.h"

namespace orva::panel_model_test {
namespace {

namespace tp = testing_panels;
using namespace std::string_view_literals;
using V = NMRWF_R1_DATA::VECTOR_3D;
using Force = std::array<double, 6>;

const V kI{1, 0, 0};
const V kJ{0, 1, 0};
const V kK{0, 0, 1};
constexpr double kRhoG = 1025.0 * 9.81;

class PanelModel : public test_support::FolderConsoleTest {
 protected:
  static std::string message() {
    std::array<char, 512> field{};
    GET_ERROR_MESSAGE_NMRWF_R1(field);
    return std::string(nul_message(field));
  }
  static NMRWF_R1_DATA::State& model() { return NMRWF_R1_DATA::data(); }

  // One body of the given panels, placed by its GTB transform, in earth axes z up.
  static void one_body(const tp::Panels& panels, std::int32_t fzd = 1, std::int32_t fnvd = -1) {
    const auto n = static_cast<std::int32_t>(panels.size());
    const std::int32_t nopc[] = {n};
    ASSERT_EQ(INITIATE_NMRWF_R1(1025.0, 9.81, 1, n, nopc, fzd, fnvd), 0);
    ASSERT_EQ(SET_GTB_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, kJ, kK), 0);
    ASSERT_EQ(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(1, n, tp::nodes_of(panels).span()), 0);
  }
};

// The Part's panel: area vector (0, 0, -1), out of a body lying above it.
const tp::Panels kPanelBelow = {{{{0, 0, -1}, {0, 1, -1}, {1, 1, -1}, {1, 0, -1}}}};

TEST_F(PanelModel, InitiationChecksInOrder) {
  const std::int32_t nopc[] = {4, 6};
  ASSERT_EQ(INITIATE_NMRWF_R1(1025.0, 9.81, 2, 10, nopc, 1, -1), 0);
  EXPECT_TRUE(model().INITIATED);
  EXPECT_EQ(model().PC_HEAD(1), 1);
  EXPECT_EQ(model().PC_HEAD(2), 5);
  EXPECT_EQ(model().PC_QE_BFCS.extent(1), 10);

  struct Case {
    double rho, ag;
    std::int32_t nobody, notpc;
    std::vector<std::int32_t> nopc;
    std::int32_t fzd, fnvd;
    std::int32_t code;
    std::string text;
  };
  const Case cases[] = {
      {0, 9.81, 2, 10, {4, 6}, 1, -1, 1, " RHO.LE.0.0 in function INITIATE_NMRWF_R1."},
      {1025, -1, 2, 10, {4, 6}, 1, -1, 2, " AG.LE.0.0 in function INITIATE_NMRWF_R1."},
      {1025, 9.81, 0, 10, {4, 6}, 1, -1, 3, " NOBODY.LE.0 in function INITIATE_NMRWF_R1."},
      {1025, 9.81, 2, 0, {4, 6}, 1, -1, 4, " NOTPC<1 in function INITIATE_NMRWF_R1."},
      {1025, 9.81, 2, 10, {4, 0}, 1, -1, 5, "NOPC( 2)<1 in function INITIATE_NMRWF_R1."},
      {1025,
       9.81,
       2,
       11,
       {4, 6},
       1,
       -1,
       6,
       " SUM(NOPC(1:NOBODY).NE.NOTPC in function INITIATE_NMRWF_R1."},
      // Everything else valid: the z direction alone is refused.
      {1025, 9.81, 2, 10, {4, 6}, 0, -1, 7, " ABS(FZD)=0 in function INITIATE_NMRWF_R1."},
      {1025, 9.81, 2, 10, {4, 6}, 1, 0, 8, " ABS(FNV)=0 in function INITIATE_NMRWF_R1."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(INITIATE_NMRWF_R1(c.rho, c.ag, c.nobody, c.notpc, c.nopc, c.fzd, c.fnvd), c.code)
        << c.text;
    EXPECT_EQ(message(), c.text);
    EXPECT_EQ(model().ECODE, c.code);
    // A failed check changes nothing: the first initiation stands.
    EXPECT_EQ(model().NOBODY, 2);
    EXPECT_EQ(model().PC_HEAD(2), 5);
  }
}

TEST_F(PanelModel, CountTooLargeIsRefusedBeforeAllocating) {
  const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
  const std::int32_t nopc[] = {huge};
  EXPECT_EQ(INITIATE_NMRWF_R1(1025.0, 9.81, 1, huge, nopc, 1, -1), 11);
  EXPECT_EQ(message(), " Can't allocate arrays in function INITIATE_NMRWF_R1.");
  EXPECT_FALSE(model().INITIATED);
  EXPECT_EQ(model().PC_QE_BFCS.size(), 0u);
  // Not initiated: the setters refuse.
  EXPECT_EQ(SET_GTB_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, kJ, kK), 1);
  EXPECT_EQ(SET_BTE_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, kJ, kK), 1);
  EXPECT_EQ(message(),
            " You should initiate Nonlinear_Modification_of_Restoring_and_Wave_Forces object "
            "before setting BTE parameters.");
}

TEST_F(PanelModel, TransformChecks) {
  EXPECT_EQ(SET_GTB_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, kJ, kK), 1);
  EXPECT_EQ(message(),
            " You should initiate Nonlinear_Modification_Of_Restoring_And_Wave_Forces object "
            "before setting GTB parameters.");
  const std::int32_t nopc[] = {1, 1};
  ASSERT_EQ(INITIATE_NMRWF_R1(1025.0, 9.81, 2, 2, nopc, 1, -1), 0);
  struct Case {
    std::int32_t body;
    V i, j, k;
    std::int32_t code;
    std::string text;
  };
  const Case cases[] = {
      {0, kI, kJ, kK, 1, " BODY_NUMBER.LE.0 in function SET_GTB_TRANSFORM_NMRWF_R1."},
      {3, kI, kJ, kK, 1, " BODY_NUMBER.GT.NOBODY in function SET_GTB_TRANSFORM_NMRWF_R1."},
      {1, kI, {0, 1.2, 0}, kK, 2, " Magnitude of J .NE.1 in function SET_GTB_TRANSFORM_NMRWF_R1."},
      {1,
       {0.7071, 0.7071, 0},
       kJ,
       kK,
       3,
       " Scalar product of I and J .NE.0 in function SET_GTB_TRANSFORM_NMRWF_R1."},
      {1,
       kI,
       kJ,
       {0, 0, -1},
       4,
       " Vector product of I and J .NE. K in function SET_GTB_TRANSFORM_NMRWF_R1."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SET_GTB_TRANSFORM_NMRWF_R1(c.body, 5, 5, 5, c.i, c.j, c.k), c.code) << c.text;
    EXPECT_EQ(message(), c.text);
  }
  // Nothing was stored by a refused call.
  EXPECT_EQ(model().GTB_SET(1), 0);
  EXPECT_EQ(model().GTB_VECTOR(1), (V{0, 0, 0}));
  EXPECT_FALSE(model().ALL_GTB_SET);
  EXPECT_EQ(SET_BTE_TRANSFORM_NMRWF_R1(3, 0, 0, 0, kI, kJ, kK), 1);
  EXPECT_EQ(message(), " BODY_NUMBER.GT.NOBODY in function SET_BTE_TRANSFORM_NMRWF_R1.");
  EXPECT_EQ(SET_BTE_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, kI, kK), 3);
  EXPECT_EQ(message(), " Scalar product of I and J .NE.0 in function SET_BTE_TRANSFORM_NMRWF_R1.");
  // Within the tolerance 0.1 (single precision) an axis passes.
  EXPECT_EQ(SET_GTB_TRANSFORM_NMRWF_R1(1, 1, 2, 3, kI, {0, 1.09, 0}, kK), 0);
  EXPECT_EQ(model().GTB_MATRIX(2, 2, 1), 1.09);
  EXPECT_EQ(model().GTB_VECTOR(1), (V{1, 2, 3}));
  EXPECT_FALSE(model().ALL_GTB_SET);
  EXPECT_EQ(SET_GTB_TRANSFORM_NMRWF_R1(2, 0, 0, 0, kI, kJ, kK), 0);
  EXPECT_TRUE(model().ALL_GTB_SET);
}

TEST_F(PanelModel, PanelCellChecks) {
  const FArray<double, 3> nodes = tp::nodes_of(kPanelBelow);
  EXPECT_EQ(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(1, 1, nodes.span()), 1);
  EXPECT_EQ(message(),
            " You should initiate Nonlinear_Modification_of_Restoring_and_Incident_Wave_Forces "
            "object before setting panel cells.");
  const std::int32_t nopc[] = {1, 4};
  ASSERT_EQ(INITIATE_NMRWF_R1(1025.0, 9.81, 2, 5, nopc, 1, -1), 0);
  ASSERT_EQ(SET_GTB_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, kJ, kK), 0);
  EXPECT_EQ(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(1, 1, nodes.span()), 2);
  EXPECT_EQ(message(), " You should set GTB transform before setting panel cells.");
  ASSERT_EQ(SET_GTB_TRANSFORM_NMRWF_R1(2, 0, 0, 0, kI, kJ, kK), 0);
  EXPECT_EQ(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(0, 1, nodes.span()), 3);
  EXPECT_EQ(message(), " BN<1 in function SET_3D_QUAD_PANEL_CELLS_NMRWF_R1.");
  EXPECT_EQ(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(3, 1, nodes.span()), 4);
  EXPECT_EQ(message(), " BN>NOBODY in function SET_3D_QUAD_PANEL_CELLS_NMRWF_R1.");
  EXPECT_EQ(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(2, 1, nodes.span()), 5);
  EXPECT_EQ(message(), "NOPC.NE.    4 in function SET_3D_QUAD_PANEL_CELLS_NMRWF_R1.");
  // A bow-tie among body 2's panels: the panel's message with the routine after it.
  const tp::Panels bad = {kPanelBelow[0],
                          kPanelBelow[0],
                          {{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}},
                          kPanelBelow[0]};
  EXPECT_EQ(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(2, 4, tp::nodes_of(bad).span()), 4);
  EXPECT_EQ(message(),
            " QUAD(    3) is ill shaped in CAL_AREA_CENTROID_VPOCA_QUAD_3D."
            "(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1)");
  EXPECT_EQ(model().PC_SET(2), 0);
  EXPECT_EQ(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(1, 1, nodes.span()), 0);
  EXPECT_FALSE(model().ALL_PC_SET);
}

TEST_F(PanelModel, ForceOfOnePanel) {
  one_body(kPanelBelow);
  ASSERT_EQ(SET_BTE_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, kJ, kK), 0);
  Force f{};
  ASSERT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 0);
  // zeta = s = -1.00000003: the centroid's z carries the single-precision third.
  const double s = -3.0 * 0.3333333432674408;
  EXPECT_DOUBLE_EQ(f[2], -s * kRhoG);
  EXPECT_NEAR(f[2], 10055.2503, 1e-4);
  EXPECT_NEAR(f[3], 5027.6253, 1e-4);
  EXPECT_NEAR(f[4], -5027.6253, 1e-4);
  EXPECT_EQ(f[0], 0.0);
  EXPECT_EQ(f[1], 0.0);
  EXPECT_EQ(f[5], 0.0);
  EXPECT_EQ(model().HS_FORCE(3, 1), f[2]);

  // Raised so that the centroid lies at z = +0.1: nothing.
  ASSERT_EQ(SET_BTE_TRANSFORM_NMRWF_R1(1, 0, 0, 1.1, kI, kJ, kK), 0);
  ASSERT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 0);
  EXPECT_EQ(f, Force{});

  // Rolled 90 degrees about x, the body's y axis points up: the centroid (0.5, 0.5, -1) lies at
  // earth z = 0.5, above the water; lowered by 2, at -1.5, and the force stays in body axes.
  ASSERT_EQ(SET_BTE_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, {0, 0, 1}, {0, -1, 0}), 0);
  ASSERT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 0);
  EXPECT_EQ(f, Force{});
  ASSERT_EQ(SET_BTE_TRANSFORM_NMRWF_R1(1, 0, 0, -2, kI, {0, 0, 1}, {0, -1, 0}), 0);
  ASSERT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 0);
  EXPECT_NEAR(f[2], 1.5 * kRhoG, 1e-3);
}

TEST_F(PanelModel, DirectionFlagsAndTheGeometryTransform) {
  // z downward and area vectors into the body: the panel at depth 1 (z = +1) whose area vector
  // (0, 0, -1) points into the body below it.
  const tp::Panels down = {{{{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}}}};
  one_body(down, -1, 1);
  ASSERT_EQ(SET_BTE_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, kJ, kK), 0);
  Force f{};
  ASSERT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 0);
  EXPECT_NEAR(f[2], -kRhoG, 1e-3);

  // The geometry frame lowered by 1 in the body: the panel at z = -1 acts as one at z = -2.
  const std::int32_t nopc[] = {1};
  ASSERT_EQ(INITIATE_NMRWF_R1(1025.0, 9.81, 1, 1, nopc, 1, -1), 0);
  ASSERT_EQ(SET_GTB_TRANSFORM_NMRWF_R1(1, 0, 0, -1, kI, kJ, kK), 0);
  ASSERT_EQ(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(1, 1, tp::nodes_of(kPanelBelow).span()), 0);
  ASSERT_EQ(SET_BTE_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, kJ, kK), 0);
  ASSERT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 0);
  EXPECT_NEAR(f[2], 2.0 * kRhoG, 1e-3);
  EXPECT_NEAR(model().PC_QE_BFCS(1).CENTROID.Z, -2.0, 1e-7);
}

TEST_F(PanelModel, CalculationOrderAndRefusals) {
  Force f;
  f.fill(7.0);
  const Force prefilled = f;
  EXPECT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 1);
  EXPECT_EQ(message(),
            " You should initiate Nonlinear_Modification_of_Restoring_and_Wave_Forces object "
            "before you carry out the calculation.");
  const std::int32_t nopc[] = {1};
  ASSERT_EQ(INITIATE_NMRWF_R1(1025.0, 9.81, 1, 1, nopc, 1, -1), 0);
  EXPECT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 2);
  EXPECT_EQ(message(), " You should set GTB transform before you carry out the calculation.");
  ASSERT_EQ(SET_GTB_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, kJ, kK), 0);
  EXPECT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 3);
  EXPECT_EQ(message(), " You should set 3D panel cells before you carry out the calculation.");
  ASSERT_EQ(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(1, 1, tp::nodes_of(kPanelBelow).span()), 0);
  EXPECT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(0, f), 4);
  EXPECT_EQ(message(), " BNI<1 in function CALC_HYDROSTATIC_FORCE_NMRWF_R1.");
  EXPECT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(2, f), 4);
  EXPECT_EQ(message(), " BNI>NOBODY in function CALC_HYDROSTATIC_FORCE_NMRWF_R1.");
  EXPECT_EQ(f, prefilled);
  ASSERT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 0);
  EXPECT_EQ(model().ECODE, 0);

  // A new GTB transform: back to initiated until the body's panels are set again.
  ASSERT_EQ(SET_GTB_TRANSFORM_NMRWF_R1(1, 0, 0, 0, kI, kJ, kK), 0);
  EXPECT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 3);
  ASSERT_EQ(SET_3D_QUAD_PANEL_CELLS_NMRWF_R1(1, 1, tp::nodes_of(kPanelBelow).span()), 0);
  EXPECT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 0);

  EXPECT_EQ(DESTROY_NMRWF_R1(), 0);
  EXPECT_FALSE(model().INITIATED);
  EXPECT_EQ(model().PC_QE_BFCS.size(), 0u);
  EXPECT_EQ(CALC_HYDROSTATIC_FORCE_NMRWF_R1(1, f), 1);
}

TEST_F(PanelModel, ErrorMessageCopies) {
  const std::int32_t nopc[] = {1};
  ASSERT_EQ(INITIATE_NMRWF_R1(0.0, 9.81, 1, 1, nopc, 1, -1), 1);
  std::array<char, 256> field;
  field.fill('x');
  EXPECT_EQ(GET_ERROR_MESSAGE_NMRWF_R1(field), 0);
  EXPECT_EQ(field[255], '\0');
  constexpr std::string_view want = " RHO.LE.0.0 in function INITIATE_NMRWF_R1.\0 "sv;
  EXPECT_EQ(std::string_view(field.data(), want.size()), want);
  EXPECT_EQ(field[254], ' ');
  // The copy keeps the status and the message; a field of length 0 takes nothing.
  EXPECT_EQ(GET_ERROR_MESSAGE_NMRWF_R1({}), 0);
  EXPECT_EQ(model().ECODE, 1);
  std::array<char, 3> small;
  GET_ERROR_MESSAGE_NMRWF_R1(small);
  EXPECT_EQ(std::string(small.data(), 3), std::string(" R\0", 3));
}

}  // namespace
}  // namespace orva::panel_model_test
