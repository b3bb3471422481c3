/*
 * Runs the wave step on a small in-memory run and checks the result buffer against pre-generated
 * series, closed formulas or repeated steps. A test opens the store, sets one wave condition,
 * calls pregenerate() to build the component tables, then prepare_step() to add the time-loop
 * arrays, and finally step(), whose results value() reads back. All of these share the numbered
 * arrays of one store, so the order matters: work tables are sized from what pregenerate() leaves
 * behind. Groups and options may be changed between the calls, which is how the same channel can
 * be pre-generated first and summed afterwards.
 */
#include "waves/time_domain_waves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "records/store_shorthands.h"
#include "runadmin/body_records.h"
#include "runadmin/id_map.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/test_store_fixture.h"
#include "store/dms.h"
#include "runadmin/dynamic_arrays.h"
#include "waves/wave_pregeneration.h"
#include "waves/wave_run_test_store.h"

namespace orva::time_domain_waves_test {
namespace {

using I32 = std::int32_t;
using C = std::complex<float>;
namespace ipar = dynarr::simpar;
namespace sy = sysdb::isys;

constexpr I32 kOut = 6;
using wave_run_test_store::kDt, wave_run_test_store::kGroups, wave_run_test_store::kMaxelm,
    wave_run_test_store::kMaxthr, wave_run_test_store::kNfixbd, wave_run_test_store::kNik,
    wave_run_test_store::kNir, wave_run_test_store::kNt;
constexpr I32 kChannels = 60, kBlock = 4;
constexpr float kPi = 3.1415927f;
// Transfer-function and coefficient tables: nine directions round the circle, two frequencies.
constexpr I32 kTableDirs = 9, kTableFreqs = 2;

// Keeps the pre-generated series by channel number. The samples are copied, so they stay readable
// after PREWAV returns; a second series for the same channel replaces the first.
struct Recorder : WaveChannelSink {
  std::map<I32, std::vector<float>> channels;
  void store(I32 channel, std::span<const float> series, I32& ierr) override {
    (void)ierr;
    channels[channel].assign(series.begin(), series.end());
  }
};

class TimeDomainWavesTest : public test_support::FolderConsoleTest {
 protected:
  test_store::TestStore store{3'000'000};
  // Taken from store, so it must stay declared after it: members are initialised in declaration
  // order.
  std::span<I32> wa = store.iwa();
  Recorder sink;
  std::array<I32, 2> idword{};
  I32 ifile = 0, iresu = 0;
  I32 nbdy = 0;

  template <class T>
  View1<T> arr(I32 number) {
    return store.array<T>(number);
  }
  template <class T>
  View1<T> define(I32 number, I32 n) {
    I32 ierr = 0;
    // The element size is passed in 4-byte words: 1 for float and int32, 2 for double.
    store.allocate(number, n, static_cast<I32>(sizeof(T) / sizeof(I32)), ierr);
    EXPECT_EQ(ierr, 0);
    return arr<T>(number);
  }

