// Times the current query as force models and cable nodes ask it: a shear profile of 20
// levels, and a current along 5 vertical lines of 10 levels each, at a new point each time.
// The "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/allocation_probe_new.h"
#include "fields/felkor.h"

namespace {

namespace probe = orva::allocation_probe;
namespace felkor = orva::FELKOR;

// Asks the field at a point that moves down the water column and across the plane.
void query_loop(benchmark::State& state) {
  std::int64_t step = 0;
  const std::int64_t before = probe::allocations;
  for (auto _ : state) {
    const float s = static_cast<float>(step % 1000);
    float ux = 0, uy = 0, uz = 0;
    std::int32_t ierr = 0;
    felkor::GET_CURRENT(0.05f * s - 5.0f, 0.02f * s, -0.11f * s, 0.1f * s, ux, uy, uz, ierr);
    benchmark::DoNotOptimize(ux + uy + uz + static_cast<float>(ierr));
    ++step;
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before);
}

void BM_ShearProfile20(benchmark::State& state) {
  constexpr std::int32_t n = 20;
  std::vector<float> prof(3 * n);
  for (std::int32_t k = 0; k < n; ++k) {
    prof[k] = -5.0f * static_cast<float>(k);
    prof[n + k] = 1.0f - 0.04f * static_cast<float>(k);
    prof[2 * n + k] = 0.02f * static_cast<float>(k);
  }
  std::int32_t ierr = 0;
  felkor::SET_CURRENT(1, n, prof, 0, {}, {}, {}, {}, {}, ierr);
  if (ierr != 0) state.SkipWithError("the profile was refused");
  query_loop(state);
}
BENCHMARK(BM_ShearProfile20);

void BM_LineCurrent5x10(benchmark::State& state) {
  constexpr std::int32_t lines = 5, levels = 10, n = lines * levels;
  std::vector<std::int32_t> lineptr(lines + 1);
  std::vector<float> linexy(2 * lines), dir(n), speed(2 * n), zlev(n);
  for (std::int32_t l = 0; l < lines; ++l) {
    lineptr[l] = l * levels + 1;
    linexy[2 * l] = 25.0f * static_cast<float>(l);
    linexy[2 * l + 1] = 10.0f * std::sin(static_cast<float>(l));
    for (std::int32_t k = 0; k < levels; ++k) {
      const std::int32_t i = l * levels + k;
      dir[i] = 0.1f * static_cast<float>(l + k);
      speed[i] = 1.0f - 0.05f * static_cast<float>(k);
      speed[n + i] = 0.01f;
      zlev[i] = -(40.0f + 5.0f * static_cast<float>(l)) * static_cast<float>(k) / (levels - 1);
    }
  }
  lineptr[lines] = n + 1;
  std::int32_t ierr = 0;
  felkor::SET_CURRENT(2, n, {}, lines, lineptr, dir, speed, zlev, linexy, ierr);
  if (ierr != 0) state.SkipWithError("the lines were refused");
  query_loop(state);
}
BENCHMARK(BM_LineCurrent5x10);

}  // namespace
