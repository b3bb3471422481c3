// The mean wave drift force as both force sums call it at every evaluation: a JONSWAP sea
// spread over 11 directions, integrated on the force sums' grid of 1000 points of 0.02 rad/s,
// with the central-difference heading derivative. It must not allocate: a counting operator
// new watches the timed loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "base/allocation_probe_new.h"
#include "waves/drift_force.h"

namespace {

void BM_Wavf2aSpreadSea(benchmark::State& state) {
  constexpr float kPi = 3.1415927f;
  constexpr std::int32_t kDirections = 11, kFreq = 1000;
  // A drift coefficient table every 15 degrees and at 40 frequencies.
  std::vector<float> dirt, frt, coef;
  for (int d = 0; d <= 360; d += 15) dirt.push_back(static_cast<float>(d) * kPi / 180.0f);
  for (int k = 0; k < 40; ++k) frt.push_back(0.1f + 0.08f * static_cast<float>(k));
  for (float w : frt) {
    for (float d : dirt) coef.push_back(1000.0f * w * w * (1.0f + 0.5f * std::cos(d)));
  }
  std::vector<std::int32_t> iirwav(14, 0);
  iirwav[4] = 23;            // JONSWAP wind sea
  iirwav[5] = 1;             // cos-power spreading
  iirwav[12] = kDirections;  // over 11 directions
  const std::vector<float> wavsp = {4.0f, 10.0f, 3.3f}, wadrp = {0.4f, 2.0f};
  std::vector<float> work1(2 * kFreq), work2(5 * kDirections), work3(frt.size());
  const std::vector<float> rrewav;
  float f = 0.0f, dfdh = 0.0f, tp = 0.0f;
  std::int32_t ierr = 0;
  const std::int64_t before = orva::allocation_probe::allocations;
  for (auto _ : state) {
    orva::WAVF2A(3, 1, 0, 1, 0, 0, rrewav, iirwav, wavsp, wadrp, kFreq, work1, 0.02f, work2, work3,
                 static_cast<std::int32_t>(dirt.size()), static_cast<std::int32_t>(frt.size()),
                 dirt, frt, coef, 9.81f, 0.3f, 5.0f * kPi / 180.0f, f, dfdh, tp, 6, ierr);
    benchmark::DoNotOptimize(f);
  }
  const std::int64_t allocated = orva::allocation_probe::allocations - before;
  if (ierr != 0) state.SkipWithError("WAVF2A failed");
  if (allocated != 0) state.SkipWithError("WAVF2A allocates");
  state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(BM_Wavf2aSpreadSea);

}  // namespace
