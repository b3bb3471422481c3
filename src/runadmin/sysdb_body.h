// Record layouts of the system data base, body family: KBDY and the body's options RBDY, the
// specified and external forces, time-dependent masses, transfer-function and wind tables.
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

// --- KBDY: integer record of a body ---------------------------------------------------------
#define ORVA_SYSDB_KBDY(X)                                                               \
  X(kName, 1)                    /* two words, eight characters */                       \
  X(IBDTYP, 5)                   /* body type */                                         \
  X(kDpGroupKind, 7)             /* 1: DYNA POSI SYST, 2: DYNA POSI CONT */              \
  X(kGravity, 9)                 /* above 0: gravity acts on the body */                 \
  X(kRetardationSteps, 12)       /* number of retardation time steps */                  \
  X(kRetardationStart, 13)       /* start of the body's reals in RETF (the time step) */ \
  X(NELM, 71)                    /* number of positioning elements */                    \
  X(kDpRecord, 72)               /* offset of the body's KDYN record (kdyn below) */     \
  X(kDpRealRecord, 73)           /* offset of the body's RDYN record (rdyn below) */     \
  X(kSpecifiedForceCount, 74)    /* number of the body's specified forces */              \
  X(kCouplingEnds, 75)           /* couplings attached to the body */                    \
  X(kExternalForceCount, 77)     /* number of the body's external forces */              \
  X(kRetardationUse, 78)         /* negative: the body uses no retardation functions */  \
  X(kThrusterCount, 80)          /* thrusters of the body (catenary lines: word 148) */  \
  X(kSlenderCount, 82)           /* number of slender elements */                        \
  X(kSlenderStart, 83)           /* position of the first slender element in KDHF */ \
  X(kDiffractedTrfCount, 130)    /* diffracted-wave transfer-function records */         \
  X(kDiffractedTrfStart, 131)    /* first word of the first of them in KDWT */           \
  X(kDiffractedApplication, 143) /* KDWA position (small-volume body), else a gate */    \
  X(kLineEnds, 144)              /* general-line element ends attached to the body */    \
  X(kFirstLineEnd, 145)          /* first of them in the attachment table */             \
  X(kWindTurbine, 157)           /* position of the body's KWTURB record, 0 = none */    \
  X(kVerticalTurbine, 162)       /* position of the body's KVTURB record, 0 = none */
namespace kbdy {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KBDY)
inline constexpr std::int32_t kNameWords = 2;
// Position in KBDY of word w of body i's record.
constexpr std::int64_t word(std::int64_t i, std::int64_t w, std::int64_t nikbdy) {
  return (i - 1) * nikbdy + w;
}
// The words of the record that hold element k's start in KELM and in RELM.
constexpr layout::word_t<kLayout> element_int_word(std::int64_t nfixbd, std::int64_t k) {
  return layout::word_t<kLayout>::at(nfixbd + k);
}
constexpr layout::word_t<kLayout> element_real_word(std::int64_t nfixbd, std::int64_t maxelm,
                                                    std::int64_t k) {
  return layout::word_t<kLayout>::at(nfixbd + maxelm + k);
}
// The words of the record that hold thruster j's start in KTHR and in RTHR: behind the element
// lists.
constexpr layout::word_t<kLayout> thruster_int_word(std::int64_t nfixbd, std::int64_t maxelm,
                                                    std::int64_t j) {
  return layout::word_t<kLayout>::at(nfixbd + 2 * maxelm + j);
}
constexpr layout::word_t<kLayout> thruster_real_word(std::int64_t nfixbd, std::int64_t maxelm,
                                                     std::int64_t maxthr, std::int64_t j) {
  return layout::word_t<kLayout>::at(nfixbd + 2 * maxelm + maxthr + j);
}
// The word of the record that holds the number of the body's k-th external force: the list
// follows the fixed words and the specified-force, thruster, element, coupling and joint lists.
struct ListLengths {
  std::int64_t nfixbd, maxspf, maxthr, maxelm, maxcpl, maxjnt;
};
constexpr layout::word_t<kLayout> external_force_word(const ListLengths& n, std::int64_t k) {
  return layout::word_t<kLayout>::at(n.nfixbd + 2 * n.maxspf + 2 * n.maxthr + 2 * n.maxelm +
                                     n.maxcpl + n.maxjnt + k);
}
// The word of the record that holds the number of the body's k-th attached coupling.
constexpr layout::word_t<kLayout> coupling_word(std::int64_t nfixbd, std::int64_t maxelm,
                                                std::int64_t maxspf, std::int64_t maxthr,
                                                std::int64_t k) {
  return layout::word_t<kLayout>::at(nfixbd + 2 * (maxelm + maxspf + maxthr) + k);
}
}  // namespace kbdy
// Words of a body's record that the time integration reads and writes.
#define ORVA_SYSDB_KBDY_INTEGRATION(X)                                                   \
  X(kFirstRetardationTerm, 79) /* position of its first term in KRETF */                 \
  X(kRetardationBlock, 115)    /* start of its resampled block in array 690 */           \
  X(kHistoryLength, 116)       /* velocity history in steps */
