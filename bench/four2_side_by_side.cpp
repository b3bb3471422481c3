// FOUR2 beside a single-precision FFT library (FFTW, complex, in place, planned once), timed in
// one process, interleaved, at 2^10, 2^12, 2^16 and 2^20 points: the medians of many
// repetitions, their ratio (ours / reference) and both transforms' relative rms error against a
// double-precision transform.
//
// Usage: four2_side_by_side [repetitions]
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "signal/fft.h"

namespace {

using Clock = std::chrono::steady_clock;
using cplx = std::complex<double>;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 == 1 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

// Double-precision radix-2 transform with exp(-2 pi i jk/n), unscaled.
std::vector<cplx> reference_dft(const std::vector<float>& x) {
  const std::size_t n = x.size() / 2;
  std::vector<cplx> a(n);
  for (std::size_t j = 0; j < n; ++j) a[j] = cplx(x[2 * j], x[2 * j + 1]);
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  const double pi = std::acos(-1.0);
  for (std::size_t span = 2; span <= n; span <<= 1) {
    for (std::size_t i = 0; i < n; i += span) {
      for (std::size_t k = 0; k < span / 2; ++k) {
        const cplx w = std::polar(1.0, -2.0 * pi * static_cast<double>(k) / span);
        const cplx u = a[i + k], v = a[i + k + span / 2] * w;
        a[i + k] = u + v;
        a[i + k + span / 2] = u - v;
      }
    }
  }
  return a;
}

double rms_error(const float* got, const std::vector<cplx>& want, double scale) {
  double err = 0, norm = 0;
  for (std::size_t k = 0; k < want.size(); ++k) {
    err += std::norm(cplx(got[2 * k], got[2 * k + 1]) * scale - want[k]);
    norm += std::norm(want[k]);
  }
  return std::sqrt(err / norm);
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 101;
  std::printf("%8s  %11s %11s %6s  %10s %10s\n", "points", "ours us", "ref us", "ratio", "ours rms",
              "ref rms");
  for (const int log2n : {10, 12, 16, 20}) {
    const int n = 1 << log2n;
    std::mt19937 gen(42);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> input(2 * static_cast<std::size_t>(n));
    for (float& v : input) v = dist(gen);

    std::vector<float> ours = input;
    auto* buf = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * n));
    fftwf_plan plan = fftwf_plan_dft_1d(n, buf, buf, FFTW_FORWARD, FFTW_MEASURE);
    fftwf_plan back = fftwf_plan_dft_1d(n, buf, buf, FFTW_BACKWARD, FFTW_MEASURE);
    const std::int32_t dims[] = {n};
    std::int32_t ierr = 0;

    // Accuracy on the same input, both forward (ours scaled by 1/sqrt(n), theirs not).
    const std::vector<cplx> want = reference_dft(input);
    orva::FOUR2(ours, dims, 1, -1, 1, 0, ierr);
    std::copy(input.begin(), input.end(), reinterpret_cast<float*>(buf));
    fftwf_execute(plan);
    const double ours_rms = rms_error(ours.data(), want, std::sqrt(static_cast<double>(n)));
    const double ref_rms = rms_error(reinterpret_cast<const float*>(buf), want, 1.0);

    // Each timing covers pairs of forward and backward transforms, few enough that the
    // reference's unscaled values stay far from overflow; the input is restored in between.
    const int calls = n <= 4096 ? 16 : 2;
    std::vector<double> t_ours, t_ref;
    for (int r = 0; r < reps; ++r) {
      for (int side = 0; side < 2; ++side) {
        const auto t0 = Clock::now();
        if ((side + r) % 2 == 0) {
          for (int c = 0; c < calls; ++c) orva::FOUR2(ours, dims, 1, c % 2 ? 1 : -1, 1, 0, ierr);
          t_ours.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / calls);
        } else {
          for (int c = 0; c < calls; ++c) fftwf_execute(c % 2 ? back : plan);
          t_ref.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / calls);
          std::copy(input.begin(), input.end(), reinterpret_cast<float*>(buf));
        }
      }
    }
    const double to = median(t_ours) * 1e6, tr = median(t_ref) * 1e6;
    std::printf("%8d  %11.2f %11.2f %6.2f  %10.2e %10.2e\n", n, to, tr, to / tr, ours_rms, ref_rms);
    std::fflush(stdout);
    fftwf_destroy_plan(back);
    fftwf_destroy_plan(plan);
    fftwf_free(buf);
  }
  return 0;
}
