// The input program's body storage: the numbered store arrays that hold the one body the
// program works on, the words of its control, environment, index and status records, and the
// description slots of its text storage. Importers, writers and the read-back all go through
// these names.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/record_layout.h"
#include "runadmin/sysdb_body.h"

namespace orva::body_store {

// Store arrays: X(name, array number, BodyStat word of the group it belongs to; 0 for the
// program's own records).
#define ORVA_BODY_STORE_ARRAYS(X)                                              \
  X(kControl, 11, 0)       /* system control record */                         \
  X(kEnvironment, 12, 0)   /* gravity, water density, -, water depth */        \
  X(kText, 13, 0)          /* text storage, packed four characters a word */   \
  X(kGeometryPair, 18, 2)  /* integer: first and last-plus-one curve */        \
  X(kCurvePointers, 19, 2) /* integer: first point of each curve */            \
  X(kBodyIdx, 20, 0)       /* body index table */                              \
  X(kBodyStat, 21, 0)      /* body status table */                             \
  X(kLocation, 22, 1)                                                          \
  X(kCurvePoints, 23, 2) /* three reals a point */                             \
  X(kCog, 24, 3)                                                               \
  X(kMassCoefficients, 25, 3)                                                  \
  X(kAddedMass, 26, 4)          /* 6 x 6 by columns, then the extra damping */ \
  X(kRetardationRecords, 27, 5) /* integer: row, column, count, start */       \
  X(kRetardationValues, 28, 5)  /* time step first */                          \
  X(kStiffness, 29, 6)          /* six reference values, then 6 x 6 */         \
  X(kLinearDamping, 30, 7)                                                     \
  X(kQuadraticDamping, 31, 8)                                                  \
  X(kWaveForceTrf, 32, 9)                                                      \
  X(kMotionTrf, 33, 16)                                                        \
  X(kWindCoefficients, 34, 23)                                                 \
  X(kLinearCurrent, 35, 24)                                                    \
  X(kQuadraticCurrent, 36, 25)                                                 \
  X(kDrift, 38, 27)                                                            \
  X(kMassExtra, 40, 3)                                                         \
  X(kElementRecords, 41, 36)  /* integer: KELM, positioning elements */        \
  X(kElementReals, 42, 36)    /* RELM */                                       \
  X(kDpRecords, 43, 36)       /* integer: KDYN, dynamic positioning */         \
  X(kDpReals, 44, 36)         /* RDYN */                                       \
  X(kThrusterRecords, 49, 36) /* integer: KTHR, thrusters */                   \
  X(kThrusterReals, 50, 36)   /* RTHR */                                       \
  X(kDriftDamping, 57, 44)    /* simplified method */                          \
  X(kNewmanDamping, 58, 44)   /* Newman's method */                            \
  X(kQtfColumns, 59, 47)                                                       \
  X(kAddedMassEntries, 73, 3) /* integer triplets: row, column, position */    \
  X(kAddedMassValues, 74, 3)                                                   \
  X(kQtf, 87, 47)                                                              \
  X(kDiffractedTrf, 88, 56)                                                    \
  X(kDiffractedTrf2, 89, 56)                                                   \
  X(kTimeDependentMassRecords, 90, 3) /* integer: points, start */             \
  X(kTimeDependentMassValues, 91, 3)
namespace array {
ORVA_ARRAY_NUMBER_LAYOUT(kLayout, ORVA_BODY_STORE_ARRAYS)
}  // namespace array
// The positioning writer's work arrays, defined and freed around one call: each element's
// characteristic number, the first element of each characteristic, and the comparison work.
#define ORVA_BODY_STORE_WORK(X) \
  X(kCharacteristicNumbers, 211) X(kFirstOfCharacteristic, 212) X(kMatchWork, 213)
namespace work {
ORVA_ARRAY_NUMBER_LAYOUT(kLayout, ORVA_BODY_STORE_WORK)
}  // namespace work
// The BodyStat word of the group an array belongs to (0: none, or not an array of the list).
std::int32_t group_of_array(std::int32_t array_number);

// System control record (array 11).
#define ORVA_BODY_STORE_CONTROL(X)                                      \
  X(kTextStart, 13) /* word position of the body's texts in array 13 */ \
  X(kTextStart2, 14)                                                    \
  X(kTextLength, 15) /* words of array 13 */                            \
  X(NFNAM, 20)       /* number of file names */                         \
  X(NFIXBD, 25)      /* fixed words of a body index record */           \
  X(kBodyIdxLength, 27)                                                 \
  X(kBodyStatLength, 28)                                                \
  X(kRunDate, 106) /* six words: the run's date record */
namespace control {
ORVA_RECORD_LAYOUT(kLayout, ORVA_BODY_STORE_CONTROL)
inline constexpr std::int32_t kWords = 250;
}  // namespace control
// Words of the text storage (array 13) and of the reserved array 14.
inline constexpr std::int32_t kTextWords = 10900;
inline constexpr std::int32_t kReservedWords = 210;
inline constexpr std::int32_t kReservedArray = 14;

// Writes the input program's presets into its defined global arrays: the control record
// (array 11, with the run's date record RUNDAT in its six date words), gravity 9.81 and water
// density 1.025 in the environment record (array 12), and four blanks in every word of the text
// storage (array 13). The arrays must have storage.
void write_global_presets(std::span<std::int32_t> iwa, std::span<const std::int32_t, 6> RUNDAT);

// Environment record (array 12), reals.
#define ORVA_BODY_STORE_ENVIRONMENT(X) X(kGravity, 1) X(kWaterDensity, 2) X(kWaterDepth, 4)
namespace environment {
ORVA_RECORD_LAYOUT(kLayout, ORVA_BODY_STORE_ENVIRONMENT)
inline constexpr std::int32_t kWords = 7;
}  // namespace environment

// Body index table (array 20): the words of the body readers' KBDY record, under their names
// there; the input program's meaning of a word is given where it differs in name.
namespace BodyIdx {
inline constexpr std::int32_t kWords = 320;
inline constexpr auto IBDTYP = sysdb::kbdy::IBDTYP;
inline constexpr auto kGravity = sysdb::kbdy::kGravity;
inline constexpr auto ISTMOD = sysdb::kbdy::ISTMOD;
inline constexpr auto kWaveTrfDirections = sysdb::kbdy::kWaveTrfDirections;
inline constexpr auto kWaveTrfFrequencies = sysdb::kbdy::kWaveTrfFrequencies;
inline constexpr auto kWaveTrfDofs = sysdb::kbdy::kWaveTrfDofs;
inline constexpr auto kMotionTrfDirections = sysdb::kbdy::kMotionTrfDirections;
inline constexpr auto kMotionTrfFrequencies = sysdb::kbdy::kMotionTrfFrequencies;
inline constexpr auto kMotionTrfDofs = sysdb::kbdy::kMotionTrfDofs;
inline constexpr auto kWindDirections = sysdb::kbdy::kWindDirections;
inline constexpr auto kLinearCurrentDirections = sysdb::kbdy::kLinearCurrentDirections;
inline constexpr auto kQuadraticCurrentDirections = sysdb::kbdy::kQuadraticCurrentDirections;
inline constexpr auto kNewerDampingSymmetry = sysdb::kbdy::kNewerDampingSymmetry;
inline constexpr auto kDriftDirections = sysdb::kbdy::kDriftDirections;
inline constexpr auto kDriftFrequencies = sysdb::kbdy::kDriftFrequencies;
inline constexpr auto kDriftDofs = sysdb::kbdy::kDriftDofs;
inline constexpr auto kPositioningWork = sysdb::kbdy::NELM;  // size of the writer's work arrays
// Number of retardation elements in this store.
inline constexpr auto NRET = sysdb::kbdy::kRetardationUse;
// Simplified drift damping: number of periods and the offset of the first.
inline constexpr auto NWADD = sysdb::kbdy::kDriftDampingModel;
inline constexpr auto IOFF = sysdb::kbdy::kWaddStart;
inline constexpr auto kAddedMassFrequencies = sysdb::kbdy::kAddedMassFrequencies;
inline constexpr auto kAddedMassTerms = sysdb::kbdy::kAddedMassTerms;
inline constexpr auto kWaveTrfSymmetry = sysdb::kbdy::kWaveTrfSymmetry;
inline constexpr auto kMotionTrfSymmetry = sysdb::kbdy::kMotionTrfSymmetry;
inline constexpr auto kDriftSymmetry = sysdb::kbdy::kDriftSymmetry;
inline constexpr auto kLinearCurrentSymmetry = sysdb::kbdy::kLinearCurrentSymmetry;
inline constexpr auto kQuadraticCurrentSymmetry = sysdb::kbdy::kQuadraticCurrentSymmetry;
inline constexpr auto kWindSymmetry = sysdb::kbdy::kWindSymmetry;
inline constexpr auto kQtfDofs = sysdb::kbdy::kQtfDofs;
inline constexpr auto kQtfFrequencies = sysdb::kbdy::kQtfFrequencies;
inline constexpr auto kQtfFrequencies2 = sysdb::kbdy::kQtfFrequencies2;
inline constexpr auto kQtfDirections = sysdb::kbdy::kQtfDirections;
inline constexpr auto kQtfDirections2 = sysdb::kbdy::kQtfDirections2;
inline constexpr auto kQtfMode = sysdb::kbdy::kQtfMode;
inline constexpr auto kNewerDampingDirections = sysdb::kbdy::kNewerDampingDirections;
inline constexpr auto kNewerDampingFrequencies = sysdb::kbdy::kNewerDampingFrequencies;
inline constexpr auto kNewerDampingWords = sysdb::kbdy::kNewerDampingWords;
inline constexpr auto kTdmGroups = sysdb::kbdy::kTdmGroups;
inline constexpr auto kQtfColumns = sysdb::kbdy::kQtfColumns;
inline constexpr auto kQtfColumnWords = sysdb::kbdy::kQtfColumnWords;
// Its words: ORVA_BODY_STORE_INDEX_WORDS (runadmin/sysdb_body.h).
ORVA_RECORD_LAYOUT_OF(kInputLayout, ORVA_BODY_STORE_INDEX_WORDS, sysdb::kbdy::kLayout)
}  // namespace BodyIdx

// Body status table (array 21): the body readers' read flags, under their names there.
namespace BodyStat {
inline constexpr std::int32_t kWords = 70;
inline constexpr auto kLocation = sysdb::irbdy::kLocation;
inline constexpr auto kGeometry = sysdb::irbdy::kGeometry;
inline constexpr auto kMassCoefficients = sysdb::irbdy::kMassCoefficients;
inline constexpr auto kAddedMass = sysdb::irbdy::kAddedMass;
inline constexpr auto kRetardation = sysdb::irbdy::kRetardation;
inline constexpr auto kStiffnessGiven = sysdb::irbdy::kStiffnessGiven;
inline constexpr auto kLinearDamping = sysdb::irbdy::kLinearDamping;
inline constexpr auto kQuadraticDamping = sysdb::irbdy::kQuadraticDamping;
inline constexpr auto kWaveTrf = sysdb::irbdy::kWaveTrf;  // the count of the flags below
inline constexpr auto kWaveTrfDofFlags = sysdb::irbdy::kWaveTrfDofFlags;  // six flags
inline constexpr auto kMotionTrf = sysdb::irbdy::kMotionTrf;
inline constexpr auto kMotionTrfDofFlags = sysdb::irbdy::kMotionTrfDofFlags;
inline constexpr auto kWindCoefficients = sysdb::irbdy::kWindCoefficients;
inline constexpr auto kLinearCurrent = sysdb::irbdy::kLinearCurrent;
inline constexpr auto kQuadraticCurrent = sysdb::irbdy::kQuadraticCurrent;
inline constexpr auto kDriftForces = sysdb::irbdy::kDriftForces;  // the count of the flags below
inline constexpr auto kDriftForceDofs = sysdb::irbdy::kDriftForceDofs;  // six flags
inline constexpr auto kPositioningElements = sysdb::irbdy::kPositioningElements;
inline constexpr auto kDpGroup = sysdb::irbdy::kDpGroup;
inline constexpr auto kDriftDamping = sysdb::irbdy::kDriftDamping;  // 1 simplified, 2 Newman
inline constexpr auto kFrequencyAddedMass = sysdb::irbdy::kFrequencyAddedMass;
inline constexpr auto kQtf = sysdb::irbdy::kQtf;                  // the count of the flags below
inline constexpr auto kQtfDofFlags = sysdb::irbdy::kQtfDofFlags;  // six flags
inline constexpr auto kSmallBody = sysdb::irbdy::kSmallBody;      // the added-mass extra array
inline constexpr auto kThrusters = sysdb::irbdy::kThrusters;      // the second positioning form
inline constexpr auto kDiffractedTrf = sysdb::irbdy::kDiffractedTrf;
inline constexpr auto kQtfColumns = sysdb::irbdy::kQtfColumns;
inline constexpr auto kTimeDependentMass = sysdb::irbdy::kTimeDependentMass;
inline constexpr auto kSpecifiedForces = sysdb::irbdy::kSpecifiedForces;
inline constexpr auto kExternalForceGroup = sysdb::irbdy::kExternalForceGroup;
inline constexpr auto kSlenderElements = sysdb::irbdy::kSlenderElements;
// Its words: ORVA_BODY_STORE_STATUS_WORDS (runadmin/sysdb_body.h).
ORVA_RECORD_LAYOUT_OF(kInputLayout, ORVA_BODY_STORE_STATUS_WORDS, sysdb::irbdy::kLayout)
}  // namespace BodyStat

// The body index and status tables as records of their kinds, read by the words above alone.
using IndexWord = sysdb::kbdy::Word;
using StatusWord = sysdb::irbdy::Word;
template <class T>
constexpr auto body_index(View1<T> table) {
  return layout::record_view(sysdb::kbdy::kLayout, table);
}
template <class T>
constexpr auto body_status(View1<T> table) {
  return layout::record_view(sysdb::irbdy::kLayout, table);
}

// Description slots: character offsets from the start of the body's texts; a slot holds two
// lines of 60 characters.
#define ORVA_BODY_STORE_SLOTS(X) \
  X(kMassText, 180)              \
  X(kRetardationText, 300)       \
  X(kStiffnessText, 420)         \
  X(kLinearDampingText, 540)     \
  X(kQuadraticDampingText, 660)  \
  X(kWaveForceText, 780)         \
  X(kMotionText, 900)            \
  X(kWindText, 1020)             \
  X(kLinearCurrentText, 1140)    \
  X(kQuadraticCurrentText, 1260) \
  X(kDriftText, 1500)            \
  X(kPositioningText, 1860)      \
  X(kPositioningText2, 1980)     \
  X(kDriftDampingText, 2220)     \
  X(kQtfText, 2340)              \
  X(kDiffractedText, 2460)
namespace slot {
ORVA_RECORD_LAYOUT(kLayout, ORVA_BODY_STORE_SLOTS)
inline constexpr std::int32_t kLineLength = 60;
}  // namespace slot

// The packed words of the slot at character `offset` (text storage `text`, whose body texts
// start at word `text_start`, nchw characters a word): both lines, 2 x 60 / nchw words. Empty
// when the slot does not lie inside `text` or nchw does not divide the line.
std::span<const std::int32_t> description_slot(std::span<const std::int32_t> text,
                                               std::int32_t text_start, std::int32_t offset,
                                               std::int32_t nchw);
// Line 1 or 2 of a slot's packed words (blank padded to 60); empty when the words are short.
std::string description_line(std::span<const std::int32_t> slot_words, std::int32_t line,
                             std::int32_t nchw);

}  // namespace orva::body_store