namespace kbdy {
ORVA_RECORD_LAYOUT_OF(kIntegrationLayout, ORVA_SYSDB_KBDY_INTEGRATION, kLayout)
}  // namespace kbdy

// The further words of a body's record that the body data group and its sub-group readers fill;
// "Start" words are positions in the model array named, cumulative over the bodies.
#define ORVA_SYSDB_KBDY_GROUPS(X)                                                   \
  X(kThrusterModel, 6) /* 1 THRU DATA, 2 THRU SYST DATA */                           \
  X(kWindCoefficients, 8)                                                           \
  X(kAddedMassKind, 10) /* 0 none, 1 zero, 2 infinite frequency */                  \
  X(kAmasStart, 11)                                                                 \
  X(ISTMOD, 14)                                                                     \
  X(kStifStart, 31)                                                                 \
  X(kDmplStart, 32)                                                                 \
  X(kDmpqStart, 33)                                                                 \
  X(kWaveTrfDirections, 34)                                                         \
  X(kWaveTrfFrequencies, 35)                                                        \
  X(kF1trStart, 36)                                                                 \
  X(kWaveTrfDofs, 37) /* six words */                                               \
  X(kMotionTrfDirections, 43)                                                       \
  X(kMotionTrfFrequencies, 44)                                                      \
  X(kR1trStart, 45)                                                                 \
  X(kMotionTrfDofs, 46) /* six words */                                             \
  X(kWindDirections, 52)                                                            \
  X(kWicoStart, 53)                                                                 \
  X(kLinearCurrentDirections, 54)                                                   \
  X(kC1coStart, 55)                                                                 \
  X(kQuadraticCurrentDirections, 56)                                                \
  X(kC2coStart, 57)                                                                 \
  X(kNewerDampingSymmetry, 58)                                                      \
  X(kDriftDirections, 59)                                                           \
  X(kDriftFrequencies, 60)                                                          \
  X(kWadrStart, 61)                                                                 \
  X(kDriftDofs, 62) /* six words */                                                 \
  X(kPresetPosition, 68) /* a position word, preset to 1 before the storing pass */ \
  X(NDEPTH, 69)                                                                     \
  X(kRsmlStart, 70)                                                                 \
  X(kWaveParticleModel, 81)                                                         \
  X(kRdhfStart, 84)                                                                 \
  X(kDriftDampingModel, 85)                                                         \
  X(kWaddStart, 86)                                                                 \
  X(kAddedMassFrequencies, 87) /* input program: frequencies of the added mass */ \
  X(kAddedMassTerms, 88)       /* input program: its matrix elements */           \
  X(ISOIL, 90)                                                                      \
  X(NDFRIC, 91)                                                                     \
  X(NDCAP, 92)                                                                      \
  X(IDREF, 93)                                                                      \
  X(kWaveTrfSymmetry, 95)                                                           \
  X(kMotionTrfSymmetry, 96)                                                         \
  X(kDriftSymmetry, 97)                                                             \
  X(kLinearCurrentSymmetry, 98)                                                     \
  X(kQuadraticCurrentSymmetry, 99)                                                  \
  X(kWindSymmetry, 100)                                                             \
  X(kStripModel, 101)                                                               \
  X(kRqtfStart, 102)                                                                \
  X(kQtfDofs, 103) /* six words */                                                  \
  X(kQtfFrequencies, 109)                                                           \
  X(kQtfFrequencies2, 110)                                                          \
  X(kQtfDirections, 111)                                                            \
  X(kQtfDirections2, 112)                                                           \
  X(kQtfMode, 113)                                                                  \
  X(kQtfSymmetry, 114)                                                              \
  X(kNewerDampingDirections, 117)                                                   \
  X(kNewerDampingFrequencies, 118)                                                  \
  X(kNewerDampingStart, 119)                                                        \
  X(kNewerDampingWords, 120) /* nine words */                                       \
  X(kTdmStart, 132)                                                                 \
  X(kTdmGroups, 133)                                                                \
  X(kQtfColumnStart, 134)                                                           \
  X(kQtfColumns, 135)                                                               \
  X(kQtfColumnWords, 136)                                                           \
  X(kDepthHeaderStart, 137)                                                         \
  X(kDepthTableStart, 138)                                                          \
  X(kDepthGroups, 139)                                                              \
  X(kElementMatrixStart, 140)                                                       \
  X(kLinearCurrentWord, 141)                                                        \
  X(kQuadraticCurrentWord, 142)                                                     \
  X(kHlaExport, 146) /* 1: HLA EXPO read */                                         \
  X(kPositioningEntries, 147) /* elements, a catenary system counting as one */    \
  X(kCatenaryLines, 148) /* catenary lines of the body (thrusters: word 80) */    \
  X(kSlenderGroups, 149)                                                            \
  X(IMOTIN, 150) /* 1: motion read from the stored series (type 4) */              \
  X(kExportName, 151) /* in the co-simulation namespace */                          \
  X(kImportName, 152)                                                               \
  X(kSoilWord, 153)                                                                 \
  X(kThrusterTotal, 154)                                                            \
  X(kLiftSurfaceCount, 155) /* lifting surfaces of the body */                     \
  X(kLiftSurfaceStart, 156)                                                         \
  X(kAerodynamicCounter, 158)                                                       \
  X(kWindHeightCopy, 163) /* positive: the initial Z goes into the wind data */
