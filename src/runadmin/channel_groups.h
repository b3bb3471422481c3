// The channel groups of the result buffers and the time-series file, in one list: the number a
// group is stored under (in the channel table, the component-code table and the files the
// post-processing and export programs read), its name in code, what its channels are per, the
// form of its component codes, the units of its components, and the two texts the
// post-processing and export programs show for it (the response text of a channel explanation
// and the name of the stored-data listing). The result buffers take a group only as a
// ChannelGroup, so a call names its group; a number read from a file becomes one through
// channel_group(), which refuses a number outside the list.
//
// The list is a macro that applies X to every group, in number order:
//   X(name, number, per, codes, units, response text, listing text)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/views.h"

namespace orva {

// What the channels of one object's group run over.
enum class ChannelPer : std::int8_t {
  kBody,          // the components of one quantity of the body (codes 1..6, or fewer)
  kDirection,     // wave directions or headings: 10 d + c, d = 0 the total
  kElementStrip,  // 10000 e + 10 s + c: strip s of distributed element e
  kPoint,         // wave points or panel points of the body
  kLine,          // general lines: 10 n + c, n = 0 the sum
  kElement,       // positioning elements: 10 n + c, n = 0 all elements
  kCoupling,      // couplings of the body: 10 n + c, n = 0 the sum
  kEstimator,     // the estimator variables of the body's positioning system
  kForce,         // specified or external forces of the body, one by one
  kThruster,      // thrusters of the body: 10 n + c
  kMotionMode,    // 10 m + c: m = 0 total, 1 low-frequency, 2 high-frequency motion
  kNone,          // a number the table keeps free: no channel is stored under it
};

// clang-format off
#define ORVA_CHANNEL_GROUPS(X)                                                                     \
  X(kWindVelocity, 1, kBody, "1 along, 2 across the mean wind", "(L/T)",                           \
    "Wind velocity", "Wind velocity")                                                              \
  X(kWaveElevation, 2, kDirection, "0 total, d direction d", "(L)",                                \
    "Wave elevation", "Wave elevation")                                                            \
  X(kWaveParticleMotion, 3, kDirection, "10 d + c, c 1..6", "(L/T) (L/T*T)",                       \
    "Wave particle motion", "Wave particle motion")                                                \
  X(kElementWaveKinematics, 4, kElementStrip, "10000 e + 10 s + c, c 1..7", "(L/T) (L/T*T) (L)",   \
    "Wave particle motion", "Wave part. mot. - Di. el. force")                                     \
  X(kDiffractedWave, 5, kPoint, "10 p + c, c 1..7", "(L/T) (L/T*T) (L)",                           \
    "Diffracted wave", "Diffracted wave")                                                          \
  X(kGeneralLineForce, 6, kLine, "10 n + c", "(F) (FL)",                                           \
    "General line system force", "General line system force")                                      \
  X(kTotalForce, 7, kBody, "1..6", "(F) (FL)",                                                     \
    "Total body force", "Total body force")                                                        \
  X(kRetardationForce, 8, kBody, "1..6", "(F) (FL)",                                               \
    "Retardation function force", "Retardation function force")                                    \
  X(kRestoringForce, 9, kBody, "1..6", "(F) (FL)",                                                 \
    "Hydrostatic stiffness force", "Hydrostatic stiffness force")                                  \
  X(kLinearDampingForce, 10, kBody, "1..6", "(F) (FL)",                                            \
    "Linear damping force", "Linear damping force")                                                \
  X(kQuadraticDampingForce, 11, kBody, "1..6", "(F) (FL)",                                         \
    "Quadratic damping force", "Quadratic damping force")                                          \
  X(kFirstOrderWaveForce, 12, kDirection, "10 d + c, c 1..6", "(F) (FL)",                          \
    "First-order wave force", "First-order wave force")                                            \
  X(kWindForce, 13, kBody, "1..6", "(F) (FL)",                                                     \
    "Wind force", "Wind force")                                                                    \
  X(kLinearCurrentForce, 14, kBody, "1..6", "(F) (FL)",                                            \
    "Linear current force", "Linear current force")                                                \
  X(kQuadraticCurrentForce, 15, kBody, "1..6", "(F) (FL)",                                         \
    "Quadratic current force", "Quadratic current force")                                          \
  X(kLowFrequencyDampingForce, 16, kBody, "1..6", "(F) (FL)",                                      \
    "Low frequency damping force", "Low frequency damping force")                                  \
  X(kWaveDriftForce, 17, kDirection, "10 d + c; 10000 + 10 d + c the second set", "(F) (FL)",      \
    "Second-order wave drift force", "Second-order wave drift force")                              \
  X(kQtfForce, 18, kDirection, "10 d + c, c 1..6", "(F) (FL)",                                     \
    "QTF force", "QTF force")                                                                      \
  X(kSmallBodyForce, 19, kBody, "1..6", "(F) (FL)",                                                \
    "Small body hydrodynamic force", "Small body hydrodynamic force")                              \
  X(kPositioningForce, 20, kElement, "10 n + c, c 0..8", "(F) (FL)",                               \
    "Positioning system force", "Positioning system force")                                        \
  X(kCouplingForce, 21, kCoupling, "10 n + c, c 0..8", "(F) (FL)",                                 \
    "Coupling elem. force", "Coupling elem. force")                                                \
  X(kJointForce, 22, kNone, "", "",                                                                \
    "", "Joint element force")                                                                     \
  X(kDpEstimators, 23, kEstimator, "the estimator variable's number",                              \
    "(L) (L/T) (deg) (deg/T) (FL) (1/T)",                                                          \
    "Dynamic positioning estimators", "Dynamic positioning estimators")                            \
  X(kSpecifiedForce, 24, kForce, "k force k; 1000 + k moment k", "(F) (FL)",                       \
    "Specified force", "Specified force")                                                          \
  X(kExternalForce, 25, kForce, "10 n + c, c 0..9; 1..6 the sum", "(F) (FL)",                      \
    "External force", "External force")                                                            \
  X(kThrusterForce, 26, kThruster, "10 n + c, c 1..2; 1..6 the sum", "(F) (FL) (deg)",             \
    "Thruster force", "Thruster force")                                                            \
  X(kDistributedForce, 27, kBody, "1..6", "(F) (FL)",                                              \
    "Distributed element force", "Distributed drag force")                                         \
  X(kWaveDriftDamping, 28, kDirection, "10 d + c; 10000 + 10 d + c the second set", "(F) (FL)",    \
    "Wave drift damping force", "Wave drift damping force")                                        \
  X(kGlobalPosition, 29, kMotionMode, "10 m + c, c 1..6", "(L) (deg)",                             \
    "Global position", "Global position time series")                                              \
  X(kGlobalAcceleration, 30, kMotionMode, "10 m + c, c 1..6", "(L/T*T) (deg/T*T)",                 \
    "Global acceleration", "Global acceleration time series")                                      \
  X(kWaveFrequencyMotion, 31, kDirection, "10 d + c, c 1..6", "(L) (deg)",                         \
    "Local position", "Local position time series")                                                \
  X(kLocalVelocity, 32, kMotionMode, "10 m + c, c 1..6", "(L/T) (deg/T)",                          \
    "Local velocity", "Local velocity time series")                                                \
  X(kTotalPosition, 33, kMotionMode, "10 m + c, c 1..6", "(L) (deg)",                              \
    "Global position", "Global position time series")                                              \
  X(kPanelWaveElevation, 34, kPoint, "the panel or water-line point's number", "(L)",              \
    "Wave", "Wave elevarion at points")                                                            \
  X(kThrusterWaveKinematics, 35, kThruster, "10 j + c, c 0 elevation, 1..3 velocity", "(L) (L/T)", \
    "Wave elevation at thruster position", "Wave elev. at thrusters pos.")
// clang-format on

#define ORVA_CHANNEL_GROUP_ENUM(name, number, ...) name = number,
enum class ChannelGroup : std::int32_t { ORVA_CHANNEL_GROUPS(ORVA_CHANNEL_GROUP_ENUM) };
#undef ORVA_CHANNEL_GROUP_ENUM

// The number a group is stored under.
constexpr std::int32_t group_number(ChannelGroup g) { return static_cast<std::int32_t>(g); }

struct ChannelGroupRow {
  ChannelGroup group;
  std::string_view name;
  ChannelPer per;
  std::string_view codes;
  std::string_view units;
  std::string_view response_text;  // the response text of a channel explanation
  std::string_view listing_text;   // the response-type name of the stored-data listing
};

#define ORVA_CHANNEL_GROUP_ROW(name, number, per, codes, units, response, listing) \
  ChannelGroupRow{ChannelGroup::name, #name, ChannelPer::per, codes, units, response, listing},
inline constexpr auto kChannelGroupTable =
    std::to_array<ChannelGroupRow>({ORVA_CHANNEL_GROUPS(ORVA_CHANNEL_GROUP_ROW)});
#undef ORVA_CHANNEL_GROUP_ROW

// The number of channel groups per object (NGRP): the numbers run 1..kChannelGroupCount.
inline constexpr std::int32_t kChannelGroupCount =
    static_cast<std::int32_t>(kChannelGroupTable.size());

namespace channel_groups_detail {
constexpr bool numbered_in_order() {
  for (std::size_t i = 0; i < kChannelGroupTable.size(); ++i) {
    if (group_number(kChannelGroupTable[i].group) != static_cast<std::int32_t>(i) + 1) {
      return false;
    }
  }
  return true;
}
}  // namespace channel_groups_detail
static_assert(channel_groups_detail::numbered_in_order(),
              "the channel groups must be listed as 1, 2, 3, ... without a gap");

// The group stored under number n; nothing for a number outside the table.
constexpr std::optional<ChannelGroup> channel_group(std::int32_t n) {
  if (n < 1 || n > kChannelGroupCount) return std::nullopt;
  return static_cast<ChannelGroup>(n);
}

// The row of group g.
constexpr const ChannelGroupRow& channel_group_row(ChannelGroup g) {
  return View1<const ChannelGroupRow>(kChannelGroupTable)(group_number(g));
}

}  // namespace orva
