#include "lines/catenary_adapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "lines/angles.h"
#include "lines/cable_characteristic.h"
#include "lines/catenary_test_line.h"
#include "lines/catenary_test_records.h"

namespace orva::catenary_adapter_test {
namespace {

using CatenaryAdapterTest = test_support::FolderConsoleTest;
using test_support::CatTestRecords;
using test_support::CatTestSegment;
using test_support::CatTestSpec;

constexpr float kDeg = 3.14159265f / 180.0f;

// The 700 m line's records with its solver tables, the fairlead at z = 0.
struct Line700 {
  explicit Line700(CatTestSpec spec = {}) : rec(spec), arrays(rec.rec, 8) {
    in = arrays.input(rec.k, rec.r, rec.rec);
    in.RHOW = 1.025f;
  }
  // Solves in mode 2 at distance x; the status.
  std::int32_t at(float x, float start = 300.0f) {
    xhor = x;
    tens = start;
    std::int32_t ierr = 9;
    CONFLI(2, in, arrays.COOR, arrays.TEN, arrays.ANG, xhor, tens, thor, susp, bottom, anchor, 0,
           angle, touch, 6, ierr);
    return ierr;
  }
  CatTestRecords rec;
  ConfliArrays arrays;
  ConfliInput in;
  float xhor = 0, tens = 0, thor = 0, susp = 0, bottom = 0, anchor = 0, angle = 0;
  std::int32_t touch = 0;
};

TEST_F(CatenaryAdapterTest, GivenDistanceMeetsTheClosedForm) {
  Line700 line;
  ASSERT_EQ(line.at(680.0f), 0) << output();
  const test_support::ElasticCatenary cf =
      test_support::elastic_catenary(700.0, 0.87, 1.5708e6, 100.0, 680.0);
  EXPECT_NEAR(cf.fairlead, 534.5, 0.5);
  EXPECT_NEAR(cf.horizontal, 447.5, 0.5);
  EXPECT_NEAR(line.tens, cf.fairlead, 0.005 * cf.fairlead);
  EXPECT_NEAR(line.thor, cf.horizontal, 0.005 * cf.horizontal);
  EXPECT_GT(line.thor, 0.0f);
  EXPECT_NEAR(line.anchor, cf.anchor, 0.005 * cf.anchor);
  // The angle below the horizontal, as the table stores it.
  EXPECT_NEAR(-(line.angle + kHalfPiF), std::acos(cf.horizontal / cf.fairlead), 0.2f * kDeg);
  EXPECT_NEAR(-(line.angle + kHalfPiF), 33.15f * kDeg, 0.2f * kDeg);
  EXPECT_NEAR(line.xhor, 680.0f, 0.011f);
  EXPECT_NEAR(line.bottom, cf.bottom, 0.5);
  EXPECT_NEAR(line.susp + line.bottom, 700.0f * (1.0f + 400.0f / 1.5708e6f), 0.5f);
  EXPECT_GT(line.touch, 1);
  // The solver's tables: one 20-element segment with EA from its modulus and diameter.
  EXPECT_EQ(line.arrays.ISEGDF, (std::vector<std::int32_t>{0, 1, 20, 1, 0}));
  EXPECT_FLOAT_EQ(line.arrays.EADATA[0], 2.0e8f * 3.1415927f * 0.01f / 4.0f);
  EXPECT_FLOAT_EQ(line.arrays.SEGDAT[0], 1.0f);
  EXPECT_FLOAT_EQ(line.arrays.SEGDAT[1], 1.0f - 0.87f);
  EXPECT_FLOAT_EQ(line.arrays.SEGDAT[2], 0.5f * 1.025f * 0.1f * 1.0f);
  EXPECT_EQ(output(), "");

  // Mode 1 at that tension comes back to the distance.
  float x = 0.0f, t = line.tens, h = 0, s = 0, b = 0, a = 0, ang = 0;
  std::int32_t touch = 0, ierr = 9;
  CONFLI(1, line.in, line.arrays.COOR, line.arrays.TEN, line.arrays.ANG, x, t, h, s, b, a, 0, ang,
         touch, 6, ierr);
  EXPECT_EQ(ierr, 0) << output();
  EXPECT_NEAR(x, 680.0f, 0.1f);
  EXPECT_EQ(t, line.tens);
}

// With bottom contact there is no second try from the anchor: a soft failure comes back as it
// is, silently, any other failure as -1 with the adapter's report after the solver's.
TEST_F(CatenaryAdapterTest, SolverFailuresWithBottomContact) {
  Line700 line;
  float x = 0.0f, t = 10.0f, h = 0, s = 0, b = 0, a = 0, ang = 0;
  std::int32_t touch = 0, ierr = 9;
  CONFLI(1, line.in, line.arrays.COOR, line.arrays.TEN, line.arrays.ANG, x, t, h, s, b, a, 0, ang,
         touch, 6, ierr);
  EXPECT_EQ(ierr, -12);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(line.at(500.0f), -1);  // too short to reach: no initial configuration (-3)
  EXPECT_TRUE(shown("INITIAL CONFIGURATION NOT FOUND FOR GIVEN BOUNDARY CONDITIONS\n"));
  EXPECT_TRUE(shown("\n *** ERROR RETURN FROM ROUTINE - CONFLI\n *** AT OR NEAR LABEL  200, IERR =   -1"));
}

TEST_F(CatenaryAdapterTest, InputErrorsAreReported) {
  struct Case {
    std::int32_t mode, idefa;
  };
  for (const Case c : {Case{3, 0}, Case{1, 2}}) {
    Line700 line;
    float x = 600, t = 100, h = 0, s = 0, b = 0, a = 0, ang = 0;
    std::int32_t touch = 0, ierr = 9;
    CONFLI(c.mode, line.in, line.arrays.COOR, line.arrays.TEN, line.arrays.ANG, x, t, h, s, b, a,
           c.idefa, ang, touch, 6, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(take_output(), std::string("       *** ERROR INPUT PARAMETERS ***\n"
                                         "       INILIN = ") +
                                 (c.mode == 3 ? "    3" : "    1") +
                                 "\n       IDEFA  = " + (c.idefa == 2 ? "    2" : "    0") +
                                 "\n       NSEG   =     1\n       NNEL   =    20\n"
                                 "\n *** ERROR RETURN FROM ROUTINE - CONFLI\n"
                                 " *** AT OR NEAR LABEL  100, IERR =   -1   ***\n\n");
  }
  // Tables too small for the line.
  Line700 line;
  line.in.SLGTH = {};
  EXPECT_EQ(line.at(680.0f), -1);
  EXPECT_TRUE(shown("LABEL  150"));
}

// Three segments from the anchor up: chain with an elongation curve and a buoy at its top
// end, wire, chain.
TEST_F(CatenaryAdapterTest, TablesOfSegmentsCurvesAndBuoys) {
  CatTestSpec spec;
  spec.segments = {CatTestSegment{.nel = 4, .length = 100.0f, .buoy = 0},
                   CatTestSegment{.nel = 6, .length = 300.0f, .dia = 0.05f, .buoy = 1,
                                  .tensions = {0.0f, 1000.0f}, .strains = {0.0f, 0.01f}},
                   CatTestSegment{.nel = 5, .length = 200.0f}};
  spec.buoys = {{{-10.0f, -50.0f}, {40.0f, 45.0f}}};
  CatTestRecords rec(spec);
  ConfliArrays arrays(rec.rec, 6);
  ConfliInput in = arrays.input(rec.k, rec.r, rec.rec);
  in.RHOW = 1.025f;
  in.ZF = 0.0f;
  in.IONEEL = 1;
  float x = 590.0f, t = 500.0f, h = 0, s = 0, b = 0, a = 0, ang = 0;
  std::int32_t touch = 0, ierr = 9;
  CONFLI(2, in, arrays.COOR, arrays.TEN, arrays.ANG, x, t, h, s, b, a, 0, ang, touch, 6, ierr);
  EXPECT_GE(ierr, 0) << output();
  // One element per segment.
  EXPECT_EQ(arrays.ISEGDF, (std::vector<std::int32_t>{0, 1, 1, 1, 0, 0, 2, 2, 2, 1, 0, 3, 3, 3, 0}));
  EXPECT_EQ(arrays.IEAPNT, (std::vector<std::int32_t>{1, 1, 2, 2, 6, 1}));
  const float ea = 2.0e8f * 3.1415927f * 0.1f * 0.1f / 4.0f;
  EXPECT_EQ(std::vector<float>(arrays.EADATA.begin(), arrays.EADATA.begin() + 6),
            (std::vector<float>{ea, 0.0f, 1000.0f, 0.0f, 0.01f, ea}));
  EXPECT_EQ(arrays.SLGTH, (std::vector<float>{100.0f, 300.0f, 200.0f}));
  EXPECT_EQ(arrays.MLSEG, (std::vector<std::int32_t>{1, 2, 3}));
  // Buoyancy as a negative weight, then two zero drag coefficients.
  EXPECT_EQ(arrays.IBUOY, (std::vector<std::int32_t>{2, 0}));
  EXPECT_EQ(arrays.RBUOY, (std::vector<float>{-10.0f, -50.0f, -40.0f, -45.0f, 0.0f, 0.0f}));
  // By NEL: the segments' elements follow one another.
  in.IONEEL = 0;
  x = 590.0f;
  CONFLI(2, in, arrays.COOR, arrays.TEN, arrays.ANG, x, t, h, s, b, a, 0, ang, touch, 6, ierr);
  EXPECT_GE(ierr, 0) << output();
  EXPECT_EQ(arrays.ISEGDF, (std::vector<std::int32_t>{0, 1, 4, 1, 0, 0, 5, 10, 2, 1, 0, 11, 15, 3, 0}));
  EXPECT_NEAR(x, 590.0f, 0.011f);
}

// The line dynamics coefficients at 680 m, 100 m deep.
TEST_F(CatenaryAdapterTest, LineDynamicsCoefficients) {
  CatTestSpec spec;
  spec.type = 5;
  Line700 line(spec);
  std::vector<float> coor2(line.arrays.COOR.size()), ten2(line.arrays.TEN.size()),
      ang2(line.arrays.ANG.size());
  float x = 680.0f, t = 300.0f, h = 0, spare = 0, ang = 0, c = 0, k = 0;
  std::int32_t first = 0, ierr = 9;
  GENCOF(2, line.in, line.arrays.COOR, line.arrays.TEN, line.arrays.ANG, coor2, ten2, ang2, x, t,
         h, spare, 0, ang, first, c, k, 20, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const float ke = View1{line.rec.r}(line.rec.rec.T0());
  EXPECT_NEAR(ke, 2244.0f, 0.1f);
  // The first solution as CONFLI gives it.
  const test_support::ElasticCatenary cf =
      test_support::elastic_catenary(700.0, 0.87, 1.5708e6, 100.0, 680.0);
  EXPECT_NEAR(t, cf.fairlead, 0.005 * cf.fairlead);
  EXPECT_NEAR(h, cf.horizontal, 0.005 * cf.horizontal);
  // The fairlead moved 1 m along its tangent, in closed form.
  const double below = std::acos(cf.horizontal / cf.fairlead);
  const test_support::ElasticCatenary moved = test_support::elastic_catenary(
      700.0, 0.87, 1.5708e6, 100.0 + std::sin(below), 680.0 + std::cos(below));
  const double kt = moved.fairlead - cf.fairlead;
  EXPECT_NEAR(kt, 49.4, 0.5);
  const float kt_line = ten2.back() - t;
  EXPECT_NEAR(kt_line, kt, 1.0);
  EXPECT_NEAR(k, kt_line * ke / (ke - kt_line) + ke, 1e-3f * k);
  EXPECT_GT(first, 1);
  // The length on the bottom of the moved line.
  EXPECT_NEAR(spare, moved.bottom, 1.0);
  EXPECT_TRUE(std::isfinite(c));
  EXPECT_GT(c, 0.0f);
  EXPECT_EQ(output(), "");
}

// Without bottom contact a failed shot from the fairlead is tried again from the anchor, the
// given tension then holding there: the fairlead tension, angle and distance that come back
// are those of the fairlead, as a solution at that distance confirms.
TEST_F(CatenaryAdapterTest, FreeHangingLineRetriedFromTheAnchor) {
  CatTestSpec spec;
  spec.ibotco = 0;
  Line700 line(spec);
  float x = 0, t = 300.0f, h = 0, s = 0, b = 0, a = 0, ang = 0;
  std::int32_t touch = 0, ierr = 9;
  CONFLI(1, line.in, line.arrays.COOR, line.arrays.TEN, line.arrays.ANG, x, t, h, s, b, a, 0, ang,
         touch, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_NEAR(a, 300.0f, 1e-3f);
  EXPECT_GT(t, 300.0f);
  const float below = -(ang + kHalfPiF);
  EXPECT_GT(below, 0.0f);
  EXPECT_NEAR(h, t * std::cos(below), 1e-3f * t);
  ASSERT_EQ(line.at(x, 500.0f), 0) << output();
  EXPECT_NEAR(line.tens, t, 0.005f * t);
  EXPECT_NEAR(-(line.angle + kHalfPiF), below, 0.2f * kDeg);
  EXPECT_EQ(output(), "");
}

// The 700 m line (0.87 submerged, EA 1.5708E6, no friction) on a bed falling 5 degrees towards
// the fairlead (SLOPE 5 degrees) and on one rising 5 degrees (SLOPE -5), the fairlead 100 m
// above the anchor. The finite-element characteristic of the same records (type 6, 175
// elements of 4 m) gives its points; at each distance the shooting solver's anchor tension and
// grounded length agree with the finite elements' within 0.5 %, and both with the elastic
// catenary on the slope in closed form. The finite elements' grounded length runs to the
// touchdown point, where the height above the bed grows with the square of the distance
// from it: found between the first two nodes clear of the bed.
TEST_F(CatenaryAdapterTest, SlopedBedAgreesWithTheFiniteElementCharacteristic) {
  constexpr std::int32_t kNel = 175;
  for (const double degrees : {5.0, -5.0}) {
    const double slope = degrees * std::numbers::pi / 180.0;
    CatTestSpec spec;
    spec.type = 6;
    spec.npth = 4;
    spec.save = 1;
    spec.thmin = 50.0f;
    spec.tmax = 600.0f;
    spec.slope = static_cast<float>(slope);
    spec.segments.front().nel = kNel;
    CatTestRecords fe(spec);
    std::array<float, 6> pos{};
    std::int32_t ierr = 9;
    CHARL2(fe.k, fe.r, fe.profiles, pos, 1.025f, 6, 1, 6, ierr);
    ASSERT_EQ(ierr, 0) << degrees << "\n" << output();
    spec.type = 4;
    spec.segments.front().nel = 70;
    Line700 line(spec);
    std::int32_t compared = 0;
    for (std::int32_t ih = 2; ih <= 4; ++ih) {
      const std::string what = std::to_string(degrees) + " " + std::to_string(ih);
      const float x = View1<const float>(fe.r)(fe.rec.dist_h(ih));
      const std::int32_t n = kNel + 1;
      const View1<const float> prof =
          View1<const float>(fe.profiles).part(fe.rec.profile(1, ih), 4 * n);
      // Heights above the bed through the anchor, normal to it, and arc positions.
      std::vector<double> h(n), arc(n, 0.0);
      for (std::int32_t i = 1; i <= n; ++i) {
        const double bed = -100.0 - prof(i) * std::tan(slope);
        h[i - 1] = (prof(2 * n + i) - bed) * std::cos(slope);
        if (i > 1)
          arc[i - 1] = arc[i - 2] + std::hypot(prof(i) - prof(i - 1),
                                               prof(2 * n + i) - prof(2 * n + i - 1));
      }
      std::int32_t clear = 0;
      while (clear < n && h[clear] < 0.05) ++clear;
      if (clear < 3 || clear + 1 >= n) continue;
      const double r1 = std::sqrt(h[clear]), r2 = std::sqrt(h[clear + 1]);
      const double fe_bottom = arc[clear] - r1 * (arc[clear + 1] - arc[clear]) / (r2 - r1);
      const double fe_anchor = prof(3 * n + 1);
      ASSERT_EQ(line.at(x, View1<const float>(fe.r)(fe.rec.ordinate(CatOrdinate::TENSION, 1, ih))),
                0)
          << what << "\n" << output();
      ASSERT_GT(fe_anchor, 20.0) << what;
      ASSERT_GT(fe_bottom, 100.0) << what;
      EXPECT_NEAR(line.anchor, fe_anchor, 0.005 * fe_anchor) << what;
      EXPECT_NEAR(line.bottom, fe_bottom, 0.005 * fe_bottom) << what;
      // Both on the closed form: the bed rises by -SLOPE towards the fairlead.
      const test_support::SlopedCatenary cf =
          test_support::sloped_catenary(700.0, 0.87, 1.5708e6, 0.0, -slope, 100.0, x);
      EXPECT_NEAR(line.anchor, cf.anchor, 0.005 * cf.anchor) << what;
      EXPECT_NEAR(line.bottom, cf.bottom, 0.005 * cf.bottom) << what;
      ++compared;
    }
    EXPECT_EQ(compared, 3) << degrees;
  }
}

}  // namespace
}  // namespace orva::catenary_adapter_test
