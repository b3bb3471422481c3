/*
 * Reads card text with LIFT AND DRAG sub-groups as part of a body and checks the stored records,
 * the messages and the status; surface_axes is also called directly for its geometry. surface()
 * writes the cards of one surface with defaults that a case replaces one card at a time. Even a
 * surface read without error ends in -1 here, because it names a thruster and the body has none,
 * so the tests judge the reading by the records and the output.
 */
#include "sysdesc/lift_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runadmin/id_map.h"
#include "sysdesc/positioning_test_fixture.h"

namespace orva::lift_surface_test {

namespace {

namespace ip = sysdb::ipdms;
using positioning_test::moored;

// A surface: its identifier, orientation card, dimension card, limit card (with the HLA name
// card when asked) and table card with rows.
std::string surface(const std::string& name, const std::string& axes = "0 0 1 1 0 0",
                    const std::string& dims = "2 4 30", const std::string& limits = "35 10 0",
                    const std::string& table = "3 1 1 0.2\n0 1 0.5 0.1\n90 2 0.6 0.2\n180 3 0.7 0.3\n") {
  // The text ends with a line end, so two surfaces can simply be joined. A limit card that needs a
  // name card brings it along after a line break of its own.
  return "LIFT AND DRAG\n" + name + "\n10 0 -2\n" + axes + "\n" + dims + "\n" + limits +
         "\n1 1 1 0\n" + table;
}

class LiftSurfaceTest : public positioning_test::PositioningReaderTest {
 protected:
  View1<std::int32_t> klsu() { return dms::array_view<std::int32_t>(wa_->all(), ip::KLSU); }
  View1<float> rlsu() { return dms::array_view<float>(wa_->all(), ip::RLSU); }
};

TEST_F(LiftSurfaceTest, AMirroredTable) {
  // The surface names thruster 1 of a body without thrusters: the check after the body refuses it.
  ASSERT_EQ(read(moored("B1", surface("FOIL1"))), -1) << output();
  EXPECT_TRUE(shown("     Lifting surface FOIL1\n      for body B1       refers to thruster  1\n"
                    "     Body has  0 thrusters"));
  // The records are still in place after the refusal, which came after the body had been read.
  EXPECT_EQ(klsu()(5), 1);
  // The three rows at 0, 90 and 180 degrees become five directions by mirroring to 270 and 360.
  EXPECT_EQ(klsu()(10), 5);
  // 32 fixed reals, then four blocks of five: directions in words 33-37 and the three coefficients
  // in 38-42, 43-47 and 48-52, 52 words in all.
  EXPECT_EQ(rlsu().size(), 32 + 4 * 5);
  const float deg = 57.295776f;
  // On the mirrored half the first coefficient keeps its sign and the other two change theirs: the
  // row 2, 0.6, 0.2 at 90 degrees returns as 2, -0.6, -0.2 at 270.
  const std::vector<float> dirs = {0, 90, 180, 270, 360}, cof1 = {1, 2, 3, 2, 1},
                           cof2 = {0.5f, 0.6f, 0.7f, -0.6f, -0.5f},
                           cof6 = {0.1f, 0.2f, 0.3f, -0.2f, -0.1f};
  for (std::int32_t j = 1; j <= 5; ++j) {
    SCOPED_TRACE(j);
    EXPECT_NEAR(rlsu()(32 + j), View1{dirs}(j) / deg, 1e-6);
    EXPECT_FLOAT_EQ(rlsu()(37 + j), View1{cof1}(j));
    EXPECT_FLOAT_EQ(rlsu()(42 + j), View1{cof2}(j));
    EXPECT_FLOAT_EQ(rlsu()(47 + j), View1{cof6}(j));
  }
  // 30 degrees from the dimension card, in radians: 30 / 57.295776 = 0.5235988.
  EXPECT_FLOAT_EQ(rlsu()(7), 0.5235988f);
  EXPECT_FLOAT_EQ(rlsu()(8), 0.5235988f);
  EXPECT_FLOAT_EQ(rlsu()(3), 0.5f);
  EXPECT_FLOAT_EQ(rlsu()(23), 0.2f);
  // The axes: x along the given vector, z as given.
  EXPECT_FLOAT_EQ(rlsu()(11), 1.0f);
  // Words 11, 15 and 19 are the diagonal of the 3 x 3 axes at words 11 to 19, all 1 when the
  // surface axes match the body's.
  EXPECT_FLOAT_EQ(rlsu()(15), 1.0f);
  EXPECT_FLOAT_EQ(rlsu()(19), 1.0f);
  EXPECT_TRUE(shown("Initial Lifting Surface angle"));
  FixedText name(32);
  std::int32_t status = 0;
  GET_CHID(klsu()(2), name, ORVA_NAMESPACE::kLiftSurfaces, status);
  EXPECT_EQ(name.trimmed(), "FOIL1");
}

TEST_F(LiftSurfaceTest, AxesAreOrthonormalAndRightHanded) {
  struct Case {
    std::array<float, 3> z, v;
  };
  // The inputs need be neither of unit length nor perpendicular: the third pair has the dot
  // product 0.2 - 0.15 + 0.09 = 0.14, so its part along z must be taken out.
  const std::vector<Case> cases = {
      {{0, 0, 2}, {3, 0, 0}}, {{1, 1, 0}, {0, 0, 1}}, {{0.2f, -0.3f, 0.9f}, {1, 0.5f, 0.1f}}};
  for (const Case& c : cases) {
    std::array<float, 9> a{};
    ASSERT_TRUE(surface_axes(c.z, c.v, a));
    const auto dot = [&](std::int32_t i, std::int32_t j) {
      float s = 0;
      // The axes lie one after another: x in a[0] to a[2], y in a[3] to a[5], z in a[6] to a[8].
      for (std::int32_t k = 0; k < 3; ++k) s += a.at(3 * i + k) * a.at(3 * j + k);
      return s;
    };
    for (std::int32_t i = 0; i < 3; ++i) {
      for (std::int32_t j = 0; j < 3; ++j) EXPECT_NEAR(dot(i, j), i == j ? 1.0f : 0.0f, 1e-6f);
    }
    // x cross y is z.
    EXPECT_NEAR(a[1] * a[5] - a[2] * a[4], a[6], 1e-6f);
    EXPECT_NEAR(a[2] * a[3] - a[0] * a[5], a[7], 1e-6f);
    EXPECT_NEAR(a[0] * a[4] - a[1] * a[3], a[8], 1e-6f);
  }
  std::array<float, 9> a{};
  EXPECT_FALSE(surface_axes({0, 0, 0}, {1, 0, 0}, a));
  EXPECT_FALSE(surface_axes({0, 0, 1}, {0, 0, -2}, a));
  // A refusal leaves the caller's axes as they were.
  for (const float v : a) EXPECT_EQ(v, 0.0f);
}

TEST_F(LiftSurfaceTest, RefusedSurfaces) {
  struct Case {
    std::string groups, text;
    // The negative count of errors, or -999 where reading stops at once.
    std::int32_t ierr;
  };
  const std::vector<Case> cases = {
      // Counted, reading goes on (the surface check after the body counts one more).
      {surface("FOIL1", "0 0 0 1 0 0"), "Z-axis zero or parallel", -2},
      {surface("FOIL1", "0 0 1 0 0 5"), "Z-axis zero or parallel", -2},
      {surface("FOIL1", "0 0 1 1 0 0", "2 0 30"), "Dimension in Z-dir.", -2},
      // The surface's remaining cards are skipped; the next sub-group is read.
      {surface("FOIL1", "0 0 1 1 0 0", "2 4 30", "35 10 2") + surface("FOIL2"),
       "Lifting Surface identifier: FOIL2", -2},
      // No table row: refused when sizing.
      {surface("FOIL1", "0 0 1 1 0 0", "2 4 30", "35 10 0", "0 1 0 0.2\n"), "No direction given",
       -1},
      // An identifier used twice.
      {surface("FOIL1") + surface("FOIL1"), "*** ERROR ***  Multiple use of name: FOIL1", -999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clear_output();
    EXPECT_EQ(read(moored("B1", c.groups)), c.ierr) << output();
    EXPECT_TRUE(shown(c.text));
  }
}

TEST_F(LiftSurfaceTest, AnHlaImportedSurface) {
  ASSERT_EQ(read(moored("B1", surface("FOIL1", "0 0 1 1 0 0", "2 4 30", "35 10 1\nrudder_angle"))),
            -1)
      << output();
  EXPECT_EQ(klsu()(8), 1);
  FixedText name(32);
  std::int32_t status = 0;
  GET_CHID(klsu()(9), name, ORVA_NAMESPACE::kCosimulationNames, status);
  EXPECT_EQ(name.trimmed(), "rudder_angle");
  EXPECT_FLOAT_EQ(rlsu()(10), 35.0f / 57.295776f);
}

}  // namespace
}  // namespace orva::lift_surface_test
