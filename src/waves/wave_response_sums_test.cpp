/*
 * Checks WTDFRC and its list counterpart WVIFRC against values that can be worked out by hand. A
 * test picks a group and its codes with channels, fills the coefficient table and offsets, sets
 * the components with sea, runs call and reads slot 1 of a channel with value. The fixture's
 * members carry over between calls of one test, so a later step changes only what differs.
 * Refusals and the warning are checked by status and by the printed text.
 */
#include "waves/wave_response_sums.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "runadmin/result_buffers.h"

namespace orva::wave_response_sums_test {
namespace {

using I32 = std::int32_t;
using C = std::complex<float>;

constexpr I32 kOut = 6;
constexpr I32 kGroups = 30, kChannels = 8, kSteps = 4;
constexpr float kPi = 3.1415927f;

// One body with `kChannels` channels of group `group` from channel 1, a result buffer of
// kSteps slots; a wind sea of nw frequencies (0.5, 0.6, ...) in one direction.
class WaveResponseSumsTest : public test_support::FolderConsoleTest {
 protected:
  std::vector<I32> ichan = std::vector<I32>(2 * 2 * kGroups, 0);
  std::vector<I32> icomp = std::vector<I32>(kChannels, 0);
  std::vector<float> buffer = std::vector<float>(2 * kChannels * kSteps, 0.0f);
  std::array<I32, 100> isys{};
  std::array<I32, 200> kbdy{};
  // Word 1 is the step and word 2 the first frequency, so component j lies at 0.5 + (j - 1) 0.1.
  // The swell words 4 and 6 stay 0 because call passes no swell.
  std::array<float, 6> freq{0.1f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<float> dir;
  std::vector<C> amp;
  std::vector<C> w1 = std::vector<C>(16), w2 = std::vector<C>(16), w3 = std::vector<C>(16);
  std::array<float, 6> vel{};
  std::array<float, 12> state{};
  // The table block: frequencies, directions, then tables at `offsets`.
  std::vector<float> tffreq{0.5f, 0.6f}, tfdir{0.0f};
  std::vector<float> table;
  std::array<I32, 9> offsets{};
  ChannelGroup group = ChannelGroup::kFirstOrderWaveForce;

  void SetUp() override {
    FolderConsoleTest::SetUp();
    SET_NNCHAN(kChannels);
    SET_IBUF(1);
    View1{isys}(91) = 1;
  }
  // Whatever the group, its channels start at 1, so a second group chosen in the same test writes
  // over the slots of the first.
  void channels(ChannelGroup g, const std::vector<I32>& codes) {
    group = g;
    View1{ichan}(2 * group_number(g) - 1) = static_cast<I32>(codes.size());
    View1{ichan}(2 * group_number(g)) = 1;
    for (std::size_t k = 0; k < codes.size(); ++k) icomp[k] = codes[k];
  }
  // The single direction gives one entry in each of the three columns angle, sine and cosine. The
  // number of amplitudes becomes the number of frequencies in call, so an empty list means a sea
  // without components.
  void sea(float direction, const std::vector<C>& a) {
    dir = {direction, std::sin(direction), std::cos(direction)};
    amp = a;
  }
  // The slots of one channel lie together: channel 3 with 4 slots starts at word (3 - 1) 4 + 1 =
  // 9.
  float value(I32 channel) const {
    return View1{buffer}((channel - 1) * kSteps + 1);
  }
  I32 call(I32 mode) {
    const I32 n = static_cast<I32>(amp.size());
    std::vector<I32> codes(icomp.begin(),
                           icomp.begin() + View1{ichan}(2 * group_number(group) - 1));
    // A start value that is no valid status shows that the routine sets ierr itself.
    I32 ierr = 99;
    WTDFRC(mode, isys, group, 1, 1, kSteps, 0.0f, 0, n, 0, {}, 1, 0, dir, {}, amp, {}, freq,
           static_cast<I32>(codes.size()), codes, static_cast<I32>(tfdir.size()),
           static_cast<I32>(tffreq.size()), offsets, tfdir, tffreq, table, kGroups, ichan, icomp,
           vel, state, kbdy, w1, w2, w3, {}, buffer, kOut, ierr);
    return ierr;
  }
};

TEST_F(WaveResponseSumsTest, DriftForceIsTheSquareOfTheSummedSeries) {
  // A constant coefficient D 4 on one frequency: D |A|^2 whatever the phase.
  channels(ChannelGroup::kWaveDriftForce, {1});
  tffreq = {0.5f};
  table = {4.0f};
  offsets[0] = 1;
  sea(0.0f, {C(0.6f, -0.8f)});
  ASSERT_EQ(call(2), 0) << output();
  // |A|^2 is 0.36 + 0.64 = 1, which leaves the coefficient 4 itself.
  EXPECT_FLOAT_EQ(value(1), 4.0f);
  // A negative coefficient lowers the force.
  table = {-4.0f};
  ASSERT_EQ(call(2), 0);
  // The principal root of -4 is 2i, and squaring the series brings the sign back. The result also
  // replaces the 4 of the call before instead of adding to it.
  EXPECT_FLOAT_EQ(value(1), -4.0f);
  // A second frequency above the table adds with the last frequency's coefficient: (2 + 2)^2;
  // the first-order sum ignores it.
  table = {4.0f};
  sea(0.0f, {C(1.0f, 0.0f), C(1.0f, 0.0f)});
  ASSERT_EQ(call(2), 0);
  EXPECT_FLOAT_EQ(value(1), 16.0f);
  channels(ChannelGroup::kFirstOrderWaveForce, {1});
  // Mode 1 reads complex entries, so the one coefficient 1 + 0i takes two words.
  table = {1.0f, 0.0f};
  ASSERT_EQ(call(1), 0);
  EXPECT_FLOAT_EQ(value(1), 1.0f);
}

TEST_F(WaveResponseSumsTest, DriftDampingWithOnlyB11) {
  channels(ChannelGroup::kWaveDriftDamping, {1, 2, 6});
  tffreq = {0.5f};
  table = {3.0f};
  View1{kbdy}(120) = 1;  // B11 only
  sea(0.0f, {C(0.0f, 1.0f)});
  // Sway velocity and yaw rate are not zero on purpose: they would show up in the results if a
  // coefficient without an offset were used.
  vel = {2.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.7f};
  ASSERT_EQ(call(3), 0) << output();
  // Minus B11 |A|^2 times the surge velocity: -3 x 1 x 2 = -6.
  EXPECT_FLOAT_EQ(value(1), -6.0f);
  EXPECT_EQ(value(2), 0.0f);
  EXPECT_EQ(value(3), 0.0f);
}

TEST_F(WaveResponseSumsTest, DiffractedWavePairIsTurnedByTheYaw) {
  channels(ChannelGroup::kDiffractedWave, {11, 12, 17});
  tffreq = {0.5f};
  // Entry 1 (velocity x) 1, entry 2 0, entry 7 (elevation) 2; complex pairs.
  table = {1.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f};
  // Offsets count real words, so complex entries start at words 1, 3 and 5; code 17 picks the
  // seventh offset.
  offsets = {1, 3, 0, 0, 0, 0, 5, 0, 0};
  sea(0.0f, {C(0.5f, 0.0f)});
  state[5] = kPi / 2.0f;
  ASSERT_EQ(call(1), 0) << output();
  // In body axes the pair is (0.5, 0). A yaw of 90 degrees turns it to (0, 0.5), while the
  // elevation 2 x 0.5 = 1 is not turned. The tolerance allows for a float cosine that is not
  // exactly 0.
  EXPECT_NEAR(value(1), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(value(2), 0.5f);
  EXPECT_FLOAT_EQ(value(3), 1.0f);
}

TEST_F(WaveResponseSumsTest, RefusalsAndTheWarning) {
  channels(ChannelGroup::kFirstOrderWaveForce, {1});
  table = {1.0f, 0.0f};
  tffreq = {0.5f};
  offsets[0] = 1;
  // One table direction: a wave 0.0001 rad off is refused.
  sea(0.0001f, {C(1.0f, 0.0f)});
  EXPECT_EQ(call(1), -1);
  EXPECT_TRUE(shown("     ENVIRONMENT DIR(  1)  = ")) << output();
  EXPECT_TRUE(shown("     MUST BE >= TDIR(1)       = "));
  EXPECT_TRUE(shown("The transfer-function table's directions,    0.0 to    0.0 (deg)")) << output();
  EXPECT_TRUE(shown("direction   1 of   1:    0.0 (deg) from the heading")) << output();
  EXPECT_TRUE(shown("WTDFRC")) << output();
  EXPECT_TRUE(shown("8050")) << output();
  clear_output();
  sea(0.0f, {});
  EXPECT_EQ(call(1), -1);
  EXPECT_TRUE(shown("       NWSTD1=     0 NUMBER OF FREQUENCIES - WIND SEA ")) << output();
  EXPECT_TRUE(shown("8005"));
  clear_output();
  channels(ChannelGroup::kFirstOrderWaveForce, {});
  // One component is put back so that the missing channels are all that is left to report.
  sea(0.0f, {C(1.0f, 0.0f)});
  EXPECT_EQ(call(1), 1);
  EXPECT_TRUE(shown("       *** WARNING ***: NCHAN =   0")) << output();
  EXPECT_TRUE(shown("       IE. NO WAVE RESPONSE WILL BE CALCULATED"));
}

TEST_F(WaveResponseSumsTest, TheListTwinDropsWhatLiesAboveTheTable) {
  channels(ChannelGroup::kWaveDriftForce, {1});
  tffreq = {0.5f};
  table = {4.0f};
  offsets[0] = 1;
  const std::array<float, 2> w{0.5f, 0.6f}, d{0.0f, 0.0f};
  const std::array<C, 2> a{C(1.0f, 0.0f), C(1.0f, 0.0f)};
  const std::array<double, 6> v{};
  std::vector<I32> codes{1};
  I32 ierr = 99;
  WVIFRC(2, ChannelGroup::kWaveDriftForce, 1, 1, kSteps, 0.0f, 0, 2, w, d, a, 1, codes, 1, 1,
         offsets, tfdir, tffreq, table, kGroups, ichan, icomp, v, state, kbdy, w1, w2, w3, buffer,
         kOut, ierr);
  // With the last table frequency at 0.5 only the first component counts: (2 x 1)^2 = 4, where
  // WTDFRC gives 16 for the same two waves.
  ASSERT_EQ(ierr, 0) << output();
  EXPECT_FLOAT_EQ(value(1), 4.0f);
}

}  // namespace
}  // namespace orva::wave_response_sums_test
