#include "turbines/hawt_bem.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/constants.h"
#include "base/test_support.h"
#include "base/views.h"
#include "turbines/bem_error_log.h"
#include "turbines/hawt_bem_state.h"

namespace orva::hawt_bem_test {
namespace {

using I32 = std::int32_t;
using namespace orva::hawt_bem;
using Test = test_support::FolderConsoleTest;

// Airfoil tables of one element: blocks of (Re, angles, lift, drag, moment).
struct Block {
  double re;
  std::vector<double> angles, cl, cd, cm;
};
struct Tables {
  std::vector<I32> nblocks, naoa, flag;
  std::vector<double> re, aoa, cl, cd, cm, alpha0, slope, limit;
  AirfoilTables view;
  Tables(const std::vector<Block>& blocks, I32 rows) {
    const I32 nb = static_cast<I32>(blocks.size());
    nblocks = {nb};
    flag = {0};
    naoa.assign(nb, 0);
    re.assign(nb, 0.0);
    for (auto* v : {&aoa, &cl, &cd, &cm}) v->assign(static_cast<std::size_t>(rows * nb), 0.0);
    alpha0.assign(nb, 0.0);
    slope.assign(2 * nb, 0.0);
    limit.assign(2 * nb, 0.0);
    view = {nb, rows, 1, nblocks, naoa, flag, re, aoa, cl, cd, cm, alpha0, slope, limit};
    for (I32 j = 1; j <= nb; ++j) {
      const Block& b = View1<const Block>(blocks)(j);
      const View1<double> res(re);
      const View1<I32> counts(naoa);
      res(j) = b.re;
      counts(j) = static_cast<I32>(b.angles.size());
      for (I32 m = 1; m <= static_cast<I32>(b.angles.size()); ++m) {
        view.rows(aoa, 1)(m, j) = View1<const double>(b.angles)(m);
        view.rows(cl, 1)(m, j) = View1<const double>(b.cl)(m);
        view.rows(cd, 1)(m, j) = View1<const double>(b.cd)(m);
        view.rows(cm, 1)(m, j) = View1<const double>(b.cm)(m);
      }
    }
  }
  ElementTables element() const { return view.element(1); }
};

// A block whose lift is f(angle), drag 0.01, moment -0.1.
template <class F>
Block block(double re, std::vector<double> angles, F&& lift) {
  Block b{re, angles, {}, {}, {}};
  for (const double a : angles) {
    b.cl.push_back(lift(a, re));
    b.cd.push_back(0.01);
    b.cm.push_back(-0.1);
  }
  return b;
}

TEST_F(Test, LookUpInterpolatesTheBracketInReynoldsNumberFirst) {
  auto plane = [](double a, double re) { return 0.1 * a + 1e-7 * re; };
  const Tables t({block(1e6, {-10, 0, 10, 20}, plane), block(3e6, {-12, -2, 8, 18}, plane)}, 4);
  for (const double alpha : {5.0, 9.0}) {
    double cl = 0, cd = 0, cm = 0;
    I32 status = 0;
    INTERPOLATECOEFFICIENTS(2e6, alpha, t.element(), cl, cd, cm, 6, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(cl, 0.1 * alpha + 0.2, 1e-12) << alpha;
    EXPECT_NEAR(cd, 0.01, 1e-12);
    EXPECT_NEAR(cm, -0.1, 1e-12);
  }
}

TEST_F(Test, LookUpOutsideTheTablesFailsAndAFailedStatusFailsAgain) {
  auto plane = [](double a, double re) { return 0.1 * a + 1e-7 * re; };
  const Tables two({block(1e6, {-10, 0, 10, 20}, plane), block(3e6, {-12, -2, 8, 18}, plane)}, 4);
  const Tables one({block(1e6, {-10, 0, 10, 20}, plane)}, 4);
  struct Case {
    const Tables* t;
    double re, alpha;
  };
  for (const Case& c : {Case{&two, 5e6, 5.0}, Case{&two, 2e6, 19.0}, Case{&one, 1e6, 5.0}}) {
    INITERRORLOG();
    double cl = 7, cd = 8, cm = 9;
    I32 status = 0;
    INTERPOLATECOEFFICIENTS(c.re, c.alpha, c.t->element(), cl, cd, cm, 6, 0, status);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(hawt_error_log().count(19), 1);
    EXPECT_EQ(cl, 7);
    EXPECT_EQ(cd, 8);
    EXPECT_EQ(cm, 9);
    // A look-up that would succeed fails with the status left by the last one.
    INTERPOLATECOEFFICIENTS(2e6, 5.0, two.element(), cl, cd, cm, 6, 0, status);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(hawt_error_log().count(19), 2);
    EXPECT_EQ(cl, 7);
  }
}

TEST_F(Test, BisectionBracketsAndReportsWhatItCannot) {
  const std::vector<double> list = {1, 2, 3, 4, 5, 6, 7};
  I32 lo = 0, hi = 0, status = 0;
  BISECTSEARCH(list, 7, 4.0, lo, hi, status);  // equal to a value: it is the lower bound
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lo, 4);
  EXPECT_EQ(hi, 5);
  BISECTSEARCH(list, 7, 7.0, lo, hi, status);  // the last value: the upper bound
  EXPECT_EQ(lo, 6);
  EXPECT_EQ(hi, 7);
  BISECTSEARCH(list, 7, 7.5, lo, hi, status);
  EXPECT_EQ(status, -2);
  status = 0;
  BISECTSEARCH(list, 1, 1.0, lo, hi, status);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 1);
}

TEST_F(Test, VectorHelpersCountMismatchedSizes) {
  std::array<double, 3> c{};
  const std::array<double, 3> a = {1, 2, 3}, b = {4, 5, 6};
  CROSS(c, a, b);
  EXPECT_EQ(c, (std::array<double, 3>{-3, 6, -3}));
  const std::array<double, 2> short_b = {1, 1};
  CROSS(c, a, short_b);
  EXPECT_EQ(c, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(hawt_error_log().count(2), 1);
  const std::array<double, 6> m = {1, 0, 0, 2, 3, 4};  // 2 x 3, column by column
  std::array<double, 2> y{};
  MATVECMULT(y, Matrix1<const double>(m, 2, 3), a, 2);
  EXPECT_EQ(y, (std::array<double, 2>{1 + 3 * 3, 2 * 2 + 4 * 3}));
  MATVECMULT(y, Matrix1<const double>(m, 2, 3), short_b, 2);
  EXPECT_EQ(y, (std::array<double, 2>{0, 0}));
  EXPECT_EQ(hawt_error_log().count(1), 1);
  std::array<double, 4> c2{};
  const std::array<double, 4> b2 = {1, 1, 0, 2};  // 2 x 2, columns (1, 1) and (0, 2)
  MATMATMULT(Matrix1<double>(c2, 2, 2), Matrix1<const double>(m, 2, 3),
             Matrix1<const double>(b2, 2, 2), 2, 2);
  EXPECT_EQ(c2, (std::array<double, 4>{0, 0, 0, 0}));  // 2 x 3 times 2 x 2 does not fit
  EXPECT_EQ(hawt_error_log().count(1), 2);
  MATMATMULT(Matrix1<double>(c2, 2, 2), Matrix1<const double>(b2, 2, 2),
             Matrix1<const double>(b2, 2, 2), 2, 2);
  EXPECT_EQ(c2, (std::array<double, 4>{1, 3, 0, 4}));
  EXPECT_EQ(MAGNITUDE({}), 0.0);
  EXPECT_EQ(MAGNITUDE(std::array<double, 2>{3, 4}), 5.0);
}

TEST_F(Test, OyeWithoutLagReturnsTheTableLiftOnTheAttachedFlowRelation) {
  const std::array<double, 2> slopes = {0.1, 0.1}, limits = {15, -15};
  double cl = 0, e = 0.3;
  // First evaluation, and a step of ten time constants: no lag.
  OYE(true, 10, 0.5625, 0, slopes, limits, 0.01, 1.0, cl, e);
  EXPECT_NEAR(cl, 0.5625, 1e-12);
  EXPECT_NEAR(e, 0.75, 1e-12);
  e = -0.4;
  OYE(false, 10, 0.5625, 0, slopes, limits, 10.0, 1.0, cl, e);
  EXPECT_NEAR(cl, 0.5625, 1e-12);
  EXPECT_NEAR(e, 0.75, 1e-12);
  // With lag the state moves from its old value towards 0.75.
  e = 0.25;
  OYE(false, 10, 0.5625, 0, slopes, limits, 0.5, 1.0, cl, e);
  const double expected = 0.75 + (0.25 - 0.75) * std::exp(-0.5);
  EXPECT_NEAR(e, expected, 1e-12);
  const double h = 1 + std::sqrt(1 - expected);
  EXPECT_NEAR(cl, 0.1 * 0.25 * 10 * h * h, 1e-12);
  // Beyond the stall limit: the static lift times h squared; e = 1 there.
  OYE(true, 20, 0.8, 0, slopes, limits, 0.5, 1.0, cl, e);
  EXPECT_EQ(e, 1.0);
  EXPECT_NEAR(cl, 0.8, 1e-12);
}

TEST_F(Test, OyeWithALiftAgainstTheAttachedFlowLineStaysFinite) {
  const std::array<double, 2> slopes = {0.1, 0.1}, limits = {15, -15};
  double cl = 0, e = 0;
  OYE(true, 10, -0.2, 0, slopes, limits, 0.5, 1.0, cl, e);
  EXPECT_EQ(e, -1.0);
  EXPECT_TRUE(std::isfinite(cl));
  EXPECT_NEAR(cl, 0.1 * 0.25 * 10, 1e-12);  // h = 1: a quarter of the attached-flow line
}

// Lift 0.1 alpha up to +-15 degrees, falling 0.05 per degree to +-0.25 at +-40.
double stall_curve(double a, double) {
  const double s = a < 0 ? -1.0 : 1.0, x = std::abs(a);
  return s * (x <= 15 ? 0.1 * x : 1.5 - 0.05 * (x - 15));
}

TEST_F(Test, StallParametersFromTheLiftCurve) {
  const std::vector<double> angles = {-40, -15, 15, 40};
  const Tables t({block(0, angles, stall_curve), block(1e8, angles, stall_curve)}, 4);
  double alpha0 = 99;
  std::array<double, 2> slopes{}, limits{};
  I32 status = 0;
  INITIALIZEDYNAMICSTALL(1e6, t.element(), alpha0, slopes, limits, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(alpha0, 0.0, 0.05);
  EXPECT_NEAR(slopes[0], 0.1, 0.001);
  EXPECT_NEAR(slopes[1], 0.1, 0.001);
  EXPECT_NEAR(limits[0], 30.0, 0.5);
  EXPECT_NEAR(limits[1], -30.0, 0.5);
}

TEST_F(Test, StallParametersFailBeyondAReasonableZeroLiftAngle) {
  auto shifted = [](double a, double) { return 0.1 * (a + 35); };
  const std::vector<double> angles = {-60, 60};
  const Tables t({block(0, angles, shifted), block(1e8, angles, shifted)}, 2);
  double alpha0 = 0;
  std::array<double, 2> slopes{}, limits{};
  I32 status = 0;
  INITIALIZEDYNAMICSTALL(1e6, t.element(), alpha0, slopes, limits, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(hawt_error_log().count(50), 1);
}

TEST_F(Test, StallParametersFromTheFileAreInterpolatedInReynoldsNumber) {
  const Tables t0({block(1e6, {-10, 10}, stall_curve), block(3e6, {-10, 10}, stall_curve)}, 2);
  Tables t = t0;
  t.view = {2, 2, 1, t.nblocks, t.naoa, t.flag, t.re, t.aoa, t.cl, t.cd, t.cm, t.alpha0, t.slope,
            t.limit};
  t.flag = {1};
  t.alpha0 = {-2, 2};
  t.slope = {0.1, 0.2, 0.3, 0.4};  // above: blocks 1, 2; below: blocks 1, 2
  t.limit = {10, 20, -10, -20};
  double alpha0 = 0;
  std::array<double, 2> slopes{}, limits{};
  I32 status = 0;
  INITIALIZEDYNAMICSTALL(1.5e6, t.element(), alpha0, slopes, limits, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(alpha0, -1.0, 1e-12);
  EXPECT_NEAR(slopes[0], 0.125, 1e-12);
  EXPECT_NEAR(slopes[1], 0.325, 1e-12);
  EXPECT_NEAR(limits[0], 12.5, 1e-12);
  EXPECT_NEAR(limits[1], -12.5, 1e-12);
  INITIALIZEDYNAMICSTALL(4e6, t.element(), alpha0, slopes, limits, status);
  EXPECT_EQ(status, -2);
  EXPECT_NEAR(alpha0, -1.0, 1e-12);  // unchanged
}

TEST_F(Test, InflowFilterStartsAtItsInputAndTendsToTheRateTerm) {
  // Two blades of one station at radius 5, tip 10, azimuths 0 and pi.
  const std::vector<double> radius = {5, 5}, azimuth = {0, kPiSingle};
  const std::vector<double> freestream = {0, 0, 10, 0, 0, 10};
  std::vector<double> filter(6), induced(6);
  std::vector<double> qs = {0, 0.4, -2, 0, -0.4, -2};  // tangential 0.4 on both blades
  bool first = true;
  INFLOWDELAY(first, 2, 1, 10, radius, filter, freestream, qs, 0.1, azimuth, induced, 6, 0);
  EXPECT_FALSE(first);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(induced[i], qs[i], 1e-12) << i;
  // The same input again: the output stays.
  INFLOWDELAY(first, 2, 1, 10, radius, filter, freestream, qs, 0.1, azimuth, induced, 6, 0);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(induced[i], qs[i], 1e-12) << i;
  // A new input with a step much longer than both time constants: H, the input plus the
  // rate term 0.6 tau1 (new - old) / dt.
  const std::vector<double> qs2 = {0, 0.4, -3, 0, -0.4, -3};
  const double dt = 1000;
  INFLOWDELAY(first, 2, 1, 10, radius, filter, freestream, qs2, dt, azimuth, induced, 6, 0);
  const double a = std::sqrt(9 + 0.16) / 10;
  const double tau1 = 1.1 / (1 - 1.3 * a) * 10 / 10;
  const double h = -3 + 0.6 * tau1 * (-3 - -2) / dt;
  EXPECT_NEAR(induced[2], h, 1e-9);
  EXPECT_NEAR(induced[1], 0.4, 1e-9);
  // Zero induction stays zero.
  std::vector<double> zero(6), filter0(6), out(6, 1.0);
  first = true;
  INFLOWDELAY(first, 2, 1, 10, radius, filter0, freestream, zero, 0.1, azimuth, out, 6, 0);
  INFLOWDELAY(first, 2, 1, 10, radius, filter0, freestream, zero, 0.1, azimuth, out, 6, 0);
  for (const double v : out) EXPECT_EQ(v, 0.0);
}

TEST_F(Test, PrandtlTipFactorAndFloor) {
  double f = 0;
  // sin phi = 0.5: axial 1 against in-plane sqrt 3.
  PRANDTL(1, 0, 0, std::sqrt(3.0), 1.0, 0.0, 0.0, 3, 9.0, 0.0, 10.0, f, 6, 0);
  EXPECT_NEAR(f, 0.6366197546520227 * std::acos(std::exp(-1.0 / 3.0)), 1e-12);
  EXPECT_NEAR(f, 0.49146, 1e-5);
  // Both factors at their floor of 0.1.
  PRANDTL(1, 1, 0, 0.1, 1000.0, 0.0, 0.0, 3, 9.99, 9.98, 10.0, f, 6, 0);
  EXPECT_NEAR(f, 0.01, 1e-15);
  // The diagnostic line.
  clear_output();
  PRANDTL(1, 0, 0, std::sqrt(3.0), 1.0, 0.0, 0.0, 3, 9.0, 0.0, 10.0, f, 6, 1);
  EXPECT_EQ(output(), "\n phi: 0.5236   tip: 0.491   root: 1.000   f: 0.491\n");
  // Tip and root loss together on a turning station, in the skewed form: the flow angle from
  // the axial part V0 cos(chi) + Va against the in-plane part V0 sin(chi) + Vp.
  struct Loss {
    double vp, v0, va, chi, r, rhub;
  };
  for (const Loss& c : {Loss{std::sqrt(3.0), 1.0, 0.0, 0.0, 3.0, 2.0},
                        Loss{6.0, 10.0, -2.0, 0.3, 3.0, 2.0}, Loss{15.0, 10.0, -3.0, 0.2, 5.0, 4.5}}) {
    const double a = c.v0 * std::cos(c.chi) + c.va, t = c.v0 * std::sin(c.chi) + c.vp;
    const double sin_phi = a / std::sqrt(a * a + t * t);
    const double tip = 0.6366197546520227 * std::acos(std::exp(3 * (c.r - 10) / (2 * c.r * sin_phi)));
    const double root = 0.6366197546520227 * std::acos(std::exp(3 * (c.rhub - c.r) / (2 * c.r * sin_phi)));
    PRANDTL(1, 1, 1, c.vp, c.v0, c.va, c.chi, 3, c.r, c.rhub, 10.0, f, 6, 0);
    EXPECT_NEAR(f, std::max(0.1, tip) * std::max(0.1, root), 1e-12) << c.vp;
  }
  // sin phi = 0.5 at radius 3 on a root of 2: the root factor acos(exp(-1)) / (pi / 2).
  PRANDTL(0, 1, 1, std::sqrt(3.0), 1.0, 0.0, 0.0, 3, 3.0, 2.0, 10.0, f, 6, 0);
  EXPECT_NEAR(f, 0.76017, 1e-5);
  // Below an in-plane speed of 0.1 no loss.
  PRANDTL(1, 1, 0, 0.05, 10.0, 0.0, 0.0, 3, 9.0, 1.0, 10.0, f, 6, 0);
  EXPECT_EQ(f, 1.0);
}

TEST_F(Test, WakeDirectionOfAnInvalidOptionFails) {
  const std::vector<double> fs = {0, 0, 10}, axial = {-1}, radius = {5};
  std::array<double, 3> wake{};
  double angle = 1, azimuth = 1;
  I32 status = 0;
  WAKEDIRECTION(1, 1, 1, fs, axial, radius, 0, 10, wake, angle, azimuth, 6, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(wake, (std::array<double, 3>{0, 0, 9}));
  EXPECT_EQ(angle, 0.0);
  clear_output();
  WAKEDIRECTION(1, 1, 1, fs, axial, radius, 0, 10, wake, angle, azimuth, 6, 1, status);
  const std::string dashes = " " + std::string(62, '-') + "\n";
  EXPECT_EQ(output(), "\n" + dashes +
                          " | radius   Vi@rad            V wake          wakeAng wakeAzi |\n"
                          " |   5.00   -1.000    0.000    0.000    9.000    0.00    0.00 |\n" +
                          dashes);
  WAKEDIRECTION(3, 1, 1, fs, axial, radius, 0, 10, wake, angle, azimuth, 6, 0, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(hawt_error_log().count(33), 1);
}

// The parked rotor of three blades of four elements of length 2 at radii 3, 5, 7, 9 (tip 10,
// chord 1) in a wind of 10 along the rotor axis, on an airfoil of no lift and drag 0.5.
class ParkedRotor {
 public:
  // The twist is given by the angle of attack it makes, converted as the model converts it.
  ParkedRotor(double alpha_degrees, double re_low, double re_high) {
    I32 status = 0;
    BEMBEMVARIABLES_INIT(kElements, kStations, 2, 2, 6, status);
    HawtBemState& s = hawt_bem_state();
    AirfoilTables t = s.tables();
    for (I32 k = 1; k <= kElements; ++k) {
      const View1<I32> nblocks(s.NREBLOCKS), flags(s.STALLPARAMFLAG);
      nblocks(k) = 2;
      flags(k) = 1;
      const View1<double> re = t.blocks(s.RENUMBERS, k);
      re(1) = re_low;
      re(2) = re_high;
      for (I32 j = 1; j <= 2; ++j) {
        t.block_counts(k)(j) = 2;
        t.rows(s.AOATABLE, k)(1, j) = -180;
        t.rows(s.AOATABLE, k)(2, j) = 180;
        for (I32 m = 1; m <= 2; ++m) t.rows(s.CDTABLE, k)(m, j) = 0.5;
        t.blocks(s.ALPHA0TABLE, k)(j) = 5;
        t.blocks(s.SLOPETABLE, k, 1)(j) = 0.1;
        t.blocks(s.SLOPETABLE, k, 2)(j) = 0.1;
        t.blocks(s.STALLLIMITTABLE, k, 1)(j) = 15;
        t.blocks(s.STALLLIMITTABLE, k, 2)(j) = -15;
      }
    }
    const double theta = M_PI / 2 - alpha_degrees / kDegreesPerRadianSingle;
    for (I32 b = 1; b <= 3; ++b) {
      const double psi = (b - 1) * 6.283185307179586 / 3;
      const double cp = std::cos(psi), sp = std::sin(psi), ct = std::cos(theta),
                   st = std::sin(theta);
      // Zero cone: rows of the matrix to the section frame.
      const std::array<double, 9> rows = {sp * ct, -cp * ct, st, -sp * st, cp * st, ct,
                                          -cp, -sp, 0};
      for (I32 j = 1; j <= kStations; ++j) {
        const I32 k = j + (b - 1) * kStations;
        const double r = 1 + 2 * j;
        const View1<double> radius(radius_);
        radius(k) = r;
        const Matrix1<double> ts(View1<double>(tsection_).part(9 * (k - 1) + 1, 9), 3, 3);
        const Matrix1<double> tr(View1<double>(trotor_).part(9 * (k - 1) + 1, 9), 3, 3);
        for (I32 row = 1; row <= 3; ++row) {
          for (I32 col = 1; col <= 3; ++col) {
            ts(row, col) = View1<const double>(rows)(3 * (row - 1) + col);
            tr(col, row) = ts(row, col);
          }
        }
        const Matrix1<double> pos(position_, 3, kElements), wind(wind_, 3, kElements);
        pos(1, k) = r * cp;
        pos(2, k) = r * sp;
        wind(3, k) = 10;
      }
    }
    for (I32 j = 1; j <= kStations; ++j) {
      const double r = 1 + 2 * j;
      const View1<double> area(area_);
      area(j) = kPiSingle * ((r + 1) * (r + 1) - (r - 1) * (r - 1));
    }
    in_ = {kElements, 3, kStations, 1000, 1.225, 1.8e-5, 10, 2, chord_, radius_, length_, area_,
           0.0, tsection_, trotor_, position_, wind_, elemvel_, 0};
  }

  void step(I32& status) {
    BEMTIMESTEP(in_, hawt_bem_state(), first_inflow_, first_step_, rotor_, elements_, status);
  }

  static constexpr I32 kElements = 12;
  static constexpr I32 kStations = 4;
  std::vector<double> chord_ = std::vector<double>(kElements, 1.0);
  std::vector<double> length_ = std::vector<double>(kElements, 2.0);
  std::vector<double> radius_ = std::vector<double>(kElements);
  std::vector<double> area_ = std::vector<double>(kStations);
  std::vector<double> tsection_ = std::vector<double>(9 * kElements);
  std::vector<double> trotor_ = std::vector<double>(9 * kElements);
  std::vector<double> position_ = std::vector<double>(3 * kElements);
  std::vector<double> wind_ = std::vector<double>(3 * kElements);
  std::vector<double> elemvel_ = std::vector<double>(3 * kElements);
  std::array<double, 6> rotor_{};
  std::vector<double> elements_ = std::vector<double>(6 * kElements);
  bool first_inflow_ = true, first_step_ = true;
  RotorInput in_;
};

TEST_F(Test, ParkedRotorReachesMomentumBalanceWithDragThrust) {
  ParkedRotor rotor(5, 0, 1e8);  // twist 85 degrees
  I32 status = 0;
  for (int i = 0; i < 50; ++i) rotor.step(status);
  ASSERT_EQ(status, 0);
  const Matrix1<const double> induced(hawt_bem_state().INDUCEDVEL, 3, ParkedRotor::kElements);
  double thrust = 0;
  const std::array<double, 4> published = {-0.19506, -0.11796, -0.08454, -0.06588};
  for (I32 j = 1; j <= 4; ++j) {
    const double r = 1 + 2 * j;
    const double k = 3 * 0.5 * 1 / (2 * M_PI * r);
    const double w = -10 * k / (4 + k);
    EXPECT_NEAR(w, View1<const double>(published)(j), 5e-6);
    for (I32 b = 1; b <= 3; ++b) {
      const I32 e = j + (b - 1) * 4;
      EXPECT_NEAR(induced(3, e), w, 1e-6) << e;
      EXPECT_NEAR(induced(1, e), 0, 1e-6);
      EXPECT_NEAR(induced(2, e), 0, 1e-6);
    }
    thrust += 3 * 0.5 * 1.225 * (10 + w) * (10 + w) * 0.5 * 1 * 2;
  }
  EXPECT_NEAR(thrust, 718.085, 1e-3);
  EXPECT_NEAR(rotor.rotor_[2], thrust, 1e-6);
  for (const std::size_t i : {0u, 1u, 3u, 4u, 5u}) EXPECT_NEAR(rotor.rotor_[i], 0, 1e-6) << i;
}

TEST_F(Test, ParkedRotorAboveTheStallLimitHasNoInduction) {
  ParkedRotor rotor(90, 0, 1e8);  // twist 0
  I32 status = 0;
  for (int i = 0; i < 5; ++i) rotor.step(status);
  ASSERT_EQ(status, 0);
  for (const double v : hawt_bem_state().INDUCEDVEL) EXPECT_EQ(v, 0.0);
  EXPECT_NEAR(rotor.rotor_[2], 735.0, 1e-9);
}

TEST_F(Test, EvaluationAllocatesNothing) {
  ParkedRotor rotor(5, 0, 1e8);
  I32 status = 0;
  rotor.step(status);
  EXPECT_EQ(allocation_probe::count([&] { rotor.step(status); }), 0);
  EXPECT_EQ(status, 0);
}

TEST_F(Test, FailedLookUpLeavesLoadsAndInducedVelocitiesAsTheyWere) {
  ParkedRotor rotor(5, 1e8, 2e8);  // Reynolds numbers near 7e5 lie below the table
  rotor.rotor_.fill(3.0);
  std::fill(rotor.elements_.begin(), rotor.elements_.end(), 4.0);
  std::fill(hawt_bem_state().INDUCEDVEL.begin(), hawt_bem_state().INDUCEDVEL.end(), -0.5);
  I32 status = 0;
  rotor.step(status);
  EXPECT_LT(status, 0);
  EXPECT_EQ(hawt_error_log().count(20), 1);
  EXPECT_EQ(hawt_error_log().count(35), 1);
  for (const double v : rotor.rotor_) EXPECT_EQ(v, 3.0);
  for (const double v : rotor.elements_) EXPECT_EQ(v, 4.0);
  for (const double v : hawt_bem_state().INDUCEDVEL) EXPECT_EQ(v, -0.5);
}

TEST_F(Test, StateCreationReportsTheLabelOfAFailedArray) {
  I32 status = 0;
  BEMBEMVARIABLES_INIT(3, 1, 0, 0, 6, status);  // no table rows: creation succeeds
  EXPECT_EQ(status, 0);
  EXPECT_EQ(hawt_bem_state().INDUCEDVEL.size(), 9u);
  allocation_probe::fail_in = 2;  // the second array, NAOAPOINTS
  BEMBEMVARIABLES_INIT(3, 1, 2, 4, 6, status);
  allocation_probe::fail_in = 0;
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(shown("       near label    100\n"));
  EXPECT_TRUE(shown("       Error return from routine BEMBEMVariables_INIT\n"));
}

// --- A rotating rotor against an evaluation written out from the model's stages --------------

// The airfoil of the rotating rotor: lift below the attached-flow line 0.1 alpha between 0 and
// the stall limit 10 degrees, falling beyond it; drag 0.02. The file's stall parameters: zero
// lift at 0, slopes 0.1, limits +-10.
const std::vector<double> kAngles = {-180, -10, 0, 5, 10, 30, 180};
const std::vector<double> kLift = {0, -0.9, 0, 0.5, 0.85, 0.6, 0};
constexpr double kDrag = 0.02, kSlope = 0.1, kUpper = 10, kLower = -10;

double table_lift(double a) {
  for (std::size_t i = 1; i < kAngles.size(); ++i) {
    if (a <= kAngles[i]) {
      const double t = (a - kAngles[i - 1]) / (kAngles[i] - kAngles[i - 1]);
      return kLift[i - 1] + t * (kLift[i] - kLift[i - 1]);
    }
  }
  return kLift.back();
}

// Three blades of four stations at radii 3, 5, 7, 9 (length 2, tip 10, root 2, chord 1.5) turning
// at OMEGA about the rotor axis; each station's twist makes the angle of attack alpha(j) in a
// wind of 4 along the axis before any induction.
struct RotatingInput {
  static constexpr I32 kBlades = 3, kStations = 4, kElements = 12;
  double omega = 3.0, dt = 0.05;
  std::array<double, 3> wind = {0.6, 0.2, 4.0};
  std::array<double, 4> alpha = {8.0, 8.0, 8.0, 13.0};
  std::vector<double> chord = std::vector<double>(kElements, 1.5);
  std::vector<double> length = std::vector<double>(kElements, 2.0);
  std::vector<double> radius = std::vector<double>(kElements);
  std::vector<double> area = std::vector<double>(kStations);
  std::vector<double> tsection = std::vector<double>(9 * kElements);
  std::vector<double> trotor = std::vector<double>(9 * kElements);
  std::vector<double> position = std::vector<double>(3 * kElements);
  std::vector<double> windvel = std::vector<double>(3 * kElements);
  std::vector<double> elemvel = std::vector<double>(3 * kElements);

  void place() {
    for (I32 b = 1; b <= kBlades; ++b) {
      const double psi = (b - 1) * 6.283185307179586 / kBlades;
      const double cp = std::cos(psi), sp = std::sin(psi);
      for (I32 j = 1; j <= kStations; ++j) {
        const I32 k = j + (b - 1) * kStations;
        const double r = 1 + 2 * j;
        const double theta =
            std::atan2(4.0, omega * r) - View1<const double>(alpha)(j) / kDegreesPerRadianSingle;
        const double ct = std::cos(theta), st = std::sin(theta);
        const std::array<double, 9> rows = {sp * ct, -cp * ct, st, -sp * st, cp * st, ct,
                                            -cp, -sp, 0};
        View1<double>{radius}(k) = r;
        const Matrix1<double> ts(View1<double>(tsection).part(9 * (k - 1) + 1, 9), 3, 3);
        const Matrix1<double> tr(View1<double>(trotor).part(9 * (k - 1) + 1, 9), 3, 3);
        for (I32 row = 1; row <= 3; ++row) {
          for (I32 col = 1; col <= 3; ++col) {
            ts(row, col) = View1<const double>(rows)(3 * (row - 1) + col);
            tr(col, row) = ts(row, col);
          }
        }
        const Matrix1<double> pos(position, 3, kElements), w(windvel, 3, kElements),
            ev(elemvel, 3, kElements);
        pos(1, k) = r * cp, pos(2, k) = r * sp, pos(3, k) = 0;
        for (I32 c = 1; c <= 3; ++c) w(c, k) = View1<const double>(wind)(c);
        ev(1, k) = -omega * r * sp, ev(2, k) = omega * r * cp, ev(3, k) = 0;
      }
    }
    for (I32 j = 1; j <= kStations; ++j) {
      const double r = 1 + 2 * j;
      View1<double>{area}(j) = kPiSingle * ((r + 1) * (r + 1) - (r - 1) * (r - 1));
    }
  }
  RotorInput input() const {
    return {kElements, kBlades, kStations, dt, 1.225, 1.8e-5, 10, 2, chord, radius, length, area,
            omega, tsection, trotor, position, windvel, elemvel, 0};
  }
};

// The evaluation, stage by stage, with its own state; it notes which branches it took.
struct Reference {
  static constexpr I32 nb = RotatingInput::kBlades, ns = RotatingInput::kStations,
                       ne = RotatingInput::kElements;
  bool first = true, first_inflow = true;
  std::vector<double> induced = std::vector<double>(3 * ne), filter = std::vector<double>(6 * ns),
                      separation = std::vector<double>(ne);
  std::array<double, 6> rotor{};
  std::vector<double> elem = std::vector<double>(6 * ne);
  std::array<double, ns> tiploss{}, axial{}, tangential{};
  bool low_speed_blend = false, post_stall_blend = false, empirical = false, momentum = false,
       lagged = false, turned = false;

  void step(const RotatingInput& in) {
    const double rho = 1.225, mu = 1.8e-5, rtip = 10, n = nb;
    (void)mu;
    std::array<double, ne> psi{}, aoa{}, lift{}, drag{};
    std::vector<double> fs(3 * ne), rel(3 * ne);
    auto at = [](std::vector<double>& v, I32 i, I32 k) -> double& {
      return View1{v}(3 * (k - 1) + i);
    };
    auto T = [&](const std::vector<double>& m, I32 k, I32 i, I32 j) {
      return m[static_cast<std::size_t>(9 * (k - 1) + (i - 1) + 3 * (j - 1))];
    };
    std::vector<double> pos = in.position, wind = in.windvel, ev = in.elemvel;
    // Stage 1: kinematics. Stage 2: quasi-steady section loads.
    for (I32 k = 1; k <= ne; ++k) {
      const std::size_t e = static_cast<std::size_t>(k - 1);
      psi[e] = std::atan2(at(pos, 2, k), at(pos, 1, k));
      const double r = in.radius[e];
      const std::array<double, 3> rot = {-std::sin(psi[e]) * r * in.omega,
                                         std::cos(psi[e]) * r * in.omega, 0};
      for (I32 i = 1; i <= 3; ++i) {
        at(fs, i, k) = at(wind, i, k) - at(ev, i, k) + View1{rot}(i);
        at(rel, i, k) = at(induced, i, k) + at(wind, i, k) - at(ev, i, k);
      }
      std::array<double, 3> v{};
      for (I32 i = 1; i <= 3; ++i) {
        for (I32 j = 1; j <= 3; ++j) {
          View1{v}(i) +=
              T(in.tsection, k, i, j) *
              (at(fs, j, k) + at(induced, j, k) - View1{rot}(j));
        }
      }
      const double vxy = std::hypot(v[0], v[1]);
      aoa[e] = vxy >= 0.1 ? std::atan2(v[1], v[0]) * 57.29577791868205 : kUpper + 1;
      const double q = 0.5 * rho * vxy * vxy * in.chord[e];
      lift[e] = table_lift(aoa[e]) * q;
      drag[e] = kDrag * q;
    }
    // Stage 3: blade averages and tip loss.
    std::array<std::array<double, 3>, ns> meanfs{};
    std::array<double, ns> meanaoa{}, meanstall{};
    for (I32 j = 1; j <= ns; ++j) {
      const std::size_t s = static_cast<std::size_t>(j - 1);
      double ax = 0;
      for (I32 b = 1; b <= nb; ++b) {
        const I32 k = j + (b - 1) * ns;
        meanaoa[s] += std::fabs(View1{aoa}(k));
        ax += at(induced, 3, k);
        for (I32 i = 1; i <= 3; ++i) View1{meanfs[s]}(i) += at(fs, i, k);
        meanstall[s] += meanaoa[s] > 0 ? std::fabs(kUpper) : std::fabs(kLower);
      }
      meanaoa[s] /= n, ax /= n, meanstall[s] /= n;
      for (double& c : meanfs[s]) c /= n;
      axial[s] = ax;
      const double v0 = std::hypot(meanfs[s][0], meanfs[s][1], meanfs[s][2]);
      const double chi = v0 >= 0.1 ? std::acos(meanfs[s][2] / v0) : 0;
      const double r = in.radius[s], vt = std::fabs(in.omega) * r;
      if (meanaoa[s] >= meanstall[s] + 10 || vt <= 0.1) {
        tiploss[s] = 1;
        continue;
      }
      const double a = v0 * std::cos(chi) + ax, t = v0 * std::sin(chi) + vt;
      const double sin_phi = std::fabs(a / std::sqrt(a * a + t * t));
      double f = sin_phi < 0.001 ? 1.0
                                 : 0.6366197546520227 *
                                       std::acos(std::min(1.0, std::exp(n * (r - rtip) /
                                                                        (2 * r * sin_phi))));
      f = std::max(0.1, f);
      if (meanstall[s] < meanaoa[s] && meanaoa[s] < meanstall[s] + 10) {
        f += (meanaoa[s] - meanstall[s]) / 10 * (1 - f);
        post_stall_blend = true;
      }
      if (0.1 < vt && vt < 10) {
        f = 1 - (vt - 0.1) / 9.9 * (1 - f);
        low_speed_blend = true;
      }
      tiploss[s] = f;
    }
    // Stage 4: dynamic stall and element loads.
    rotor.fill(0);
    for (I32 k = 1; k <= ne; ++k) {
      const std::size_t e = static_cast<std::size_t>(k - 1);
      const double c = in.chord[e];
      const double vm = std::max(std::hypot(at(rel, 1, k), at(rel, 2, k), at(rel, 3, k)), 0.1);
      const double qm = 0.5 * rho * c, cls = lift[e] / (qm * vm * vm);
      const double a = aoa[e];
      double sep = 0;
      if (a > kUpper) {
        sep = 1;
      } else if (a < kLower) {
        sep = -1;
      } else if (std::fabs(a) >= 2) {
        const double g = std::sqrt(cls / (a * kSlope));
        sep = (cls >= 0 ? 1 : -1) * (1 - (2 * g - 1) * (2 * g - 1));
      }
      if (first) separation[e] = sep;
      const double tau = 3.7 * c / vm;
      if (in.dt < 10 * tau) {
        if (separation[e] != sep) lagged = true;
        sep += (separation[e] - sep) * std::exp(-in.dt / tau);
      }
      const double h = 1 + std::sqrt(1 - std::fabs(sep));
      const double cl = kLower <= a && a <= kUpper ? kSlope * 0.25 * a * h * h : h * h * cls;
      const double l = cl * qm * vm * vm, d = drag[e];
      separation[e] = sep;
      const double ar = a * kPiSingle / 180, dr = in.length[e];
      const std::array<double, 3> sec = {-l * std::sin(ar) + d * std::cos(ar),
                                         l * std::cos(ar) + d * std::sin(ar), 0};
      std::array<double, 3> f{};
      for (I32 i = 1; i <= 3; ++i) {
        for (I32 j = 1; j <= 3; ++j) {
          View1{f}(i) += T(in.trotor, k, i, j) * View1{sec}(j) * dr;
        }
      }
      for (std::size_t i = 0; i < 3; ++i) {
        elem[6 * e + i] = f[i];
        elem[6 * e + 3 + i] = 0;
        rotor[i] += f[i];
      }
      const double px = at(pos, 1, k), py = at(pos, 2, k), pz = at(pos, 3, k);
      rotor[3] += py * f[2] - pz * f[1];
      rotor[4] += pz * f[0] - px * f[2];
      rotor[5] += px * f[1] - py * f[0];
    }
    first = false;
    // Stage 5: momentum balance. Stage 6: quasi-steady induced velocities.
    std::vector<double> qs(3 * ne);
    for (I32 j = 1; j <= ns; ++j) {
      const std::size_t s = static_cast<std::size_t>(j - 1);
      double thrust = 0, inplane = 0;
      for (I32 b = 1; b <= nb; ++b) {
        const std::size_t e = static_cast<std::size_t>(j + (b - 1) * ns - 1);
        thrust += elem[6 * e + 2];
        inplane += -elem[6 * e] * std::sin(psi[e]) + elem[6 * e + 1] * std::cos(psi[e]);
      }
      const double f = tiploss[s], a = in.area[s];
      const double v0 = std::hypot(meanfs[s][0], meanfs[s][1], meanfs[s][2]);
      const double vp = std::hypot(meanfs[s][0], meanfs[s][1], meanfs[s][2] + f * axial[s]);
      if (f * v0 < 0.1 || meanaoa[s] > meanstall[s]) {
        axial[s] = tangential[s] = 0;
      } else {
        const double ct = 2 * thrust / (rho * a * f * v0 * v0);
        // The straight line from a = 0.3254631218383979 at CT = 0.8781475126464082 to a = 1 at
        // CT = 1.82.
        const double ae = (0.3254631218383979 + (1 - 0.3254631218383979) *
                                                    (ct - 0.8781475126464082) /
                                                    (1.82 - 0.8781475126464082)) / f;
        if (vp >= 0.1) {
          const double d = 2 * rho * a * f * vp, vi = -thrust / d;
          const bool line = ct > 0.8781475126464082 && -vi / v0 > ae;
          axial[s] = line ? -v0 * ae : vi;
          (line ? empirical : momentum) = true;
          tangential[s] = -inplane / d;
          turned = turned || tangential[s] != 0;
        } else {
          tangential[s] = 0;
          axial[s] = -v0 * ae;
        }
      }
      for (I32 b = 1; b <= nb; ++b) {
        const I32 k = j + (b - 1) * ns;
        const double p = View1{psi}(k);
        at(qs, 1, k) = -tangential[s] * std::sin(p);
        at(qs, 2, k) = tangential[s] * std::cos(p);
        at(qs, 3, k) = axial[s];
      }
    }
    // Stage 7: the two-time-constant inflow filter, station by station.
    for (I32 j = 1; j <= ns; ++j) {
      const std::size_t s = static_cast<std::size_t>(j - 1);
      double v0 = 0, va = 0, vt = 0;
      for (I32 b = 1; b <= nb; ++b) {
        const I32 k = j + (b - 1) * ns;
        const double p = View1{psi}(k);
        v0 += std::hypot(at(fs, 1, k), at(fs, 2, k), at(fs, 3, k));
        va += at(qs, 3, k);
        vt += std::cos(p) * at(qs, 2, k) - std::sin(p) * at(qs, 1, k);
      }
      v0 /= n, va /= n, vt /= n;
      auto away = [](double v) { return std::fabs(v) >= 0.01 ? v : (v < 0 ? -0.01 : 0.01); };
      va = away(va), vt = away(vt);
      double* fl = &filter[6 * s];
      if (first_inflow) {
        fl[0] = fl[1] = fl[2] = va;
        fl[3] = fl[4] = fl[5] = vt;
      }
      v0 = std::max(v0, 0.1);
      const double a = std::min(std::sqrt(va * va + vt * vt) / v0, 0.5);
      const double tau1 = 1.1 / (1 - 1.3 * a) * rtip / v0;
      const double rr = in.radius[s] / rtip, tau2 = (0.39 - 0.26 * rr * rr) * tau1;
      const double w1 = std::exp(-in.dt / tau1), w2 = std::exp(-in.dt / tau2);
      auto filtered = [&](double q, double* old) {
        const double hh = q + 0.6 * tau1 * (q - old[0]) / in.dt;
        const double mid = hh + (old[1] - hh) * w1;
        const double out = mid + (old[2] - mid) * w2;
        old[0] = q, old[1] = mid, old[2] = out;
        return out;
      };
      const double va_f = filtered(va, fl), vt_f = filtered(vt, fl + 3);
      for (I32 b = 1; b <= nb; ++b) {
        const I32 k = j + (b - 1) * ns;
        at(induced, 1, k) = at(qs, 1, k) * vt_f / vt;
        at(induced, 2, k) = at(qs, 2, k) * vt_f / vt;
        at(induced, 3, k) = at(qs, 3, k) * va_f / va;
      }
    }
    first_inflow = false;
    // Stage 8: the skewed-wake correction about the wake of the station at 0.7 of the tip
    // radius (radius 7, station 3).
    double x = 0, y = 0, z = 0, w = 0;
    for (I32 k = 1; k <= ne; ++k) x += at(fs, 1, k), y += at(fs, 2, k), z += at(fs, 3, k);
    x /= ne, y /= ne, z /= ne;
    for (I32 b = 1; b <= nb; ++b) w += at(induced, 3, 3 + (b - 1) * ns);
    w /= n;
    const double wake = std::hypot(x, y, z + w);
    double chi = wake > 0.1 ? std::acos((z + w) / wake) : 0;
    const double psi_w = std::atan2(y, x);
    if (chi > kPiSingle / 2) chi = kPiSingle - chi;
    for (I32 k = 1; k <= ne; ++k) {
      const std::size_t e = static_cast<std::size_t>(k - 1);
      const double factor =
          1 + (in.radius[e] / rtip) * std::tan(chi / 2) * std::cos(psi[e] - psi_w);
      for (I32 i = 1; i <= 3; ++i) at(induced, i, k) *= factor;
    }
  }
};

void fill_rotating_tables(HawtBemState& s) {
  const I32 rows = static_cast<I32>(kAngles.size());
  AirfoilTables t = s.tables();
  for (I32 k = 1; k <= RotatingInput::kElements; ++k) {
    View1<I32>(s.NREBLOCKS)(k) = 2;
    View1<I32>(s.STALLPARAMFLAG)(k) = 1;
    t.blocks(s.RENUMBERS, k)(1) = 0;
    t.blocks(s.RENUMBERS, k)(2) = 1e8;
    for (I32 j = 1; j <= 2; ++j) {
      t.block_counts(k)(j) = rows;
      for (I32 m = 1; m <= rows; ++m) {
        t.rows(s.AOATABLE, k)(m, j) = View1<const double>(kAngles)(m);
        t.rows(s.CLTABLE, k)(m, j) = View1<const double>(kLift)(m);
        t.rows(s.CDTABLE, k)(m, j) = kDrag;
      }
      t.blocks(s.ALPHA0TABLE, k)(j) = 0;
      t.blocks(s.SLOPETABLE, k, 1)(j) = kSlope;
      t.blocks(s.SLOPETABLE, k, 2)(j) = kSlope;
      t.blocks(s.STALLLIMITTABLE, k, 1)(j) = kUpper;
      t.blocks(s.STALLLIMITTABLE, k, 2)(j) = kLower;
    }
  }
}

// Within 1e-9 of the reference, relative to the larger of 1 and the value.
void expect_close(std::span<const double> got, std::span<const double> want, const char* what,
                  int evaluation) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i], want[i], 1e-9 * std::max(1.0, std::fabs(want[i])))
        << what << " " << i << " in evaluation " << evaluation;
  }
}

TEST_F(Test, RotatingRotorFollowsTheStagesOfTheModel) {
  I32 status = 0;
  BEMBEMVARIABLES_INIT(RotatingInput::kElements, RotatingInput::kStations, 2,
                       static_cast<I32>(kAngles.size()), 6, status);
  ASSERT_EQ(status, 0);
  HawtBemState& s = hawt_bem_state();
  fill_rotating_tables(s);
  // A heavily loaded rotor (a fast turn and a wide chord), in a wind that crosses its axis.
  RotatingInput in;
  in.place();
  Reference ref;
  bool first_inflow = true, first_step = true;
  std::array<double, 6> rotor{};
  std::vector<double> elements(6 * RotatingInput::kElements);
  // The first evaluation, a second one in the same wind, then two in a stronger wind that
  // stalls the outer station further; the last of them meets the thrust coefficient beyond the
  // momentum line's reach with the induction the ones before left.
  for (int e = 1; e <= 4; ++e) {
    if (e == 3) {
      in.wind = {0.6, 0.2, 5.0};
      in.place();
    }
    BEMTIMESTEP(in.input(), s, first_inflow, first_step, rotor, elements, status);
    ASSERT_EQ(status, 0) << e;
    ref.step(in);
    expect_close(rotor, ref.rotor, "rotor loads", e);
    expect_close(elements, ref.elem, "element loads", e);
    expect_close(s.INDUCEDVEL, ref.induced, "induced velocity", e);
    expect_close(s.INFLOWFILTER, ref.filter, "inflow filter", e);
    expect_close(s.SEPARATION, ref.separation, "separation", e);
    expect_close(s.TIPLOSS, ref.tiploss, "tip loss", e);
    expect_close(s.AXIALINDUCED, ref.axial, "axial induction", e);
    expect_close(s.TANGINDUCED, ref.tangential, "tangential induction", e);
  }
  // The evaluations went through every branch named above.
  EXPECT_TRUE(ref.low_speed_blend);
  EXPECT_TRUE(ref.post_stall_blend);
  EXPECT_TRUE(ref.empirical);
  EXPECT_TRUE(ref.momentum);
  EXPECT_TRUE(ref.lagged);
  EXPECT_TRUE(ref.turned);
}

}  // namespace
}  // namespace orva::hawt_bem_test
