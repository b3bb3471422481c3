// The co-simulation's per-step exchange for 10 bodies (5 exported, 5 driven by the federation)
// against a federation that answers at once: before the step (mode 1) and after it (mode 2: the
// bodies received and sent, the time advance). What the bridge itself costs is not measured.
// The budget is 5 microseconds per body and step (reported as us_per_body_step); any allocation
// after the set-up fails the run. Beside it, the placing of 50 controllable connections at every
// evaluation of the body update (four per step), half of them with a multiple wire attached.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "cosim/hla_connections.h"
#include "cosim/hla_setup.h"
#include "cosim/hla_test_records.h"
#include "cosim/hla_test_system.h"
#include "cosim/hla_updates.h"
#include "extlink/hla_test_federation.h"

namespace {

using I32 = std::int32_t;
constexpr I32 kBodies = 10;
constexpr I32 kSteps = 1000;
constexpr double kBudgetMicroseconds = 5.0;

void BM_CosimStep(benchmark::State& state) {
  std::vector<orva::hla_test_system::BodySpec> bodies;
  for (I32 b = 1; b <= kBodies; ++b) {
    const bool exported = b <= kBodies / 2;
    bodies.push_back({(exported ? "SHIP" : "TUG") + std::to_string(b), exported, !exported,
                      exported ? 1 : 4});
  }
  orva::hla_test_system::HlaTestSystem system(bodies);
  system.held_state();  // the run's held state, which the exchange after a step works on
  orva::hla_testing::NullFederation federation;
  I32 ierr = 0;
  orva::INIT_HLA_COM(system.iwa(), 0.1f, 0.0f, 1, 0, ierr);
  if (ierr != 0) {
    state.SkipWithError("set-up failed");
    return;
  }
  std::int64_t allocations = 0;
  I32 n = 0;
  for (auto _ : state) {
    allocations += orva::allocation_probe::count([&] {
      for (I32 k = 1; k <= kSteps && ierr == 0; ++k) {
        ++n;
        orva::ORVA_HLA_UPDATES(n, 0.1, system.iwa(), k, 1, 0, ierr);
        orva::ORVA_HLA_UPDATES(n, 0.1, system.iwa(), k, 2, 0, ierr);
      }
    });
  }
  if (ierr != 0) state.SkipWithError("exchange failed");
  if (allocations != 0) state.SkipWithError("allocations after the set-up");
  const double body_steps = static_cast<double>(state.iterations()) * kSteps * kBodies;
  state.counters["us_per_body_step"] = benchmark::Counter(
      body_steps * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["budget_us"] = kBudgetMicroseconds;
}

constexpr I32 kPoints = 50;
constexpr I32 kSubsteps = 4;

void BM_CtrlconStep(benchmark::State& state) {
  using orva::hla_test_records::Records;
  namespace kp = orva::sysdb::kcpt;
  namespace kc = orva::sysdb::kcpl;
  Records r(1, kPoints, kPoints);
  r.rcpl.assign(static_cast<std::size_t>(10 * kPoints), 0.0);
  for (I32 j = 1; j <= kPoints; ++j) {
    r.point(j)(kp::kBody) = 1;
    r.point(j)(kp::kPointControl) = 1;
    r.point(j)(kp::kCoupling) = j;
    r.coupling(j)(kc::kType) = j % 2 == 0 ? kc::kMultipleWire : kc::kSimpleWire;
    r.coupling(j)(kc::kRealStart) = 10 * (j - 1) + 1;
  }
  orva::HlaConnectionState& c = orva::hla_connection_state();
  c.positions.assign(static_cast<std::size_t>(6 * kPoints), 1.0);
  c.velocities.assign(static_cast<std::size_t>(6 * kPoints), 0.5);
  I32 ierr = 0;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    allocations += orva::allocation_probe::count([&] {
      for (I32 k = 1; k <= kSteps; ++k) {
        for (I32 l = 1; l <= kSubsteps; ++l) {
          orva::HLA_CTRLCON_STEP(Records::kNikcpt, r.kcpt, r.rcpt, r.isys, r.kcpl, r.rcpl, 0.1, l,
                                 kSubsteps, ierr);
        }
      }
    });
    benchmark::DoNotOptimize(r.rcpt.data());
  }
  if (allocations != 0) state.SkipWithError("allocations while placing the points");
  const double point_evaluations =
      static_cast<double>(state.iterations()) * kSteps * kSubsteps * kPoints;
  state.counters["ns_per_point"] = benchmark::Counter(
      point_evaluations * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_CosimStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlconStep)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
