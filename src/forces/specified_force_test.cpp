#include "forces/specified_force.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "extlink/hla_objects.h"

namespace orva::specified_force_test {
namespace {

using I32 = std::int32_t;
using SpecifiedForceTest = test_support::FolderConsoleTest;

constexpr std::array<double, 9> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Rolled 90 degrees: body y along global z, body z along global -y.
constexpr std::array<double, 9> kRoll90 = {1, 0, 0, 0, 0, 1, 0, -1, 0};

// A specified force with n components: the records and their setters.
struct Spec {
  I32 n;
  std::vector<I32> k;
  std::vector<float> r;
  explicit Spec(I32 count, I32 method = 1, I32 dof = 3)
      : n(count), k(static_cast<std::size_t>(5 + count)), r(static_cast<std::size_t>(6 + 5 * count)) {
    View1{k}(1) = n;
    View1{k}(2) = 1;
    View1{k}(3) = method;
    View1{k}(4) = dof;
  }
  // Component j: type, switching times, magnitude, period, phase.
  void component(I32 j, I32 type, float on, float off, float a, float period = 0,
                 float phase = 0) {
    View1{k}(5 + j) = type;
    const std::array<float, 5> v = {on, off, a, period, phase};
    for (I32 b = 1; b <= 5; ++b) View1{r}(6 + (b - 1) * n + j) = View1{std::span(v)}(b);
  }
  void point(float x, float y, float z) { set(1, x, y, z); }
  void direction(float x, float y, float z) { set(4, x, y, z); }
  void set(I32 w, float x, float y, float z) {
    View1{r}(w) = x;
    View1{r}(w + 1) = y;
    View1{r}(w + 2) = z;
  }
  std::array<double, 6> at(double t, float& s, I32& ierr,
                           std::span<const double> gamma = kIdentity, I32 cosim = 0,
                           I32 all = 0, I32 prog = 3) const {
    std::array<double, 6> f{};
    FOSPEF(k, r, t, gamma, 2, 1, cosim, all, prog, f, s, 6, ierr);
    return f;
  }
};

TEST_F(SpecifiedForceTest, TimeFunctionsOnTheirIntervals) {
  Spec sp(3);
  sp.component(1, 1, 1.0f, 5.0f, 100.0f);
  sp.component(2, 2, 2.0f, 4.0f, 10.0f, 8.0f, 0.5f);
  sp.component(3, 3, 3.0f, 6.0f, 7.0f);
  struct Case {
    double t;
    double expected;
  };
  const auto harmonic = [](double t) { return 10.0 * std::cos(2.0 * 3.1415927 * t / 8.0 + 0.5); };
  const Case cases[] = {
      {0.999, 0.0},                                   // before every switching-on time
      {1.0, 100.0},                                   // on from its switching-on time
      {2.0, 100.0 + harmonic(2.0)},                   // phase on absolute time, not t - Ton
      {3.0, 100.0 + harmonic(3.0)},                   // linear starts from 0
      {3.5, 100.0 + harmonic(3.5) + 7.0 * 0.5},
      {4.0, 100.0 + 7.0},                             // harmonic off at its switching-off time
      {5.0, 14.0},                                    // constant off
      {6.0, 0.0},
  };
  for (const Case& c : cases) {
    float s = -1;
    I32 ierr = 0;
    const auto f = sp.at(c.t, s, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(s, c.expected, 1e-4) << c.t;
    EXPECT_NEAR(f[2], c.expected, 1e-4) << c.t;  // degree of freedom 3
    EXPECT_EQ(f[0] + f[1] + f[3] + f[4] + f[5], 0.0) << c.t;
  }
}

TEST_F(SpecifiedForceTest, DirectionsForcesAndMoments) {
  // Body direction, force: F d and p x F d.
  Spec body(1, 2, 0);
  body.component(1, 1, 0.0f, 10.0f, 2.0f);
  body.direction(1, 0, 0);
  body.point(0, 0, -3);
  float s = 0;
  I32 ierr = 0;
  auto f = body.at(1.0, s, ierr);
  EXPECT_EQ(f, (std::array<double, 6>{2, 0, 0, 0, -6, 0}));
  // A moment has no force and no lever-arm part.
  View1{body.k}(4) = 1;
  f = body.at(1.0, s, ierr);
  EXPECT_EQ(f, (std::array<double, 6>{0, 0, 0, 2, 0, 0}));
  // A global direction on a rolled body: global z is body y.
  Spec global(1, 3, 0);
  global.component(1, 1, 0.0f, 10.0f, 5.0f);
  global.direction(0, 0, 1);
  global.point(1, 0, 0);
  f = global.at(1.0, s, ierr, kRoll90);
  EXPECT_NEAR(f[1], 5.0, 1e-6);
  EXPECT_NEAR(f[5], 5.0, 1e-6);  // (1,0,0) x (0,5,0)
  EXPECT_NEAR(f[2], 0.0, 1e-6);
  EXPECT_EQ(ierr, 0);
}

TEST_F(SpecifiedForceTest, UnknownTypeOrMethodFails) {
  Spec type(1);
  type.component(1, 4, 0.0f, 10.0f, 1.0f);
  float s = 0;
  I32 ierr = 0;
  type.at(1.0, s, ierr);
  EXPECT_EQ(ierr, -1);
  Spec method(1, 4, 0);
  method.component(1, 1, 0.0f, 10.0f, 1.0f);
  ierr = 0;
  method.at(1.0, s, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("FOSPEF"));
}

// What the co-simulation recorders saw.
struct Sent {
  I32 object, attribute;
  std::vector<double> values;
};
std::vector<Sent> sent;
void record_update(I32 object, I32 attribute, std::span<const double> v, I32& ierr) {
  sent.push_back({object, attribute, {v.begin(), v.end()}});
  ierr = 0;
}
void record_send(I32 object, I32& ierr) {
  sent.push_back({object, 0, {}});
  ierr = 0;
}

TEST_F(SpecifiedForceTest, PublishesInGlobalAxesTimesTheFactor) {
  HlaObjects& o = hla_objects();
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.attributes = {11, 12, 13, 14};
  o.senders = {record_update, record_send};
  o.specified_forces.size(2, 1);
  o.specified_forces.set(2, 1, 77);
  sent.clear();
  Spec sp(1, 2, 0);
  sp.component(1, 1, 0.0f, 10.0f, 3.0f);
  sp.direction(0, 0, 1);
  sp.point(0, 2, 0);
  View1{sp.k}(5) = 1;
  float s = 0;
  I32 ierr = 0;
  sp.at(1.0, s, ierr, kRoll90, 0, 0, 3);  // switch off: nothing sent
  sp.at(1.0, s, ierr, kRoll90, 1, 0, 2);  // static program: nothing sent
  EXPECT_TRUE(sent.empty());
  sp.at(1.0, s, ierr, kRoll90, 1, 0, 3);
  ASSERT_EQ(ierr, 0);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].object, 77);
  EXPECT_EQ(sent[0].attribute, 13);
  EXPECT_EQ(sent[0].values, (std::vector<double>{0, 2, 0}));
  EXPECT_EQ(sent[1].attribute, 14);
  // Body force (0,0,3), moment (2*3,0,0) = (6,0,0); rolled: force along global -y.
  const std::vector<double> g = {0, -3000, 0, 6000, 0, 0};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(sent[1].values[i], g[i], 1e-9) << i;
  EXPECT_EQ(sent[2].attribute, 0);
  // Export-all publishes without the force's own flag; a missing object fails at 950.
  View1{sp.k}(5) = 0;
  o.specified_forces.size(1, 1);
  sp.at(1.0, s, ierr, kRoll90, 0, 1, 3);
  EXPECT_EQ(ierr, -1);
}

}  // namespace
}  // namespace orva::specified_force_test
