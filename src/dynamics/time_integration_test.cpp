/*
 * Checks the integration methods and their helpers on small systems whose answers are known in
 * closed form or from linear theory. The run-based cases build an IntegrationRun of unit-mass
 * bodies, set linear forces or replace a force hook, advance it and read the state or the result
 * buffers back from the work array. A starting velocity has to go into STATE and VELLOC alike, as
 * one holds global rates and the other body-axis ones. Expected times use the float step length
 * widened to double, because a plain 0.1 would differ by more than the tightest tolerances.
 */
#include "dynamics/time_integration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "base/allocation_probe.h"
#include "base/test_support.h"
#include "dynamics/global_accelerations.h"
#include "dynamics/integration_test_run.h"
#include "dynamics/motion_prediction.h"
#include "numerics/rotations.h"
#include "runadmin/body_records.h"
#include "runadmin/run_views.h"

namespace orva::time_integration_test {
namespace {

using I32 = std::int32_t;
namespace bs = body_state;
using test_system::BodySpec;
using test_system::IntegrationRun;
using test_system::RunSpec;

constexpr double kPi = std::numbers::pi;

// Mass 1 and unit moments of inertia make each acceleration equal to the force or moment on its
// freedom, so expected motions follow straight from the forces.
BodySpec unit_body(float x0 = 0.0f) {
  BodySpec b;
  b.mass = 1.0f;
  b.inertia = {1.0f, 0, 1.0f, 0, 0, 1.0f};
  b.position.at(0) = x0;
  return b;
}

// Method INTMET with steps of 0.01 s, N of them in one result block.
RunSpec fine_steps(I32 intmet, I32 n) {
  RunSpec spec;
  spec.intmet = intmet;
  spec.dt = 0.01f;
  spec.nsteps = n;
  spec.nblk = n;
  return spec;
}

class TimeIntegrationTest : public test_support::FolderConsoleTest {
 protected:
  IntegrationRun run{600'000};
  body_state::Record<double> state(I32 b) {
    return sysdb::record(body_state::kLayout, run.array<double>(dynarr::STATE), b,
                         body_state::kWords);
  }
  View1<double> velloc() { return run.array<double>(dynarr::VELLOC); }
  View1<double> bodtra() { return run.array<double>(dynarr::BODTRA); }
  // Steps first..last, each in its slot of one result block.
  void steps(I32 first, I32 last, I32& ierr, I32 lpu = 0) {
    const RunViews views = make_run_views(run.iwa());
    for (I32 n = first; n <= last && ierr >= 0; ++n) STEP(views, n, n, 0, lpu, ierr);
  }
  // Sets the velocity of freedom j of body 1, in both state and body axes (level body).
  void set_velocity(I32 j, double v) {
    state(1).at(bs::kXDot, j - 1) = v;
    velloc()(j) = v;
  }
};

// One freedom x'' = -w^2 x - 2 zeta w x' (unit mass) over N steps of h from x0 = 1 at rest.
struct Oscillator {
  double w, zeta;
};

TEST_F(TimeIntegrationTest, DampedOscillatorErrorsOfTheThreeMethods) {
  const Oscillator osc{2 * kPi, 0.05};
  // The damped frequency of the closed solution. The undamped period is 1 s, so h = 0.01 s gives
  // 100 steps per period and 1000 steps cover ten periods.
  const double wd = osc.w * std::sqrt(1 - osc.zeta * osc.zeta);
  // The largest error of each method over the run. Euler's is near w h / 2 = 0.031; the other two
  // stay about 50 and 25 times smaller.
  const std::array<std::pair<I32, double>, 3> expected = {
      {{1, 3.16e-2}, {2, 6.35e-4}, {3, 1.28e-3}}};
  for (const auto& [method, error] : expected) {
    SCOPED_TRACE(method);
    restart();
    IntegrationRun r(600'000);
    I32 ierr = 0;
    r.prepare({unit_body(1.0f)}, fine_steps(method, 1000), ierr);
    ASSERT_EQ(ierr, 0);
    test_system::linear_forces.k.at(0).at(0) = osc.w * osc.w;
    test_system::linear_forces.b.at(0).at(0) = 2 * osc.zeta * osc.w;
    double largest = 0;
    const double h = 0.01f;
    for (I32 n = 1; n <= 1000; ++n) {
      STEP(make_run_views(r.iwa()), n, n, 0, 0, ierr);
      ASSERT_EQ(ierr, 0);
      const double t = n * h;
      const double exact = std::exp(-osc.zeta * osc.w * t) *
                           (std::cos(wd * t) +
                            osc.zeta / std::sqrt(1 - osc.zeta * osc.zeta) * std::sin(wd * t));
      largest = std::max(largest, std::abs(r.array<double>(dynarr::STATE)(1) - exact));
    }
    EXPECT_NEAR(largest, error, 0.1 * error);
  }
}

// The step matrix of one undamped freedom at w h = WH (h = 0.1): columns from x0 = 1 and v0 = 1.
std::array<double, 4> step_matrix(I32 method, double wh) {
  // The step is linear in the start state, so one step from (1, 0) and one from (0, 1) give the
  // whole matrix: places 0 and 1 hold x and its rate after the first, places 2 and 3 after the
  // second.
  std::array<double, 4> m{};
  for (I32 c = 0; c < 2; ++c) {
    IntegrationRun r(600'000);
    RunSpec spec;
    spec.intmet = method;
    I32 ierr = 0;
    r.prepare({unit_body(c == 0 ? 1.0f : 0.0f)}, spec, ierr);
    const double w = wh / 0.1f;
    test_system::linear_forces.k.at(0).at(0) = w * w;
    if (c == 1) {
      r.array<double>(dynarr::STATE)(7) = 1.0;
      r.array<double>(dynarr::VELLOC)(1) = 1.0;
    }
    STEP(make_run_views(r.iwa()), 1, 1, 0, 0, ierr);
    EXPECT_EQ(ierr, 0);
    m.at(2 * static_cast<std::size_t>(c)) = r.array<double>(dynarr::STATE)(1);
    m.at(2 * static_cast<std::size_t>(c) + 1) = r.array<double>(dynarr::STATE)(7);
  }
  return m;  // column by column
}

struct StepProperties {
  double determinant, radius, period_ratio;
};
// Eigenvalues from trace and determinant. The root is taken in complex numbers because an
// oscillating solution has tr * tr / 4 < det and a conjugate pair. The argument of an eigenvalue
// is the phase gained per step; wh over it is the computed period relative to the true one, so
// 0.99586 means a period 0.4 percent short.
StepProperties properties(const std::array<double, 4>& m, double wh) {
  const double tr = m.at(0) + m.at(3), det = m.at(0) * m.at(3) - m.at(1) * m.at(2);
  const std::complex<double> root = std::sqrt(std::complex<double>(tr * tr / 4 - det));
  const std::complex<double> l1 = tr / 2 + root, l2 = tr / 2 - root;
  return {det, std::max(std::abs(l1), std::abs(l2)), wh / std::abs(std::arg(l1))};
}

TEST_F(TimeIntegrationTest, StepMatricesOfTheUndampedOscillator) {
  // Twenty steps per period, w h = 0.314. Semi-implicit Euler then has trace 2 - (w h)^2 = 1.9013
  // and determinant 1, so the amplitude neither grows nor decays and only the period is off.
  const double wh = 2 * kPi / 20;
  const StepProperties euler = properties(step_matrix(1, wh), wh);
  EXPECT_NEAR(euler.determinant, 1.0, 1e-9);
  EXPECT_NEAR(euler.period_ratio, 0.99586, 1e-5);
  const StepProperties rk2 = properties(step_matrix(2, wh), wh);
  EXPECT_NEAR(rk2.determinant, 1.0, 1e-9);
  EXPECT_NEAR(rk2.period_ratio, 0.99793, 1e-5);
  const StepProperties newmark = properties(step_matrix(3, wh), wh);
  // wh / period_ratio gives back the phase per step, about 0.3129, so the exponent is the 20.08
  // steps of one computed period. The amplitude expected after it is 0.9919, a loss of 0.81
  // percent.
  EXPECT_NEAR(std::pow(newmark.radius, 2 * kPi / std::abs(wh / newmark.period_ratio)), 1 - 0.0081,
              2e-4);
  EXPECT_NEAR(newmark.period_ratio, 1.0040, 1e-4);
  // Stability limits.
  for (const auto& [method, limit] : {std::pair{1, 2.0}, std::pair{2, 2.252}, std::pair{3, 2.0}}) {
    SCOPED_TRACE(method);
    // The radius may not exceed 1 just below the limit and must exceed it just above. For Euler at
    // w h = 2.01 the trace is -2.0401 and the larger eigenvalue about 1.22 in size, so the motion
    // would grow without bound.
    EXPECT_LE(properties(step_matrix(method, limit - 0.01), limit - 0.01).radius, 1 + 1e-9);
    EXPECT_GT(properties(step_matrix(method, limit + 0.01), limit + 0.01).radius, 1 + 1e-6);
  }
}

// A force rising linearly in time, F = 3 t along x.
void rising_force(const EvaluationContext& ctx, I32, std::span<double> parts, std::span<float>,
                  I32&) {
  View1<double>{parts}(1) = 3.0 * ctx.time;
}

TEST_F(TimeIntegrationTest, RungeKuttaIsExactForALinearlyVaryingAcceleration) {
  RunSpec spec;
  spec.nextra = 4;
  I32 ierr = 0;
  run.prepare({unit_body(0.5f)}, spec, ierr);
  ASSERT_EQ(ierr, 0);
  force_sum_hooks().FORES = rising_force;
  set_velocity(1, 2.0);
  steps(1, 3, ierr);
  ASSERT_EQ(ierr, 0);
  // At t = 0.3 the closed solution is x = 0.5 + 0.6 + 0.0135 = 1.1135 and x' = 2.135. A tolerance
  // of 1e-12 leaves room for rounding only.
  const double t = 3 * static_cast<double>(0.1f);
  EXPECT_NEAR(state(1)(bs::kX), 0.5 + 2.0 * t + 3.0 * t * t * t / 6, 1e-12);
  EXPECT_NEAR(state(1)(bs::kXDot), 2.0 + 3.0 * t * t / 2, 1e-12);
}

TEST_F(TimeIntegrationTest, ConstantPitchRateTurnsTheBodyThroughNinetyDegrees) {
  for (I32 method = 1; method <= 3; ++method) {
    SCOPED_TRACE(method);
    restart();
    IntegrationRun r(600'000);
    I32 ierr = 0;
    r.prepare({unit_body()}, fine_steps(method, 300), ierr);
    ASSERT_EQ(ierr, 0);
    // With no moment the rate stays at 1 rad/s, so the pitch after n steps is n / 100 rad and step
    // 250 ends at 143 degrees. The run thus enters the auxiliary system past 45 degrees and leaves
    // it again past 135.
    r.array<double>(dynarr::STATE)(11) = 1.0;  // pitch rate
    r.array<double>(dynarr::VELLOC)(5) = 1.0;
    bool auxiliary = false;
    for (I32 n = 1; n <= 250; ++n) {
      STEP(make_run_views(r.iwa()), n, n, 0, 0, ierr);
      ASSERT_EQ(ierr, 0);
      auxiliary = auxiliary || r.array<I32>(dynarr::IAUXSY)(1) == 1;
      const double q = n * static_cast<double>(0.01f);
      const std::array<double, 9> ry = {std::cos(q), 0, -std::sin(q), 0, 1, 0,
                                        std::sin(q), 0, std::cos(q)};
      // The matrix is compared and not the angles, because roll and yaw are not unique at a pitch
      // of 90 degrees while the matrix passes through smoothly.
      for (I32 k = 1; k <= 9; ++k) {
        ASSERT_NEAR(r.array<double>(dynarr::BODTRA)(k), View1<const double>(ry)(k), 1e-9) << n;
      }
    }
    EXPECT_TRUE(auxiliary);
  }
}

TEST(IntegrationSystemChoice, PitchOfFortyFiveDegreesStaysInTheOrdinarySystem) {
  // 0.7853982 lies 4e-8 above pi/4 and must still count as 45 degrees, while 0.7854 must not, so
  // the switch lies between the two. 2.3561944 is just below 135 degrees and still auxiliary.
  for (const auto& [pitch, aux] : {std::pair{0.7853982, 0}, std::pair{0.7854, 1},
                                   std::pair{-0.79, 1}, std::pair{2.3561944, 1},
                                   std::pair{2.5, 0}, std::pair{0.3, 0}}) {
    SCOPED_TRACE(pitch);
    std::array<double, 12> state{}, statew{};
    state.at(4) = pitch;
    std::array<double, 9> t{}, ti{};
    D_TRAMAT(std::span<const double>(state).subspan(3, 3), t);
    const std::array<double, 6> velloc = {0, 0, 0, 0.1, 0.2, 0.3};
    std::array<I32, 1> iaux{};
    CHEULSYS(1, state, velloc, t, iaux, statew, ti);
    EXPECT_EQ(iaux.at(0), aux);
    if (aux == 0) {
      EXPECT_EQ(statew, state);
    }
  }
}

TEST_F(TimeIntegrationTest, SmallBodiesMoveOnlyAlongTheAxesAndInputMotionIsNotIntegrated) {
  BodySpec small = unit_body();
  small.type = sysdb::body_type::kSmallVolume3Dof;
  BodySpec input = unit_body();
  input.type = sysdb::body_type::kMotionAsInput;
  input.position = {5, 6, 7, 0.1f, 0.2f, 0.3f};
  I32 ierr = 0;
  run.prepare({small, input}, RunSpec{}, ierr);
  ASSERT_EQ(ierr, 0);
  test_system::linear_forces.f0.at(0) = {1, 2, 3, 4, 5, 6};
  test_system::linear_forces.f0.at(1) = {1, 2, 3, 4, 5, 6};
  state(1)(bs::kRollRate) = 0.5;  // a roll rate the small body keeps
  state(2)(bs::kZDot) = 0.25;  // the input body's heave velocity
  steps(1, 2, ierr);
  ASSERT_EQ(ierr, 0);
  const double t = 2 * static_cast<double>(0.1f);
  // From rest under constant forces x is 1 * 0.04 / 2 = 0.02 and z is 0.06. The roll stays 0 in
  // spite of both the roll rate and the roll moment.
  EXPECT_NEAR(state(1)(bs::kX), t * t / 2, 1e-12);
  EXPECT_NEAR(state(1)(bs::kZ), 3 * t * t / 2, 1e-12);
  EXPECT_EQ(state(1)(bs::kRoll), 0.0);
  EXPECT_EQ(state(1)(bs::kRollRate), 0.5);
  // The input body stays where it is, with its attitude and body-axis velocity refreshed.
  const auto s2 = state(2);
  EXPECT_EQ(s2(bs::kX), 5.0f);
  EXPECT_EQ(s2(bs::kZDot), 0.25);
  std::array<double, 9> t2{};
  D_TRAMAT(s2.span(bs::kRoll, 3), t2);
  for (I32 k = 1; k <= 9; ++k) EXPECT_EQ(bodtra()(9 + k), View1<double>(t2)(k));
  // Body 2's values start after the 6 of body 1. The matrix is stored column by column, so places
  // 2 and 8 are its third row in columns 1 and 3: the body-axis velocity is the transposed matrix
  // times (0, 0, 0.25).
  EXPECT_NEAR(velloc()(6 + 1), t2.at(2) * 0.25, 1e-15);
  EXPECT_NEAR(velloc()(6 + 3), t2.at(8) * 0.25, 1e-15);
}

TEST_F(TimeIntegrationTest, NewmarkWithoutCorrectorsIsTheExplicitPredictor) {
  RunSpec spec;
  spec.intmet = 3;
  spec.niter = 0;
  I32 ierr = 0;
  run.prepare({unit_body()}, spec, ierr);
  ASSERT_EQ(ierr, 0);
  test_system::linear_forces.f0.at(0).at(0) = 2.0;
  set_velocity(1, 1.0);
  steps(1, 1, ierr);
  const double h = 0.1f;
  // With a = 2 and h = 0.1 the predictor alone gives x = v h + a h^2 / 2 = 0.11 and x' = 1.2.
  EXPECT_NEAR(state(1)(bs::kX), h + h * h, 1e-15);
  EXPECT_NEAR(state(1)(bs::kXDot), 1 + 2 * h, 1e-15);
}

TEST_F(TimeIntegrationTest, AMethodOutsideTheThreeFailsTheStep) {
  RunSpec spec;
  spec.intmet = 4;
  I32 ierr = 0;
  run.prepare({unit_body()}, spec, ierr);
  ASSERT_EQ(ierr, 0);
  steps(1, 1, ierr, 6);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("STEP"));
  EXPECT_TRUE(shown("1000"));
}

TEST_F(TimeIntegrationTest, MotionsAreStoredOncePerStepAtTheStartOfTheStep) {
  I32 ierr = 0;
  run.prepare({unit_body(1.0f)}, RunSpec{}, ierr);
  ASSERT_EQ(ierr, 0);
  test_system::linear_forces.f0.at(0).at(0) = 4.0;
  steps(1, 2, ierr);
  ASSERT_EQ(ierr, 0);
  const View1<float> buffer = run.array<float>(dynarr::kResultBuffers);
  // Channel 1 (x of group 29) at slots 1 and 2, channel 7 (x acceleration, group 30) at slot 1.
  const I32 nblk = RunSpec{}.nblk;
  // Channel c of slot s lies at (c - 1) * nblk + s. Slot 2 holds x = 1 + 4 * 0.01 / 2 = 1.02, the
  // state reached by step 1 and not the one after step 2.
  EXPECT_EQ(buffer(1), 1.0f);
  const double h = 0.1f;
  EXPECT_EQ(buffer(2), static_cast<float>(1.0 + 4.0 * h * h / 2));
  EXPECT_EQ(buffer(6 * nblk + 1), 4.0f);
}

TEST_F(TimeIntegrationTest, TheStepsAllocateNothing) {
  for (const I32 method : {2, 3}) {
    restart();
    IntegrationRun r(600'000);
    RunSpec spec;
    spec.intmet = method;
    spec.niter = 3;
    I32 ierr = 0;
    r.prepare({unit_body(1.0f), unit_body(2.0f)}, spec, ierr);
    ASSERT_EQ(ierr, 0);
    test_system::linear_forces.k.at(0).at(0) = 1.0;
    const RunViews views = make_run_views(r.iwa());
    // The first step runs outside the count, since the integrators set up their working state in
    // it; the 100 steps after it must not allocate.
    STEP(views, 1, 1, 0, 0, ierr);
    const std::int64_t n = allocation_probe::count([&] {
      for (I32 s = 2; s <= 101; ++s) STEP(views, s, s, 0, 0, ierr);
    });
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(n, 0);
  }
}

TEST_F(TimeIntegrationTest, StaticPositionsInAndOut) {
  std::array<float, 12> posini = {1, 2, 3, 0.1f, 0.2f, 0.3f, 4, 5, 6, 0, 0, 0.5f};
  std::array<double, 24> s1{}, s2{};
  // A start value other than 0 shows that mode 1 really clears the velocities.
  s1.fill(7.0);
  I32 ierr = 0;
  STAPOS(2, posini, s1, s2, 1, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(s1.at(3), static_cast<double>(0.1f));
  EXPECT_EQ(s2.at(12 + 5), static_cast<double>(0.5f));
  EXPECT_EQ(s1.at(6), 0.0);
  s1.at(0) = 1.25;
  STAPOS(2, posini, s1, s2, 2, 6, ierr);
  EXPECT_EQ(posini.at(0), 1.25f);
  STAPOS(2, posini, s1, s2, 3, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("STAPOS"));
  EXPECT_TRUE(shown("1050"));
}

// The static program's pseudo-time stepper: Euler with the static force sum, nothing stored.
void static_force(const EvaluationContext& ctx, I32, std::span<double> parts, std::span<float>,
                  I32&) {
  View1<double>{parts}(3) = ctx.module == program_module::kStatic ? -1.0 : 0.0;
}

TEST_F(TimeIntegrationTest, TheStaticProgramStepsWithItsOwnForceSum) {
  I32 ierr = 0;
  run.prepare({unit_body()}, RunSpec{}, ierr);
  ASSERT_EQ(ierr, 0);
  force_sum_hooks().FORESS = static_force;
  // EULMOD is called here without STEP, so the context fields that STEP would fill are set by
  // hand. The store flag keeps its default, and the result buffer must stay 0.
  EvaluationContext ctx;
  ctx.iwa = run.iwa();
  ctx.module = program_module::kStatic;
  ctx.dtsub = 0.5;
  ctx.h = 0.5f;
  ctx.step = 1;
  ctx.block_index = 1;
  ctx.substep = 1;
  ctx.nextra = 1;
  EULMOD(ctx, ierr);
  ASSERT_EQ(ierr, 0);
  // The rate is updated first, -1 * 0.5 = -0.5, and the position then uses the new rate, -0.5 *
  // 0.5 = -0.25. An explicit Euler step would leave z at 0.
  EXPECT_EQ(state(1)(bs::kZDot), -0.5);
  EXPECT_EQ(state(1)(bs::kZ), -0.25);
  EXPECT_EQ(run.array<float>(dynarr::kResultBuffers)(1), 0.0f);
}

// What the force sum of each evaluation was handed: whether the step's own views, the time, the
// sub-step and its length, the evaluation and the store flag.
struct Handed {
  bool step_views;
  double time, dtsub;
  I32 substep, evaluation, store;
};
std::vector<Handed> handed;
// The address of the views the test hands to STEP, compared as a pointer so that a copy or a newly
// made set would be noticed.
const RunViews* step_views = nullptr;
void recording_force_sum(const EvaluationContext& ctx, I32, std::span<double>, std::span<float>,
                         I32&) {
  handed.push_back({ctx.views == step_views, ctx.time, ctx.dtsub, ctx.substep, ctx.evaluation,
                    ctx.store_flag});
}

// Step 3 of 0.1 s in two Runge-Kutta sub-steps of 0.05 s: each evaluation's force sum gets the
// views the step was handed, the time of the sub-step's start or end, the sub-step's length, and
// the store flag on the step's first evaluation only.
TEST_F(TimeIntegrationTest, TheStepHandsItsViewsAndSubStepsToTheForceSum) {
  RunSpec spec;
  spec.intmet = 2;
  spec.nextra = 2;
  spec.dt = 0.1f;
  I32 ierr = 0;
  run.prepare({unit_body()}, spec, ierr);
  ASSERT_EQ(ierr, 0);
  force_sum_hooks().FORES = recording_force_sum;
  const RunViews views = make_run_views(run.iwa());
  step_views = &views;
  handed.clear();
  STEP(views, 3, 3, 0, 0, ierr);
  ASSERT_EQ(ierr, 0);
  const double dt = 0.1f, h = dt / 2;
  const std::vector<Handed> expected = {{true, 2 * dt, h, 1, 0, 1},
                                        {true, 2 * dt + h, h, 1, 1, 0},
                                        {true, 2 * dt + h, h, 2, 0, 0},
                                        {true, 3 * dt, h, 2, 1, 0}};
  ASSERT_EQ(handed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(handed[i].step_views) << i;
    EXPECT_DOUBLE_EQ(handed[i].time, expected[i].time) << i;
    EXPECT_EQ(handed[i].dtsub, expected[i].dtsub) << i;
    EXPECT_EQ(handed[i].substep, expected[i].substep) << i;
    EXPECT_EQ(handed[i].evaluation, expected[i].evaluation) << i;
    EXPECT_EQ(handed[i].store, expected[i].store) << i;
  }
  // The local views end with the test, and the pointer must not outlive them.
  step_views = nullptr;
}

}  // namespace
}  // namespace orva::time_integration_test
