// The element, line, thruster and surface models on records built by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "extlink/hla_objects.h"
#include "runadmin/sysdb_system.h"
#include "stationkeeping/catenary_force.h"
#include "stationkeeping/elongation_element.h"
#include "stationkeeping/lift_surface_force.h"
#include "stationkeeping/thruster_forces.h"

namespace orva::positioning_models_test {
namespace {

using I32 = std::int32_t;
using ModelsTest = test_support::FolderConsoleTest;

constexpr std::array<double, 9> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Yawed 90 degrees: body x along global y.
constexpr std::array<double, 9> kYaw90 = {0, 1, 0, -1, 0, 0, 0, 0, 1};

// What the co-simulation recorders saw.
struct Sent {
  I32 object, attribute;
  std::vector<double> values;
};
std::vector<Sent> sent;
I32 refuse = 0;  // status of every update
void record_update(I32 object, I32 attribute, std::span<const double> v, I32& ierr) {
  sent.push_back({object, attribute, {v.begin(), v.end()}});
  ierr = refuse;
}
void record_send(I32 object, I32& ierr) {
  sent.push_back({object, 0, {}});
  ierr = 0;
}
void record_cosimulation(float factor = 1000.0f) {
  HlaObjects& o = hla_objects();
  o.HLA_FORCE_FACTOR = factor;
  o.attributes = {11, 12, 13, 14};
  o.senders = {record_update, record_send};
  sent.clear();
  refuse = 0;
}

// ---- Thrusters ---------------------------------------------------------------------------

struct Thruster {
  std::vector<I32> k = std::vector<I32>(14);
  std::vector<float> r = std::vector<float>(30);
  Thruster(float x, float y, float z, float dir, float thrust) {
    View1{k}(1) = 1;
    View1{k}(3) = 1;
    View1{r}(2) = x;
    View1{r}(3) = y;
    View1{r}(4) = z;
    View1{r}(5) = dir;
    View1{r}(6) = thrust;
  }
};

TEST_F(ModelsTest, SlipStreamSpeed) {
  Thruster t(0, 0, 0, 0, 0);
  View1{t.r}(14) = 2.0f;
  float v = -1.0f;
  THRVEL(1025.0f, t.r, 1000.0f, v);
  EXPECT_NEAR(v, std::sqrt(1000.0 / (1025.0 * 3.14159265)) / 0.89 / std::sqrt(2.0), 2e-6);
  EXPECT_NEAR(v, 0.44275, 1e-5);
  THRVEL(1025.0f, t.r, -10.0f, v);
  EXPECT_EQ(v, 0.0f);
}

TEST_F(ModelsTest, ThrusterForceFromTheStoredThrustAndDirection) {
  struct Case {
    float x, y, z, dir, thrust;
    std::array<double, 6> f;
  };
  const float half_pi = 1.5707964f;
  for (const Case& c : {
           // Negative thrust pushes against the direction and keeps its sign in the pair.
           Case{0, 0, 0, 0, -50, {-50, 0, 0, 0, 0, 0}},
           // At the origin no moment; off it r x F.
           Case{0, 0, 0, half_pi, 10, {std::cos(half_pi) * 10.0, 10, 0, 0, 0, 0}},
           Case{2, 1, -3, 0, 10, {10, 0, 0, 0, -30, -10}},
       }) {
    Thruster t(c.x, c.y, c.z, c.dir, c.thrust);
    std::array<double, 6> f{};
    std::array<double, 2> pair{};
    I32 ierr = 0;
    FOTHR(t.k, t.r, f, pair, 1.0f, kIdentity, 3, 0, 1, 1, 0, 0, 6, ierr);
    EXPECT_EQ(ierr, 0);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(f[i], c.f[i], 1e-5) << i;
    EXPECT_EQ(pair[0], c.thrust);
    EXPECT_EQ(pair[1], c.dir);
    // The second model gives the same force, its pair in single precision.
    std::array<float, 2> pair2{};
    std::array<float, 9> g4{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<float, 6> v4{};
    std::array<double, 6> f2{};
    const std::array<float, 3> p4{};
    const std::array<I32, 1> isys{};
    FOTHR2(t.k, t.r, f2, pair2, 1.0f, 0.0f, 1.025f, kIdentity, g4, v4, p4, isys, 0,
           WaveKinematicsSlot{}, 3, 0, 1, 1, 0, 0, 6, ierr);
    EXPECT_EQ(f2, f);
    EXPECT_EQ(pair2[0], c.thrust);
  }
  // A failed thruster gives nothing, its dynamics are not asked.
  Thruster t(1, 1, 1, 0, 10);
  View1{t.k}(3) = 0;
  std::array<double, 6> f{1, 1, 1, 1, 1, 1};
  std::array<double, 2> pair{1, 1};
  I32 ierr = 0;
  FOTHR(t.k, t.r, f, pair, 1.0f, kIdentity, 3, 1, 1, 1, 0, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(f, (std::array<double, 6>{}));
  EXPECT_EQ(pair, (std::array<double, 2>{}));
  EXPECT_TRUE(output().empty());
  // A working one with its dynamics asked first moves its thrust to the demand (limit set 2:
  // limits 0..100, efficiency 1, no rise time).
  View1{t.k}(3) = 1;
  View1{t.k}(6) = 2;
  View1{t.r}(24) = 100.0f;
  View1{t.r}(28) = 1.0f;
  View1{t.r}(16) = 40.0f;
  FOTHR(t.k, t.r, f, pair, 1.0f, kIdentity, 3, 1, 1, 1, 0, 0, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(pair[0], 40.0);
  EXPECT_EQ(f[0], 40.0);
}

TEST_F(ModelsTest, ThrusterPublishesItsForceInGlobalAxesInTheDynamicProgramOnly) {
  record_cosimulation();
  hla_objects().thrusters.size(2, 3);
  hla_objects().thrusters.set(2, 3, 77);
  Thruster t(0, 0, 0, 0, 10);
  View1{t.k}(9) = 1;
  std::array<double, 6> f{};
  std::array<double, 2> pair{};
  I32 ierr = 0;
  FOTHR(t.k, t.r, f, pair, 1.0f, kYaw90, 2, 0, 2, 3, 1, 0, 6, ierr);  // static program
  EXPECT_TRUE(sent.empty());
  FOTHR(t.k, t.r, f, pair, 1.0f, kYaw90, 3, 0, 2, 3, 0, 0, 6, ierr);  // export switch off
  EXPECT_TRUE(sent.empty());
  FOTHR(t.k, t.r, f, pair, 1.0f, kYaw90, 3, 0, 2, 3, 1, 0, 6, ierr);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].object, 77);
  EXPECT_EQ(sent[0].attribute, 14);
  EXPECT_EQ(sent[0].values, (std::vector<double>{0, 10000, 0, 0, 0, 0}));
  EXPECT_EQ(sent[1].attribute, 0);
  EXPECT_EQ(ierr, 0);
  // The visualisation switch publishes whatever the thruster's own flag.
  View1{t.k}(9) = 0;
  sent.clear();
  FOTHR(t.k, t.r, f, pair, 1.0f, kYaw90, 3, 0, 2, 3, 0, 1, 6, ierr);
  EXPECT_EQ(sent.size(), 2u);
  // A refused update, or an object the table does not hold, fails the thruster at 2000.
  refuse = -2;
  FOTHR(t.k, t.r, f, pair, 1.0f, kYaw90, 3, 0, 2, 3, 0, 1, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(f[0], 10.0);  // the force stays
  EXPECT_TRUE(shown("FOTHR\n *** AT OR NEAR LABEL 2000"));
  clear_output();
  ierr = 0;
  FOTHR(t.k, t.r, f, pair, 1.0f, kYaw90, 3, 0, 2, 2, 0, 1, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("FOTHR\n *** AT OR NEAR LABEL 2000"));
  EXPECT_FALSE(shown("NOT YET IMPLEMENTED"));
}

// ---- Lift-and-drag surface ---------------------------------------------------------------

constexpr I32 kNirlsu = 32;
struct Surface {
  std::vector<I32> k = std::vector<I32>(10);
  std::vector<float> r;
  // Angles 0, 90, 180, 270, 360 degrees; C1 = 1 + i, C2 = 10 + i, C3 = 100 + i at angle i.
  explicit Surface(I32 method = 1) : r(kNirlsu + 4 * 5) {
    const View1<I32> kl(k);
    kl(1) = 1;
    kl(6) = method;
    kl(10) = 5;
    const View1<float> rl(r);
    for (I32 a : {11, 15, 19}) rl(a) = 1.0f;  // surface axes = body axes
    for (I32 i = 1; i <= 5; ++i) {
      rl(kNirlsu + i) = 1.5707964f * static_cast<float>(i - 1);
      rl(kNirlsu + 5 + i) = 1.0f + static_cast<float>(i);
      rl(kNirlsu + 10 + i) = 10.0f + static_cast<float>(i);
      rl(kNirlsu + 15 + i) = 100.0f + static_cast<float>(i);
    }
  }
  std::array<double, 6> force(const std::array<float, 3>& slip, const std::array<double, 6>& vel,
                              I32& ierr) {
    std::array<double, 6> f{};
    std::array<double, 3> pos{};
    std::vector<float> work(20);
    FOLSU(0, 0.0f, kIdentity, k, r, kNirlsu, slip, pos, vel, 20, work, f, 6, ierr);
    return f;
  }
};

TEST_F(ModelsTest, SurfaceFlowAlongItsAxisTakesTheCoefficientsAtZero) {
  for (const I32 method : {1, 2}) {
    Surface s(method);
    View1{s.r}(22) = 1.0f;  // the slip stream alone
    View1{s.r}(4) = 2.0f;   // the surface 2 forward of the origin
    I32 ierr = 0;
    const std::array<double, 6> f = s.force({3, 0, 0}, {}, ierr);
    ASSERT_EQ(ierr, 0) << method;
    // V^2 = 9: C1(0) = 2, C2(0) = 11, C3(0) = 101; the moment adds r x F.
    EXPECT_NEAR(f[0], 18.0, 1e-4);
    EXPECT_NEAR(f[1], 99.0, 1e-4);
    EXPECT_NEAR(f[2], 0.0, 1e-6);
    EXPECT_NEAR(f[5], 909.0 + 2.0 * 99.0, 1e-3);
  }
}

TEST_F(ModelsTest, SurfaceWithoutCurrentAndBodyWeightsFeelsOnlyTheSlipStream) {
  Surface s;
  View1{s.r}(22) = 1.0f;
  I32 ierr = 0;
  // The body moves, but weights 20 and 21 are 0 and there is no slip stream.
  const std::array<double, 6> f = s.force({0, 0, 0}, {2, 1, 0, 0, 0, 0.5}, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(f[0], 0.0);
  EXPECT_EQ(f[1], 0.0);
  // The body's own velocity counts against the flow with weight 21.
  View1{s.r}(21) = 1.0f;
  const std::array<double, 6> g = s.force({0, 0, 0}, {-3, 0, 0, 0, 0, 0}, ierr);
  EXPECT_NEAR(g[0], 18.0, 1e-4);
}

TEST_F(ModelsTest, SurfaceVerticalDragTakesItsOwnCoefficient) {
  Surface s;
  View1{s.r}(22) = 0.5f;  // the slip-stream weight is no drag coefficient
  View1{s.r}(23) = 3.0f;  // ZDRAG
  I32 ierr = 0;
  const std::array<double, 6> f = s.force({0, 0, -4}, {}, ierr);
  EXPECT_EQ(ierr, 0);
  // uz = 0.5 x -4 = -2: Fz = 3 x (-2) x 2, keeping its sign.
  EXPECT_NEAR(f[2], -12.0, 1e-5);
}

TEST_F(ModelsTest, SurfaceSplineNeedsItsWorkArea) {
  Surface s(2);
  View1{s.r}(22) = 1.0f;
  std::array<double, 6> f{};
  std::array<double, 3> pos{};
  std::array<double, 6> vel{};
  std::array<float, 3> slip{1, 0, 0};
  std::vector<float> work(9);
  I32 ierr = 0;
  FOLSU(0, 0.0f, kIdentity, s.k, s.r, kNirlsu, slip, pos, vel, 9, work, f, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** ERROR, Dimension of help array is      9 required     10"));
  EXPECT_TRUE(shown("DRAGFN"));
  EXPECT_TRUE(shown("FOLSU\n *** AT OR NEAR LABEL  500"));
}

// ---- Force-elongation element -------------------------------------------------------------

struct Element {
  I32 n;
  std::vector<I32> k = std::vector<I32>(10);
  std::vector<float> r;
  // Table distances xs, forces fs, damping cs; attachment at the body origin, end point `end`.
  Element(std::vector<float> xs, std::vector<float> fs, std::vector<float> cs,
          std::array<float, 3> end, float l0)
      : n(static_cast<I32>(xs.size())), r(static_cast<std::size_t>(3 * n + 20)) {
    const View1<I32> kk(k);
    kk(1) = 1;
    kk(3) = 1;
    kk(4) = n;
    kk(5) = 1;
    kk(6) = 3;
    kk(7) = 1;
    const View1<float> rr(r);
    for (I32 i = 1; i <= 3; ++i) rr(11 + i) = View1{end}(i);
    rr(15) = 0.1f;
    for (I32 i = 1; i <= n; ++i) {
      rr(15 + i) = View1{xs}(i);
      rr(16 + n + i) = View1{fs}(i);
      rr(16 + 2 * n + i) = View1{cs}(i);
    }
    rr(3 * n + 17) = l0;
  }
  float& L0() { return View1{r}(3 * n + 17); }
  std::array<double, 6> force(double& tension, I32 iter, I32& ierr,
                              std::array<double, 12> state = {}, double time = 0.0) {
    std::array<double, 6> f{};
    std::array<double, 6> vel{};
    FOELM1(time, k, r, state, kIdentity, vel, f, tension, iter, 0, 0, 3, 1, 1, 6, ierr);
    return f;
  }
};

TEST_F(ModelsTest, ElementDampingBelowTheVelocityLimitIsLinear) {
  // No spring force at zero elongation; damping c = 100 with exponent 0.
  Element e({-100, 100}, {0, 0}, {100, 100}, {10, 0, 0}, 10.0f);
  for (const auto& [speed, damping] : {std::pair{0.05, 50.0}, std::pair{0.2, 100.0}}) {
    std::array<double, 12> state{};
    state[6] = -speed;  // the body moves away from the end point: the element lengthens
    double t = 0.0;
    I32 ierr = 0;
    const std::array<double, 6> f = e.force(t, 0, ierr, state);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(t, damping, 1e-3) << speed;
    EXPECT_NEAR(f[0], damping, 1e-3);
    EXPECT_NEAR(View1{e.r}(4), damping, 1e-3);  // the present tension
  }
}

TEST_F(ModelsTest, MethodFiveElementHoldsItsLargestForceAndMovesItsLengthWhenCommitting) {
  Element e({0, 10}, {0, 100}, {0, 0}, {30, 0, 0}, 15.0f);  // elongation 15: beyond the table
  View1{e.k}(6) = 5;
  double t = 0.0;
  I32 ierr = 0;
  e.force(t, 1, ierr);  // a trial evaluation keeps L0
  EXPECT_EQ(t, 100.0);
  EXPECT_EQ(e.L0(), 15.0f);
  e.force(t, 0, ierr);
  EXPECT_EQ(t, 100.0);
  EXPECT_EQ(e.L0(), 20.0f);  // d - X(n)
  // Below the table it holds F(1) and follows the body.
  View1{e.r}(12) = 19.0f;
  e.force(t, 0, ierr);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(e.L0(), 19.0f);
}

TEST_F(ModelsTest, ElementWithCoincidentEndsGivesZeroForce) {
  Element e({-1, 1}, {-10, 10}, {1, 1}, {0, 0, 0}, 0.0f);
  double t = 9.0;
  I32 ierr = 0;
  const std::array<double, 6> f = e.force(t, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(t, 0.0);
  for (const double v : f) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(View1{e.r}(4), 0.0f);
  EXPECT_EQ(View1{e.r}(6), 0.0f);
}

TEST_F(ModelsTest, ElementBreaksAlsoInATrialEvaluationAndWarnsAtMostAHundredTimes) {
  Element e({0, 1}, {0, 10}, {0, 0}, {5, 0, 0}, 0.0f);  // elongation 5: extrapolated to 50
  View1{e.k}(2) = 1;
  View1{e.r}(2) = 1000.0f;
  double t = 0.0;
  I32 ierr = 0;
  for (I32 i = 1; i <= 120; ++i) e.force(t, 1, ierr);
  EXPECT_EQ(t, 50.0);
  EXPECT_EQ(elongation_warnings(), 100);
  const std::vector<std::string> lines = output_lines();
  EXPECT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines.front(), " WARNING - Fixed force elongation  Distance       5.00 => Lin. extrapolation");
  View1{e.r}(2) = 40.0f;
  e.force(t, 1, ierr);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(View1{e.k}(3), 0);
  EXPECT_EQ(View1{e.r}(4), 0.0f);
  View1{e.r}(2) = 1000.0f;  // broken for good
  e.force(t, 0, ierr);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(ierr, 0);
}

TEST_F(ModelsTest, ElementPublishesItsPointsAndTension) {
  record_cosimulation();
  hla_objects().positioning.size(1, 2);
  hla_objects().positioning.set(1, 1, 40);
  Element e({0, 10}, {0, 100}, {0, 0}, {10, 0, 0}, 5.0f);
  View1{e.k}(9) = 1;
  View1{e.r}(9) = 1.0f;  // attachment 1 forward
  std::array<double, 12> state{};
  state[1] = 2.0;  // body at y = 2
  std::array<double, 6> f{}, vel{};
  double t = 0.0;
  I32 ierr = 0;
  FOELM1(0.0, e.k, e.r, state, kIdentity, vel, f, t, 0, 1, 0, 3, 1, 1, 6, ierr);
  EXPECT_EQ(ierr, 0);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].object, 40);
  EXPECT_EQ(sent[0].values, (std::vector<double>{1, 2, 0, 10, 0, 0}));
  ASSERT_EQ(sent[1].values.size(), 1u);
  EXPECT_NEAR(sent[1].values[0], 1000.0 * t, 1e-6);
  // An object the table does not hold fails the element.
  FOELM1(0.0, e.k, e.r, state, kIdentity, vel, f, t, 0, 1, 0, 3, 1, 2, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("ERROR RETURN FROM ROUTINE - FOELM1"));
  EXPECT_FALSE(shown("OPTION NOT YET IMPLEMENTED"));
}

// ---- Catenary line --------------------------------------------------------------------------

// A line of type 3 with the characteristic T(X) = 10 X and angle phi(X) = 0.5 on the levels Z
// 90 and 110, X from 10 to 50; fairlead 1 forward on the body, anchor 100 deep.
struct Line3 {
  static constexpr I32 n = 5, m = 2;
  std::vector<I32> k = std::vector<I32>(20);
  std::vector<float> r = std::vector<float>(15 + n + m + 4 * n * m + 5);
  std::array<float, kLineStateWords> state{};
  Line3(float ax, float ay) {
    const View1<I32> kk(k);
    kk(1) = 3;
    kk(3) = 1;
    kk(4) = n;
    kk(5) = m;
    const View1<float> rr(r);
    rr(9) = 1.0f;
    rr(12) = ax;
    rr(13) = ay;
    rr(14) = -100.0f;
    for (I32 i = 1; i <= n; ++i) rr(14 + i) = 10.0f * static_cast<float>(i);
    rr(15 + n) = 90.0f;
    rr(16 + n) = 110.0f;
    for (I32 j = 1; j <= m; ++j) {
      for (I32 i = 1; i <= n; ++i) {
        const I32 at = 14 + n + m + (j - 1) * n + i;
        rr(at) = 100.0f * static_cast<float>(i);  // tension
        rr(at + 2 * n * m) = 0.5f;                // angle
      }
    }
  }
  std::array<double, 6> force(double& t, I32& ierr, std::array<double, 3> pos = {},
                              I32 kcat = 1, I32 ncat = 1, I32 ihla = 0, I32 nobj = 1) {
    std::array<double, 6> f{};
    FOCAT(0.0f, 1, k, r, pos, kIdentity, f, t, 0.1f, state, 1, 2, 0, 3, 1, nobj, ncat, kcat,
          ihla, 0, {}, 6, ierr);
    return f;
  }
};

TEST_F(ModelsTest, CatenaryForceAlongTheLineAndItsMoment) {
  Line3 line(31.0f, 0.0f);  // X = 30 from the fairlead at x = 1
  double t = 0.0;
  I32 ierr = 0;
  const std::array<double, 6> f = line.force(t, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(t, 300.0, 1e-3);
  const double th = 300.0 * std::cos(0.5), tv = -300.0 * std::sin(0.5);
  EXPECT_NEAR(f[0], th, 1e-3);
  EXPECT_NEAR(f[1], 0.0, 1e-6);
  EXPECT_NEAR(f[2], tv, 1e-3);
  // r_f x F with r_f = (1, 0, 0).
  EXPECT_NEAR(f[4], -tv, 1e-3);
  EXPECT_NEAR(View1{line.r}(5), 0.0f, 1e-6);
  EXPECT_EQ(View1{line.r}(6), 0.5f);
  // Diagonal: the horizontal part splits along dx and dy.
  Line3 diagonal(1.0f + 18.0f, 24.0f);
  diagonal.force(t, ierr);
  const std::array<double, 6> g = diagonal.force(t, ierr);
  EXPECT_NEAR(g[0], 18.0 / 30.0 * th, 1e-3);
  EXPECT_NEAR(g[1], 24.0 / 30.0 * th, 1e-3);
}

TEST_F(ModelsTest, CatenaryAtTheTableEndsAndAboveTheAnchor) {
  Line3 line(51.0f, 0.0f);  // X = X(n) exactly
  double t = 0.0;
  I32 ierr = 0;
  line.force(t, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(t, 500.0, 1e-3);
  Line3 beyond(51.01f, 0.0f);
  const std::array<double, 6> f = beyond.force(t, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(f, (std::array<double, 6>{}));
  EXPECT_EQ(output(),
            "\n *** ERROR RETURN FROM ROUTINE - FOCAT\n *** AT OR NEAR LABEL  109, IERR =   -1   ***\n\n"
            " * Attempt to extrapolate on line characteristics.\n"
            " * Positioning element   1  Body number  1\n"
            " * Specified horisontal distance :   50. m\n"
            " * Lower limit in characteristics:   10. m\n"
            " * Upper limit in characteristics:   50. m\n"
            " * Solution: Increase horiontal range of line characteristics\n");
  // A fairlead less than 1 from straight above the anchor: the vertical part only.
  Line3 above(1.5f, 0.0f);
  View1{above.r}(15) = 0.0f;
  const std::array<double, 6> g = above.force(t, ierr = 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(g[0], 0.0);
  EXPECT_EQ(g[1], 0.0);
  EXPECT_NEAR(g[2], -t * std::sin(0.5), 1e-3);
}

TEST_F(ModelsTest, CatenaryLineDynamicsStartFromTheTableAndAddTheirIncrement) {
  Line3 line(31.0f, 0.0f);
  View1{line.k}(1) = 5;
  const View1<float> s(line.state);
  std::array<double, 6> f{};
  std::array<double, 3> pos{};
  double t = 0.0;
  I32 ierr = 0;
  const auto call = [&](I32 step, I32 iter) {
    FOCAT(0.0f, 1, line.k, line.r, pos, kIdentity, f, t, 0.1f, line.state, 2, step, iter, 3, 1,
          1, 1, 1, 0, 0, {}, 6, ierr);
  };
  call(1, 1);  // a trial evaluation of the first step leaves the state alone
  EXPECT_EQ(s(10), 0.0f);
  call(1, 0);
  ASSERT_EQ(ierr, 0);
  EXPECT_NEAR(t, 300.0, 1e-3);  // the table's tension
  EXPECT_EQ(s(7), 30.0f);
  EXPECT_EQ(s(8), 100.0f);
  EXPECT_NEAR(s(10), 300.0f, 1e-3);
  // Later: the start tension plus the dynamic increment of word 6.
  s(6) = 25.0f;
  call(2, 1);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(t, 325.0, 1e-3);
  // A committing evaluation advances the line dynamics. This table has neither drag nor line
  // stiffness, so the quasi-static step has nothing to solve with and is refused.
  call(2, 0);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - SINDYN\n")) << output();
  EXPECT_EQ(s(6), 25.0f);
}

TEST_F(ModelsTest, CatenaryLinesOfABodyArePublishedOnceAfterTheLast) {
  record_cosimulation();
  HlaObjects& o = hla_objects();
  o.positioning.size(1, 1);
  o.positioning.set(1, 1, 55);
  o.points.assign(30, 0.0);
  o.values.assign(10, 0.0);
  std::vector<Line3> lines = {Line3(31.0f, 0.0f), Line3(-29.0f, 0.0f), Line3(1.0f, 30.0f)};
  for (Line3& l : lines) View1{l.k}(8) = 1;
  for (I32 pass = 1; pass <= 2; ++pass) {
    sent.clear();
    for (I32 i = 1; i <= 3; ++i) {
      double t = 0.0;
      I32 ierr = 0;
      View1{lines}(i).force(t, ierr, {}, i, 3, 1);
      ASSERT_EQ(ierr, 0);
      if (i < 3) {
        EXPECT_TRUE(sent.empty());
      }
    }
    ASSERT_EQ(sent.size(), 3u) << pass;
    EXPECT_EQ(sent[0].object, 55);
    ASSERT_EQ(sent[0].values.size(), 18u);  // two points a line
    EXPECT_EQ(sent[0].values[0], 1.0);       // the first fairlead
    EXPECT_EQ(sent[0].values[3], 31.0);      // its anchor
    EXPECT_EQ(sent[0].values[16], 30.0);     // the third anchor's y
    EXPECT_EQ(sent[1].values, (std::vector<double>{300000, 300000, 300000}));
  }
}

}  // namespace
}  // namespace orva::positioning_models_test
