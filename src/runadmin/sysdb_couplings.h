// Record layouts of the system data base, coupling family: couplings KCPL and RCPL with their
// kinds, branches, coupling points and winches, hydrodynamic couplings and joints.
#pragma once

#include <array>
#include <cstdint>

#include "base/record_layout.h"
#include "runadmin/sysdb_system.h"

// The lists below are checked once, in runadmin/sysdb_layout_check.cpp.
#pragma push_macro("ORVA_LAYOUT_CHECK")
#undef ORVA_LAYOUT_CHECK
#define ORVA_LAYOUT_CHECK ORVA_LAYOUT_CHECKED_ONCE

namespace orva::sysdb {

// --- KHCPL: integer record of a hydrodynamic coupling ---------------------------------------
#define ORVA_SYSDB_KHCPL(X)                                                  \
  X(kBody1, 13)                                                              \
  X(kBody2, 14)                                                              \
  X(kRealStart, 15)  /* start of the coupling's reals in RHCPL */            \
  X(kMaxSteps, 16)   /* largest step count of the functions, -1 when none */ \
  X(kFirstSteps, 17) /* step counts of the kFunctions functions, every 2nd word */
namespace khcpl {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KHCPL)
inline constexpr std::int32_t kFunctions = 36;
// The coupling's time step lies at RHCPL(kRealStart + kTimeStepOffset).
inline constexpr std::int32_t kTimeStepOffset = 36;
}  // namespace khcpl

// --- Articulated structures: KJNT (array 164) in seven columns of NART rows, row j joint j ---
#define ORVA_SYSDB_ARTSTR(X)                                                        \
  X(kRealPosition, 1)                                                               \
  X(kSlave, 2)       /* the member's name in the members' namespace */              \
  X(kMaster, 3)      /* reference in the masters' namespace */                      \
  X(kDof, 4)         /* mode of motion: 1-3 translation, 4-6 rotation */            \
  X(kControl, 5)     /* the motion control word in the members' namespace */        \
  X(kControlData, 6) /* HLA control: the coupling name there; sequences: NRUN */     \
  X(kSequenceType, 7)
namespace artstr {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_ARTSTR)
inline constexpr std::int32_t kColumns = 7;
// Entry of structure i in block b.
constexpr std::int64_t entry(std::int64_t block, std::int64_t i, std::int64_t nart) {
  return (block - 1) * nart + i;
}
// Reals of one joint (RJNT, array 165) from its position v: slave point, master point, initial
// value, limits, largest speed and acceleration; then, under sequence control, seven words per
// sequence (start, stop, speed, acceleration, end of ramp-up, start of ramp-down, ramp time).
inline constexpr std::int32_t kSlavePoint = 0;
inline constexpr std::int32_t kMasterPoint = 3;
inline constexpr std::int32_t kInitialValue = 6;
inline constexpr std::int32_t kJointReals = 7;
inline constexpr std::int32_t kMinimum = 7;
inline constexpr std::int32_t kMaximum = 8;
inline constexpr std::int32_t kSpeed = 9;
inline constexpr std::int32_t kAcceleration = 10;
inline constexpr std::int32_t kFixedReals = 11;
inline constexpr std::int32_t kHlaReals = 12;
inline constexpr std::int32_t kSequenceReals = 7;
}  // namespace artstr

// --- KCPL: integer record of a coupling ------------------------------------------------------
#define ORVA_SYSDB_KCPL(X)                                                           \
  X(kType, 5)            /* kind 1..10 below */                                      \
  X(kRealStart, 6)       /* P: first of the coupling's reals in RCPL */              \
  X(kEnd1Name, 7)        /* body at end 1 (kind 3: the branch), two words */         \
  X(kEnd2Name, 11)       /* body at end 2, two words */                              \
  X(kBody1, 15)          /* body at end 1, 0 unconnected (kind 3: the branch) */     \
  X(kBody2, 16)          /* body at end 2 */                                         \
  X(kPoints, 17)         /* N, points of the characteristic (kinds 1, 5, 6, 8) */ \
  X(kReferenceWire, 20)  /* 1 on the reference wire of a branch */                   \
  X(kTensionerBuilt, 22) /* 1: the tensioner characteristic is built */              \
  X(kHlaControl1, 25)    /* HLA connection control of end 1, end 2 (1 = on) */       \
  X(kHlaControl2, 26)                                                                \
  X(kConnection1, 27) /* kinds 2, 7: 0 unconnected, 2 at the body named */           \
  X(kConnection2, 28)                                                                \
  X(kPoint1, 29)        /* coupling point of end 1, end 2: minus the reference on */ \
  X(kPoint2, 30)        /* entry, the point's number after the check, 0 none */      \
  X(kGuidePoints, 31)   /* number of guide points (kind 2) */                        \
  X(kGuidesCounted, 32) /* guide points with a guide hole (kind 2) */
