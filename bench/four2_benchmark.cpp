// Times FOUR2 on complex sequences of 2^10, 2^12, 2^16 and 2^20 points. Built with
// ORVA_BENCH_FFTW (and fftw3f linked) it times FFTW's single-precision in-place transform of
// the same lengths beside it, for comparison only; FFTW is never linked into the programs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "signal/fft.h"

#ifdef ORVA_BENCH_FFTW
#include <fftw3.h>
#endif

namespace {

std::vector<float> random_complex(std::size_t n) {
  std::mt19937 gen(42);
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  std::vector<float> v(2 * n);
  for (float& x : v) x = dist(gen);
  return v;
}

void BM_Four2Complex(benchmark::State& state) {
  const std::int32_t n = std::int32_t{1} << state.range(0);
  std::vector<float> data = random_complex(static_cast<std::size_t>(n));
  const std::int32_t dims[] = {n};
  std::int32_t ierr = 0;
  for (auto _ : state) {
    orva::FOUR2(data, dims, 1, -1, 1, 0, ierr);
    benchmark::DoNotOptimize(data.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Four2Complex)->Arg(10)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_Four2Real(benchmark::State& state) {
  const std::int32_t n = std::int32_t{1} << state.range(0);
  std::vector<float> data = random_complex(static_cast<std::size_t>(n / 2 + 1));
  const std::int32_t dims[] = {n};
  std::int32_t ierr = 0;
  for (auto _ : state) {
    orva::FOUR2(data, dims, 1, -1, 0, 0, ierr);  // forward to half-complex
    orva::FOUR2(data, dims, 1, 1, -1, 0, ierr);  // and back, so the data stay the same size
    benchmark::DoNotOptimize(data.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Four2Real)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMicrosecond);

#ifdef ORVA_BENCH_FFTW
void BM_FftwComplex(benchmark::State& state) {
  const int n = 1 << state.range(0);
  std::vector<float> data = random_complex(static_cast<std::size_t>(n));
  auto* buf = reinterpret_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * n));
  fftwf_plan plan = fftwf_plan_dft_1d(n, buf, buf, FFTW_FORWARD, FFTW_MEASURE);
  for (int i = 0; i < n; ++i) {
    buf[i][0] = data[2 * i];
    buf[i][1] = data[2 * i + 1];
  }
  for (auto _ : state) {
    fftwf_execute(plan);
    benchmark::DoNotOptimize(buf);
  }
  state.SetItemsProcessed(state.iterations() * n);
  fftwf_destroy_plan(plan);
  fftwf_free(buf);
}
BENCHMARK(BM_FftwComplex)->Arg(10)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
