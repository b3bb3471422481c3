#include "waves/gust_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/allocation_probe.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/result_buffers.h"

namespace orva::gust_model_test {
namespace {

using I32 = std::int32_t;
constexpr I32 kOut = kConsoleOutput;
constexpr double kPi = 3.141592653589793;

using Matrix = std::vector<double>;  // n x n, column by column

Matrix multiply(const Matrix& x, const Matrix& y, int n) {
  Matrix z(static_cast<std::size_t>(n * n), 0.0);
  const View1<const double> a{x}, b{y};
  const View1<double> c{z};
  for (int j = 1; j <= n; ++j)
    for (int k = 1; k <= n; ++k)
      for (int i = 1; i <= n; ++i) c(i + (j - 1) * n) += a(i + (k - 1) * n) * b(k + (j - 1) * n);
  return z;
}

// exp(M) by a Taylor series of M / 2^s squared s times.
Matrix expm(Matrix m, int n) {
  double norm = 0.0;
  for (double v : m) norm = std::max(norm, std::abs(v));
  int s = 0;
  while (norm * n / std::pow(2.0, s) > 0.25) ++s;
  for (double& v : m) v /= std::pow(2.0, s);
  Matrix result(static_cast<std::size_t>(n * n), 0.0), term(result);
  for (int i = 1; i <= n; ++i) View1<double>{result}(i + (i - 1) * n) = View1<double>{term}(i + (i - 1) * n) = 1.0;
  for (int k = 1; k <= 30; ++k) {
    term = multiply(term, m, n);
    for (double& v : term) v /= k;
    for (std::size_t i = 0; i < result.size(); ++i) result.at(i) += term.at(i);
  }
  for (int k = 0; k < s; ++k) result = multiply(result, result, n);
  return result;
}

struct Continuous {
  int n;
  Matrix ac;
  std::vector<double> bc;
};

// The gust filters written out from their transfer functions.
Continuous continuous(int type, double ub, double u, double l, double kappa) {
  if (type == 5) {
    const double w = 2 * kPi * std::pow(u / 10, 0.75) / 172, q = std::sqrt(320 * (u / 10) * (u / 10) / (2 * kPi));
    const double a0 = 0.60398948 * w * w * w, a1 = 4.6496367 * w * w, a2 = 5.6581826 * w;
    const double b0 = 0.39434209 * q * w * w * w, b1 = 1.7488919 * q * w * w, b2 = 0.87403005 * q * w;
    const double bc2 = b1 - a2 * b2;
    return {3, {0, 0, -a0, 1, 0, -a1, 0, 1, -a2}, {b2, bc2, b0 - a1 * b2 - a2 * bc2}};
  }
  const std::array<double, 4> c = type == 1
                                      ? std::array<double, 4>{0.636119544, 2.0429337, 0.17350619, 1.2902118}
                                      : std::array<double, 4>{7.794343, 6.6798778, 5.8376875, 1.512539};
  const double w = 2 * kPi * ub / l, q = std::sqrt(4 * kappa * ub * l / (2 * kPi));
  const double a0 = c[0] * w * w, a1 = c[1] * w, b1 = c[3] * q * w, b0 = c[2] * q * w * w;
  return {2, {0, -a0, 1, -a1}, {b1, b0 - a1 * b1}};
}

// The stationary covariance of x(k+1) = A x(k) + B w(k): P = A P A^T + B B^T, by doubling.
double stationary_variance(const std::vector<float>& a32, const std::vector<float>& b32, int n) {
  Matrix a(a32.begin(), a32.end()), p(static_cast<std::size_t>(n * n));
  const View1<double> pv{p};
  const View1<const float> b{b32};
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) pv(i + (j - 1) * n) = b(i) * double(b(j));
  for (int k = 0; k < 60; ++k) {
    Matrix at(a.size());
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) View1<double>{at}(i + (j - 1) * n) = View1<double>{a}(j + (i - 1) * n);
    const Matrix apa = multiply(multiply(a, p, n), at, n);
    for (std::size_t i = 0; i < p.size(); ++i) p.at(i) += apa.at(i);
    a = multiply(a, a, n);
  }
  return p.at(0);
}

