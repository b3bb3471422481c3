// What the rotor benchmarks share: evaluations timed with an allocation count, and the best of
// alternating rounds of a small and a doubled rotor, so a load on the machine meets both.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "base/allocation_probe_new.h"

namespace orva::rotor_bench {

// Times `rotor.step()`; the run fails when a step fails or allocates.
template <class Rotor>
void time_steps(benchmark::State& state, Rotor& rotor) {
  bool ok = rotor.step();
  std::int64_t allocations = 0;
  for (auto _ : state) {
    allocations += orva::allocation_probe::count([&] { ok = rotor.step() && ok; });
    benchmark::DoNotOptimize(rotor.loads());
  }
  if (!ok) state.SkipWithError("the evaluation failed");
  if (allocations != 0) state.SkipWithError("an evaluation allocated");
}

// Seconds per evaluation of one round of `n` evaluations.
template <class Rotor>
double seconds_per_step(Rotor& rotor, int n) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) rotor.step();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count() / n;
}

// The time of the large rotor over the small one's, the best of nine alternating rounds.
template <class Rotor>
double best_time_ratio(Rotor& small, Rotor& large, int steps_per_round) {
  double best_small = 1e30, best_large = 1e30;
  for (int round = 0; round < 9; ++round) {
    best_small = std::min(best_small, seconds_per_step(small, steps_per_round));
    best_large = std::min(best_large, seconds_per_step(large, steps_per_round));
  }
  return best_large / best_small;
}

}  // namespace orva::rotor_bench