namespace kcpl {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KCPL)
inline constexpr std::int32_t kNameWords = 2;
// Words 7-14 hold the end identifiers as read.
inline constexpr std::int32_t kNameBlockWords = 8;
// Kinds (word kType), in the order of the coupling keywords.
inline constexpr std::int32_t kFixedElongation = 1;
inline constexpr std::int32_t kSimpleWire = 2;
inline constexpr std::int32_t kMultipleWire = 3;
inline constexpr std::int32_t kUserCoupling = 4;  // the user library's coupling routine
inline constexpr std::int32_t kFender = 5;
inline constexpr std::int32_t kBumper = 6;
inline constexpr std::int32_t kLiftLine = 7;
inline constexpr std::int32_t kDockCone = 8;
inline constexpr std::int32_t kRatchet = 9;
inline constexpr std::int32_t kMoment = 10;
// Word kConnection1/2 of an end connected to the body named in its words.
inline constexpr std::int32_t kConnectedToBody = 2;
}  // namespace kcpl

// --- RCPL: reals of a coupling (double precision), offsets from P = KCPL word kRealStart ------
// By kind; N is the coupling's KCPL word kPoints.
#define ORVA_SYSDB_RCPL_FIXED(X)                                         \
  X(kEnd1X, 3)        /* local X, Y of end 1's attachment on its body */ \
  X(kEnd2X, 6)        /* the same for end 2 */                           \
  X(kHorizontalForce, 10) /* present global X, Y force */                \
  X(kElongations, 14) /* N elongations, then N forces and N dampings */
#define ORVA_SYSDB_RCPL_WIRE(X)                                         \
  X(kEnd1X, 2)       /* local X, Y of end 1's attachment on its body */ \
  X(kEnd2X, 5)       /* the same for end 2 */                           \
  X(kHorizontalForce, 9) /* present global X, Y force */                \
  X(kGuidePairs, 20) /* guide point j: pair at 2(j - 1) from here */
namespace rcpl {
namespace fixed {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_RCPL_FIXED)
using Word = layout::word_t<kLayout>;
constexpr Word forces_word(std::int64_t n) { return Word::at(kElongations.position() + n); }
constexpr Word dampings_word(std::int64_t n) { return Word::at(kElongations.position() + 2 * n); }
// Column t of the tensioner characteristic of N + 3 points: elongation, force, damping and
// stroke.
constexpr Word tensioner_table_word(std::int64_t n, std::int64_t t) {
  return Word::at(3 * n + 14 + (t - 1) * (n + 3));
}
}  // namespace fixed
namespace wire {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_WIRE, rcpl::fixed::kLayout)
constexpr layout::word_t<kLayout> guide_pair_word(std::int64_t j) {
  return layout::word_t<kLayout>::at(kGuidePairs.position() + 2 * (j - 1));
}
}  // namespace wire
// Multiple wire coupling: local X, Y, Z of the end-2 coupling point.
inline constexpr std::int32_t kBranchEndPoint = 2;
// Moment coupling: the unit axis X, Y, Z.
inline constexpr std::int32_t kAxisX = 0;
inline constexpr std::int32_t kAxisZ = 2;
}  // namespace rcpl

// --- Words the coupling readers write, beside those above --------------------------------------
// KCPL words of several kinds (the failure card, the wires' restoring flag, the HLA export flag).
#define ORVA_SYSDB_KCPL_READER(X)                                           \
  X(kFailureMode, 18)   /* IFMOCO: 0 no failure, 1 failure, 2 activation */ \
  X(kActiveAtStart, 19) /* 1 unless the coupling is activated later */      \
  X(kRestoring, 23)     /* IREST of the wires, 0 for kind 1 */              \
  X(kHlaExport, 24)     /* EHLA */
