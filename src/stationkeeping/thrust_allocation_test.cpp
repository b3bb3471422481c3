// Thrust allocation on thruster and DP records built by hand, checked against a weighted
// least-squares solution formed with LAPACK.
#include "stationkeeping/thrust_allocation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "base/lapack.h"
#include "base/test_support.h"
#include "base/views.h"
#include "stationkeeping/thruster_test_records.h"

namespace orva::thrust_allocation_test {
namespace {

using I32 = std::int32_t;
using ThrustAllocationTest = test_support::FolderConsoleTest;
constexpr I32 kLpu = 6;
constexpr float kPi = 3.1415927f;
using thruster_test::Thrusters;

// P of ALLINI with all of its outputs.
struct Allocation {
  std::vector<float> p = std::vector<float>(3 * kAllocLd), b = std::vector<float>(3 * kAllocLd),
                     w = std::vector<float>(kAllocLd), td = std::vector<float>(kAllocLd);
  I32 ierr = 0;
  Allocation(const Thrusters& t, std::array<I32, 3> ifo, std::array<float, 3> demand) {
    ALLINI(t.kthr, t.rthr, t.ithr, t.irthr, t.n, kAllocLd, ifo, p, b, w, kLpu, ierr);
    if (ierr == 0) {
      ALLOC_THR(t.kthr, t.rthr, t.ithr, t.irthr, t.n, kAllocLd, p, demand, td, kLpu, ierr);
    }
  }
  float thrust(I32 i) const { return View1{td}(2 * i - 1); }
  float direction(I32 i) const { return View1{td}(2 * i); }
  // Freedom k of B u, u = P demand, for the n thrusters.
  float produced(I32 n, I32 k, std::array<float, 3> demand) const {
    const Matrix1<const float> bm(b, 3, 2 * n, 3), pm(p, 2 * n, 3, kAllocLd);
    double s = 0;
    for (I32 j = 1; j <= 2 * n; ++j) {
      const double u = pm(j, 1) * demand[0] + pm(j, 2) * demand[1] + pm(j, 3) * demand[2];
      s += bm(k, j) * u;
    }
    return static_cast<float>(s);
  }
};

// W B^T (B W B^T)^-1 in double precision, solved with LAPACK.
std::vector<double> reference_pinv(const std::vector<float>& b, const std::vector<float>& w,
                                   I32 n2) {
  std::vector<double> m(9, 0.0), x(static_cast<std::size_t>(3 * n2));
  const Matrix1<const float> bm(b, 3, n2, 3);
  const Matrix1<double> mm(m, 3, 3), xm(x, 3, n2, 3);
  for (I32 r = 1; r <= 3; ++r) {
    for (I32 s = 1; s <= 3; ++s) {
      for (I32 j = 1; j <= n2; ++j) mm(r, s) += double{bm(r, j)} * View1{w}(j) * bm(s, j);
    }
  }
  for (I32 r = 1; r <= 3; ++r) {
    if (mm(r, r) == 0.0) mm(r, r) = 1.0;  // a freedom not allocated: its row of B is cleared
  }
  for (I32 j = 1; j <= n2; ++j) {
    for (I32 r = 1; r <= 3; ++r) xm(r, j) = double{bm(r, j)} * View1{w}(j);
  }
  lapack::fortran_int n = 3, nrhs = n2, info = 0, lwork = 64;
  std::array<lapack::fortran_int, 3> ipiv{};
  std::array<double, 64> work{};
  lapack::dsysv_("U", &n, &nrhs, m.data(), &n, ipiv.data(), x.data(), &n, work.data(), &lwork,
                 &info, 1);
  EXPECT_EQ(info, 0);
  return x;  // X = M^-1 B W, that is P^T
}

TEST_F(ThrustAllocationTest, RandomConfigurationsMatchWeightedLeastSquares) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-60, 60), angle(-kPi, kPi), weight(0.2f, 3.0f),
      force(-500, 500);
  for (I32 n = 2; n <= 20; ++n) {
    Thrusters t;
    // At least one turnable thruster and one fixed one away from it keep the yaw freedom.
    for (I32 i = 1; i <= n; ++i) {
      t.add(i % 3 == 0 ? 2 : 4 + i % 4, pos(rng), pos(rng), angle(rng), weight(rng),
            50 + 10 * weight(rng));
    }
    const std::array<float, 3> demand = {force(rng), force(rng), 20 * force(rng)};
    constexpr std::array<std::array<I32, 3>, 4> kFlags = {
        std::array<I32, 3>{1, 1, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
    const std::array<I32, 3> ifo = kFlags[static_cast<std::size_t>(n % 4)];
    const Allocation a(t, ifo, demand);
    ASSERT_EQ(a.ierr, 0);
    const std::vector<double> x = reference_pinv(a.b, a.w, 2 * n);
    const Matrix1<const double> xm(x, 3, 2 * n, 3);
    const Matrix1<const float> pm(a.p, 2 * n, 3, kAllocLd);
    double largest = 0;
    for (I32 j = 1; j <= 2 * n; ++j) {
      for (I32 s = 1; s <= 3; ++s) largest = std::max(largest, std::fabs(xm(s, j)));
    }
    for (I32 j = 1; j <= 2 * n; ++j) {
      for (I32 s = 1; s <= 3; ++s) {
        EXPECT_NEAR(pm(j, s), xm(s, j), 1e-4 * largest) << "n " << n << " row " << j;
      }
    }
    for (I32 k = 1; k <= 3; ++k) {
      if (View1{ifo}(k) == 0) continue;
      EXPECT_NEAR(a.produced(n, k, demand), View1{std::span(demand)}(k),
                  1e-3f * std::max(1.0f, std::fabs(View1{std::span(demand)}(k))))
          << "n " << n << " freedom " << k;
    }
  }
}

TEST_F(ThrustAllocationTest, TextbookConfigurations) {
  {  // Yaw only: a fixed thruster at x 10 pointing sideways takes the moment, nothing else.
    Thrusters t;
    t.add(1, 10, 0, kPi / 2);
    const Allocation a(t, {0, 0, 1}, {300, -200, 50});
    ASSERT_EQ(a.ierr, 0);
    EXPECT_NEAR(a.thrust(1), 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(a.direction(1), kPi / 2);
  }
  {  // Two turnable thrusters abreast share a pure surge demand.
    Thrusters t;
    t.add(4, 0, 8);
    t.add(5, 0, -8);
    const Allocation a(t, {1, 1, 1}, {120, 0, 0});
    ASSERT_EQ(a.ierr, 0);
    for (I32 i = 1; i <= 2; ++i) {
      EXPECT_NEAR(a.thrust(i), 60.0f, 1e-4f);
      EXPECT_NEAR(a.direction(i), 0.0f, 1e-6f);
    }
  }
  {  // A failed thruster (thrust scale cleared) gets nothing; the others still meet the demand.
    Thrusters t;
    t.add(4, 30, 0);
    t.add(4, -30, 5);
    t.add(4, -30, -5);
    t.real(2, 7) = 0;
    const std::array<float, 3> demand = {100, 50, 400};
    const Allocation a(t, {1, 1, 1}, demand);
    ASSERT_EQ(a.ierr, 0);
    EXPECT_EQ(a.thrust(2), 0.0f);
    EXPECT_GT(a.thrust(1), 0.0f);
    EXPECT_GT(a.thrust(3), 0.0f);
    for (I32 k = 1; k <= 3; ++k) {
      EXPECT_NEAR(a.produced(3, k, demand), View1{std::span(demand)}(k), 1e-2f);
    }
  }
}

// A singular configuration gives zero demands; otherwise the true inverse, whatever the scale of
// the weights or of the moment arms.
TEST_F(ThrustAllocationTest, SingularityIsJudgedRelativeToTheConfiguration) {
  const auto pair = [](float weight, float arm) {
    Thrusters t;
    // Maximum thrust 1: the weights are the factors themselves (1e-4: det M = 8e-10).
    t.add(4, 0, arm, 0, weight, 1);
    t.add(4, 0, -arm, 0, weight, 1);
    return t;
  };
  const std::array<float, 3> demand = {100, 40, 300};
  const Allocation unit(pair(1, 10), {1, 1, 1}, demand);
  const Allocation tiny(pair(1e-4f, 10), {1, 1, 1}, demand);
  ASSERT_EQ(tiny.ierr, 0);
  for (I32 i = 1; i <= 2; ++i) {
    EXPECT_NEAR(tiny.thrust(i), unit.thrust(i), 1e-4f * unit.thrust(i));
    EXPECT_NEAR(tiny.direction(i), unit.direction(i), 1e-5f);
    EXPECT_GT(unit.thrust(i), 1.0f);
  }
  // Thrusters 100 m apart: the yaw diagonal is 1e4 times the surge diagonal, still regular.
  const Allocation wide(pair(1, 100), {1, 1, 1}, demand);
  for (I32 k = 1; k <= 3; ++k) {
    EXPECT_NEAR(wide.produced(2, k, demand), View1{std::span(demand)}(k), 1e-2f);
  }
  // Two fixed thrusters along x cannot push sideways: zero demands, no error.
  Thrusters fixed;
  fixed.add(1, 10, 0, 0);
  fixed.add(2, -10, 0, 0);
  const Allocation sway(fixed, {0, 1, 0}, {0, 50, 0});
  EXPECT_EQ(sway.ierr, 0);
  EXPECT_EQ(sway.thrust(1), 0.0f);
  EXPECT_EQ(sway.thrust(2), 0.0f);
  EXPECT_EQ(output(), "");
}

TEST_F(ThrustAllocationTest, MoreThanTwentyThrustersAreRefused) {
  Thrusters t;
  for (I32 i = 1; i <= 21; ++i) t.add(4, static_cast<float>(i), 0);
  const Allocation a(t, {1, 1, 1}, {1, 1, 1});
  EXPECT_EQ(a.ierr, -1);
  EXPECT_TRUE(shown("     *** ERROR ***\n")) << output();
  EXPECT_TRUE(shown("        Routine: ALLINI Max. number of thrusters = 20\n")) << output();
  clear_output();
  std::vector<float> p(3 * 42), td(42);
  I32 ierr = 0;
  ALLOC_THR(t.kthr, t.rthr, t.ithr, t.irthr, 21, 42, p, std::array<float, 3>{}, td, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ALLOC_THR")) << output();
  EXPECT_TRUE(shown("8001")) << output();
  EXPECT_TRUE(shown("        Max. number of thrusters = 20\n")) << output();
}

// KDYN of a first-format DP system: switch, allocation flags, allocation switch.
std::vector<I32> dp_record(I32 on, I32 allocation, std::array<I32, 3> ifo = {1, 1, 1}) {
  std::vector<I32> kdyn(40);
  const View1<I32> k(kdyn);
  k(1) = on;
  k(15) = ifo[0], k(16) = ifo[1], k(17) = ifo[2];
  k(21) = allocation;
  return kdyn;
}

TEST_F(ThrustAllocationTest, AdmaloWritesDemandsAndHonoursTheSwitches) {
  Thrusters t;
  t.add(4, 0, 8);
  t.add(4, 0, -8);
  t.add(1, -40, 0, kPi / 2);
  const I32 ldw = 2 * 5;  // room for five thrusters
  std::vector<float> work(4 * ldw);
  I32 ierr = 0;
  const auto run = [&](const std::vector<I32>& kdyn, std::array<float, 3> demand) {
    ADMALO(t.kthr, t.rthr, t.ithr, t.irthr, kdyn, demand, t.n, ldw, work, kLpu, ierr);
  };
  run(dp_record(1, 1), {200, 0, 0});
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(t.real(1, 16), 100.0f, 1e-3f);
  EXPECT_NEAR(t.real(2, 16), 100.0f, 1e-3f);
  EXPECT_NEAR(t.real(3, 16), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(t.real(3, 17), kPi / 2);
  // Allocation switched off: the last demands stay, whatever is asked now.
  run(dp_record(1, 0), {-500, 300, 0});
  EXPECT_NEAR(t.real(1, 16), 100.0f, 1e-3f);
  EXPECT_NEAR(t.real(2, 17), 0.0f, 1e-6f);
  // DP off: every demand is driven to zero.
  run(dp_record(0, 1), {-500, 300, 0});
  for (I32 i = 1; i <= 3; ++i) {
    EXPECT_EQ(t.real(i, 16), 0.0f);
    EXPECT_EQ(t.real(i, 17), 0.0f);
  }
  EXPECT_EQ(ierr, 0);
  // A refused configuration is reported under ADMALO at its stage.
  Thrusters many;
  for (I32 i = 1; i <= 21; ++i) many.add(4, static_cast<float>(i), 0);
  std::vector<float> big(4 * 42);
  ADMALO(many.kthr, many.rthr, many.ithr, many.irthr, dp_record(1, 1), std::array<float, 3>{},
         21, 42, big, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ADMALO")) << output();
}

// ---- Second model --------------------------------------------------------------------------

// A DYNA POSI CONT record without hawsers: controlled thruster l's type at word 25 + 2l and
// number at 26 + 2l, its 11-word block after RDYN word 39 (x, y, z, direction, FMIN, FMAX, ...,
// factor at word 11).
struct ControlledSystem {
  std::vector<I32> kdyn = std::vector<I32>(80);
  std::vector<float> rdyn = std::vector<float>(39 + 11 * 6);
  I32 n = 0;
  ControlledSystem() {
    const View1<I32> k(kdyn);
    k(1) = 1, k(15) = 1, k(16) = 1, k(17) = 1, k(20) = 39, k(21) = 1, k(26) = 11;
  }
  void add(I32 mode, I32 number, float x, float y, float direction = 0, float fmax = 100) {
    ++n;
    const View1<I32> k(kdyn);
    k(25) = n;
    k(25 + 2 * n) = mode;
    k(26 + 2 * n) = number;
    const View1<float> r = View1{rdyn}.from(39 + 11 * (n - 1) + 1);
    r(1) = x, r(2) = y, r(4) = direction, r(6) = fmax, r(11) = 1;
  }
};

TEST_F(ThrustAllocationTest, SecondModelWritesTheMatchingBodyThrusters) {
  ControlledSystem dp;
  dp.add(2, 7, 0, 8);
  dp.add(2, 3, 0, -8);
  dp.add(1, 5, -40, 0, kPi / 2);
  // Body thrusters 3, 5, 7 and 9 (number in KTHR word 14); 9 is not controlled.
  Thrusters body;
  for (const I32 number : {9, 3, 5, 7}) {
    body.add(4, 0, 0);
    View1{body.kthr}(View1{body.ithr}(body.n) + 13) = number;
    body.real(body.n, 20) = -1;
    body.real(body.n, 21) = -1;
  }
  const I32 ldw = 8;
  std::vector<float> work(4 * ldw);
  I32 ierr = 0;
  const std::array<float, 3> demand = {200, 30, -400};
  ADMALO2(body.kthr, body.rthr, body.ithr, body.irthr, dp.kdyn, dp.rdyn, demand, body.n, ldw,
          work, kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(body.real(1, 20), -1.0f);  // not controlled: untouched
  // The same configuration as first-model thrusters gives the same demands.
  Thrusters same;
  same.add(4, 0, 8);
  same.add(4, 0, -8);
  same.add(1, -40, 0, kPi / 2);
  const Allocation a(same, {1, 1, 1}, demand);
  const std::array<I32, 3> body_of = {4, 2, 3};  // numbers 7, 3, 5
  for (I32 l = 1; l <= 3; ++l) {
    EXPECT_NEAR(body.real(View1{body_of}(l), 20), a.thrust(l), 1e-3f) << l;
    EXPECT_NEAR(body.real(View1{body_of}(l), 21), a.direction(l), 1e-5f) << l;
  }
  EXPECT_GT(std::fabs(a.thrust(3)), 1.0f);
  // Switched off: zero demands for the controlled thrusters only.
  View1{dp.kdyn}(1) = 0;
  ADMALO2(body.kthr, body.rthr, body.ithr, body.irthr, dp.kdyn, dp.rdyn,
          std::array<float, 3>{200, 0, -400}, body.n, ldw, work, kLpu, ierr);
  for (I32 i = 2; i <= 4; ++i) EXPECT_EQ(body.real(i, 20), 0.0f);
  EXPECT_EQ(body.real(1, 20), -1.0f);
}

// ---- Services ------------------------------------------------------------------------------

TEST_F(ThrustAllocationTest, BiasProjectorAddsNoAllocatedForce) {
  Thrusters t;
  t.add(4, 30, 4);
  t.add(4, -30, 6, 0, 2);
  t.add(2, -25, -6, 0.3f);
  t.add(6, 10, 0);
  for (const std::array<I32, 3> ifo : {std::array<I32, 3>{1, 1, 1}, {1, 0, 1}}) {
    const Allocation a(t, ifo, {0, 0, 0});
    const I32 m = 2 * t.n;
    std::vector<float> q(static_cast<std::size_t>(m * m)), qq(q.size());
    ALLOCBIAS(a.p, a.b, q, m, kAllocLd, m);
    const Matrix1<const float> qm(q, m, m), bm(a.b, 3, m, 3);
    for (I32 i = 1; i <= m; ++i) {
      for (I32 j = 1; j <= m; ++j) {
        float s = 0;
        for (I32 l = 1; l <= m; ++l) s += qm(i, l) * qm(l, j);
        EXPECT_NEAR(s, qm(i, j), 1e-4f);  // idempotent
      }
    }
    for (I32 k = 1; k <= 3; ++k) {
      if (View1{ifo}(k) == 0) continue;
      for (I32 j = 1; j <= m; ++j) {
        float s = 0;
        for (I32 l = 1; l <= m; ++l) s += bm(k, l) * qm(l, j);
        EXPECT_NEAR(s, 0.0f, 1e-3f);
      }
    }
  }
}

TEST_F(ThrustAllocationTest, CartesianThrustByType) {
  Thrusters t;
  for (const I32 type : {1, 3, 4, 7}) t.add(type, 0, 0, 1.0f);
  const std::array<float, 4> thrust = {10, -5, 10, 4};
  const std::array<float, 4> alpha = {0.7f, 0.7f, kPi / 6, -kPi / 2};
  std::array<float, 8> f{};
  CARTESIANTHRUST(t.kthr, t.ithr, 4, f, thrust, alpha);
  const std::array<float, 8> expected = {10, 0, -5, 0, 10 * std::cos(kPi / 6), 5, 0, -4};
  for (std::size_t j = 0; j < 8; ++j) EXPECT_NEAR(f[j], expected[j], 1e-5f) << j;
}

TEST_F(ThrustAllocationTest, AllocaCorrectsElementForcesLeastSquares) {
  // Four mooring lines at the corners, pulling outwards at 45 degrees.
  constexpr I32 n = 4;
  std::vector<float> b(3 * n);
  const Matrix1<float> bm(b, 3, n, 3);
  const std::array<float, 4> ang = {kPi / 4, 3 * kPi / 4, -3 * kPi / 4, -kPi / 4};
  const std::array<float, 4> x = {50, -50, -50, 50}, y = {20, 20, -20, -20};
  for (I32 j = 1; j <= n; ++j) {
    const float c = std::cos(View1{ang}(j)), s = std::sin(View1{ang}(j));
    bm(1, j) = c, bm(2, j) = s, bm(3, j) = View1{x}(j) * s - View1{y}(j) * c;
  }
  const std::vector<float> b0 = b;
  const std::array<float, 4> w = {1, 2, 1, 0.5f}, fold = {100, 100, 100, 100};
  const std::array<float, 3> target = {30, -20, 500};
  std::array<float, 4> fnew{};
  std::array<float, 12> wk1{}, wk2{}, wk3{};
  I32 ierr = 0;
  ALLOCA(n, b, w, fold, target, std::array<I32, 3>{1, 1, 1}, fnew, wk1, wk2, wk3, kLpu, ierr);
  ASSERT_EQ(ierr, 0);
  const Matrix1<const float> b0m(b0, 3, n, 3);
  for (I32 k = 1; k <= 3; ++k) {
    float s = 0;
    for (I32 j = 1; j <= n; ++j) s += b0m(k, j) * View1{fnew}(j);
    EXPECT_NEAR(s, View1{target}(k), 1e-2f);
  }
  // The least weighted change: F_old + W B^T (B W B^T)^-1 (target - B F_old).
  const std::vector<double> pt = reference_pinv(b0, std::vector<float>(w.begin(), w.end()), n);
  const Matrix1<const double> xm(pt, 3, n, 3);
  std::array<double, 3> r{};
  for (I32 k = 1; k <= 3; ++k) {
    double s = View1{target}(k);
    for (I32 j = 1; j <= n; ++j) s -= b0m(k, j) * View1{fold}(j);
    View1{r}(k) = s;
  }
  for (I32 j = 1; j <= n; ++j) {
    const double expected = View1{fold}(j) + xm(1, j) * r[0] + xm(2, j) * r[1] + xm(3, j) * r[2];
    EXPECT_NEAR(View1{fnew}(j), expected, 1e-3 * std::fabs(expected)) << j;
  }
  // All weights zero: nothing can move, reported.
  const std::array<float, 4> none{};
  ALLOCA(n, b, none, fold, target, std::array<I32, 3>{1, 1, 1}, fnew, wk1, wk2, wk3, kLpu, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ALLOCA")) << output();
  EXPECT_TRUE(shown("1100")) << output();
}

}  // namespace
}  // namespace orva::thrust_allocation_test
