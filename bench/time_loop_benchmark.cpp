// The whole time loop of the dynamic program for 2 bodies on linear springs and dampers over
// 10,000 steps of 0.1 s (RK2, blocks of 1000 steps), with its block transfers to the time-series
// file and its progress lines (on a print file). The rate counter is simulated seconds per CPU
// second; allocations are counted over the whole loop (the progress lines and the block transfers
// make a few per block of 1000 steps, the steps none), and one per 20 steps or more fails the run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "dynamics/integration_test_run.h"
#include "dynamics/pregenerated_data.h"
#include "dynamics/time_loop.h"
#include "store/file_opener.h"

namespace {

using orva::test_system::BodySpec;
using orva::test_system::IntegrationRun;
using orva::test_system::RunSpec;
using I32 = std::int32_t;

constexpr I32 kSteps = 10'000;
constexpr I32 kPrintUnit = 30;

void BM_TimeLoop(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orva_time_loop_bench";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  RunSpec spec;
  spec.intmet = 2;
  spec.dt = 0.1f;
  spec.nsteps = kSteps;
  spec.nblk = 1000;
  std::int64_t allocations = 0;
  I32 ierr = 0;
  for (auto _ : state) {
    state.PauseTiming();
    orva::units().close(orva::ISETMC(orva::mc::kTimeSeriesUnit));
    orva::units().close(orva::ISETMC(orva::mc::kPregeneratedUnit));
    orva::units().close(kPrintUnit);
    IntegrationRun run(2'000'000);
    std::vector<BodySpec> bodies(2);
    for (I32 b = 0; b < 2; ++b) {
      BodySpec& s = bodies.at(static_cast<std::size_t>(b));
      s.mass = 15375.0f;
      s.inertia = {1.6951e6f, 0, 9.6094e6f, 0, 0, 1.0393e7f};
      s.position = {static_cast<float>(b), 0, 1, 0.01f, 0.02f, 0.03f};
    }
    run.prepare(bodies, spec, ierr);
    for (auto& f : orva::test_system::linear_forces.k) f = {1e4, 1e4, 1e5, 1e6, 1e6, 1e6};
    for (auto& f : orva::test_system::linear_forces.b) f = {1e3, 1e3, 1e3, 1e4, 1e4, 1e4};
    run.define_array<I32>(orva::sysdb::ipdms::kFileNames, 100, ierr);
    const auto ipar = orva::layout::record_view(orva::dynarr::intint::kLayout,
                                                run.array<I32>(orva::dynarr::kIntegrationInts));
    std::array<I32, orva::keyed::kKeyWords> key{};
    std::vector<float> zero(static_cast<std::size_t>(spec.nblk), 0.0f);
    orva::FILOPN("bench.lis", kPrintUnit, 1, 0, 1, 0, 0, 0, 0, ierr);
    orva::TsfOpening opening{3, 2, "B1", "B1", 0, 0, 1, kPrintUnit, kPrintUnit};
    std::string fname(60, ' ');
    orva::CRETSF(key, run.array<I32>(orva::dynarr::kTsfEntries).all(),
                 ipar(orva::intpar::kChannels), ipar(orva::intpar::kBlocks), opening, fname,
                 run.array<I32>(orva::sysdb::ipdms::kFileNames).all(), spec.nblk, zero, ierr);
    orva::FILOPN("pre-B1-B1.qel", orva::ISETMC(orva::mc::kPregeneratedUnit), 1, 30, 2, 0, 0, 0, 0,
                 ierr);
    orva::WRIPRE(run.iwa(), kPrintUnit, ierr);
    if (ierr != 0) break;
    state.ResumeTiming();
    allocations += orva::allocation_probe::count([&] {
      orva::TIMINT(run.iwa(), key, orva::RunOutput{1, kPrintUnit, kPrintUnit, false}, ierr);
    });
  }
  if (ierr != 0) state.SkipWithError("time loop failed");
  const double steps = static_cast<double>(state.iterations()) * kSteps;
  if (static_cast<double>(allocations) >= steps / 20) state.SkipWithError("allocations per step");
  state.counters["allocations_per_step"] = static_cast<double>(allocations) / steps;
  state.counters["simulated_s"] =
      benchmark::Counter(steps * spec.dt, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_TimeLoop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
