// The difference-frequency force series of one direction pair from an evaluated quadratic
// transfer function (QTFFOR): 4,000 wave components at NT 2^14 through a 40 x 40 QTF resampled
// on 200 x 200 nodes. Counters: the time per call and the allocations made inside it (none
// expected).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "base/allocation_probe_new.h"
#include "waves/quadratic_transfer.h"

namespace {

using I32 = std::int32_t;
using C = std::complex<float>;
namespace probe = orva::allocation_probe;

constexpr I32 kNt = 1 << 14, kBins = kNt / 2 + 1, kNw = 4000, kFirst = 40, kNfr = 40, kNq = 200;
constexpr float kDw = 0.0005f;

void BM_QtfDifferenceForce(benchmark::State& state) {
  std::vector<C> a;
  for (I32 k = 0; k < kNw; ++k) a.push_back(std::polar(1.0f + 0.001f * k, 0.37f * k));
  std::vector<float> freqs;
  for (I32 j = 0; j < kNfr; ++j) freqs.push_back(0.03f + 0.06f * static_cast<float>(j));
  std::vector<C> eval;
  for (I32 i = 0; i < kNfr; ++i) {
    for (I32 d = 0; d < kNfr; ++d) eval.push_back(C(1.0f + 0.01f * (i + d), 0.02f * (d - i)));
  }
  std::vector<C> grid(kNq * kNq), out(kBins);
  I32 ierr = 0;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    I32 last = kFirst + kNw;
    allocations += probe::count([&] {
      orva::QTFFOR(a, 1, 1, 1, kFirst, kBins, eval, freqs, kNfr, kFirst + 1, last, 1, kDw, out,
                   kNq, grid, 0, ierr);
    });
  }
  if (ierr < 0) state.SkipWithError("the call failed");
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_QtfDifferenceForce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