// By kind: force-elongation (1), simple wire (2), the line kinds (4, 7), lift line (7), ratchet
// (9), moment (10).
#define ORVA_SYSDB_KCPL_ELONGATION(X) X(kInterpolation, 20) X(kInitialisation, 21)
#define ORVA_SYSDB_KCPL_WIRE(X)                                         \
  X(kDampingReady, 22) /* 1 once the damping state is set (kinds 2, 3) */ \
  X(kHlaName1, 33) /* numbers in namespace 19 */ X(kHlaName2, 34)
#define ORVA_SYSDB_KCPL_LINE(X) X(kElements, 20) X(kAcceleration, 21)
#define ORVA_SYSDB_KCPL_LIFT(X)                                            \
  X(kLineStarted, 22) /* 0 until the line model's first call, then 1 */ \
  X(kHlaName1, 31) /* numbers in namespace 19 */ X(kHlaName2, 32)
#define ORVA_SYSDB_KCPL_RATCHET(X)                                 \
  X(kRatchetType, 17) /* 1 tension, -1 compression, 0 undefined */ \
  X(kActiveFromStart, 20)
#define ORVA_SYSDB_KCPL_MOMENT(X) X(kCleared, 17)
#define ORVA_SYSDB_KCPL_EXTERNAL(X) X(kLibraryUser, 25) /* place among the library users */
namespace kcpl {
ORVA_RECORD_LAYOUT_OF(kReaderLayout, ORVA_SYSDB_KCPL_READER, kLayout)
// The record's fixed length, ISYS word NIKCPL.
inline constexpr std::int32_t kRecordWords = 40;
namespace elongation {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KCPL_ELONGATION, kcpl::kLayout)
}
namespace wire {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KCPL_WIRE, kcpl::kLayout)
}
namespace line {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KCPL_LINE, kcpl::kLayout)
}
namespace lift {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KCPL_LIFT, kcpl::kLayout)
}
namespace ratchet {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KCPL_RATCHET, kcpl::kLayout)
}
namespace moment {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KCPL_MOMENT, kcpl::kLayout)
}
namespace external {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KCPL_EXTERNAL, kcpl::kLayout)
}
}  // namespace kcpl

// The real record as its reader writes it, counted in words from its first (word 1 = RCPL(P);
// the offsets above are one less). Every kind with a failure card holds it in words 1 and 2.
#define ORVA_SYSDB_RCPL_COMMON_WORDS(X) X(kFailureTime, 1) X(kBreakingStrength, 2)
#define ORVA_SYSDB_RCPL_ELONGATION_WORDS(X)                                        \
  X(kDampingExponent, 3)                                                           \
  X(kEnd1, 4) /* X, Y, Z */                                                        \
  X(kEnd2, 7)                                                                      \
  X(kTension, 10)   /* of the last computation */                                  \
  X(kKeptForce, 11) /* three words: the force on the higher-numbered body, global */ \
  X(kMinimumVelocity, 14)                                                          \
  X(kTable, 15) /* N distances, N forces, N dampings; then the extended columns */
#define ORVA_SYSDB_RCPL_WIRE_WORDS(X)                                             \
  X(kEnd1, 3)                                                                     \
  X(kEnd2, 6)                                                                     \
  X(kTension, 9)    /* of the last computation */                                 \
  X(kKeptForce, 10) /* three words: on the higher-numbered end body, global */    \
  X(kStiffness, 13)                                                               \
  X(kDamping, 14)                                                                 \
  X(kLength, 15)                                                                  \
  X(kFlexibility, 16)                                                             \
  X(kDampingTime, 17)       /* of the last damping update; -1 as read */          \
  X(kDampingElongation, 18) /* 18-20 cleared as read */                           \
  X(kDampingForce, 19)                                                            \
  X(kGuides, 21) /* per guide point its number and state */
#define ORVA_SYSDB_RCPL_BRANCH_WORDS(X)                                         \
  X(kEnd, 3)                                                                    \
  X(kTension, 6)    /* of the last solution */                                  \
  X(kWireForce, 7)  /* three words: on the wire's body, global */               \
  X(kStiffness, 10)                                                             \
  X(kDamping, 11)                                                               \
  X(kLength, 12)                                                                \
  X(kFlexibility, 13)                                                           \
  X(kMarker, 14) /* -1 */                                                       \
  X(kDampingTime, 15) /* of the last damping update; 15-17 cleared as read */   \
  X(kDampingElongation, 16)                                                     \
  X(kDampingForce, 17)
