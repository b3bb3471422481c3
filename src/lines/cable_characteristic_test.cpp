#include "lines/cable_characteristic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "lines/catenary_test_line.h"
#include "lines/catenary_test_records.h"

namespace orva::cable_characteristic_test {
namespace {

using test_support::CatTestRecords;
using test_support::CatTestSegment;
using test_support::CatTestSpec;
using Ord = CatOrdinate;

class CableCharacteristicTest : public test_support::FolderConsoleTest {
 protected:
  // The 700 m line of 35 elements (0.87 submerged, EA 1.5708E6) from an anchor 100 m down on a
  // flat bed, TMAX 2000.
  static CatTestSpec cable_line() {
    CatTestSpec spec;
    spec.type = 6;
    spec.segments.front().nel = 35;
    return spec;
  }
  struct Run {
    explicit Run(const CatTestSpec& spec) : rec(spec) {}
    float ord(Ord b, std::int32_t iv, std::int32_t ih) const {
      return View1<const float>(rec.r)(rec.rec.ordinate(b, iv, ih));
    }
    float dist(std::int32_t ih) const { return View1<const float>(rec.r)(rec.rec.dist_h(ih)); }
    float distv(std::int32_t iv) const { return View1<const float>(rec.r)(rec.rec.dist_v(iv)); }
    std::vector<float> profile(std::int32_t iv, std::int32_t ih, std::int32_t v) const {
      const std::int32_t n = rec.rec.NNEL + 1;
      const auto first = rec.profiles.begin() + (rec.rec.profile(iv, ih) - 1) + (v - 1) * n;
      return {first, first + n};
    }
    std::int32_t charl2(std::int32_t quiet = 1) {
      std::int32_t ierr = 9;
      CHARL2(rec.k, rec.r, rec.profiles, pos, 1.025f, 6, quiet, 6, ierr);
      return ierr;
    }
    CatTestRecords rec;
    std::array<float, 6> pos{};
  };
};

// Three levels 95, 100 and 105 m above the anchor, the first point the line hanging straight
// down: every other point lies on its level's elastic catenary with the bed.
// The points of the slack end, where the line touches down within an element, differ from
// the closed form by up to half an element's weight (the lumped load of the touchdown element);
// all others within 1 %.
TEST_F(CableCharacteristicTest, ThreeLevelsOnTheClosedFormCurves) {
  const double kTouchdown = 0.5 * 0.87 * 20.0;
  CatTestSpec spec = cable_line();
  spec.nptv = 3;
  spec.vmin = -5.0f;
  spec.vmax = 5.0f;
  spec.thmin = 0.0f;
  spec.save = 1;
  Run run(spec);
  cable_characteristic_limits().record_shares = true;
  ASSERT_EQ(run.charl2(0), 0) << output();
  EXPECT_EQ(output(),
            "          Computing point     1 to    20 of    60 in line characteristics ...\n"
            "          Computing point    21 to    40 of    60 in line characteristics ...\n"
            "          Computing point    41 to    60 of    60 in line characteristics ...\n");
  for (std::int32_t iv = 1; iv <= 3; ++iv) EXPECT_FLOAT_EQ(run.distv(iv), 90.0f + 5.0f * iv);
  EXPECT_EQ(run.dist(1), 0.0f);
  for (std::int32_t ih = 2; ih <= 20; ++ih) {
    EXPECT_GT(run.dist(ih), run.dist(ih - 1)) << ih;
    for (std::int32_t iv = 1; iv <= 3; ++iv) {
      const test_support::ElasticCatenary cf =
          test_support::elastic_catenary(700.0, 0.87, 1.5708e6, run.distv(iv), run.dist(ih));
      const float t = run.ord(Ord::TENSION, iv, ih);
      const double tol = std::max(0.01 * cf.fairlead, kTouchdown);
      EXPECT_NEAR(t, cf.fairlead, tol) << iv << " " << ih;
      EXPECT_NEAR(t * std::cos(run.ord(Ord::ANGLE, iv, ih)), cf.horizontal, tol)
          << iv << " " << ih;
      const std::vector<float> x = run.profile(iv, ih, 1), z = run.profile(iv, ih, 3),
                               ten = run.profile(iv, ih, 4);
      EXPECT_EQ(x.front(), 0.0f);
      EXPECT_NEAR(x.back(), run.dist(ih), 1e-3f);
      EXPECT_NEAR(z.front(), -100.0f, 1e-4f);
      EXPECT_NEAR(z.back(), 5.0f * static_cast<float>(iv - 2), 1e-3f);
      EXPECT_EQ(ten.back(), t);
      EXPECT_LT(ten.front(), t);
    }
  }
  // Point 1: the vertical line at 0.999 of point 2's tension on every level.
  for (std::int32_t iv = 1; iv <= 3; ++iv) {
    EXPECT_EQ(run.ord(Ord::ANGLE, iv, 1), 1.5707964f);
    EXPECT_EQ(run.ord(Ord::TENSION, iv, 1), 0.999f * run.ord(Ord::TENSION, iv, 2));
    EXPECT_EQ(run.profile(iv, 1, 1), std::vector<float>(36, 0.0f));
    EXPECT_EQ(run.profile(iv, 1, 3), run.profile(iv, 2, 3));
  }
  // Point 2 held by sin 0.05 of the tension at a unit force, about 1 + 0.87 * 95.
  const float t2 = run.ord(Ord::TENSION, 1, 2);
  EXPECT_NEAR(t2 * std::cos(run.ord(Ord::ANGLE, 1, 2)), 0.04997917f * (1.0f + 0.87f * 95.0f),
              0.03f * 4.2f);
  // The force iteration ends within 0.1 % of TMAX.
  EXPECT_NEAR(run.ord(Ord::TENSION, 1, 20), 2000.0f, 2.0f);
  // On the bed the first point and the last one walk the load share down from 0.5.
  const auto& shares = cable_characteristic_limits().shares;
  ASSERT_GE(shares.size(), 4u);
  const std::vector<std::pair<std::int32_t, float>> first(shares.begin(), shares.begin() + 3);
  EXPECT_EQ(first, (std::vector<std::pair<std::int32_t, float>>{{2, 0.5f}, {2, 0.255f}, {2, 0.01f}}));
  std::size_t k = 3;
  while (k < shares.size() && shares[k].first == 2) ++k;
  ASSERT_LT(k + 2, shares.size());
  EXPECT_EQ(shares[k], (std::pair<std::int32_t, float>{20, 0.5f}));
  EXPECT_EQ(shares[k + 1], (std::pair<std::int32_t, float>{20, 0.255f}));
  EXPECT_EQ(shares[k + 2], (std::pair<std::int32_t, float>{20, 0.01f}));
}

// One level without the bed and THMIN above 0: the forces grow with the square of the point
// number; each point is one analysis.
TEST_F(CableCharacteristicTest, OneLevelWithoutTheBedSweepsTheForce) {
  CatTestSpec spec = cable_line();
  spec.npth = 6;
  spec.ibotco = 0;
  spec.zglb = -300.0f;
  spec.thmin = 100.0f;
  spec.tmax = 1000.0f;
  Run run(spec);
  ASSERT_EQ(run.charl2(), 0) << output();
  EXPECT_EQ(output(), "");
  EXPECT_FLOAT_EQ(run.distv(1), 300.0f);
  std::vector<float> h;
  for (std::int32_t ih = 1; ih <= 6; ++ih)
    h.push_back(run.ord(Ord::TENSION, 1, ih) * std::cos(run.ord(Ord::ANGLE, 1, ih)));
  EXPECT_NEAR(h.front(), 100.0f, 0.01f);
  EXPECT_NEAR(run.ord(Ord::TENSION, 1, 6), 1000.0f, 1.0f);
  for (std::size_t i = 1; i + 1 < h.size(); ++i) {
    const float r = static_cast<float>(i);
    EXPECT_NEAR(h[i], h.front() + (h.back() - h.front()) * r * r / 25.0f, 0.01f) << i;
  }
  // A free hanging line, below its anchor at the small forces: every point on the elastic
  // catenary of its horizontal force.
  constexpr double w = 0.87, L = 700.0, EA = 1.5708e6;
  for (std::int32_t ih = 1; ih <= 6; ++ih) {
    const double H = View1{h}(ih);
    const auto height = [&](double va) {
      return H / w * (std::hypot(1.0, (va + w * L) / H) - std::hypot(1.0, va / H)) +
             (va * L + w * L * L / 2.0) / EA - 300.0;
    };
    const double va = test_support::bisect(height, -w * L, 1e5);
    const double span = H / w * (std::asinh((va + w * L) / H) - std::asinh(va / H)) + H * L / EA;
    EXPECT_NEAR(run.dist(ih), span, 0.002 * span) << ih;
    EXPECT_NEAR(run.ord(Ord::TENSION, 1, ih), std::hypot(H, va + w * L), 0.002 * 1000.0) << ih;
  }
}

// The pass limit of the force iteration: a warning naming the tension reached, status 1 and
// a complete table.
TEST_F(CableCharacteristicTest, ForceIterationStoppedAtItsPassLimitWarns) {
  CatTestSpec spec = cable_line();
  spec.npth = 4;
  Run run(spec);
  cable_characteristic_limits().force_passes = 1;
  ASSERT_EQ(run.charl2(), 1) << output();
  const float t = run.ord(Ord::TENSION, 1, 4);
  EXPECT_GT(std::abs(t - 2000.0f), 2.0f);
  EXPECT_TRUE(shown("       *** WARNING: force iteration stopped after    1 passes\n"
                    "       Tension at the fairlead end of element   35 = "))
      << output();
  EXPECT_TRUE(shown(", TMAX =  0.2000E+04\n"));
  EXPECT_TRUE(shown("CHARL2"));
  for (std::int32_t ih = 2; ih <= 4; ++ih) EXPECT_GT(run.dist(ih), run.dist(ih - 1));
}

// Input the sweep refuses, each with its message and status -1.
TEST_F(CableCharacteristicTest, RefusedInput) {
  struct Case {
    const char* what;
    void (*change)(CatTestSpec&, CatTestRecords&);
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no segments",
       [](CatTestSpec&, CatTestRecords& r) { View1{r.k}(10) = 0; },
       "\n       *** ERROR INPUT PARAMETERS ***\n       Number of segments   =     0\n"},
      {"a segment without elements",
       [](CatTestSpec&, CatTestRecords& r) { View1{r.k}(r.rec.nel(1)) = 0; },
       "\n       *** ERROR INPUT PARAMETERS ***\n"
       "       Specified number of elements  :    0\n"
       "       segment number                :    1\n"},
      {"minimum tension at TMAX",
       [](CatTestSpec&, CatTestRecords& r) { View1{r.r}(r.rec.tmax()) = 60.0f; },
       "\n\n     Estimated minimum tension larger than specified max tension\n     TMIN = "},
      {"a line shorter than the depth",
       [](CatTestSpec&, CatTestRecords& r) { View1{r.r}(CatenaryRecord::kZglb) = -750.0f; },
       "\n       *** ERROR INPUT PARAMETERS ***\n"
       "       Line length                   : 0.7000E+03\n"
       "       Vertical distance to fairlead : 0.7500E+03\n"},
  };
  for (const Case& c : cases) {
    CatTestSpec spec = cable_line();
    spec.npth = 4;
    Run run(spec);
    c.change(spec, run.rec);
    EXPECT_EQ(run.charl2(), -1) << c.what;
    const std::string out = take_output();
    EXPECT_EQ(out.substr(0, c.message.size()), c.message) << c.what << "\n" << out;
    EXPECT_NE(out.find("ERROR RETURN FROM ROUTINE - CHARL2"), std::string::npos) << c.what;
  }
  // A real record too short for the line it describes.
  Run run(cable_line());
  run.rec.r.resize(run.rec.r.size() - 1);
  EXPECT_EQ(run.charl2(), -1);
  EXPECT_TRUE(shown("CHARL2\n *** AT OR NEAR LABEL  100"));
}

// Buoys: a one-element last segment under a buoy leaves no arc to raise the first point of a
// further level along (only its fairlead moves), and a buoyancy table becomes a spring.
TEST_F(CableCharacteristicTest, BuoyOnAOneElementLastSegment) {
  CatTestSpec spec = cable_line();
  spec.npth = 5;
  spec.nptv = 2;
  spec.vmin = -2.0f;
  spec.vmax = 2.0f;
  spec.thmin = 50.0f;
  CatTestSegment top = spec.segments.front();
  spec.segments.front().nel = 34;
  spec.segments.front().length = 680.0f;
  top.nel = 1;
  top.length = 20.0f;
  top.buoy = 1;
  spec.segments.push_back(top);
  spec.buoys = {test_support::CatTestBuoy{{0.0f, -200.0f}, {2.0f, 2.0f}}};
  Run run(spec);
  ASSERT_EQ(run.charl2(), 0) << output();
  for (std::int32_t iv = 1; iv <= 2; ++iv)
    for (std::int32_t ih = 1; ih <= 5; ++ih) {
      const float t = run.ord(Ord::TENSION, iv, ih);
      EXPECT_TRUE(std::isfinite(t) && t > 0.0f) << iv << " " << ih;
    }
  EXPECT_GT(run.ord(Ord::TENSION, 2, 5), run.ord(Ord::TENSION, 1, 5));
}

}  // namespace
}  // namespace orva::cable_characteristic_test
