// The pre-generation of a run: PREWAV for two bodies in a JONSWAP sea spread over 11
// directions, NT 2^15, each body with its elevation (group 2) and six particle-motion series
// (group 3); PREWIN for two bodies with two-dimensional wind. Counters: the time per channel,
// the share of it that one FOUR2 of NT samples takes, and the allocations made while an
// object's channels are built (none: every series is built in its store slot).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <complex>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/units.h"
#include "base/views.h"
#include "records/store_shorthands.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_system.h"
#include "signal/fft.h"
#include "store/dms.h"
#include "runadmin/dynamic_arrays.h"
#include "waves/wave_pregeneration.h"

namespace {

using I32 = std::int32_t;
using namespace orva;
namespace probe = orva::allocation_probe;
namespace sy = sysdb::isys;

// NT is 32768 samples. kGroups, kNik and kNir are the strides from one body's entries to the next,
// so they must agree with the values the constructor writes into the store.
constexpr I32 kNt = 1 << 15, kGroups = 40, kNik = 300, kNir = 70, kBodies = 2;
constexpr float kDt = 0.25f;

// Counts the channels and the allocations made while an object's channels follow one another
// (between a channel and the next channel number).
struct Channels : WaveChannelSink {
  // These start at values that keep the first channel of a run out of the sum: with previous at
  // -1, a first channel 1 is not a successor and only sets the mark.
  std::int64_t count = 0, inside = 0, mark = 0;
  I32 previous = -1;
  // Only a step to the next number adds to inside. With the store's table, body 1's waves take
  // channels 1 to 7 and body 2's start at 21, so work between 7 and 21, or between two passes, is
  // left out.
  void store(I32 channel, std::span<const float> series, I32& ierr) override {
    (void)ierr;
    benchmark::DoNotOptimize(series.data());
    ++count;
    if (channel == previous + 1) inside += probe::allocations - mark;
    previous = channel;
    mark = probe::allocations;
  }
};

// Builds the run's whole input in one zeroed word array. DMSOPN must come first, since define
// places each array inside wa and returns a view into it; wa must not be resized while such a view
// is in use.
struct Store {
  std::vector<I32> wa = std::vector<I32>(8'000'000, 0);
  template <class T>
  View1<T> define(I32 number, I32 n) {
    I32 start = 0, ierr = 0;
    // The fifth argument is the number of 32-bit words per element, 1 for the float and I32 arrays
    // used here.
    DEFAL1(wa, number, n, sizeof(T) / sizeof(I32), start, 0, ierr);
    return dms::array_view<T>(std::span<I32>(wa), number);
  }
  // The two arguments choose the work: a non-zero method enables the wave groups, and wind equal
  // to 1 enables the wind group. All other input is the same for both benchmarks.
  Store(I32 method, I32 wind) {
    I32 ierr = 0;
    DMSOPN(wa, static_cast<I32>(wa.size()), 1000, 0, 0, ierr);
    const auto isys = layout::record_view(sy::kLayout, define<I32>(sysdb::ipdms::ISYS, 250));
    isys(sy::NBDY) = kBodies;
    isys(sy::NIKBDY) = kNik;
    isys(sy::NIRBDY) = kNir;
    isys(sy::NFIXBD) = 200;
    isys(sy::IIRW) = 1;
    isys(sy::IWISTA) = 1;
    isys(sy::kWindStationReals) = 7;
    const auto env =
        layout::record_view(sysdb::env::kLayout, define<float>(sysdb::ipdms::kEnvironment, 6));
    env(sysdb::env::GRAV) = 9.81f;
    env(sysdb::env::DEPTH) = 200.0f;
    define<I32>(sysdb::ipdms::KBDY, kBodies * kNik);
    define<I32>(sysdb::ipdms::IRBDY, kBodies * kNir);
    define<float>(sysdb::ipdms::POSINI, kBodies * 6)(1) = 50.0f;
    const View1<I32> sea = define<I32>(sysdb::ipdms::IIRWAV, 14);
    // Views count from 1, so element 5 holds the spectrum type (23, JONSWAP), element 6 the
    // spreading type and element 13 the number of directions.
    sea(5) = 23;
    sea(6) = 1;
    sea(13) = 11;
    const View1<float> sp = define<float>(sysdb::ipdms::WAVSP1, 3);
    sp(1) = 4.0f, sp(2) = 10.0f, sp(3) = 3.3f;
    define<float>(sysdb::ipdms::WAVSP2, 3);
    const View1<float> dir = define<float>(sysdb::ipdms::WADRP1, 2);
    dir(1) = 0.4f, dir(2) = 2.0f;
    define<float>(sysdb::ipdms::WADRP2, 2);
    define<I32>(sysdb::ipdms::IWINPA, 16)(5) = 1;
    const View1<float> rw = define<float>(sysdb::ipdms::RWINPA, 7);
    const std::array<float, 7> st = {0.0f, 10.0f, 0.12f, 15.0f, 1200.0f, 0.002f, 0.025f};
    std::copy(st.begin(), st.end(), rw.begin());
    define<float>(sysdb::ipdms::WICO, 2);
    const View1<I32> p = define<I32>(650, 30);
    // simpar and p are two views of the same array 650: one addresses it by field name, the other
    // by position, so a write through either is seen by both.
    const auto simpar = layout::record_view(dynarr::simpar::kLayout, p);
    simpar(dynarr::simpar::METWAV) = method;
    simpar(dynarr::simpar::NT) = kNt;
    simpar(dynarr::simpar::IRNDWA) = 3;
    p(8) = wind;
    p(14) = kNt;
    define<I32>(657, 20)(8) = kGroups;
    layout::record_view(dynarr::intreal::kLayout, define<float>(658, 20))(dynarr::intreal::DT) =
        kDt;
    const View1<I32> storage = define<I32>(653, (kBodies + 1) * kGroups);
    const View1<I32> methods = define<I32>(654, 2 * (kBodies + 1) * kGroups);
    const View1<I32> table = define<I32>(655, 2 * (kBodies + 1) * kGroups);
    const View1<I32> codes = define<I32>(656, 20 * kBodies);
    for (I32 b = 1; b <= kBodies; ++b) {
      // For body 2, g0 is 40, t0 is 80 and first is 21. Array 655 holds a pair per group, channel
      // count then first channel, so group k sits at t0 + 2k - 1 and t0 + 2k.
      const I32 g0 = (b - 1) * kGroups, t0 = 2 * g0, first = 20 * (b - 1) + 1;
      storage(g0 + 1) = wind == 1 ? 1 : 0;
      methods(t0 + 2) = 2;  // two-dimensional wind
      // Two wind channels starting at 11 for body 1 and 31 for body 2, clear of the wave channels.
      // The pair is entered with or without wind; only the storage entry above depends on it.
      table(t0 + 1) = 2, table(t0 + 2) = first + 10;
      if (method == 0) continue;
      storage(g0 + 2) = 1, storage(g0 + 3) = 1;
      table(t0 + 3) = 1, table(t0 + 4) = first;
      table(t0 + 5) = 6, table(t0 + 6) = first + 1;
      // The motion series start one channel after the elevation, so codes(first + c) belongs to
      // series c: elements 2 to 7 for body 1 and 22 to 27 for body 2.
      for (I32 c = 1; c <= 6; ++c) codes(first + c) = c;
    }
    // The map calls take no store argument, so the names BODY1 and BODY2 live outside wa and do
    // not move when BM_Prewav swaps the arrays.
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, kBodies, 2, 0, ierr);
    for (I32 b = 1; b <= kBodies; ++b) {
      I32 id = 0;
      ADD_ID("BODY" + std::to_string(b), id, ORVA_NAMESPACE::kBodies, ierr);
    }
  }
};