namespace kbdy {
ORVA_RECORD_LAYOUT_OF(kGroupLayout, ORVA_SYSDB_KBDY_GROUPS, kLayout)
inline constexpr std::int32_t kFixedWords = 200;  // NFIXBD
// A body's integer record, read by the words above and the list words below alone.
template <class T>
using Record = layout::Record<kLayout_kind, T>;
using Word = layout::word_t<kLayout>;
// The body's lists behind the fixed words: the word of item j (from 1) of each.
struct Lists {
  std::int64_t nfixbd, maxelm, maxthr, maxspf, maxcpl, maxjnt, maxxfo;
  constexpr Word thruster_int(std::int64_t j) const {
    return thruster_int_word(nfixbd, maxelm, j);
  }
  constexpr Word thruster_real(std::int64_t j) const {
    return thruster_real_word(nfixbd, maxelm, maxthr, j);
  }
  constexpr Word spf_int(std::int64_t j) const { return Word::at(spf_first() + j); }
  constexpr Word spf_real(std::int64_t j) const { return Word::at(spf_first() + maxspf + j); }
  constexpr Word xfo_int(std::int64_t j) const { return Word::at(xfo_first() + j); }
  constexpr Word xfo_real(std::int64_t j) const { return Word::at(xfo_first() + maxxfo + j); }
  constexpr Word xfo_storage(std::int64_t j) const {
    return Word::at(xfo_first() + 2 * maxxfo + j);
  }

 private:
  constexpr std::int64_t spf_first() const { return nfixbd + 2 * (maxelm + maxthr); }
  constexpr std::int64_t xfo_first() const { return spf_first() + 2 * maxspf + maxcpl + maxjnt; }
};
}  // namespace kbdy

// --- Body option words: the body real records RBDY read as integers ------------------------
#define ORVA_SYSDB_IRBDY(X)                                                       \
  X(kStiffnessGiven, 6)       /* nonzero: hydrostatic stiffness data were read */ \
  X(kDriftForces, 27)         /* nonzero: wave drift force coefficients read */   \
  X(kDriftForceDofs, 28)      /* six words: 1 where the drift force acts */       \
  X(kDpGroup, 37)             /* 1: the positioning group was read */             \
  X(kCouplingAttached, 38)    /* 1: a coupling end is attached to the body */     \
  X(kExternalForceGroup, 41)  /* 1: the external-force group was read */          \
  X(kDriftDamping, 44)        /* wave drift damping method */                     \
  X(kGeneralLineAttached, 45) /* 1: a general line is attached to the body */     \
  X(kUpperEndHeld, 59) /* > 0: line ends on the body lose own velocity, acceleration */
