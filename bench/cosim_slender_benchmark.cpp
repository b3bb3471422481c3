// The per-evaluation refresh and send of a general-line system of 80 elements (8 lines of 10)
// against a federation that answers at once: the node coordinates and mean end tensions copied
// into the shared buffers (UPD_GLS_RESPONSES), then both attributes and the object's updates
// sent. The buffers are sized once, as the co-simulation set-up sizes them after registration;
// any allocation after that fails the run. Budget: 2 microseconds per line (us_per_line).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <vector>

#include "base/allocation_probe_new.h"
#include "extlink/hla_objects.h"
#include "extlink/hla_test_federation.h"

namespace {

using I32 = std::int32_t;
constexpr I32 kLines = 8;
constexpr I32 kElements = 80;
constexpr I32 kNodes = 81;
constexpr I32 kEvaluations = 1000;
constexpr double kBudgetMicroseconds = 2.0;

void BM_GeneralLineRefresh(benchmark::State& state) {
  orva::hla_testing::NullFederation federation;
  orva::HlaObjects& o = orva::hla_objects();
  o.HLA_FORCE_FACTOR = 1000.0f;
  o.attributes.node_coordinates = 1;
  o.attributes.element_results = 2;
  o.slender_maxima = {kLines, kLines, kElements, kNodes};
  o.size_slender_buffers();
  std::vector<double> x(3 * kNodes), fel(6 * kElements);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.5 * static_cast<double>(i);
  for (std::size_t i = 0; i < fel.size(); ++i) fel[i] = 100.0 + static_cast<double>(i % 7);
  I32 ierr = 0;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    allocations += orva::allocation_probe::count([&] {
      for (I32 k = 1; k <= kEvaluations && ierr == 0; ++k) {
        orva::UPD_GLS_RESPONSES(x, fel, kNodes, kElements, 1, o.line_nodes, o.line_results, 0,
                                ierr);
        if (ierr == 0) {
          orva::hla_publish_slender(
              7, std::span<const double>(o.line_nodes).first(3 * kNodes),
              std::span<const double>(o.line_results).first(kElements), ierr);
        }
      }
    });
    benchmark::DoNotOptimize(o.line_results.data());
  }
  if (ierr != 0) state.SkipWithError("refresh failed");
  if (allocations != 0) state.SkipWithError("allocations after the set-up");
  const double lines = static_cast<double>(state.iterations()) * kEvaluations * kLines;
  state.counters["us_per_line"] = benchmark::Counter(
      lines * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["budget_us"] = kBudgetMicroseconds;
}

}  // namespace

BENCHMARK(BM_GeneralLineRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