  // `bodies` bodies at rest, depth 50, NT 1024, DT 0.5, wave method `method`; every body has
  // the force, motion and drift tables (d + cos(beta) for degree of freedom d, drift 3).
  void open(I32 bodies, I32 method) {
    // Kept for prepare_step(), which sizes the body arrays from it; open() therefore comes first
    // in a test.
    nbdy = bodies;
    I32 ierr = 0;
    wave_run_test_store::RunSizes sizes;
    sizes.kdhf = 30, sizes.rdhf = 69, sizes.array170 = 15;
    sizes.nchan = kChannels, sizes.nnchan = kChannels, sizes.nblock = kBlock;
    wave_run_test_store::open_run(store, bodies, method, sizes, kOut, ierr);
    // A failing ASSERT here leaves only open(); the test body itself goes on.
    ASSERT_EQ(ierr, 0);
    define<float>(677, 18 * bodies);
    define<I32>(685, 7 * bodies);
    define<float>(686, 7 * 3 * bodies);
    const I32 complex_block = 2 * kTableDirs * kTableFreqs, real_block = kTableDirs * kTableFreqs;
    for (I32 a : {sysdb::ipdms::F1TR, sysdb::ipdms::R1TR}) {
      const View1<float> t = define<float>(a, 11 + 6 * complex_block);
      axes(t);
      for (I32 d = 1; d <= 6; ++d) {
        for (I32 i = 1; i <= kTableDirs * kTableFreqs; ++i) {
          // Writes the real parts only, at every second word. A block holds 2 * 9 * 2 = 36 words,
          // so degree 1 starts at word 12 and degree 2 at word 48. Direction runs fastest, and
          // both frequencies get the same values, which makes the response independent of the
          // period inside the table.
          t(11 + (d - 1) * complex_block + 2 * i - 1) =
              static_cast<float>(d) + std::cos(t(2 + (i - 1) % kTableDirs + 1));
        }
      }
    }
    const View1<float> wadr = define<float>(sysdb::ipdms::WADR, 11 + 6 * real_block);
    axes(wadr);
    // Drift is 3 for all directions and frequencies.
    for (I32 k = 12; k <= wadr.size(); ++k) wadr(k) = 3.0f;
    for (I32 b = 1; b <= bodies; ++b) {
      for (I32 w : {34, 43}) {
        // Words 34 and 43 start two records of the same shape: direction count, frequency count, a
        // 1, then six start words into the table (12, 48, 84 and so on), which must match the
        // blocks filled above.
        kbdy(b, w) = kTableDirs, kbdy(b, w + 1) = kTableFreqs, kbdy(b, w + 2) = 1;
        for (I32 d = 1; d <= 6; ++d) kbdy(b, w + 2 + d) = 12 + (d - 1) * complex_block;
      }
      kbdy(b, 59) = kTableDirs, kbdy(b, 60) = kTableFreqs, kbdy(b, 61) = 1;
      // Real tables hold one word per value, so the blocks are 18 words apart: 12, 30, 48.
      for (I32 d = 1; d <= 6; ++d) kbdy(b, 61 + d) = 12 + (d - 1) * real_block;
      for (I32 d = 1; d <= 6; ++d) irbdy(b, 27 + d) = 1;
    }
    wave_run_test_store::name_bodies(bodies, ierr);
    ASSERT_EQ(ierr, 0);
  }
  static void axes(View1<float> t) {
    // The header takes 11 words: two frequencies, then nine directions from 0 to 2 pi in steps of
    // 45 degrees. The last repeats the first, so that the circle is closed.
    t(1) = 0.1f, t(2) = 3.0f;
    for (I32 i = 1; i <= kTableDirs; ++i) t(2 + i) = static_cast<float>(i - 1) * kPi / 4.0f;
  }
  // A JONSWAP wind sea (Hs 4, Tp 10) going to 30 degrees, one direction.
  void sea_state() {
    layout::record_view(sysdb::isys::kLayout, arr<I32>(sysdb::ipdms::ISYS))(sy::IIRW) = 1;
    const View1<I32> rec = define<I32>(sysdb::ipdms::IIRWAV, 14);
    rec(5) = 23;
    // The number of wave directions; the rotation test reads it back to index the component
    // tables.
    rec(13) = 1;
    rec(14) = 1;
    const View1<float> sp = define<float>(sysdb::ipdms::WAVSP1, 3);
    sp(1) = 4.0f, sp(2) = 10.0f, sp(3) = 3.3f;
    define<float>(sysdb::ipdms::WAVSP2, 3);
    const View1<float> d = define<float>(sysdb::ipdms::WADRP1, 2);
    // Directions are stored in radians: 30 degrees becomes about 0.524.
    d(1) = 30.0f / 57.29578f;
    d(2) = 2.0f;
    define<float>(sysdb::ipdms::WADRP2, 2);
  }
  // A regular set of amplitudes a, periods t, phase 0, direction 0.
  void regular(const std::vector<float>& a, const std::vector<float>& t) {
    const I32 n = static_cast<I32>(a.size());
    layout::record_view(sysdb::isys::kLayout, arr<I32>(sysdb::ipdms::ISYS))(sy::IREW) = 1;
    const View1<I32> rec = define<I32>(sysdb::ipdms::IREWAV, 7);
    rec(5) = n;
    rec(6) = 1;
    // Four runs of n words, of which amplitudes and periods are written. With two components,
    // words 1-2 are amplitudes, 3-4 periods, and 5-8 keep their allocated value for phase and
    // direction.
    const View1<float> r = define<float>(sysdb::ipdms::RREWAV, 4 * n);
    for (I32 k = 1; k <= n; ++k) {
      r(k) = View1{std::span(a)}(k);
      r(n + k) = View1{std::span(t)}(k);
    }
  }
  // Group g of object o: storage option, `count` channels from `first`, codes, method option.
  void group(I32 o, I32 g, I32 option, I32 count, I32 first, const std::vector<I32>& codes = {},
             I32 method = 0) {
    // Objects are the bodies in order, followed by the origin object, so that is object 2 with one
    // body and object 3 with two. Arrays 654 and 655 hold two words per group, 653 one.
    arr<I32>(653)((o - 1) * kGroups + g) = option;
    arr<I32>(655)((o - 1) * 2 * kGroups + 2 * g - 1) = count;
    arr<I32>(655)((o - 1) * 2 * kGroups + 2 * g) = first;
    arr<I32>(654)((o - 1) * 2 * kGroups + 2 * g - 1) = method;
    for (std::size_t k = 0; k < codes.size(); ++k) {
      // Codes are stored by channel number: first 6 with codes 1, 3, 4 fills words 6, 7 and 8.
      // With an empty list the old codes stay.
      arr<I32>(656)(first + static_cast<I32>(k)) = codes[k];
    }
  }
  // Changes the storage option alone; channels, codes and method option stay, so a pre-generated
  // group can be switched to summation on the same channels.
  void option(I32 o, I32 g, I32 value) { arr<I32>(653)((o - 1) * kGroups + g) = value; }
  I32& kbdy(I32 b, I32 w) { return arr<I32>(sysdb::ipdms::KBDY)((b - 1) * kNik + w); }
  I32& irbdy(I32 b, I32 w) { return arr<I32>(sysdb::ipdms::IRBDY)((b - 1) * kNir + w); }
  void place(I32 b, float x, float y) {
    arr<float>(sysdb::ipdms::POSINI)(6 * b - 5) = x;
    arr<float>(sysdb::ipdms::POSINI)(6 * b - 4) = y;
  }

