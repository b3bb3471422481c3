// The time-series analysis kernels on 2^20 samples: PPROTS as the spectrum (smoothing 8) and as
// the statistics with 40 classes, each one analysis (accumulate and finalise) per iteration,
// the series copied in first since the kernels overwrite it. Beside them FOUR2 forward and
// back on the same length, as four2_benchmark runs it, for the budget: the spectrum within 2
// times FOUR2, the statistics within 2 times the spectrum. The "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "base/allocation_probe_new.h"
#include "postproc/analysis_kernels.h"
#include "signal/fft.h"

namespace {

using I32 = std::int32_t;
namespace probe = orva::allocation_probe;
constexpr I32 kLog2 = 20;
constexpr I32 kN = I32{1} << kLog2;
constexpr float kDt = 0.1f;

// A sea-state-like record: a few swell lines over noise, with an offset.
const std::vector<float>& record() {
  static const std::vector<float> x = [] {
    std::vector<float> v(kN);
    std::mt19937 gen(42);
    std::normal_distribution<float> noise(0.0f, 0.5f);
    for (I32 j = 0; j < kN; ++j) {
      const double t = j * static_cast<double>(kDt);
      v[j] = static_cast<float>(1.5 + std::sin(0.6 * t) + 0.5 * std::sin(1.1 * t + 0.3)) +
             noise(gen);
    }
    return v;
  }();
  return x;
}

struct Analysis {
  std::vector<float> x = std::vector<float>(kN + 2), work = std::vector<float>(3 * kN);
  std::vector<float> frq = std::vector<float>(kN / 2 + 1), spec = frq;
  std::vector<float> mid = std::vector<float>(orva::kMaxClasses);
  std::vector<float> dens = mid, dmin = mid, dmax = mid, cum = mid, cmin = mid, cmax = mid;
  std::vector<float> stat = std::vector<float>(5), smin = std::vector<float>(8), smax = smin;
  std::vector<float> resp = std::vector<float>(7), mom = std::vector<float>(5);
  I32 ns = 0;

  I32 run(I32 mode, I32 msm, I32 ncl) {
    std::copy(record().begin(), record().end(), x.begin());
    I32 cs = 0, cp = 0, ierr = 0;
    for (I32 iop : {0, 1}) {
      orva::PPROTS(iop, cs, cp, mode, 1, kN, 0, msm, ncl, -3.0f, 3.0f, kDt, x, mid, dens, dmin,
                   dmax, cum, cmin, cmax, stat, smin, smax, ns, frq, spec, resp, mom, work, 0,
                   ierr);
      if (ierr != 0) return ierr;
    }
    return 0;
  }
};

void analyse(benchmark::State& state, I32 mode, I32 msm, I32 ncl) {
  Analysis a;
  if (a.run(mode, msm, ncl) != 0) {  // also the transform's first use of its length
    state.SkipWithError("the analysis failed");
    return;
  }
  const std::int64_t before = probe::allocations;
  I32 ierr = 0;
  for (auto _ : state) {
    ierr = a.run(mode, msm, ncl);
    benchmark::DoNotOptimize(a.spec.data());
    benchmark::DoNotOptimize(a.dens.data());
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before);
  state.SetItemsProcessed(state.iterations() * kN);
  if (ierr != 0) state.SkipWithError("the analysis failed");
}

void BM_PprotsSpectrumMsm8(benchmark::State& state) { analyse(state, 3, 8, 0); }
BENCHMARK(BM_PprotsSpectrumMsm8)->Unit(benchmark::kMillisecond);

void BM_PprotsStatistics40Classes(benchmark::State& state) { analyse(state, 2, 0, 40); }
BENCHMARK(BM_PprotsStatistics40Classes)->Unit(benchmark::kMillisecond);

// FOUR2 of real data forward and back, as four2_benchmark's BM_Four2Real at 2^20.
void BM_Four2RealSameLength(benchmark::State& state) {
  std::vector<float> data(kN + 2);
  std::copy(record().begin(), record().end(), data.begin());
  const std::array<I32, 1> dims = {kN};
  I32 ierr = 0;
  for (auto _ : state) {
    orva::FOUR2(data, dims, 1, -1, 0, 0, ierr);
    orva::FOUR2(data, dims, 1, 1, -1, 0, ierr);
    benchmark::DoNotOptimize(data.data());
  }
  state.SetItemsProcessed(state.iterations() * kN);
  if (ierr != 0) state.SkipWithError("the transform failed");
}
BENCHMARK(BM_Four2RealSameLength)->Unit(benchmark::kMillisecond);

}  // namespace
