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

// Body index table (array 20): a record of the input program's own. The words it shares with
// the body readers' KBDY record (the read-back takes them over one by one) stand where the
// reader keeps them, under the reader's name or, where the input program reads the word
// otherwise, under that name.
#define ORVA_BODY_STORE_INDEX(X)                                                              \
  X(IBDTYP, sysdb::kbdy::IBDTYP.position())                                                   \
  X(kThrusterModel, sysdb::kbdy::kThrusterModel.position())                                   \
  X(kDpGroupKind, sysdb::kbdy::kDpGroupKind.position())                                       \
  X(kGravity, sysdb::kbdy::kGravity.position())                                               \
  X(kAddedMassKind, sysdb::kbdy::kAddedMassKind.position())                                   \
  X(kAmasStart, sysdb::kbdy::kAmasStart.position())                                           \
  X(kRetardationSteps, sysdb::kbdy::kRetardationSteps.position())                             \
  X(kRetardationStart, sysdb::kbdy::kRetardationStart.position())                             \
  X(ISTMOD, sysdb::kbdy::ISTMOD.position())                                                   \
  X(kStifStart, sysdb::kbdy::kStifStart.position())                                           \
  X(kDmplStart, sysdb::kbdy::kDmplStart.position())                                           \
  X(kWaveTrfDirections, sysdb::kbdy::kWaveTrfDirections.position())                           \
  X(kWaveTrfFrequencies, sysdb::kbdy::kWaveTrfFrequencies.position())                         \
  X(kF1trStart, sysdb::kbdy::kF1trStart.position())                                           \
  X(kWaveTrfDofs, sysdb::kbdy::kWaveTrfDofs.position()) /* six words */                       \
  X(kMotionTrfDirections, sysdb::kbdy::kMotionTrfDirections.position())                       \
  X(kMotionTrfFrequencies, sysdb::kbdy::kMotionTrfFrequencies.position())                     \
  X(kR1trStart, sysdb::kbdy::kR1trStart.position())                                           \
  X(kMotionTrfDofs, sysdb::kbdy::kMotionTrfDofs.position()) /* six words */                   \
  X(kWindDirections, sysdb::kbdy::kWindDirections.position())                                 \
  X(kWicoStart, sysdb::kbdy::kWicoStart.position())                                           \
  X(kLinearCurrentDirections, sysdb::kbdy::kLinearCurrentDirections.position())               \
  X(kC1coStart, sysdb::kbdy::kC1coStart.position())                                           \
  X(kQuadraticCurrentDirections, sysdb::kbdy::kQuadraticCurrentDirections.position())         \
  X(kC2coStart, sysdb::kbdy::kC2coStart.position())                                           \
  X(kNewerDampingSymmetry, sysdb::kbdy::kNewerDampingSymmetry.position())                     \
  X(kDriftDirections, sysdb::kbdy::kDriftDirections.position())                               \
  X(kDriftFrequencies, sysdb::kbdy::kDriftFrequencies.position())                             \
  X(kWadrStart, sysdb::kbdy::kWadrStart.position())                                           \
  X(kDriftDofs, sysdb::kbdy::kDriftDofs.position()) /* six words */                           \
  X(kRsmlStart, sysdb::kbdy::kRsmlStart.position())                                           \
  X(NELM, sysdb::kbdy::NELM.position()) /* elements; also sizes the writer's work arrays */    \
  X(kDpRecord, sysdb::kbdy::kDpRecord.position())                                             \
  X(kDpRealRecord, sysdb::kbdy::kDpRealRecord.position())                                     \
  X(NRET, sysdb::kbdy::kRetardationUse.position()) /* retardation elements in this store */   \
  X(kThrusterCount, sysdb::kbdy::kThrusterCount.position())                                   \
  /* Simplified drift damping: number of periods and the offset of the first. */              \
  X(NWADD, sysdb::kbdy::kDriftDampingModel.position())                                        \
  X(IOFF, sysdb::kbdy::kWaddStart.position())                                                 \
  X(kAddedMassFrequencies, sysdb::kbdy::kAddedMassFrequencies.position())                     \
  X(kAddedMassTerms, sysdb::kbdy::kAddedMassTerms.position())                                 \
  /* The two words after the added mass counts, which the importers set to 1 with them. */    \
  X(kAddedMassOne, 89)                                                                        \
  X(kAddedMassTwo, 90)                                                                        \
  X(kWaveTrfSymmetry, sysdb::kbdy::kWaveTrfSymmetry.position())                               \
  X(kMotionTrfSymmetry, sysdb::kbdy::kMotionTrfSymmetry.position())                           \
  X(kDriftSymmetry, sysdb::kbdy::kDriftSymmetry.position())                                   \
  X(kLinearCurrentSymmetry, sysdb::kbdy::kLinearCurrentSymmetry.position())                   \
  X(kQuadraticCurrentSymmetry, sysdb::kbdy::kQuadraticCurrentSymmetry.position())             \
  X(kWindSymmetry, sysdb::kbdy::kWindSymmetry.position())                                     \
  X(kStripModel, sysdb::kbdy::kStripModel.position())                                         \
  X(kRqtfStart, sysdb::kbdy::kRqtfStart.position())                                           \
  X(kQtfDofs, sysdb::kbdy::kQtfDofs.position()) /* six words */                               \
  X(kQtfFrequencies, sysdb::kbdy::kQtfFrequencies.position())                                 \
  X(kQtfFrequencies2, sysdb::kbdy::kQtfFrequencies2.position())                               \
  X(kQtfDirections, sysdb::kbdy::kQtfDirections.position())                                   \
  X(kQtfDirections2, sysdb::kbdy::kQtfDirections2.position())                                 \
  X(kQtfMode, sysdb::kbdy::kQtfMode.position())                                               \
  X(kQtfSymmetry, sysdb::kbdy::kQtfSymmetry.position())                                       \
  X(kNewerDampingDirections, sysdb::kbdy::kNewerDampingDirections.position())                 \
  X(kNewerDampingFrequencies, sysdb::kbdy::kNewerDampingFrequencies.position())               \
  X(kNewerDampingStart, sysdb::kbdy::kNewerDampingStart.position())                           \
  X(kNewerDampingWords, sysdb::kbdy::kNewerDampingWords.position()) /* nine words */          \
  X(kDiffractedTrfCount, sysdb::kbdy::kDiffractedTrfCount.position())                         \
  X(kDiffractedTrfStart, sysdb::kbdy::kDiffractedTrfStart.position())                         \
  X(kTdmStart, sysdb::kbdy::kTdmStart.position())                                             \
  X(kTdmGroups, sysdb::kbdy::kTdmGroups.position())                                           \
  X(kQtfColumnStart, sysdb::kbdy::kQtfColumnStart.position())                                 \
  X(kQtfColumns, sysdb::kbdy::kQtfColumns.position())                                         \
  X(kQtfColumnWords, sysdb::kbdy::kQtfColumnWords.position())                                 \
  X(kLinearCurrentWord, sysdb::kbdy::kLinearCurrentWord.position())                           \
  X(kQuadraticCurrentWord, sysdb::kbdy::kQuadraticCurrentWord.position())                     \
  X(kPositioningEntries, sysdb::kbdy::kPositioningEntries.position())                         \
  X(kCatenaryLines, sysdb::kbdy::kCatenaryLines.position())                                   \
  X(kThrusterTotal, sysdb::kbdy::kThrusterTotal.position())                                   \
  X(kLiftSurfaceCount, sysdb::kbdy::kLiftSurfaceCount.position())
