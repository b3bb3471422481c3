// The equilibrium search of the static program: 1,000 pseudo-time steps of two bodies on linear
// springs without added damping, so that they oscillate to the step limit. The rate counter
// is steps per CPU second; "allocations" counts those of one whole search (its work arrays), of
// which none may come from the steps.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "dynamics/equations_of_motion.h"
#include "dynamics/time_integration.h"
#include "runadmin/defaults_file.h"
#include "runadmin/static_batch_arguments.h"
#include "statics/equilibrium_search.h"
#include "statics/static_test_system.h"

namespace {

using orva::test_system::BodySpec;
using orva::test_system::StaticSystem;
using I32 = std::int32_t;

constexpr I32 kSteps = 1000;

void BM_EquilibriumSearch(benchmark::State& state) {
  StaticSystem sys(2'000'000);
  std::vector<BodySpec> bodies(2);
  for (I32 b = 0; b < 2; ++b) {
    BodySpec& s = bodies.at(static_cast<std::size_t>(b));
    s.mass = 15375.0f;
    s.inertia = {1.6951e6f, 0, 9.6094e6f, 0, 0, 1.0393e7f};
    s.position = {10.0f * static_cast<float>(b), 0, 0, 0.01f, 0.02f, 0.03f};
  }
  I32 ierr = 0;
  sys.build_static(bodies, {}, ierr);
  for (auto& k : orva::test_system::static_springs.k) k = {1e4, 1e4, 3e4, 1e6, 1e6, 1e6};
  for (auto& f : orva::test_system::static_springs.f0) f = {5e3, 0, -15375.0 * 9.81, 0, 0, 0};
  orva::PRPFOCAL(sys.iwa(), {}, 0, 0, ierr);
  orva::GEN_EQAMS(sys.iwa(), 0, ierr);
  orva::run_flags().DEFAULTS_BATCH = true;
  orva::StaticBatchArguments& a = orva::STATIC_BATCH_ARGUMENTS();
  a.BATCH_EQ_PERIOD = 100.0f;
  a.BATCH_EQ_POSITION_TOL = 1e-6f;
  a.BATCH_EQ_DIRECTION_TOL = 1e-6f;
  a.BATCH_EQ_TIME_STEP = 1.0f;
  a.BATCH_EQ_MAX_STEPS = kSteps;
  a.BATCH_EQ_DAMPING = 0;
  I32 ifile = 0, iresu = 0;
  std::array<I32, 2> idword{};
  const orva::StaticDialogue dia{ifile, iresu, idword};
  std::int64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    orva::STAPOS(2, sys.posini().all(), sys.state().all(),
                 sys.array<double>(orva::dynarr::STATOT).all(), 1, 0, ierr);
    const std::int64_t before = orva::allocation_probe::allocations;
    state.ResumeTiming();
    orva::EQUINT(sys.iwa(), dia, {}, 0, 0, ierr);
    allocations = orva::allocation_probe::allocations - before;
  }
  if (ierr != 0) state.SkipWithError("search failed");
  if (a.BATCH_EQUILIBRIUM_FOUND) state.SkipWithError("the search stopped early");
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["steps"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                                               benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_EquilibriumSearch)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
