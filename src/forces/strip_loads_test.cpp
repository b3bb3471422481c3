#include "forces/strip_loads.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "base/test_support.h"
#include "base/views.h"

namespace orva::strip_loads_test {
namespace {

using I32 = std::int32_t;
using V3 = std::array<float, 3>;
using StripLoadsTest = test_support::FolderConsoleTest;

constexpr std::array<float, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
// Element x along body z, element y along body x, element z along body y: a vertical element.
constexpr std::array<float, 9> kVertical{0, 1, 0, 0, 0, 1, 1, 0, 0};

struct Element {
  std::array<I32, 10> k{};
  std::array<float, 23> r{};
  Element(float area, I32 level) {
    k[0] = 1;  // one strip
    k[1] = level;
    r[0] = area;
    for (std::size_t i = 11; i < 20; ++i) r[i] = static_cast<float>(i - 10);  // drag, added mass
  }
};

StripProperties strip(const Element& e, float zlo, float zhi, float zeta, float ds,
                      const DepthSet& set = {}) {
  const V3 lo{1, 2, zlo}, hi{1, 2, zhi}, c{1, 2, 0.5f * (zlo + zhi)};
  StripProperties p;
  I32 ierr = 0;
  HYDPRP(1, zeta, e.k, e.r, set, c, lo, hi, 1, ds, p, 6, ierr);
  EXPECT_EQ(ierr, 0);
  return p;
}

TEST_F(StripLoadsTest, WaveZoneOfStripsAgainstTheSurface) {
  const Element e(2.0f, 0);
  const float ds = 4.0f, full = 2.0f * ds;
  struct Case {
    float zlo, zhi, zeta;
    I32 cls;
    float rb, cbz, v2, czz, v3;
  };
  for (const Case& c : {
           // Across both z = 0 and the surface.
           Case{-2, 2, 0, 3, 0.5f, -1, 0, 0, full / 2},
           Case{-2, 2, -1, 3, 0.5f, -1, -full / 4, -0.5f, full / 4},
           // Wholly between the surface and z = 0: under a crest, above a trough.
           Case{0.5f, 2.5f, 3, 4, 0, 1.5f, full, 1.5f, full},
           Case{-1.5f, -0.5f, -2, 4, 1, -1, -full, -1, 0},
           // Level strips: signed like the inclined ones.
           Case{1, 1, 2, 4, 0, 1, full, 1, full},
           Case{-1, -1, -2, 4, 1, -1, -full, -1, 0},
           // Deep under water.
           Case{-9, -5, 1, 0, 1, -7, 0, -7, full},
       }) {
    const StripProperties p = strip(e, c.zlo, c.zhi, c.zeta, ds);
    SCOPED_TRACE(testing::Message() << c.zlo << ".." << c.zhi << " at " << c.zeta);
    EXPECT_EQ(p.strip_class, c.cls);
    EXPECT_FLOAT_EQ(p.vb, 2.0f * ds * c.rb);
    EXPECT_FLOAT_EQ(p.cb[2], c.cbz);
    EXPECT_FLOAT_EQ(p.v2, c.v2);
    EXPECT_FLOAT_EQ(p.cz[2], c.czz);
    EXPECT_FLOAT_EQ(p.v3, c.v3);
    EXPECT_FLOAT_EQ(p.ca[0], 7.0f * ds * c.rb);  // added mass x, 7 per length
  }
}

TEST_F(StripLoadsTest, DragZoneFollowsTheWaveForceLevel) {
  // To z = 0: drag on the part below 0. To the surface: on the wetted part, centre mid-wet.
  const StripProperties to0 = strip(Element(1.0f, 0), -2, 2, 1, 4);
  EXPECT_FLOAT_EQ(to0.cq[0], 1.0f * 4 * 0.5f);
  EXPECT_FLOAT_EQ(to0.cd[2], 0.0f);
  const StripProperties toz = strip(Element(1.0f, 1), -2, 2, 1, 4);
  EXPECT_FLOAT_EQ(toz.cq[0], 1.0f * 4 * 0.75f);
  EXPECT_FLOAT_EQ(toz.cd[2], -0.5f);
  EXPECT_EQ(toz.wet, -1);
  EXPECT_EQ(strip(Element(1.0f, 1), 2, 3, 1, 1).wet, 0);
}

TEST_F(StripLoadsTest, FixedElementIsWetOrDryAsAWhole) {
  Element e(3.0f, 0);
  StripProperties p;
  I32 ierr = 0;
  const V3 above{0, 0, 0.5f}, below{0, 0, -0.5f};
  HYDPRP(0, 0.0f, e.k, e.r, {}, above, above, above, 1, 1.0f, p, 6, ierr);
  EXPECT_EQ(p.vb, 0.0f);
  HYDPRP(0, 0.0f, e.k, e.r, {}, below, below, below, 1, 1.0f, p, 6, ierr);
  EXPECT_EQ(p.vb, 3.0f);
  EXPECT_EQ(p.v3, 3.0f);
  EXPECT_EQ(p.cq[2], 3.0f);
}

TEST_F(StripLoadsTest, CurrentDragAndBuoyancyOfASubmergedVerticalStrip) {
  // Uniform flow U across a vertical strip at rest (particles of model 1, no ramp).
  const Element e(2.0f, 0);
  const float ds = 4.0f, U = 1.5f, rho = 1025.0f, g = 9.81f;
  const StripProperties p = strip(e, -10, -6, 0, ds);
  const std::array<double, 12> state{};
  const V3 uw{U, 0, 0}, none{}, centre{1, 2, -8};
  std::array<float, 6> f{}, vrel{};
  I32 ierr = 0;
  CALWFC(f, 0.0, none, uw, none, 1, 1.0f, p.cb, p.cd, 0, p.v3, kIdentity, rho, p.vi, p.ca, p.ca2,
         p.cq, p.cl, 0, vrel, kVertical, state, centre, 3, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const float cqy = 2.0f * ds, cly = 5.0f * ds;  // element y is body x
  EXPECT_FLOAT_EQ(f[0], cqy * U * U + cly * U);
  EXPECT_FLOAT_EQ(f[1], 0.0f);
  EXPECT_FLOAT_EQ(f[2], 0.0f);
  EXPECT_FLOAT_EQ(f[4], -8.0f * f[0]);  // (r x F)_y = z Fx
  EXPECT_FLOAT_EQ(vrel[0], -U);
  CALBFC(f, kIdentity, rho, g, p.vb, p.cb, centre, 0.0f, ds);
  EXPECT_FLOAT_EQ(f[2], rho * g * 2.0f * ds);
  // A slow transverse flow gets no quadratic drag on the transverse axes.
  const V3 slow{1e-7f, 0, 0};
  CALWFC(f, 0.0, none, slow, none, 1, 1.0f, p.cb, p.cd, 0, p.v3, kIdentity, rho, p.vi, p.ca,
         p.ca2, p.cq, p.cl, 0, vrel, kVertical, state, centre, 3, 6, ierr);
  EXPECT_FLOAT_EQ(f[0], cly * 1e-7f);
}

TEST_F(StripLoadsTest, InertiaOnlyInTheDynamicProgramForModels2And4) {
  const Element e(2.0f, 0);
  const StripProperties p = strip(e, -10, -6, 0, 1.0f);
  const std::array<double, 12> state{};
  const V3 aw{0.5f, 0, 0}, none{}, centre{0, 0, -8};
  std::array<float, 6> f{}, vrel{};
  I32 ierr = 0;
  const float rho = 1000.0f;
  for (I32 model : {1, 2, 3, 4}) {
    for (I32 prog : {2, 3}) {
      CALWFC(f, 0.0, aw, none, none, model, 0.5f, p.cb, p.cd, 0, p.v3, kIdentity, rho, p.vi,
             p.ca, p.ca2, p.cq, p.cl, 0, vrel, kVertical, state, centre, prog, 6, ierr);
      const bool inertia = prog == 3 && (model == 2 || model == 4);
      // Element y along body x: (rho Vi + Ca_y) times the ramped acceleration.
      EXPECT_FLOAT_EQ(f[0], inertia ? (rho * p.vi + p.ca[1]) * 0.25f : 0.0f) << model << prog;
    }
  }
}

TEST_F(StripLoadsTest, SlammingOnlyWhileSinkingInsideTheTable) {
  // Depths -4, 0; RAM rises from 1 to 3 over them (slope 0.5).
  const std::array<float, 23> tab{0,  -4, 0, 1, 1, 1, 3, 1, 3, 1, 3,
                                  1,  1,  1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const DepthSet set{2, 0, tab};
  const V3 cads{2, 2, 2}, inside{0, 0, -1}, above{0, 0, 1};
  std::array<float, 6> f{};
  I32 ierr = 0;
  const std::array<float, 6> sinking{0, 0, -2, 0, 0, -2}, rising{0, 0, 2, 0, 0, 2};
  CALSFC(f, set, cads, sinking, inside, 0.0f, kIdentity, inside, 6, ierr);
  EXPECT_FLOAT_EQ(f[2], -(-2.0f) * 2.0f * 0.5f * -2.0f);
  CALSFC(f, set, cads, rising, inside, 0.0f, kIdentity, inside, 6, ierr);
  EXPECT_EQ(f[2], 0.0f);
  CALSFC(f, set, cads, sinking, above, 0.0f, kIdentity, above, 6, ierr);
  EXPECT_EQ(f[2], 0.0f);
  EXPECT_EQ(ierr, 0);
}

TEST_F(StripLoadsTest, SlopeOfATable) {
  const std::array<float, 3> x{0, 1, 3}, y{0, 2, 3};
  float s = 9;
  I32 ierr = 0;
  for (const auto& [at, want] : std::array<std::pair<float, float>, 5>{
           {{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 2.0f}, {2.0f, 0.5f}, {3.5f, 0.0f}}}) {
    AMGRAD(y, x, at, 3, s, 6, ierr);
    EXPECT_FLOAT_EQ(s, want) << at;
  }
  EXPECT_EQ(ierr, 0);
  // Positions that never bracket the point (a NaN among them).
  const std::array<float, 3> bad{0, std::nanf(""), 3};
  AMGRAD(y, bad, 1.0f, 3, s, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("AMGRAD"));
}

TEST_F(StripLoadsTest, WindOnTheExposedPartOnly) {
  const std::array<double, 12> state{};
  const V3 wind{10, 0, 0}, none{}, cw{0, 2, 2};
  std::array<float, 6> f{};
  const auto force = [&](float zlo, float zhi, float zeta) {
    const V3 lo{0, 0, zlo}, hi{0, 0, zhi};
    WF_DEF(zeta, wind, kVertical, zlo, zhi, 1, state, lo, hi, kIdentity, none, 4.0f, none, cw, f);
    return f[0];
  };
  EXPECT_EQ(force(-5, -1, 0), 0.0f);
  EXPECT_FLOAT_EQ(force(1, 5, 0), 2.0f * 100.0f * 4.0f);
  EXPECT_FLOAT_EQ(force(-1, 3, 0), 2.0f * 100.0f * 3.0f);
  EXPECT_FLOAT_EQ(f[4], 1.5f * f[0]);  // exposed centre at z 1.5
}

}  // namespace
}  // namespace orva::strip_loads_test