namespace irbdy {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_IRBDY)
inline constexpr std::int32_t kNewmanDamping = 2;
}  // namespace irbdy

// Read flags of the body's data groups that the body data group keeps (0 not read, -1 begun or
// failed, 1 or more read); the words above are named there.
#define ORVA_SYSDB_IRBDY_GROUPS(X)                                             \
  X(kLocation, 1)            /* BODY LOCA DATA, or the articulated structure */ \
  X(kGeometry, 2)                                                             \
  X(kMassCoefficients, 3)                                                      \
  X(kAddedMass, 4)                                                             \
  X(kRetardation, 5)                                                           \
  X(kLinearDamping, 7)                                                         \
  X(kQuadraticDamping, 8)                                                      \
  X(kWaveTrf, 9)           /* degrees of freedom read; one flag each follows */ \
  X(kWaveTrfDofFlags, 10)  /* six words: 1 where the freedom's function was read */ \
  X(kMotionTrf, 16)        /* the same for the motion transfer functions */    \
  X(kMotionTrfDofFlags, 17) /* six words, as kWaveTrfDofFlags */               \
  X(kWindCoefficients, 23)                                                     \
  X(kLinearCurrent, 24)                                                        \
  X(kQuadraticCurrent, 25)                                                     \
  X(kCouplingPoints, 26)                                                       \
  X(kSmallBody, 35)                                                            \
  X(kPositioningElements, 36)                                                  \
  X(kSpecifiedForces, 40)                                                      \
  X(kThrusters, 42)                                                            \
  X(kSlenderElements, 43)                                                      \
  X(kFrequencyAddedMass, 46) /* input program: added mass by frequency */     \
  X(kQtf, 47)              /* one flag per degree of freedom follows */        \
  X(kQtfDofFlags, 48)      /* six words: 1 where the freedom's coefficients were read */ \
  X(kWindTurbineRead, 54)                                                      \
  X(kVerticalTurbineRead, 55)                                                  \
  X(kDiffractedTrf, 56)                                                        \
  X(kQtfColumns, 57)                                                           \
  X(kTimeDependentMass, 58)
namespace irbdy {
ORVA_RECORD_LAYOUT_OF(kGroupLayout, ORVA_SYSDB_IRBDY_GROUPS, kLayout)
inline constexpr std::int32_t kWords = 70;  // NIRBDY
// A body's record of options and read flags, read by the words above alone.
template <class T>
using Record = layout::Record<kLayout_kind, T>;
using Word = layout::word_t<kLayout>;
}  // namespace irbdy

// --- Body types (KBDY word IBDTYP) -----------------------------------------------------------
namespace body_type {
inline constexpr std::int32_t kLargeVolume = 1;      // "LARGE VOLUME, TOTAL 6 DOF"
inline constexpr std::int32_t kSmallVolume3Dof = 3;  // "SMALL VOLUME, 3 DOF"
inline constexpr std::int32_t kMotionAsInput = 4;    // "LARGE VOLUME, MOTION AS INPUT"
}  // namespace body_type

// --- KSPF and RSPF: the records of a specified force ----------------------------------------
#define ORVA_SYSDB_KSPF(X)                                                        \
  X(NCOMP, 1)                                                                     \
  X(kOne, 2)                                                                      \
  X(IMETH, 3) /* 1 one degree of freedom, 2 direction in the body, 3 global */    \
  X(IDOF, 4)  /* method 1: the degree of freedom; methods 2, 3: IMOM (1 moment) */ \
  X(EHLA, 5)  /* 1: exported to the co-simulation link */                         \
  X(kComponentTypes, 6) /* type of component j at word 5 + j */
namespace kspf {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KSPF)
inline constexpr std::int32_t kFixedWords = 5;
}  // namespace kspf
// RSPF: attack point (1-3) and unit direction (4-6), then per component block k (TON, TOFF,
// P1, P2, P3) the NCOMP words 6 + (k - 1) NCOMP + j.
#define ORVA_SYSDB_RSPF(X) X(kAttackPoint, 1) X(kDirection, 4)
namespace rspf {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RSPF)
inline constexpr std::int32_t kFixedWords = 6;
// Component j of block k.
constexpr layout::word_t<kLayout> component_word(std::int64_t block, std::int64_t ncomp,
                                                 std::int64_t j) {
  return layout::word_t<kLayout>::at(kFixedWords + (block - 1) * ncomp + j);
}
}  // namespace rspf

