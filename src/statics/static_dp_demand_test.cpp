// The static DP demand on DP records and thrusters built by hand: the demand is read back as the
// resultant of the thrusters' allocated commands (three azimuth thrusters allocate any demand
// exactly).
#include "statics/static_dp_demand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "records/keyed_records.h"
#include "stationkeeping/thrust_allocation.h"
#include "stationkeeping/thruster_test_records.h"

namespace orva::static_dp_demand_test {
namespace {

using I32 = std::int32_t;
using thruster_test::Thrusters;
using StaticDpDemandTest = test_support::FolderConsoleTest;
constexpr double kPi = 3.14159265358979;
constexpr I32 kFirstBlock = 46;  // controller block of the first kind in RDYN
constexpr I32 kKalmanBlock = 46;

struct DpBody {
  std::vector<I32> kdyn = std::vector<I32>(80, 0);
  std::vector<float> rdyn = std::vector<float>(200, 0.0f);
  std::array<double, 12> state{};
  std::array<double, 9> gamma{};
  std::array<double, 6> wind{}, drift{}, current{}, elements{}, couplings{};
  Thrusters t;
  std::vector<float> scratch = std::vector<float>(4 * kAllocLd, 0.0f);
  float mass = 2000.0f, inertia = 4.0e6f;

  DpBody() {
    k(1) = 1;  // DP on
    k(2) = 1;  // PID
    k(15) = k(16) = k(17) = 1;
    k(21) = 1;
    k(5) = 1;
    key("GLOBAL");
    t.add(4, 30, 0, 0, 1, 1e6f);
    t.add(4, -30, 10, 0, 1, 1e6f);
    t.add(4, 0, -12, 0, 1, 1e6f);
    heading(0.0);
  }
  I32& k(I32 w) { return View1{kdyn}(w); }
  float& r(I32 w) { return View1{rdyn}(w); }
  void key(const std::string& text) {
    CHAHOL(text + std::string(8 - text.size(), ' '), std::span(kdyn).subspan(7, 2), 8);
  }
  void heading(double psi) {
    state[5] = psi;
    const double c = std::cos(psi), s = std::sin(psi);
    gamma = {c, s, 0, -s, c, 0, 0, 0, 1};
  }
  void run(bool second, I32& ierr) {
    const auto f = second ? STADP2 : STADP;
    f(kdyn, rdyn, state, gamma, mass, inertia, wind, drift, current, elements, couplings, t.kthr,
      t.rthr, t.ithr, t.irthr, t.n, kAllocLd, scratch, 6, ierr);
  }
  // Surge, sway and yaw of the commands in RTHR words W, W + 1 (thrust, direction).
  std::array<double, 3> resultant(I32 w = 16) {
    std::array<double, 3> f{};
    for (I32 i = 1; i <= t.n; ++i) {
      const double thrust = t.real(i, w), a = t.real(i, w + 1);
      const double fx = thrust * std::cos(a), fy = thrust * std::sin(a);
      f[0] += fx;
      f[1] += fy;
      f[2] += t.real(i, 2) * fy - t.real(i, 3) * fx;
    }
    return f;
  }
};

// Within single-precision rounding: forces on the scale of the largest force, moments on that
// times the thrusters' arm (30).
void expect_demand(const std::array<double, 3>& got, const std::array<double, 3>& want) {
  constexpr double kArm = 30.0;
  const double scale =
      std::max({1.0, std::fabs(want[0]), std::fabs(want[1]), std::fabs(want[2]) / kArm});
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(got[i], want[i], 1e-4 * scale * (i == 2 ? kArm : 1.0)) << "freedom " << i + 1;
  }
}

// Components 1, 2, 6 of a force.
std::array<double, 3> planar(const std::array<double, 6>& f) { return {f[0], f[1], f[5]}; }

TEST_F(StaticDpDemandTest, FirstKindDemandByWindAndMooringTreatment) {
  // Body at (3, -2), heading 350 degrees, against the reference (1, 1) heading 0: the heading
  // error is -10 degrees; the position error is turned into body axes.
  struct Case {
    I32 wind, mooring;
    float a, b;
  };
  for (const Case cs : {Case{1, 0, 0, 0}, Case{2, 0, 0, 0}, Case{2, 1, 0, 0}, Case{1, 2, 0, 0},
                        Case{1, 0, 5, -3}}) {
    DpBody d;
    d.k(5) = cs.wind;
    d.k(4) = cs.mooring;
    d.k(7) = 1;
    d.state[0] = 3, d.state[1] = -2;
    d.heading(350.0 * kPi / 180.0);
    d.r(1) = 1, d.r(2) = 1, d.r(3) = 0;
    d.r(4) = cs.a, d.r(5) = cs.b;
    const std::array<float, 3> gains = {200, 300, 5e4f};
    for (I32 i = 1; i <= 3; ++i) d.r(kFirstBlock + i - 1) = View1{gains}(i);
    // c7..c15: the mooring stiffness; c7 > 0 also turns the integral action on.
    const std::array<float, 9> stiffness = {10, 1, 2, 3, 20, 4, 5, 6, 3000};
    for (I32 i = 1; i <= 9; ++i) d.r(kFirstBlock + 5 + i) = View1{stiffness}(i);
    d.drift = {10, -20, 0, 0, 0, 300};
    d.current = {30, 5, 0, 0, 0, -100};
    d.wind = {7, 8, 0, 0, 0, 90};
    d.elements = {-40, 11, 0, 0, 0, 500};
    d.couplings = {2, 3, 0, 0, 0, 4};
    I32 ierr = 0;
    d.run(false, ierr);
    ASSERT_EQ(ierr, 0) << output();

    const double c = std::cos(d.state[5]), s = std::sin(d.state[5]);
    const double dx = 3 - 1, dy = -2 - 1;
    const std::array<double, 3> e = {c * dx + s * dy + cs.a, -s * dx + c * dy + cs.b,
                                     -10.0 * kPi / 180.0};
    const double m = d.mass, j = (cs.a * cs.a + cs.b * cs.b) * m + d.inertia;
    const std::array<double, 3> k = {cs.b * m * gains[2] / j + gains[0],
                                     m * cs.a * gains[2] / j + gains[1],
                                     cs.b * gains[0] + gains[2] + cs.a * gains[1]};
    std::array<double, 3> want{}, start{};
    for (std::size_t i = 0; i < 3; ++i) {
      want[i] = -k[i] * e[i] - planar(d.drift)[i] - planar(d.current)[i];
      // The stored initial DP force balances the load it takes in: minus that load.
      start[i] = -planar(d.drift)[i] - planar(d.current)[i];
      if (cs.wind >= 2) want[i] -= planar(d.wind)[i];
      if (cs.wind == 1) start[i] -= planar(d.wind)[i];
      if (cs.mooring == 1) want[i] -= planar(d.elements)[i] + planar(d.couplings)[i];
      if (cs.mooring == 0) start[i] -= planar(d.elements)[i] + planar(d.couplings)[i];
      if (cs.mooring == 2) {
        for (std::size_t q = 0; q < 3; ++q) want[i] -= stiffness[3 * i + q] * e[q];
      }
    }
    SCOPED_TRACE("wind " + std::to_string(cs.wind) + " mooring " + std::to_string(cs.mooring));
    expect_demand(d.resultant(), want);
    for (I32 i = 1; i <= 3; ++i) {
      EXPECT_NEAR(d.r(12 + i), View1{start}(i), 1e-4 * std::fabs(View1{start}(i))) << i;
    }
  }
}

TEST_F(StaticDpDemandTest, KalmanGainsKeepTheirSignAndOtherKindsOnlyBalanceTheLoad) {
  // Kind 2: F = (c19 e_x, c20 e_y, c21 e_psi); no integral word set, so RDYN 13-15 stay.
  DpBody d;
  d.k(2) = 2;
  d.k(7) = 1;
  d.state[0] = 4;
  d.heading(0.1);
  d.r(kKalmanBlock + 18) = 50, d.r(kKalmanBlock + 19) = 60, d.r(kKalmanBlock + 20) = 7000;
  d.drift = {1, 2, 0, 0, 0, 3};
  d.r(13) = d.r(14) = d.r(15) = -9;
  I32 ierr = 0;
  d.run(false, ierr);
  ASSERT_EQ(ierr, 0);
  const double c = std::cos(0.1), s = std::sin(0.1);
  expect_demand(d.resultant(), {50 * c * 4 - 1, 60 * -s * 4 - 2, 7000 * 0.1 - 3});
  EXPECT_EQ(d.r(13), -9.0f);
  // The external controller (kind 3): no controller force; the integral start is always stored.
  d.k(2) = 3;
  d.run(false, ierr);
  ASSERT_EQ(ierr, 0);
  expect_demand(d.resultant(), {-1, -2, -3});
  EXPECT_EQ(d.r(13), -1.0f);
  EXPECT_EQ(d.r(15), -3.0f);
}

TEST_F(StaticDpDemandTest, VelocityControllerChangesNothing) {
  DpBody d;
  d.k(2) = 5;
  d.k(7) = 1;
  d.state[0] = 4;
  d.drift = {1, 2, 0, 0, 0, 3};
  for (I32 i = 1; i <= d.t.n; ++i) d.t.real(i, 16) = 5.0f * i, d.t.real(i, 17) = 0.25f;
  d.r(13) = d.r(14) = d.r(15) = -9;
  I32 ierr = 0;
  d.run(false, ierr);
  ASSERT_EQ(ierr, 0);
  for (I32 i = 1; i <= d.t.n; ++i) {
    EXPECT_EQ(d.t.real(i, 16), 5.0f * i);
    EXPECT_EQ(d.t.real(i, 17), 0.25f);
  }
  EXPECT_EQ(d.r(13), -9.0f);
  EXPECT_EQ(d.r(15), -9.0f);
}

TEST_F(StaticDpDemandTest, CircleReferenceIsPlacedAgainstTheBodysPosition) {
  // Centre (100, 50), radius -30 (its size counts): the body at (0, 50) puts the reference at
  // (70, 50) with heading 0, so the body is 70 behind it.
  for (const I32 state : {1, 2}) {
    DpBody d;
    // 2: relative references, without filters here (the circle still sets the whole set-point).
    d.k(1) = state;
    d.k(13) = d.k(14) = state;
    d.key("GBCIRCLE");
    d.r(7) = 100, d.r(8) = 50, d.r(9) = -30;
    d.state[1] = 50;
    d.heading(0.2);
    d.r(kFirstBlock) = 10, d.r(kFirstBlock + 1) = 10, d.r(kFirstBlock + 2) = 1000;
    I32 ierr = 0;
    d.run(false, ierr);
    ASSERT_EQ(ierr, 0) << output();
    EXPECT_FLOAT_EQ(d.r(1), 70.0f);
    EXPECT_FLOAT_EQ(d.r(2), 50.0f);
    EXPECT_NEAR(d.r(3), 0.0f, 1e-6f);
    const double c = std::cos(0.2), s = std::sin(0.2);
    expect_demand(d.resultant(), {-10 * (c * -70), -10 * (-s * -70), -1000 * 0.2});
  }
}

TEST_F(StaticDpDemandTest, FailedAllocationIsReportedUnderStadp) {
  DpBody d;
  for (I32 i = d.t.n + 1; i <= kMaxAllocThrusters + 1; ++i) d.t.add(4, i, 1);
  d.scratch.assign(4 * 2 * static_cast<std::size_t>(d.t.n), 0.0f);
  d.state[0] = 1;
  I32 ierr = 0;
  const auto f = STADP;
  f(d.kdyn, d.rdyn, d.state, d.gamma, d.mass, d.inertia, d.wind, d.drift, d.current, d.elements,
    d.couplings, d.t.kthr, d.t.rthr, d.t.ithr, d.t.irthr, d.t.n, 2 * d.t.n, d.scratch, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - STADP")) << output();
  EXPECT_TRUE(shown("*** AT OR NEAR LABEL    0, IERR =   -1"));
}

TEST_F(StaticDpDemandTest, SecondKindFindsItsBlockBehindTheControlledThrusters) {
  // Three controlled azimuth thrusters (numbers 7, 8, 9) after RDYN word 39, 11 words each;
  // the PID block follows them at word 73. The commands go to RTHR words 20 and 21 of the body
  // thrusters of those numbers.
  DpBody d;
  d.k(20) = 39;
  d.k(25) = 3;
  d.k(26) = 11;
  const std::array<std::array<float, 2>, 3> at = {{{30, 0}, {-30, 10}, {0, -12}}};
  for (I32 l = 1; l <= 3; ++l) {
    d.k(25 + 2 * l) = 2;
    d.k(26 + 2 * l) = 6 + l;
    d.t.integer(l, 14) = 6 + l;
    const I32 e = 39 + 11 * (l - 1);
    d.r(e + 1) = View1{at}(l)[0];
    d.r(e + 2) = View1{at}(l)[1];
    d.r(e + 6) = 1000;
    d.r(e + 11) = 1;
  }
  d.r(73) = 100, d.r(74) = 200, d.r(75) = 3000;
  d.state[0] = -2, d.state[1] = 1;
  d.current = {5, 0, 0, 0, 0, 0};
  I32 ierr = 0;
  d.run(true, ierr);
  ASSERT_EQ(ierr, 0) << output();
  expect_demand(d.resultant(20), {100 * 2 - 5, -200 * 1, 0});
  EXPECT_EQ(d.resultant(16), (std::array<double, 3>{}));
}

}  // namespace
}  // namespace orva::static_dp_demand_test
