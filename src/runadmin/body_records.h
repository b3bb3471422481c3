// The per-body records of a time integration and of the static program's equilibrium search
// that code reads word by word: a body's mass record (array BODMAS) and its state (arrays STATE,
// STATEW, STASAV, STATOT, of one layout). Kept apart from dynamic_arrays.h, so that a force
// model that reads a body's record includes the layout without the data base's families.
#pragma once

#include <cstdint>

#include "base/record_layout.h"

namespace orva {

// A body's mass record: three 6 x 6 matrices in body axes. Each matrix is four 3 x 3 blocks of
// 9 words, each column by column, in the order M11 (force from linear acceleration), M21
// (moment from linear acceleration), M12 (force from angular acceleration), M22 (moment from
// angular acceleration).
#define ORVA_BODY_MASS_WORDS(X)                                    \
  X(kStructural, 1)      /* the structural mass matrix */           \
  X(kAdded, 37)          /* the constant added-mass matrix */       \
  X(kStructuralCopy, 73) /* a copy of the structural mass matrix */
namespace mass_record {
ORVA_RECORD_LAYOUT(kLayout, ORVA_BODY_MASS_WORDS)
inline constexpr std::int32_t kWords = 108;        // per body
template <class T>
using Record = layout::RecordOf<kLayout, T>;
inline constexpr std::int32_t kMatrixWords = 36;   // per matrix
// Offset from a matrix's first word of its element (i, j), i and j from 1 to 6.
constexpr std::int32_t element(std::int32_t i, std::int32_t j) {
  const std::int32_t block = (i > 3 ? 1 : 0) + (j > 3 ? 2 : 0);
  return 9 * block + 3 * ((j - 1) % 3) + (i - 1) % 3;
}
}  // namespace mass_record

// The other stored 6 x 6 body matrices (stiffness, linear and quadratic damping, the coupled
// added mass of a hydrodynamic coupling) are kept whole, column by column.
namespace column_matrix {
inline constexpr std::int32_t kWords = 36;
// Offset from the matrix's first word of its element (i, j), i and j from 1 to 6.
constexpr std::int32_t element(std::int32_t i, std::int32_t j) { return 6 * (j - 1) + (i - 1); }
}  // namespace column_matrix

// A body's stiffness record (array STIF): the reference position (x, y, z, then roll, pitch and
// yaw), then the stiffness matrix (column_matrix order).
namespace stiffness_record {
inline constexpr std::int32_t kMatrix = 7;  // the matrix's first word
inline constexpr std::int32_t kWords = 42;  // per body
}  // namespace stiffness_record

// A body's state: its global position and its roll, pitch and yaw, then their six time
// derivatives (double precision).
#define ORVA_BODY_STATE_WORDS(X)                           \
  X(kX, 1) X(kY, 2) X(kZ, 3)                               \
  X(kRoll, 4) X(kPitch, 5) X(kYaw, 6)                      \
  X(kXDot, 7) X(kYDot, 8) X(kZDot, 9)                      \
  X(kRollRate, 10) X(kPitchRate, 11) X(kYawRate, 12)
namespace body_state {
ORVA_RECORD_LAYOUT(kLayout, ORVA_BODY_STATE_WORDS)
inline constexpr std::int32_t kWords = 12;  // per body
template <class T>
using Record = layout::RecordOf<kLayout, T>;
// The element of a per-body state array that holds body b's first word: for layout::word_or,
// where a body outside the array reads a fallback.
constexpr std::int64_t first_word(std::int64_t b) { return kWords * (b - 1) + 1; }
// Body b's state in a per-body array, where the program placed the body itself (checked in
// debug builds only; sysdb::record checks a body number that comes from input).
template <class T>
constexpr Record<T> of(View1<T> all, std::int32_t b, Where where = Where::current()) {
  return layout::record_view(kLayout, all.part(kWords * (b - 1) + 1, kWords, where));
}
}  // namespace body_state

}  // namespace orva
