// The time-domain wave step of the cosine-series method (WTDRES) per step: two bodies, a wind
// sea of 300 frequencies x 11 directions and a swell of 100 frequencies, the elevation at four
// points and twelve response channels (the first-order force of each body through a table of 13
// directions and 40 frequencies). Counters: the time per step and the allocations made inside
// the calls (none expected).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/views.h"
#include "records/store_shorthands.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_system.h"
#include "store/dms.h"
#include "waves/time_domain_waves.h"

namespace {

using I32 = std::int32_t;
using C = std::complex<float>;
namespace sy = orva::sysdb::isys;
namespace probe = orva::allocation_probe;

// kNik and kGroups are strides per body, kChannels and kBlock the width and length of a result
// block; the constructor writes them into the store, and every index below relies on them.
constexpr I32 kNik = 300, kGroups = 40, kChannels = 40, kBlock = 100, kBodies = 2;
constexpr I32 kNw1 = 300, kNd1 = 11, kNw2 = 100, kTableDirs = 13, kTableFreqs = 40;
constexpr float kPi = 3.1415927f;

// Owns the word array that WTDRES works on, filled once and then reused for all steps. ok() must
// be checked before the first step.
class Store {
 public:
  Store() : wa_(2'000'000, 0) {
    I32 ierr = 0;
    orva::DMSOPN(wa_, static_cast<I32>(wa_.size()), 1000, 0, 0, ierr);
    const auto isys =
        orva::layout::record_view(sy::kLayout, define<I32>(orva::sysdb::ipdms::ISYS, 250));
    isys(sy::NBDY) = kBodies;
    isys(sy::NIKBDY) = kNik;
    isys(sy::NFIXBD) = 200;
    isys(sy::IIRW) = 1;
    const auto env = orva::layout::record_view(orva::sysdb::env::kLayout,
                                               define<float>(orva::sysdb::ipdms::kEnvironment, 6));
    env(orva::sysdb::env::GRAV) = 9.81f;
    env(orva::sysdb::env::DEPTH) = 200.0f;
    const auto sea = define<I32>(orva::sysdb::ipdms::IIRWAV, 14);
    sea(13) = kNd1;
    sea(14) = 1;
    const auto p = define<I32>(650, 30);
    // The two frequency counts are each entered twice, 300 at positions 6 and 23 and 100 at
    // positions 7 and 24.
    p(2) = 3, p(6) = kNw1, p(7) = kNw2, p(23) = kNw1, p(24) = kNw2;
    const auto layout = define<I32>(657, 20);
    layout(8) = kGroups, layout(9) = kChannels, layout(10) = kBlock;
    const auto options = define<I32>(653, (kBodies + 1) * kGroups);
    define<I32>(654, 2 * (kBodies + 1) * kGroups);
    const auto table = define<I32>(655, 2 * (kBodies + 1) * kGroups);
    const auto codes = define<I32>(656, kChannels);
    // Body 1: four elevation points (channels 1-4); both bodies: six force channels.
    options(34) = 2, table(67) = 4, table(68) = 1;
    for (I32 b = 1; b <= kBodies; ++b) {
      options((b - 1) * kGroups + 12) = 2;
      table((b - 1) * 2 * kGroups + 23) = 6;
      // Body 1 gets channels 5 to 10 and body 2 channels 11 to 16, following the four elevation
      // channels; codes holds 1 to 6 for each set.
      table((b - 1) * 2 * kGroups + 24) = 5 + 6 * (b - 1);
      for (I32 c = 1; c <= 6; ++c) codes(4 + 6 * (b - 1) + c) = c;
    }
    const auto points = define<float>(170, 12);
    for (I32 k = 1; k <= 4; ++k) points(3 * k - 2) = 10.0f * static_cast<float>(k);
    // Three runs of 11 values: the angles in 1 to 11, their sines in 12 to 22 and their cosines in
    // 23 to 33.
    const auto d1 = define<float>(761, 3 * kNd1);
    for (I32 d = 1; d <= kNd1; ++d) {
      d1(d) = 0.1f * static_cast<float>(d);
      d1(kNd1 + d) = std::sin(d1(d));
      d1(2 * kNd1 + d) = std::cos(d1(d));
    }
    const auto d2 = define<float>(762, 3);
    d2(1) = 1.0f, d2(2) = std::sin(1.0f), d2(3) = std::cos(1.0f);
    const auto a1 = define<C>(765, kNw1 * kNd1);
    // Constant magnitude with a phase that advances by a fixed angle gives the same amplitudes in
    // every run, without a random generator.
    for (I32 i = 1; i <= a1.size(); ++i) a1(i) = std::polar(0.01f, 0.37f * static_cast<float>(i));
    const auto a2 = define<C>(766, kNw2);
    for (I32 i = 1; i <= a2.size(); ++i) a2(i) = std::polar(0.02f, 0.71f * static_cast<float>(i));
    // The two seas order their values differently: the wind sea has step then start in 1 and 2,
    // the swell start in 4 and step in 6. The wind sea thus runs from 0.3 to 1.795 rad/s, the
    // swell from 0.35 to 0.548.
    const auto fc = define<float>(767, 6);
    fc(1) = 0.005f, fc(2) = 0.3f, fc(4) = 0.35f, fc(6) = 0.002f;
    const auto k1 = define<float>(790, kNw1), k2 = define<float>(791, kNw2);
    // Wave number as frequency squared over g, the deep-water relation; the grid must be the one
    // fc describes.
    for (I32 j = 1; j <= kNw1; ++j) k1(j) = std::pow(fc(2) + (j - 1) * fc(1), 2.0f) / 9.81f;
    for (I32 j = 1; j <= kNw2; ++j) k2(j) = std::pow(fc(4) + (j - 1) * fc(6), 2.0f) / 9.81f;
    define<float>(792, 1);
    // One force component takes 2 x 13 x 40 = 1040 floats. The array holds 40 frequencies, then 13
    // directions from 0 to a full turn in steps of 30 degrees, then six such blocks.
    const I32 block = 2 * kTableDirs * kTableFreqs;
    const auto f1 = define<float>(orva::sysdb::ipdms::F1TR, kTableFreqs + kTableDirs + 6 * block);
    for (I32 j = 1; j <= kTableFreqs; ++j) f1(j) = 0.05f * static_cast<float>(j);
    for (I32 i = 1; i <= kTableDirs; ++i) f1(kTableFreqs + i) = static_cast<float>(i - 1) * kPi / 6.0f;
    for (I32 k = kTableFreqs + kTableDirs + 1; k <= f1.size(); ++k) f1(k) = std::sin(0.01f * k);
    const auto kbdy = define<I32>(orva::sysdb::ipdms::KBDY, kBodies * kNik);
    for (I32 b = 1; b <= kBodies; ++b) {
      const I32 o = (b - 1) * kNik;
      kbdy(o + 34) = kTableDirs, kbdy(o + 35) = kTableFreqs, kbdy(o + 36) = 1;
      // Start index of each component's block, counted from 1: 54, 1094 and so on to 5254, whose
      // block ends at the array's last element, 6293. Both bodies point to the same tables.
      for (I32 d = 1; d <= 6; ++d) kbdy(o + 36 + d) = kTableFreqs + kTableDirs + 1 + (d - 1) * block;
    }
    define<float>(660, 2 * kChannels * kBlock);
    const auto state = define<double>(661, 12 * kBodies);
    // Each body has 12 values, so body 2 starts at 13; these are its first, second and sixth.
    state(13) = 50.0f, state(14) = -20.0f, state(18) = 0.3f;
    define<double>(667, 6 * kBodies);
    orva::SET_NNCHAN(kChannels);
    orva::SET_IBUF(1);
    I32 label = 0;
    // Comes last, once the arrays and the channel settings are in place; its status decides ok().
    orva::define_wave_work_tables(wa_, 0, label, ierr);
    ok_ = ierr == 0;
  }
  std::vector<I32>& wa() { return wa_; }
  bool ok() const { return ok_; }

