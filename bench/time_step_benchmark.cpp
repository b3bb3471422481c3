// One time step of the dynamic program (RK2, and Newmark with three correctors) for 1, 2 and 10
// uncoupled bodies on linear springs and dampers, DT 0.1. The rate counter is simulated seconds
// per CPU second. An allocation made during the timed steps fails the run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "base/allocation_probe_new.h"
#include "dynamics/integration_test_run.h"
#include "dynamics/time_integration.h"
#include "runadmin/run_views.h"

namespace {

using orva::test_system::BodySpec;
using orva::test_system::IntegrationRun;
using orva::test_system::RunSpec;
using I32 = std::int32_t;

void BM_Step(benchmark::State& state) {
  const I32 nbdy = static_cast<I32>(state.range(0));
  RunSpec spec;
  spec.intmet = static_cast<I32>(state.range(1));
  spec.niter = 3;
  spec.dt = 0.1f;
  spec.nblk = 1000;
  IntegrationRun run(2'000'000);
  std::vector<BodySpec> bodies(static_cast<std::size_t>(nbdy));
  for (I32 b = 0; b < nbdy; ++b) {
    BodySpec& s = bodies.at(static_cast<std::size_t>(b));
    s.mass = 15375.0f;
    s.inertia = {1.6951e6f, 0, 9.6094e6f, 0, 0, 1.0393e7f};
    s.position = {static_cast<float>(b), 0, 0, 0.01f, 0.02f, 0.03f};
  }
  I32 ierr = 0;
  run.prepare(bodies, spec, ierr);
  for (auto& f : orva::test_system::linear_forces.k) f = {1e4, 1e4, 1e5, 1e6, 1e6, 1e6};
  for (auto& f : orva::test_system::linear_forces.b) f = {1e3, 1e3, 1e3, 1e4, 1e4, 1e4};
  I32 n = 1;
  const orva::RunViews views = orva::make_run_views(run.iwa());
  orva::STEP(views, n, 1, 0, 0, ierr);
  const std::int64_t before = orva::allocation_probe::allocations;
  for (auto _ : state) {
    ++n;
    orva::STEP(views, n, (n - 1) % spec.nblk + 1, 0, 0, ierr);
    benchmark::DoNotOptimize(run.array<double>(orva::dynarr::STATE).data());
  }
  if (ierr != 0) state.SkipWithError("step failed");
  if (orva::allocation_probe::allocations != before) state.SkipWithError("allocation in the loop");
  state.counters["simulated_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * spec.dt,
                         benchmark::Counter::kIsRate);
}

}  // namespace

// Arguments: bodies, method (2 Runge-Kutta, 3 Newmark with three correctors).
BENCHMARK(BM_Step)->ArgsProduct({{1, 2, 10}, {2, 3}});

BENCHMARK_MAIN();