namespace BodyIdx {
ORVA_RECORD_LAYOUT(kLayout, ORVA_BODY_STORE_INDEX)
inline constexpr std::int32_t kWords = 320;
using Word = layout::word_t<kLayout>;
// The element and thruster lists behind the fixed words, as the reader lays them out but with
// the input program's own lengths (its control record): the word of item k (from 1) of each.
// The places come from the reader's list words, so the two layouts cannot part.
struct Lists {
  std::int64_t nfixbd, maxelm, maxthr;
  constexpr Word element_int(std::int64_t k) const {
    return as_index(sysdb::kbdy::element_int_word(nfixbd, k));
  }
  constexpr Word element_real(std::int64_t k) const {
    return as_index(sysdb::kbdy::element_real_word(nfixbd, maxelm, k));
  }
  constexpr Word thruster_int(std::int64_t j) const {
    return as_index(sysdb::kbdy::thruster_int_word(nfixbd, maxelm, j));
  }
  constexpr Word thruster_real(std::int64_t j) const {
    return as_index(sysdb::kbdy::thruster_real_word(nfixbd, maxelm, maxthr, j));
  }

 private:
  static constexpr Word as_index(sysdb::kbdy::Word w) { return Word::at(w.position()); }
};
}  // namespace BodyIdx

