/*
 * Runs CKLSU on hand-filled surface and thruster records and checks the links and ratios it
 * stores, the warnings it prints and the point where it stops. The fixture's check() rebuilds the
 * records for each call, passes them to CKLSU and returns its status; link() and ratio() then read
 * back the two words CKLSU may have written, so they mean something only after check(). Thruster
 * records start from the fillers -1 and -7.0, which lets a case show that a thruster was left
 * alone.
 */
#include "sysdesc/lift_surface_check.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "sysdesc/body_groups_test_fixture.h"

namespace orva::lift_surface_check_test {
namespace {

constexpr std::int32_t kRecordWords = 8;
constexpr float kDeg = 3.14159265f / 180.0f;

struct Surface {
  // One-based number of the thruster the surface names; 0 names none.
  std::int32_t thruster;
  std::array<float, 3> at;
};
struct Thruster {
  std::int32_t type;
  std::array<float, 3> at;
  // The direction is given in degrees here and turned into radians when the record is filled; the
  // reference length is what the horizontal distance is divided by.
  float direction_deg, reference;
};

// Hand-filled records of a body's surfaces and its thrusters, checked by CKLSU.
class CklsuTest : public body_groups_test::BodyGroupsTest {
 protected:
  std::int32_t check(const std::vector<Surface>& surfaces, const std::vector<Thruster>& thrusters) {
    input("", {"SHIP"});
    klsu_.assign(kRecordWords * surfaces.size(), 0);
    rlsu_.assign(6 * surfaces.size(), 0.0f);
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
      // k is the zero-based start of the record, so k, k + 1 and k + 6 are its words 1, 2 and 7.
      // For the second surface k is 8, its reals start at word 7 and its position fills rlsu_[9]
      // to rlsu_[11].
      const std::int32_t k = static_cast<std::int32_t>(i) * kRecordWords;
      std::int32_t id = 0, ierr = 0;
      ADD_ID("FOIL" + std::to_string(i + 1), id, ORVA_NAMESPACE::kLiftSurfaces, ierr);
      klsu_[static_cast<std::size_t>(k)] = 6 * static_cast<std::int32_t>(i) + 1;
      klsu_[static_cast<std::size_t>(k + 1)] = id;
      klsu_[static_cast<std::size_t>(k + 6)] = surfaces[i].thruster;
      for (std::size_t c = 0; c < 3; ++c) rlsu_[6 * i + 3 + c] = surfaces[i].at[c];
    }
    // Thruster j's integer record at 5 (j - 1) + 1, its reals at 15 (j - 1) + 1.
    kthr_.assign(5 * thrusters.size(), -1);
    rthr_.assign(15 * thrusters.size(), -7.0f);
    std::vector<std::int32_t> kpos, rpos;
    for (std::size_t j = 0; j < thrusters.size(); ++j) {
      kpos.push_back(5 * static_cast<std::int32_t>(j) + 1);
      rpos.push_back(15 * static_cast<std::int32_t>(j) + 1);
      kthr_[5 * j] = thrusters[j].type;
      for (std::size_t c = 0; c < 3; ++c) rthr_[15 * j + 1 + c] = thrusters[j].at[c];
      rthr_[15 * j + 4] = thrusters[j].direction_deg * kDeg;
      rthr_[15 * j + 13] = thrusters[j].reference;
    }
    // A start value CKLSU does not return, so a 0 shows that it set the status itself.
    std::int32_t ierr = 7;
    CKLSU(1, kRecordWords, static_cast<std::int32_t>(surfaces.size()), klsu_, rlsu_,
          static_cast<std::int32_t>(thrusters.size()), kpos, rpos, kthr_, rthr_, 6, 6, ierr);
    return ierr;
  }
  // j counts from 1: link(2) reads kthr_[8], word 4 of the second record, and ratio(2) reads
  // rthr_[27], word 13.
  std::int32_t link(std::size_t j) const { return kthr_[5 * (j - 1) + 3]; }
  float ratio(std::size_t j) const { return rthr_[15 * (j - 1) + 12]; }

