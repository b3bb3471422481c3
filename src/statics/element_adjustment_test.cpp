#include "statics/element_adjustment.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "forces/force_sum_test_system.h"
#include "lines/catenary_test_records.h"
#include "lines/line_characteristic.h"
#include "signal/interpolation.h"
#include "stationkeeping/positioning_test_system.h"

namespace orva::element_adjustment_test {
namespace {

using I32 = std::int32_t;
using test_support::CatTestRecords;
using test_support::CatTestSegment;
using test_support::CatTestSpec;

constexpr float kPi = std::numbers::pi_v<float>;

// A force-elongation element with the fairlead F (body axes) and the anchor A, whose force rises
// by 10 per unit elongation over the elongations ELONG; line direction DIR, angle ANG.
struct Elongation {
  std::vector<I32> k = std::vector<I32>(10, 0);
  std::vector<float> r;
  Elongation(std::array<float, 3> f, std::array<float, 3> a, float dir, float ang,
             std::vector<float> elong, I32 method) {
    const I32 n = static_cast<I32>(elong.size());
    r.assign(static_cast<std::size_t>(3 * n + 21), 0.0f);
    const View1<I32> kk(k);
    kk(1) = 1;
    kk(4) = n;
    kk(5) = 1;
    kk(7) = method;
    const View1<float> rr(r);
    rr(5) = dir;
    rr(6) = ang;
    for (I32 i = 1; i <= 3; ++i) {
      rr(8 + i) = View1{f}(i);
      rr(11 + i) = View1{a}(i);
    }
    for (I32 j = 1; j <= n; ++j) {
      rr(15 + j) = View1{elong}(j);
      rr(16 + n + j) = 10.0f * View1{elong}(j);
    }
  }
  float& zero_length() { return View1{r}(3 * static_cast<I32>(k[3]) + 17); }
  std::array<float, 3> anchor() const { return {r[11], r[12], r[13]}; }
};

float distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

using ElementAdjustmentTest = test_support::FolderConsoleTest;

TEST_F(ElementAdjustmentTest, ForceElongationAnchorsMoveAlongTheLineToTheTension) {
  // The body at (10, 5, 0) turned a quarter round: the fairlead (1, 0, -2) lies at (10, 6, -2).
  const std::array<float, 6> pos = {10, 5, 0, 0, 0, kPi / 2};
  const std::array<float, 3> p = {10, 6, -2};
  struct Case {
    float ang;
    I32 method;
    float zero_length;
  };
  for (const Case c : {Case{0.0f, 1, 0.0f}, Case{kPi / 6, 3, 20.0f}, Case{-kPi / 6, 2, 0.0f}}) {
    Elongation e({1, 0, -2}, {40, 0, -30}, 0.3f, c.ang, {0, 50, 100}, c.method);
    e.zero_length() = c.zero_length;
    const float before = distance(p, e.anchor());
    float dist = 0;
    I32 ierr = 0;
    ADJEL1(e.k, e.r, pos, 400.0f, dist, 6, ierr);
    ASSERT_EQ(ierr, 0) << output();
    // Tension 400 / cos(angle): the elongation a tenth of it, beyond the zero-elongation length.
    const float length = c.zero_length + 40.0f / std::cos(c.ang);
    const std::array<float, 3> a = e.anchor();
    EXPECT_NEAR(a[0], p[0] + length * std::cos(c.ang) * std::cos(0.3f), 1e-3f);
    EXPECT_NEAR(a[1], p[1] + length * std::cos(c.ang) * std::sin(0.3f), 1e-3f);
    EXPECT_NEAR(a[2], p[2] - length * std::sin(c.ang), 1e-3f);
    EXPECT_NEAR(dist, before - length, 1e-3f);
  }
  // A line angle of 0 keeps the anchor at the fairlead's height.
  Elongation level({1, 0, -2}, {40, 0, -30}, 0.0f, 0.0f, {0, 100}, 1);
  float dist = 0;
  I32 ierr = 0;
  ADJEL1(level.k, level.r, pos, 100.0f, dist, 6, ierr);
  EXPECT_EQ(level.anchor()[2], -2.0f);
  EXPECT_EQ(output(), "");
  // A table offset other than 1.
  View1{level.k}(5) = 2;
  ADJEL1(level.k, level.r, pos, 100.0f, dist, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ADJEL1") && shown("LABEL  200"));
}

TEST_F(ElementAdjustmentTest, CatenaryCharacteristicAnchorMovesHorizontallyToTheDistance) {
  // Horizontal tension 10 x cos(0.5) at distance x on every level.
  auto [k, r] = positioning_test::catenary_line(
      {0, 0, -5}, {60, 80, -100}, {10, 50, 150, 200}, {90, 100},
      [](float x, float) { return 10 * x; }, [](float, float) { return 0.5f; });
  View1{r}(5) = 0.25f;
  const std::array<float, 6> pos = {0, 0, 0, 0, 0, 0};
  float dist = 0;
  I32 ierr = 0;
  ADJEL3(k, r, pos, 700.0f * std::cos(0.5f), dist, 6, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_NEAR(View1{r}(12), 70.0f * std::cos(0.25f), 1e-3f);
  EXPECT_NEAR(View1{r}(13), 70.0f * std::sin(0.25f), 1e-3f);
  EXPECT_EQ(View1{r}(14), -100.0f);
  EXPECT_NEAR(dist, 100.0f - 70.0f, 1e-3f);
  // One horizontal distance cannot be inverted.
  View1{k}(4) = 1;
  ADJEL3(k, r, pos, 100.0f, dist, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ADJEL3") && shown("LABEL  500"));
}

// A computed catenary line (the 700 m line, or one ending in a short winch segment) with its
// characteristic, its anchor where the horizontal tension is about 500, and the tension and angle
// words as the last force evaluation left them.
class WinchRunTest : public ElementAdjustmentTest {
 protected:
  void SetUp() override {
    ElementAdjustmentTest::SetUp();
    I32 ierr = 0;
    sys.build(1, {}, ierr);
    ASSERT_EQ(ierr, 0);
  }
  void make(const std::vector<CatTestSegment>& segments) {
    CatTestSpec spec;
    spec.segments = segments;
    line = std::make_unique<CatTestRecords>(spec);
    std::vector<float> zlev(1), xcopy(20), rwork(64);
    std::vector<I32> iwork(64);
    I32 ierr = 0;
    CONADM(1, line->k, line->r, {}, pos, zlev, xcopy, 1.025f, env(), iwork, rwork, 0, 6, 1, 6,
           ierr);
    ASSERT_EQ(ierr, 0) << output();
    // The anchor 100 below the fairlead, where the horizontal tension is 500.
    std::vector<float> hs(20), ts(20), as(20), horizontal(20);
    for (I32 i = 1; i <= 20; ++i) {
      View1{hs}(i) = View1{line->r}(line->rec.dist_h(i));
      View1{ts}(i) = tension(i);
      View1{as}(i) = angle(i);
      View1{horizontal}(i) = tension(i) * std::cos(angle(i));
    }
    float x = 0, t = 0, a = 0, slope = 0;
    LINT1(horizontal, hs, 20, 20, 500.0f, x, slope, 6, ierr);
    LINT1(hs, ts, 20, 20, x, t, slope, 6, ierr);
    LINT1(hs, as, 20, 20, x, a, slope, 6, ierr);
    const View1<float> r(line->r);
    r(12) = x;
    r(14) = -100.0f;
    r(4) = t;
    r(6) = a;
    h_now = t * std::cos(a);
  }
  float tension(I32 i) { return View1{line->r}(line->rec.ordinate(CatOrdinate::TENSION, 1, i)); }
  float angle(I32 i) { return View1{line->r}(line->rec.ordinate(CatOrdinate::ANGLE, 1, i)); }
  float& winch() {
    return View1{line->r}(line->rec.segment(CatSegmentData::SLENG, line->rec.NSEGM));
  }
  std::span<const float> env() { return sys.array<float>(sysdb::ipdms::kEnvironment).all(); }
  void adjel4(float& tenh, float& dist, I32& ierr, const TestPrint& tp = {}) {
    ADJEL4(3, line->k, line->r, tenh, sys.array<I32>(sysdb::ipdms::ISYS).all(), env(), pos,
           sys.iwa(), dist, false, 6, tp, 6, ierr);
  }

  force_test::ForceSumSystem sys;
  std::unique_ptr<CatTestRecords> line;
  std::array<float, 6> pos{};
  float h_now = 0;
};

TEST_F(WinchRunTest, RunsTheWinchUntilTheTargetIsMetAndClampsItToTheCharacteristic) {
  make({CatTestSegment{}});
  const float hmax = tension(20) * std::cos(angle(20));
  // The clamped target's tolerance is the asked one's: a thousandth of 1E6.
  struct Case {
    float target, reached, within;
  };
  for (const Case c : {Case{800, 800, 1e-3f}, Case{300, 300, 1e-3f}, Case{1.0e6f, hmax, 5e-3f}}) {
    make({CatTestSegment{}});
    const float l0 = winch();
    float tenh = c.target, dist = 0;
    I32 ierr = 0;
    adjel4(tenh, dist, ierr);
    ASSERT_EQ(ierr, 0) << output();
    EXPECT_NEAR(tenh, c.reached, c.within * c.reached) << c.target;
    EXPECT_NEAR(winch(), l0 + dist, 1e-3f);
    // Hauling in raises the tension, paying out lowers it.
    EXPECT_EQ(dist<0, c.reached> h_now) << c.target;
    EXPECT_FALSE(shown("WARNING")) << output();
  }
  // The work arrays are gone again.
  EXPECT_EQ(dms::array_view<I32>(sys.iwa(), 104).size(), 0);
}

TEST_F(WinchRunTest, FirstEvaluationWithinTheToleranceEndsTheSearch) {
  make({CatTestSegment{}});
  const std::vector<std::string> names = {"ADJEL4"};
  const std::vector<I32> amounts = {1};
  float tenh = h_now, dist = 0;
  I32 ierr = 0;
  adjel4(tenh, dist, ierr, TestPrint{1, names, amounts});
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_TRUE(shown("ITER   :        1")) << output();
  EXPECT_NEAR(tenh, h_now, 1e-3f * h_now);
}

TEST_F(WinchRunTest, TheWinchLineKeepsOneLengthUnitAndASearchWithoutToleranceWarns) {
  // A 5-unit winch segment hauled in for more than it has.
  CatTestSegment lower, winch_segment;
  lower.length = 695.0f;
  winch_segment.length = 5.0f;
  winch_segment.nel = 2;
  make({lower, winch_segment});
  float tenh = 1900.0f, dist = 0;
  I32 ierr = 0;
  adjel4(tenh, dist, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(winch(), 1.0f);
  EXPECT_EQ(dist, -4.0f);

  // A target of 0 leaves no tolerance: five evaluations, then the warning.
  make({CatTestSegment{}});
  clear_output();
  tenh = 0.0f;
  adjel4(tenh, dist, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const std::string warning = "\n\n**** WARNING ***\nNo convergence for positioning elment  3\n";
  EXPECT_NE(output().find(warning + "\n\n**** WARNING ***"), std::string::npos) << output();
}

TEST_F(WinchRunTest, AVerticalDistanceAtTheHighestLevelIsOutOfRange) {
  CatTestSpec spec;
  spec.nptv = 2;
  line = std::make_unique<CatTestRecords>(spec);
  const View1<float> r(line->r);
  r(line->rec.dist_v(1)) = 95.0f;
  r(line->rec.dist_v(2)) = 105.0f;
  r(14) = -105.0f;
  float tenh = 500, dist = 0;
  I32 ierr = 0;
  adjel4(tenh, dist, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** Vertical distance, VDIST, out of range\n")) << output();
  EXPECT_TRUE(shown("ADJEL4") && shown("LABEL  150"));
  EXPECT_EQ(dms::array_view<I32>(sys.iwa(), 104).size(), 0);
}

TEST_F(ElementAdjustmentTest, AdjelmReportsOneLinePerAdjustedElementAndSkipsFenders) {
  Elongation a({0, 0, 0}, {50, 0, 0}, 0.0f, 0.0f, {0, 100}, 1);
  Elongation fender({0, 0, 0}, {50, 0, 0}, 0.0f, 0.0f, {0, 100}, 1);
  View1{fender.k}(1) = 2;
  Elongation b({0, 0, 0}, {0, 50, 0}, kPi / 2, 0.0f, {0, 100}, 1);
  std::vector<I32> kelm;
  std::vector<float> relm;
  std::vector<I32> ipk, ipr;
  for (const Elongation* e : {&a, &fender, &b, &a}) {
    ipk.push_back(static_cast<I32>(kelm.size()) + 1);
    ipr.push_back(static_cast<I32>(relm.size()) + 1);
    kelm.insert(kelm.end(), e->k.begin(), e->k.end());
    relm.insert(relm.end(), e->r.begin(), e->r.end());
  }
  const std::vector<I32> iopt = {1, 1, 1, 0};
  std::vector<float> tenh = {200, 5, 123456, 7};
  const std::vector<double> state = {0, 0, 0, 0, 0, 0};
  force_test::ForceSumSystem sys;
  I32 ierr = 0;
  sys.build(1, {}, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(units().open(10, "print.lis", OpenOptions{}), 0);
  ADJELM(iopt, kelm, relm, ipk, ipr, tenh, 4, state, sys.iwa(), false, 6, TestPrint{}, 10, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const std::string lines =
      "         1        Anchor moved      30.0       200.00    \n"
      "         3        Anchor moved  -12295.6      0.12346E+06\n";
  EXPECT_EQ(output(), lines);
  units().close(10);
  EXPECT_EQ(read_file("print.lis"), lines);
  // The fourth element was not taking part: its records are as they were.
  EXPECT_EQ(View1{relm}(ipr[3] + 11), 50.0f);
  // Off screen: the print file alone.
  clear_output();
  ADJELM(iopt, kelm, relm, ipk, ipr, tenh, 4, state, sys.iwa(), true, 6, TestPrint{}, 0, ierr);
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace orva::element_adjustment_test