#define ORVA_SYSDB_RCPL_LINE_WORDS(X)    \
  X(kEnd1, 3)                            \
  X(kEnd2, 6)                            \
  X(kProperties, 17) /* DIA .. DAMPSW */ \
  X(kWeights, 23)    /* UWIA .. CDL */
#define ORVA_SYSDB_RCPL_RATCHET_WORDS(X) \
  X(kPoint1, 3)                          \
  X(kPoint2, 6)                          \
  X(kMinimumForce, 13)                   \
  X(kStiffness, 14)                      \
  X(kDamping, 15)                        \
  X(kExponent, 16)                       \
  X(kActivationTime, 17)                 \
  X(kLength, 18)   /* state: ratchet length; 19, 20 follow */ \
  X(kLastRate, 19) /* elongation rate of the last call */   \
  X(kLastTime, 20)                       \
  X(kMinimumVelocity, 21)                \
  X(kForce, 22)                          \
  X(kKeptForce, 23) /* three words: on the higher-numbered body, global */
#define ORVA_SYSDB_RCPL_MOMENT_WORDS(X) \
  X(kAxis, 1)      /* unit vector */    \
  X(kInitialMoment, 4)                  \
  X(kStiffness, 5) /* per radian */     \
  X(kPositiveDamping, 6)                \
  X(kPositiveExponent, 7)               \
  X(kNegativeDamping, 8)                \
  X(kNegativeExponent, 9)               \
  X(kCleared, 10)  /* four state words; this one the filtered rate before the last */ \
  X(kRate, 11)     /* filtered relative angular velocity of the last update */       \
  X(kRotation, 12) /* accumulated relative rotation */                               \
  X(kUpdateTime, 13)                                                                 \
  X(kMoment, 14)                                                                     \
  X(kMomentOn1, 15) /* three words, body-1 axes */                                   \
  X(kMomentOn2, 18) /* three words, body-2 axes */
namespace rcpl::words {
ORVA_RECORD_LAYOUT(kCommonLayout, ORVA_SYSDB_RCPL_COMMON_WORDS)
namespace elongation {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_ELONGATION_WORDS, words::kCommonLayout)
// Point i of column c (1 distances, 2 forces, 3 dampings) of the N-point table as read, and
// point j of the same column extended by two points below and one above.
constexpr layout::word_t<kLayout> table_word(std::int64_t n, std::int64_t c, std::int64_t i) {
  return layout::word_t<kLayout>::at(kTable.position() - 1 + (c - 1) * n + i);
}
constexpr layout::word_t<kLayout> extended_word(std::int64_t n, std::int64_t c, std::int64_t j) {
  return layout::word_t<kLayout>::at(kTable.position() - 1 + 3 * n + (c - 1) * (n + 3) + j);
}
constexpr std::int64_t record_words(std::int64_t n) { return 7 * n + 26; }
}  // namespace elongation
namespace wire {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_WIRE_WORDS, words::kCommonLayout)
// Guide point i's number, its state the word after.
constexpr layout::word_t<kLayout> guide_word(std::int64_t i) {
  return layout::word_t<kLayout>::at(kGuides.position() + 2 * (i - 1));
}
constexpr std::int64_t record_words(std::int64_t ng) { return 2 * ng + 20; }
}  // namespace wire
namespace branch {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_BRANCH_WORDS, words::kCommonLayout)
inline constexpr std::int32_t kRecordWords = 17;
}  // namespace branch
// The same words one by one, as the line models read them, and the words the models keep.
#define ORVA_SYSDB_RCPL_LINE_MODEL_WORDS(X)                                          \
  X(kEndForce1, 9)  /* magnitude, then the global force at end 1 */                \
  X(kEndForce2, 13) /* the same at end 2 */                                         \
  X(kDiameter, 17) X(kModulus, 18) X(kModulusFactor, 19) X(kSegmentLength, 20)     \
  X(kFlexibility, 21) X(kLineDamping, 22) X(kUnitWeight, 23) X(kWaterRatio, 24)    \
  X(kNormalDrag, 25) X(kAxialDrag, 26)                                              \
  X(kDampingTime, 27) /* the damping state: time of the last update, */            \
  X(kDampingElongation, 28) /* the elongation then, */                              \
  X(kDampingForce, 29)      /* and the damping force */