 private:
  template <class T>
  orva::View1<T> define(I32 number, I32 n) {
    I32 start = 0, ierr = 0;
    // Words per element: 1 for float and I32, 2 for double and the single-precision complex type.
    orva::DEFAL1(wa_, number, n, static_cast<I32>(sizeof(T) / sizeof(I32)), start, 0, ierr);
    return orva::dms::array_view<T>(std::span<I32>(wa_), number);
  }
  std::vector<I32> wa_;
  bool ok_ = false;
};

void BM_Wtdres(benchmark::State& state) {
  Store store;
  if (!store.ok()) {
    state.SkipWithError("the store could not be set up");
    return;
  }
  std::int64_t allocations = 0;
  I32 ierr = 0, step = 0;
  for (auto _ : state) {
    allocations += probe::count([&] {
      // Time advances by 0.25 s per step without limit, while the position in the block wraps
      // within 1 to 100: step 99 gives 100, step 100 gives 1 again at 25 s.
      orva::WTDRES(store.wa(), 0.25 * step, step % kBlock + 1, 0, ierr);
    });
    ++step;
    if (ierr != 0) {
      state.SkipWithError("the step failed");
      // SkipWithError does not leave the loop by itself. Any non-zero status ends the run here,
      // warnings included.
      break;
    }
  }
  // The sum over all steps, not an average, so a single allocation anywhere shows up.
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_Wtdres)->Unit(benchmark::kMicrosecond);

}  // namespace
