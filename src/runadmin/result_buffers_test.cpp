#include "runadmin/result_buffers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/machine_constants.h"
#include "base/test_support.h"
#include "base/units.h"
#include "base/views.h"
#include "runadmin/sysdb_system.h"

namespace orva::result_buffers_test {
namespace {

using I32 = std::int32_t;

// Channel tables of two object rows (one body and the system row) with two groups each:
// row 1 group 1 holds channel 1 (codes 1, 2 -> channels 1, 2), row 2 group 2 channel 3 (code 5).
struct Tables {
  static constexpr I32 kGroups = 2;
  std::vector<I32> kinds = {2, 0, 0, 3};
  std::vector<I32> chan = {2, 1, 0, 0, 0, 0, 1, 3};
  std::vector<I32> comp = {1, 2, 5};
};

class ResultBuffersTest : public test_support::FolderConsoleTest {
 protected:
  static constexpr I32 kNblk = 3;
  Tables t;
  std::vector<float> buffer = std::vector<float>(2 * 3 * kNblk, 0.0f);

  void SetUp() override {
    FolderConsoleTest::SetUp();
    SET_NNCHAN(3);
    SET_IBUF(1);
  }
  void put(I32 object, ChannelGroup group, I32 slot, std::vector<float> values,
           std::vector<I32> codes) {
    IOBUFF(1, values, static_cast<I32>(values.size()), codes, group, object, slot, kNblk, t.chan,
           t.comp, Tables::kGroups, buffer);
  }
  // A new time-series file of nnchan channels and `blocks` blocks of nblk steps.
  struct File {
    std::array<I32, keyed::kKeyWords> key{};
    std::vector<I32> mfp, filnam = std::vector<I32>(100, 0);
    std::string fname = std::string(60, ' ');
  };
  static File create(I32 nnchan, I32 blocks, I32 nblk, std::string_view sysid, I32& ierr) {
    File f;
    f.mfp.assign(2 * static_cast<std::size_t>(nnchan * blocks), 0);
    std::vector<float> zero(static_cast<std::size_t>(nblk), 9.0f);
    TsfOpening opening;
    opening.sysid = sysid;
    opening.iniid = "I1";
    opening.ibatch = 1;
    opening.iterm = kConsoleOutput;
    SET_NNCHAN(nnchan);
    CRETSF(f.key, f.mfp, nnchan, blocks, opening, f.fname, f.filnam, nblk, zero, ierr);
    return f;
  }
  std::vector<float> get(I32 object, ChannelGroup group, I32 slot, std::vector<I32> codes) {
    std::vector<float> values(codes.size(), -1.0f);
    IOBUFF(2, values, static_cast<I32>(values.size()), codes, group, object, slot, kNblk, t.chan,
           t.comp, Tables::kGroups, buffer);
    return values;
  }
};

TEST_F(ResultBuffersTest, SlotsOutsideTheBlockReachTheOtherBuffer) {
  put(1, ChannelGroup::kWindVelocity, 2, {10, 20}, {1, 2});
  // Channel c, buffer 1, slot 2 is value (c - 1) * 3 + 2.
  EXPECT_EQ(buffer[1], 10.0f);
  EXPECT_EQ(buffer[4], 20.0f);
  put(1, ChannelGroup::kWindVelocity, 4, {11, 21}, {1, 2});  // next block's first step
  put(1, ChannelGroup::kWindVelocity, 0, {12, 22}, {1, 2});  // previous block's last step
  SET_IBUF(2);
  EXPECT_EQ(get(1, ChannelGroup::kWindVelocity, 1, {1, 2}), (std::vector<float>{11, 21}));
  EXPECT_EQ(get(1, ChannelGroup::kWindVelocity, 3, {2, 1}), (std::vector<float>{22, 12}));
  // Seen from buffer 2, slot 0 is buffer 1's last step and slot 4 its first.
  SET_IBUF(1);
  EXPECT_EQ(get(1, ChannelGroup::kWindVelocity, 4, {1}), (std::vector<float>{11}));
  EXPECT_EQ(get(1, ChannelGroup::kWindVelocity, 0, {1}), (std::vector<float>{12}));
}

TEST_F(ResultBuffersTest, CodesTheGroupDoesNotHoldAreLeftAlone) {
  put(1, ChannelGroup::kWindVelocity, 1, {7, 8, 9}, {2, 9, 1});
  // A code asked twice fills the first place only; a code not stored stays as it was.
  EXPECT_EQ(get(1, ChannelGroup::kWindVelocity, 1, {1, 1, 4}), (std::vector<float>{9, -1, -1}));
  // A channel whose code is not given keeps its value; an empty group does nothing.
  put(1, ChannelGroup::kWindVelocity, 1, {5}, {2});
  EXPECT_EQ(get(1, ChannelGroup::kWindVelocity, 1, {1, 2}), (std::vector<float>{9, 5}));
  put(1, ChannelGroup::kWaveElevation, 1, {1, 2}, {1, 2});
  EXPECT_EQ(get(1, ChannelGroup::kWaveElevation, 1, {1, 2}), (std::vector<float>{-1, -1}));
}

// Two channels of one group with one code (1 and 3, code 7, beside channel 2 of code 4) keep
// their own places: stored in one call with the code named twice, each comes back.
TEST_F(ResultBuffersTest, TwoChannelsOfOneCodeKeepTheirOwnValues) {
  const std::vector<I32> chan = {3, 1}, comp = {7, 4, 7};
  const auto io = [&](I32 mode, std::vector<float>& values, const std::vector<I32>& codes) {
    IOBUFF(mode, values, static_cast<I32>(values.size()), codes, ChannelGroup::kWindVelocity, 1, 2,
           kNblk, chan, comp, 1, buffer);
  };
  std::vector<float> stored = {10, 20, 30};
  io(1, stored, {7, 4, 7});
  // Channel c, buffer 1, slot 2 is value (c - 1) * 3 + 2.
  EXPECT_EQ(buffer[1], 10.0f);
  EXPECT_EQ(buffer[4], 20.0f);
  EXPECT_EQ(buffer[7], 30.0f);
  std::vector<float> back(3, -1.0f);
  io(2, back, {7, 7, 4});
  EXPECT_EQ(back, (std::vector<float>{10, 30, 20}));
  // Named once, the code reaches the first of its channels only.
  std::vector<float> one = {-1.0f};
  io(2, one, {7});
  EXPECT_EQ(one, (std::vector<float>{10}));
  one = {40.0f};
  io(1, one, {7});
  EXPECT_EQ(buffer[1], 40.0f);
  EXPECT_EQ(buffer[7], 30.0f);
}

// A heading sector's consecutive codes 11..13 over a group that mixes two sectors and holds
// code 12 twice (channels 1 and 5): each code reaches the first channel that holds it, the
// other sector's channels and the second code-12 channel are left alone.
TEST_F(ResultBuffersTest, ConsecutiveCodesReachTheFirstChannelOfEachCode) {
  const std::vector<I32> chan = {6, 1}, comp = {12, 21, 11, 22, 12, 13};
  SET_NNCHAN(6);
  std::vector<float> six(2 * 6 * kNblk, -5.0f);
  std::vector<float> stored = {1, 2, 3};
  IOBUFF(1, stored, 3, std::vector<I32>{11, 12, 13}, ChannelGroup::kWindVelocity, 1, 2, kNblk, chan,
         comp, 1, six);
  // Channel c, buffer 1, slot 2 is value (c - 1) * 3 + 2.
  const std::vector<float> slot2 = {six[1], six[4], six[7], six[10], six[13], six[16]};
  EXPECT_EQ(slot2, (std::vector<float>{2, -5, 1, -5, -5, 3}));
  six[13] = 9.0f;  // the second code-12 channel
  std::vector<float> back(3, -1.0f);
  IOBUFF(2, back, 3, std::vector<I32>{11, 12, 13}, ChannelGroup::kWindVelocity, 1, 2, kNblk, chan,
         comp, 1, six);
  EXPECT_EQ(back, (std::vector<float>{1, 2, 3}));
}

// Twelve heading sectors of six codes (10 i + j, channel 6 (i - 1) + j), each sector stored and
// fetched on its own; then the same table rewritten in place: sectors 3 and 7 swap their codes
// (the codes no longer rise), then sector 5's code 52 is held twice (channels 26 and 27). Every
// call reaches exactly the channels that hold the codes it names, whatever the table held at
// the call before; a code held twice but named once reaches its first channel only.
TEST_F(ResultBuffersTest, HeadingSectorsReachTheirOwnChannelsAfterTheTableChanges) {
  constexpr I32 kSectors = 12, kPerSector = 6, kChannels = kSectors * kPerSector;
  const std::vector<I32> chan = {kChannels, 1};
  std::vector<I32> comp;
  for (I32 i = 1; i <= kSectors; ++i) {
    for (I32 j = 1; j <= kPerSector; ++j) comp.push_back(10 * i + j);
  }
  SET_NNCHAN(kChannels);
  std::vector<float> buf(2 * kChannels * kNblk, -5.0f);
  // Channel c, buffer 1, slot 2 is value (c - 1) * 3 + 2.
  const auto slot2 = [&](I32 c) -> float& { return buf[static_cast<std::size_t>(c - 1) * 3 + 1]; };
  const auto sector_codes = [](I32 i) {
    std::vector<I32> codes;
    for (I32 j = 1; j <= kPerSector; ++j) codes.push_back(10 * i + j);
    return codes;
  };
  const auto io = [&](I32 mode, std::vector<float>& values, const std::vector<I32>& codes) {
    IOBUFF(mode, values, static_cast<I32>(codes.size()), codes, ChannelGroup::kWindVelocity, 1, 2,
           kNblk, chan, comp, 1, buf);
  };
  for (I32 i = 1; i <= kSectors; ++i) {
    std::vector<float> v;
    for (I32 j = 1; j <= kPerSector; ++j) v.push_back(static_cast<float>(100 * i + j));
    io(1, v, sector_codes(i));
  }
  for (I32 c = 1; c <= kChannels; ++c) {
    ASSERT_EQ(slot2(c), static_cast<float>(100 * ((c - 1) / 6 + 1) + (c - 1) % 6 + 1)) << c;
  }
  std::vector<float> back(6, -1.0f);
  io(2, back, sector_codes(9));
  EXPECT_EQ(back, (std::vector<float>{901, 902, 903, 904, 905, 906}));

  // Sectors 3 and 7 swap codes: codes 31..36 now sit in channels 37..42.
  for (I32 j = 1; j <= kPerSector; ++j) std::swap(comp[12 + j - 1], comp[36 + j - 1]);
  back.assign(6, -1.0f);
  io(2, back, sector_codes(3));
  EXPECT_EQ(back, (std::vector<float>{701, 702, 703, 704, 705, 706}));
  std::vector<float> seven = {1, 2, 3, 4, 5, 6};
  io(1, seven, sector_codes(7));
  EXPECT_EQ(slot2(13), 1.0f);
  EXPECT_EQ(slot2(18), 6.0f);
  EXPECT_EQ(slot2(37), 701.0f);

  // Back in order, with channel 27 (was code 53) holding code 52 as channel 26 does: code 52
  // named twice reaches both, in channel order; code 53 is nowhere.
  for (I32 j = 1; j <= kPerSector; ++j) std::swap(comp[12 + j - 1], comp[36 + j - 1]);
  comp[26] = 52;
  back.assign(3, -1.0f);
  io(2, back, {52, 53, 52});
  EXPECT_EQ(back, (std::vector<float>{502, -1, 503}));
  back.assign(6, -1.0f);
  io(2, back, sector_codes(5));
  EXPECT_EQ(back, (std::vector<float>{501, 502, -1, 504, 505, 506}));
  back.assign(6, -1.0f);
  io(2, back, sector_codes(3));
  EXPECT_EQ(back, (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

// A group of sixteen channels, more than are searched at every call, searched and then with the
// run's plans made of its tables: a code named twice reaches its channels in order,
// consecutive codes their first channels, codes the group lacks nothing. Every call gives the
// same values the first and the second time, with plans and without.
TEST_F(ResultBuffersTest, PlannedCallsReachTheChannelsASearchReaches) {
  for (const bool planned : {false, true}) {
    SCOPED_TRACE(planned ? "planned" : "searched");
    const std::vector<I32> comp = {7, 4, 7, 11, 12, 13, 12, 21, 22, 23, 31, 32, 33, 41, 42, 7};
    const auto nchan = static_cast<I32>(comp.size());
    const std::vector<I32> chan = {nchan, 1};
    std::optional<ChannelPlanScope> plans;
    if (planned) plans.emplace(chan, comp, 1, 1);
    SET_NNCHAN(nchan);
    std::vector<float> buf(2 * static_cast<std::size_t>(nchan) * kNblk, -5.0f);
    // Channel c, buffer 1, slot 2 is value (c - 1) * 3 + 2.
    const auto slot2 = [&](I32 c) { return buf[static_cast<std::size_t>(c - 1) * 3 + 1]; };
    const auto io = [&](I32 mode, std::vector<float>& values, const std::vector<I32>& codes) {
      IOBUFF(mode, values, static_cast<I32>(codes.size()), codes, ChannelGroup::kWindVelocity, 1, 2,
             kNblk, chan, comp, 1, buf);
    };
    struct Case {
      std::vector<I32> codes;
      std::vector<I32> channels;  // of each code, 0 for none
    };
    const std::vector<Case> cases = {
        {{7, 4, 7}, {1, 2, 3}},
        {{11, 12, 13}, {4, 5, 6}},
        {{12, 12}, {5, 7}},
        {{41, 42, 43}, {14, 15, 0}},
        {{33, 7, 21, 7, 7}, {13, 1, 8, 3, 16}},
        {{31, 32, 33, 34}, {11, 12, 13, 0}},
        {{3, 4, 5, 6, 7}, {0, 2, 0, 0, 1}},
    };
    float next = 100.0f;
    for (const Case& c : cases) {
      for (int pass = 1; pass <= 2; ++pass) {
        std::vector<float> stored;
        for (std::size_t j = 0; j < c.codes.size(); ++j) stored.push_back(next++);
        io(1, stored, c.codes);
        std::vector<float> back(c.codes.size(), -1.0f);
        io(2, back, c.codes);
        for (std::size_t j = 0; j < c.codes.size(); ++j) {
          const I32 channel = c.channels[j];
          EXPECT_EQ(back[j], channel > 0 ? stored[j] : -1.0f) << "code " << c.codes[j];
          if (channel > 0) {
            EXPECT_EQ(slot2(channel), stored[j]) << "code " << c.codes[j];
          }
        }
      }
    }
    // Channels no call named kept their first value.
    for (const I32 c : {9, 10}) EXPECT_EQ(slot2(c), -5.0f) << c;
  }
}

// Codes far apart (element strips, 10000 e + 10 s + c) are planned in rising order of code:
// with plans and without, each consecutive run reaches the first channel of each of its codes.
TEST_F(ResultBuffersTest, PlannedCodesFarApart) {
  const std::vector<I32> comp = {10011, 10012, 10013, 10017, 20011, 20012,
                                 20013, 20017, 10012, 30017, 99999};
  const auto nchan = static_cast<I32>(comp.size());
  const std::vector<I32> chan = {0, 0, 0, 0, 0, 0, nchan, 1};  // group 4 of 4
  SET_NNCHAN(nchan);
  struct Case {
    I32 first, n;
    std::vector<I32> channels;  // of each code, 0 for none
  };
  const std::vector<Case> cases = {
      {10011, 3, {1, 2, 3}},
      {10012, 6, {2, 3, 0, 0, 0, 4}},
      {20011, 7, {5, 6, 7, 0, 0, 0, 8}},
      {30017, 1, {10}},
      {30018, 2, {0, 0}},
      {99998, 3, {0, 11, 0}},
  };
  for (const bool planned : {false, true}) {
    std::optional<ChannelPlanScope> plans;
    if (planned) plans.emplace(chan, comp, 4, 1);
    std::vector<float> buf(2 * static_cast<std::size_t>(nchan) * kNblk, -5.0f);
    for (I32 c = 1; c <= nchan; ++c) buf[static_cast<std::size_t>(c - 1) * 3 + 1] = 10.0f * c;
    for (const Case& c : cases) {
      std::vector<I32> codes;
      for (I32 j = 0; j < c.n; ++j) codes.push_back(c.first + j);
      std::vector<float> back(codes.size(), -1.0f);
      IOBUFF(2, back, c.n, codes, ChannelGroup::kElementWaveKinematics, 1, 2, kNblk, chan, comp, 4,
             buf);
      for (std::size_t j = 0; j < codes.size(); ++j) {
        const I32 channel = c.channels[j];
        EXPECT_EQ(back[j], channel > 0 ? 10.0f * channel : -1.0f)
            << (planned ? "planned" : "searched") << " code " << codes[j];
      }
    }
  }
}

// Plans answer only for the tables they were made of: a call with other tables (a copy of the
// component codes with two codes swapped) searches those, and once the plans are dropped the
// tables they were made of are searched too.
TEST_F(ResultBuffersTest, PlansServeOnlyTheTablesTheyWereMadeOf) {
  std::vector<I32> comp;
  for (I32 c = 1; c <= 12; ++c) comp.push_back(c);
  const std::vector<I32> chan = {12, 1};
  SET_NNCHAN(12);
  std::vector<float> buf(2 * 12 * kNblk, 0.0f);
  for (I32 c = 1; c <= 12; ++c) buf[static_cast<std::size_t>(c - 1) * 3 + 1] = 10.0f * c;
  const auto fetch = [&](const std::vector<I32>& codes_of_channels) {
    std::vector<float> back(3, -1.0f);
    IOBUFF(2, back, 3, std::vector<I32>{1, 2, 3}, ChannelGroup::kWindVelocity, 1, 2, kNblk, chan,
           codes_of_channels, 1, buf);
    return back;
  };
  std::vector<I32> swapped = comp;
  std::swap(swapped[0], swapped[9]);  // code 1 in channel 10, code 10 in channel 1
  {
    const ChannelPlanScope plans(chan, comp, 1, 1);
    EXPECT_EQ(fetch(comp), (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(fetch(swapped), (std::vector<float>{100, 20, 30}));
  }
  std::swap(comp[0], comp[9]);
  EXPECT_EQ(fetch(comp), (std::vector<float>{100, 20, 30}));
}

// INTBUF with the plans of a group of eighteen channels: heading 1 (codes 11..16) in channels
// 1..6, codes 31..36 in channels 7..12, heading 2 (21..26) in channels 13..18 with code 22 also
// in channel 12 (after channel 7's), channel c holding 10 c: halfway between the headings each
// value is the mean of the first channels of its codes, as a search finds them.
TEST_F(ResultBuffersTest, PlannedHeadingInterpolation) {
  Tables h;
  h.chan = {0, 0, 0, 0, 18, 1};
  h.comp.clear();
  for (const I32 i : {1, 3, 2}) {
    for (I32 j = 1; j <= 6; ++j) h.comp.push_back(10 * i + j);
  }
  h.comp[11] = 22;
  SET_NNCHAN(18);
  std::vector<float> buf(2 * 18 * kNblk, 0.0f);
  for (I32 c = 1; c <= 18; ++c) buf[static_cast<std::size_t>(c - 1) * 3 + 1] = 10.0f * c;
  const float deg = 3.14159265f / 180.0f;
  const std::vector<float> heads = {0, 90 * deg};
  const std::array<float, 6> want = {70, (20 + 120) / 2.0f, 90, 100, 110, 120};
  for (const bool planned : {false, true}) {
    std::optional<ChannelPlanScope> plans;
    if (planned) plans.emplace(h.chan, h.comp, 3, 1);
    std::vector<float> out(6, -1.0f);
    I32 ierr = 0;
    INTBUF(45 * deg, out, 2, heads, ChannelGroup::kWaveParticleMotion, 0, 1, 2, kNblk, h.chan,
           h.comp, 3, buf, 6, ierr);
    EXPECT_EQ(ierr, 0);
    for (std::size_t j = 0; j < 6; ++j) {
      EXPECT_NEAR(out[j], want[j], 1e-3f) << (planned ? "planned" : "searched") << " " << j + 1;
    }
  }
}

// Seventy consecutive codes (more than one word of taken values) over channels that hold them
// in falling order, code 170 - c in channel c: code 100 + j - 1 reaches channel 71 - j whether
// it is named among all seventy or among the first sixty-four.
TEST_F(ResultBuffersTest, LongRunsOfConsecutiveCodes) {
  constexpr I32 kChannels = 70;
  std::vector<I32> comp;
  for (I32 c = 1; c <= kChannels; ++c) comp.push_back(170 - c);
  const std::vector<I32> chan = {kChannels, 1};
  SET_NNCHAN(kChannels);
  std::vector<float> buf(2 * kChannels * kNblk, -5.0f);
  const auto io = [&](I32 mode, std::vector<float>& values, I32 n) {
    std::vector<I32> codes;
    for (I32 j = 1; j <= n; ++j) codes.push_back(100 + j - 1);
    IOBUFF(mode, values, n, codes, ChannelGroup::kWindVelocity, 1, 2, kNblk, chan, comp, 1, buf);
  };
  std::vector<float> stored;
  for (I32 j = 1; j <= kChannels; ++j) stored.push_back(static_cast<float>(j));
  io(1, stored, kChannels);
  for (I32 c = 1; c <= kChannels; ++c) {
    ASSERT_EQ(buf[static_cast<std::size_t>(c - 1) * 3 + 1], static_cast<float>(71 - c)) << c;
  }
  std::vector<float> back(64, -1.0f);
  io(2, back, 64);
  const View1<const float> got{std::span<const float>(back)};
  for (I32 j = 1; j <= 64; ++j) EXPECT_EQ(got(j), j) << j;
}

// Without plans INTBUF searches the channel table as it is at each call, also when it changes
// in place between calls.
// Group 3 of body 1 (more channels than are searched afresh at every call): heading 1 (codes
// 11..16) in channels 1..6, codes 31..36 in channels 7..12, heading 2 (21..26) in channels
// 13..18, channel c holding 10 c; halfway between the headings each value is the mean.
TEST_F(ResultBuffersTest, HeadingInterpolationFollowsAChangedTable) {
  Tables h;
  h.chan = {0, 0, 0, 0, 18, 1};
  h.comp.clear();
  for (const I32 i : {1, 3, 2}) {
    for (I32 j = 1; j <= 6; ++j) h.comp.push_back(10 * i + j);
  }
  SET_NNCHAN(18);
  std::vector<float> buf(2 * 18 * kNblk, 0.0f);
  for (I32 c = 1; c <= 18; ++c) buf[static_cast<std::size_t>(c - 1) * 3 + 1] = 10.0f * c;
  const float deg = 3.14159265f / 180.0f;
  const std::vector<float> heads = {0, 90 * deg};
  const auto halfway = [&] {
    std::vector<float> out(6, -1.0f);
    I32 ierr = 0;
    INTBUF(45 * deg, out, 2, heads, ChannelGroup::kWaveParticleMotion, 0, 1, 2, kNblk, h.chan,
           h.comp, 3, buf, 6, ierr);
    EXPECT_EQ(ierr, 0);
    return out;
  };
  const auto expect = [](const std::vector<float>& out, const std::array<float, 6>& want) {
    for (std::size_t j = 0; j < 6; ++j) {
      EXPECT_NEAR(out[j], want[j], 1e-3f) << "component " << j + 1;
    }
  };
  for (int pass = 1; pass <= 2; ++pass) expect(halfway(), {70, 80, 90, 100, 110, 120});
  // Codes 21 and 26 swap channels (13 and 18).
  std::swap(h.comp[12], h.comp[17]);
  expect(halfway(), {(10 + 180) / 2.0f, 80, 90, 100, 110, (60 + 130) / 2.0f});
  // The group ends before heading 2: its values count as 0.
  h.chan[4] = 12;
  expect(halfway(), {5, 10, 15, 20, 25, 30});
  // The group is channels 7..18: heading 1's values count as 0.
  h.chan[5] = 7;
  expect(halfway(), {90, 70, 75, 80, 85, 65});
}

// Writes the bytes of `values` (4-byte words) into record r (from 1) of a file image.
template <class T>
void put_record(std::vector<unsigned char>& image, I32 r, const std::vector<T>& values) {
  const std::size_t at = static_cast<std::size_t>(r - 1) * 512;
  if (image.size() < at + 512) image.resize(at + 512, 0);
  std::memcpy(image.data() + at, values.data(), values.size() * 4);
}

TEST_F(ResultBuffersTest, FileOfTwoChannelsAndTwoBlocksIsTheOneBuiltByHand) {
  // Two channels, both computed; block length 3, two blocks.
  const Tables two{{2, 0, 0, 3}, {1, 1, 0, 0, 0, 0, 1, 2}, {1, 1}};
  std::vector<float> buf(2 * 2 * kNblk);
  I32 ierr = 0;
  File f = create(2, 2, kNblk, "S1", ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(f.fname.substr(0, 13), "tsf-S1-I1.ffi");
  // The name lies in words 76.. of the file-name array.
  EXPECT_EQ(std::memcmp(&f.filnam[75], "tsf-", 4), 0);
  auto& key = f.key;
  auto& mfp = f.mfp;
  for (I32 block = 1; block <= 2; ++block) {
    for (I32 k = 1; k <= kNblk; ++k) {
      std::vector<float> v = {static_cast<float>(100 * block + k), static_cast<float>(-k)};
      IOBUFF(1, std::span<float>(v).first(1), 1, std::vector<I32>{1}, ChannelGroup::kWindVelocity,
             1, k, kNblk, two.chan, two.comp, 2, buf);
      IOBUFF(1, std::span<float>(v).last(1), 1, std::vector<I32>{1}, ChannelGroup::kWaveElevation,
             2, k, kNblk, two.chan, two.comp, 2, buf);
    }
    BUFTSF(kNblk, block, two.kinds, two.chan, key, mfp, 2, buf, 1, 2, 6, ierr);
    ASSERT_EQ(ierr, 0);
  }
  const I32 unit = ISETMC(mc::kTimeSeriesUnit);
  units().close(unit);

  std::vector<unsigned char> golden;
  put_record(golden, 1, std::vector<I32>{4, 4, 2, 1, 1, 3, 8, 0, 0, unit});
  put_record(golden, 2, std::vector<I32>{4, 3, 5, 3, 6, 3, 7, 3});
  put_record(golden, 4, std::vector<float>{101, 102, 103});  // channel 1, block 1
  put_record(golden, 5, std::vector<float>{-1, -2, -3});     // channel 2, block 1
  put_record(golden, 6, std::vector<float>{201, 202, 203});
  put_record(golden, 7, std::vector<float>{-1, -2, -3});
  // The key, four characters to a word in storage order.
  std::memcpy(golden.data() + 2 * 512, "DUMMY   ", 8);
  const std::string file = read_file("tsf-S1-I1.ffi");
  ASSERT_EQ(file.size(), golden.size());
  EXPECT_EQ(std::memcmp(file.data(), golden.data(), golden.size()), 0);
}

TEST_F(ResultBuffersTest, KindsDecideWhatIsWrittenAndWhatIsRead) {
  // Group kinds: row 1 group 1 pregenerated (channel 1), row 2 group 2 computed (channel 2).
  const Tables tab{{1, 0, 0, 2}, {1, 1, 0, 0, 0, 0, 1, 2}, {1, 1}};
  std::vector<float> buf(2 * 2 * kNblk, 0.0f);
  I32 ierr = 0;
  File f = create(2, 1, kNblk, "S2", ierr);
  ASSERT_EQ(ierr, 0);
  auto& key = f.key;
  auto& mfp = f.mfp;
  // A pregenerated series on the file survives the block writes.
  const std::vector<I32> ipar = {0, 0, 0, 0, 0, 0, 0, 2, 2, kNblk, 1, 0};
  ARRTSF(1, std::vector<float>{1, 2, 3}, ipar, mfp, key, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(key[0], 1);
  std::fill(buf.begin(), buf.end(), 7.0f);
  BUFTSF(kNblk, 1, tab.kinds, tab.chan, key, mfp, 2, buf, 1, 2, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(key[0], 2);  // only channel 2 was written
  std::fill(buf.begin(), buf.end(), 0.0f);
  TSFBUF(kNblk, 1, tab.kinds, tab.chan, key, mfp, 2, buf, 1, 2, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // Channel 1 came from the file; channel 2 (computed) was not read.
  EXPECT_EQ(buf, (std::vector<float>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ResultBuffersTest, PaddedEntriesOfABlockAndAnEntryThatIsNotStored) {
  // Three computed channels of 130 steps (two records each, the second holding two values),
  // one block: entries at records 4-5, 6-7 and 8-9 behind KEY, the table and the key.
  constexpr I32 nblk = 130;
  const Tables three{{2, 0, 0, 0}, {3, 1, 0, 0, 0, 0, 0, 0}, {1, 2, 3}};
  std::vector<float> buf(2 * 3 * nblk, 0.0f);
  const View1<float> values(buf);
  for (I32 c = 1; c <= 3; ++c) {
    for (I32 k = 1; k <= nblk; ++k) values((c - 1) * nblk + k) = 1000.0f * c + k;
  }
  I32 ierr = 0;
  File f = create(3, 1, nblk, "S4", ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(f.mfp, (std::vector<I32>{4, nblk, 6, nblk, 8, nblk}));
  EXPECT_EQ(View1{std::span(f.key)}(7), 10);
  BUFTSF(nblk, 1, three.kinds, three.chan, f.key, f.mfp, 3, buf, 1, 2, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(View1{std::span(f.key)}(1), 3);
  ASSERT_EQ(units().flush(ISETMC(mc::kTimeSeriesUnit)), 0);
  std::vector<unsigned char> golden;
  put_record(golden, 1, std::vector<I32>{3, 3, 2, 1, 1, 3, 10, 0, 0, ISETMC(mc::kTimeSeriesUnit)});
  put_record(golden, 2, std::vector<I32>{4, nblk, 6, nblk, 8, nblk});
  for (I32 c = 1; c <= 3; ++c) {
    const std::span<const float> values(buf.data() + (c - 1) * nblk, nblk);
    put_record(golden, 2 + 2 * c, std::vector<float>(values.begin(), values.begin() + 128));
    put_record(golden, 3 + 2 * c, std::vector<float>(values.begin() + 128, values.end()));
  }
  std::memcpy(golden.data() + 2 * 512, "DUMMY   ", 8);
  std::string file = read_file("tsf-S4-I1.ffi");
  ASSERT_EQ(file.size(), golden.size());
  EXPECT_EQ(std::memcmp(file.data(), golden.data(), golden.size()), 0);

  // Read back whole, then with channel 2 not stored: channel 1 is read, the record layer
  // reports channel 2 and channel 3 is left alone.
  const Tables read3{{3, 0, 0, 0}, three.chan, three.comp};
  std::vector<float> in(buf.size(), 0.0f);
  TSFBUF(nblk, 1, read3.kinds, read3.chan, f.key, f.mfp, 3, in, 1, 2, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(in, buf);
  f.mfp[2] = 0;
  std::fill(in.begin(), in.end(), 0.0f);
  TSFBUF(nblk, 1, read3.kinds, read3.chan, f.key, f.mfp, 3, in, 1, 2, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(in[0], 1001.0f);
  EXPECT_EQ(in[2 * nblk], 0.0f);
  EXPECT_NE(output().find("IS NOT STORED ON FILE"), std::string::npos) << output();
  // Written, the same: the entries before it are written and counted, the rest not.
  std::fill(buf.begin(), buf.end(), 5.0f);
  ierr = 0;
  BUFTSF(nblk, 1, three.kinds, three.chan, f.key, f.mfp, 3, buf, 1, 2, kConsoleOutput, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(View1{std::span(f.key)}(1), 4);
  EXPECT_NE(output().find("ARRAY -MFP- INCORRECT FOR ARRAY NO.        2"), std::string::npos);
  ASSERT_EQ(units().flush(ISETMC(mc::kTimeSeriesUnit)), 0);
  file = read_file("tsf-S4-I1.ffi");
  float first = 0, third = 0;
  std::memcpy(&first, file.data() + 3 * 512, 4);
  std::memcpy(&third, file.data() + 7 * 512, 4);
  EXPECT_EQ(first, 5.0f);
  EXPECT_EQ(third, 3001.0f);
}

TEST_F(ResultBuffersTest, LastBlockCountOfZeroIsAFullBlock) {
  I32 ierr = 0;
  File f = create(1, 2, 1024, "S3", ierr);
  ASSERT_EQ(ierr, 0);
  auto& key = f.key;
  auto& mfp = f.mfp;
  std::vector<float> series(2048);
  std::iota(series.begin(), series.end(), 1.0f);
  const std::vector<I32> ipar = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1024, 2, 0};
  ARRTSF(1, series, ipar, mfp, key, 6, ierr);
  ASSERT_EQ(ierr, 0);
  std::vector<float> back(1024);
  GETRAR(key[9], mfp, back, 2, 1, 6, ierr);
  ASSERT_EQ(ierr, 0);
  EXPECT_EQ(back.front(), 1025.0f);
  EXPECT_EQ(back.back(), 2048.0f);
  // A short last block leaves the rest of its entry zero; a series too short is refused.
  const std::vector<I32> short_last = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1024, 2, 10};
  series.resize(1034);
  ARRTSF(1, series, short_last, mfp, key, 6, ierr);
  ASSERT_EQ(ierr, 0);
  GETRAR(key[9], mfp, back, 2, 1, 6, ierr);
  EXPECT_EQ(back[9], 1034.0f);
  EXPECT_EQ(back[10], 0.0f);
  series.resize(1030);
  ARRTSF(1, series, short_last, mfp, key, 6, ierr);
  EXPECT_EQ(ierr, -1);
}

// Three channels of two blocks (the last one short) written block by block with the entry table
// once at the end leave the file byte for byte as ARRTSF of each channel does, KEY included.
TEST_F(ResultBuffersTest, ChannelsWithOneEntryTableWriteTheFileOfArrtsfPerChannel) {
  const std::vector<I32> ipar = {0, 0, 0, 0, 0, 0, 0, 3, 1, 128, 2, 100};
  const auto write = [&](bool per_channel) {
    I32 ierr = 0;
    File f = create(3, 2, 128, "S7", ierr);
    EXPECT_EQ(ierr, 0);
    for (I32 c = 1; c <= 3; ++c) {
      std::vector<float> series(228);
      std::iota(series.begin(), series.end(), 1000.0f * static_cast<float>(c));
      if (per_channel) {
        ARRTSF(c, series, ipar, f.mfp, f.key, 6, ierr);
      } else {
        write_channel_blocks(c, series, ipar, f.mfp, f.key, 6, ierr);
      }
      EXPECT_EQ(ierr, 0);
    }
    if (!per_channel) write_entry_table(f.mfp, f.key, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(View1{std::span(f.key)}(1), 6);  // every block counted
    units().close(ISETMC(mc::kTimeSeriesUnit));
    return std::pair{read_file("tsf-S7-I1.ffi"), f.key};
  };
  const auto [each, each_key] = write(true);
  const auto [once, once_key] = write(false);
  EXPECT_EQ(once, each);
  EXPECT_EQ(once_key, each_key);
  EXPECT_EQ(each.size(), 3u * 512u + 6u * 512u);  // header, entry table, six entries
}

TEST_F(ResultBuffersTest, HeadingInterpolation) {
  // Group 3 of body 1: headings 1 and 2, six components each, in channels 1..12.
  Tables h;
  h.kinds = {0, 0, 0, 0, 0, 0};
  h.chan = {0, 0, 0, 0, 12, 1, 0, 0, 0, 0, 0, 0};
  h.comp.clear();
  for (I32 i = 1; i <= 2; ++i) {
    for (I32 j = 1; j <= 6; ++j) h.comp.push_back(10 * i + j);
  }
  SET_NNCHAN(12);
  std::vector<float> buf(2 * 12 * kNblk, 0.0f);
  for (I32 j = 1; j <= 6; ++j) {
    std::vector<float> v = {static_cast<float>(j), static_cast<float>(10 * j)};
    IOBUFF(1, v, 2, std::vector<I32>{10 + j, 20 + j}, ChannelGroup::kWaveParticleMotion, 1, 2,
           kNblk, h.chan, h.comp, 3, buf);
  }
  const float deg = 3.14159265f / 180.0f;
  std::vector<float> out(6);
  I32 ierr = 0;
  // Table -180..180: any heading is inside; a quarter of the way gives a quarter of the step.
  INTBUF(-90 * deg, out, 2, std::vector<float>{-180 * deg, 180 * deg},
         ChannelGroup::kWaveParticleMotion, 0, 1, 2, kNblk, h.chan, h.comp, 3, buf, 6, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(out[0], 1 + 9 * 0.25f, 1e-5f);
  EXPECT_NEAR(out[5], 6 + 54 * 0.25f, 1e-4f);
  // Headings 0, 90, 180, 270 and a body heading of 350 degrees: no interval.
  const I32 lpu = ISETMC(mc::kPrintUnit);
  ASSERT_EQ(units().open(lpu, "print.lis", OpenOptions{}), 0);
  INTBUF(350 * deg, out, 4, std::vector<float>{0, 90 * deg, 180 * deg, 270 * deg},
         ChannelGroup::kWaveParticleMotion, 0, 1, 2, kNblk, h.chan, h.comp, 3, buf, lpu, ierr);
  EXPECT_EQ(ierr, -1);
  units().flush(lpu);
  const std::string print = read_file("print.lis");
  EXPECT_NE(print.find("*** ERROR during time domain simulation, heading"), std::string::npos);
  EXPECT_NE(print.find("Dir  4  270.00"), std::string::npos);
  EXPECT_NE(print.find("INTBUF"), std::string::npos);
  EXPECT_NE(print.find("1000"), std::string::npos);
}

// Nine-component headings (group 28, first set: codes 10000 + 10 i + j) whose channels lie out
// of heading order: heading 3, heading 2 with its code 29 replaced by heading 1's code 19, two
// later channels repeating codes 21 and 31, then heading 1. Each heading of the interval takes
// the first channel of each of its codes; a code no channel holds counts as 0.
TEST_F(ResultBuffersTest, HeadingInterpolationTakesTheFirstChannelOfEachCode) {
  constexpr I32 kGroup = group_number(ChannelGroup::kWaveDriftDamping), kFirstSet = 1;
  std::vector<I32> comp;
  std::vector<float> value;  // of each channel
  const auto channel = [&](I32 code, float v) {
    comp.push_back(10000 + code);
    value.push_back(v);
  };
  for (I32 j = 1; j <= 9; ++j) channel(30 + j, static_cast<float>(30 + j));
  for (I32 j = 1; j <= 8; ++j) channel(20 + j, static_cast<float>(20 + j));
  channel(19, 500.0f);
  channel(21, 1000.0f);
  channel(31, 1000.0f);
  for (I32 j = 1; j <= 9; ++j) channel(10 + j, static_cast<float>(10 + j));
  const auto nchan = static_cast<I32>(comp.size());
  std::vector<I32> chan(2 * kGroup, 0);
  const View1<I32> counts(chan);
  counts(2 * kGroup - 1) = nchan;  // count of body 1, group 28
  counts(2 * kGroup) = 1;          // its first channel
  SET_NNCHAN(nchan);
  // Channel c, buffer 1, slot 2 is word (c - 1) * 3 + 2.
  std::vector<float> buf(2 * static_cast<std::size_t>(nchan) * kNblk, 0.0f);
  const View1<float> words(buf), values(value);
  for (I32 c = 1; c <= nchan; ++c) words((c - 1) * kNblk + 2) = values(c);
  const float deg = 3.14159265f / 180.0f;
  const std::vector<float> heads = {0, 90 * deg, 180 * deg};
  struct Case {
    float psi;
    std::array<float, 9> expected;
  };
  // Halfway: the mean of the two headings' values.
  const std::array<Case, 2> cases = {{
      {45 * deg, {16, 17, 18, 19, 20, 21, 22, 23, (500 + 0) / 2.0f}},
      {135 * deg, {26, 27, 28, 29, 30, 31, 32, 33, (0 + 39) / 2.0f}},
  }};
  for (const Case& c : cases) {
    std::vector<float> out(9, -1.0f);
    I32 ierr = 0;
    INTBUF(c.psi, out, 3, heads, ChannelGroup::kWaveDriftDamping, kFirstSet, 1, 2, kNblk, chan,
           comp, kGroup, buf, 6, ierr);
    EXPECT_EQ(ierr, 0);
    for (std::size_t j = 0; j < 9; ++j) {
      EXPECT_NEAR(out[j], c.expected[j], 1e-3f) << c.psi / deg << " component " << j + 1;
    }
  }
}

TEST(Intpoa, ResamplesLinearly) {
  // 0.5 s to 0.25 s: N samples become 2N - 1, the last one on the last sample exactly.
  const std::vector<float> in = {0, 2, 4, 10};
  std::vector<float> out(10, -1.0f);
  I32 nout = 0;
  INTPOA(in, 0.5f, 4, 0.25f, 10, out, nout);
  EXPECT_EQ(nout, 7);
  EXPECT_EQ(out, (std::vector<float>{0, 1, 2, 3, 4, 7, 10, 0, 0, 0}));
  // 0.25 s to 0.75 s keeps every third sample.
  std::vector<float> ten(10);
  std::iota(ten.begin(), ten.end(), 1.0f);
  INTPOA(ten, 0.25f, 10, 0.75f, 10, out, nout);
  EXPECT_EQ(nout, 4);
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 4), (std::vector<float>{1, 4, 7, 10}));
  // A capacity below the count truncates and zeroes nothing.
  std::vector<float> small(3, -1.0f);
  INTPOA(in, 0.5f, 4, 0.25f, 3, small, nout);
  EXPECT_EQ(nout, 3);
  EXPECT_EQ(small, (std::vector<float>{0, 1, 2}));
  EXPECT_EQ(resampled_length(4, 0.5f, 0.25f), 7);
  EXPECT_EQ(resampled_length(10, 0.25f, 0.75f), 4);
}

}  // namespace
}  // namespace orva::result_buffers_test
