/*
 * Checks at compile time that the group tables and the set-up routines take a group only as a
 * ChannelGroup, and at run time that the accessors reach the right words. The concepts and the
 * is_invocable aliases leave the group's type open, and each is asserted for ChannelGroup and
 * denied for I32. The run-time test writes through act, meth and GroupCounts and reads the raw
 * arrays at word numbers worked out beforehand.
 */
#include "runsetup/setup_records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "runadmin/channel_groups.h"
#include "runsetup/calculation_parameters.h"
#include "runsetup/method_parameters.h"
#include "runsetup/object_storage.h"
#include "runsetup/storage_parameters.h"
#include "runsetup/wave_storage.h"

namespace orva::setup_records_test {
namespace {

using I32 = std::int32_t;

// The group tables of the set-up take a group only as a ChannelGroup: a bare number does not
// compile, whether the table is writable or read-only.
template <class G, class T>
concept ActTakes = requires(View1<T> v, G g) { setup::act(v, I32{35}, I32{1}, g); };
// Record and method word are plain I32 arguments that meth accepts, so for the word types used
// below only the type of g can make the call ill-formed.
template <class G, class T>
concept MethTakes = requires(View1<T> v, G g) { setup::meth(v, I32{35}, I32{1}, g, I32{1}); };
template <class G, class T>
concept CountsTake = requires(setup::GroupCounts<T> c, G g) { c(g); };
template <class G>
concept MapOpenTakes = requires(ChannelMap& m, G g) { m.open(I32{1}, g); };

// The positive half is needed as well: if some other argument did not fit, the denials below would
// hold for the wrong reason.
static_assert(ActTakes<ChannelGroup, I32> && ActTakes<ChannelGroup, const I32>);
// long is denied too, so a wider integer does not convert to a group either.
static_assert(!ActTakes<I32, I32> && !ActTakes<I32, const I32> && !ActTakes<long, I32>);
static_assert(MethTakes<ChannelGroup, I32> && MethTakes<ChannelGroup, const I32>);
static_assert(!MethTakes<I32, I32> && !MethTakes<I32, const I32>);
static_assert(CountsTake<ChannelGroup, I32> && CountsTake<ChannelGroup, const I32>);
static_assert(!CountsTake<I32, I32> && !CountsTake<I32, const I32>);
static_assert(MapOpenTakes<ChannelGroup> && !MapOpenTakes<I32>);

// The routines that pass a group on take it the same way.
template <class G>
using SpemetArgs = std::is_invocable<decltype(&SPEMET), I32, std::span<I32>, std::span<I32>, I32,
                                     G, I32, I32, std::string_view, std::span<const std::string>,
                                     I32, I32, I32&, I32&, I32, I32, I32, I32&>;
// is_invocable looks only at the types, so SPEMET is not called. When its parameter list changes,
// the ChannelGroup half fails and the alias has to follow.
static_assert(SpemetArgs<ChannelGroup>::value && !SpemetArgs<I32>::value);
template <class G>
using PrintMethodArgs =
    std::is_invocable<decltype(&PRINT_CALCULATION_METHOD), I32, std::span<const I32>,
                      std::span<const I32>, I32, G, I32, std::string_view,
                      std::span<const std::string>, I32, I32>;
static_assert(PrintMethodArgs<ChannelGroup>::value && !PrintMethodArgs<I32>::value);
template <class G>
using SpecalArgs = std::is_invocable<decltype(&SPECAL), I32, std::span<const I32>, I32,
                                     std::span<I32>, std::span<I32>, std::span<const I32>,
                                     sysdb::irbdy::Word, G, std::string_view, I32, I32&>;
static_assert(SpecalArgs<ChannelGroup>::value && !SpecalArgs<I32>::value);
template <class G>
using SpestoArgs = std::is_invocable<decltype(&SPESTO), const StorageArrays&, G, std::string_view,
                                     const ComponentNames&, I32, I32&>;
static_assert(SpestoArgs<ChannelGroup>::value && !SpestoArgs<I32>::value);
template <class G>
using ExtstoArgs = std::is_invocable<decltype(&EXTSTO), const StorageArrays&, G,
                                     std::span<const I32>, I32&>;
static_assert(ExtstoArgs<ChannelGroup>::value && !ExtstoArgs<I32>::value);
template <class G>
using DynstoArgs = std::is_invocable<decltype(&DYNSTO), const StorageArrays&, G, std::string_view,
                                     I32, std::span<const I32>, I32&>;
static_assert(DynstoArgs<ChannelGroup>::value && !DynstoArgs<I32>::value);

// The words a group reaches: IACT word (r - 1) NGRP + n, IMETH word (r - 1) 2 NGRP + 2 n - 2 + w
// and GRPACT word n, for the group stored under number n (figures worked by hand, NGRP = 35).
TEST(SetupRecordsTest, GroupsReachTheWordsOfTheirNumber) {
  struct Case {
    ChannelGroup group;
    I32 record, method_word;
    I32 act_word, meth_word, count_word;
  };
  // For the second case the IACT word is (3 - 1) times 35 + 2 = 72 and the IMETH word (3 - 1)
  // times 70 + 4 - 2 + 2 = 144. Groups 1 and 35 cover both ends of a record.
  constexpr std::array<Case, 5> kCases = {{
      {ChannelGroup::kWindVelocity, 1, 1, 1, 1, 1},
      {ChannelGroup::kWaveElevation, 3, 2, 72, 144, 2},
      {ChannelGroup::kWaveDriftForce, 2, 1, 52, 103, 17},
      {ChannelGroup::kWaveDriftDamping, 1, 1, 28, 55, 28},
      {ChannelGroup::kThrusterWaveKinematics, 2, 2, 70, 140, 35},
  }};
  constexpr I32 kNgrp = 35;
  for (const Case& c : kCases) {
    // Three records suffice because 3 is the highest record in the cases. Fresh zeroed arrays keep
    // the writes of one case out of the checks of the next.
    std::array<I32, 3 * kNgrp> iact{};
    std::array<I32, 3 * 2 * kNgrp> imeth{};
    std::array<I32, kNgrp> grpact{};
    setup::act(View1<I32>{iact}, kNgrp, c.record, c.group) = 7;
    setup::meth(View1<I32>{imeth}, kNgrp, c.record, c.group, c.method_word) = 8;
    // The span of the array has a fixed extent of 35; the deduction guide drops it and yields a
    // writable GroupCounts<I32>.
    setup::GroupCounts{std::span(grpact)}(c.group) = 9;
    const auto name = channel_group_row(c.group).name;
    // The raw view goes round the accessors, so a wrong offset in act would show up as 0 here.
    EXPECT_EQ(View1<I32>{iact}(c.act_word), 7) << name;
    EXPECT_EQ(View1<I32>{imeth}(c.meth_word), 8) << name;
    EXPECT_EQ(View1<I32>{grpact}(c.count_word), 9) << name;
    // Read-only views reach the same words.
    EXPECT_EQ(setup::act(View1<const I32>{iact}, kNgrp, c.record, c.group), 7) << name;
    EXPECT_EQ(setup::meth(View1<const I32>{imeth}, kNgrp, c.record, c.group, c.method_word), 8)
        << name;
    // The const element type makes this a read-only GroupCounts.
    EXPECT_EQ(setup::GroupCounts{std::span<const I32>(grpact)}(c.group), 9) << name;
  }
}

}  // namespace
}  // namespace orva::setup_records_test
