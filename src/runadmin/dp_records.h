// The positioning records KDYN and RDYN as views of their kinds, and the layouts of the blocks
// inside RDYN whose start the records themselves place (the controlled thrusters' blocks, the
// controller's block, the Kalman filter's lines): each such block is a record kind of its own,
// viewed where it starts, so its words count from the block and cannot be mixed with the
// record's.
#pragma once

#include <cstdint>

#include "base/record_layout.h"
#include "runadmin/sysdb_positioning.h"

namespace orva::sysdb {

namespace kdyn {
template <class T>
using Record = layout::Record<kLayout_kind, T>;
using Word = layout::word_t<kLayout>;
// The word IH itself: the offsets from IH read as `at(hawser_block(nh), offset)`.
constexpr Word hawser_block(std::int64_t nh) { return Word::at(hawser_count(nh)); }
// IH counted from kListCount in 64 bits, for counts not yet checked:
// `get_or(record, kListCount, hawser_count_from_list(nh) + offset, fallback)`.
constexpr std::int64_t hawser_count_from_list(std::int64_t nh) {
  return hawser_count(nh) - kListCount.position();
}
// The library users' words (users::kLayout) are offsets of this record too.
constexpr Word user_word(layout::word_t<users::kLayout> w) { return Word::at(w.position()); }
}  // namespace kdyn

namespace rdyn {
template <class T>
using Record = layout::Record<kLayout_kind, T>;
using Word = layout::word_t<kLayout>;
// The word at an offset that the records themselves place (behind blocks whose sizes they
// store): a block's start, to view the block at.
constexpr Word placed(std::int64_t offset) { return Word::at(offset); }
// DYNA POSI CONT layout: the controlled thrusters' blocks, one of kThrusterBlockWords words per
// thruster, begin at kThrusterBlocks (KDYN kContLayoutCount stores its offset), the controller's
// block follows them.
inline constexpr std::int32_t kThrusterBlockWords = 11;
}  // namespace rdyn

// A controlled thruster's block (offsets from its first word).
#define ORVA_SYSDB_RDYN_THRUSTER(X)                                         \
  X(kPosition, 0)   /* x, y, z on the body */                               \
  X(kDirection, 3)  /* radians */                                           \
  X(kForceRange, 4) /* least and largest force */                           \
  X(kForceRate, 8)                                                          \
  X(kDirectionRate, 9) /* radians per time unit; 0 for a fixed direction */ \
  X(kWeightFactor, 10) /* 1: the allocation weighs the thruster by its largest force */
namespace rdyn::thruster {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_RDYN_THRUSTER)
template <class T>
using Record = layout::Record<kLayout_kind, T>;
}  // namespace rdyn::thruster

// The PID and the velocity controller's block (block words from 1; at kControllerBlock in the
// DYNA POSI SYST layout): the velocity controller keeps its velocity gains in the position
// gains' words and zeros in the next three.
#define ORVA_SYSDB_RDYN_PID(X)                                                          \
  X(kPositionGain, 1) /* surge, sway, yaw; the gains come in three triples */           \
  X(kVelocityGain, 4)                                                                   \
  X(kIntegralGain, 7)                                                                   \
  X(kWaveFilterFrequency, 10) /* reciprocal of the wave filter's centre period */       \
  X(kFilterFrequency, 11)     /* surge, sway, yaw: reciprocals of the filter periods */ \
  X(kWaveFilterStrength, 14)
namespace rdyn::pid {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RDYN_PID)
template <class T>
using Record = layout::Record<kLayout_kind, T>;
}  // namespace rdyn::pid

// The Kalman filter's block (offsets from its first word IP).
#define ORVA_SYSDB_RDYN_KALMAN(X)                                                           \
  X(kDrag, 0) /* surge, sway, yaw drag coefficients */                                      \
  X(kNominalVelocity, 3)                                                                    \
  X(kStartPeriod, 4)   /* starting period of the high-frequency estimators */               \
  X(kStiffness, 6)     /* external stiffness, 3 x 3 row by row */                           \
  X(kMasses, 15)       /* surge and sway mass, yaw inertia */                               \
  X(kControlGains, 18) /* linear controller: surge, sway, yaw position gains, then rates */ \
  X(kFilterGains, 24)  /* four kinds of gain, each surge, sway, yaw */                      \
  X(kLines, 42)        /* the estimated lines' data, then three words per measured hawser */
// One estimated line's data in the Kalman filter's block (offsets from its first word P(l)).
#define ORVA_SYSDB_RDYN_KALMAN_LINE(X)                \
  X(kAnchor, 0)     /* global x, y of the anchor */   \
  X(kAttachment, 2) /* body x, y of the attachment */ \
  X(kTable, 4)      /* NLT horizontal lengths, then NLT tensions */
namespace rdyn::kalman {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_RDYN_KALMAN)
template <class T>
using Record = layout::Record<kLayout_kind, T>;
// Offset from kLines of measured hawser a's three words (a from 1: the noise's standard
// deviation, then the body x, y of its attachment), behind the lines' a_words words.
constexpr std::int64_t hawser_words(std::int64_t a_words, std::int64_t a) {
  return a_words + 3 * (a - 1);
}
namespace line {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_RDYN_KALMAN_LINE)
template <class T>
using Record = layout::Record<kLayout_kind, T>;
}  // namespace line
}  // namespace rdyn::kalman

}  // namespace orva::sysdb
