// The load phases of the pre-generation run through PREWAV on a small data base whose transfer
// functions, coefficient tables and point records are filled by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "numerics/rotations.h"
#include "records/store_shorthands.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_slender_waves.h"
#include "runadmin/test_store_fixture.h"
#include "store/dms.h"
#include "waves/first_order_fft.h"
#include "waves/band_checks.h"
#include "waves/drift_force.h"
#include "waves/newman_drift.h"
#include "waves/quadratic_transfer.h"
#include "runadmin/dynamic_arrays.h"
#include "waves/wave_pregeneration.h"

namespace orva::pregenerated_loads_test {
namespace {

using I32 = std::int32_t;
using C = std::complex<float>;
namespace ipar = dynarr::simpar;
namespace sy = sysdb::isys;

constexpr I32 kOut = 6;
constexpr I32 kNik = 300, kNir = 70, kGroups = 40, kHeadingLength = 3;
constexpr I32 kNt = 1024, kNf = kNt / 2 + 1, kSlot = kNt + 2;
constexpr float kDt = 0.5f;
constexpr float kPi = 3.1415927f;
// Transfer-function and coefficient tables: nine directions round the circle, two frequencies.
constexpr I32 kTableDirs = 9, kTableFreqs = 2;

struct Recorder : WaveChannelSink {
  std::map<I32, std::vector<float>> channels;
  std::function<void()> on_store;  // a look at the store while a phase writes
  void store(I32 channel, std::span<const float> series, I32& ierr) override {
    (void)ierr;
    channels[channel].assign(series.begin(), series.end());
    if (on_store) on_store();
  }
};

class PregeneratedLoadsTest : public test_support::FolderConsoleTest {
 protected:
  test_store::TestStore store{3'000'000};
  std::span<I32> wa = store.iwa();
  Recorder sink;
  std::array<I32, 2> idword{};
  I32 ifile = 0, iresu = 0;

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