namespace line {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_LINE_WORDS, words::kCommonLayout)
ORVA_RECORD_LAYOUT_OF(kModelLayout, ORVA_SYSDB_RCPL_LINE_MODEL_WORDS, words::kCommonLayout)
inline constexpr std::int32_t kRecordWords = 29;
}  // namespace line
namespace ratchet {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_RATCHET_WORDS, words::kCommonLayout)
inline constexpr std::int32_t kRecordWords = 25;
inline constexpr std::int32_t kIntegerWords = 20;
}  // namespace ratchet
namespace moment {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_MOMENT_WORDS, words::kCommonLayout)
inline constexpr std::int32_t kRecordWords = 20;
inline constexpr std::int32_t kIntegerWords = 16;
}  // namespace moment
}  // namespace rcpl::words

// --- KBRA: branch records of multiple wire couplings, NCPL + 6 words each --------------------
#define ORVA_SYSDB_KBRA(X)                              \
  X(kName, 1)      /* branch identifier, two words */   \
  X(kWires, 5)     /* n, wires of the branch */         \
  X(kChecked, 6)   /* 1: the branch passed its check */ \
  X(kFirstWire, 7) /* the n wires' coupling numbers */
namespace kbra {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KBRA)
inline constexpr std::int32_t kNameWords = 2;
constexpr std::int32_t record_words(std::int32_t ncpl) { return ncpl + 6; }
}  // namespace kbra

// --- Coupling-point (winch) integer record, NIKCPT words each --------------------------------
#define ORVA_SYSDB_KCPT(X)                                                    \
  X(kRealStart, 1)         /* IP: first of the point's reals in RCPT */                 \
  X(kBody, 2)              /* body carrying the point */                                \
  X(kPointName, 3)         /* the point's identifier, namespace 20 */                   \
  X(kPointType, 4)         /* kFixed or kGuide */                                       \
  X(kPointControl, 5)      /* 1: the point is controlled through the co-simulation */   \
  X(kPointControlName, 6)  /* its point-control name, namespace 19 */                   \
  X(kWinchName, 8)         /* the winch identifier, namespace 19 */                     \
  X(kTensionerPlace, 9)    /* M: the tensioner reals lie at IP + 3M + 12 */             \
  X(kControl, 10)          /* motion compensator: 1 built-in, 2 in a user library */    \
  X(kCoupling, 11)         /* coupling using the point */                               \
  X(kCompensatorMode, 12) /* the user compensator's mode word: 0 as read, kept by the run */ \
  X(kLibraryName, 13)      /* compensator library name, namespace 22 */                 \
  X(kConnectableName, 14)  /* connectable-point name, namespace 19 */                   \
  X(kHlaConnectable, 15)   /* 1: HLA connectable */                                     \
  X(kCouplingEnd, 16)      /* end of a simple wire or lift line at the point */         \
  X(kLibraryUser, 17)      /* k: the point's place among the current-velocity users */  \
  X(kTensioner, 18)        /* 1: a tensioner point */                                   \
  X(kTensionerHla, 19)     /* 1: the tensioner is exchanged with the co-simulation */   \
  X(kTensionerName, 20)    /* its co-simulation name, namespace 19 */                   \
  X(kCompensatorModel, 21) /* ITYPE of the built-in compensator */                      \
  X(kLimitMode, 22)        /* LIMOD, 1..3 */                                            \
  X(kCompensatorHla, 23)   /* 1: the compensator is exchanged with the co-simulation */ \
  X(kWireParts, 24)        /* NWIRE, wire parts from crane to hook */                   \
  X(kCylinderWires, 25)    /* NWIREC, wires around the compensator cylinder */          \
  X(kCompensatorName, 27)  /* its co-simulation name, namespace 19 */
namespace kcpt {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KCPT)
inline constexpr std::int32_t kUserControl = 2;
inline constexpr std::int32_t kBuiltInControl = 1;
inline constexpr std::int32_t kFixed = 1;
inline constexpr std::int32_t kGuide = 2;
// Winch control codes: predefined running, through the co-simulation, an external controller.
inline constexpr std::int32_t kWinchRunning = 1;
inline constexpr std::int32_t kWinchCosimulation = 2;
inline constexpr std::int32_t kWinchExternal = 3;
}  // namespace kcpt
// The winch word; with kControl 1 or 2 a motion compensator works the point.
#define ORVA_SYSDB_KCPT_DEVICES(X) X(kWinch, 7) /* 1 or more: the point carries a winch */
namespace kcpt {
ORVA_RECORD_LAYOUT_OF(kDeviceLayout, ORVA_SYSDB_KCPT_DEVICES, kLayout)
inline constexpr std::int32_t kTensionerOn = 1;
}  // namespace kcpt