// --- KXFO: integer record of an external force, at the position the body's list gives -------
// Then the integer parameters from kParameters and per input string its number in namespace 9.
#define ORVA_SYSDB_KXFO(X)                                                            \
  X(kKind, 1)        /* IEXTF: 1 user library, 2 input file, 3 and 4 co-simulation */ \
  X(kFrame, 2)       /* ICOORD: 0 global, 1 local */                                  \
  X(kExport, 3)      /* EHLA: 1 exported to the co-simulation */                      \
  X(kLibraryUser, 4) /* kind 1: its place among the library users */                  \
  X(kSpare5, 5)                                                                       \
  X(kSpare6, 6)                                                                       \
  X(NINT, 7)                                                                          \
  X(NREA, 8)                                                                          \
  X(NSTO, 9)                                                                          \
  X(NSTR, 10)                                                                         \
  X(kParameters, 11)
namespace kxfo {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KXFO)
inline constexpr std::int32_t kUserLibrary = 1;
inline constexpr std::int32_t kInputFile = 2;
inline constexpr std::int32_t kFixedWords = 10;
}  // namespace kxfo

// --- RXFO: real record of an external force (KXFO above) ----------------------------------
// RXFO: attack point, initial force vector, then the real parameters.
#define ORVA_SYSDB_RXFO(X) \
  X(XLXF, 1)               \
  X(YLXF, 2)               \
  X(ZLXF, 3)               \
  X(FX, 4)                 \
  X(FY, 5)                 \
  X(FZ, 6)                 \
  X(MX, 7)                 \
  X(MY, 8)                 \
  X(MZ, 9)                 \
  X(kParameters, 10)
namespace rxfo {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RXFO)
inline constexpr std::int32_t kFixedWords = 9;
}  // namespace rxfo

// --- KTDM and RTDM: one time-dependent mass (point mass, tank or ballast tank system) -------
#define ORVA_SYSDB_KTDM(X)                                                 \
  X(kType, 1)      /* 1 point mass, 2 tank, 3 ballast tank system */       \
  X(NTTDM, 2)      /* time values of the filling table */                  \
  X(kRealStart, 3) /* the record's first word in RTDM (the mass reader) */ \
  X(IHLA, 4)                                                               \
  X(kHlaName, 5) /* namespace 19, when IHLA = 1 */                         \
  X(kTankOne, 6) /* tanks: 1 */                                            \
  X(NPORT, 7)                                                              \
  X(kPortionWords, 8) /* tanks: 9 */                                       \
  X(kTankZero, 9)                                                          \
  X(kTankNumber, 10) /* tanks: running number in reading order */
namespace ktdm {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KTDM)
inline constexpr std::int32_t kWords = 10;
inline constexpr std::int32_t kPointMass = 1, kTank = 2, kBallast = 3;
}  // namespace ktdm
// RTDM, N time values and P portions: words 1-11, the table (times from kTimes, rates after
// them), and for a tank the axes, the orientation code and the portions.
#define ORVA_SYSDB_RTDM(X)                                  \
  X(XTDM, 1)                                                \
  X(YTDM, 2)                                                \
  X(ZTDM, 3)                                                \
  X(kInitial, 4) /* RMAS0, or the tank's VOL0 (a volume) */ \
  X(kMinimum, 5) /* a mass */                               \
  X(kMaximum, 6) /* a mass */                               \
  X(kRateMin, 7)                                            \
  X(kRateMax, 8)                                            \
  X(kDensity, 9) /* 1.0 for a point mass */                 \
  X(kZero, 10)                                              \
  X(kInitialMass, 11)                                       \
  X(kTimes, 12)
