// In-place transposition of a large complex transfer-function table, and double-precision table
// interpolation as the force and line routines call it.
#include <benchmark/benchmark.h>

#include <complex>
#include <cstdint>
#include <vector>

#include "numerics/direction_tables.h"
#include "signal/interpolation.h"

namespace {

void BM_CtransComplexTable(benchmark::State& state) {
  const std::int32_t n = 2000, m = 360;
  std::vector<std::complex<float>> table(static_cast<std::size_t>(n) * m);
  for (std::size_t k = 0; k < table.size(); ++k) table[k] = {float(k), 0.5f};
  std::int32_t ierr = 0;
  bool flip = false;
  for (auto _ : state) {
    // Transposing back and forth keeps the table's shape from one round to the next.
    if (flip) {
      orva::CTRANS(table, m, n, 0, ierr);
    } else {
      orva::CTRANS(table, n, m, 0, ierr);
    }
    flip = !flip;
    benchmark::DoNotOptimize(table.data());
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t{n} * m);
}
BENCHMARK(BM_CtransComplexTable)->Unit(benchmark::kMillisecond);

void BM_DpLint1(benchmark::State& state) {
  const std::int32_t n = 1000;
  std::vector<double> x(n), y(n);
  for (std::int32_t i = 0; i < n; ++i) {
    x[i] = 0.1 * i;
    y[i] = x[i] * x[i];
  }
  double xv = 0.0, yv = 0.0, slope = 0.0;
  std::int32_t ierr = 0;
  for (auto _ : state) {
    xv += 0.0371;
    if (xv > 100.0) xv -= 100.0;
    orva::DP_LINT1(x, y, n, n, xv, yv, slope, 0, ierr);
    benchmark::DoNotOptimize(yv);
    benchmark::DoNotOptimize(slope);
  }
}
BENCHMARK(BM_DpLint1);

}  // namespace

BENCHMARK_MAIN();
