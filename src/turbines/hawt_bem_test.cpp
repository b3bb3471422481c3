#include "turbines/hawt_bem.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/test_support.h"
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
  const std::vector<double> radius = {5, 5}, azimuth = {0, kPi};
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
    const double theta = M_PI / 2 - alpha_degrees / kDegrees;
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
      area(j) = kPi * ((r + 1) * (r + 1) - (r - 1) * (r - 1));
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

}  // namespace
}  // namespace orva::hawt_bem_test
