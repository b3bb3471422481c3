#include "turbines/vawt_section_models.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "turbines/vawt_bem_helpers.h"
#include "turbines/vawt_bem_state.h"

namespace orva::vawt_section_models_test {
namespace {

using namespace orva::vawt_bem;

// One element, block 1 at Re 0 (CL 0.1 alpha, CD 0.01, CM 0) and block 2 at Re 1e6 (CL 0.2
// alpha, CD 0.03, CM -0.02), both at the angles -90, 0 and 90.
class Models : public test_support::FolderConsoleTest {
 protected:
  void SetUp() override {
    FolderConsoleTest::SetUp();
    fill();
  }
  void fill() {
    std::int32_t status = 0;
    VAWTBEMVARIABLES_INIT(1, 2, 14, 2, 3, 6, status);
    ASSERT_EQ(status, 0);
    VawtBemState& s = vawt_bem_state();
    s.NREBLOCKS = {2};
    s.NAOAPOINTS = {3, 3};
    s.RENUMBERS = {0.0, 1e6};
    s.AOATABLE = {-90, 0, 90, -90, 0, 90};
    s.CLTABLE = {-9, 0, 9, -18, 0, 18};
    s.CDTABLE = {0.01, 0.01, 0.01, 0.03, 0.03, 0.03};
    s.CMTABLE = {0, 0, 0, -0.02, -0.02, -0.02};
  }
  ElementTables element() { return vawt_bem_state().tables().element(1); }
  std::int32_t count(std::int32_t n) { return vawt_error_log().count(n); }
};

TEST_F(Models, LookUpInterpolatesInReynoldsNumberThenAngle) {
  double cl = 7, cd = 7, cm = 7;
  std::int32_t status = 3;
  INTERPOLATECOEFFICIENTSVAWT(1, 5e5, 5.0, element(), cl, cd, cm, status);
  EXPECT_EQ(status, 3);
  EXPECT_NEAR(cl, 0.75, 1e-12);
  EXPECT_NEAR(cd, 0.02, 1e-12);
  EXPECT_NEAR(cm, -0.01, 1e-12);
  // The last block's own number: its coefficients.
  INTERPOLATECOEFFICIENTSVAWT(1, 1e6, 90.0, element(), cl, cd, cm, status);
  EXPECT_NEAR(cl, 18.0, 1e-12);
  EXPECT_EQ(count(kOutsideLibrary), 0);
}

TEST_F(Models, LookUpOutsideItsTablesCountsError19) {
  struct Case {
    double re, aoa;
    std::int32_t blocks, rows;
  };
  const std::array<Case, 4> cases{{{2e6, 0, 2, 3},    // above the last block
                                   {5e5, 95, 2, 3},   // above the angles
                                   {5e5, 0, 1, 3},    // one block
                                   {5e5, 0, 2, 1}}};  // a block of one row
  for (const Case& c : cases) {
    restart();
    fill();
    vawt_bem_state().NREBLOCKS = {c.blocks};
    vawt_bem_state().NAOAPOINTS = {c.rows, 3};
    double cl = 7, cd = 7, cm = 7;
    std::int32_t status = 0;
    INTERPOLATECOEFFICIENTSVAWT(1, c.re, c.aoa, element(), cl, cd, cm, status);
    EXPECT_EQ(status, -2) << c.re << " " << c.aoa;
    EXPECT_EQ(count(kOutsideLibrary), 1);
    EXPECT_EQ(cl, 7.0);
  }
}

TEST_F(Models, SectionLoadsFromTheInPlaneVelocity) {
  const double rho = 1.225, nu = 1.8e-5, chord = 0.5;
  const std::array<double, 3> vrel{3, 4, 100};
  double l = 0, d = 0, m = 0, aoa = 0;
  std::int32_t status = 0;
  STEADYAEROSECTIONLOADS(rho, nu, chord, vrel, element(), 15.0, l, d, m, aoa, status);
  ASSERT_EQ(status, 0);
  const double alpha = std::atan2(4.0, 3.0) * 180.0 / M_PI;
  const double t = 5.0 * rho * chord / nu / 1e6;
  const double q = 0.5 * rho * 25.0;
  EXPECT_NEAR(aoa, alpha, 1e-9);
  EXPECT_NEAR(l, 0.1 * alpha * (1 + t) * q * chord, 1e-9);
  EXPECT_NEAR(d, (0.01 + 0.02 * t) * q * chord, 1e-9);
  EXPECT_NEAR(m, -0.02 * t * q * chord * chord, 1e-9);
  // Below 0.1 the angle is one above the stall angle; a Reynolds number off the table keeps
  // the loads and counts 20.
  STEADYAEROSECTIONLOADS(rho, nu, chord, std::array<double, 2>{0.05, 0}, element(), 15.0, l, d,
                         m, aoa, status);
  EXPECT_EQ(aoa, 16.0);
  l = d = m = 7;
  STEADYAEROSECTIONLOADS(rho, 1e-9, chord, vrel, element(), 15.0, l, d, m, aoa, status);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(count(kInterpolation), 1);
  EXPECT_EQ(l, 7.0);
}

TEST(OyeVawt, StallSideRuleOverItsFiveRows) {
  // Zero-lift 0, slopes 0.1, limits +-15; |X| 0.36 gives g = 1.8^2 = 3.24, so the dynamic lift
  // at +-5 degrees is +-0.405, the static one the CL passed.
  struct Case {
    std::int32_t old_flag;
    double x, aoa, cl;
    std::int32_t new_flag;
    double cldyn;
  };
  const std::array<Case, 12> cases{{
      {0, -0.36, 5, 0.5, -1, 0.405},    // above, lagging below: dynamic from 0
      {1, -0.36, 5, 0.5, -1, 0.5},      //   static otherwise
      {0, 0.36, -5, -0.5, 1, -0.405},   // below, lagging above
      {-1, 0.36, -5, -0.5, 1, -0.5},
      {-1, 0.36, 5, 0.5, 0, 0.5},       // flag -1, state on the angle's side: cleared
      {-1, 0.0, 5, 0.5, -1, 0.5},       //   kept otherwise
      {1, -0.36, -5, -0.5, 0, -0.5},    // flag 1 likewise
      {1, 0.36, 0, 0.0, 1, 0.0},
      {0, 0.36, 5, 0.5, 0, 0.405},      // no flag: dynamic
      {2, 0.36, 5, 0.5, 2, 0.5},        // any other flag kept, static
      {0, 0.36, 20, 0.8, 0, 2.592},     // beyond the limit: CL g
      {0, 0.36, 20, -0.8, 0, -0.8},     //   but CL where it opposes the angle
  }};
  const std::array<double, 2> slopes{0.1, 0.1}, limits{15, -15};
  for (const Case& c : cases) {
    double cldyn = 0, xqs = 0, xrate = 0;
    std::int32_t flag = 9;
    vawt_bem::OYEVAWT(c.old_flag, c.x, c.aoa, c.cl, 0.0, slopes, limits, 2.0, cldyn, xqs, flag,
                      xrate);
    EXPECT_EQ(flag, c.new_flag) << c.old_flag << " " << c.x << " " << c.aoa;
    EXPECT_NEAR(cldyn, c.cldyn, 1e-12) << c.old_flag << " " << c.x << " " << c.aoa;
  }
}

TEST(OyeVawt, QuasiStaticSeparation) {
  struct Case {
    double aoa, cl, xqs;
  };
  const std::array<Case, 6> cases{{{20, 0.5, 1},      // above the upper limit
                                   {-20, 0.5, -1},    // below the lower one
                                   {1.9, 3, 0},       // near zero lift
                                   {10, 1, 0},        // on the linear curve: attached
                                   {10, 0.25, 1},     // a quarter of it: fully separated
                                   {10, -0.2, -1}}};  // lift against the curve: its side
  const std::array<double, 2> slopes{0.1, 0.1}, limits{15, -15};
  for (const Case& c : cases) {
    double cldyn = 0, xqs = 7, xrate = 0;
    std::int32_t flag = 0;
    vawt_bem::OYEVAWT(0, 0.5, c.aoa, c.cl, 0.0, slopes, limits, 2.0, cldyn, xqs, flag, xrate);
    EXPECT_NEAR(xqs, c.xqs, 1e-12) << c.aoa << " " << c.cl;
    EXPECT_NEAR(xrate, (c.xqs - 0.5) / 2.0, 1e-12);
    EXPECT_TRUE(std::isfinite(cldyn));
  }
  // Flat curve beside the zero-lift angle: no attached fraction either.
  const std::array<double, 2> flat{0, 0};
  double cldyn = 0, xqs = 7, xrate = 0;
  std::int32_t flag = 0;
  vawt_bem::OYEVAWT(0, 0.0, 10, 0.3, 0.0, flat, limits, 2.0, cldyn, xqs,
                    flag, xrate);
  EXPECT_EQ(xqs, 1.0);
  EXPECT_TRUE(std::isfinite(cldyn));
}

TEST(InflowDelay, TwoStagesWithTheInductionCapped) {
  const double k = 0.6000000238418579;
  const std::array<double, 3> rate{1, 0, -2}, w{0, 0.5, 0}, wint{1, 0, 0}, v0{6, 8, 0};
  for (const double a : {0.3, 0.8}) {
    const std::array<double, 3> wqs{10 * a, 0, 0};
    std::array<double, 3> wrate{}, wintrate{};
    vawt_bem::INFLOWDELAYVAWT(wqs, rate, w, wint, 5.0, v0, wrate, wintrate);
    const double tau1 = 1.1 / (1 - 1.3 * std::min(a, 0.5)) * 5.0 / 10.0;
    const double tau2 = 0.263 * tau1;
    EXPECT_NEAR(wintrate[0], (10 * a + k * tau1 - 1) / tau1, 1e-12);
    EXPECT_NEAR(wintrate[2], -2 * k, 1e-12);
    EXPECT_NEAR(wrate[0], 1 / tau2, 1e-12);
    EXPECT_NEAR(wrate[1], -0.5 / tau2, 1e-12);
  }
  // A calm wind counts as 0.1.
  std::array<double, 3> wrate{}, wintrate{};
  vawt_bem::INFLOWDELAYVAWT(std::array<double, 3>{0, 0, 0}, rate, w, wint, 5.0,
                            std::array<double, 3>{0, 0, 0}, wrate, wintrate);
  EXPECT_NEAR(wrate[0], 1 / (0.263 * 1.1 * 50.0), 1e-12);
}

TEST_F(Models, TipLoss) {
  const std::array<double, 3> along{10, 0, 0}, normal{1, 0, 0};
  double f = 0;
  PRANDTL(3, 5.0, 2.5, along, normal, f);
  EXPECT_NEAR(f, 2 / M_PI * std::acos(std::exp(-1.5)), 1e-12);
  PRANDTL(3, 5.0, 5.0, along, normal, f);  // at the blade end: the floor
  EXPECT_EQ(f, 0.1);
  PRANDTL(3, 5.0, 2.5, std::array<double, 3>{0.1, 0, 0}, normal, f);
  EXPECT_EQ(f, 1.0);
  PRANDTL(3, 5.0, 2.5, std::array<double, 3>{0, 10, 0}, normal, f);
  EXPECT_EQ(f, 1.0);
  EXPECT_EQ(count(kVectorLengths), 0);
  f = 0;
  PRANDTL(3, 5.0, 2.5, along, std::array<double, 2>{1, 0}, f);
  EXPECT_EQ(f, 1.0);
  EXPECT_EQ(count(kVectorLengths), 1);
}

}  // namespace
}  // namespace orva::vawt_section_models_test