// Seconds of one FOUR2 of NT samples.
double four2_seconds() {
  // The two extra floats make room for NT/2 + 1 complex values, the half spectrum of a real
  // series. Zeros stay zeros under the transform, so repeating it in place cannot make the data
  // grow.
  std::vector<float> data(kNt + 2, 0.0f);
  const std::array<I32, 1> n = {kNt};
  I32 ierr = 0;
  // One call before the clock starts keeps any first-call set-up out of the average.
  FOUR2(data, n, 1, 1, -1, 0, ierr);
  constexpr int kRepeat = 50;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRepeat; ++i) FOUR2(data, n, 1, 1, -1, 0, ierr);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kRepeat;
}

// Expects ch.count and seconds as totals over all iterations. With 14 channels per pass and 10
// passes, count is 140, so channels shows 14 while the time is divided by 140. Only a negative
// status counts as failure.
void report(benchmark::State& state, const Channels& ch, double seconds, I32 ierr) {
  if (ierr < 0) state.SkipWithError("the pre-generation failed");
  const double channels = static_cast<double>(ch.count) / static_cast<double>(state.iterations());
  const double per_channel = seconds / static_cast<double>(ch.count);
  state.counters["channels"] = channels;
  state.counters["us_per_channel"] = per_channel * 1e6;
  state.counters["four2_share"] = four2_seconds() / per_channel;
  state.counters["allocations_in_channels"] = static_cast<double>(ch.inside);
}

void BM_Prewav(benchmark::State& state) {
  Store store(dynarr::simpar::kFftOnly, 0);
  Channels ch;
  std::array<I32, 2> idword{};
  I32 ifile = 0, iresu = 0, ierr = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    Store fresh(dynarr::simpar::kFftOnly, 0);
    // Each pass gets a newly built store, so PREWAV never starts from arrays an earlier pass has
    // filled. The old array leaves with fresh at the end of the pass.
    std::swap(store.wa, fresh.wa);
    state.ResumeTiming();
    WavePregeneration ctx{store.wa, ch, 1, 0, 0, 0, ifile, iresu, idword};
    ch.count = 0;
    // This clock brackets PREWAV alone, so building, swapping and releasing stores do not enter
    // the time per channel.
    const auto t0 = std::chrono::steady_clock::now();
    PREWAV(ctx, ierr);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // The count was reset in every pass and now holds one pass's channels; report needs the total.
  // The inside counter was never reset and is already a sum.
  ch.count *= state.iterations();
  report(state, ch, seconds, ierr);
}
BENCHMARK(BM_Prewav)->Unit(benchmark::kMillisecond);

void BM_Prewin(benchmark::State& state) {
  Store store(0, 1);
  // Room for 16384 + 65536 + 2 = 81922 floats, defined only for the wind run.
  store.define<float>(751, kNt / 2 + 2 * kNt + 2);
  Channels ch;
  std::array<I32, 2> idword{};
  I32 ifile = 0, iresu = 0, ierr = 0;
  std::istringstream in;
  std::ostringstream out;
  units().set_console(&in, &out);
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    // Four empty lines answer whatever PREWIN reads from the console. The clear that follows is
    // needed because a stream that has reached its end keeps its state flags when given new text.
    in.str(std::string(2 * kBodies, '\n'));
    in.clear();
    // Emptying the output keeps the text from piling up over the passes.
    out.str("");
    state.ResumeTiming();
    ch.count = 0;
    const auto t0 = std::chrono::steady_clock::now();
    PREWIN(store.wa, ch, ifile, iresu, idword, 0, ierr);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  ch.count *= state.iterations();
  report(state, ch, seconds, ierr);
}
BENCHMARK(BM_Prewin)->Unit(benchmark::kMillisecond);

}  // namespace
