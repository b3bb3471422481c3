#include "geometry/quad_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace orva::quad_panel_test {
namespace {

using V = Vector3<double>;
using Q = Quad3<double>;
using E = QuadElement<double>;

// One panel through the routine: status, element and the message up to its NUL.
struct Result {
  std::int32_t ecode = -1;
  E element;
  std::string message;
  std::array<char, 256> field{};
};

Result run(const Q& quad) {
  Result r;
  r.field.fill('x');
  std::array<Q, 1> quads = {quad};
  std::array<E, 1> elements{};
  CAL_AREA_CENTROID_VPOCA_QUAD_3D<double>(1, quads, elements, r.ecode, r.field);
  r.element = elements[0];
  r.message = std::string(nul_message(r.field));
  return r;
}

constexpr double kThirdTimesHalfOfThree = 0.5000000149011612;  // 1.5 times the single third

TEST(QuadPanel, UnitSquareBitForBit) {
  const Result r = run({V{0, 0, 0}, V{1, 0, 0}, V{1, 1, 0}, V{0, 1, 0}});
  EXPECT_EQ(r.ecode, 0);
  EXPECT_EQ(r.element.AREA, (V{0, 0, 1}));
  EXPECT_EQ(r.element.CENTROID, (V{kThirdTimesHalfOfThree, kThirdTimesHalfOfThree, 0}));
  EXPECT_EQ(r.element.VPOCA, (V{kThirdTimesHalfOfThree, -kThirdTimesHalfOfThree, 0}));
  // The field stays blank on success.
  EXPECT_EQ(std::string(r.field.data(), 256), std::string(256, ' '));
}

TEST(QuadPanel, TrianglesAndDegenerateSplits) {
  // (P1, P2, P3, P3): the triangle's area vector and centroid.
  const Result tri = run({V{0, 0, 0}, V{2, 0, 0}, V{0, 2, 0}, V{0, 2, 0}});
  EXPECT_EQ(tri.ecode, 0);
  EXPECT_NEAR(tri.element.AREA.Z, 2.0, 1e-15);
  EXPECT_NEAR(tri.element.CENTROID.X, 2.0 / 3.0, 1e-7);
  EXPECT_NEAR(tri.element.CENTROID.Y, 2.0 / 3.0, 1e-7);
  // P1, P2, P3 on one line: the 1-3 split is degenerate, the 2-4 split flat.
  const Result line = run({V{0, 0, 0}, V{0.5, 0, 0}, V{1, 0, 0}, V{0.5, 1, 0}});
  EXPECT_EQ(line.ecode, 0);
  EXPECT_EQ(line.element.AREA, (V{0, 0, 0.5}));
}

TEST(QuadPanel, ShapeFailures) {
  struct Case {
    Q quad;
    std::int32_t code;
    std::string message;
  };
  const Case cases[] = {
      // Vertex 3 lifted: the 1-3 split bends, |cos| = 4/13.
      {{V{0, 0, 0}, V{1, 0, 0}, V{1, 1, 1.5}, V{0, 1, 0}},
       2,
       " QUAD(    1) is not flat enough in CAL_AREA_CENTROID_VPOCA_QUAD_3D. ABS(COS)=  0.3077E+00"},
      // Vertex 4 lifted by 1.1: the 1-3 split passes (cos 0.54), the 2-4 split fails.
      {{V{0, 0, 0}, V{1, 0, 0}, V{1, 1, 0}, V{0, 1, 1.1}},
       3,
       " QUAD(    1) is not flat enough in CAL_AREA_CENTROID_VPOCA_QUAD_3D. ABS(COS)=  0.4525E+00"},
      // A bow-tie: both splits fold back.
      {{V{0, 0, 0}, V{1, 1, 0}, V{1, 0, 0}, V{0, 1, 0}},
       4,
       " QUAD(    1) is ill shaped in CAL_AREA_CENTROID_VPOCA_QUAD_3D."},
  };
  for (const Case& c : cases) {
    const Result r = run(c.quad);
    EXPECT_EQ(r.ecode, c.code) << c.message;
    EXPECT_EQ(r.message, c.message);
    // NUL, then blanks to the end of the field.
    EXPECT_EQ(r.field[c.message.size()], '\0');
    EXPECT_EQ(std::string(r.field.data() + c.message.size() + 1, 255 - c.message.size()),
              std::string(255 - c.message.size(), ' '));
  }
}

TEST(QuadPanel, FailingPanelEndsTheRoutine) {
  std::array<Q, 3> quads = {Q{V{0, 0, 0}, V{1, 0, 0}, V{1, 1, 0}, V{0, 1, 0}},
                            Q{V{0, 0, 0}, V{1, 1, 0}, V{1, 0, 0}, V{0, 1, 0}},
                            Q{V{0, 0, 0}, V{1, 0, 0}, V{1, 1, 0}, V{0, 1, 0}}};
  std::array<E, 3> elements{};
  elements[1].AREA = {7, 7, 7};
  elements[2].AREA = {7, 7, 7};
  std::int32_t ecode = 0;
  std::array<char, 256> message{};
  CAL_AREA_CENTROID_VPOCA_QUAD_3D<double>(3, quads, elements, ecode, message);
  EXPECT_EQ(ecode, 4);
  EXPECT_EQ(nul_message(message), " QUAD(    2) is ill shaped in CAL_AREA_CENTROID_VPOCA_QUAD_3D.");
  EXPECT_EQ(elements[0].AREA, (V{0, 0, 1}));
  EXPECT_EQ(elements[1].AREA, (V{7, 7, 7}));
  EXPECT_EQ(elements[2].AREA, (V{7, 7, 7}));
}

TEST(QuadPanel, VectorOperations) {
  EXPECT_EQ(UNIT_VECTOR(V{1.0e-26, 0, 0}), (V{0, 0, 0}));
  EXPECT_EQ(UNIT_VECTOR(V{0.001, 0, 0}), (V{1, 0, 0}));
  EXPECT_EQ(VECTOR_PRODUCT(V{1, 0, 0}, V{0, 1, 0}), (V{0, 0, 1}));
  // Column by column: the matrix with columns (1,2,3), (4,5,6), (7,8,9).
  const double m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(MATRIX_MULTIPLICATION(m, V{1, 0, 1}), (V{8, 10, 12}));
  EXPECT_DOUBLE_EQ(MAGNITUDE(V{3, 4, 12}), 13.0);
  EXPECT_EQ(kQuadEpsilon<double>, 1.0000000195414814e-25);
}

TEST(QuadPanel, SinglePrecisionTwinSharesTheTemplate) {
  using VF = Vector3<float>;
  std::array<Quad3<float>, 1> quads = {
      Quad3<float>{VF{0, 0, 0}, VF{1, 0, 0}, VF{1, 1, 0}, VF{0, 1, 0}}};
  std::array<QuadElement<float>, 1> elements{};
  std::int32_t ecode = -1;
  std::array<char, 256> message{};
  CAL_AREA_CENTROID_VPOCA_QUAD_3D<float>(1, quads, elements, ecode, message);
  EXPECT_EQ(ecode, 0);
  EXPECT_EQ(elements[0].AREA, (VF{0, 0, 1}));
  EXPECT_FLOAT_EQ(elements[0].CENTROID.X, 0.5F);
  // Its message field starts with a NUL on entry.
  EXPECT_EQ(message[0], '\0');
  EXPECT_EQ(message[1], ' ');
}

}  // namespace
}  // namespace orva::quad_panel_test