struct Model {
  std::vector<float> a, b;
  I32 ierr = 0;
};

Model initialize(int type, int n, float ub, float dt, float u = 15.0f, float l = 1200.0f,
                 float kappa = 0.002f) {
  Model m;
  m.a.assign(static_cast<std::size_t>(n * n), 0.0f);
  m.b.assign(static_cast<std::size_t>(n), 0.0f);
  INITIALIZE_WIND(type, n, ub, u, l, kappa, dt, m.a, m.b, kOut, m.ierr);
  return m;
}

using GustModelTest = test_support::FolderConsoleTest;

TEST_F(GustModelTest, TheDiscreteModelIsTheMatrixExponential) {
  struct Case {
    int type;
    float ub, dt;
  };
  for (const Case& c : {Case{1, 12.0f, 0.1f}, Case{2, 20.0f, 0.5f}, Case{5, 15.0f, 0.25f}}) {
    SCOPED_TRACE(c.type);
    const Continuous cm = continuous(c.type, c.ub, 15.0, 1200.0, 0.002);
    const Model m = initialize(c.type, cm.n, c.ub, c.dt);
    ASSERT_EQ(m.ierr, 0) << output();
    Matrix scaled = cm.ac;
    for (double& v : scaled) v *= c.dt;
    const Matrix a = expm(scaled, cm.n);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(m.a.at(i), a.at(i), 1e-6) << i;
    // B = 1/2 sqrt(pi DT) (I + A) Bc.
    const View1<const double> bc{cm.bc}, av{a};
    const View1<const float> b{m.b};
    for (int i = 1; i <= cm.n; ++i) {
      double s = bc(i);
      for (int k = 1; k <= cm.n; ++k) s += av(i + (k - 1) * cm.n) * bc(k);
      const double expected = 0.5 * std::sqrt(kPi * c.dt) * s;
      EXPECT_NEAR(b(i), expected, 1e-5 * std::abs(expected) + 1e-7) << i;
    }
  }
}

TEST_F(GustModelTest, AnOrderThatDoesNotFitTheTypeIsRefused) {
  struct Case {
    int type, n, label;
  };
  for (const Case& c : {Case{5, 2, 1000}, Case{3, 2, 1000}, Case{1, 4, 500}, Case{4, 3, 500},
                        Case{6, 3, 500}}) {
    clear_output();
    const Model m = initialize(c.type, c.n, 10.0f, 0.1f);
    EXPECT_EQ(m.ierr, -1);
    EXPECT_TRUE(shown("INITIALIZE_WIND")) << output();
    const std::string label = std::to_string(c.label);
    EXPECT_TRUE(shown("LABEL " + std::string(4 - label.size(), ' ') + label + ",")) << output();
  }
}

TEST_F(GustModelTest, WithoutNoiseTheStateDecaysToTheMean) {
  for (const auto& [type, n] : {std::pair{1, 2}, std::pair{2, 2}, std::pair{5, 3}}) {
    const Model m = initialize(type, n, 15.0f, 0.5f);
    ASSERT_EQ(m.ierr, 0);
    const std::vector<float> zero(3, 0.0f);
    std::vector<float> x = {20.0f, 1.0f, -0.5f, 15.0f};
    View1<float>{x}(n + 1) = 15.0f;
    std::int32_t seed = 7;
    for (int k = 0; k < 20000; ++k) GET_WIND(n, m.a, zero, x, seed);
    // x(1) holds the total velocity in single precision: the decay stops where one step's change
    // falls below half a unit in the last place of 15 (about 1e-4 for NPD's slowest mode).
    EXPECT_NEAR(x.at(0), 15.0f, 1e-3) << type;
  }
}

