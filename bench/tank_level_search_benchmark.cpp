// The level search of the box-and-cone tank model as the time-dependent masses ask for it at
// every force evaluation: two built tanks of five portions each (boxes, a subtracted box and
// cones along and across the tank), at a new heel and trim each call. Counters: "allocations"
// must read 0; "cached_over_build" is the mean cached call of a tank over its building call
// (which integrates every portion and searches once), measured in the same run: it must stay
// under 0.5.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "base/allocation_probe_new.h"
#include "base/views.h"
#include "tanks/tank_entry.h"

namespace {

namespace probe = orva::allocation_probe;
using Clock = std::chrono::steady_clock;

using Portion = std::array<float, 7>;

struct TankSpec {
  std::array<std::int32_t, 5> type, add;
  std::array<Portion, 5> portions;
  float mass;
};

// Box: x min, x max, z min, y max, z max, y min; cone: start x, y, z, axis, length, radii.
const std::array<TankSpec, 2> kTanks = {{
    {{2, 2, 1, 1, 2},
     {1, -1, 1, 1, 1},
     {Portion{0, 12, 0, 4, 6, -4, 0},    // box across the centre plane
      Portion{4, 6, 0, 1, 2, -1, 0},     // subtracted box inside it
      Portion{12, 0, 2, 1, 4, 2, 1.5f},  // cone along x at the fore end
      Portion{3, 2, 6, 3, 2, 1, 1},      // upright cylinder on top
      Portion{-3, 0, 0, -1, 3, -3, 0}},  // box on the negative side aft
     250.0f},
    {{1, 2, 1, 2, 2},
     {1, 1, 1, -1, 1},
     {Portion{20, -3, 1, 2, 6, 1, 1},    // cylinder across the tank
      Portion{20, 30, 0, 3, 4, -3, 0},   // box across the centre plane
      Portion{25, 3, 2, 1, 8, 1, 0.5f},  // cone along x, off the centre plane
      Portion{22, 24, 0, 1, 1, 0, 0},    // subtracted, on the positive side
      Portion{30, 33, 0, 2, 3, -2, 0}},
     120.0f},
}};

std::int32_t call(std::int32_t itank, std::int32_t ibuilt, float trim, float heel,
                  std::array<float, 3>& cog) {
  const TankSpec& t = orva::View1<const TankSpec>(kTanks)(itank);
  std::array<float, 35> posdim{};
  const orva::Matrix1<float> pos(posdim.data(), 7, 5);
  for (std::int32_t i = 1; i <= 5; ++i) {
    const orva::View1<const float> p(orva::View1<const Portion>(t.portions)(i));
    for (std::int32_t k = 1; k <= 7; ++k) pos(k, i) = p(k);
  }
  float totvol = 0.0f;
  std::int32_t ierr = 0;
  orva::CALCCOG5(itank, 2, ibuilt, 5, 5, t.mass, 1.0f, 5, trim, heel, t.type, t.add, posdim, cog,
                 totvol, 6, ierr);
  return ierr;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_TankLevelSearch(benchmark::State& state) {
  std::array<float, 3> cog{};
  std::array<double, 2> build_time{};
  const orva::View1<double> build(build_time);
  for (std::int32_t t = 1; t <= 2; ++t) {
    const Clock::time_point start = Clock::now();
    if (call(t, 0, 2.0f, 5.0f, cog) != 0) {
      state.SkipWithError("a tank build failed");
      return;
    }
    build(t) = seconds(Clock::now() - start);
  }
  std::int64_t step = 0;
  std::array<double, 2> cached_time{};
  std::array<std::int64_t, 2> call_count{};
  const orva::View1<double> cached(cached_time);
  const orva::View1<std::int64_t> calls(call_count);
  std::int32_t ierr = 0;
  const std::int64_t before = probe::allocations;
  for (auto _ : state) {
    const double s = 0.05 * static_cast<double>(step);
    const std::int32_t t = 1 + static_cast<std::int32_t>(step % 2);
    const auto trim = static_cast<float>(5.0 * std::sin(0.7 * s));
    const auto heel = static_cast<float>(15.0 * std::sin(s));
    const Clock::time_point start = Clock::now();
    ierr |= call(t, 1, trim, heel, cog);
    cached(t) += seconds(Clock::now() - start);
    ++calls(t);
    benchmark::DoNotOptimize(cog.data());
    ++step;
  }
  const std::int64_t allocated = probe::allocations - before;
  state.counters["allocations"] = static_cast<double>(allocated);
  double worst = 0.0;
  for (std::int32_t t = 1; t <= 2; ++t) {
    if (calls(t) == 0) continue;
    const double ratio = cached(t) / static_cast<double>(calls(t)) / build(t);
    worst = ratio > worst ? ratio : worst;
  }
  state.counters["cached_over_build"] = worst;
  if (ierr != 0) state.SkipWithError("a cached call failed");
  if (allocated != 0) state.SkipWithError("a cached call allocated");
  if (worst >= 0.5) state.SkipWithError("a cached call costs half a build or more");
}
BENCHMARK(BM_TankLevelSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
