#include "waves/wave_pregeneration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <complex>
#include <fstream>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/switch_table.h"
#include "records/store_shorthands.h"
#include "runadmin/id_map.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/test_store_fixture.h"
#include "signal/wave_spectra.h"
#include "store/dms.h"
#include "waves/fft_kinematics.h"
#include "runadmin/dynamic_arrays.h"
#include "waves/wave_run_test_store.h"
#include "waves/wind_fft.h"

namespace orva::wave_pregeneration_test {
namespace {

using I32 = std::int32_t;
using C = std::complex<float>;
namespace ipar = dynarr::simpar;
namespace sy = sysdb::isys;

constexpr I32 kOut = 6;
using wave_run_test_store::kDt, wave_run_test_store::kGroups, wave_run_test_store::kMaxelm,
    wave_run_test_store::kMaxthr, wave_run_test_store::kNfixbd, wave_run_test_store::kNik,
    wave_run_test_store::kNir, wave_run_test_store::kNt;
constexpr float kPi = 3.1415927f;

struct Recorder : WaveChannelSink {
  std::map<I32, std::vector<float>> channels;
  void store(I32 channel, std::span<const float> series, I32& ierr) override {
    (void)ierr;
    channels[channel].assign(series.begin(), series.end());
  }
};

class WavePregenerationTest : public test_support::FolderConsoleTest {
 protected:
  test_store::TestStore store{3'000'000};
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
    store.allocate(number, n, static_cast<I32>(sizeof(T) / sizeof(I32)), ierr);
    EXPECT_EQ(ierr, 0);
    return arr<T>(number);
  }

  // A data base of `bodies` bodies at rest, depth 50, NT 1024, DT 0.5, wave method `method`,
  // and `nchan` channels.
  void open(I32 bodies, I32 method, I32 nchan = 200) {
    nbdy = bodies;
    I32 ierr = 0;
    wave_run_test_store::RunSizes sizes;
    sizes.nchan = nchan;
    wave_run_test_store::open_run(store, bodies, method, sizes, kOut, ierr);
    ASSERT_EQ(ierr, 0);
    wave_run_test_store::name_bodies(bodies, ierr);
    ASSERT_EQ(ierr, 0);
  }

  // A JONSWAP wind sea of one direction (the import question is asked for method 1).
  void sea_state() {
    const auto isys = layout::record_view(sysdb::isys::kLayout, arr<I32>(sysdb::ipdms::ISYS));
    isys(sy::IIRW) = 1;
    const View1<I32> rec = define<I32>(sysdb::ipdms::IIRWAV, 14);
    rec(5) = 23;
    rec(13) = 1;
    rec(14) = 1;
    const View1<float> sp = define<float>(sysdb::ipdms::WAVSP1, 3);
    sp(1) = 4.0f, sp(2) = 10.0f, sp(3) = 3.3f;
    define<float>(sysdb::ipdms::WAVSP2, 3);
    define<float>(sysdb::ipdms::WADRP1, 2)(2) = 2.0f;
    define<float>(sysdb::ipdms::WADRP2, 2);
  }

  // A regular set of amplitudes a, periods t, phase 0, direction 0.
  void regular(const std::vector<float>& a, const std::vector<float>& t) {
    const I32 n = static_cast<I32>(a.size());
    layout::record_view(sysdb::isys::kLayout, arr<I32>(sysdb::ipdms::ISYS))(sy::IREW) = 1;
    const View1<I32> rec = define<I32>(sysdb::ipdms::IREWAV, 7);
    rec(5) = n;
    rec(6) = 1;
    const View1<float> r = define<float>(sysdb::ipdms::RREWAV, 4 * n);
    for (I32 k = 1; k <= n; ++k) {
      r(k) = View1{std::span(a)}(k);
      r(n + k) = View1{std::span(t)}(k);
    }
  }

