/*
 * Checks the body presets, the nonlinear buoyancy check, the placing of articulated slaves and the
 * force-output layout on small records filled by hand. The tests that print or look up body names
 * first call the fixture's map(), which builds the identifier map that CKNBC and INI_ARTSTR work
 * with. The structure tests share one geometry and change a single joint word or angle, so the
 * expected positions can be worked out by hand. Rotations at pitch 90 degrees are compared as
 * matrices, because several angle triples describe the same rotation there.
 */
#include "base/views.h"
#include "sysdesc/body_init.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "numerics/rotations.h"
#include "runadmin/id_map.h"

namespace orva::body_init_test {
namespace {

namespace ns = ORVA_NAMESPACE;
constexpr std::int32_t kLpu = 6;
constexpr double kDeg = 3.14159265358979323846 / 180.0;

class BodyInitTest : public test_support::FolderConsoleTest {
 protected:
  // An identifier map with bodies "B1", "B2", ... and the given names in the namespaces of the
  // articulated structures' slaves and masters.
  void map(std::int32_t nbdy, const std::vector<std::string>& slaves,
           const std::vector<std::string>& masters) {
    // The bodies are added in order, so "B2" gets identifier 2, and the tests take that identifier
    // as the body number.
    std::int32_t ierr = 0, id = 0;
    INIT_MAP(ns::kNamespaceCount, ierr);
    for (const std::int32_t n : {ns::kBodies, ns::kArticulatedTexts, ns::kArticulatedMasters})
      INIT_NAMESPACE(n, 4, 2, 0, ierr);
    for (std::int32_t b = 1; b <= nbdy; ++b) ADD_ID("B" + std::to_string(b), id, ns::kBodies, ierr);
    for (const auto& s : slaves) ADD_ID(s, id, ns::kArticulatedTexts, ierr);
    for (const auto& m : masters) ADD_ID(m, id, ns::kArticulatedMasters, ierr);
    ASSERT_EQ(ierr, 0);
  }
};

TEST_F(BodyInitTest, InibdyPresetsItsWordsOnly) {
  const std::int32_t nikbdy = 200;
  // Two whole records and three words past them, all filled with 5: a write outside the preset
  // words, or behind body 2, shows up as a changed 5.
  std::vector<std::int32_t> ikbdy(2 * nikbdy + 3, 5);
  INIBDY(ikbdy, nikbdy, 2);
  const std::vector<std::int32_t> preset = {9,  11, 13,  31,  32,  33,  36,  45, 53,
                                            55, 57, 61,  68,  70,  72,  73,  79, 83,
                                            84, 86, 102, 119, 137, 138, 140, 143};
  for (std::int32_t k = 1; k <= static_cast<std::int32_t>(ikbdy.size()); ++k) {
    // The word number within its record, counted from 1: k = 209 gives (209 - 1) % 200 + 1 = 9,
    // the first preset word of body 2.
    const std::int32_t w = (k - 1) % nikbdy + 1;
    const bool set = k <= 2 * nikbdy && std::count(preset.begin(), preset.end(), w) == 1;
    EXPECT_EQ(View1{ikbdy}(k), set ? 1 : 5) << k;
  }
}

TEST_F(BodyInitTest, CknbcCountsAndStopsAtABodyWithoutStiffness) {
  map(3, {}, {});
  const std::int32_t nirbdy = 70;
  std::vector<std::int32_t> irbdy(3 * nirbdy, 0);
  // Index 5 is word 6 of body 1; the same word of body 2 lies at 70 + 5 = 75.
  irbdy[5] = 4;  // body 1: stiffness
  // Body 2: stiffness but no buoyancy data; body 3: buoyancy data without stiffness.
  irbdy[nirbdy + 5] = 1;
  // The count starts at -9 so that a routine which only added to it would be noticed.
  std::int32_t count = -9, ierr = 0;
  CKNBC(nirbdy, 3, irbdy, std::vector<std::int32_t>{1, 0, 0}, count, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(output(), "");
  CKNBC(nirbdy, 3, irbdy, std::vector<std::int32_t>{1, 0, 2}, count, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(output(),
            "\n"
            " *** ERROR ***\n"
            "     Non-linear buoyancy correction data is given for body <B3      >\n"
            "     Hydrostatic stiffness has to be given for this body.\n"
            "\n");
}

TEST_F(BodyInitTest, IpelfoPlacesSevenWordsPerItem) {
  const std::int32_t nikbdy = 200;
  std::vector<std::int32_t> ikbdy(2 * nikbdy, 0);
  ikbdy[74] = 2;   // word 75
  ikbdy[70] = 1;   // word 71
  ikbdy[143] = 3;  // word 144
  std::vector<std::int32_t> ipelfo(14, -1);
  std::int32_t total = 0;
  INI_IPELFO(ipelfo, nikbdy, ikbdy, 2, total);
  // Body 1 has 2 + 1 + 3 = 6 items of seven words, 42 in all, so body 2 starts at word 43 and,
  // having no items, adds nothing to the total.
  EXPECT_EQ(ipelfo, (std::vector<std::int32_t>{1, 2, 1, 0, 3, 0, 0, 43, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(total, 42);
  std::fill(ikbdy.begin(), ikbdy.end(), 0);
  INI_IPELFO(ipelfo, nikbdy, ikbdy, 2, total);
  EXPECT_EQ(total, 0);
  // With no items at all body 2 starts at 1, the same position as body 1.
  EXPECT_EQ(ipelfo[7], 1);
}

// One structure: slave "S" is body 2, master "M" body 1, joint data from real word 1.
struct Structure {
  // NART is 1, so the seven blocks of IART are one word each: the first is the start of the
  // joint's reals, the fourth its freedom (1 a shift along x, 5 a pitch, 6 a yaw).
  std::array<std::int32_t, 7> ints = {1, 1, 1, 6, 0, 0, 0};
  // The attachment point on the slave (1, 0, 0), the one on the master (0, 2, 0), then the joint's
  // own shift or angle.
  std::array<float, 7> reals = {1, 0, 0, 0, 2, 0, 0};
  std::array<float, 12> posini = {0, 0, 0, 0, 0, static_cast<float>(90 * kDeg), 9, 9, 9, 9, 9, 9};
};

TEST_F(BodyInitTest, ArticulatedSlaveFollowsItsMaster) {
  map(2, {"B2"}, {"B1"});
  struct Case {
    std::int32_t dof;
    float b;
    std::array<float, 3> at;
  };
  // The master's yaw of 90 degrees turns its point (0, 2, 0) into (-2, 0, 0) and the slave's (1,
  // 0, 0) into (0, 1, 0); the difference is (-2, -1, 0). A shift of 3 along the master's x axis
  // becomes (0, 3, 0) and moves the slave to (-2, 2, 0).
  for (const Case& t : {Case{6, 0, {-2, -1, 0}}, Case{1, 3, {-2, 2, 0}}}) {
    Structure s;
    s.ints[3] = t.dof;
    s.reals[6] = t.b;
    std::int32_t ierr = 0;
    INI_ARTSTR(s.ints, s.reals, 1, 7, s.posini, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(s.posini[6 + k], t.at[k], 1e-6) << t.dof;
    EXPECT_NEAR(s.posini[9], 0, 1e-7);
    EXPECT_NEAR(s.posini[10], 0, 1e-7);
    EXPECT_NEAR(s.posini[11], 90 * kDeg, 1e-6);
  }
  EXPECT_EQ(output(), "");
}

TEST_F(BodyInitTest, ArticulatedRotationJointTurnsTheSlave) {
  map(2, {"B2"}, {"B1"});
  Structure s;
  s.ints[3] = 5;  // pitch about the master's y axis
  s.reals[6] = static_cast<float>(90 * kDeg);
  s.posini[5] = 0;
  std::int32_t ierr = 0;
  INI_ARTSTR(s.ints, s.reals, 1, 7, s.posini, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  // Near pitch 90 degrees the angles stay finite and give the joint's rotation back.
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(std::isfinite(s.posini[6 + k])) << k;
  std::array<double, 9> want{}, got{};
  D_TRAMAT(std::array<double, 3>{0.0, s.reals[6], 0.0}, want);
  D_TRAMAT(std::array<double, 3>{s.posini[9], s.posini[10], s.posini[11]}, got);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << k;
  // The attachment points meet: slave origin = master point - M p.
  EXPECT_NEAR(s.posini[6], 0.0, 1e-6);
  EXPECT_NEAR(s.posini[7], 2.0, 1e-6);
  EXPECT_NEAR(s.posini[8], 1.0, 1e-6);
}

TEST_F(BodyInitTest, SlaveOfAMasterAtPitchNinetyDegrees) {
  map(2, {"B2"}, {"B1"});
  Structure s;
  s.ints[3] = 6;
  s.reals[6] = 0.5f;
  s.posini[4] = static_cast<float>(90 * kDeg);
  s.posini[5] = static_cast<float>(30 * kDeg);
  std::int32_t ierr = 0;
  INI_ARTSTR(s.ints, s.reals, 1, 7, s.posini, kLpu, ierr);
  EXPECT_EQ(ierr, 0);
  // Roll and yaw cannot be told apart there: the angles are finite and give the slave's
  // rotation, the master's times the joint's, back.
  std::array<double, 9> tm{}, j{}, want{}, got{};
  // Taken from the stored floats and not from the degrees, so both sides carry the same rounding.
  D_TRAMAT(std::array<double, 3>{s.posini[3], s.posini[4], s.posini[5]}, tm);
  D_TRAMAT(std::array<double, 3>{0.0, 0.0, s.reals[6]}, j);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      // The matrices are stored column by column, element (r, c) at 3 * c + r, so this sum is the
      // master's matrix times the joint's.
      for (int k = 0; k < 3; ++k) want[3 * c + r] += tm[3 * k + r] * j[3 * c + k];
    }
  }
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(std::isfinite(s.posini[6 + k])) << k;
  D_TRAMAT(std::array<double, 3>{s.posini[9], s.posini[10], s.posini[11]}, got);
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << k;
}

TEST_F(BodyInitTest, ArticulatedReferenceThatIsNoBodyChangesNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> slaves, masters;
    const char* label;
  };
  const Case cases[] = {
      {"slave is no body", {"X9"}, {"B1"}, " *** AT OR NEAR LABEL  200, IERR =   -1   ***"},
      {"master is no body", {"B2"}, {"X9"}, " *** AT OR NEAR LABEL  100, IERR =   -1   ***"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    restart();
    map(2, t.slaves, t.masters);
    Structure s;
    const auto before = s.posini;
    std::int32_t ierr = 0;
    INI_ARTSTR(s.ints, s.reals, 1, 7, s.posini, kLpu, ierr);
    EXPECT_EQ(ierr, -1);
    // An exact comparison of floats is meant: the words of a refused structure must not be written
    // at all.
    EXPECT_EQ(s.posini, before);
    EXPECT_NE(output().find(" *** ERROR RETURN FROM ROUTINE - INI_AR"), std::string::npos);
    EXPECT_NE(output().find(t.label), std::string::npos) << output();
  }
}

TEST_F(BodyInitTest, ArticulatedJointDataOutsideTheRealsIsRefused) {
  map(2, {"B2"}, {"B1"});
  Structure s;
  s.ints[0] = 3;  // the joint's seven reals would run past the seven stored
  const auto before = s.posini;
  std::int32_t ierr = 0;
  INI_ARTSTR(s.ints, s.reals, 1, 7, s.posini, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(s.posini, before);
}

}  // namespace
}  // namespace orva::body_init_test
