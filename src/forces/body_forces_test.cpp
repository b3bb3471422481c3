// The small force models of a body: sub-step fit, gravity, restoring, damping and retardation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "forces/damping_force.h"
#include "forces/restoring_force.h"
#include "forces/retardation_force.h"
#include "forces/sample_interpolation.h"
#include "numerics/small_matrices.h"

namespace orva::body_forces_test {
namespace {

using I32 = std::int32_t;
using BodyForceTest = test_support::FolderConsoleTest;
constexpr std::array<double, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr double kPi = 3.14159265358979323846;

TEST_F(BodyForceTest, SampleFitIsTheParabolaThroughThreeSamples) {
  struct Case {
    I32 option;
    std::array<float, 3> s;
    double value, slope;
  };
  // Samples of a line and of t^2 about each reference sample, half a step on.
  for (const Case& c : {Case{2, {1, 2, 3}, 2.5, 1.0}, Case{1, {0, 1, 4}, 0.25, 1.0},
                        Case{3, {4, 1, 0}, 0.25, 1.0}, Case{3, {1, 2, 3}, 3.5, 1.0}}) {
    std::array<float, 1> v{-1}, d{-1};
    I32 ierr = 0;
    FOINT(1, 1.0, 0.5, 2, c.option, std::span(&c.s[0], 1), std::span(&c.s[1], 1),
          std::span(&c.s[2], 1), v, d, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(v[0], c.value, 1e-6) << c.option;
    EXPECT_NEAR(d[0], c.slope, 1e-6) << c.option;
    // The first sub-step is the reference sample itself.
    FOINT(1, 1.0, 0.5, 1, c.option, std::span(&c.s[0], 1), std::span(&c.s[1], 1),
          std::span(&c.s[2], 1), v, d, 6, ierr);
    EXPECT_EQ(v[0], View1{std::span(c.s)}(c.option));
  }
  std::array<float, 2> s{1, 2}, v{7, 7}, d{7, 7};
  I32 ierr = 0;
  FOINT(0, 1.0, 0.5, 2, 2, s, s, s, v, d, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(v[0], 7.0f);
  FOINT(2, 1.0, 0.5, 2, 4, s, s, s, v, d, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("FOINT"));
  EXPECT_TRUE(shown("8000"));
}

TEST(BodyForce, GravityActsAtTheCentreOfGravity) {
  const std::array<float, 3> cog{1, 0, 0};
  const std::array<float, 7> rmas{2, 0, 0, 0, 0, 0, 0};
  std::array<double, 6> f{};
  FOGRAV(cog, rmas, 9.81f, kIdentity, f);
  const std::array<double, 6> want{0, 0, -19.62, 0, 19.62, 0};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(f[i], want[i], 1e-5) << i;
  // Rolled over by 90 degrees (body y up): the weight acts along body -y.
  const std::array<double, 9> rolled{1, 0, 0, 0, 0, 1, 0, -1, 0};
  FOGRAV(cog, rmas, 9.81f, rolled, f);
  EXPECT_NEAR(f[1], -19.62, 1e-5);
  EXPECT_NEAR(f[2], 0.0, 1e-12);
  EXPECT_NEAR(f[5], -19.62, 1e-5);
}

// Stiffness data with a diagonal matrix.
std::array<float, 42> diagonal_stiffness(const std::array<float, 6>& k,
                                         const std::array<float, 6>& ref = {}) {
  std::array<float, 42> stif{};
  for (I32 i = 1; i <= 6; ++i) {
    View1{stif}(i) = View1{ref}(i);
    View1{stif}(6 + i + 6 * (i - 1)) = View1{k}(i);
  }
  return stif;
}

TEST(BodyForce, RestoringTurnsTheDisplacementIntoTheHeading) {
  const float deg = static_cast<float>(kPi / 180.0);
  std::array<float, 36> kout{};
  std::array<double, 6> f{};
  struct Case {
    std::array<double, 6> state;
    std::array<float, 6> ref;
    std::array<double, 6> force;
  };
  const auto stif_k = std::array<float, 6>{10, 20, 30, 40, 50, 60};
  for (const Case& c : {
           // At the reference position: no force.
           Case{{1, 2, 3, 0.1, 0.2, 0.3}, {1, 2, 3, 0.1f, 0.2f, 0.3f}, {0, 0, 0, 0, 0, 0}},
           // Heave only.
           Case{{0, 0, 0.5, 0, 0, 0}, {}, {0, 0, -15, 0, 0, 0}},
           // 350 degrees of yaw off the reference act as -10.
           Case{{0, 0, 0, 0, 0, 350 * kPi / 180}, {}, {0, 0, 0, 0, 0, 60 * 10 * deg}},
           // Heading 90 degrees: a global x offset is a body sway of -dx.
           Case{{2, 0, 0, 0, 0, kPi / 2}, {0, 0, 0, 0, 0, static_cast<float>(kPi / 2)},
                {0, 40, 0, 0, 0, 0}},
       }) {
    FOSTIF(diagonal_stiffness(stif_k, c.ref), c.state, kIdentity, kout, f);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(f[i], c.force[i], 1e-4) << i;
  }
  EXPECT_EQ(kout[35], 60.0f);
  // The reference rotation turns the force back into body axes.
  const std::array<double, 9> quarter{0, 1, 0, -1, 0, 0, 0, 0, 1};
  FOSTIF(diagonal_stiffness(stif_k), std::array<double, 6>{1, 0, 0, 0, 0, 0}, quarter, kout, f);
  EXPECT_NEAR(f[0], 0.0, 1e-12);
  EXPECT_NEAR(f[1], 10.0, 1e-6);
}

// A full restoring matrix: F is -K u with K u as the matrix product routine forms it, whether
// or not the caller takes a copy of K.
TEST(BodyForce, RestoringMatrixProductWithAndWithoutTheCopyOfK) {
  std::array<float, 42> stif{};
  for (I32 i = 1; i <= 6; ++i) {
    for (I32 j = 1; j <= 6; ++j) View1{stif}(6 + i + 6 * (j - 1)) = (i + 2.0f * j) / 7.0f;
  }
  const std::array<double, 6> state{0.3, -0.2, 0.1, 0.05, -0.02, 0.0};
  std::array<float, 6> u{};
  for (std::size_t j = 0; j < 6; ++j) u[j] = static_cast<float>(state[j]);
  std::array<float, 6> q{};
  MULT(View1{stif}.span(7, 36), u, q, 6, 6, 1, 6, 6, 6);
  std::array<float, 36> kout{};
  std::array<double, 6> f{}, g{};
  FOSTIF(stif, state, kIdentity, kout, f);
  FOSTIF(stif, state, kIdentity, {}, g);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(f[i], -static_cast<double>(q[i])) << i;
    EXPECT_EQ(g[i], f[i]) << i;
  }
  for (std::size_t k = 0; k < 36; ++k) EXPECT_EQ(kout[k], stif[6 + k]) << k;
}

TEST_F(BodyForceTest, RestoringPanelCorrectionWithoutItsObjectKeepsTheMatrixForce) {
  std::array<float, 36> kout{};
  std::array<double, 6> f{};
  std::array<float, 12> points{};
  std::array<float, 4> elevations{};
  RestoringCall call;
  call.ibody = 1;
  call.correction = 1;
  call.nopanel = 3;
  call.nowle = 1;
  call.points = points;
  call.elevations = elevations;
  I32 ierr = 0;
  FOSTI1(call, diagonal_stiffness({0, 0, 30, 0, 0, 0}),
         std::array<double, 12>{0, 0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kIdentity, kout, f, 6,
         ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_NEAR(f[2], -15.0, 1e-6);
  EXPECT_TRUE(shown("     *** ERROR ***\n  You should initiate Nonlinear_Modification_of_Restoring_"
                    "and_Wave_Forces object before you carry out the calculation. "
                    "(PANEL_POSITION_NMRWF_ORVA)\n"));
  EXPECT_TRUE(shown("FOSTI1"));
  // Without the correction the matrix force alone, silently.
  clear_output();
  call.correction = 0;
  ierr = 0;
  FOSTI1(call, diagonal_stiffness({0, 0, 30, 0, 0, 0}),
         std::array<double, 12>{0, 0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kIdentity, kout, f, 6,
         ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(output(), "");
}

TEST(BodyForce, DampingOpposesTheMotion) {
  std::array<float, 36> d{}, q{};
  Matrix1<float>(d, 6, 6)(6, 2) = 3;
  Matrix1<float>(q, 6, 6)(2, 2) = 4;
  std::array<double, 6> f{};
  FODMPL(d, std::array<double, 6>{}, f);
  for (double x : f) EXPECT_EQ(x, 0.0);
  FODMPL(d, std::array<double, 6>{0, 2, 0, 0, 0, 0}, f);
  EXPECT_EQ(f[5], -6.0);
  EXPECT_EQ(f[1], 0.0);
  FODMPQ(q, std::array<double, 6>{0, -2, 0, 0, 0, 0}, f);
  EXPECT_EQ(f[1], 16.0);
  for (std::size_t i : {0u, 2u, 3u, 4u, 5u}) EXPECT_EQ(f[i], 0.0);
}

// Full damping matrices: each force component sums its products in column order from zero,
// the matrix element widened to double.
TEST(BodyForce, DampingSumsEachRowInColumnOrder) {
  std::array<float, 36> d{};
  for (I32 k = 1; k <= 36; ++k) {
    View1{d}(k) = static_cast<float>(std::sin(1.3 * k) * std::pow(10.0, k % 7 - 3));
  }
  const std::array<double, 6> v{0.3, -1.7, 0.05, 1.0 / 3.0, -0.02, 0.9};
  const Matrix1<const float> m(d, 6, 6);
  std::array<double, 6> f{}, want{}, fq{}, want_q{};
  for (I32 i = 1; i <= 6; ++i) {
    double s = 0.0, sq = 0.0;
    for (I32 k = 1; k <= 6; ++k) {
      const double x = View1{v}(k);
      s += static_cast<double>(m(i, k)) * x;
      sq += static_cast<double>(m(i, k)) * (x * std::abs(x));
    }
    View1{want}(i) = -s;
    View1{want_q}(i) = -sq;
  }
  FODMPL(d, v, f);
  FODMPQ(d, v, fq);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(f[i], want[i]) << i;
    EXPECT_EQ(fq[i], want_q[i]) << i;
  }
}

// A heave decay under the restoring matrix and linear damping, stepped by a fourth-order
// Runge-Kutta integrator: the logarithmic decrement and the damped period of the theory.
TEST(BodyForce, HeaveDecayFollowsTheDampedOscillator) {
  const double mass = 1.2e4, c33 = 3.0e5, b33 = 6.0e3;
  const auto stif = diagonal_stiffness({0, 0, static_cast<float>(c33), 0, 0, 0});
  std::array<float, 36> damp{};
  Matrix1<float>(damp, 6, 6)(3, 3) = static_cast<float>(b33);
  std::array<float, 36> kout{};
  auto accel = [&](double z, double w) {
    std::array<double, 6> fs{}, fd{};
    FOSTIF(stif, std::array<double, 6>{0, 0, z, 0, 0, 0}, kIdentity, kout, fs);
    FODMPL(damp, std::array<double, 6>{0, 0, w, 0, 0, 0}, fd);
    return (fs[2] + fd[2]) / mass;
  };
  double z = 1.0, w = 0.0, t = 0.0;
  const double h = 1e-4;
  std::vector<double> peaks, times;
  double prev_w = w;
  while (peaks.size() < 4 && t < 100) {
    const double k1z = w, k1w = accel(z, w);
    const double k2z = w + h / 2 * k1w, k2w = accel(z + h / 2 * k1z, w + h / 2 * k1w);
    const double k3z = w + h / 2 * k2w, k3w = accel(z + h / 2 * k2z, w + h / 2 * k2w);
    const double k4z = w + h * k3w, k4w = accel(z + h * k3z, w + h * k3w);
    z += h / 6 * (k1z + 2 * k2z + 2 * k3z + k4z);
    w += h / 6 * (k1w + 2 * k2w + 2 * k3w + k4w);
    t += h;
    if (prev_w > 0 && w <= 0) {
      peaks.push_back(z);
      times.push_back(t);
    }
    prev_w = w;
  }
  ASSERT_EQ(peaks.size(), 4u);
  const double zeta = b33 / (2 * std::sqrt(c33 * mass));
  const double decrement = 2 * kPi * zeta / std::sqrt(1 - zeta * zeta);
  const double period = 2 * kPi / (std::sqrt(c33 / mass) * std::sqrt(1 - zeta * zeta));
  EXPECT_NEAR(std::log(peaks[0] / peaks[1]) / decrement, 1.0, 5e-3);
  EXPECT_NEAR((times[3] - times[0]) / 3 / period, 1.0, 5e-3);
}

// One body's retardation data: terms of (i, j, m, n), kernel values and a history of L rows.
struct Memory {
  std::vector<I32> terms;
  std::vector<float> values;
  std::vector<float> hist;
  I32 L;
  void add_term(I32 i, I32 j, const std::vector<float>& kernel) {
    const I32 n = static_cast<I32>(values.size()) + 1;
    terms.insert(terms.end(), {i, j, static_cast<I32>(kernel.size()), n});
    values.insert(values.end(), kernel.begin(), kernel.end());
    values.push_back(-99.0f);  // the memory sum
  }
  I32 nt() const { return static_cast<I32>(terms.size() / 4); }
};

TEST_F(BodyForceTest, RetardationConvolvesTheHistory) {
  const double dt = 0.2, a = 3.0, b = 0.7;
  const float v = 1.5f;
  Memory mem{{}, {}, std::vector<float>(6 * 50, 0.0f), 50};
  // Surge from sway, m = 40, over a history held at v; heave from heave with no memory.
  std::vector<float> kernel;
  for (int l = 0; l < 40; ++l) kernel.push_back(static_cast<float>(a * std::exp(-b * l * dt)));
  mem.add_term(1, 2, kernel);
  mem.add_term(3, 3, {5.0f});
  Matrix1<float> hist(mem.hist, 50, 6);
  for (I32 r = 1; r <= 50; ++r) hist(r, 2) = v;
  std::array<float, 6> vr{0, v, 2, 0, 0, 0};
  std::array<double, 6> f{};
  I32 ierr = 0;
  // The newest row at P = 50: the lags continue at row 1.
  FTDRET(mem.nt(), mem.terms, mem.values, 50, 50, mem.hist, vr, f, 0, 1, kIdentity, dt, 1, 6,
         ierr);
  ASSERT_EQ(ierr, 0);
  const double want = -v * a * dt * (1 - std::exp(-b * 40 * dt)) / (1 - std::exp(-b * dt));
  EXPECT_NEAR(f[0] / want, 1.0, 1e-5);
  EXPECT_NEAR(f[2], -5.0 * 2.0 * dt, 1e-6);
  EXPECT_EQ(hist(50, 3), 2.0f);  // the newest row took the velocity
  // Trial evaluations and later sub-steps keep the step's memory sum and follow only lag 0.
  const double memory = want + v * a * dt;
  for (const auto& [iter, k] : {std::pair{1, 1}, std::pair{0, 2}, std::pair{1, 3}}) {
    for (I32 r = 1; r <= 50; ++r) hist(r, 2) = 0.0f;
    vr[1] = 2 * v;
    FTDRET(mem.nt(), mem.terms, mem.values, 50, 50, mem.hist, vr, f, iter, k, kIdentity, dt, 1,
           6, ierr);
    EXPECT_NEAR(f[0], memory - 2 * v * a * dt, 1e-5 * std::abs(want)) << iter << k;
  }
  EXPECT_EQ(hist(50, 2), 0.0f);
}

// A history of distinct rows with its newest row inside: lag l reads row P + l, past the last
// row from row 1 on. L = 6, P = 4, kernel 1..5 (lag 0..4): lags 1..4 read rows 5, 6, 1, 2, so
// the memory sum is 2*50 + 3*60 + 4*10 + 5*20 = 420, and the force -(420 + 1*7) dt.
TEST_F(BodyForceTest, RetardationLagsWrapRoundTheHistory) {
  Memory mem{{}, {}, std::vector<float>(6 * 6, 0.0f), 6};
  mem.add_term(1, 2, {1, 2, 3, 4, 5});
  Matrix1<float> hist(mem.hist, 6, 6);
  for (I32 r = 1; r <= 6; ++r) hist(r, 2) = 10.0f * static_cast<float>(r);
  std::array<float, 6> vr{0, 7, 0, 0, 0, 0};
  std::array<double, 6> f{};
  I32 ierr = 0;
  FTDRET(mem.nt(), mem.terms, mem.values, 4, 6, mem.hist, vr, f, 0, 1, kIdentity, 0.5, 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(mem.values[5], 420.0f);  // the memory sum, after the five kernel values
  EXPECT_EQ(f[0], -(420.0 + 7.0) * 0.5);
  EXPECT_EQ(hist(4, 2), 7.0f);
}

// The memory sums of many terms, each against the plain sum in its fixed order: the product of
// a kernel value and a history value in single precision, widened and added lag after lag from
// lag 1, stored as the term's memory sum before the next term's is formed. Runs of terms with
// kernels of one length, some wrapping round the history and some ending off a multiple of
// four, and a term whose lags hold an earlier term's memory sum, which must see the stored
// value.
TEST_F(BodyForceTest, RetardationMemorySumsOfManyTermsKeepTheirOrder) {
  const I32 L = 40;
  const double dt = 0.3;
  struct Case {
    std::vector<I32> lengths;  // m of each term, in term order
    I32 P;
  };
  for (const Case& c : {Case{{23, 23, 23, 23, 23, 23, 23, 23}, 30}, Case{{17, 17, 17, 17}, 3},
                        Case{{9, 9, 9, 30, 30, 2, 2, 1}, 40}, Case{{40, 40, 40, 40, 40, 40}, 1},
                        Case{{6, 6, 6, 6, 6}, 37}}) {
    Memory mem{{}, {}, std::vector<float>(6 * L, 0.0f), L};
    I32 t = 0;
    for (const I32 m : c.lengths) {
      std::vector<float> kernel;
      for (I32 l = 0; l < m; ++l) {
        // Magnitudes far apart, so that a sum in another order would round differently.
        kernel.push_back(static_cast<float>(std::sin(0.37 * (l + 1) + t) *
                                            std::pow(10.0, (7 * l + t) % 13 - 6)));
      }
      mem.add_term(t % 6 + 1, (t * 5) % 6 + 1, kernel);
      ++t;
    }
    Matrix1<float> hist(mem.hist, L, 6);
    for (I32 j = 1; j <= 6; ++j) {
      for (I32 r = 1; r <= L; ++r) hist(r, j) = static_cast<float>(std::cos(0.11 * r * j) / 3.0);
    }
    std::array<float, 6> vr{0.25f, -0.5f, 0.125f, 1.0f / 3.0f, -0.2f, 0.7f};
    // The plain sums, term after term, on copies of the data.
    std::vector<float> values = mem.values, rows = mem.hist;
    Matrix1<float> h(rows, L, 6);
    for (I32 j = 1; j <= 6; ++j) h(c.P, j) = View1{vr}(j);
    std::array<double, 6> want{};
    for (I32 k = 0; k < mem.nt(); ++k) {
      const I32* term = &mem.terms[static_cast<std::size_t>(4 * k)];
      const I32 i = term[0], j = term[1], m = term[2], n = term[3];
      double sum = 0.0;
      for (I32 l = 1; l < m; ++l) {
        const I32 row = c.P + l > L ? c.P + l - L : c.P + l;
        sum += static_cast<double>(View1{values}(n + l) * h(row, j));
      }
      View1{values}(n + m) = static_cast<float>(sum);
      View1{want}(i) += (sum + static_cast<double>(View1{values}(n) * View1{vr}(j))) * dt;
    }
    std::array<double, 6> f{};
    I32 ierr = 0;
    FTDRET(mem.nt(), mem.terms, mem.values, c.P, L, mem.hist, vr, f, 0, 1, kIdentity, dt, 1, 6,
           ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(mem.values, values) << c.P;
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(f[i], -want[i]) << c.P << " " << i;
  }
  // A memory sum that lies among the next term's lags (the next term's kernel overlapping the
  // term's own memory-sum word): the next sum reads the value just stored.
  Memory mem{{}, {}, std::vector<float>(6 * 8, 0.5f), 8};
  mem.values = {1, 2, 3, 4, 5, -99, 7};
  mem.terms = {1, 1, 5, 1, 2, 2, 5, 2};  // term 2's lags 3..6 hold term 1's memory sum (word 6)
  std::array<float, 6> vr{};
  std::array<double, 6> f{};
  I32 ierr = 0;
  FTDRET(2, mem.terms, mem.values, 1, 8, mem.hist, vr, f, 0, 1, kIdentity, 1.0, 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(mem.values[5], 7.0f);  // 0.5 (2 + 3 + 4 + 5), then term 2's own sum over it
  EXPECT_EQ(mem.values[6], 0.5f * (3 + 4 + 5) + 0.5f * 7);
}

TEST_F(BodyForceTest, RetardationKernelLongerThanTheHistoryIsRefused) {
  Memory mem{{}, {}, std::vector<float>(6 * 5, 1.0f), 5};
  mem.add_term(1, 1, {1, 1, 1});
  mem.add_term(2, 2, {1, 1, 1, 1, 1, 1, 1});
  std::array<float, 6> vr{};
  std::array<double, 6> f{9, 9, 9, 9, 9, 9};
  I32 ierr = 0;
  FTDRET(mem.nt(), mem.terms, mem.values, 2, 5, mem.hist, vr, f, 0, 1, kIdentity, 0.1, 3, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("RETARDATION TERM   2 OF BODY   3 HAS     7 KERNEL VALUES"));
  EXPECT_EQ(f[0], 0.0);
  EXPECT_EQ(mem.values[3], -99.0f);  // no memory sum written
}

// Two bodies coupled hydrodynamically: the first reads the kernel table as written, the second
// its transpose.
TEST_F(BodyForceTest, HydrodynamicCouplingUsesTheTableAndItsTranspose) {
  const I32 nw = 100, nik = 200, L = 4;
  std::vector<I32> kbdy(2 * nik, 0), khcpl(nw, 0), kterm(nw, 0);
  Matrix1<I32>(kbdy, nik, 2)(116, 1) = L;
  Matrix1<I32>(kbdy, nik, 2)(116, 2) = L;
  View1{khcpl}(13) = 1;
  View1{khcpl}(14) = 2;
  View1{khcpl}(16) = 1;
  // Force component p = 1 from velocity component q = 2: one kernel value 4.
  View1{kterm}(17 + 2 * 1) = 1;
  View1{kterm}(18 + 2 * 1) = 1;
  std::vector<float> values{4.0f, 0.0f, 0.0f};
  std::vector<I32> pointers{1, 1, 1 + 6 * L, 1};
  std::vector<float> hist(12 * L, 0.0f);
  std::vector<double> velloc{0.5, 0.25, 0, 0, 0, 0, 0.5, 0.25, 0, 0, 0, 0};
  std::vector<double> state(24, 0.0);
  std::vector<I32> methods(2 * 30 * 2, 0);
  std::vector<float> posini(12, 0.0f);
  HydroCouplingData data{nik,    kbdy,   2,   nw,      1,     khcpl, kterm, values,
                         pointers, hist, velloc, state, 30, methods, posini};
  std::array<double, 6> f{};
  I32 found = 0, ierr = 0;
  const double dt = 0.1;
  FOHCPL(data, 1, f, 0, 1, kIdentity, dt, found, 6, ierr);
  EXPECT_EQ(found, 1);
  EXPECT_NEAR(f[0], -4.0 * 0.25 * dt, 1e-7);  // pair (1, 2) on the sway of body 2
  EXPECT_NEAR(f[1], 0.0, 1e-12);
  FOHCPL(data, 2, f, 0, 1, kIdentity, dt, found, 6, ierr);
  EXPECT_NEAR(f[1], -4.0 * 0.5 * dt, 1e-7);  // pair (2, 1): sway from the surge of body 1
  EXPECT_NEAR(f[0], 0.0, 1e-12);
  EXPECT_EQ(ierr, 0);
  // An inactive coupling gives nothing; a body named by none neither.
  View1{khcpl}(16) = 0;
  FOHCPL(data, 1, f, 1, 1, kIdentity, dt, found, 6, ierr);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(f[0], 0.0);
  // A pair longer than the other body's history is refused.
  View1{khcpl}(16) = 1;
  View1{kterm}(17 + 2 * 1) = L + 2;
  FOHCPL(data, 1, f, 0, 1, kIdentity, dt, found, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("HYDRODYNAMIC COUPLING"));
}

}  // namespace
}  // namespace orva::body_forces_test