// One wind-loaded body with the run's channel tables: one channel group per object, the wind
// channels 1 and 2 with codes 1 and 2, a block of one step.
struct OneBody {
  std::vector<I32> kinds{2, 0}, methods{1, 1, 0, 0}, chan, comp{1, 2};
  std::vector<float> models = std::vector<float>(36, 0.0f), states = std::vector<float>(8, 0.0f);
  std::vector<float> buffer = std::vector<float>(4, -9.0f);
  explicit OneBody(I32 channels, bool two_d) : chan{channels, 1, 0, 0} {
    if (two_d) methods.at(1) = 2;
    SET_NNCHAN(2);
    SET_IBUF(1);
  }
  void step(I32& seed, I32 n, I32& ierr) {
    WINTD(1, 1, 1, kinds, methods, chan, comp, seed, 1, 3, n, models, states, buffer, kOut, ierr);
  }
};

TEST_F(GustModelTest, TheGustHasTheVarianceOfItsSpectrumAtEveryTimeStep) {
  const float ub = 15.0f;
  for (const float dt : {0.1f, 0.5f}) {
    const Model m = initialize(1, 2, ub, dt);
    ASSERT_EQ(m.ierr, 0);
    EXPECT_NEAR(stationary_variance(m.a, m.b, 2), 2.369, 0.002) << dt;
  }
  const Model m = initialize(1, 2, ub, 0.1f);
  OneBody body(1, false);
  std::copy(m.a.begin(), m.a.end(), body.models.begin());
  std::copy(m.b.begin(), m.b.end(), body.models.begin() + 18);
  body.states.at(0) = ub;
  body.states.at(2) = ub;
  I32 seed = 2024, ierr = 0;
  double sum = 0.0, sum2 = 0.0;
  constexpr int kSteps = 1000000;
  std::int64_t allocations = 0;
  body.step(seed, 2, ierr);  // the first draw registers the generator's module state
  for (int k = 0; k < kSteps; ++k) {
    allocations += allocation_probe::count([&] { body.step(seed, 2, ierr); });
    ASSERT_EQ(body.buffer.at(0), body.states.at(0));
    const double g = body.states.at(0) - ub;
    sum += g;
    sum2 += g * g;
  }
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(allocations, 0);
  const double mean = sum / kSteps;
  EXPECT_NEAR(sum2 / kSteps - mean * mean, 2.369, 0.05 * 2.369);
}

TEST_F(GustModelTest, TheSecondValueIsZeroForAOneDimensionalWind) {
  const Model m = initialize(1, 2, 10.0f, 0.1f);
  for (const bool two_d : {false, true}) {
    OneBody body(2, two_d);
    std::copy(m.a.begin(), m.a.end(), body.models.begin());
    std::copy(m.b.begin(), m.b.end(), body.models.begin() + 18);
    body.states = {10.0f, 0.0f, 10.0f, 0.0f, 7.0f, 0.0f, 0.0f, 0.0f};
    I32 seed = 5, ierr = 0;
    body.step(seed, 2, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(body.buffer.at(0), body.states.at(0));
    EXPECT_EQ(body.buffer.at(1), two_d ? 7.0f : 0.0f);  // channel 2, slot 1
    EXPECT_EQ(body.states.at(4), two_d ? 7.0f : 0.0f);
  }
  // One wind channel: the velocity only.
  OneBody body(1, true);
  body.states.at(4) = 7.0f;
  I32 seed = 5, ierr = 0;
  body.step(seed, 2, ierr);
  EXPECT_EQ(body.buffer.at(1), -9.0f);
}

TEST_F(GustModelTest, AStatusHandedInIsAnError) {
  OneBody body(1, false);
  I32 seed = 5, ierr = 1;
  body.step(seed, 2, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("WINTD")) << output();
  EXPECT_TRUE(shown("LABEL 8000,")) << output();
  EXPECT_EQ(body.buffer.at(0), -9.0f);
}

}  // namespace
}  // namespace orva::gust_model_test