  std::vector<std::int32_t> klsu_, kthr_;
  std::vector<float> rlsu_, rthr_;
};

TEST_F(CklsuTest, LinksRatiosAndWarnings) {
  const Thruster below{6, {0, 0, 2}, 0, 10};  // straight above the surface at the origin
  struct Case {
    std::vector<Surface> surfaces;
    std::vector<Thruster> thrusters;
    std::int32_t link;
    float ratio;
    std::vector<std::string> shown, not_shown;
  };
  // All linked thrusters have reference length 10: distance 0 gives 0, raised to the floor 0.7383;
  // 20 gives 2.0; and 30 gives 3.0, which replaces what the first surface stored.
  const std::vector<Case> cases = {
      // No thruster: nothing checked or stored.
      {{{0, {0, 0, 50}}}, {{5, {0, 0, 0}, 0, 0}}, -1, -7.0f, {}, {"WARNING", "ERROR"}},
      // Straight above, exactly the height tolerance apart.
      {{{1, {0, 0, 0}}}, {below}, 1, 0.7383f, {}, {"WARNING"}},
      // 20 apart along X, 3 higher, pushing across: both warnings, the ratio all the same.
      {{{2, {0, 0, 0}}},
       {below, {7, {20, 0, 3}, 90, 10}},
       1,
       2.0f,
       {" \n     *** WARNING ***\n     Lifting surface FOIL1\n      for body SHIP",
        "     Vertical position for thruster  2     =   3.0\n"
        "     Vertical position for lifting surface =   0.0\n",
        "     Difference in direction\n        Force dir. thruster  2 =   90.0 deg.\n"
        "     Direction LSU -> thruster =    0.0 deg."},
       {"ERROR"}},
      // Two surfaces on one thruster: the later one's number and distance.
      {{{1, {0, 0, 0}}, {1, {-30, 0, 0}}}, {below}, 2, 3.0f, {}, {"ERROR"}},
  };
  for (const Case& c : cases) {
    clear_output();
    EXPECT_EQ(check(c.surfaces, c.thrusters), 0);
    // The cases are laid out so that the last thruster is the one to look at.
    const std::size_t t = c.thrusters.size();
    EXPECT_EQ(link(t), c.link);
    EXPECT_FLOAT_EQ(ratio(t), c.ratio);
    for (const std::string& s : c.shown) EXPECT_TRUE(shown(s)) << s;
    for (const std::string& s : c.not_shown) EXPECT_FALSE(shown(s)) << s;
  }
}

TEST_F(CklsuTest, RefusedThrustersStopTheCheck) {
  const Thruster ok{6, {0, 0, 0}, 0, 10};
  struct Case {
    std::vector<Thruster> thrusters;
    std::string why;
  };
  const std::vector<Case> cases = {
      {{ok, ok}, "     Body has  2 thrusters\n \n"},
      {{ok, {5, {0, 0, 0}, 0, 10}}, "     Thruster type = 5. Must be 6 or 7"},
      // The ratio would divide by the reference length.
      {{ok, {7, {0, 0, 0}, 0, 0}}, "     Reference length of thruster =   0.0. Must be above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    clear_output();
    // The first surface is linked before the second is refused; a third is never looked at.
    const std::int32_t refused = c.thrusters.size() == 2 && c.why.find("Body") != std::string::npos
                                     ? 3
                                     : 2;
    // FOIL1 and FOIL3 both name thruster 1 and only FOIL2 is refused, so the link of thruster 1
    // tells how far the loop came.
    EXPECT_EQ(check({{1, {0, 0, 0}}, {refused, {0, 0, 0}}, {1, {0, 0, 0}}}, c.thrusters), -1);
    EXPECT_TRUE(shown(" \n     *** ERROR ***\n     Lifting surface FOIL2\n"
                      "      for body SHIP     refers to thruster" +
                      std::string(refused == 3 ? "  3" : "  2") + "\n" + c.why));
    // It would be 3 if the third surface had been linked too.
    EXPECT_EQ(link(1), 1);
    EXPECT_FLOAT_EQ(ratio(1), 0.7383f);
    // The fillers are still there: the refusal comes before anything is written to the refused
    // thruster.
    EXPECT_EQ(link(2), -1);
    EXPECT_FLOAT_EQ(ratio(2), -7.0f);
  }
}

}  // namespace
}  // namespace orva::lift_surface_check_test