  I32 pregenerate() {
    type("\n");
    WavePregeneration ctx{wa, sink, 1, 1, kOut, kOut, ifile, iresu, idword};
    // Starts at a value no test accepts, so a return that leaves ierr unset is noticed.
    I32 ierr = 99;
    PREWAV(ctx, ierr);
    return ierr;
  }
  // The arrays of the time loop that the step reads, the bodies where POSINI puts them.
  I32 prepare_step() {
    // Room for two buffers of 60 channels by 4 slots. value() reads the first one, chosen by
    // SET_IBUF(1) below.
    define<float>(660, 2 * kChannels * kBlock);
    const View1<double> state = define<double>(661, body_state::kWords * nbdy);
    define<double>(667, 6 * nbdy);
    for (I32 b = 1; b <= nbdy; ++b) {
      for (I32 i = 1; i <= 6; ++i) {
        // Positions are copied here, so place() and any turning of a body must come before
        // prepare_step().
        body_state::of(state, b).at(body_state::kX, i - 1) =
            arr<float>(sysdb::ipdms::POSINI)(6 * (b - 1) + i);
      }
    }
    SET_NNCHAN(kChannels);
    SET_IBUF(1);
    I32 label = 0, ierr = 0;
    define_wave_work_tables(wa, kOut, label, ierr);
    return ierr;
  }
  I32 step(double t, I32 slot = 1) {
    I32 ierr = 99;
    WTDRES(wa, t, slot, kOut, ierr);
    return ierr;
  }
  float value(I32 channel, I32 slot = 1) { return arr<float>(660)((channel - 1) * kBlock + slot); }
};

TEST_F(TimeDomainWavesTest, SummationMatchesThePregeneratedSeries) {
  // One wave direction on the FFT grid: the combined method's cosine series at t = n DT must
  // give the pre-generated channels.
  open(1, dynarr::simpar::kFftAndCosine);
  sea_state();
  place(1, 30.0f, -20.0f);
  group(2, 2, 1, 1, 1, {0});
  group(2, 3, 1, 3, 2, {1, 2, 3});
  group(1, 2, 1, 1, 5, {0});
  group(1, 3, 1, 3, 6, {1, 3, 4});
  group(1, 12, 1, 6, 10, {1, 2, 3, 4, 5, 6});
  group(1, 17, 1, 2, 20, {1, 2}, 2);
  // Three slender elements: the first excluded (no channels), a type-4 element of 5 strips
  // (strips 1 and 5, strip codes) and one of 2 strips held at the surface by its vertical option.
  std::vector<I32> strips;
  // Code 10053 is quantity 3 on strip 5. The excluded element takes no strip numbers: strips 1-5
  // belong to the second element, 6 and 7 to the third. That gives 2 * 7 + 2 * 4 = 22 codes for
  // channels 30-51.
  for (I32 s : {1, 5}) {
    for (I32 c = 1; c <= 7; ++c) strips.push_back(10000 + 10 * s + c);
  }
  for (I32 s : {6, 7}) {
    for (I32 c : {1, 2, 3, 7}) strips.push_back(10000 + 10 * s + c);
  }
  group(1, 4, 1, 22, 30, strips);
  kbdy(1, 82) = 3, kbdy(1, 83) = 1, kbdy(1, 84) = 1;
  const View1<I32> kdhf = arr<I32>(sysdb::ipdms::KDHF);
  // Ten words per element, so the elements start at words 1, 11 and 21; the first word is the
  // strip count.
  kdhf(1) = 3, kdhf(4) = 1, kdhf(6) = 1;
  kdhf(11) = 5, kdhf(16) = 4;
  kdhf(21) = 2, kdhf(26) = 1, kdhf(27) = 2;
  const View1<float> rdhf = arr<float>(sysdb::ipdms::RDHF);
  // Here an element takes 23 words: the second starts at word 24, the third at word 47.
  rdhf(26) = -10.0f, rdhf(28) = -20.0f, rdhf(29) = 10.0f, rdhf(31) = -20.0f;
  rdhf(50) = 5.0f, rdhf(51) = -10.0f, rdhf(53) = -5.0f, rdhf(54) = -10.0f;
  ASSERT_EQ(pregenerate(), 0) << output();
  // Only after the series are recorded are the groups switched to summation; before that PREWAV
  // would have nothing to store for them.
  for (I32 g : {2, 3}) option(2, g, 2);
  for (I32 g : {2, 3, 4, 12, 17}) option(1, g, 2);
  ASSERT_EQ(prepare_step(), 0) << output();
  std::map<I32, float> largest;
  for (const auto& [c, s] : sink.channels) {
    for (float v : s) largest[c] = std::max(largest[c], std::abs(v));
  }
  // 1 + 3 for the origin, 1 + 3 + 6 + 2 for the body and 22 for the strips. The count guards the
  // loop below, which checks only channels that were recorded.
  ASSERT_EQ(largest.size(), 38u);
  // Includes the first and last sample of the 1024; sample 200 is time 100. The tolerance scales
  // with the channel's largest value, as forces and elevations differ in size.
  for (const I32 n : {0, 1, 37, 200, 513, 1023}) {
    ASSERT_EQ(step(n * static_cast<double>(kDt)), 0) << output();
    for (const auto& [c, s] : sink.channels) {
      EXPECT_NEAR(value(c), s[static_cast<std::size_t>(n)], 1e-4f * largest[c])
          << "channel " << c << " sample " << n;
    }
  }
}

TEST_F(TimeDomainWavesTest, AStepLeavesTheDirectionsAndRotatesTheAmplitudes) {
  open(2, dynarr::simpar::kCosineOnly);
  sea_state();
  layout::record_view(ipar::kLayout, arr<I32>(650))(ipar::NWT1) = 40;
  place(1, 30.0f, -20.0f);
  // With the body turned, its relative directions differ from the stored ones, so the comparison
  // of array 761 below really tests the way back.
  arr<float>(sysdb::ipdms::POSINI)(6) = 0.4f;  // body 1 turned
  ASSERT_EQ(pregenerate(), 0) << output();
  group(1, 12, 2, 6, 1, {1, 2, 3, 4, 5, 6});
  group(2, 17, 2, 1, 10, {1}, 1);  // method option 1: not computed here
  ASSERT_EQ(prepare_step(), 0) << output();
  const std::vector<float> dirs(arr<float>(761).begin(), arr<float>(761).end());
  const double t = 12.5;
  ASSERT_EQ(step(t), 0) << output();
  EXPECT_EQ(std::vector<float>(arr<float>(761).begin(), arr<float>(761).end()), dirs);
  const View1<const float> fc = arr<const float>(767);
  const I32 ndir = arr<I32>(sysdb::ipdms::IIRWAV)(13);
  for (I32 j : {1, 17, arr<I32>(650)(23)}) {
    // Component j has frequency (j - 1) * fc(1) + fc(2). It is formed in float and the angle in
    // double, because the comparison below is exact.
    const float w = static_cast<float>(j - 1) * fc(1) + fc(2);
    const double a = static_cast<double>(w) * t;
    const C e(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
    for (I32 d = 1; d <= ndir; ++d) {
      const I32 i = (j - 1) * ndir + d;
      EXPECT_EQ(arr<C>(771)(i), arr<C>(765)(i) * e);
      // Body 1 lies away from the origin, so its phase shift has to be undone: after the step the
      // working table must equal its copy again.
      EXPECT_EQ(arr<C>(787)(i), arr<C>(771)(i));
    }
  }
  EXPECT_NE(value(1), 0.0f);
  EXPECT_EQ(value(10), 0.0f);
}

TEST_F(TimeDomainWavesTest, ElevationPointsAndThrustersGoByTheirOwnGroups) {
  open(2, dynarr::simpar::kCosineOnly);
  sea_state();
  layout::record_view(ipar::kLayout, arr<I32>(650))(ipar::NWT1) = 30;
  ASSERT_EQ(pregenerate(), 0) << output();
  // Body 1 two points, body 2 three: points 1-2 and 3-5 of array 170. Group 2 is pre-generated.
  const View1<float> pts = arr<float>(170);
  // x is the first of three words per point, giving 10, 20, 30, 40 and 50.
  for (I32 k = 1; k <= 5; ++k) pts(3 * k - 2) = 10.0f * static_cast<float>(k);
  group(1, 2, 1, 1, 1, {0});
  group(1, 34, 2, 2, 2, {7, 17});
  // Point codes restart with each body while array 170 runs on: code 7 of body 2 is point 3, at x
  // 30.
  group(2, 34, 2, 3, 4, {7, 17, 27});
  // Body 2: one thruster of model 2 at x 10 in body axes; body 1 at x 30.
  group(2, 35, 2, 4, 10, {10, 11, 12, 13});
  kbdy(2, 6) = 2;
  kbdy(2, 80) = 1;
  kbdy(2, kNfixbd + 2 * kMaxelm + kMaxthr + 1) = 0;
  arr<float>(sysdb::ipdms::RTHR)(1) = 10.0f;
  // The origin object asks for group 2 in the time domain without channels: a warning only.
  option(3, 2, 2);
  ASSERT_EQ(prepare_step(), 0) << output();
  EXPECT_EQ(step(7.0), 1) << output();
  EXPECT_TRUE(shown("*** WARNING ***: NCHEL =   0 NCHVA =   0")) << output();
  EXPECT_EQ(value(1), 0.0f);  // pre-generated: not written here
  // Point k at x = 10 k: the elevation found with every point there.
  group(3, 2, 2, 1, 20, {0});
  group(3, 3, 2, 3, 21, {1, 2, 3});
  std::vector<float> at_x;
  for (I32 k = 1; k <= 5; ++k) {
    // All five points are put at x = 10 k, so channel 2, which is point 1, gives the reference
    // elevation there. The time stays 7.0 throughout, otherwise the values could not be compared.
    for (I32 m = 1; m <= 5; ++m) pts(3 * m - 2) = 10.0f * static_cast<float>(k);
    ASSERT_EQ(step(7.0), 0) << output();
    at_x.push_back(value(2));
  }
  for (I32 m = 1; m <= 5; ++m) pts(3 * m - 2) = 10.0f * static_cast<float>(m);
  ASSERT_EQ(step(7.0), 0);
  for (I32 k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(value(1 + k), View1{at_x}(k)) << k;
  // The thruster at x 10 of body 2 (at the origin): the elevation of point 1.
  EXPECT_FLOAT_EQ(value(10), View1{at_x}(1));
  EXPECT_NE(value(11), 0.0f);
}

TEST_F(TimeDomainWavesTest, ResponsesOfABodyAfterAWarningOfAnotherObject) {
  open(1, dynarr::simpar::kCosineOnly);
  sea_state();
  layout::record_view(ipar::kLayout, arr<I32>(650))(ipar::NWT1) = 30;
  ASSERT_EQ(pregenerate(), 0) << output();
  // The resulting warning returns 1, but must not keep the body's forces from being computed.
  option(2, 2, 2);  // origin object: storage option 2, no channels
  group(1, 12, 2, 6, 1, {1, 2, 3, 4, 5, 6});
  ASSERT_EQ(prepare_step(), 0) << output();
  EXPECT_EQ(step(3.0), 1) << output();
  for (I32 c = 1; c <= 6; ++c) EXPECT_NE(value(c), 0.0f) << c;
}

TEST_F(TimeDomainWavesTest, ARegularSetTurnsEachComponentWithItsOwnPeriod) {
  open(1, dynarr::simpar::kCosineOnly);
  regular({1.0f, 0.5f}, {8.0f, 12.0f});
  ASSERT_EQ(pregenerate(), 0) << output();
  group(2, 2, 2, 1, 1, {0});
  group(1, 12, 2, 2, 2, {1, 3});
  ASSERT_EQ(prepare_step(), 0) << output();
  for (const double t : {0.0, 3.7, 11.0}) {
    ASSERT_EQ(step(t), 0) << output();
    // Phase 0 components: a sin(w t) at the origin; the force tables d + cos(0) there.
    const float want = static_cast<float>(std::sin(2.0 * kPi * t / 8.0) +
                                          0.5 * std::sin(2.0 * kPi * t / 12.0));
    EXPECT_NEAR(value(1), want, 1e-5f) << t;
    EXPECT_NEAR(value(2), 2.0f * want, 2e-5f) << t;
    EXPECT_NEAR(value(3), 4.0f * want, 4e-5f) << t;
  }
}

TEST_F(TimeDomainWavesTest, OneWaveConditionIsRequired) {
  open(1, dynarr::simpar::kCosineOnly);
  sea_state();
  layout::record_view(ipar::kLayout, arr<I32>(650))(ipar::NWT1) = 30;
  ASSERT_EQ(pregenerate(), 0) << output();
  layout::record_view(sysdb::isys::kLayout, arr<I32>(sysdb::ipdms::ISYS))(sy::IREW) = 1;
  I32 label = 0, ierr = 0;
  // Both conditions are set at this point, so the preparation itself must refuse.
  define_wave_work_tables(wa, kOut, label, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("IREW =     1  IIRW =     1 exactly one wave condition must be chosen"))
      << output();
  layout::record_view(sysdb::isys::kLayout, arr<I32>(sysdb::ipdms::ISYS))(sy::IREW) = 0;
  // Preparation needs exactly one condition to succeed. The last one is removed only afterwards,
  // so that the step's own check is reached.
  ASSERT_EQ(prepare_step(), 0);
  layout::record_view(sysdb::isys::kLayout, arr<I32>(sysdb::ipdms::ISYS))(sy::IIRW) = 0;
  // Drops the earlier report, so the name looked for below can only come from this step.
  clear_output();
  EXPECT_EQ(step(1.0), -1);
  EXPECT_TRUE(shown("WTDRES")) << output();
}

}  // namespace
}  // namespace orva::time_domain_waves_test
