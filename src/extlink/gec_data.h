// The generic external control systems as the system data hold them (module GEC_DATA_MOD): one
// integer record KGEC (data array 173) and one real record RGEC (data array 174), walked with a
// cursor that lives in the first words of KGEC itself, and the Java class path built from the
// systems' jar files.
//
// A system record of KGEC, from word INDK:
//   words 1-10        the fixed part (kgec_system below)
//   2 per feedback    entity id, object number
//   2 per measurement entity id, object number
//   2 per integer     parameter name id (namespace 31), value
//   1 per real        parameter name id (namespace 31); the value is RGEC(INDR + k - 1)
//   2 per string      parameter name id, value text id (both namespace 31)
// Counts read from a file may be damaged: a negative count counts as 0, and every access to a
// record lies inside KGEC (the always-on range check stops the program otherwise).
//
// Operations with an index k answer -50 and change nothing when k lies outside 1 .. the count
// of the current system; the identifier lookups answer GET_CHID's status.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/fixed_text.h"
#include "base/record_layout.h"
#include "base/views.h"

namespace orva {

// KGEC's header: the cursor and the number of systems.
#define ORVA_KGEC_HEADER(X)                                       \
  X(IGEC, 1) /* number of the system under the cursor */          \
  X(INDK, 2) /* word of KGEC where that system's record begins */ \
  X(INDR, 3) /* word of RGEC where its real parameters begin */   \
  X(NGEC, 4) /* number of control systems */
namespace kgec {
ORVA_RECORD_LAYOUT(kLayout, ORVA_KGEC_HEADER)
inline constexpr std::int32_t kFirstSystem = 5;  // word of the first system record
}  // namespace kgec

// The fixed part of one system record, word 1 at INDK.
#define ORVA_KGEC_SYSTEM(X)                                                     \
  X(IDGEC, 1)  /* identifier of the control system (namespace 30) */            \
  X(IDJAR, 2)  /* identifier of the jar file name (namespace 27) */             \
  X(IDCLS, 3)  /* identifier of the controller class name (namespace 31) */     \
  X(NFEED, 4)  /* feedback signals */                                           \
  X(NMEAS, 5)  /* measurement signals */                                        \
  X(NFEEDV, 6) /* feedback values, set with the feedback specification */       \
  X(NMEASV, 7) /* measurement values, set with the measurement specification */ \
  X(NINTS, 8)  /* integer parameters */                                         \
  X(NREAS, 9)  /* real parameters */                                            \
  X(NSTRS, 10) /* string parameters */
namespace kgec_system {
ORVA_RECORD_LAYOUT(kLayout, ORVA_KGEC_SYSTEM)
inline constexpr std::int32_t kFixedWords = 10;
}  // namespace kgec_system

// Status of an index outside the current system's count.
inline constexpr std::int32_t kGecIndexError = -50;

namespace GEC_DATA_MOD {

using Record = View1<std::int32_t>;
using RealRecord = View1<const float>;

// Keeps the print unit of the module's messages and puts the cursor on the first system.
void INIT_GEC_DATA(Record kgec, RealRecord rgec, std::int32_t iunit, std::int32_t& ierr);

void FIRST(Record kgec);
void NEXT(Record kgec);
bool HAS_NEXT(Record kgec);

std::int32_t GET_IGEC(Record kgec);
std::int32_t GET_NGEC(Record kgec);
std::int32_t GET_INDK(Record kgec);
std::int32_t GET_INDR(Record kgec);

std::int32_t GET_NFEED(Record kgec);
std::int32_t GET_NMEAS(Record kgec);
std::int32_t GET_NINTS(Record kgec);
std::int32_t GET_NREAS(Record kgec);
std::int32_t GET_NSTRS(Record kgec);
std::int32_t GET_FEEDBACK_ARRAY_SIZE(Record kgec);
void SET_FEEDBACK_ARRAY_SIZE(Record kgec, std::int32_t n);
std::int32_t GET_MEASUREMENTS_ARRAY_SIZE(Record kgec);
void SET_MEASUREMENTS_ARRAY_SIZE(Record kgec, std::int32_t n);

// Length of the current system's integer record, and its number of reals.
std::int32_t GET_KSIZE_KGEC(Record kgec);
std::int32_t GET_RSIZE_KGEC(Record kgec);
// Length of a record with these counts, and its number of reals.
std::int32_t GET_KSIZE(std::int32_t nfeed, std::int32_t nmeas, std::int32_t nints,
                       std::int32_t nreas, std::int32_t nstrs);
std::int32_t GET_RSIZE(std::int32_t nfeed, std::int32_t nmeas, std::int32_t nints,
                       std::int32_t nreas, std::int32_t nstrs);

// Entity id and object number of feedback / measurement k of the current system.
void SET_FEEDBACK_ENTITY_ID(Record kgec, std::int32_t k, std::int32_t value, std::int32_t& ierr);
void SET_FEEDBACK_ID(Record kgec, std::int32_t k, std::int32_t value, std::int32_t& ierr);
void GET_FEEDBACK_ENTITY_ID(Record kgec, std::int32_t k, std::int32_t& value, std::int32_t& ierr);
void GET_FEEDBACK_ID(Record kgec, std::int32_t k, std::int32_t& value, std::int32_t& ierr);
void SET_MEASUREMENT_ENTITY_ID(Record kgec, std::int32_t k, std::int32_t value, std::int32_t& ierr);
void SET_MEASUREMENT_ID(Record kgec, std::int32_t k, std::int32_t value, std::int32_t& ierr);
void GET_MEASUREMENT_ENTITY_ID(Record kgec, std::int32_t k, std::int32_t& value,
                               std::int32_t& ierr);
void GET_MEASUREMENT_ID(Record kgec, std::int32_t k, std::int32_t& value, std::int32_t& ierr);

// Parameter values of the current system.
void GET_INT_PARAMETER(Record kgec, std::int32_t k, std::int32_t& value, std::int32_t& ierr);
void GET_REAL_PARAMETER(Record kgec, RealRecord rgec, std::int32_t k, float& value,
                        std::int32_t& ierr);
// Parameter names and string values (namespace 31), blank padded to the text's length (256).
void GET_INT_CHID(Record kgec, std::int32_t k, FixedText& text, std::int32_t& ierr);
void GET_REAL_CHID(Record kgec, std::int32_t k, FixedText& text, std::int32_t& ierr);
void GET_STR_CHID(Record kgec, std::int32_t k, FixedText& text, std::int32_t& ierr);
void GET_STR_PARAMETER(Record kgec, std::int32_t k, FixedText& text, std::int32_t& ierr);

// Identifier, jar file name and controller class name of the current system; a failed lookup
// is reported on the module's print unit.
void GET_GEC_CHID(Record kgec, FixedText& text, std::int32_t& ierr);
void GET_JARNAME(Record kgec, FixedText& text, std::int32_t& ierr);
void GET_CLASSNAME(Record kgec, FixedText& text, std::int32_t& ierr);

// The class path of the systems' jar files: with `with_prefix` after the trimmed content of
// `text` and a separator, else in a blank text; the names joined by `separator`. Nothing
// happens when `count` is 0. A path that does not fit into the text is refused, never cut: -1
// and the two "Jarnames" lines; a missing jar name: its three lines and GET_CHID's status. The
// cursor is back on the first system afterwards (after the last one when the path was cut).
void GET_JARNAMES(Record kgec, std::int32_t count, char separator, bool with_prefix,
                  FixedText& text, std::int32_t& ierr);
// The same, telling whether a -1 refused a path too long for the text.
void GET_JARNAMES(Record kgec, std::int32_t count, char separator, bool with_prefix,
                  FixedText& text, bool& too_long, std::int32_t& ierr);

}  // namespace GEC_DATA_MOD

}  // namespace orva