// --- RCPT: reals of a coupling point (single precision), offsets from IP = KCPT word 1 ---------
#define ORVA_SYSDB_RCPT(X) \
  X(kX, 0) X(kY, 1) X(kZ, 2) X(kGuideRadius, 3) X(kGuideNormal, 4) /* three words */
// What the simple wire keeps of a guide point it runs through, three words each: the hole's
// centre and normal in global axes, the wire's contact point in body and in global axes.
#define ORVA_SYSDB_RCPT_GUIDE(X) \
  X(kGuideCentreGlobal, 7) X(kGuideNormalGlobal, 10) X(kContactLocal, 13) X(kContactGlobal, 16)
// A fixed point's winch block: the four winch values, then four words of the winch's state
// (cleared when read, the run speed first), then the run intervals.
#define ORVA_SYSDB_RCPT_WINCH(X)                                                      \
  X(kWinchAcceleration, 3) X(kWinchVelocity, 4) X(kDrumAdd, 5) X(kDrumLength, 6)      \
  X(kWinchState, 7) X(kLastUpdate, 8) X(kRunSpeed, 9)                                \
  X(kReferenceHeight, 11) /* of a user compensator's point */                          \
  X(kRunIntervals, 12) /* n starts, stops, speeds */
namespace rcpt {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_RCPT)
// A fixed point's winch and a guide point's hole are two uses of the words after the position.
ORVA_RECORD_LAYOUT_OF(kWinchLayout, ORVA_SYSDB_RCPT_WINCH, kLayout)
ORVA_RECORD_LAYOUT_OF(kGuideLayout, ORVA_SYSDB_RCPT_GUIDE, kLayout)
inline constexpr std::int32_t kWinchStateWords = 5;
// Offset from IP of the tensioner's block (M = KCPT word 9).
constexpr std::int64_t tensioner(std::int64_t m) { return 3 * m + 12; }
// From IP: the current paid-out length of a winch and the current length of a motion control.
inline constexpr std::int32_t kPaidOutLength = 7;
inline constexpr std::int32_t kMotionControlLength = 10;
}  // namespace rcpt
// A tensioner's block, offsets from its pretension as read: the rate of change, initial
// stiffness and stroke, then the target and current pretension and the time of their last
// update. From the same place, the current stroke position of a tensioner and the current
// length of a heave compensator.
#define ORVA_SYSDB_RCPT_TENSIONER(X)                                                \
  X(kPretension, 0) X(kRate, 1) X(kStiffness, 2) X(kStroke, 3)                    \
  X(kTarget, 4) X(kCurrent, 5) X(kUpdate, 6)                                      \
  X(kStrokePosition, 7) X(kCompensatorLength, 12)
namespace rcpt::tensioner_block {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_RCPT_TENSIONER)
template <class T>
using Record = layout::RecordOf<kLayout, T>;
// The block of the point whose reals start at word ip of `rcpt` (KCPT word 1), M = m.
template <class T>
constexpr Record<T> of(View1<T> rcpt, std::int64_t ip, std::int64_t m,
                       Where where = Where::current()) {
  return layout::record_at(kLayout, rcpt, ip - 1 + tensioner(m), where);
}
}  // namespace rcpt::tensioner_block
// The built-in heave compensator's block, offsets from B = IP + 3M (M = KCPT word 9): its
// eleven parameters as read, its outputs, then its state.
#define ORVA_SYSDB_RCPT_COMPENSATOR(X)                                                     \
  X(kGain, 12) /* K, measurement gain */ X(kMotionLimit, 13) X(kStroke, 14)              \
  X(kCylinderArea, 15) X(kFilterTime, 16) X(kLoopGain, 17) X(kDerivativeWeight, 18)      \
  X(kFeedForwardGain, 19) X(kAccelerationWeight, 20) X(kValveGain, 21) X(kValveTime, 22) \
  X(kPiston, 23) X(kWireDisplacement, 24) X(kPistonVelocity, 25) X(kScaledError, 26)     \
  X(kMeasuredHeight, 27) X(kReferenceHeight, 28) X(kError1, 29) X(kError2, 30)           \
  X(kDemand1, 31) X(kPiston1, 32) X(kValve1, 33) X(kFilteredRate, 34)                    \
  X(kFeedForward, 35) X(kWire1, 36) X(kWire2, 37) X(kWireRate, 38)                       \
  X(kWireAcceleration, 39)
