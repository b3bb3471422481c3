/*
 * Runs the visualisation sea on a store held in memory and checks its energy, its ordering, its
 * repeatability and the step that sums it. A test first calls open(), which lays out the input
 * arrays, then iniwav(), which fills the component arrays 770 to 784 that the checks read back.
 * The last test goes on to the work tables and one WTDVIS step, so it needs the channel layout
 * arrays defined in between. Sizes are kept small except where the energy needs a fine grid.
 */
#include "waves/visualisation_waves.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "records/store_shorthands.h"
#include "runadmin/result_buffers.h"
#include "runadmin/sysdb_system.h"
#include "runadmin/test_store_fixture.h"
#include "signal/random.h"
#include "store/dms.h"
#include "waves/time_domain_waves.h"

namespace orva::visualisation_waves_test {
namespace {

using I32 = std::int32_t;
using C = std::complex<float>;
namespace sy = sysdb::isys;

constexpr I32 kOut = 6;
constexpr I32 kGroups = 40, kChannels = 20, kBlock = 4;
constexpr float kPi = 3.1415927f;

class VisualisationWavesTest : public test_support::FolderConsoleTest {
 protected:
  test_store::TestStore store{6'000'000};
  std::span<I32> wa = store.iwa();

  template <class T>
  View1<T> arr(I32 number) {
    return store.array<T>(number);
  }
  template <class T>
  View1<T> define(I32 number, I32 n) {
    // The store counts in 32-bit words, so the element size is passed as a number of words: 1 for
    // float, 2 for double and for C.
    I32 ierr = 0;
    store.allocate(number, n, static_cast<I32>(sizeof(T) / sizeof(I32)), ierr);
    EXPECT_EQ(ierr, 0);
    return arr<T>(number);
  }
  // One body; a JONSWAP wind sea (Hs 4, Tp 10, gamma 3.3) going to 0 with cos^2 spreading in
  // `depth`; the large patch of nx points over lx, no small patch; cut factor icut.
  void open(I32 nx, float lx, I32 icut, float depth = 1000.0f) {
    I32 ierr = 0;
    store.open(ierr, 1000, 0, 0, kOut);
    ASSERT_EQ(ierr, 0);
    const auto isys =
        layout::record_view(sysdb::isys::kLayout, View1<I32>(define<I32>(sysdb::ipdms::ISYS, 250)));
    isys(sy::NBDY) = 1;
    isys(sy::NIKBDY) = 300;
    isys(sy::IIRW) = 1;
    const auto env = layout::record_view(
        sysdb::env::kLayout, View1<float>(define<float>(sysdb::ipdms::kEnvironment, 6)));
    env(sysdb::env::GRAV) = 9.81f;
    env(sysdb::env::DEPTH) = depth;
    const View1<I32> rec = define<I32>(sysdb::ipdms::IIRWAV, 14);
    rec(5) = 23;
    rec(11) = 1;
    const View1<float> sp = define<float>(sysdb::ipdms::WAVSP1, 3);
    sp(1) = 4.0f, sp(2) = 10.0f, sp(3) = 3.3f;
    define<float>(sysdb::ipdms::WAVSP2, 3);
    // Only word 2, the cosine exponent, is written; word 1, the main direction, stays as
    // allocated.
    define<float>(sysdb::ipdms::WADRP1, 2)(2) = 2.0f;
    define<float>(sysdb::ipdms::WADRP2, 2);
    const View1<I32> p = define<I32>(650, 30);
    p(2) = 4;
    p(3) = 11;
    p(6) = icut;
    p(26) = nx;
    const View1<float> r = define<float>(658, 20);
    r(9) = lx;
    reset_ran2();
  }
  I32 iniwav() {
    // Starts at a value no check expects, so a call that forgets to set ierr cannot pass as a
    // success.
    I32 ierr = 99;
    INIWAV(wa, kOut, ierr);
    return ierr;
  }
};

TEST_F(VisualisationWavesTest, TheSeaCarriesTheSpectrumsEnergy) {
  open(256, 4000.0f, -1);
  ASSERT_EQ(iniwav(), 0) << output();
  const I32 nca = arr<I32>(650)(25);
  EXPECT_EQ(nca, 256 * 256);  // a negative cut factor keeps every entry
  double energy = 0.0;
  const View1<const C> a = arr<const C>(770);
  // A component of modulus |A| carries |A|^2 / 2. The whole sea of Hs 4 has Hs^2 / 16 = 1; along
  // an axis the grid ends near 128 * 2 pi / 4000 = 0.20, about 1.4 rad/s in deep water, so part of
  // the tail is left out. Only phases are random, hence the narrow tolerance.
  for (I32 i = 1; i <= nca; ++i) energy += 0.5 * std::norm(a(i));
  EXPECT_NEAR(energy, 0.976, 0.01 * 0.976);
  // Increasing frequency; the direction table holds (beta, cos, sin).
  const View1<const float> w = arr<const float>(780), d = arr<const float>(781);
  // Equal neighbours are allowed: grid points with opposite wave numbers have the same modulus and
  // so the same frequency.
  for (I32 i = 2; i <= nca; ++i) ASSERT_LE(w(i - 1), w(i)) << i;
  for (I32 i : {1, nca / 2, nca}) {
    EXPECT_FLOAT_EQ(d(nca + i), std::cos(d(i)));
    EXPECT_FLOAT_EQ(d(2 * nca + i), std::sin(d(i)));
    // KX must equal the modulus times the cosine, which shows that 781, 782 and 784 were put in
    // the same order.
    EXPECT_NEAR(arr<float>(782)(i), arr<float>(784)(i) * d(nca + i), 1e-6f);
  }
  EXPECT_TRUE(shown("     Wave Component Data:")) << output();
  EXPECT_TRUE(shown("     --------------------"));
  EXPECT_TRUE(shown("NCA"));
  EXPECT_TRUE(shown("T_Low"));
  EXPECT_TRUE(shown("T_High"));
}

TEST_F(VisualisationWavesTest, TheGridOfASmallPatchAndTheSameSeedTwice) {
  open(4, 100.0f, 1000);
  std::array<float, 4> kx{}, ky{};
  std::array<float, 16> w2{}, th2{}, kap2{};
  std::array<C, 16> a{};
  std::array<I32, 16> indx{};
  const std::array<float, 7> par{4.0f, 10.0f, 3.3f};
  const std::array<float, 2> dir{0.0f, 2.0f};
  I32 nact = 0, seed = 11, ierr = 0;
  // The swell code -1 draws no swell phases, and NY = 0 leaves one block of 4 x 4 = 16 entries,
  // the size of the arrays above.
  WAPIRR(23, -1, par, {}, dir, {}, 9.81f, 1000.0f, 1000, 4, 0, nact, 100.0f, 0.0f, seed, a, w2,
         th2, kx, ky, kap2, indx, kOut, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const float dk = 2.0f * kPi / 100.0f;
  // With 4 points h is 2, so the factors are -2, -1, 0 and 1, and the zero becomes 1e-6.
  EXPECT_EQ(kx, (std::array<float, 4>{-2.0f * dk, -dk, 0.000001f, dk}));
  EXPECT_EQ(ky, kx);
  // Two runs from one seed give the same components in the same order.
  ASSERT_EQ(iniwav(), 0) << output();
  const std::vector<C> first(arr<C>(770).begin(), arr<C>(770).end());
  const std::vector<float> freq(arr<float>(780).begin(), arr<float>(780).end());
  // Two empty lists would compare equal, so the comparison below needs this.
  ASSERT_FALSE(first.empty());
  // The first run followed a direct WAPIRR call, this one follows open() at once; equal results
  // also show that earlier draws do not reach the sea.
  open(4, 100.0f, 1000);
  ASSERT_EQ(iniwav(), 0) << output();
  EXPECT_EQ(std::vector<C>(arr<C>(770).begin(), arr<C>(770).end()), first);
  EXPECT_EQ(std::vector<float>(arr<float>(780).begin(), arr<float>(780).end()), freq);
}

TEST_F(VisualisationWavesTest, ACutThatKeepsNothingIsAnError) {
  // The cut keeps moduli strictly above the largest over icut. With 1 the threshold is the largest
  // itself, which nothing exceeds.
  for (const I32 icut : {1, 0}) {
    open(8, 200.0f, icut);
    EXPECT_EQ(iniwav(), -1) << icut;
    EXPECT_TRUE(shown("no wave component above the cut: cut factor = ")) << output();
    EXPECT_TRUE(shown("INIWAV"));
    // The count is stored on the error path too, so a later step finds 0 and not an old number.
    EXPECT_EQ(arr<I32>(650)(25), 0);
  }
}

TEST_F(VisualisationWavesTest, TheStepSumsTheListAndLeavesItsDirections) {
  open(16, 400.0f, 100, 50.0f);
  ASSERT_EQ(iniwav(), 0) << output();
  const View1<I32> layout = define<I32>(657, 20);
  layout(8) = kGroups, layout(9) = kChannels, layout(10) = kBlock;
  define<I32>(653, 2 * kGroups);
  define<I32>(654, 4 * kGroups);
  const View1<I32> table = define<I32>(655, 4 * kGroups);
  const View1<I32> codes = define<I32>(656, kChannels);
  define<I32>(sysdb::ipdms::KBDY, 300);
  define<float>(660, 2 * kChannels * kBlock);
  define<double>(661, 12);
  define<double>(667, 6);
  // The origin object's elevation on channel 1; body 1 asks for points and thrusters in the
  // time domain (channels 2 and 3), which this method does not evaluate.
  arr<I32>(653)(kGroups + 2) = 2;
  table(2 * kGroups + 3) = 1, table(2 * kGroups + 4) = 1;
  // Group g owns the words 2g - 1 and 2g of the table: group 34 has 67 and 68, the second holding
  // its channel, 34 - 32 = 2. The entries for the origin above use the same pairs, shifted by 2 *
  // kGroups.
  for (I32 g : {34, 35}) {
    arr<I32>(653)(g) = 2;
    table(2 * g - 1) = 1, table(2 * g) = g - 32;
  }
  codes(2) = 7, codes(3) = 10;
  SET_NNCHAN(kChannels);
  SET_IBUF(1);
  I32 label = 0, ierr = 0;
  define_wave_work_tables(wa, kOut, label, ierr);
  ASSERT_EQ(ierr, 0) << output();
  const std::vector<float> dirs(arr<float>(781).begin(), arr<float>(781).end());
  const double t = 9.5;
  WTDVIS(wa, t, 1, kOut, ierr);
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_EQ(std::vector<float>(arr<float>(781).begin(), arr<float>(781).end()), dirs);
  float want = 0.0f;
  const I32 nca = arr<I32>(650)(25);
  // At the origin the position term of the phase vanishes, so the elevation is the sum of Re(A
  // e^(i w t)). The angle is formed in double, and only its cosine and sine are rounded to float.
  for (I32 i = 1; i <= nca; ++i) {
    const double ang = static_cast<double>(arr<float>(780)(i)) * t;
    want += (arr<C>(770)(i) * C(static_cast<float>(std::cos(ang)), static_cast<float>(std::sin(ang))))
                .real();
  }
  const View1<const float> buffer = arr<const float>(660);
  EXPECT_NEAR(buffer(1), want, 1e-5f);
  EXPECT_NE(buffer(1), 0.0f);
  // Each channel has kBlock consecutive words, so channel 2 starts at word 5 and channel 3 at word
  // 9.
  EXPECT_EQ(buffer(kBlock + 1), 0.0f);
  EXPECT_EQ(buffer(2 * kBlock + 1), 0.0f);
  // Without components the step is refused.
  arr<I32>(650)(25) = 0;
  WTDVIS(wa, t, 1, kOut, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_TRUE(shown("       NCA =     0 No. of frequencies of waves ")) << output();
  EXPECT_TRUE(shown("8100"));
}

}  // namespace
}  // namespace orva::visualisation_waves_test
