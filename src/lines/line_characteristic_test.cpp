#include "lines/line_characteristic.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "lines/angles.h"
#include "lines/cable_characteristic.h"
#include "lines/catenary_test_line.h"
#include "lines/catenary_test_records.h"

namespace orva::line_characteristic_test {
namespace {

using test_support::CatTestRecords;
using test_support::CatTestSpec;
using Ord = CatOrdinate;

constexpr float kDeg = 3.14159265f / 180.0f;
const std::array<float, 6> kEnv = {9.81f, 1.025f, 0.0f, 100.0f, 0.0f, 0.0f};

// A line's records and the work vectors CONADM and CHARLI fill.
class LineCharacteristicTest : public test_support::FolderConsoleTest {
 protected:
  struct Run {
    explicit Run(const CatTestSpec& spec)
        : rec(spec), zlev(static_cast<std::size_t>(spec.nptv)), xcopy(static_cast<std::size_t>(spec.npth)) {}
    float ord(Ord b, std::int32_t iv, std::int32_t ih) const {
      return View1<const float>(rec.r)(rec.rec.ordinate(b, iv, ih));
    }
    float dist(std::int32_t ih) const { return View1<const float>(rec.r)(rec.rec.dist_h(ih)); }
    float distv(std::int32_t iv) const { return View1<const float>(rec.r)(rec.rec.dist_v(iv)); }
    // Vector v (1..4) of the profile of level iv, point ih.
    std::vector<float> profile(std::int32_t iv, std::int32_t ih, std::int32_t v) const {
      const std::int32_t n = rec.rec.NNEL + 1;
      const auto first = rec.profiles.begin() + (rec.rec.profile(iv, ih) - 1) + (v - 1) * n;
      return {first, first + n};
    }
    CatTestRecords rec;
    std::array<float, 6> pos{};
    std::vector<float> zlev, xcopy;
    std::vector<float> rwork = std::vector<float>(6, 0.0f);
    std::vector<std::int32_t> iwork = std::vector<std::int32_t>(4, 0);
  };
  void charli(Run& run, std::int32_t& ierr) {
    CHARLI(run.rec.k, run.rec.r, run.rec.profiles, run.pos, run.zlev, run.xcopy, 1.025f, kEnv,
           run.iwork, run.rwork, 0, 6, ierr);
  }
  bool solved(Run& run) {
    std::int32_t ierr = 9;
    charli(run, ierr);
    EXPECT_EQ(ierr, 0) << output();
    return ierr == 0;
  }
  // The spec with npth points at two levels dv below and above the fairlead.
  static CatTestSpec two_levels(CatTestSpec spec, std::int32_t npth, float dv) {
    spec.npth = npth;
    spec.nptv = 2;
    spec.vmin = -dv;
    spec.vmax = dv;
    return spec;
  }
  void conadm(Run& run, std::int32_t& ierr) {
    CONADM(7, run.rec.k, run.rec.r, run.rec.profiles, run.pos, run.zlev, run.xcopy, 1.025f, kEnv,
           run.iwork, run.rwork, 0, 6, 1, 6, ierr);
  }
};

// The 700 m line on a flat bed: every point of the three levels lies on its level's elastic
// catenary.
TEST_F(LineCharacteristicTest, ThreeLevelsOnTheClosedFormCurves) {
  CatTestSpec spec;
  spec.nptv = 3;
  spec.vmin = -5.0f;
  spec.vmax = 5.0f;
  spec.save = 1;
  Run run(spec);
  run.pos[5] = 30 * kDeg;  // a heading moves no fairlead at the body origin
  std::int32_t ierr = 9;
  charli(run, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(run.zlev, (std::vector<float>{-5.0f, 0.0f, 5.0f}));
  for (std::int32_t iv = 1; iv <= 3; ++iv) EXPECT_EQ(run.distv(iv), 90.0f + 5.0f * iv);
  EXPECT_NEAR(run.rwork[4], 0.5f, 1e-6f);
  EXPECT_NEAR(run.rwork[5], std::cos(30 * kDeg), 1e-6f);
  for (std::int32_t ih = 1; ih <= 20; ++ih) {
    EXPECT_EQ(View1{run.xcopy}(ih), run.dist(ih));
    if (ih > 1) {
      EXPECT_GT(run.dist(ih), run.dist(ih - 1));
    }
    for (std::int32_t iv = 1; iv <= 3; ++iv) {
      const test_support::ElasticCatenary cf =
          test_support::elastic_catenary(700.0, 0.87, 1.5708e6, run.distv(iv), run.dist(ih));
      const float t = run.ord(Ord::TENSION, iv, ih);
      EXPECT_NEAR(t, cf.fairlead, 0.005 * cf.fairlead) << iv << " " << ih;
      EXPECT_NEAR(run.ord(Ord::ANGLE, iv, ih), std::acos(cf.horizontal / cf.fairlead), 0.2f * kDeg)
          << iv << " " << ih;
      // The saved profile runs from the anchor to the fairlead.
      const std::vector<float> x = run.profile(iv, ih, 1), z = run.profile(iv, ih, 3),
                               ten = run.profile(iv, ih, 4);
      EXPECT_EQ(x.front(), 0.0f);
      EXPECT_NEAR(x.back(), run.dist(ih), 0.02f);
      EXPECT_NEAR(z.front(), -100.0f, 0.02f);
      EXPECT_NEAR(z.back(), View1{run.zlev}(iv), 0.02f);
      EXPECT_LT(ten[19], t);
      EXPECT_EQ(ten[20], 0.0f);
    }
  }
  // Level 1 from the tension whose horizontal part is THMIN up to TMAX.
  EXPECT_NEAR(run.dist(1), 652.6f, 0.1f);
  EXPECT_NEAR(run.ord(Ord::TENSION, 1, 1), 132.6f, 0.5f);
  EXPECT_NEAR(run.ord(Ord::TENSION, 1, 1) * std::cos(run.ord(Ord::ANGLE, 1, 1)), 50.0f, 0.1f);
  EXPECT_NEAR(run.dist(20), 691.6f, 0.1f);
  EXPECT_EQ(run.ord(Ord::TENSION, 1, 20), 2000.0f);
  EXPECT_NEAR(run.ord(Ord::TENSION, 2, 20), 2270.8f, 0.005f * 2270.8f);
  EXPECT_NEAR(run.ord(Ord::TENSION, 3, 20), 2635.8f, 0.005f * 2635.8f);
  EXPECT_EQ(output(), "");
}

TEST_F(LineCharacteristicTest, SweepTensionsAndTheSlackPoint) {
  // THMIN above 0: all four points swept, crowding towards the slack end.
  CatTestSpec spec;
  spec.npth = 4;
  Run swept(spec);
  std::int32_t ierr = 9;
  charli(swept, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const float t1 = swept.ord(Ord::TENSION, 1, 1), delta = 2000.0f - t1;
  EXPECT_NEAR(swept.ord(Ord::TENSION, 1, 2), t1 + delta / 9.0f, 1e-3f);
  EXPECT_NEAR(swept.ord(Ord::TENSION, 1, 3), t1 + 4.0f * delta / 9.0f, 1e-3f);
  EXPECT_EQ(swept.ord(Ord::TENSION, 1, 4), 2000.0f);

  // THMIN 0: point 1 is the slack line hanging down, points 2-4 swept.
  spec.thmin = 0.0f;
  spec.save = 1;
  Run slack(spec);
  charli(slack, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const float t2 = slack.ord(Ord::TENSION, 1, 2), t3 = slack.ord(Ord::TENSION, 1, 3);
  EXPECT_NEAR(t3, t2 + (2000.0f - t2) / 4.0f, 1e-3f);
  const float a2 = slack.ord(Ord::ANGLE, 1, 2), a3 = slack.ord(Ord::ANGLE, 1, 3);
  const float h2 = t2 * std::cos(a2), h3 = t3 * std::cos(a3);
  const float v2 = t2 * std::sin(a2), v3 = t3 * std::sin(a3);
  EXPECT_EQ(slack.dist(1), 0.0f);
  EXPECT_EQ(slack.ord(Ord::ANGLE, 1, 1), kHalfPiF);
  EXPECT_NEAR(slack.ord(Ord::TENSION, 1, 1), v2 - h2 * (v3 - v2) / (h3 - h2), 1e-3f);
  EXPECT_GT(slack.dist(2), 0.0f);
  EXPECT_EQ(slack.profile(1, 1, 1), std::vector<float>(21, 0.0f));
  EXPECT_EQ(slack.profile(1, 1, 3), slack.profile(1, 2, 3));
  const std::vector<float> ten1 = slack.profile(1, 1, 4), ten2 = slack.profile(1, 2, 4);
  for (std::size_t i = 0; i < ten1.size(); ++i) EXPECT_EQ(ten1[i], ten2[i] * 0.999f);
}

TEST_F(LineCharacteristicTest, TooLowMaximumTensionStoresNothing) {
  CatTestSpec spec;
  spec.tmax = 50.0f;
  Run run(spec);
  const std::vector<float> before = run.rec.r;
  std::int32_t ierr = 9;
  conadm(run, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(output(),
            "\n *** ERROR RETURN FROM ROUTINE - CHARLI\n"
            " *** AT OR NEAR LABEL  500, IERR =   -1   ***\n\n"
            "\n\n     Estimated minimum tension larger than specified max tension\n"
            "     TMIN =  0.1003E+03 (F)\n"
            "     TMAX =  0.5000E+02 (F)\n\n"
            "\n *** ERROR RETURN FROM ROUTINE - CONADM\n"
            " *** AT OR NEAR LABEL  200, IERR =   -1   ***\n\n"
            "\n     *** ERROR***\n"
            "     Not possible to calculate line characteristics\n"
            "     for positioning element number  7\n\n");
  // The table is untouched; only the level's vertical distance was set up.
  std::vector<float> after = run.rec.r;
  View1{after}(run.rec.rec.dist_v(1)) = 0.0f;
  EXPECT_EQ(after, before);
}

TEST_F(LineCharacteristicTest, TypesOtherThanCatenaryLines) {
  CatTestSpec spec;
  spec.type = 7;
  Run other(spec);
  std::int32_t ierr = 9;
  conadm(other, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(take_output(),
            "\n *** ERROR RETURN FROM ROUTINE - CONADM\n *** AT OR NEAR LABEL  100, IERR =   -1"
            "   ***\n\n");
  // A cable line goes to its own characteristic: its failure with CONADM's lines, its warning
  // unchanged.
  spec.type = 6;
  spec.npth = 4;
  Run refused(spec);
  View1{refused.rec.k}(refused.rec.rec.nel(1)) = 0;
  conadm(refused, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(take_output(),
            "\n       *** ERROR INPUT PARAMETERS ***\n"
            "       Specified number of elements  :    0\n"
            "       segment number                :    1\n"
            "\n *** ERROR RETURN FROM ROUTINE - CHARL2\n *** AT OR NEAR LABEL  100, IERR =   -1"
            "   ***\n\n"
            "\n *** ERROR RETURN FROM ROUTINE - CONADM\n *** AT OR NEAR LABEL  200, IERR =   -1"
            "   ***\n\n"
            "\n     *** ERROR***\n     Not possible to calculate line characteristics\n"
            "     for positioning element number  7\n\n");
  Run cable(spec);
  cable_characteristic_limits().force_passes = 1;
  conadm(cable, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_FALSE(shown("CONADM"));
  clear_output();
  // A record that does not hold its line.
  CatTestSpec short_record;
  Run broken(short_record);
  broken.rec.r.resize(broken.rec.r.size() - 1);
  charli(broken, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("CHARLI\n *** AT OR NEAR LABEL  100"));
}

// With line dynamics every point also carries damping and stiffness, and the line its elastic
// stiffness.
TEST_F(LineCharacteristicTest, LineDynamicsFillsDampingAndStiffness) {
  CatTestSpec spec;
  spec.type = 5;
  Run run(two_levels(spec, 6, 2.0f));
  ASSERT_TRUE(solved(run));
  const float ke = View1<const float>(run.rec.r)(run.rec.rec.T0());
  EXPECT_NEAR(ke, 2244.0f, 0.1f);
  for (std::int32_t iv = 1; iv <= 2; ++iv) {
    for (std::int32_t ih = 1; ih <= 6; ++ih) {
      const float c = run.ord(Ord::DAMPING, iv, ih), k = run.ord(Ord::STIFFNESS, iv, ih);
      EXPECT_TRUE(std::isfinite(c) && c > 0.0f) << iv << " " << ih << " " << c;
      EXPECT_GT(k, ke) << iv << " " << ih;
      if (ih > 1) {
        EXPECT_GT(k, run.ord(Ord::STIFFNESS, iv, ih - 1));
      }
    }
  }
}

// A chain-wire-chain line with a buoy and bed friction: a whole table, stiffening with the
// distance and with the height of the fairlead.
TEST_F(LineCharacteristicTest, ChainWireChainWithBuoy) {
  Run run(two_levels(test_support::chain_wire_chain_with_buoy(), 8, 5.0f));
  ASSERT_TRUE(solved(run));
  EXPECT_NEAR(run.ord(Ord::TENSION, 1, 1) * std::cos(run.ord(Ord::ANGLE, 1, 1)), 50.0f, 0.5f);
  EXPECT_EQ(run.ord(Ord::TENSION, 1, 8), 1500.0f);
  for (std::int32_t ih = 2; ih <= 8; ++ih) {
    EXPECT_GT(run.dist(ih), run.dist(ih - 1));
    EXPECT_GT(run.ord(Ord::TENSION, 1, ih), run.ord(Ord::TENSION, 1, ih - 1));
    EXPECT_GT(run.ord(Ord::TENSION, 2, ih), run.ord(Ord::TENSION, 1, ih));
  }
  EXPECT_EQ(output(), "");
}

// A level that cannot be solved at the reference level's distances moves the reference level
// up and the sweep starts again there; here the top level lies farther above the anchor than
// the line is long, so the last sweep fails as well.
TEST_F(LineCharacteristicTest, UnsolvableLevelMovesTheReferenceUp) {
  CatTestSpec spec;
  spec.segments[0].length = 110.0f;
  spec.segments[0].nel = 10;
  spec = two_levels(spec, 6, 15.0f);
  spec.nptv = 3;
  Run run(spec);
  std::int32_t ierr = 9;
  charli(run, ierr);
  EXPECT_EQ(ierr, -1);
  const std::string out = output();
  const std::string attempt =
      "\n\n     *** New attempt to calc. line characteristics\n"
      "         Starting with fairlead at Z =";
  const std::size_t first = out.find(attempt + "    0.00\n");
  const std::size_t second = out.find(attempt + "   15.00\n");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_LT(first, second);
  EXPECT_TRUE(out.ends_with("\n *** ERROR RETURN FROM ROUTINE - CHARLI\n"
                            " *** AT OR NEAR LABEL  500, IERR =   -1   ***\n\n"))
      << out;
  // The second reference level's sweep reached TMAX, and the level below it was solved.
  EXPECT_EQ(run.ord(Ord::TENSION, 2, 6), 2000.0f);
  EXPECT_GT(run.ord(Ord::TENSION, 1, 6), 0.0f);
  EXPECT_LT(run.ord(Ord::TENSION, 1, 6), 2000.0f);
}

}  // namespace
}  // namespace orva::line_characteristic_test