// Body status table (array 21): the input program's read flags, a record of its own. The flags
// it shares with the body readers' RBDY record stand where the reader keeps them.
#define ORVA_BODY_STORE_STATUS(X)                                                           \
  X(kLocation, sysdb::irbdy::kLocation.position())                                          \
  X(kGeometry, sysdb::irbdy::kGeometry.position())                                          \
  X(kMassCoefficients, sysdb::irbdy::kMassCoefficients.position())                          \
  X(kAddedMass, sysdb::irbdy::kAddedMass.position())                                        \
  X(kRetardation, sysdb::irbdy::kRetardation.position())                                    \
  X(kStiffnessGiven, sysdb::irbdy::kStiffnessGiven.position())                              \
  X(kLinearDamping, sysdb::irbdy::kLinearDamping.position())                                \
  X(kQuadraticDamping, sysdb::irbdy::kQuadraticDamping.position())                          \
  X(kWaveTrf, sysdb::irbdy::kWaveTrf.position()) /* the count of the flags below */         \
  X(kWaveTrfDofFlags, sysdb::irbdy::kWaveTrfDofFlags.position()) /* six flags */            \
  X(kMotionTrf, sysdb::irbdy::kMotionTrf.position())                                        \
  X(kMotionTrfDofFlags, sysdb::irbdy::kMotionTrfDofFlags.position())                        \
  X(kWindCoefficients, sysdb::irbdy::kWindCoefficients.position())                          \
  X(kLinearCurrent, sysdb::irbdy::kLinearCurrent.position())                                \
  X(kQuadraticCurrent, sysdb::irbdy::kQuadraticCurrent.position())                          \
  X(kDriftForces, sysdb::irbdy::kDriftForces.position()) /* the count of the flags below */ \
  X(kDriftForceDofs, sysdb::irbdy::kDriftForceDofs.position()) /* six flags */              \
  X(kRollTank, 34) /* roll damping tank */                                                  \
  X(kSmallBody, sysdb::irbdy::kSmallBody.position()) /* the added-mass extra array */       \
  X(kPositioningElements, sysdb::irbdy::kPositioningElements.position())                    \
  X(kDpGroup, sysdb::irbdy::kDpGroup.position())                                            \
  X(kSpecifiedForces, sysdb::irbdy::kSpecifiedForces.position())                            \
  X(kExternalForceGroup, sysdb::irbdy::kExternalForceGroup.position())                      \
  X(kThrusters, sysdb::irbdy::kThrusters.position()) /* the second positioning form */      \
  X(kSlenderElements, sysdb::irbdy::kSlenderElements.position())                            \
  X(kDriftDamping, sysdb::irbdy::kDriftDamping.position()) /* 1 simplified, 2 Newman */     \
  X(kExternalForces2, 45) /* the second external-forces flag */                             \
  X(kFrequencyAddedMass, sysdb::irbdy::kFrequencyAddedMass.position())                      \
  X(kQtf, sysdb::irbdy::kQtf.position()) /* the count of the flags below */                 \
  X(kQtfDofFlags, sysdb::irbdy::kQtfDofFlags.position()) /* six flags */                    \
  X(kDiffractedTrf, sysdb::irbdy::kDiffractedTrf.position())                                \
  X(kQtfColumns, sysdb::irbdy::kQtfColumns.position())                                      \
  X(kTimeDependentMass, sysdb::irbdy::kTimeDependentMass.position())
namespace BodyStat {
ORVA_RECORD_LAYOUT(kLayout, ORVA_BODY_STORE_STATUS)
inline constexpr std::int32_t kWords = 70;
using Word = layout::word_t<kLayout>;
}  // namespace BodyStat

// The body index and status tables as records of their kinds, read by the words above alone.
using IndexWord = BodyIdx::Word;
using StatusWord = BodyStat::Word;
template <class T>
constexpr auto body_index(View1<T> table) {
  return layout::record_view(BodyIdx::kLayout, table);
}
template <class T>
constexpr auto body_status(View1<T> table) {
  return layout::record_view(BodyStat::kLayout, table);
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