namespace rcpt::compensator {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RCPT_COMPENSATOR)
constexpr std::int64_t block(std::int64_t m) { return 3 * m; }
}  // namespace rcpt::compensator

// --- RCPL of the fender (5), bumper (6) and docking cone (8) couplings, in words from the first.
// The fender's words behind its table count from B = 3 N + 24.
#define ORVA_SYSDB_RCPL_FENDER_WORDS(X) \
  X(kDampingExponent, 3)                \
  X(kFenderPoint, 4)                    \
  X(kPlanePoint, 7)                     \
  X(kKept, 10)          /* values 1-4 */ \
  X(kKeptOther, 14)     /* the other end's force and moment */ \
  X(kKeptNormal, 20)                    \
  X(kKeptFriction, 21)                  \
  X(kVelocityLimit, 22) /* the table follows */
#define ORVA_SYSDB_RCPL_FENDER_TAIL(X) \
  X(kSlidingFriction, -1)              \
  X(kStaticFriction, 0)                \
  X(kStiffness, 1)                     \
  X(kNormal, 2)                        \
  X(kRollerAxis, 5)                    \
  X(kStickVector, 20)                  \
  X(kPlaneX, 23)                       \
  X(kPlaneY, 26)                       \
  X(kHalfLengths, 29)
#define ORVA_SYSDB_RCPL_BUMPER_WORDS(X) \
  X(kDampingExponent, 3)                \
  X(kSegment1, 4) /* ends 1 and 2 on body 1 */ \
  X(kSegment2, 10)                      \
  X(kKeptNormal, 16)                    \
  X(kKeptForce, 17) /* on body 1, global axes */ \
  X(kKeptOther, 20) /* the second call's force and moment */ \
  X(kVelocityLimit, 28) /* the table follows */
#define ORVA_SYSDB_RCPL_CONE_WORDS(X)                                              \
  X(kDampingExponent, 3)                                                           \
  X(kEnd1, 4)                                                                      \
  X(kEnd2, 7)                                                                      \
  X(kKeptMagnitude, 10) /* of the kept force, then: */                             \
  X(kKeptForce, 11)     /* three words, on the higher-numbered body, global axes */ \
  X(kVelocityLimit, 14) /* the cone table follows */
#define ORVA_SYSDB_KCPL_FENDER(X)                                    \
  X(kFenderModel, 21)  /* 1 point, 2 roller */                       \
  X(kStickFlag, 22)    /* 0 sticking, 1 sliding; 0 when read */      \
  X(kFirstCall, 23)    /* 0 until the first evaluation */            \
  X(kContactState, 25) /* -2 never evaluated, -1 inactive, 0 active */ \
  X(kFreeFlag, 26)     /* 1: free at the last state update */
#define ORVA_SYSDB_KCPL_CONE(X) X(kStations, 22) X(kCleared, 23)
namespace rcpl::words {
namespace fender {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_FENDER_WORDS, words::kCommonLayout)
namespace tail {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RCPL_FENDER_TAIL)
}
constexpr std::int64_t b(std::int64_t n) { return 3 * n + 24; }
// The six initial positions of end 1's body (end 1), then end 2's.
constexpr layout::word_t<kLayout> positions_word(std::int64_t n, std::int64_t end) {
  return layout::word_t<kLayout>::at(3 * n + 32 + 6 * (end - 1));
}
constexpr std::int64_t record_words(std::int64_t n) { return 3 * n + 54; }
}  // namespace fender
namespace bumper {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_BUMPER_WORDS, words::kCommonLayout)
constexpr std::int64_t record_words(std::int64_t n) { return 3 * n + kVelocityLimit.position(); }
}  // namespace bumper
namespace cone {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_CONE_WORDS, words::kCommonLayout)
}
}  // namespace rcpl::words
namespace kcpl {
namespace fender {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KCPL_FENDER, kcpl::kLayout)
}
namespace cone {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KCPL_CONE, kcpl::kLayout)
}
}  // namespace kcpl

}  // namespace orva::sysdb

#pragma pop_macro("ORVA_LAYOUT_CHECK")
