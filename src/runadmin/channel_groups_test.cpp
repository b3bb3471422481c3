/*
 * Holds the channel-group table to values written out here by hand, so that a change of a number
 * or a shown text in the table fails a test. Compile-time checks first make sure that IOBUFF and
 * INTBUF take a ChannelGroup and refuse an integer in its place. The tests then go from a stored
 * number through channel_group() to the group and its row, and back through group_number().
 */
#include "runadmin/channel_groups.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "runadmin/result_buffers.h"

namespace orva::channel_groups_test {
namespace {

using I32 = std::int32_t;

// The result buffers take a group only as a ChannelGroup: a bare number does not compile.
using Iobuff = decltype(&IOBUFF);
// The positive check gives the negative ones their meaning: if another parameter of IOBUFF
// changed, those would still hold, but for the wrong reason, and this one would fail.
static_assert(std::is_invocable_v<Iobuff, I32, std::span<float>, I32, std::span<const I32>,
                                  ChannelGroup, I32, I32, I32, std::span<const I32>,
                                  std::span<const I32>, I32, std::span<float>>);
// Only the fifth argument differs from the list above. ChannelGroup is a scoped enum, so no
// integer converts to it implicitly.
static_assert(
    !std::is_invocable_v<Iobuff, I32, std::span<float>, I32, std::span<const I32>, I32, I32, I32,
                         I32, std::span<const I32>, std::span<const I32>, I32, std::span<float>>);
// The same with int, the type of a plain literal such as 7 in a call.
static_assert(
    !std::is_invocable_v<Iobuff, I32, std::span<float>, I32, std::span<const I32>, int, I32, I32,
                         I32, std::span<const I32>, std::span<const I32>, I32, std::span<float>>);
using Intbuf = decltype(&INTBUF);
// INTBUF also takes the group as its fifth argument; the last one must be an lvalue, since it is a
// non-const reference.
static_assert(std::is_invocable_v<Intbuf, float, std::span<float>, I32, std::span<const float>,
                                  ChannelGroup, I32, I32, I32, I32, std::span<const I32>,
                                  std::span<const I32>, I32, std::span<float>, I32, I32&>);
static_assert(!std::is_invocable_v<Intbuf, float, std::span<float>, I32, std::span<const float>,
                                   I32, I32, I32, I32, I32, std::span<const I32>,
                                   std::span<const I32>, I32, std::span<float>, I32, I32&>);

// What the post-processing program showed for each group as the response text of a channel
// explanation, and what its and the export program's stored-data listing named it, before the
// table held them.
struct Shown {
  I32 number;
  std::string_view response, listing;
};
// Texts are compared character for character and need not be unique: 29 and 33 share both, 3 and 4
// only the response, and 22 has a listing name but no response. A row left out would be filled
// with number 0, which channel_group() refuses, so the test would stop there.
constexpr std::array<Shown, 35> kShown = {{
    {1, "Wind velocity", "Wind velocity"},
    {2, "Wave elevation", "Wave elevation"},
    {3, "Wave particle motion", "Wave particle motion"},
    {4, "Wave particle motion", "Wave part. mot. - Di. el. force"},
    {5, "Diffracted wave", "Diffracted wave"},
    {6, "General line system force", "General line system force"},
    {7, "Total body force", "Total body force"},
    {8, "Retardation function force", "Retardation function force"},
    {9, "Hydrostatic stiffness force", "Hydrostatic stiffness force"},
    {10, "Linear damping force", "Linear damping force"},
    {11, "Quadratic damping force", "Quadratic damping force"},
    {12, "First-order wave force", "First-order wave force"},
    {13, "Wind force", "Wind force"},
    {14, "Linear current force", "Linear current force"},
    {15, "Quadratic current force", "Quadratic current force"},
    {16, "Low frequency damping force", "Low frequency damping force"},
    {17, "Second-order wave drift force", "Second-order wave drift force"},
    {18, "QTF force", "QTF force"},
    {19, "Small body hydrodynamic force", "Small body hydrodynamic force"},
    {20, "Positioning system force", "Positioning system force"},
    {21, "Coupling elem. force", "Coupling elem. force"},
    {22, "", "Joint element force"},
    {23, "Dynamic positioning estimators", "Dynamic positioning estimators"},
    {24, "Specified force", "Specified force"},
    {25, "External force", "External force"},
    {26, "Thruster force", "Thruster force"},
    {27, "Distributed element force", "Distributed drag force"},
    {28, "Wave drift damping force", "Wave drift damping force"},
    {29, "Global position", "Global position time series"},
    {30, "Global acceleration", "Global acceleration time series"},
    {31, "Local position", "Local position time series"},
    {32, "Local velocity", "Local velocity time series"},
    {33, "Global position", "Global position time series"},
    {34, "Wave", "Wave elevarion at points"},
    {35, "Wave elevation at thruster position", "Wave elev. at thrusters pos."},
}};

TEST(ChannelGroups, TextsAreTheOnesShownBefore) {
  // Without this a group added to the table but not here would go unnoticed, as the loop runs over
  // kShown only.
  ASSERT_EQ(kChannelGroupCount, static_cast<I32>(kShown.size()));
  for (const Shown& s : kShown) {
    const std::optional<ChannelGroup> g = channel_group(s.number);
    // Must be an ASSERT: the lines below dereference g, which is empty for a number outside the
    // table.
    ASSERT_TRUE(g.has_value()) << s.number;
    EXPECT_EQ(group_number(*g), s.number);
    EXPECT_EQ(channel_group_row(*g).response_text, s.response) << s.number;
    EXPECT_EQ(channel_group_row(*g).listing_text, s.listing) << s.number;
  }
}

// The numbers the stored tables and files use, under the names the code uses.
TEST(ChannelGroups, NamesStandForTheStoredNumbers) {
  struct Case {
    ChannelGroup group;
    I32 number;
    ChannelPer per;
  };
  // A sample with at least one group for seven of the channel kinds, and with the first and last
  // numbers, 1 and 35.
  const std::array<Case, 8> cases = {{
      {ChannelGroup::kWindVelocity, 1, ChannelPer::kBody},
      {ChannelGroup::kDiffractedWave, 5, ChannelPer::kPoint},
      {ChannelGroup::kTotalForce, 7, ChannelPer::kBody},
      {ChannelGroup::kQtfForce, 18, ChannelPer::kDirection},
      {ChannelGroup::kDpEstimators, 23, ChannelPer::kEstimator},
      {ChannelGroup::kExternalForce, 25, ChannelPer::kForce},
      {ChannelGroup::kGlobalPosition, 29, ChannelPer::kMotionMode},
      {ChannelGroup::kThrusterWaveKinematics, 35, ChannelPer::kThruster},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(group_number(c.group), c.number);
    EXPECT_EQ(channel_group_row(c.group).per, c.per) << c.number;
    // An optional equals a plain value only when it holds one, so a refused number fails here too.
    EXPECT_EQ(channel_group(c.number), c.group);
  }
  // The name is the enumerator's own spelling, made by the macro's # operator, so it keeps the
  // leading k.
  EXPECT_EQ(channel_group_row(ChannelGroup::kTotalForce).name, "kTotalForce");
  // 0 and 36 are the nearest numbers outside 1..35; a 36th group would need a new upper case here.
  for (const I32 outside : {-1, 0, 36, 1000}) EXPECT_FALSE(channel_group(outside)) << outside;
}

}  // namespace
}  // namespace orva::channel_groups_test