  // Group g of object o: `count` channels from `first`, storage option `option`, codes.
  void group(I32 o, I32 g, I32 option, I32 count, I32 first, const std::vector<I32>& codes = {}) {
    arr<I32>(653)((o - 1) * kGroups + g) = option;
    arr<I32>(655)((o - 1) * 2 * kGroups + 2 * g - 1) = count;
    arr<I32>(655)((o - 1) * 2 * kGroups + 2 * g) = first;
    for (std::size_t k = 0; k < codes.size(); ++k) {
      arr<I32>(656)(first + static_cast<I32>(k)) = codes[k];
    }
  }
  I32& kbdy(I32 b, I32 w) { return arr<I32>(sysdb::ipdms::KBDY)((b - 1) * kNik + w); }

  // ANSWER is typed to the import question (asked for method 1 with one wind-sea direction).
  I32 run(I32 screen_amount = 1, const std::string& answer = "\n") {
    type(answer);
    WavePregeneration ctx{wa, sink, 1, screen_amount, kOut, kOut, ifile, iresu, idword};
    I32 ierr = 99;
    PREWAV(ctx, ierr);
    return ierr;
  }

  // The elevation and the velocity series (codes) at x straight from WAVEVA and the tables.
  std::vector<std::vector<float>> direct(std::array<float, 3> x, const std::vector<I32>& el,
                                         const std::vector<I32>& va) {
    const auto p = layout::record_view(ipar::kLayout, arr<I32>(650));
    WaveSeas s;
    s.NW1 = p(ipar::kWindFftCount);
    s.NW2 = p(ipar::kSwellFftCount);
    s.NDIR1 = arr<I32>(sysdb::ipdms::IIRWAV).get_or(13, 0);
    s.NDIR2 = arr<I32>(sysdb::ipdms::IIRWAV).get_or(14, 0);
    s.IOFF1 = p(ipar::kWindFftFirst);
    s.IOFF2 = p(ipar::kSwellFftFirst);
    s.DIR1 = arr<const float>(761).all();
    s.DIR2 = arr<const float>(762).all();
    s.A1 = arr<const C>(763).all();
    s.A2 = arr<const C>(764).all();
    s.FREC = arr<const float>(760).all();
    const I32 nf = kNt / 2 + 1;
    std::vector<C> outel(el.size() * nf), outva(va.size() * nf);
    I32 ierr = 0;
    WAVEVA(kNt, 9.81f, 50.0f, x[0], x[1], x[2], nf, s, static_cast<I32>(el.size()),
           static_cast<I32>(va.size()), el, va, outel, outva, kOut, ierr);
    EXPECT_EQ(ierr, 0);
    std::vector<std::vector<float>> out;
    for (auto* v : {&outel, &outva}) {
      for (std::size_t k = 0; k * nf < v->size(); ++k) {
        const float* f = reinterpret_cast<const float*>(v->data() + k * nf);
        out.emplace_back(f, f + kNt);
      }
    }
    return out;
  }
};

TEST_F(WavePregenerationTest, CosineMethodKeepsTheTablesAndWritesNoChannel) {
  open(1, dynarr::simpar::kCosineOnly);
  regular({1.0f, 2.0f, 2.0f}, {8.0f, 10.0f, 12.0f});
  group(1, 2, 1, 1, 1, {0});
  group(2, 3, 1, 3, 2, {1, 2, 3});
  const I32 mark = DMSGET(wa, dms::kPointers, dms::kFreePointer.position());
  ASSERT_EQ(run(), 0) << output();
  EXPECT_TRUE(sink.channels.empty());
  // The period of the largest amplitude, the first of two equal ones.
  EXPECT_EQ(arr<float>(658)(11), 10.0f);
  EXPECT_EQ(arr<I32>(sysdb::ipdms::IREWAV)(7), 3);  // the cosine series keeps each component
  EXPECT_EQ(layout::record_view(ipar::kLayout, arr<I32>(650))(ipar::NWT1), 3);
  for (I32 a : {760, 761, 762, 763, 764, 765, 766, 767, 790, 791, 792}) {
    EXPECT_GE(DMSINF(wa, a, 3), mark) << a;
  }
  for (I32 a = 780; a <= 789; ++a) EXPECT_EQ(DMSINF(wa, a, 3), 0) << a;
  // Nothing of the released scratch stays behind the surviving tables.
  const I32 free = DMSGET(wa, dms::kPointers, dms::kFreePointer.position());
  for (I32 w = free; w < free + 100; ++w) EXPECT_EQ(View1{std::span(wa)}(w), 0);
  I32 status = 0;
  for (I32 k = 1; k <= 3; ++k) {
    const float w = 2.0f * kPi / View1{std::span<const float>({8.0f, 10.0f, 12.0f})}(k);
    EXPECT_FLOAT_EQ(arr<float>(792)(k), w);
    EXPECT_FLOAT_EQ(arr<float>(790)(k), WAVNUM(kPi, w, 9.81f, 50.0f, kOut, status));
  }
  EXPECT_EQ(arr<float>(791).size(), 1);
}

// The elevation points of the bodies follow one another in array 170 in body order, whatever
// their storage option, as the time-domain step counts them: body 2's one pre-generated point
// comes after body 1's two, which the time loop evaluates.
TEST_F(WavePregenerationTest, ElevationPointsOfABodyFollowThoseOfTheBodiesBefore) {
  open(2, dynarr::simpar::kFftOnly);
  sea_state();
  const View1<float> pts = arr<float>(170);
  for (I32 k = 1; k <= 3; ++k) pts(3 * k - 2) = 40.0f * static_cast<float>(k);
  group(1, 34, 2, 2, 1, {1, 2});
  group(2, 34, 1, 1, 3, {1});
  ASSERT_EQ(run(2), 0) << output();
  ASSERT_EQ(sink.channels.count(3), 1u);
  EXPECT_EQ(sink.channels.count(1), 0u);
  EXPECT_EQ(sink.channels[3], direct({120.0f, 0.0f, 0.0f}, {0}, {})[0]);
  EXPECT_NE(sink.channels[3], direct({40.0f, 0.0f, 0.0f}, {0}, {})[0]);
}

TEST_F(WavePregenerationTest, FftSeaStateGivesKinematicsAtOriginsPointsThrustersAndElements) {
  open(2, dynarr::simpar::kFftOnly);
  sea_state();
  arr<float>(sysdb::ipdms::POSINI)(1) = 100.0f;  // body 1 at x 100
  // Origin object: elevation and three velocities; body 1: elevation only.
  group(3, 2, 1, 1, 1, {0});
  group(3, 3, 1, 3, 2, {1, 2, 3});
  group(1, 2, 1, 1, 5, {0});
  // Body 2: one elevation point at the origin, one thruster at the body's origin.
  group(2, 34, 1, 1, 10);
  group(2, 35, 1, 4, 20);
  kbdy(2, 80) = 1;
  kbdy(2, kNfixbd + 2 * kMaxelm + kMaxthr + 1) = 0;  // its record at RTHR 1
  // Body 2: a type-4 element of 5 strips (strips 1 and 5: 2 x (6 + 1) channels).
  std::vector<I32> strip_codes;
  for (I32 s = 1; s <= 2; ++s) {
    for (I32 c = 1; c <= 6; ++c) strip_codes.push_back(c);
    strip_codes.push_back(0);
  }
  group(2, 4, 1, 14, 40, strip_codes);
  kbdy(2, 82) = 1;
  kbdy(2, 83) = 1;
  kbdy(2, 84) = 1;
  arr<I32>(sysdb::ipdms::KDHF)(1) = 5;
  arr<I32>(sysdb::ipdms::KDHF)(6) = 4;
  arr<I32>(sysdb::ipdms::KDHF)(7) = 1;
  const View1<float> rdhf = arr<float>(sysdb::ipdms::RDHF);
  rdhf(3) = -10.0f, rdhf(5) = -20.0f, rdhf(6) = 10.0f, rdhf(8) = -20.0f;
  arr<float>(658)(11) = -1.0f;
  ASSERT_EQ(run(2), 0) << output();

  // No cosine-series tables for the FFT method; the period from the largest FFT amplitude.
  for (I32 a : {790, 791, 792}) EXPECT_EQ(DMSINF(wa, a, 3), 0) << a;
  const float tc = arr<float>(658)(11);
  EXPECT_GT(tc, 6.0f);
  EXPECT_LT(tc, 9.0f);  // about 10 s / 1.408 over the drawn peak

  std::vector<I32> keys;
  for (const auto& [k, v] : sink.channels) keys.push_back(k);
  std::vector<I32> expected = {1, 2, 3, 4, 5, 10, 20, 21, 22, 23};
  for (I32 c = 40; c < 54; ++c) expected.push_back(c);
  EXPECT_EQ(keys, expected);

  const auto origin = direct({0, 0, 0}, {0}, {1, 2, 3});
  EXPECT_EQ(sink.channels[1], origin[0]);
  EXPECT_EQ(sink.channels[3], origin[2]);
  EXPECT_EQ(sink.channels[5], direct({100, 0, 0}, {0}, {})[0]);
  EXPECT_EQ(sink.channels[10], origin[0]);  // the elevation point at the origin
  EXPECT_EQ(sink.channels[20], origin[0]);  // the thruster at body 2's origin
  EXPECT_EQ(sink.channels[23], origin[3]);
  // Strip 5 of 5 lies at 9/10 of the element: x = 8, depth 20.
  const auto strip5 = direct({8.0f, 0.0f, -20.0f}, {0}, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(sink.channels[47], strip5[1]);
  EXPECT_EQ(sink.channels[53], strip5[0]);

  EXPECT_TRUE(shown("     Approximate peak period of wave spectrum 1 : ")) << output();
  EXPECT_TRUE(shown("     Calculating wave elevation and particle motion for Origo"));
  EXPECT_TRUE(shown("     Calculating wave elevation and particle motion for BODY1"));
  EXPECT_TRUE(shown("     Calculating wave elevation and particle motion at thrusters positions "
                    "for BODY2"));
  EXPECT_TRUE(shown("     Element number  1 specified with  5 strips"));
  EXPECT_TRUE(shown("          .. strip   5 of   5"));
  EXPECT_FALSE(shown(".. strip   3 of"));
  for (I32 a = 780; a <= 789; ++a) EXPECT_EQ(DMSINF(wa, a, 3), 0) << a;
}

TEST_F(WavePregenerationTest, WhatAnObjectDoesNotAskForIsNotWritten) {
  open(1, dynarr::simpar::kFftOnly);
  sea_state();
  // Group 2 in the time domain, group 3 pre-generated: its channels written without a sum;
  // elements in the time domain; the origin object has no channels: no peak-period lines.
  group(1, 2, 2, 1, 1, {0});
  group(1, 3, 1, 2, 2, {1, 3});
  group(1, 4, 2, 7, 4, {1, 2, 3, 4, 5, 6, 7});
  kbdy(1, 82) = 1;
  kbdy(1, 83) = 1;
  kbdy(1, 84) = 1;
  ASSERT_EQ(run(), 0) << output();
  ASSERT_EQ(sink.channels.size(), 2u);
  EXPECT_EQ(sink.channels[2], std::vector<float>(kNt, 0.0f));
  EXPECT_FALSE(shown("Approximate peak period"));
}

TEST_F(WavePregenerationTest, AThrusterGroupTooShortIsRefused) {
  open(2, dynarr::simpar::kFftOnly);
  sea_state();
  for (I32 b = 1; b <= 2; ++b) {
    group(b, 35, 1, b == 1 ? 3 : 4, 10 * b);
    kbdy(b, 80) = 1;
  }
  ASSERT_EQ(run(), -1);
  EXPECT_TRUE(shown("     *** ERROR: channel    13 lies outside group 35 (first channel    10,    3 "
                    "channels)"))
      << output();
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL  370"));
  EXPECT_TRUE(shown("     ***** Body : BODY1"));
  EXPECT_EQ(sink.channels.size(), 3u);
  EXPECT_EQ(sink.channels.count(20), 0u);
}

TEST_F(WavePregenerationTest, AFailingLoadPhaseStopsAtItsBodyKeepingTheChannelsBefore) {
  open(3, dynarr::simpar::kFftOnly);
  sea_state();
  for (I32 b = 1; b <= 3; ++b) group(b, 2, 1, 1, b, {0});
  // Body 3 asks for QTF forces without a QTF.
  group(3, 18, 1, 6, 10, {1, 2, 3, 4, 5, 6});
  ASSERT_EQ(run(), -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - WAVQTF"));
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - PREWAV"));
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL  777"));
  EXPECT_TRUE(shown("     ***** Body : BODY3"));
  EXPECT_EQ(sink.channels.size(), 3u);
}

TEST_F(WavePregenerationTest, ImportAnswerAndSeasWithoutComponents) {
  // A measured sine of 20.48 s (bin 25) replaces the wind sea and comes back at the origin.
  {
    std::ofstream file("wave.asc");
    file << kNt << "\n0.5\nmeasured at the origin\nmetres\n";
    for (I32 k = 0; k < kNt; ++k) file << std::sin(2.0 * kPi * 25 * k / kNt) << "\n";
  }
  open(1, dynarr::simpar::kFftOnly);
  sea_state();
  group(2, 2, 1, 1, 1, {0});
  ASSERT_EQ(run(1, "y\n\n\n0 0\n\n\n"), 0) << output();
  EXPECT_TRUE(shown("Should wave time series be read from file ?"));
  EXPECT_EQ(arr<I32>(650)(14), kNt);  // the run ends with the series
  EXPECT_EQ(layout::record_view(ipar::kLayout, arr<I32>(650))(ipar::kWindFftFirst), 12);
  EXPECT_EQ(layout::record_view(ipar::kLayout, arr<I32>(650))(ipar::kWindFftCount), 5 * 25 - 12);
  EXPECT_EQ(arr<float>(761)(1), 0.0f);
  ASSERT_EQ(sink.channels[1].size(), static_cast<std::size_t>(kNt));
  for (I32 k = 0; k < kNt; ++k) {
    ASSERT_NEAR(sink.channels[1].at(static_cast<std::size_t>(k)), std::sin(2.0 * kPi * 25 * k / kNt),
                1e-4)
        << k;
  }

  // A file that cannot be read in a batch run ends the pre-generation at the import: label 782.
  restart();
  I32 batch = 1;
  SETVOK(vsw::IBATCH, batch);
  open(1, dynarr::simpar::kFftOnly);
  sea_state();
  EXPECT_EQ(run(1, "y\nnone.asc\n"), -1);
  EXPECT_TRUE(shown("*** ERROR RETURN FROM ROUTINE - IMPWAV"));
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL  782"));

  // Neither a regular set nor a sea state: every amplitude zero, the period as it was.
  restart();
  open(1, dynarr::simpar::kFftAndCosine);
  arr<float>(658)(11) = 7.5f;
  EXPECT_EQ(run(), 0) << output();
  EXPECT_EQ(arr<float>(658)(11), 7.5f);
  EXPECT_EQ(layout::record_view(ipar::kLayout, arr<I32>(650))(ipar::NWT2), 0);
  EXPECT_EQ(arr<C>(766).size(), 1);
}

TEST_F(WavePregenerationTest, CombinedMethodTabulatesTheCosineSeriesOfASeaWithoutSwell) {
  open(1, dynarr::simpar::kFftAndCosine);
  sea_state();
  ASSERT_EQ(run(), 0) << output();
  EXPECT_FALSE(shown("Should wave time series be read from file ?"));  // method 1 only
  const auto p = layout::record_view(ipar::kLayout, arr<I32>(650));
  EXPECT_EQ(p(ipar::NWT1), kNt / 2 + 1);
  EXPECT_EQ(p(ipar::NWT2), 0);
  EXPECT_EQ(arr<C>(766).size(), 1);
  const I32 nc1 = p(ipar::kWindCosCount);
  ASSERT_GT(nc1, 0);
  ASSERT_EQ(arr<float>(790).size(), nc1);
  const View1<const float> fc = arr<const float>(767);
  I32 status = 0;
  for (I32 k : {1, nc1}) {
    const float w = fc(2) + static_cast<float>(k - 1) * fc(1);
    EXPECT_EQ(arr<float>(790)(k), WAVNUM(kPi, w, 9.81f, 50.0f, kOut, status)) << k;
  }
  EXPECT_EQ(arr<float>(791).size(), 1);
  EXPECT_EQ(arr<float>(792).size(), 1);
}

TEST_F(WavePregenerationTest, AWaveNumberThatDoesNotConvergeIsAnError) {
  open(1, dynarr::simpar::kCosineOnly);
  regular({1.0f}, {std::nanf("")});
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL 6790")) << output();
}

TEST_F(WavePregenerationTest, ClearingAFullStoreStaysInsideIt) {
  // A store whose last word is used: the phase's clearing ends there.
  std::vector<I32> full(20000, 0);
  I32 ierr = 0;
  DMSOPN(full, 20000, 1000, 0, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  PhaseStore phase(full);
  const I32 room = 20000 - phase.mark() + 1;
  I32 start = 0;
  DEFAL1(full, 780, room, 1, start, 0, ierr);
  ASSERT_EQ(ierr, 0);
  std::fill(full.end() - room, full.end(), 7);
  phase.release();
  phase.clear();
  EXPECT_EQ(phase.high_water(), 20001);
  EXPECT_EQ(full.back(), 0);
}

// --- Wind ----------------------------------------------------------------------------------

// The pre-generation's channels on a time-series file of 3 channels in 2 blocks of 128 steps,
// the last one of 100 values: entry c + 3 (b - 1) at record 3 + entry, after KEY, the entry
// table and the key.
class TsfWaveChannelsTest : public test_support::FolderConsoleTest {
 protected:
  static constexpr I32 kChannels = 3, kBlocks = 2, kBlk = 128, kLast = 100;
  static constexpr std::size_t kRecordBytes = 512;
  test_store::TestStore store{100'000};
  std::array<I32, keyed::kKeyWords> key{};

  void SetUp() override {
    FolderConsoleTest::SetUp();
    I32 ierr = 0;
    store.open(ierr, 1000, 0, 0, kOut);
    const auto ipar = layout::record_view(dynarr::intint::kLayout,
                                          View1<I32>(define(dynarr::kIntegrationInts, 20)));
    ipar(intpar::kChannels) = kChannels;
    ipar(intpar::kBlockLength) = kBlk;
    ipar(intpar::kBlocks) = kBlocks;
    ipar(intpar::kLastBlockValues) = kLast;
    define(dynarr::kTsfEntries, 2 * kChannels * kBlocks);
  }
  View1<I32> define(I32 number, I32 n) {
    I32 ierr = 0;
    store.allocate(number, n, 1, ierr);
    EXPECT_EQ(ierr, 0);
    return store.array<I32>(number);
  }
  std::span<I32> mfp() { return store.array<I32>(dynarr::kTsfEntries).all(); }
  std::span<const I32> ipar() { return store.array<const I32>(dynarr::kIntegrationInts).all(); }
  // A new file tsf-<sysid>-I1.ffi on the time-series unit.
  void create(std::string_view sysid) {
    units().close(ISETMC(mc::kTimeSeriesUnit));
    TsfOpening opening;
    opening.sysid = sysid;
    opening.iniid = "I1";
    opening.ibatch = 1;
    opening.iterm = kOut;
    std::string fname(60, ' ');
    std::vector<I32> filnam(100, 0);
    std::vector<float> zero(kBlk);
    I32 ierr = 0;
    SET_NNCHAN(kChannels);
    CRETSF(key, mfp(), kChannels, kBlocks, opening, fname, filnam, kBlk, zero, ierr);
    ASSERT_EQ(ierr, 0);
    clear_output();
  }
  // Channel c's series as stored the n-th time: 1000 n + 100 c + k at step k.
  static std::vector<float> series(I32 c, I32 n = 1) {
    std::vector<float> v((kBlocks - 1) * kBlk + kLast);
    std::iota(v.begin(), v.end(), static_cast<float>(1000 * n + 100 * c + 1));
    return v;
  }
  // The channels through TsfWaveChannels (stopping at a failure), and through each channel's
  // blocks written on arrival with the table once, as the pre-generation wrote them before;
  // each gives the lowest status, the screen and the file.
  struct Written {
    I32 status;
    std::string screen, file;
    bool operator==(const Written&) const = default;
  };
  Written held(std::string_view sysid, const std::vector<I32>& channels, bool closed = false) {
    create(sysid);
    if (closed) units().close(ISETMC(mc::kTimeSeriesUnit));
    I32 status = 0, table = 0;
    {
      TsfWaveChannels sink(store.iwa(), key, kOut);
      std::map<I32, I32> times;
      for (const I32 c : channels) {
        sink.store(c, series(c, ++times[c]), status);
        if (status < 0) break;
      }
      sink.finish(table);
    }
    return done(sysid, std::min(status, table));
  }
  Written on_arrival(std::string_view sysid, const std::vector<I32>& channels,
                     bool closed = false) {
    create(sysid);
    if (closed) units().close(ISETMC(mc::kTimeSeriesUnit));
    I32 status = 0, table = 0;
    std::map<I32, I32> times;
    for (const I32 c : channels) {
      write_channel_blocks(c, series(c, ++times[c]), ipar(), mfp(), key, kOut, status);
      if (status < 0) break;
    }
    write_entry_table(mfp(), key, kOut, table);
    return done(sysid, std::min(status, table));
  }
  Written done(std::string_view sysid, I32 status) {
    units().close(ISETMC(mc::kTimeSeriesUnit));
    return {status, take_output(), read_file("tsf-" + std::string(sysid) + "-I1.ffi")};
  }
};

TEST_F(TsfWaveChannelsTest, HeldChannelsLandInTheirBlocksWithTheLaterOfAChannelStoredTwice) {
  const Written w = held("W1", {3, 1, 2, 1});
  ASSERT_EQ(w.status, 0);
  EXPECT_EQ(w.screen, "");
  ASSERT_EQ(w.file.size(), (3 + kChannels * kBlocks) * kRecordBytes);
  // KEY word 1 counts the eight blocks written.
  EXPECT_EQ(w.file.substr(0, 4), std::string("\x08\0\0\0", 4));
  // The entries by hand: block 1 steps 1..128, block 2 steps 129..228 and zeros; channel 1 holds
  // its second series.
  std::string entries(kChannels * kBlocks * kRecordBytes, '\0');
  for (I32 c = 1; c <= kChannels; ++c) {
    const I32 n = c == 1 ? 2 : 1;
    for (I32 k = 1; k <= (kBlocks - 1) * kBlk + kLast; ++k) {
      const I32 block = (k - 1) / kBlk + 1, entry = c + (block - 1) * kChannels;
      const std::size_t at = static_cast<std::size_t>(entry - 1) * kRecordBytes +
                             static_cast<std::size_t>((k - 1) % kBlk) * 4;
      const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(1000 * n + 100 * c + k));
      for (std::size_t b = 0; b < 4; ++b) entries[at + b] = static_cast<char>(bits >> (8 * b));
    }
  }
  EXPECT_EQ(w.file.substr(3 * kRecordBytes), entries);
  // The file, KEY included, is the one of the channels written on arrival.
  EXPECT_EQ(w.file, on_arrival("W2", {3, 1, 2, 1}).file);
}

// A channel the record layer refuses (channel 4: its second block lies past the table) is
// written at once after those held, with ARRTSF's report; a transfer that fails (the unit
// closed) is reported as for the first channel written on arrival. Status, screen and file as
// when every channel was written on arrival.
TEST_F(TsfWaveChannelsTest, FailuresAreReportedAsWhenEachChannelWasWrittenOnArrival) {
  struct Case {
    const char* what;
    std::vector<I32> channels;
    bool closed;
  };
  const Case cases[] = {{"refused channel", {2, 1, 4, 3}, false},
                        {"closed unit", {1, 2}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Written now = held("H", c.channels, c.closed);
    const Written before = on_arrival("A", c.channels, c.closed);
    EXPECT_EQ(now.status, -1);
    EXPECT_NE(now.screen.find("ARRTSF"), std::string::npos);
    EXPECT_EQ(now, before);
  }
}

class WindPregenerationTest : public WavePregenerationTest {
 protected:
  // Davenport wind of 15 m/s at 10 m; `bodies` bodies with their wind pre-generated into
  // channels 10 b, 10 b + 1 (two-dimensional); work array 751 of `work` reals.
  void wind(I32 bodies, I32 separate, I32 type = 1, I32 work = kNt / 2 + 2 * kNt + 2) {
    open(bodies, 0);
    const auto isys = layout::record_view(sysdb::isys::kLayout, arr<I32>(sysdb::ipdms::ISYS));
    isys(sy::IWISTA) = 1;
    isys(sy::kWindStationReals) = 7;
    define<I32>(sysdb::ipdms::IWINPA, 16)(5) = type;
    const View1<float> rw = define<float>(sysdb::ipdms::RWINPA, 7);
    const std::array<float, 7> st = {0.0f, 10.0f, 0.12f, 15.0f, 1200.0f, 0.002f, 0.025f};
    std::copy(st.begin(), st.end(), rw.begin());
    define<float>(sysdb::ipdms::WICO, 2)(1) = 400.0f;
    arr<I32>(650)(8) = 1;
    arr<I32>(650)(9) = separate;
    arr<I32>(650)(10) = 5;
    for (I32 b = 1; b <= bodies; ++b) {
      group(b, 1, 1, 2, 10 * b);
      arr<I32>(654)((b - 1) * 2 * kGroups + 2) = 2;
    }
    // Body 1 has wind coefficients (area 400 from WICO), the others the default area 100.
    arr<I32>(sysdb::ipdms::IRBDY)(23) = 1;
    kbdy(1, 53) = 1;
    define<float>(751, work);
  }
  I32 run_wind(const std::string& answers = "\n\n\n") {
    type(answers);
    I32 ierr = 99;
    PREWIN(wa, sink, ifile, iresu, idword, kOut, ierr);
    return ierr;
  }
  // One body's series straight from WINFFT.
  std::map<I32, std::vector<float>> direct(float area, I32 seed) {
    struct Two : WindChannelSink {
      std::map<I32, std::vector<float>> got;
      void store(I32 c, std::span<const float> s, I32& ierr) override {
        (void)ierr;
        got[c].assign(s.begin(), s.end());
      }
    } two;
    std::vector<float> fft(kNt + 2), adm(kNt / 2), phs(kNt);
    const std::array<float, 7> st = {0.0f, 10.0f, 0.12f, 15.0f, 1200.0f, 0.002f, 0.025f};
    I32 ntmax = 5000, ierr = 0;
    type("\n");
    WINFFT("X", 0, 1, true, st, 17.0f, area, kDt, kNt, fft, adm, phs, seed, ntmax, two, ifile,
           iresu, idword, kOut, ierr);
    EXPECT_EQ(ierr, 0);
    return two.got;
  }
};

TEST_F(WindPregenerationTest, EachBodyGetsItsSeriesFromItsSeeds) {
  for (const I32 separate : {1, 2}) {
    SCOPED_TRACE(separate);
    restart();
    sink.channels.clear();
    wind(2, separate);
    ASSERT_EQ(run_wind(), 0) << output();
    EXPECT_TRUE(shown("Read wind series at BODY1 from file?"));
    std::vector<I32> keys;
    for (const auto& [k, v] : sink.channels) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<I32>{10, 11, 20, 21}));
    const auto first = direct(400.0f, 5);
    const auto second = direct(100.0f, separate == 2 ? 7 : 5);
    EXPECT_EQ(sink.channels[10], first.at(1));
    EXPECT_EQ(sink.channels[11], first.at(2));
    EXPECT_EQ(sink.channels[20], second.at(1));
    EXPECT_EQ(sink.channels[21], second.at(2));
  }
}

TEST_F(WindPregenerationTest, WhatStopsTheWind) {
  // A short work array.
  wind(1, 1, 1, 100);
  EXPECT_EQ(run_wind(), -1);
  EXPECT_TRUE(shown("\n Required dimension of working array :      2562\n"
                    " Actual dimension                    :       100\n"))
      << output();
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL  900"));

  // A wind-field type writes nothing; an invalid type stops at the body.
  restart();
  wind(1, 1, 10);
  EXPECT_EQ(run_wind(), 0);
  EXPECT_TRUE(sink.channels.empty());
  restart();
  wind(1, 1, 8);
  EXPECT_EQ(run_wind(), -1);
  EXPECT_TRUE(shown(" *** ERROR RETURN FROM ROUTINE - PREWIN"));
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL 1000"));

  // A one-channel wind group refuses the transverse series.
  restart();
  wind(1, 1);
  arr<I32>(655)(1) = 1;
  EXPECT_EQ(run_wind(), -1);
  EXPECT_TRUE(shown("channel    11 lies outside group  1"));
}

}  // namespace
}  // namespace orva::wave_pregeneration_test