  // `bodies` bodies at the origin, depth 50, NT 1024, DT 0.5, FFT method 1, the tables below.
  void open(I32 bodies) {
    I32 ierr = 0;
    store.open(ierr, 1000, 0, 0, kOut);
    ASSERT_EQ(ierr, 0);
    const auto isys =
        layout::record_view(sysdb::isys::kLayout, View1<I32>(define<I32>(sysdb::ipdms::ISYS, 250)));
    isys(sy::NBDY) = bodies;
    isys(sy::NIKBDY) = kNik;
    isys(sy::NIRBDY) = kNir;
    isys(sy::NFIXBD) = 200;
    isys(sysdb::isys_reader::kDiffractionRecord) = 20;
    const auto env = layout::record_view(
        sysdb::env::kLayout, View1<float>(define<float>(sysdb::ipdms::kEnvironment, 6)));
    env(sysdb::env::GRAV) = 9.81f;
    env(sysdb::env::RHOW) = 1025.0f;
    env(sysdb::env::DEPTH) = 50.0f;
    define<I32>(sysdb::ipdms::KBDY, bodies * kNik);
    define<I32>(sysdb::ipdms::IRBDY, bodies * kNir);
    define<float>(sysdb::ipdms::POSINI, bodies * 6);
    const auto p = layout::record_view(ipar::kLayout, define<I32>(650, 30));
    p(ipar::METWAV) = dynarr::simpar::kFftOnly;
    p(ipar::NT) = kNt;
    p(ipar::IRNDWA) = 17;
    p(ipar::kMaxSteps) = 5000;
    layout::record_view(dynarr::intint::kLayout, define<I32>(657, 20))(dynarr::intint::kGroups) =
        kGroups;
    layout::record_view(dynarr::intreal::kLayout, define<float>(658, 20))(dynarr::intreal::DT) =
        kDt;
    define<I32>(653, (bodies + 1) * kGroups);
    define<I32>(654, 2 * (bodies + 1) * kGroups);
    define<I32>(655, 2 * (bodies + 1) * kGroups);
    define<I32>(656, 300);
    define<float>(677, 18 * bodies);
    define<I32>(685, 7 * bodies);
    define<float>(686, 7 * kHeadingLength * bodies);
    // One table layout for F1TR, R1TR and WADR: frequencies, directions, then the blocks.
    const I32 complex_block = 2 * kTableDirs * kTableFreqs, real_block = kTableDirs * kTableFreqs;
    for (I32 a : {sysdb::ipdms::F1TR, sysdb::ipdms::R1TR}) {
      const View1<float> t = define<float>(a, 11 + 6 * complex_block);
      fill_axes(t);
      // Degree of freedom d: d + cos(beta), real.
      for (I32 d = 1; d <= 6; ++d) {
        for (I32 f = 1; f <= kTableFreqs; ++f) {
          for (I32 i = 1; i <= kTableDirs; ++i) {
            t(11 + (d - 1) * complex_block + 2 * ((f - 1) * kTableDirs + i) - 1) =
                static_cast<float>(d) + std::cos(t(2 + i));
          }
        }
      }
    }
    const View1<float> wadr = define<float>(sysdb::ipdms::WADR, 11 + 6 * real_block);
    fill_axes(wadr);
    for (I32 k = 12; k <= wadr.size(); ++k) wadr(k) = 3.0f;
    for (I32 b = 1; b <= bodies; ++b) {
      for (I32 w : {34, 43}) {
        kbdy(b, w) = kTableDirs, kbdy(b, w + 1) = kTableFreqs, kbdy(b, w + 2) = 1;
        for (I32 d = 1; d <= 6; ++d) kbdy(b, w + 2 + d) = 12 + (d - 1) * complex_block;
      }
      kbdy(b, 59) = kTableDirs, kbdy(b, 60) = kTableFreqs, kbdy(b, 61) = 1;
      for (I32 d = 1; d <= 6; ++d) kbdy(b, 61 + d) = 12 + (d - 1) * real_block;
    }
    INIT_MAP(ORVA_NAMESPACE::kNamespaceCount, ierr);
    INIT_NAMESPACE(ORVA_NAMESPACE::kBodies, bodies, 2, 0, ierr);
    for (I32 b = 1; b <= bodies; ++b) {
      I32 id = 0;
      ADD_ID("BODY" + std::to_string(b), id, ORVA_NAMESPACE::kBodies, ierr);
    }
    ASSERT_EQ(ierr, 0);
  }
  static void fill_axes(View1<float> t) {
    t(1) = 0.1f, t(2) = 3.0f;
    for (I32 i = 1; i <= kTableDirs; ++i) t(2 + i) = static_cast<float>(i - 1) * kPi / 4.0f;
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
  // A JONSWAP wind sea and a JONSWAP swell, one direction each.
  void sea_and_swell() {
    layout::record_view(sysdb::isys::kLayout, arr<I32>(sysdb::ipdms::ISYS))(sy::IIRW) = 1;
    const View1<I32> rec = define<I32>(sysdb::ipdms::IIRWAV, 14);
    rec(5) = 23, rec(7) = 23, rec(11) = 1, rec(12) = 1, rec(13) = 1, rec(14) = 1;
    const View1<float> s1 = define<float>(sysdb::ipdms::WAVSP1, 3);
    s1(1) = 4.0f, s1(2) = 10.0f, s1(3) = 3.3f;
    const View1<float> s2 = define<float>(sysdb::ipdms::WAVSP2, 3);
    s2(1) = 2.0f, s2(2) = 16.0f, s2(3) = 3.3f;
    define<float>(sysdb::ipdms::WADRP1, 2)(2) = 2.0f;
    define<float>(sysdb::ipdms::WADRP2, 2)(1) = 0.5f;
  }

  // Group g of object o: `count` channels from `first`, storage option 1, codes; method word
  // 2g - 1 and heading option 2g.
  void group(I32 o, I32 g, I32 count, I32 first, const std::vector<I32>& codes, I32 method = 0,
             I32 heading = 0) {
    arr<I32>(653)((o - 1) * kGroups + g) = 1;
    arr<I32>(655)((o - 1) * 2 * kGroups + 2 * g - 1) = count;
    arr<I32>(655)((o - 1) * 2 * kGroups + 2 * g) = first;
    arr<I32>(654)((o - 1) * 2 * kGroups + 2 * g - 1) = method;
    arr<I32>(654)((o - 1) * 2 * kGroups + 2 * g) = heading;
    for (std::size_t k = 0; k < codes.size(); ++k) {
      arr<I32>(656)(first + static_cast<I32>(k)) = codes[k];
    }
  }
  void headings(I32 b, I32 table, const std::vector<float>& degrees) {
    arr<I32>(685)(7 * (b - 1) + table) = static_cast<I32>(degrees.size());
    for (std::size_t j = 0; j < degrees.size(); ++j) {
      arr<float>(686)((7 * (b - 1) + table - 1) * kHeadingLength + static_cast<I32>(j) + 1) =
          degrees[j] / 57.29578f;
    }
  }
  I32& kbdy(I32 b, I32 w) { return arr<I32>(sysdb::ipdms::KBDY)((b - 1) * kNik + w); }
  I32& irbdy(I32 b, I32 w) { return arr<I32>(sysdb::ipdms::IRBDY)((b - 1) * kNir + w); }

  I32 run(I32 screen_amount = 1) {
    type("\n");
    WavePregeneration ctx{wa, sink, 1, screen_amount, kOut, kOut, ifile, iresu, idword};
    I32 ierr = 99;
    PREWAV(ctx, ierr);
    return ierr;
  }

  // Copies of the wind-sea (s = 1) or swell tables as PREWAV left them.
  struct Sea {
    std::vector<float> dir;
    std::vector<C> amp;
    std::array<float, 5> freq{};
    I32 k = 0, nw = 0, ndir = 0;
  };
  Sea sea(I32 s) {
    Sea c;
    const auto p = layout::record_view(ipar::kLayout, arr<const I32>(650));
    c.dir.assign(arr<float>(s == 1 ? 761 : 762).begin(), arr<float>(s == 1 ? 761 : 762).end());
    c.amp.assign(arr<C>(s == 1 ? 763 : 764).begin(), arr<C>(s == 1 ? 763 : 764).end());
    for (I32 i = 1; i <= 5; ++i) View1{c.freq}(i) = arr<float>(760)(i);
    c.k = p(s == 1 ? ipar::kWindFftFirst : ipar::kSwellFftFirst);
    c.nw = p(s == 1 ? ipar::kWindFftCount : ipar::kSwellFftCount);
    c.ndir = arr<I32>(sysdb::ipdms::IIRWAV).get_or(12 + s, 1);
    return c;
  }
  // WAVF1 of the force table of body 1 straight from a copy of the wind sea.
  std::vector<float> first_order(const std::vector<I32>& codes, float heading) {
    Sea w = sea(1);
    const View1<const float> t = arr<const float>(sysdb::ipdms::F1TR);
    std::vector<float> out(codes.size() * kSlot), scratch(kSlot);
    std::vector<I32> blocks;
    for (I32 d = 1; d <= 6; ++d) blocks.push_back(kbdy(1, 36 + d));
    I32 ierr = 0;
    WAVF1(kNt, 9.81f, 50.0f, 0.0f, 0.0f, heading, w.k, 0, kNf, w.nw, 0, w.ndir, 0, w.dir, {},
          w.amp, {}, w.freq, static_cast<I32>(codes.size()), codes, kTableDirs, kTableFreqs,
          blocks, t.span(3, kTableDirs), t.span(1, 2), t.all(), out, scratch, kOut, ierr);
    EXPECT_EQ(ierr, 0);
    return out;
  }
  // WAVF2 of body 1's coefficients for spectrum s, channel code 1.
  std::vector<float> drift(I32 s, float heading) {
    Sea w = sea(s);
    const View1<const float> t = arr<const float>(sysdb::ipdms::WADR);
    std::vector<float> out(kSlot), rwork(kSlot);
    std::vector<C> s1(static_cast<std::size_t>(w.nw)), s2 = s1, s5 = s1, cwork(kNf);
    std::vector<I32> blocks;
    for (I32 d = 1; d <= 6; ++d) blocks.push_back(kbdy(1, 61 + d));
    const std::array<float, 2> freq{w.freq[0], s == 1 ? w.freq[1] : w.freq[3]};
    const std::array<I32, 1> codes{1};
    I32 ierr = 0;
    WAVF2(2, kNt, 9.81f, 50.0f, 0.0f, 0.0f, heading, w.k, kNf, w.nw, w.ndir, w.dir, w.amp, freq,
          1, codes, kTableDirs, kTableFreqs, blocks, t.span(3, kTableDirs), t.span(1, 2), t.all(),
          out, s1, s2, s5, cwork, rwork, kOut, ierr);
    EXPECT_EQ(ierr, 0);
    out.resize(kNt);
    return out;
  }
  void expect_series(const std::vector<float>& got, std::span<const float> want, float tol) {
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kNt));
    for (std::size_t n = 0; n < got.size(); ++n) ASSERT_NEAR(got[n], want[n], tol) << n;
  }
};

TEST_F(PregeneratedLoadsTest, FirstOrderForceOneSetPerHeading) {
  open(1);
  regular({1.0f}, {10.0f});
  arr<float>(sysdb::ipdms::POSINI)(6) = 0.5f;
  const std::vector<I32> six{1, 2, 3, 4, 5, 6};
  std::vector<I32> codes;
  for (I32 s = 0; s < 4; ++s) codes.insert(codes.end(), six.begin(), six.end());
  group(1, 12, 24, 10, codes, 0, 2);
  headings(1, 1, {0.0f, 90.0f, 370.0f});
  ASSERT_EQ(run(2), 0) << output();
  // The first set stays for the time loop; one set of six per heading follows.
  for (I32 c = 10; c < 16; ++c) EXPECT_EQ(sink.channels.count(c), 0u) << c;
  ASSERT_EQ(sink.channels.size(), 18u);
  const std::array<float, 3> angle{0.0f, kPi / 2.0f, RAD2PI(370.0f / 57.29578f)};
  for (I32 j = 0; j < 3; ++j) {
    const std::vector<float> want = first_order(six, angle[static_cast<std::size_t>(j)]);
    for (I32 k = 0; k < 6; ++k) {
      expect_series(sink.channels[16 + 6 * j + k],
                    std::span(want).subspan(static_cast<std::size_t>(k * kSlot), kNt), 1e-5f);
    }
  }
  // The heading changes the series (the table depends on the direction).
  EXPECT_NE(sink.channels[16], sink.channels[22]);
  EXPECT_TRUE(shown("     Calculating 1st order wave force for direction   3 of   3 for BODY1"))
      << output();
}

TEST_F(PregeneratedLoadsTest, ACodeEndingIn7IsRefusedInTheMotionGroup) {
  open(1);
  regular({1.0f}, {10.0f});
  group(1, 31, 2, 1, {1, 7});
  ASSERT_EQ(run(), -1);
  EXPECT_TRUE(shown("     *** ERROR: channel code       7 of group 31 names no transfer "
                    "function"))
      << output();
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL  450"));
  EXPECT_TRUE(shown("     ***** Body : BODY1"));
  EXPECT_TRUE(sink.channels.empty());
}

TEST_F(PregeneratedLoadsTest, DiffractedWaveAtPointsTurnedByTheYaw) {
  open(2);
  regular({1.0f}, {10.0f});
  const float yaw = 0.5f;
  arr<float>(sysdb::ipdms::POSINI)(6) = yaw;
  // Point data in array 89 from word 3: frequencies, directions, then seven complex blocks,
  // each its own component's (velocity x, y, z: 1, 0, 2; elevation 3; acceleration x, y, z:
  // 4, 0, 5).
  namespace kt = sysdb::kdwt;
  const I32 block = 2 * kTableDirs * kTableFreqs;
  const View1<float> data = define<float>(89, 13 + 7 * block);
  data(3) = 0.1f, data(4) = 3.0f;
  for (I32 i = 1; i <= kTableDirs; ++i) data(4 + i) = static_cast<float>(i - 1) * kPi / 4.0f;
  const std::array<float, 7> value{1.0f, 0.0f, 2.0f, 3.0f, 4.0f, 0.0f, 5.0f};
  for (I32 b = 0; b < 7; ++b) {
    for (I32 k = 0; k < block; k += 2) data(14 + b * block + k) = value[static_cast<std::size_t>(b)];
  }
  const View1<I32> points = define<I32>(88, 40);
  for (I32 r = 0; r < 2; ++r) {
    const auto rec = layout::record_view(kt::kLayout, points.subview(20 * r + 1, 20));
    rec(kt::kValues) = 0, rec(kt::kFrequencies) = kTableFreqs, rec(kt::kDirections) = kTableDirs;
    // The seven blocks from kVelocityX to kAccelerationZ, one after another.
    for (I32 b = 0; b <= kt::kAccelerationZ.position() - kt::kVelocityX.position(); ++b) {
      rec.at(kt::kVelocityX, b) = 14 + b * block;
    }
  }
  for (I32 b = 1; b <= 2; ++b) kbdy(b, 130) = 1, kbdy(b, 131) = 1 + 20 * (b - 1);
  // Body 1: vx, vy, vz, elevation, ax, ay, az of one point; body 2: one elevation channel.
  group(1, 5, 7, 1, {11, 12, 13, 17, 14, 15, 16});
  group(2, 5, 1, 20, {17});
  ASSERT_EQ(run(2), 0) << output();
  ASSERT_EQ(sink.channels.size(), 8u);
  const std::vector<float>& vz = sink.channels[3];
  std::vector<float> eta(kNt);
  for (std::size_t n = 0; n < eta.size(); ++n) eta[n] = vz[n] / 2.0f;
  float largest = 0.0f;
  for (float e : eta) largest = std::max(largest, std::abs(e));
  ASSERT_GT(largest, 0.1f);
  for (std::size_t n = 0; n < eta.size(); ++n) {
    EXPECT_NEAR(sink.channels[1][n], std::cos(yaw) * eta[n], 1e-5f);
    EXPECT_NEAR(sink.channels[2][n], std::sin(yaw) * eta[n], 1e-5f);
    EXPECT_NEAR(sink.channels[4][n], 3.0f * eta[n], 1e-5f);
    // The accelerations from their own blocks, not the velocities'.
    EXPECT_NEAR(sink.channels[5][n], 4.0f * std::cos(yaw) * eta[n], 1e-5f);
    EXPECT_NEAR(sink.channels[6][n], 4.0f * std::sin(yaw) * eta[n], 1e-5f);
    EXPECT_NEAR(sink.channels[7][n], 5.0f * eta[n], 1e-5f);
    // The lone channel of body 2 (yaw 0, same place) is written unturned.
    EXPECT_NEAR(sink.channels[20][n], 3.0f * eta[n], 1e-5f);
  }
  EXPECT_TRUE(shown("     Calculating diffracted wave for point   1 of   1 for BODY2")) << output();
}

TEST_F(PregeneratedLoadsTest, NewmanDriftFoldsTheSwellAndWritesHeadingSets) {
  open(2);
  sea_and_swell();
  for (I32 b = 1; b <= 2; ++b) {
    for (I32 d = 1; d <= 6; ++d) irbdy(b, 27 + d) = 1;
  }
  // Body 1: one pass, wind sea and swell in each channel. Body 2: heading interpolation with
  // three wind-sea and two swell headings, 36 channels: the first set of 6 for the time loop.
  group(1, 17, 2, 1, {1, 2}, 2, 1);
  std::vector<I32> codes;
  for (I32 s = 0; s < 6; ++s) {
    for (I32 c = 1; c <= 6; ++c) codes.push_back(c);
  }
  group(2, 17, 36, 10, codes, 2, 4);
  headings(2, 3, {0.0f, 30.0f, 60.0f});
  headings(2, 6, {10.0f, 20.0f});
  ASSERT_EQ(run(2), 0) << output();
  const std::vector<float> wind = drift(1, 0.0f), swell = drift(2, 0.0f);
  std::vector<float> both(kNt);
  float largest = 0.0f;
  for (std::size_t n = 0; n < both.size(); ++n) {
    both[n] = wind[n] + swell[n];
    largest = std::max(largest, std::abs(both[n]));
  }
  ASSERT_GT(largest, 0.0f);
  expect_series(sink.channels[1], both, 1e-5f * largest);
  EXPECT_NE(wind, both);
  for (I32 c = 10; c < 16; ++c) EXPECT_EQ(sink.channels.count(c), 0u) << c;
  for (I32 c = 16; c < 46; ++c) EXPECT_EQ(sink.channels.count(c), 1u) << c;
  EXPECT_TRUE(shown("     Calculating drift force. Spectrum 2 Dir.   2 of   2 for BODY2"))
      << output();
  // Neither method 1 nor a derivative asked: no mean drift print.
  EXPECT_FALSE(shown("AVERAGE WAVE DRIFT FORCE"));
}

TEST_F(PregeneratedLoadsTest, MeanDriftInTheInitialPositionOfARegularWave) {
  open(2);
  regular({2.0f}, {10.0f});
  for (I32 d = 1; d <= 6; ++d) irbdy(1, 27 + d) = d == 1 || d == 3 ? 1 : 0;
  group(1, 17, 6, 1, {1, 2, 3, 4, 5, 6}, 1, 1);
  group(2, 17, 6, 7, {1, 2, 3, 4, 5, 6}, 1, 1);  // no flags: headings only
  ASSERT_EQ(run(), 0) << output();
  // Method 1: zero series.
  ASSERT_EQ(sink.channels.size(), 12u);
  EXPECT_EQ(sink.channels[3], std::vector<float>(kNt, 0.0f));
  EXPECT_TRUE(shown("     AVERAGE WAVE DRIFT FORCE IN INITIAL POSITION FOR BODY NUMBER =     1"))
      << output();
  EXPECT_TRUE(shown("     AVERAGE WAVE DRIFT FORCE IN INITIAL POSITION FOR BODY NUMBER =     2"));
  EXPECT_TRUE(shown("     Calculations for wave spectrum 1"));
  EXPECT_TRUE(shown("     DOF      FORCE       DERIVATIVE TO FORCE W.R. BODY HEADING"));
  EXPECT_TRUE(shown("       1       12.000    ")) << output();
  EXPECT_TRUE(shown("       3       12.000    "));
  EXPECT_FALSE(shown("       2      "));
  EXPECT_FLOAT_EQ(arr<float>(677)(1), 12.0f);
  EXPECT_FLOAT_EQ(arr<float>(677)(3), 12.0f);
  EXPECT_EQ(arr<float>(677)(19), 0.0f);
  EXPECT_FALSE(shown("Total force"));
}

TEST_F(PregeneratedLoadsTest, MeanDriftOfTwoSpectraAndTheSecondAverageSet) {
  // Newman's drift with a one-sided derivative: one folded set, then the mean drift of each
  // spectrum with its derivative, and their total.
  open(1);
  sea_and_swell();
  irbdy(1, 28) = 1;
  arr<float>(677)(13) = 0.1f;
  group(1, 17, 6, 1, std::vector<I32>(6, 1), 2, 2);
  ASSERT_EQ(run(), 0) << output();
  EXPECT_EQ(sink.channels.size(), 6u);
  EXPECT_TRUE(shown("     Calculations for wave spectrum 2"));
  EXPECT_TRUE(shown("     Total force"));
  EXPECT_GT(arr<float>(677)(1), 0.0f);

  // Average force only, two spectra and room for one set: the second set is refused and the
  // next group stays untouched.
  restart();
  sink.channels.clear();
  open(1);
  sea_and_swell();
  irbdy(1, 28) = 1;
  group(1, 17, 6, 1, std::vector<I32>(6, 1), 1, 1);
  group(1, 31, 6, 7, {1, 2, 3, 4, 5, 6});
  arr<I32>(653)(31) = 2;  // computed in the time domain
  ASSERT_EQ(run(), -1);
  EXPECT_TRUE(shown("     *** ERROR: channel     7 lies outside group 17")) << output();
  EXPECT_TRUE(shown(" *** AT OR NEAR LABEL  460"));
  EXPECT_EQ(sink.channels.size(), 6u);
  EXPECT_EQ(sink.channels.count(7), 0u);
}

TEST_F(PregeneratedLoadsTest, DriftCoefficientsExtendedToAQtfGiveNewmansForce) {
  // Coefficients constant over frequency (3 everywhere): the QTF's arithmetic mean and
  // Newman's geometric mean agree, and a regular wave gives the constant 3 a^2.
  open(1);
  regular({1.0f}, {10.0f});
  for (I32 d = 1; d <= 6; ++d) irbdy(1, 27 + d) = 1;
  group(1, 17, 6, 1, {1, 2, 3, 4, 5, 6}, 3, 1);
  ASSERT_EQ(run(), 0) << output();
  ASSERT_EQ(sink.channels.size(), 6u);
  const std::vector<float> newman = drift(1, 0.0f);
  float peak = 0.0f;
  for (const float v : newman) peak = std::max(peak, std::abs(v));
  ASSERT_GT(peak, 1.0f);
  for (I32 c = 1; c <= 6; ++c) {
    expect_series(std::vector<float>(sink.channels[c].begin(), sink.channels[c].begin() + kNt),
                  newman, 1e-4f * peak);
  }
}

TEST_F(PregeneratedLoadsTest, QtfDiagonalByNewmanMethodIsTheDriftSeriesOfItsDiagonal) {
  open(1);
  regular({1.0f}, {10.0f});
  // The body's QTF: the drift coefficients as a diagonal QTF, its table at word 5 of RQTF.
  std::array<I32, 6> db{}, df{}, qb{}, qf{};
  for (I32 d = 1; d <= 6; ++d) View1{db}(d) = kbdy(1, 61 + d), View1{df}(d) = 1;
  I32 nd = kTableDirs, nf = kTableFreqs, nq = 0, nq2 = 0, nfr = 0, nfr2 = 0;
  const View1<float> rqtf =
      define<float>(sysdb::ipdms::RQTF, 4 + nd + nf + 12 * nd * nf);
  QTFDRI(2, nd, nf, db, df, arr<float>(sysdb::ipdms::WADR).all(), nq, nq2, nfr, nfr2, qb, qf,
         rqtf.from(5).all());
  kbdy(1, 102) = 5;
  for (I32 d = 1; d <= 6; ++d) kbdy(1, 102 + d) = View1{qb}(d), irbdy(1, 47 + d) = 1;
  kbdy(1, 109) = nfr, kbdy(1, 110) = nfr2, kbdy(1, 111) = nq, kbdy(1, 112) = nq2;
  kbdy(1, 113) = 1;
  group(1, 18, 2, 1, {1, 3}, 1, 1);
  ASSERT_EQ(run(2), 0) << output();
  EXPECT_TRUE(shown("     Calculating QTF forces for direction   1 of   1 for BODY1"));
  ASSERT_EQ(sink.channels.size(), 2u);
  const std::vector<float> want = drift(1, 0.0f);
  EXPECT_EQ(std::vector<float>(sink.channels[1].begin(), sink.channels[1].begin() + kNt), want);
}

TEST_F(PregeneratedLoadsTest, DriftDampingSeriesPerSpectrumAndHeading) {
  open(1);
  sea_and_swell();
  // The newer damping table in array 58: the fixture's axes and nine real blocks.
  const I32 block = kTableDirs * kTableFreqs;
  const View1<float> a58 = define<float>(58, 11 + 9 * block);
  fill_axes(a58);
  for (I32 k = 12; k <= a58.size(); ++k) a58(k) = 0.5f;
  kbdy(1, 117) = kTableDirs, kbdy(1, 118) = kTableFreqs, kbdy(1, 119) = 1;
  for (I32 d = 1; d <= 9; ++d) kbdy(1, 119 + d) = 12 + (d - 1) * block;
  // M28 = 12: three channels for the time loop, then three per set (two wind-sea headings,
  // one swell heading).
  group(1, 28, 12, 1, {11, 12, 13, 11, 12, 13, 11, 12, 13, 11, 12, 13}, 2, 2);
  headings(1, 5, {0.0f, 90.0f});
  headings(1, 7, {45.0f});
  // The damping's work array 786 holds NT + 27 reals while the series are written.
  std::vector<I32> work;
  sink.on_store = [&] { work.push_back(arr<float>(786).size()); };
  ASSERT_EQ(run(2), 0) << output();
  ASSERT_EQ(sink.channels.size(), 9u);
  EXPECT_EQ(work, std::vector<I32>(9, kNt + 27));
  for (I32 c = 1; c <= 3; ++c) EXPECT_EQ(sink.channels.count(c), 0u) << c;
  for (I32 c = 4; c <= 12; ++c) EXPECT_EQ(sink.channels.count(c), 1u) << c;
  EXPECT_NE(sink.channels[4], sink.channels[10]);
  EXPECT_TRUE(shown("     Calculating drift damping. Spectrum 1 Dir.   2 of   2 for BODY1"));
  EXPECT_TRUE(shown("     Calculating drift damping. Spectrum 2 Dir.   1 of   1 for BODY1"));
}

TEST_F(PregeneratedLoadsTest, DriftDampingCoefficientsAtTheWindSeasPeakPeriod) {
  // A wind sea and a swell; the older damping of body 1 over the periods 5, 10 and 15.
  open(1);
  sea_and_swell();
  const View1<float> wadd = define<float>(sysdb::ipdms::WADD, 21);
  const std::array<float, 21> table{5, 10, 15, 1, 2, 3, 10, 20, 40, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 7, 7, 7};
  std::copy(table.begin(), table.end(), wadd.begin());
  kbdy(1, 85) = 3, kbdy(1, 86) = 1;
  irbdy(1, 44) = 1;
  arr<I32>(654)(2 * 28 - 1) = 1;
  ASSERT_EQ(run(), 0) << output();
  EXPECT_TRUE(sink.channels.empty());
  // The wind sea's peak period from its components.
  const auto p = layout::record_view(ipar::kLayout, arr<const I32>(650));
  std::vector<float> work(kNf);
  float tp = 0.0f;
  I32 ierr = 0;
  SPEAK(1, p(ipar::kWindFftCount), 1, arr<const C>(763).all(), arr<const float>(760).all(), tp,
        work, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  ASSERT_GT(tp, 5.0f);
  ASSERT_LT(tp, 15.0f);
  std::array<float, 6> want{};
  INWADD(3, table, tp, want, kOut, ierr);
  ASSERT_EQ(ierr, 0);
  const std::vector<float> first(arr<float>(893).begin(), arr<float>(893).end());
  ASSERT_EQ(first.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(first[k], want[k]) << k;
  // A second initialisation (the run's arrays given back first) interpolates the same table.
  DMSREL(wa, 760);
  ASSERT_EQ(run(), 0) << output();
  EXPECT_EQ(std::vector<float>(arr<float>(893).begin(), arr<float>(893).end()), first);
  EXPECT_TRUE(std::equal(table.begin(), table.end(), arr<float>(sysdb::ipdms::WADD).begin()));
}

}  // namespace
}  // namespace orva::pregenerated_loads_test