namespace rtdm {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RTDM)
inline constexpr std::int32_t kPortionWords = 9;
// Words of the record: time i and rate i of the table of N, the tank's X, Y, Z unit vectors
// (axis a, component c = 1..3), its computed centre of gravity (the three words before the
// orientation code), the orientation code and portion k.
using Word = layout::word_t<kLayout>;
constexpr Word time_word(std::int64_t i) { return Word::at(kTimes.position() - 1 + i); }
constexpr Word rate_word(std::int64_t i, std::int64_t n) {
  return Word::at(kTimes.position() - 1 + n + i);
}
constexpr Word axis_word(std::int64_t a, std::int64_t c, std::int64_t n) {
  return Word::at(2 * n + 12 + 3 * (a - 1) + (c - 1));
}
constexpr Word centre_word(std::int64_t n) { return Word::at(2 * n + 22); }
constexpr Word orientation_word(std::int64_t n) { return Word::at(2 * n + 25); }
constexpr Word portion_word(std::int64_t k, std::int64_t n) {
  return Word::at(2 * n + 26 + kPortionWords * (k - 1));
}
constexpr std::int64_t point_mass_words(std::int64_t n) { return 11 + 2 * n; }
constexpr std::int64_t tank_words(std::int64_t n, std::int64_t p) {
  return 25 + kPortionWords * p + 2 * n;
}
}  // namespace rtdm

// Words of a KBDY record for the nonlinear panel correction.
#define ORVA_SYSDB_KBDY_NBC(X)                                                     \
  X(kNbcRecord, 159)             /* positive: number of the body's block in 168 */ \
  X(kNbcPanels, 160)             /* panels the correction set up */                \
  X(kNbcWaterlineElements, 161)  /* water-line elements it set up */
namespace kbdy_nbc {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KBDY_NBC, kbdy::kLayout)
}  // namespace kbdy_nbc

// A corrected body's block of array 168 (reals).
#define ORVA_SYSDB_NBC_BLOCK(X)                                                   \
  X(kPanelFile, 1) /* number of the panel file's name in namespace 27 */          \
  X(XGEO, 2)       /* origin of the panel file in the body system: XGEO..ZGEO */  \
  X(ZMIN, 5)       /* vertical band of the panels taken: ZMIN, ZMAX */            \
  X(kWaterLevel, 7)                                                               \
  X(kLogSwitch, 8) /* in the first block only: positive opens the log */          \
  X(kInitialPosition, 9) /* six words: the body's position and Euler angles */
namespace nbc_block {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_NBC_BLOCK)
inline constexpr std::int32_t kWords = 14;
}  // namespace nbc_block

// --- Transfer-function records: F1TR (kind 1), R1TR (2), WADR (3), RQTF (4), WDRDMP (5, the
// newer drift damping) and the diffracted-wave records of array 89 (DWTR, kind 6). A DWTR record
// starts with its point; then every kind holds NF frequencies, ND directions (radians) and one
// block per degree of freedom (coefficient, component) read, directions running fastest.
#define ORVA_SYSDB_TRF(X) X(kDwtrPoint, 1) /* DWTR: x, y, z of the point */
namespace trf {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_TRF)
inline constexpr std::int32_t kDiffracted = 6;
// Words before the frequencies.
constexpr std::int32_t lead(std::int32_t kind) { return kind == kDiffracted ? 3 : 0; }
constexpr std::int64_t first_frequency(std::int32_t kind) { return lead(kind) + 1; }
constexpr std::int64_t first_direction(std::int32_t kind, std::int64_t nf) {
  return lead(kind) + nf + 1;
}
// Value k = (i - 1) ND + j (frequency i, direction j) of a block; complex values take words
// 2k - 1 and 2k.
constexpr std::int64_t value(std::int64_t i, std::int64_t j, std::int64_t nd) {
  return (i - 1) * nd + j;
}
}  // namespace trf

// --- WICO: a body's wind force coefficients over M directions ------------------------------
// The directions (radians, ascending) from kDirections, then WI1..WI6, one column of M each.
#define ORVA_SYSDB_WICO(X) X(WIAREA, 1) X(ZCOEF, 2) X(kDirections, 3)
namespace wico {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_WICO)
inline constexpr std::int32_t kColumns = 7;  // the direction and six coefficients
constexpr std::int64_t words(std::int64_t m) { return kDirections.position() - 1 + kColumns * m; }
}  // namespace wico

// --- WADD: the older wave drift damping over N periods: seven columns of N words ------------
// (periods, WADD1 .. WADD6; WADD3 .. WADD6 are zero).
namespace wadd {
inline constexpr std::int32_t kColumns = 7;
}  // namespace wadd

}  // namespace orva::sysdb

#pragma pop_macro("ORVA_LAYOUT_CHECK")
