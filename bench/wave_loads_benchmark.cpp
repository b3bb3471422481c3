// The pre-generated wave loads at NT 2^16: WAVF1 (six channels of a body's first-order force
// from a wind sea of 11 directions and 2,000 frequencies through a table of 13 directions and
// 60 frequencies) and NEWMAN (one drift channel of 2,000 components). Counters: the time per
// channel, the share of it that one FOUR2 of NT samples takes, and the allocations made inside
// the calls (none expected).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "base/allocation_probe_new.h"
#include "signal/fft.h"
#include "waves/first_order_fft.h"
#include "waves/newman_drift.h"

namespace {

using orva::FOUR2;
using orva::WAVF1;
using I32 = std::int32_t;
using C = std::complex<float>;
namespace probe = orva::allocation_probe;

// The real transform of 65,536 samples has 32,769 bins from zero frequency up. The 2,000
// components start at bin 40 and end at 2,039, well inside them.
constexpr I32 kNt = 1 << 16, kBins = kNt / 2 + 1, kNw = 2000, kFirst = 40, kDirs = 11;
constexpr I32 kTableDirs = 13, kTableFreqs = 60, kChannels = 6;
constexpr float kDt = 0.25f, kPi = 3.1415927f;
// The record lasts 65,536 x 0.25 = 16,384 s, which makes the step about 3.83e-4 rad/s.
const float kDw = 2.0f * kPi / (kNt * kDt);

// Mean time of one transform over 20 calls, after one untimed call. The buffer has NT + 2 floats,
// room for the 32,769 complex bins. The data are zeros and transform to zeros, so repeating the
// call on the same buffer cannot make the values grow.
double four2_seconds() {
  std::vector<float> data(kNt + 2, 0.0f);
  const std::array<I32, 1> n = {kNt};
  I32 ierr = 0;
  FOUR2(data, n, 1, 1, -1, 0, ierr);
  constexpr int kRepeat = 20;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRepeat; ++i) FOUR2(data, n, 1, 1, -1, 0, ierr);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kRepeat;
}

// Fixed magnitudes and phases, so that each run works on the same sea: entry 1,000 has magnitude 2
// and phase 370 rad.
std::vector<C> amplitudes(I32 n) {
  std::vector<C> a;
  for (I32 k = 0; k < n; ++k) a.push_back(std::polar(1.0f + 0.001f * k, 0.37f * k));
  return a;
}

// Takes the totals over all iterations; seconds over channels gives the mean per channel. Only a
// negative ierr marks the run as failed. The allocations are reported as a total and do not fail
// it.
void report(benchmark::State& state, double seconds, double channels, std::int64_t allocations,
            I32 ierr) {
  if (ierr < 0) state.SkipWithError("the call failed");
  const double per_channel = seconds / channels;
  state.counters["us_per_channel"] = per_channel * 1e6;
  // The reference transform is timed here, after the measured loop, and so does not enter its
  // seconds.
  state.counters["four2_share"] = four2_seconds() / per_channel;
  state.counters["allocations"] = static_cast<double>(allocations);
}

void BM_Wavf1(benchmark::State& state) {
  std::vector<float> dir1, f1dir, tffreq, table;
  for (I32 i = 0; i < kDirs; ++i) dir1.push_back(0.1f * static_cast<float>(i));
  // Thirteen directions 30 degrees apart run from 0 to a full turn, so the last repeats the
  // heading of the first. The sea's directions, 0 to 1 rad, fall within the first three.
  for (I32 i = 0; i < kTableDirs; ++i) f1dir.push_back(static_cast<float>(i) * kPi / 6.0f);
  for (I32 j = 0; j < kTableFreqs; ++j) tffreq.push_back(0.05f + 0.05f * static_cast<float>(j));
  for (I32 k = 0; k < 2 * kTableDirs * kTableFreqs * 6; ++k) table.push_back(std::sin(0.01f * k));
  std::array<I32, 7> blocks{};
  // Start of each force component's block in the table, counted from 1. A block holds 2 x 13 x 60
  // = 1,560 floats, so the starts are 1, 1561, 3121 and so on to 7801; the seventh entry stays 0.
  for (I32 d = 0; d < 6; ++d) blocks[static_cast<std::size_t>(d)] = 1 + 2 * kTableDirs * kTableFreqs * d;
  std::vector<C> a1 = amplitudes(kDirs * kNw);
  // Left empty: the call below passes zero counts for this second set.
  std::vector<float> dir2;
  std::vector<C> a2;
  const std::array<float, 5> freq{kDw, kFirst * kDw, 0.0f, 0.0f, 0.0f};
  const std::array<I32, kChannels> codes{1, 2, 3, 4, 5, 6};
  std::vector<float> out(kChannels * (kNt + 2)), scratch(kNt + 2);
  I32 ierr = 0;
  std::int64_t allocations = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // The buffers are made before the loop, so the count covers the call alone.
    allocations += probe::count([&] {
      WAVF1(kNt, 9.81f, 200.0f, 10.0f, 5.0f, 0.0f, kFirst, 0, kBins, kNw, 0, kDirs, 0, dir1, dir2,
            a1, a2, freq, kChannels, codes, kTableDirs, kTableFreqs, blocks, f1dir, tffreq, table,
            out, scratch, 0, ierr);
    });
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  report(state, seconds, static_cast<double>(kChannels) * static_cast<double>(state.iterations()),
         allocations, ierr);
}
BENCHMARK(BM_Wavf1)->Unit(benchmark::kMillisecond);

void BM_Newman(benchmark::State& state) {
  const std::vector<C> c = amplitudes(kNw);
  std::vector<float> d;
  // Runs from -0.2 up to 0.8 and down to about -1.2, so the drift coefficients have both signs.
  for (I32 j = 0; j < kNw; ++j) d.push_back(std::sin(0.003f * j) - 0.2f);
  std::vector<float> out(kNt + 2), b(kNt + 2), work(kNt + 2);
  I32 ierr = 0;
  std::int64_t allocations = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    allocations += probe::count(
        [&] { orva::NEWMAN(0, kNt, kFirst, kBins, kNw, c, d, out, b, work, 0, ierr); });
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // One channel per call, so the iterations are the channel count.
  report(state, seconds, static_cast<double>(state.iterations()), allocations, ierr);
}
BENCHMARK(BM_Newman)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
