// Word positions of the system data base that the readers build in the work array.
//
// The data base is a set of data-management arrays; the pointer table IPDMS holds, per array
// number, its typed start index (integer, single-precision or double-precision view of the work
// array). Every position here is 1-based and counted in elements of the array's view. Code that
// reads the data base names its words through these tables instead of repeating offsets; the
// readers of the system description add the words they fill.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/record_layout.h"
#include "base/work_array.h"

namespace orva::sysdb {

// Every word table below is one list (base/record_layout.h): it generates the constants and
// the names the system dump prints.

// How the system dump shows a word of ISYS: by its name and value; by the name IDUM with the
// value 0 (the dump has always shown this word so); or not at all.
enum class Shown { kValue, kAsDummy, kNot };
struct DumpedWord {
  std::string_view name;
  std::int32_t position;
  Shown shown = Shown::kValue;
};
#define ORVA_SYSDB_DUMPED_WORD(name, pos, ...) \
  DumpedWord{#name, name.position() __VA_OPT__(, Shown::__VA_ARGS__)},

// --- ISYS: words of the system control array, in the order the dump prints them -------------
// A third column tells how the dump shows a word other than by name and value.
#define ORVA_SYSDB_ISYS(X)                                                \
  X(NTXBDY, 14)                                                           \
  X(NTXARR, 15)                                                           \
  X(NFNAM, 20)                                                            \
  X(MOTYP, 21)                                                            \
  X(NFIXBD, 25) /* fixed words at the head of a KBDY record */            \
  X(NBDY, 26)                                                             \
  X(NIKBDY, 27) /* words of one KBDY record */                            \
  X(NIRBDY, 28)                                                           \
  X(kFileNameLength, 29, kAsDummy) /* characters of a stored file name */ \
  X(NIAMAS, 30)                                                           \
  X(NIKRET, 31)                                                           \
  X(NIRETF, 32)                                                           \
  X(NISTIF, 33)                                                           \
  X(NIDMPL, 34)                                                           \
  X(NIDMPQ, 35)                                                           \
  X(NIF1TR, 36)                                                           \
  X(NIR1TR, 37)                                                           \
  X(NIWICO, 38)                                                           \
  X(NIC1CO, 39)                                                           \
  X(NIC2CO, 40)                                                           \
  X(NIDRLF, 41) /* also the words of one current-condition record */      \
  X(NIWADR, 42)                                                           \
  X(NIROLL, 43)                                                           \
  X(NIRSML, 44)                                                           \
  X(MAXELM, 45) /* length of a body's element position list */            \
  X(NIKELM, 46)                                                           \
  X(NIRELM, 47)                                                           \
  X(NIKDYN, 48)                                                           \
  X(NIRDYN, 49)                                                           \
  X(MAXSPF, 50)                                                           \
  X(MAXCMP, 51)                                                           \
  X(NIKSPF, 52)                                                           \
  X(NIRSPF, 53)                                                           \
  X(MAXXFO, 54)                                                           \
  X(NIKXFO, 55)                                                           \
  X(NIRXFO, 56)                                                           \
  X(NCPL, 57)                                                             \
  X(MAXCPL, 58)                                                           \
  X(NIKCPL, 59)                                                           \
  X(NIRCPL, 60)                                                           \
  X(NJNT, 61)                                                             \
  X(MAXJNT, 62)                                                           \
  X(NIKJNT, 63)                                                           \
  X(NIRJNT, 64)                                                           \
  X(NIRW, 65)                                                             \
  X(NREW, 66)                                                             \
  X(NCUSTA, 67)                                                           \
  X(NWISTA, 68)                                                           \
  X(NNWSP1, 69)                                                           \
  X(NNWSP2, 70)                                                           \
  X(NNREWA, 71)                                                           \
  X(NNCUPA, 72)                                                           \
  X(NNSPF, 73)                                                            \
  X(MAXTHR, 74)                                                           \
  X(NIKTHR, 75)                                                           \
  X(NIRTHR, 76)                                                           \
  X(IRRET, 84)                                                            \
  X(NIWORK, 85)                                                           \
  X(NIKDHF, 77)                                                           \
  X(NIRDHF, 78)                                                           \
  X(NIWADD, 79)                                                           \
  X(NIXSTO, 80)                                                           \
  X(IREW, 90)                                                             \
  X(IIRW, 91)                                                             \
  X(ICUSTA, 92)                                                           \
  X(IWISTA, 93)                                                           \
  X(NDIRWA, 94)                                                           \
  X(NRQTF, 98)                                                            \
  X(kRunDates, 100, kNot)         /* the run dates below */               \
  X(NIKCPT, 153, kNot)            /* words of a coupling-point record */  \
  X(NCPT, 154, kNot)              /* number of coupling points */         \
  X(kWindStationReals, 235, kNot) /* real words per wind-condition record */

// Further words that size arrays of the data base, which the dump does not show; a word named
// after an array holds that array's element count or one factor of it.
#define ORVA_SYSDB_ISYS_SIZES(X)                                                \
  X(kDrlfWords, 24)  /* DRLF holds one word more */                             \
  X(NBRA, 81)        /* number of branches */                                   \
  X(kBranchRoom, 82) /* branches KBRA has room for (at least 1) */              \
  X(kLineStaticsReals, 86)                                                      \
  X(kWdrdmpWords, 99)                                                           \
  X(kQtfColumnWords, 124)                                                       \
  X(kDepthHeaderWords, 125)                                                     \
  X(kDepthTableWords, 126)                                                      \
  X(kElementFrameWords, 127)                                                    \
  X(NIKHCPL, 128) /* words per hydrodynamic-coupling record; KHCPL holds NIKHCPL x NHCPL */ \
  X(NHCPL, 129)   /* number of hydrodynamic couplings (HYDR COUP DATA groups) */          \
  X(kRhcplCount, 130)                                                           \
  X(kKdwtCount, 141)                                                            \
  X(kDwtValueWords, 142)                                                        \
  X(kTdmRecords, 143) /* ten words each */                                      \
  X(kTdmWords, 144)                                                             \
  X(kKdwaCount, 145)                                                            \
  X(kRcptCount, 155)                                                            \
  X(kWaypoints, 158) /* waypoints of the system, ten reals each in RWAYPT */     \
  X(NLGEN, 194)            /* number of general lines */                        \
  X(kGlSegments, 195)                                                           \
  X(kGlNodes, 196)                                                              \
  X(kGlLineTypes, 197)                                                          \
  X(kGlItems, 198)                                                              \
  X(kGlCountE, 199)                                                             \
  X(kGlCountF, 200)                                                             \
  X(kGlNodalElements, 201)                                                      \
  X(kGlIntegerWords, 202)                                                       \
  X(kGlRealWords, 203)                                                          \
  X(kGlOffsetWords, 204) /* length of each offset table of array 73 */          \
  X(kGlKeyBlockWidth, 205)                                                      \
  X(kSlenderGroupRoom, 219) /* array 99 holds 2 x NBDY x this */                \
  X(kThrusterCount, 222) /* thrusters of the system: the thruster table */       \
  X(NIKLSU, 224)            /* words of a lifting-surface record in KLSU */     \
  X(kLiftSurfaces, 226)     /* lifting surfaces of the system; KLSU: 224 x 226 */ \
  X(kLiftSurfaceReals, 227) /* words of RLSU */                                 \
  X(kLiftSurfaceDirections, 228) /* most table directions of one surface */     \
  X(NART, 230)              /* number of articulated structures */              \
  X(kArticulatedReals, 231) /* length of the articulated-structure real data */ \
  X(kKwturbCount, 233)                                                          \
  X(kRwturbWords, 234)                                                          \
  X(kNbcBlockWords, 236) /* array 168 holds words 236 x 237 */                  \
  X(kNbcBlockCount, 237)                                                        \
  X(kNonlinearBuoyancyBodies, 241)                                              \
  X(kKgecWords, 242)                                                            \
  X(kRgecWords, 243)                                                            \
  X(kKvturbCount, 245)                                                          \
  X(kRvturbWords, 246)

// Words the line set-up reads for the line statics and the cable solver, and those it writes.
#define ORVA_SYSDB_ISYS_LINES(X)                                                        \
  X(kLargestBuoyPoints, 95) /* NFZ of the largest buoy table; sizes the line statics */ \
  X(kLineStaticsCount, 96)    /* handed to the line statics */                             \
  X(kGlIntegerWork, 206)   /* integer work words of all general lines */                \
  X(kGlRealWork, 207)                                                                   \
  X(kGlDoubleWork, 208)                                                                 \
  X(kGlAttachments, 209) /* general-line element ends attached to bodies */

namespace isys {
// The words the dump shows or passes over, then the size words it does not know.
#define ORVA_SYSDB_ISYS_ALL(X) \
  ORVA_SYSDB_ISYS(X) ORVA_SYSDB_ISYS_SIZES(X) ORVA_SYSDB_ISYS_LINES(X)
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_ISYS_ALL)
inline constexpr auto kDumped =
    std::to_array<DumpedWord>({ORVA_SYSDB_ISYS(ORVA_SYSDB_DUMPED_WORD)});
// Date and time (year, month, day, hour, minute, second) at which a program last wrote the
// system: six words per program from kRunDates, in the order kRunDatePrograms gives.
inline constexpr std::int32_t kRunDateWords = 6;
inline constexpr std::array<std::string_view, 4> kRunDatePrograms = {"KORVEL", "BALDIX", "FENTAR",
                                                                     "GRIMSO"};
}  // namespace isys

// How the dump reads an array: its element type, and its element count as the product of the
// ISYS words `a` and `b` (0: not a factor) and `factor`. `holds`, when not 0, is an ISYS word
// giving the words per record the data base actually allocates, so that no more than a records'
// worth is printed.
enum class Element { kInteger, kReal, kDouble };
// An ISYS word of a count in the dump's table, or 0 for none.
struct CountWord {
  std::int32_t position = 0;
  constexpr CountWord(std::int32_t none) : position(none) {}
  template <class K>
  requires std::is_same_v<K, isys::kLayout_kind>
  constexpr CountWord(layout::WordOf<K> w) : position(w.position()) {}
  constexpr operator std::int32_t() const { return position; }
};
struct DumpedArray {
  std::string_view name;
  std::int32_t number;
  Element element;
  CountWord a;
  CountWord b = 0;
  std::int32_t factor = 1;
  CountWord holds = 0;
};
#define ORVA_SYSDB_DUMPED_ARRAY(name, number, ...) \
  __VA_OPT__(DumpedArray{#name, name, Element::__VA_ARGS__}, )

// --- IPDMS: numbers of the data base's arrays -----------------------------------------------
// Further columns: how the dump lists the array (see DumpedArray); the arrays without them are
// dumped in sections of their own.
#define ORVA_SYSDB_IPDMS(X)                                                                    \
  X(ISYS, 11)         /* system control array (integer) */                                     \
  X(kEnvironment, 12) /* GRAV, RHOW, RHOA, DEPTH, DIRSLO, SLOPE (real) */                      \
  X(kTexts, 13)       /* text arrays (integer, packed) */                                      \
  X(kFileNames, 14)   /* stored file names (integer, packed) */                                \
  X(KBDY, 20)         /* body integer records */                                               \
  X(IRBDY, 21, kInteger, isys::NBDY, isys::NIRBDY) /* body real records, dumped as integers */ \
  X(POSINI, 22, kReal, isys::NBDY, 0, 6)                                                       \
  X(COG, 24, kReal, isys::NBDY, 0, 3)                                                          \
  X(RMAS, 25, kReal, isys::NBDY, 0, 7)                                                         \
  X(AMAS, 26, kReal, isys::NIAMAS)                                                             \
  X(KRETF, 27, kInteger, isys::NIKRET)                                                         \
  X(RETF, 28, kReal, isys::NIRETF)                                                             \
  X(STIF, 29, kReal, isys::NISTIF)                                                             \
  X(DMPL, 30, kReal, isys::NIDMPL)                                                             \
  X(DMPQ, 31, kReal, isys::NIDMPQ)                                                             \
  X(F1TR, 32, kReal, isys::NIF1TR)                                                             \
  X(R1TR, 33, kReal, isys::NIR1TR)                                                             \
  X(WICO, 34, kReal, isys::NIWICO)                                                             \
  X(C1CO, 35, kReal, isys::NIC1CO)                                                             \
  X(C2CO, 36, kReal, isys::NIC2CO)                                                             \
  X(DRLF, 37, kReal, isys::NIDRLF)                                                             \
  X(WADR, 38, kReal, isys::NIWADR)                                                             \
  X(ROLL, 39, kReal, isys::NIROLL)                                                             \
  X(RSML, 40, kReal, isys::NIRSML)                                                             \
  X(KELM, 41, kInteger, isys::NIKELM)                                                          \
  X(RELM, 42, kReal, isys::NIRELM)                                                             \
  X(KDYN, 43, kInteger, isys::NIKDYN)                                                          \
  X(RDYN, 44, kReal, isys::NIRDYN)                                                             \
  X(KSPF, 45, kInteger, isys::NIKSPF)                                                          \
  X(RSPF, 46, kReal, isys::NIRSPF)                                                             \
  X(KXFO, 47, kInteger, isys::NIKXFO)                                                          \
  X(RXFO, 48, kReal, isys::NIRXFO)                                                             \
  X(KTHR, 49, kInteger, isys::NIKTHR)                                                          \
  X(RTHR, 50, kReal, isys::NIRTHR)                                                             \
  X(KDHF, 51, kInteger, isys::NIKDHF)                                                          \
  X(RDHF, 52, kReal, isys::NIRDHF)                                                             \
  X(KCPL, 53, kInteger, isys::NIKCPL, isys::NCPL)                                              \
  X(RCPL, 54, kDouble, isys::NIRCPL)                                                           \
  /* joint records of the articulated structures: seven columns of NART rows, and their reals */ \
  X(KJNT, 164, kInteger, isys::NART, 0, 7)                                                     \
  X(RJNT, 165, kReal, isys::kArticulatedReals)                                                 \
  X(WADD, 57, kReal, isys::NIWADD)                                                             \
  X(IIRWAV, 60, kInteger, isys::NIRW, 0, 14)                                                   \
  X(WAVSP1, 61, kReal, isys::NNWSP1)                                                           \
  X(WADRP1, 62, kReal, isys::NIRW, 0, 2)                                                       \
  X(WAVSP2, 63, kReal, isys::NNWSP2)                                                           \
  X(WADRP2, 64, kReal, isys::NIRW, 0, 2)                                                       \
  X(IREWAV, 65, kInteger, isys::NREW, 0, 6)                                                    \
  X(RREWAV, 66, kReal, isys::NNREWA)                                                           \
  /* current-condition records, allocated ISYS word NIDRLF words each */                       \
  X(ICURPA, 67, kInteger, isys::NCUSTA, 0, 6, isys::NIDRLF)                                    \
  X(RCURPA, 68, kReal, isys::NNCUPA) /* current profile values */                              \
  X(IWINPA, 69, kInteger, isys::NWISTA, 0, 16)                                                 \
  X(RWINPA, 70, kReal, isys::NWISTA, isys::kWindStationReals)                                  \
  X(MOTMOD, 80, kInteger, isys::NBDY)                                                          \
  X(MOELIM, 81, kInteger, isys::NBDY, 0, 7)                                                    \
  X(RQTF, 87, kReal, isys::NRQTF)

// Arrays the dump does not list.
#define ORVA_SYSDB_IPDMS_UNDUMPED(X)                                             \
  X(KHCMAT, 17)     /* hydrodynamic coupling of bodies i and j, NBDY x NBDY */   \
  X(kJointRecords, 55) /* NJNT joint records, NIKJNT words each */              \
  X(kJointReals, 56)                                                             \
  X(WDRDMP, 58)     /* the newer wave drift damping records */                   \
  X(kQtfColumnData, 59) /* the bodies' QTF columns (real) */                     \
  X(kDwtValues, 89) /* values of the diffracted-wave transfer functions (real) */ \
  X(KBRA, 71)       /* branches */                                               \
  X(RBRA, 72)       /* branch positions, 3 reals each; Z -9999 while unknown */  \
  X(kGlOffsets, 73) /* the two offset tables of the general-line data */         \
  X(kGlIntegers, 74)                                                             \
  X(kGlReals, 75)                                                                \
  X(kGlBodyForces, 76) /* six line forces per body, body axes */                 \
  X(kGlEndRecords, 77) /* six words per line end attached to a body */           \
  X(kGlEndResults, 78) /* ten results per attached line end */                   \
  X(KHCPL, 79)                                                                   \
  X(KDWA, 82) /* diffracted-wave application records */                          \
  X(KDDC, 92) /* depth-table headers of the slender elements */                  \
  X(RDDC, 93)                                                                    \
  X(kElementFrames, 94) /* 3 x 3 transformation of every slender element */     \
  X(kSlenderGroups, 99) /* per body: elements and export flag of each group */   \
  X(KDWE, 155)                                                                   \
  X(RDWE, 156)                                                                   \
  X(RHCPL, 83)                                                                   \
  X(kLineStaticsReals, 84) /* scratch of the line statics */                     \
  X(kLineStaticsInts, 85)                                                        \
  /* the first scan's lists by system-wide line number (the three in this order): */ \
  X(kLineCharacteristics, 101) /* the line's characteristic number */            \
  X(kLineIntWords, 102)        /* its integer record length */                    \
  X(kLineRealWords, 103)       /* its real record length */                       \
  X(kWinchIntegers, 104) /* the line statics' work arrays of a winch run */      \
  X(kWinchReals, 105)                                                            \
  X(kLineProfiles, 154) /* the catenary lines' saved profiles */                 \
  X(KDWT, 88) /* diffracted-wave transfer-function records */                    \
  X(kGlKeyBlocks, 95)                                                            \
  X(kGlIntWork, 96) /* the line systems' finite-element work areas */            \
  X(kGlRealWork, 97)                                                             \
  X(kGlDoubleWork, 98)                                                           \
  X(kBodyForceRecords, 150) /* per body ISYS word 220 force six-vectors, body axes */ \
  X(IPELFO, 151) /* where each body's force-output records lie */                \
  X(kForceOutput, 152)                                                           \
  X(IACTDP, 153) /* per body: 1 when its static DP force takes part in the sum */ \
  X(KCPT, 157)                                                                   \
  X(RCPT, 158)                                                                   \
  X(kThrusterTable, 159) /* per thruster of the system: its KTHR word 1 */        \
  X(KGUIDE, 160)         /* guidance records, nine words per body */            \
  X(RWAYPT, 161)         /* waypoints */                                          \
  X(KLSU, 162)           /* lifting surfaces (integer records) */                 \
  X(RLSU, 163)                                                                   \
  X(KWTURB, 166)                                                                 \
  X(RWTURB, 167) /* the horizontal-axis turbines' real records */                 \
  X(kNonlinearBuoyancy, 169) /* per body: above 0 when the body has such data */ \
  X(kElevationPoints, 170)   /* points of the wave elevation: x, y, z (global) */ \
  X(kPointElevations, 171)   /* the wave elevation at each of those points */    \
  X(kCouplingEndForces, 172) /* 6 doubles per coupling: end 1's force, then end 2's */ \
  X(KGEC, 173)               /* generic external control systems (integer) */      \
  X(RGEC, 174)               /* their real parameters */                           \
  X(KVTURB, 175)                                                                 \
  X(RVTURB, 176) /* the vertical-axis turbines' real records */                   \
  X(KTDM, 90)    /* time-dependent masses, ten words each */                      \
  X(RTDM, 91)    /* their double-precision records */

namespace ipdms {
#define ORVA_SYSDB_IPDMS_ALL(X) ORVA_SYSDB_IPDMS(X) ORVA_SYSDB_IPDMS_UNDUMPED(X)
ORVA_ARRAY_NUMBER_LAYOUT(kLayout, ORVA_SYSDB_IPDMS_ALL)
inline constexpr auto kDumped =
    std::to_array<DumpedArray>({ORVA_SYSDB_IPDMS(ORVA_SYSDB_DUMPED_ARRAY)});
}  // namespace ipdms

// --- Environment constants (reals at IPDMS entry kEnvironment) -----------------------------
#define ORVA_SYSDB_ENV(X) X(GRAV, 1) X(RHOW, 2) X(RHOA, 3) X(DEPTH, 4) X(DIRSLO, 5) X(SLOPE, 6)
namespace env {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_ENV)
inline constexpr std::int32_t kCount = static_cast<std::int32_t>(kLayout.size());
}  // namespace env

// Further constants of the system constants record (the dump does not show them).
// kRetardationTimeStep: the system's retardation time step, taken from the first body's
// RETA FUNC (ISYS word IRRET tells it was set); kWavePeriod: a wave period of the environment.
#define ORVA_SYSDB_ENV_READER(X) \
  X(kRetardationTimeStep, 7) X(kWavePeriod, 8) X(WAKIVI, 9) X(AIRKIV, 10) X(WADYVI, 11) \
      X(AIDYVI, 12)
namespace env {
ORVA_RECORD_LAYOUT_OF(kReaderLayout, ORVA_SYSDB_ENV_READER, kLayout)
}  // namespace env

// --- Words of ISYS that the reader of the system description file sets and the dump does not
// show (the named counters are in the lists above).
#define ORVA_SYSDB_ISYS_READER(X)                                                     \
  X(kLengthUnitName, 1) /* two words each */                                          \
  X(kTimeUnitName, 5)                                                                 \
  X(kMassUnitName, 9)                                                                 \
  X(kSystemTextWordCount, 13)                                                         \
  X(kCheckedBodies, 22) /* bodies after the consistency checks */                     \
  X(kExternalForceTotal, 83) /* external forces of the system (first-scan count) */  \
  X(kSlenderInts, 137)                                                                \
  X(kHlaLinked, 138) /* 1: the system is linked to the co-simulation (HLA EXPO) */ \
  X(kHlaPort, 139)                                                                    \
  X(kDiffractionRecord, 140)                                                          \
  X(kThrusterTexts, 146) /* text blocks of the system's thrusters */                  \
  X(kPositioningTexts, 147) /* text blocks of the positioning readers' second area */ \
  X(kProfileStoreWords, 149) /* the catenary lines' profile store, array 154 */       \
  X(kBodyReaderFlag, 150) /* the flag the body reader returns, stored at the end */  \
  X(kKrilLinked, 156)                                                                 \
  X(kKrilPort, 157)                                                                   \
  X(kSlenderGroupCount, 218) /* DIST ELEM FORC groups of the system */                \
  X(kPerBodyRecords, 220)                                                             \
  X(kCouplingCounter, 221)                                                            \
  X(NIRLSU, 225) /* fixed real words of a lifting surface */                          \
  X(kDpInUse, 229)                                                                    \
  X(kWindTurbines, 232)                                                               \
  X(kSlenderReals, 239)                                                               \
  X(kNbcCount, 240)                                                                   \
  X(kVerticalTurbines, 244)
namespace isys_reader {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_ISYS_READER, isys::kLayout)
}  // namespace isys_reader

// Further words of ISYS that the body data group raises or reads (the others are named above).
#define ORVA_SYSDB_ISYS_BODIES(X)                                                      \
  X(kTrfDirections, 97) /* largest number of directions of a transfer function */      \
  X(kPositioningProfileWords, 148) /* raised to the positioning reader's profile size */ \
  X(kTdmSizeSum, 151)                                                                  \
  X(kTdmSizeMax, 152)                                                                  \
  X(kNbcSizingCleared, 238) /* set to 0 by each NONL BUOY CORR in the sizing pass */
namespace isys_body {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_ISYS_BODIES, isys::kLayout)
}  // namespace isys_body

// --- Text arrays (IPDMS entry kTexts), offsets in words from the array's start --------------
#define ORVA_SYSDB_SYSTEM_TEXTS(X) X(TXSYS, 0) X(TXINI, 45) X(TXSIM, 90) X(TXENV, 135)
// The texts of one body's block, in storage order, at their offsets in the block.
#define ORVA_SYSDB_BODY_TEXTS(X) \
  X(TXBDY, 0)                    \
  X(TXMASS, 45)                  \
  X(TXRET, 75)                   \
  X(TXSTF, 105)                  \
  X(TXDPL, 135)                  \
  X(TXDPQ, 165)                  \
  X(TXFO1, 195)                  \
  X(TXMO1, 225)                  \
  X(TXWICO, 255)                 \
  X(TXC1CO, 285)                 \
  X(TXC2CO, 315)                 \
  X(TXDRLF, 345)                 \
  X(TXWADR, 375)                 \
  X(TXROLL, 405)                 \
  X(TXSML, 435)                  \
  X(TXPOS, 465)                  \
  X(TXDYN, 495)                  \
  X(TXDHF, 525)                  \
  X(TXWADD, 555)

// Each text runs to the next one; the system texts and TXBDY hold kSystemTextWords words, every
// other text kObjectTextWords.
namespace texts {
inline constexpr std::int32_t kCharsPerWord = 4;
inline constexpr std::int32_t kSystemTextWords = 45;
inline constexpr std::int32_t kObjectTextWords = 30;
ORVA_RECORD_LAYOUT_FROM0(kSystemTextLayout, ORVA_SYSDB_SYSTEM_TEXTS)
inline constexpr std::int32_t kFirstBodyBlock = 180;
ORVA_RECORD_LAYOUT_FROM0(kBodyTextLayout, ORVA_SYSDB_BODY_TEXTS)
inline constexpr std::int32_t kBodyBlockWords = 585;
// The widths the offsets give agree with the text lengths.
constexpr bool widths_agree() {
  if (!layout::ascending(kSystemTextLayout) || !layout::ascending(kBodyTextLayout)) return false;
  for (std::size_t k = 0; k < kSystemTextLayout.size(); ++k) {
    if (layout::block_words(kSystemTextLayout, k, kFirstBodyBlock) != kSystemTextWords) return false;
  }
  for (std::size_t k = 0; k < kBodyTextLayout.size(); ++k) {
    const std::int32_t words = k == 0 ? kSystemTextWords : kObjectTextWords;
    if (layout::block_words(kBodyTextLayout, k, kBodyBlockWords) != words) return false;
  }
  return true;
}
static_assert(widths_agree());
// Start of body b's block (b from 1).
constexpr std::int64_t body_block(std::int64_t b) {
  return kFirstBodyBlock + kBodyBlockWords * (b - 1);
}
// Behind the body blocks, kObjectTextWords each: the specified forces, then the couplings, then
// the joints (which share the coupling texts' label TXCPL).
constexpr std::int64_t first_object_text(std::int64_t nbdy) { return body_block(nbdy + 1); }
}  // namespace texts

// The body's text block as the body data group fills it: offsets in the block of NTXBDY words
// (ISYS word 14) that starts after ISYS word 13's words; each text runs to the next one.
#define ORVA_SYSDB_BODY_BLOCK(X) \
  X(kBodyText, 0)                \
  X(kMassText, 45)               \
  X(kRetardationText, 75)        \
  X(kStiffnessText, 105)         \
  X(kLinearDampingText, 135)     \
  X(kQuadraticDampingText, 165)  \
  X(kWaveTrfText, 195)           \
  X(kMotionTrfText, 225)         \
  X(kWindText, 255)              \
  X(kLinearCurrentText, 285)     \
  X(kQuadraticCurrentText, 315)  \
  X(kDriftText, 375)             \
  X(kSmallBodyText, 435)         \
  X(kPositioningText, 465)       \
  X(kDriftDampingText, 555)      \
  X(kQtfText, 585)               \
  X(kDiffractedTrfText, 615)     \
  X(kPositioningText2, 645)      \
  X(kExportNameText, 705)        \
  X(kImportNameText, 735)        \
  X(kDiffractedExportText, 765)  \
  X(kTurbineFileText, 795)
namespace body_texts {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_BODY_BLOCK)
inline constexpr std::int32_t kBlockEnd = 859;  // the turbine file name takes 64 words
static_assert(layout::ascending(kLayout));
// Start (from 1) of body b's block in the text array.
constexpr std::int64_t start(std::int64_t before, std::int64_t ntxbdy, std::int64_t b) {
  return before + (b - 1) * ntxbdy + 1;
}
}  // namespace body_texts

// --- Stored file names (IPDMS entry kFileNames), offsets in words, kNameWords words each ---
#define ORVA_SYSDB_FILES(X) \
  X(INPFIL, 0)              \
  X(ETSFIL, 15)             \
  X(SYSFIL, 30)             \
  X(INIFIL, 45)             \
  X(VOVIZA, 60)             \
  X(TSFIL, 75)              \
  X(PRIFLK, 90)             \
  X(PRIFLB, 105)            \
  X(PRIFLF, 120)            \
  X(PRIFLG, 135)            \
  X(PLOFLK, 150)            \
  X(PLOFLB, 165)            \
  X(PLOFLF, 180)            \
  X(PLOFLG, 195)
namespace files {
inline constexpr std::int32_t kNameWords = 15;
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_FILES)
}  // namespace files

// --- Records of a per-object array -----------------------------------------------------------
// Record k (from 1) of `nwords` words of `array` (a body's KBDY or IRBDY record, a coupling's
// KHCPL record...). Record counts and lengths come from the counters, so the range is checked in
// every build: the first form stops the program on a range outside the array, the second
// refuses it with the status (refuse_status) and an empty view.
//
// A time step makes some hundred records: both forms are inlined, and a record inside the array
// is made in place after the check's one test; only a record outside it goes through subview,
// which reports it as before.
namespace detail {
constexpr std::int32_t record_start(std::int64_t k, std::int64_t nwords) {
  const std::int64_t start = (k - 1) * nwords + 1;
  // Far outside any array, so the check refuses it, instead of wrapping into one.
  return start > INT32_MAX || start < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(start);
}
// True exactly when check_input_range accepts record_start(k, nwords) and nwords in an array of
// `size` elements, `start` being (k - 1) nwords + 1.
constexpr bool record_inside(std::int64_t start, std::int32_t nwords, std::int64_t size) {
  return nwords >= 0 && start >= 1 && start <= INT32_MAX && start - 1 <= size - nwords;
}
}  // namespace detail
template <class T>
[[gnu::always_inline]] inline View1<T> record(View1<T> array, std::int64_t k,
                                              std::int32_t nwords,
                                              Where where = Where::current()) {
  const std::int64_t start = (k - 1) * nwords + 1;
  if (detail::record_inside(start, nwords, array.size())) [[likely]] {
    return View1<T>(array.ptr(static_cast<std::int32_t>(start)), nwords);
  }
  return array.subview(detail::record_start(k, nwords), nwords, where);
}
template <class T>
[[gnu::always_inline]] inline View1<T> record(View1<T> array, std::int64_t k,
                                              std::int32_t nwords, std::int32_t& ierr,
                                              Where where = Where::current()) {
  const std::int64_t start = (k - 1) * nwords + 1;
  if (detail::record_inside(start, nwords, array.size())) [[likely]] {
    return View1<T>(array.ptr(static_cast<std::int32_t>(start)), nwords);
  }
  return array.subview(detail::record_start(k, nwords), nwords, ierr, where);
}
// The same records as views of their kind: read and written by the layout's words alone.
template <class Kind, std::size_t N, class T>
[[gnu::always_inline]] inline layout::Record<Kind, T> record(const layout::Table<Kind, N>& table,
                                                            View1<T> array, std::int64_t k,
                                                            std::int32_t nwords,
                                                            Where where = Where::current()) {
  return layout::record_view(table, record(array, k, nwords, where));
}
template <class Kind, std::size_t N, class T>
[[gnu::always_inline]] inline layout::Record<Kind, T> record(const layout::Table<Kind, N>& table,
                                                            View1<T> array, std::int64_t k,
                                                            std::int32_t nwords,
                                                            std::int32_t& ierr,
                                                            Where where = Where::current()) {
  return layout::record_view(table, record(array, k, nwords, ierr, where));
}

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
// Words of the record that hold element k's start in KELM and in RELM.
constexpr std::int64_t element_int_word(std::int64_t nfixbd, std::int64_t k) { return nfixbd + k; }
constexpr std::int64_t element_real_word(std::int64_t nfixbd, std::int64_t maxelm, std::int64_t k) {
  return nfixbd + maxelm + k;
}
// The same as words of the record.
constexpr layout::word_t<kLayout> element_int(std::int64_t nfixbd, std::int64_t k) {
  return layout::word_t<kLayout>::at(element_int_word(nfixbd, k));
}
constexpr layout::word_t<kLayout> element_real(std::int64_t nfixbd, std::int64_t maxelm,
                                               std::int64_t k) {
  return layout::word_t<kLayout>::at(element_real_word(nfixbd, maxelm, k));
}
// Word of the record that holds the number of the body's k-th external force: the list follows
// the fixed words and the specified-force, thruster, element, coupling and joint lists.
struct ListLengths {
  std::int64_t nfixbd, maxspf, maxthr, maxelm, maxcpl, maxjnt;
};
constexpr std::int64_t external_force_word(const ListLengths& n, std::int64_t k) {
  return n.nfixbd + 2 * n.maxspf + 2 * n.maxthr + 2 * n.maxelm + n.maxcpl + n.maxjnt + k;
}
// Word of the record that holds the number of the body's k-th attached coupling.
constexpr std::int64_t coupling_word(std::int64_t nfixbd, std::int64_t maxelm, std::int64_t maxspf,
                                     std::int64_t maxthr, std::int64_t k) {
  return nfixbd + 2 * (maxelm + maxspf + maxthr) + k;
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
// A body's integer record, read by the words above alone; the lists behind the fixed words
// (below) by the words their positions give (Word::at).
template <class T>
using Record = layout::Record<kLayout_kind, T>;
using Word = layout::word_t<kLayout>;
// The body's lists behind the fixed words, item j from 1.
struct Lists {
  std::int64_t nfixbd, maxelm, maxthr, maxspf, maxcpl, maxjnt, maxxfo;
  constexpr std::int64_t thruster_int(std::int64_t j) const { return nfixbd + 2 * maxelm + j; }
  constexpr std::int64_t thruster_real(std::int64_t j) const {
    return nfixbd + 2 * maxelm + maxthr + j;
  }
  constexpr std::int64_t spf_first() const { return nfixbd + 2 * (maxelm + maxthr); }
  constexpr std::int64_t spf_int(std::int64_t j) const { return spf_first() + j; }
  constexpr std::int64_t spf_real(std::int64_t j) const { return spf_first() + maxspf + j; }
  constexpr std::int64_t xfo_first() const { return spf_first() + 2 * maxspf + maxcpl + maxjnt; }
  constexpr std::int64_t xfo_int(std::int64_t j) const { return xfo_first() + j; }
  constexpr std::int64_t xfo_real(std::int64_t j) const { return xfo_first() + maxxfo + j; }
  constexpr std::int64_t xfo_storage(std::int64_t j) const {
    return xfo_first() + 2 * maxxfo + j;
  }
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

// --- KDHF: integer record of a slender element -----------------------------------------------
#define ORVA_SYSDB_KDHF(X)                                                           \
  X(NSTRIP, 1)                 /* strips of a slender element; 0 a fixed body element */ \
  X(IFOADD, 2)                 /* 1: wave force up to the surface elevation */           \
  X(kDepthTable, 3)            /* KDDC position of the depth table, 0 = none */          \
  X(kDiffractedApplication, 4) /* KDWA position, 0 = none */                             \
  X(IVOL, 5)                   /* 1: volume forces */                                    \
  X(IWDHF, 6)                  /* wave particle model */                                 \
  X(kAlwaysOne, 7)                                                                       \
  X(kCosimExport, 8) /* 1: read after the group's HLA EXPO */                            \
  X(kWindDrag, 9)    /* 1: AERO DESC given */                                            \
  X(kAlwaysZero, 10)
namespace kdhf {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KDHF)
inline constexpr std::int32_t kWords = 10;  // ISYS word 137
}  // namespace kdhf

// --- RDHF: real record of a slender element (three words from each of the vector names) -----
#define ORVA_SYSDB_RDHF(X)                                                      \
  X(SPEVOL, 1) /* volume per unit length, or volume */                          \
  X(DSTMAS, 2) /* mass per unit length, or mass */                              \
  X(XEL1, 3)   /* end point 1, or the element position */                       \
  X(XEL2, 6)   /* end point 2, or the point on the element x axis */            \
  X(XREF, 9)   /* reference point of the element xy-plane */                    \
  X(C2X, 12)   /* quadratic drag */                                             \
  X(C1X, 15)   /* linear drag */                                                \
  X(AMX, 18)   /* added mass */                                                 \
  X(C2WX, 21)  /* quadratic wind drag */
namespace rdhf {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RDHF)
inline constexpr std::int32_t kWords = 23;  // ISYS word 239
}  // namespace rdhf

// --- KDDC: header of a depth table of a slender element; RDDC holds ZCOEF at the table's
// position P and then 11 columns of N values (column c, row j at P + j + (c - 1) N).
#define ORVA_SYSDB_KDDC(X) \
  X(kDepths, 1)    /* N */ \
  X(kIfoadd, 2)            \
  X(kTableStart, 3) /* P, in RDDC */
namespace kddc {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KDDC)
inline constexpr std::int32_t kWords = 3;
inline constexpr std::int32_t kColumns = 11;
}  // namespace kddc

// --- RSML: a small body's part; the depth table of 11 columns of NDEPTH values follows the
// fixed words, then the soil force table (5 columns) and the soil capacity table (4 columns).
#define ORVA_SYSDB_RSML(X)                                  \
  X(SVOL, 1)                                                \
  X(SAM1, 2)   /* three words, degrees of freedom 1-3 */    \
  X(SC11, 5)   /* three words */                            \
  X(SC21, 8)   /* three words */                            \
  X(ZCOEF, 11)                                              \
  X(ZCONT, 12)                                              \
  X(PENETR, 13)                                             \
  X(BAREA, 14)                                              \
  X(SODENS, 15)                                             \
  X(CAREA, 16)                                              \
  X(WSTIFF, 17)                                             \
  X(TSUCT, 18)                                              \
  X(CFLOW, 19)                                              \
  X(kSoilSpare, 20) /* three words, 0 for a closed cell */  \
  X(kTables, 23)
namespace rsml {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RSML)
inline constexpr std::int32_t kFixedWords = 22;
inline constexpr std::int32_t kDepthColumns = 11;
inline constexpr std::int32_t kForceColumns = 5;
inline constexpr std::int32_t kCapacityColumns = 4;
}  // namespace rsml

// --- KDWE, RDWE: a body's diffracted-wave export records ------------------------------------
#define ORVA_SYSDB_KDWE(X)                     \
  X(kMaster, 1) /* 1: master of a patch */     \
  X(NWRK, 2)                                   \
  X(NPX, 3)                                    \
  X(NPY, 4)                                    \
  X(kWorker, 5) /* 1: a worker of the patch */ \
  X(IDWW, 6)                                   \
  X(NDWWP, 7)
namespace kdwe {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KDWE)
inline constexpr std::int32_t kWords = 7;
}  // namespace kdwe
#define ORVA_SYSDB_RDWE(X)                                        \
  X(DWDX, 1)                                                      \
  X(DWDY, 2)                                                      \
  X(kPatchX0, 3) /* x0 of the patch's reference point, as read */ \
  X(kPatchY0, 4) /* y0 */                                         \
  X(DWPSI, 5)    /* radians */
namespace rdwe {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RDWE)
inline constexpr std::int32_t kWords = 5;
}  // namespace rdwe

// --- KDWA: diffracted-wave application record, offsets from its position q -------------------
#define ORVA_SYSDB_KDWA(X)                                  \
  X(kRefPoints, 0)  /* number of reference points NRP */    \
  X(kSourceName, 1) /* source body identifier, two words */ \
  X(kSourceBody, 5) /* number of the source body, written by the checks */
namespace kdwa {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_KDWA)
inline constexpr std::int32_t kNameWords = 2;
// Offset of the wave point number of reference point t (from 1).
constexpr std::int64_t point_word(std::int64_t t) { return kSourceBody.position() + t; }
}  // namespace kdwa

// --- KDWT (array 88): diffracted-wave point record, NIKDWT (system word 140) words ------------
// The body's records follow one another from KBDY word 131 (the first word of its first record).
// The point's reals in array 89 begin at kValues: x, y, z of the point, its kFrequencies
// frequencies, kDirections directions, then the complex blocks; the block words hold absolute
// positions in array 89 (0: not given), the accelerations being the time derivatives of the
// velocity blocks.
#define ORVA_SYSDB_KDWT(X)                                                        \
  X(kValues, 1)                                                                   \
  X(kDirections, 2)                                                               \
  X(kVelocityX, 3) /* blocks of velocity x, y, z and the elevation, in the order */ \
  X(kVelocityY, 4) /* the input's sub-groups take */                              \
  X(kVelocityZ, 5)                                                                \
  X(kElevation, 6)                                                                \
  X(kAccelerationX, 7)                                                            \
  X(kAccelerationY, 8)                                                            \
  X(kAccelerationZ, 9)                                                            \
  X(kReadFlag, 10)       /* components read; -1 begun or failed */                \
  X(kVelocityXGiven, 11) /* 1 when given: velocity x, y, z, elevation */          \
  X(kVelocityYGiven, 12)                                                          \
  X(kVelocityZGiven, 13)                                                          \
  X(kElevationGiven, 14)                                                          \
  X(kPoint, 15)          /* the wave point number: channel codes 10 kPoint + c */ \
  X(kFrequencies, 16)
namespace kdwt {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KDWT)
inline constexpr std::int32_t kWords = 16;
// The given-flags' component names, from kVelocityXGiven on.
inline constexpr std::array<std::string_view, 4> kComponents = {"X_vel", "Y_vel", "Z_vel", "Elev."};
// The block word of channel component c: 1-3 velocity, 4-6 acceleration, 7 elevation; 0 for
// any other.
constexpr std::int32_t block_word(std::int32_t c) {
  if (c >= 1 && c <= 3) return kVelocityX.position() + c - 1;
  if (c >= 4 && c <= 6) return kAccelerationX.position() + c - 4;
  return c == 7 ? kElevation.position() : 0;
}
// The channel component of the block words from kVelocityX to kAccelerationZ, in order.
inline constexpr std::array<std::int32_t, 7> kBlockComponents = {1, 2, 3, 7, 4, 5, 6};
// Element of word 1 of point k's record, the body's records beginning at `start`.
constexpr std::int64_t record_start(std::int32_t start, std::int32_t k, std::int32_t words) {
  return start + static_cast<std::int64_t>(k - 1) * words;
}
}  // namespace kdwt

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
namespace rspf {
inline constexpr std::int32_t kAttackPoint = 1;
inline constexpr std::int32_t kDirection = 4;
inline constexpr std::int32_t kFixedWords = 6;
constexpr std::int64_t component(std::int64_t block, std::int64_t ncomp, std::int64_t j) {
  return kFixedWords + (block - 1) * ncomp + j;
}
}  // namespace rspf

// --- KTHR and RTHR words that the lifting-surface link and the thruster forces read and write --
#define ORVA_SYSDB_KTHR(X)                                                            \
  X(kType, 1)                                                                         \
  X(kFailureMode, 2) /* 1: the thruster fails at its failure time */                 \
  X(kWorking, 3)     /* 1 working, 0 failed or off */                                \
  X(kLiftSurface, 4) /* number of the body's lifting surface the thruster acts on */ \
  X(kHlaExport, 9)
// First model (THRU DATA): the limit set s placing the limits and the efficiency table, the
// number n of table points and the number of forbidden sectors.
#define ORVA_SYSDB_KTHR1(X) X(kLimitSet, 6) X(kTablePoints, 7) X(kSectors, 8)
namespace kthr {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KTHR)
ORVA_RECORD_LAYOUT_OF(kFirstModelLayout, ORVA_SYSDB_KTHR1, kLayout)
}  // namespace kthr
#define ORVA_SYSDB_RTHR(X)                                                  \
  X(kFailureTime, 1)                                                        \
  X(kPosition, 2)  /* X, Y, Z */                                            \
  X(kDirection, 5) /* force direction (radians) */                          \
  X(kThrust, 6)                                                             \
  X(kThrustState, 7) /* first model: cleared when the thruster fails */     \
  X(kSurfaceRatio, 13) /* x of the slip-stream speed */                     \
  X(kReferenceLength, 14) /* the propeller diameter of the slip stream */   \
  X(kDemand, 16)  /* first model: demanded thrust and direction */          \
  X(kDemand2, 20) /* second model: demanded thrust and direction */        \
  X(KTNEG, 21)    /* first model: thrust force characteristic */           \
  X(KTPOS, 22)    /* first model: thrust force moment characteristic */
// First model: the time from minimum to maximum thrust, the relative dead band of thrust, the
// smallest direction change and the largest turning speed.
#define ORVA_SYSDB_RTHR1(X) X(kRiseTime, 8) X(kDeadBand, 9) X(kMinTurn, 10) X(kTurnRate, 11)
namespace rthr {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RTHR)
ORVA_RECORD_LAYOUT_OF(kFirstModelLayout, ORVA_SYSDB_RTHR1, kLayout)
using word = layout::word_t<kLayout>;
// First model, limit set s: maximum and minimum thrust, the efficiency of a one-point table,
// and direction i, efficiency i and deviation i of a table of n points.
constexpr word max_thrust(std::int64_t s) { return word::at(20 + 2 * s); }
constexpr word min_thrust(std::int64_t s) { return word::at(21 + s); }
constexpr word single_efficiency(std::int64_t s) { return word::at(22 + 3 * s); }
constexpr word table_direction(std::int64_t s, std::int64_t i) { return word::at(20 + 3 * s + i); }
constexpr word table_efficiency(std::int64_t s, std::int64_t n, std::int64_t i) {
  return word::at(20 + 3 * s + n + i);
}
constexpr word table_deviation(std::int64_t s, std::int64_t n, std::int64_t i) {
  return word::at(20 + 3 * s + 2 * n + i);
}
// The allocation's weight factor k (the maximum thrust for the reader's k = 2); start and stop
// of forbidden sector j of ns after a table of n points; the rudder coefficient of a main screw.
constexpr word allocation_factor(std::int64_t k) { return word::at(22 + k); }
constexpr word sector_start(std::int64_t s, std::int64_t n, std::int64_t j) {
  return word::at(20 + 3 * s + 3 * n + j);
}
constexpr word sector_stop(std::int64_t s, std::int64_t n, std::int64_t ns, std::int64_t j) {
  return word::at(20 + 3 * s + 3 * n + ns + j);
}
constexpr word rudder_coefficient(std::int64_t s, std::int64_t n, std::int64_t ns) {
  return word::at(21 + 3 * s + 3 * n + 2 * ns);
}
}  // namespace rthr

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

// --- KDYN: integer record of a body's positioning system; word w lies at KBDY word 72 + w ----
#define ORVA_SYSDB_KDYN(X)                                                             \
  X(kState, 0)            /* DP system: 0 off, 1 or 2 on (2: relative references apply) */ \
  X(kController, 1)       /* 3: the user library's force routine */                    \
  X(kThrustLimitation, 2) /* IMAXTH: 1 the total thrust is limited to RDYN kThrustLimit */ \
  X(kMode, 3)             /* feed-forward option: 1 environment, 4 measured hawsers */  \
  X(kWindMode, 4)         /* wind: 1 not measured, 2 measured, 3 low-pass filtered */  \
  X(kBiasModel, 5)        /* bias model switch of the Kalman-filter controller */      \
  X(kStoreIntegral, 6)    /* 1: no initial force given; the static demand stores it */ \
  X(kReference, 7)        /* reference keyword, two words */                           \
  X(kReferenceBody, 11)   /* number of the reference body, 0 for a reserved name */    \
  X(kRelativePosition, 12) /* 2: the position reference is relative to the reference body */ \
  X(kRelativeHeading, 13)  /* 2: the heading reference is relative to the reference body */ \
  X(kAllocationFlags, 14) /* surge, sway, yaw: 1 the DP force is allocated there */    \
  X(kContLayoutCount, 19) /* count placing the hawser reals (DYNA POSI CONT layout) */ \
  X(kAllocationSwitch, 20) /* at least 1: the thrust allocation runs */                \
  X(kManualDp, 21)        /* IMADP: 2 holds the set-point at the present position */   \
  X(kListCount, 22)       /* NNL of the Kalman filter, then two words per line */
// Words of the DYNA POSI SYST layout that place the system's library users among all users
// (offsets like the words above: record words 18 and 19).
#define ORVA_SYSDB_KDYN_USERS(X)                                                 \
  X(kControllerUser, 17) /* the external controller (dpexfo_) */               \
  X(kReferenceUser, 18)  /* the EXTREF reference (dpref_) */
namespace kdyn {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_KDYN)
namespace users {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KDYN_USERS)
}
inline constexpr std::int32_t kUserForce = 3;
inline constexpr std::int32_t kReferenceWords = 2;
// Controller types and the mode in which a type-2 controller positions against hawsers.
inline constexpr std::int32_t kHawserController = 2;
inline constexpr std::int32_t kHawserMode = 4;
inline constexpr std::int32_t kExternalLink = 4;
// Offset IH of the hawser count: behind the list of nh entries.
constexpr std::int64_t hawser_count(std::int64_t nh) { return kListCount.position() + 1 + 2 * nh; }
// Offsets from IH: hawser k's coupling (reference on entry, number after the check) and sign;
// then the two counts whose product places the hawser reals (DYNA POSI CONT layout).
constexpr std::int64_t hawser_coupling(std::int64_t k) { return 2 + 3 * (k - 1); }
constexpr std::int64_t hawser_sign(std::int64_t k) { return 3 + 3 * (k - 1); }
constexpr std::int64_t layout_factor(std::int64_t nhaw, std::int64_t f) { return 3 * nhaw + f; }
// Offset from IH of hawser k's noise seed.
constexpr std::int64_t hawser_seed(std::int64_t k) { return 1 + 3 * (k - 1); }
// Offset from IH of the direction mode of thruster i of the DYNA POSI CONT layout (2: rotatable).
constexpr std::int64_t thruster_mode(std::int64_t nhaw, std::int64_t i) {
  return layout_factor(nhaw, 1 + 2 * i);
}
// Offsets from IH of the number of controlled thrusters (DYNA POSI CONT layout) and of thruster
// i's number (its identifier's number, as KTHR word kName of the second format).
constexpr std::int64_t thruster_count(std::int64_t nhaw) { return layout_factor(nhaw, 1); }
constexpr std::int64_t thruster_number(std::int64_t nhaw, std::int64_t i) {
  return layout_factor(nhaw, 2 + 2 * i);
}
// The word of a record view that starts at the record's first word: offset 0 is word 1.
constexpr std::int32_t word(std::int64_t offset) { return static_cast<std::int32_t>(offset + 1); }
}  // namespace kdyn

// --- RDYN: real record of a body's positioning system; offsets from KBDY word 73 -------------
// The reals of hawser k (local X, Y of its attachment on the body) lie at H0 + 3(k - 1), where
// H0 is the offset below plus S, the sum of 2c + 4 over the counts c of the KDYN list.
// Offsets of the reference and guidance words that REFDP, the guidance and the controllers use;
// several words serve the reference kinds in turn (relative offsets, guidance, circle).
#define ORVA_SYSDB_RDYN(X)                                                                      \
  X(kReference, 0)       /* x, y (global) and heading of the set-point */                      \
  X(kReferencePoint, 3)  /* x, y on the body of the positioned point (body axes) */            \
  X(kOffset, 6)          /* relative x, y offset; guidance start time and arc angle; centre */ \
  X(kHeadingOffset, 8)   /* relative heading offset; circle radius; guidance speed */          \
  X(kFilterPeriod, 9)    /* cut-off period of the reference filter */                          \
  X(kThrustLimit, 10)    /* THRMAX, the total thrust limit */                                  \
  X(kWindFilterPeriod, 11)                                                                     \
  X(kIntegralStart, 12)  /* surge, sway, yaw: initial force, the integral action's start */   \
  X(kSetPoint, 15)       /* guidance: x, y of the set-point on the path */                     \
  X(kPathHeading, 20)    /* guidance: heading reference */                                     \
  X(kPathVelocity, 21)   /* guidance: velocity along and across the heading reference */      \
  X(kThrusterTotal, 23)  /* thrusters' surge, sway force, yaw moment; guidance clears them */ \
  X(kYawRateReference, 26)                                                                     \
  X(kGuidanceAcceleration, 33) /* largest set-point acceleration along body x and y */      \
  X(kControllerBlock, 45) /* DYNA POSI SYST layout: the PID, velocity or Kalman-filter block */
namespace rdyn {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_RDYN)
// The word of a record view that starts at the record's first word: offset 0 is word 1.
constexpr std::int32_t word(std::int64_t offset) { return static_cast<std::int32_t>(offset + 1); }
inline constexpr std::int32_t kSystHawsers = 88;  // DYNA POSI SYST layout
inline constexpr std::int32_t kContHawsers = 43;  // DYNA POSI CONT layout, plus its two counts
constexpr std::int64_t hawser_x(std::int64_t h0, std::int64_t k) { return h0 + 3 * (k - 1); }
}  // namespace rdyn

// --- KGUI (9 integers per body) and RWAY (10 reals per waypoint): guidance and waypoints -----
#define ORVA_SYSDB_KGUI(X)                                                          \
  X(kType, 1)          /* 1 lines and circular arcs, 2 line of sight */            \
  X(kWaypoints, 2)     /* N */                                                      \
  X(kWaypointType, 3)  /* 1 relative to the body (converted at the start), 2 global */ \
  X(kHeadingType, 4)   /* 1 tangential to the path, 2 the waypoints' headings */   \
  X(kLeg, 5)           /* k: from waypoint k towards k + 1 */                       \
  X(kFirstWaypoint, 6) /* index of the body's first waypoint in RWAY */             \
  X(kInTurn, 7)        /* 1 while on an arc */                                      \
  X(kStarted, 8)                                                                    \
  X(kArrived, 9)
namespace kgui {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KGUI)
inline constexpr std::int32_t kWords = 9;
}  // namespace kgui
#define ORVA_SYSDB_RWAY(X)                                                                 \
  X(kPosition, 1) /* x, y, z */ X(kSpeed, 4) X(kHeading, 5) X(kTurnRadius, 6)              \
  X(kAcceptance, 7) X(kLookAhead, 8)
namespace rway {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RWAY)
inline constexpr std::int32_t kWords = 10;
}  // namespace rway

// --- KLSU and RLSU: the records of a lifting surface (NIKLSU integer words; NIRLSU fixed reals,
// then the direction table's four columns of D words) ------------------------------------------
#define ORVA_SYSDB_KLSU(X)                                                            \
  X(kRealStart, 1)  /* position of the surface's RLSU record */                       \
  X(kName, 2)       /* number of its identifier in namespace 23 */                    \
  X(ISYM, 5)        /* 1: the table was given for one side and mirrored */            \
  X(kInterpolation, 6)                                                                \
  X(ITHR, 7)        /* the body's thruster acting on the surface, 0 none */           \
  X(IHLA, 8)        /* 1: the angle comes from the HLA federation */                  \
  X(kHlaName, 9)    /* number of its HLA name in namespace 19 */                      \
  X(kDirections, 10)
namespace klsu {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KLSU)
inline constexpr std::int32_t kWords = 10;  // NIKLSU
inline constexpr std::int32_t kArray = 162;
inline constexpr std::int32_t kRealArray = 163;
// X, Y, Z of the surface at these words counted from the real start (word 1 there).
inline constexpr std::int32_t kPosition = 4;
}  // namespace klsu
#define ORVA_SYSDB_RLSU(X)                                                            \
  X(ZDIM, 1) X(XDIM, 2) X(ASPECT, 3) X(XP1, 4) X(YP1, 5) X(ZP1, 6)                    \
  X(ANGLSU, 7) X(kAngle, 8) /* the initial angle again */ X(RATE, 9) X(ANGMAX, 10)   \
  X(kXAxis, 11) X(kYAxis, 14) X(kZAxis, 17) /* unit vectors in body axes */           \
  X(CURFAC, 20) X(VESFAC, 21) X(THRFAC, 22) X(ZDRAG, 23)
namespace rlsu {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RLSU)
inline constexpr std::int32_t kFixedWords = 32;  // NIRLSU
// Word of entry j of column c (0 directions, 1 Cof1, 2 Cof2, 3 Cof6) of a table of d directions.
constexpr std::int64_t table_word(std::int64_t nirlsu, std::int64_t d, std::int32_t c,
                                  std::int64_t j) {
  return nirlsu + c * d + j;
}
}  // namespace rlsu

// --- KTHR and RTHR of a second-format thruster (THRU SYST DATA) ------------------------------
#define ORVA_SYSDB_KTHR2(X)                                                         \
  X(ITRTYP, 1) X(IFMOTH, 2) X(kActive, 3) X(ITMOD, 6) X(NDIR, 7) X(ILOSS, 8)        \
  X(EHLA, 9) X(NSPLS, 10) X(NKFWD, 11) X(NKREV, 12)                                \
  X(kFixedReals, 13) /* the real record's fixed words; its tables follow */        \
  X(kName, 14)       /* number of the identifier in namespace 18 */
namespace kthr2 {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KTHR2, kthr::kLayout)
inline constexpr std::int32_t kWords = 14;
}  // namespace kthr2
#define ORVA_SYSDB_RTHR2(X)                                                              \
  X(FTIME, 1) X(XTHR, 2) X(DIRTHR, 5) X(THRUST, 6) X(TRISE, 7) X(TCTHR, 8) X(TCAZ, 9)    \
  X(ANGVMAX, 10) X(FMIN, 11) X(FMAX, 12) X(DIAM, 14) X(PDRAT, 15) X(CTFWD, 16)           \
  X(CQFWD, 17) X(CTREV, 18) X(CQREV, 19) X(RPS, 22) /* present propeller speed */
namespace rthr2 {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RTHR2, rthr::kLayout)
inline constexpr std::int32_t kFixedWords = 22;
// Record length: the fixed words, three columns per table row, two per loss point.
constexpr std::int64_t words(std::int64_t nkfwd, std::int64_t nkrev, std::int64_t ndir,
                             std::int64_t nspls) {
  return kFixedWords + 3 * (nkfwd + nkrev + ndir) + 2 * nspls;
}
}  // namespace rthr2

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
constexpr std::int64_t forces(std::int64_t n) { return kElongations.position() + n; }
constexpr std::int64_t dampings(std::int64_t n) { return kElongations.position() + 2 * n; }
// The tensioner characteristic of N + 3 points: elongation, force, damping and stroke.
constexpr std::int64_t tensioner_table(std::int64_t n, std::int64_t t) {
  return 3 * n + 14 + (t - 1) * (n + 3);
}
}  // namespace fixed
namespace wire {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_WIRE, rcpl::fixed::kLayout)
constexpr std::int64_t guide_pair(std::int64_t j) { return kGuidePairs.position() + 2 * (j - 1); }
}  // namespace wire
// Multiple wire coupling: local X, Y, Z of the end-2 coupling point.
inline constexpr std::int32_t kBranchEndPoint = 2;
// Fender coupling: the six initial positions of end 1's body, then end 2's.
constexpr std::int64_t fender_positions(std::int64_t n, std::int64_t end) {
  return 3 * n + 31 + 6 * (end - 1);
}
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
constexpr std::int64_t table(std::int64_t n, std::int64_t c, std::int64_t i) {
  return kTable.position() - 1 + (c - 1) * n + i;
}
constexpr std::int64_t extended(std::int64_t n, std::int64_t c, std::int64_t j) {
  return kTable.position() - 1 + 3 * n + (c - 1) * (n + 3) + j;
}
constexpr std::int64_t record_words(std::int64_t n) { return 7 * n + 26; }
}  // namespace elongation
namespace wire {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RCPL_WIRE_WORDS, words::kCommonLayout)
constexpr std::int64_t guide(std::int64_t i) { return kGuides.position() + 2 * (i - 1); }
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
constexpr std::int64_t time(std::int64_t i) { return kTimes.position() - 1 + i; }
constexpr std::int64_t rate(std::int64_t i, std::int64_t n) { return kTimes.position() - 1 + n + i; }
// The tank's X, Y, Z unit vectors (component c = 1..3), the orientation code and portion k.
constexpr std::int64_t axis(std::int64_t a, std::int64_t c, std::int64_t n) {
  return 2 * n + 12 + 3 * (a - 1) + (c - 1);
}
constexpr std::int64_t orientation(std::int64_t n) { return 2 * n + 25; }
constexpr std::int64_t portion(std::int64_t k, std::int64_t n) {
  return 2 * n + 26 + kPortionWords * (k - 1);
}
constexpr std::int64_t point_mass_words(std::int64_t n) { return 11 + 2 * n; }
constexpr std::int64_t tank_words(std::int64_t n, std::int64_t p) {
  return 25 + kPortionWords * p + 2 * n;
}
}  // namespace rtdm

// --- Turbine integer data: offsets from the body's KWTURB or KVTURB position q -----------------
// Horizontal axis, n elements per blade: n + 12 words (offsets 0 .. n + 11).
#define ORVA_SYSDB_KWTURB(X)                                                          \
  X(kRealStart, 0)     /* the real record's position (the body reader) */             \
  X(kAirfoilFile, 1)   /* the airfoil (aero-data) file, namespace 27 */               \
  X(kRegulatorFile, 3) /* the regulator configuration (control) file, namespace 27 */ \
  X(kBlades, 4)                                                                       \
  X(kElements, 5)                                                                     \
  X(kCouplingRef, 6) /* reference, namespace 24 */                                    \
  X(kCoupling, 7)    /* -1 until the coupling check puts the coupling's number */     \
  X(kZero, 8)                                                                         \
  X(kControlCode, 9) /* 0 internal regulators, 1 external controller */               \
  X(kControlZero, 10)                                                                 \
  X(kControllerFile, 11) /* external controller's configuration file, namespace 27 */ \
  X(kElementIds, 12)     /* element k at offset 11 + k, namespace 29 */
// Vertical axis, n rows of elements: n + 10 words.
#define ORVA_SYSDB_KVTURB(X)                                                     \
  X(kRealStart, 0)                                                               \
  X(kAirfoilFile, 1)                                                             \
  X(kRegulatorFile, 3)                                                           \
  X(kBlades, 4)                                                                  \
  X(kRows, 5)                                                                    \
  X(kColumns, 6)                                                                 \
  X(kCouplingRef, 7) /* reference, namespace 24 */                               \
  X(kCoupling, 8)    /* 0 until the coupling check puts the coupling's number */ \
  X(kElementIds, 10) /* element k at offset 9 + k */
namespace kwturb {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_KWTURB)
constexpr std::int64_t int_words(std::int64_t n) { return n + 12; }
constexpr std::int64_t real_words(std::int64_t n) { return 3 * n + 2; }
}  // namespace kwturb
namespace kvturb {
ORVA_RECORD_LAYOUT_FROM0(kLayout, ORVA_SYSDB_KVTURB)
constexpr std::int64_t int_words(std::int64_t n) { return n + 10; }
constexpr std::int64_t real_words(std::int64_t n) { return 5 * n + 4; }
}  // namespace kvturb
// The real records (words from 1): horizontal axis, the radius, the cone angle (radians), then
// per element k of n its length, chord and twist (radians).
#define ORVA_SYSDB_RWTURB(X) \
  X(kRadius, 1)              \
  X(kCone, 2)                \
  X(kLengths, 3)
namespace rwturb {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RWTURB)
constexpr std::int64_t length(std::int64_t k) { return 2 + k; }
constexpr std::int64_t chord(std::int64_t k, std::int64_t n) { return 2 + n + k; }
constexpr std::int64_t twist(std::int64_t k, std::int64_t n) { return 2 + 2 * n + k; }
}  // namespace rwturb
// Vertical axis: PRANDT, R0, Z0 and the offset, then five columns of n rows.
#define ORVA_SYSDB_RVTURB(X) \
  X(PRANDT, 1)               \
  X(kRadius, 2)              \
  X(kHeight, 3)              \
  X(kOffset, 4)              \
  X(kElements, 5)
namespace rvturb {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RVTURB)
// Element k's column c (0 radius, 1 height, 2 offset, 3 chord, 4 twist in radians) of n rows.
constexpr std::int64_t element(std::int64_t c, std::int64_t k, std::int64_t n) {
  return 4 + c * n + k;
}
}  // namespace rvturb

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
// Offset of the tensioner's pretension; the rate of change, initial stiffness and stroke follow.
constexpr std::int64_t tensioner(std::int64_t m) { return 3 * m + 12; }
inline constexpr std::int32_t kRateFromPretension = 1;
inline constexpr std::int32_t kStiffnessFromPretension = 2;
inline constexpr std::int32_t kStrokeFromPretension = 3;
// The target and current pretension and the time of their last update.
inline constexpr std::int32_t kTargetFromPretension = 4;
inline constexpr std::int32_t kCurrentFromPretension = 5;
inline constexpr std::int32_t kUpdateFromPretension = 6;
// The current stroke position of a tensioner, and the current length of a heave compensator,
// from the same place.
inline constexpr std::int32_t kStrokePositionFromPretension = 7;
inline constexpr std::int32_t kCompensatorLengthFromPretension = 12;
// From IP: the current paid-out length of a winch and the current length of a motion control.
inline constexpr std::int32_t kPaidOutLength = 7;
inline constexpr std::int32_t kMotionControlLength = 10;
}  // namespace rcpt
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

// --- KELM: integer record of a positioning element -----------------------------------------
#define ORVA_SYSDB_KELM(X)                                                       \
  X(ITYELM, 1) /* element type */ X(NPTH, 4) X(NPTV, 5) X(IMODE, 6) /* initialisation */ \
  X(NSEGM, 10) X(NBUOY, 12)
namespace kelm {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_KELM)
// Element types.
inline constexpr std::int32_t kForceElongation = 1;
inline constexpr std::int32_t kBerthingFender = 2;
inline constexpr std::int32_t kCatenaryCharacteristic = 3;
inline constexpr std::int32_t kFirstCatenaryLine = 4;
inline constexpr std::int32_t kLastCatenaryLine = 6;
inline constexpr std::int32_t kBumper = 7;
// Words behind the segment and buoy data of a catenary line.
constexpr std::int64_t ip1_word(std::int64_t nsegm, std::int64_t nbuoy) {
  return 4 * nsegm + nbuoy + 14;
}
constexpr std::int64_t neltot_word(std::int64_t nsegm, std::int64_t nbuoy) {
  return 4 * nsegm + nbuoy + 15;
}
constexpr std::int64_t icpro_word(std::int64_t nsegm, std::int64_t nbuoy) {
  return 4 * nsegm + nbuoy + 16;
}
}  // namespace kelm

// --- RELM: real record of a catenary line ---------------------------------------------------
#define ORVA_SYSDB_RELM(X)                                                \
  X(kPretension, 4)                                                       \
  X(kDirection, 5)     /* horizontal direction of the line (radians) */   \
  X(kVerticalAngle, 6) /* of a force-elongation element */                \
  X(kGivenDistance, 7) /* horizontal distance given in place of tension */ \
  X(kWinchRunLength, 8) /* XWINCH of a catenary line */                   \
  X(kFairlead, 9)      /* three coordinates, body axes */                 \
  X(kAnchor, 12)       /* three coordinates, global axes */               \
  X(kDistH, 15)        /* NPTH horizontal distances */                    \
  X(kElongationTable, 16) /* force-elongation element: ordinates, then abscissae */
namespace relm {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RELM)
// The characteristic tables follow one another from kDistH.
constexpr std::int64_t distv_word(std::int64_t npth) { return npth + 15; }
constexpr std::int64_t force_word(std::int64_t npth, std::int64_t nptv) { return npth + nptv + 15; }
constexpr std::int64_t damp_word(std::int64_t npth, std::int64_t nptv) {
  return npth + nptv + npth * nptv + 15;
}
constexpr std::int64_t ang_word(std::int64_t npth, std::int64_t nptv) {
  return npth + nptv + 2 * npth * nptv + 15;
}
constexpr std::int64_t thmin_word(std::int64_t npth, std::int64_t nptv) {
  return npth + nptv + 4 * npth * nptv + 17;
}
}  // namespace relm

// --- KELM words of a computed catenary line beside the ones above; the words that move with
// the segment and buoy counts are laid out by lines/catenary_record.h ---------------------------
#define ORVA_SYSDB_KELM_CATENARY(X)                                  \
  X(kWinchRun, 7)   /* IWIRUN; as read, plus ten times the profile code */ \
  X(kHlaExport, 8)  /* the line group's HLA EXPO flag */             \
  X(IBOTCO, 9)      /* 1: the line may lie on the seabed */          \
  X(kCurveWords, 11) /* sum over the segments of 2 NEA */
namespace kelm_catenary {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KELM_CATENARY, kelm::kLayout)
}  // namespace kelm_catenary

// --- Contact and docking elements: KELM/RELM of the force-elongation element and docking cone
// (kind 1), the berthing fender (kind 2) and the bumper (kind 7) ------------------------------
// Words every element kind but the bumper holds.
#define ORVA_SYSDB_KELM_ELEMENT(X)                               \
  X(kFailureMode, 2)   /* 0 no failure, 1 failure, 2 activation */ \
  X(kActiveAtStart, 3) /* 1 unless the element waits for activation */
#define ORVA_SYSDB_RELM_ELEMENT(X) X(kFailureTime, 1) X(kBreakingStrength, 2)
#define ORVA_SYSDB_KELM_ELONGATION(X)                           \
  X(kInterpolation, 7) /* INTPOM of force and damping, 1-4 */    \
  X(kCleared, 8)                                                 \
  X(kHlaExport, 9)
#define ORVA_SYSDB_RELM_ELONGATION(X)                                          \
  X(kDampingExponent, 3)                                                       \
  X(kConeFriction, 7)      /* docking cone: AMY; force-elongation element: 0 */ \
  X(kFrictionVelocity, 15) /* VEMIFI */
#define ORVA_SYSDB_KELM_FENDER(X)                                  \
  X(kStickFlag, 2)   /* 0 sticking, 1 sliding; 0 when read */      \
  X(kFirstCall, 5)   /* 0 until the first evaluation */            \
  X(kFenderModel, 6) /* 1 point, 2 roller */                       \
  X(kInterpolation, 7)                                             \
  X(kPointFixed, 8)  /* IFIX: 0 globally fixed, 1 fixed at body */ \
  X(kHlaExport, 9)                                                 \
  X(kContactState, 10) /* -2 never evaluated, -1 inactive, 0 active */ \
  X(kFreeFlag, 11)     /* 1: free at the last state update */
#define ORVA_SYSDB_RELM_FENDER(X)                                  \
  X(kDampingExponent, 3)                                           \
  X(kCleared, 4)                                                   \
  X(kSlidingFriction, 6)                                           \
  X(kStaticFriction, 7)                                            \
  X(kStiffness, 8)                                                 \
  X(kFenderPoint, 9)                                               \
  X(kPlanePoint, 12)                                               \
  X(kVelocityLimit, 15)                                            \
  X(kNormal, 16)                                                   \
  X(kRollerAxis, 19)                                               \
  X(kReferenceState, 22) /* the body's POSINI when read */          \
  X(kStickVector, 28)    /* three words, 0 when read */             \
  X(kPlaneX, 31)                                                   \
  X(kPlaneY, 34)                                                   \
  X(kHalfLengths, 37)
#define ORVA_SYSDB_KELM_BUMPER(X) X(kInterpolation, 5) X(kHlaExport, 6)
#define ORVA_SYSDB_RELM_BUMPER(X)                     \
  X(kDampingExponent, 3)                              \
  X(kBodySegment, 4)  /* ends 1 and 2, body axes */   \
  X(kVelocityLimit, 10)                               \
  X(kEarthSegment, 11) /* ends 1 and 2, global axes */ \
  X(kNormalForce, 17) /* of the last call, 0 when read */
namespace kelm {
ORVA_RECORD_LAYOUT_OF(kElementLayout, ORVA_SYSDB_KELM_ELEMENT, kLayout)
// Every contact element's integer record.
inline constexpr std::int32_t kContactWords = 30;
// IMODE of a force-elongation element that is a docking cone.
inline constexpr std::int32_t kDockingCone = 4;
namespace elongation {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KELM_ELONGATION, kelm::kLayout)
}
namespace fender {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KELM_FENDER, kelm::kLayout)
}
namespace bumper {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_KELM_BUMPER, kelm::kLayout)
}
}  // namespace kelm
namespace relm {
ORVA_RECORD_LAYOUT_OF(kElementLayout, ORVA_SYSDB_RELM_ELEMENT, kLayout)
namespace elongation {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RELM_ELONGATION, relm::kLayout)
}
namespace fender {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RELM_FENDER, relm::kLayout)
// The characteristic of N points: distances, forces and dampings behind the fixed words.
inline constexpr std::int32_t kTableBase = 38;
constexpr std::int64_t record_words(std::int64_t n) { return 3 * n + kTableBase; }
}  // namespace fender
namespace bumper {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RELM_BUMPER, relm::kLayout)
inline constexpr std::int32_t kTableBase = 17;
constexpr std::int64_t record_words(std::int64_t n) { return 3 * n + kTableBase; }
}  // namespace bumper
}  // namespace relm

// --- Docking cone table: N points at each of A axial stations, in the element's RELM (base 15;
// a force-elongation element is the case A = 1) and the docking cone coupling's RCPL (base 14).
namespace cone {
inline constexpr std::int32_t kElementBase = 15;
inline constexpr std::int32_t kCouplingBase = 14;
struct Layout {
  std::int64_t n, a, base;
  constexpr std::int64_t s() const { return a * (3 * n + 1); }
  constexpr std::int64_t radial(std::int64_t c, std::int64_t j) const {
    return base + n * (c - 1) + j;
  }
  constexpr std::int64_t station(std::int64_t c) const { return n * a + base + c; }
  constexpr std::int64_t force(std::int64_t c, std::int64_t j) const {
    return n * a + a + base + n * (c - 1) + j;
  }
  constexpr std::int64_t damping(std::int64_t c, std::int64_t j) const {
    return 2 * n * a + a + base + n * (c - 1) + j;
  }
  // The coupling's friction coefficient; the element leaves this word unwritten.
  constexpr std::int64_t friction() const { return s() + base + 1; }
  // The same word of a force-elongation element: its zero-elongation length.
  constexpr std::int64_t zero_length() const { return friction(); }
  constexpr std::int64_t radmax() const { return s() + base + 2; }
  constexpr std::int64_t direction() const { return s() + base + 3; }  // three words
  // The wall slope dR/dZ between stations c - 1 and c (c = 2..A), behind the three direction
  // words; station 1 has no slope word.
  constexpr std::int64_t slope(std::int64_t c) const { return s() + base + 4 + c; }
  constexpr std::int64_t words() const { return s() + base + 4 + a; }
};
}  // namespace cone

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

// --- Current-condition record (IPDMS entry ICURPA, ISYS word NIDRLF words each) -------------
#define ORVA_SYSDB_CURCON(X)                                      \
  X(NLEV, 5)      /* number of profile levels */                  \
  X(kProfile, 6)  /* start of the profile in RCURPA, from 1 */    \
  X(kSource, 7)   /* kFromFile, or anything else for a profile */ \
  X(kFileName, 8) /* file name, four characters to a word */
namespace curcon {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_CURCON)
inline constexpr std::int32_t kRecordWords = isys::NIDRLF.position();  // ISYS word holding the length
inline constexpr std::int32_t kFromFile = 1;
// Start in the integer view of condition c's record.
constexpr std::int64_t record_start(std::int64_t first, std::int64_t nwords, std::int64_t c) {
  return first + nwords * (c - 1);
}
}  // namespace curcon

// --- IIRWAV: integer record of an irregular sea state, kRecordWords words per sea state ------
#define ORVA_SYSDB_IIRWAV(X)                                                    \
  X(kWindSpectrum, 5)       /* wind-sea spectrum code */                        \
  X(kWindSpreading, 6)      /* wind-sea spreading code */                       \
  X(kSwellSpectrum, 7)      /* swell spectrum code, 0 without swell */          \
  X(kSwellSpreading, 8)     /* swell spreading code */                          \
  X(kNumericFrequencies, 9) /* frequencies of a numerically given wind sea */   \
  X(kWindStart, 11)         /* position in WAVSP1 of the wind-sea parameters */ \
  X(kSwellStart, 12)        /* position in WAVSP2 of the swell parameters */    \
  X(kWindDirections, 13)    /* number of wind-sea directions */                 \
  X(kSwellDirections, 14)   /* number of swell directions */
namespace iirwav {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_IIRWAV)
inline constexpr std::int32_t kRecordWords = 14;
// Wind-sea spectrum code of a numerically given (tabulated) spectrum; codes above it are none.
inline constexpr std::int32_t kNumericSpectrum = 100;
}  // namespace iirwav

// --- IREWAV: integer record of a regular-wave group, kRecordWords words per group -----------
// RREWAV holds from kFirst the N amplitudes, then the N periods, phases and directions.
#define ORVA_SYSDB_IREWAV(X)                                                        \
  X(kComponents, 5) /* N, components of the group */                                \
  X(kFirst, 6)      /* position in RREWAV of the group's first word */
namespace irewav {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_IREWAV)
inline constexpr std::int32_t kRecordWords = 7;
}  // namespace irewav

// --- IWINPA and RWINPA: the records of a wind state -----------------------------------------
// IWINPA: kRecordWords words per state. Types 11-13 keep the numbers of their files in the
// file-name namespace from kFirstFile.
#define ORVA_SYSDB_IWINPA(X)                                                              \
  X(kFirstFile, 1) /* files: type 11 the wind file, 12 u, v, w, 13 the two files */       \
  X(kType, 5)                                                                             \
  X(kLevels, 6)       /* types 10 and 12: profile levels */                               \
  X(kGridX, 7)        /* grid points along, across and vertically */                      \
  X(kGridY, 8)                                                                            \
  X(kGridZ, 9)                                                                            \
  X(kSlices, 10)      /* types 12 and 13: slices kept in memory; type 10: -999 */
namespace iwinpa {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_IWINPA)
inline constexpr std::int32_t kRecordWords = 16;
}  // namespace iwinpa
// RWINPA: ISYS word kWindStationReals words per state; types 10 and 12 add kLevelWords words
// per profile level from kFirstLevel.
#define ORVA_SYSDB_RWINPA(X)                                                               \
  X(kDirection, 1) /* radians */                                                           \
  X(kReferenceHeight, 2)                                                                   \
  X(kProfileExponent, 3)                                                                   \
  X(kVelocity, 4)                                                                          \
  X(kTypeParameter, 5) /* 1-3 turbulence length, 4 stability, 6 layer thickness */        \
  X(kDragCoefficient, 6)                                                                   \
  X(kFrequencyParameter, 7) /* type 6 */                                                   \
  X(kMeanVelocity, 8)       /* types 10 and 12; type 10: then lateral and vertical */      \
  X(kDomainBorder, 11)      /* x, y, z */                                                  \
  X(kSpacing, 14)           /* x, y, z */                                                  \
  X(kFirstLevel, 17)        /* height, mean-velocity, u, v and w factors */
namespace rwinpa {
ORVA_RECORD_LAYOUT(kLayout, ORVA_SYSDB_RWINPA)
inline constexpr std::int32_t kFixedWords = 16;
inline constexpr std::int32_t kLevelWords = 5;
}  // namespace rwinpa

// --- General lines: the sections of arrays 74 and 75, the line record, the key blocks ---------
namespace gline {
// Sections A1..A15 of the integer data and B1..B8 of the real data, in offset-table order.
inline constexpr std::int32_t kIntegerSections = 15;
inline constexpr std::int32_t kRealSections = 8;
// Header (A1): the record length of the cross-section table handed to the cable solver, the
// work-area factors S2 (freedoms per node) and S3, and the word handed to KEYGLD.
#define ORVA_SYSDB_GLHEAD(X) \
  X(kCrossSectionRecordLength, 1) X(kS2, 2) X(kS3, 3) X(kKeygldArgument, 4)
ORVA_RECORD_LAYOUT(kHeaderLayout, ORVA_SYSDB_GLHEAD)
// Line record (A2), kRecordWords words per line.
#define ORVA_SYSDB_GLREC(X)                                                      \
  X(kFirstSegment, 1) /* position of the first segment in A3 */                   \
  X(kSegments, 2)                                                                 \
  X(kLineNodes, 3)  /* line nodes the line uses */                                \
  X(kElements, 4)   /* cable elements + nodal components + bottom nodes */        \
  X(kNodalItems, 5)                                                               \
  X(kFeNodes, 6)                                                                  \
  X(kDofs, 7)                                                                     \
  X(kZeroFirst, 8)     /* written 0 by KEYGLD */                                  \
  X(kEquations, 9)     /* assembly control word 11 */                             \
  X(kMatrixLength, 10) /* assembly control word 12 */                             \
  X(kZeroSecond, 11)   /* written 0 by KEYGLD */                                  \
  X(LCUR, 21)          /* current on the line: 1 profile, -1 relative to the nodes, 0 none */ \
  X(NCUR, 22)          /* current levels (or nodes) the current arrays hold */     \
  X(kBottomNodes, 23)                                                             \
  X(kCableElements, 24)                                                           \
  X(kConnectivity, 25) /* length of the element-to-node list */
ORVA_RECORD_LAYOUT(kRecordLayout, ORVA_SYSDB_GLREC)
inline constexpr std::int32_t kRecordWords = 25;
// Node kinds (A9 word 1) and item kinds (A12 word 1).
inline constexpr std::int32_t kAttachedNode = 1;
inline constexpr std::int32_t kNodalComponent = 0;
inline constexpr std::int32_t kCableSection = 1;
// Words of the three key blocks of a line that name its arrays in the work areas.
#define ORVA_SYSDB_GLKEY1(X)                                              \
  X(kLineBodies, 1) /* node and body type per line body */                \
  X(kCableElementFlags, 2) /* NCS words, cleared at set-up */             \
  X(kElementCrossSections, 3) /* NCS words */                             \
  X(kEquationOfDof, 4)                                                    \
  X(kFixedDofs, 5)                                                        \
  X(kMnpc, 6) /* element-to-node list */                                  \
  X(kSpringRecords, 7) /* freedom, nodal component, element per spring */ \
  X(kStageIntegers, 8) /* maxit, idiag, incmet of both analysis stages */ \
  X(kForceDofs, 9) /* freedom of each specified force */                  \
  X(kLineNodeMap, 10) /* finite-element node of each local line node */   \
  X(kUsedNodes, 11)   /* global line node of each local one */            \
  X(kElementKinds, 12) /* kind and number within the kind per element */  \
  X(kBottomElements, 13) /* bottom-contact element of each node */        \
  X(kMpmnpc, 14)                                                          \
  X(kMpndof, 15)                                                          \
  X(kDofStatus, 16)                                                       \
  X(kMpmceq, 17)                                                          \
  X(kMpar, 18) /* the 50-word assembly control array */                   \
  X(kSkyline, 19)
ORVA_RECORD_LAYOUT(kKey1Layout, ORVA_SYSDB_GLKEY1)
#define ORVA_SYSDB_GLKEY2(X)                                                        \
  X(kElementLengths, 1) X(kLineLengths, 2) /* per element, per segment */           \
  X(kLineNodeCoordinates, 3) X(kElementLoads, 4) /* three per element */          \
  X(kControlReals, 5) X(kIncrementReals, 6) /* of both analysis stages */          \
  X(kCurrentLevels, 7) X(kCurrentX, 8) X(kCurrentY, 9) X(kCurrentZ, 10)
ORVA_RECORD_LAYOUT(kKey2Layout, ORVA_SYSDB_GLKEY2)
#define ORVA_SYSDB_GLKEY3(X)                                                        \
  X(kCoordinates, 1) X(kSecondCoordinates, 4) /* three doubles per node each */     \
  X(kEndForces, 2) /* six per element */ X(kForceValues, 3)                         \
  X(kConstraintCoefficients, 5)                                                     \
  X(kResidual, 7) X(kSkylineMatrix, 8) X(kStartVector, 9) X(kInitialImbalance, 10)  \
  X(kSpringTables, 6) /* the common areas, words 6-10, the same for every line */
ORVA_RECORD_LAYOUT(kKey3Layout, ORVA_SYSDB_GLKEY3)
inline constexpr std::int32_t kMparWords = 50;
// One analysis stage's words in the stage arrays (kStageIntegers, kIncrementReals,
// kControlReals): its integers, its load increments and its control reals.
#define ORVA_SYSDB_GLSTAGE_INT(X) X(MAXIT, 1) X(IDIAG, 2) X(INCMET, 3)
ORVA_RECORD_LAYOUT(kStageIntegerLayout, ORVA_SYSDB_GLSTAGE_INT)
inline constexpr std::int32_t kStageIntegerWords = 3;
#define ORVA_SYSDB_GLSTAGE_INCR(X)                                                    \
  X(kIncrementStart, 1) /* the first increment */ X(kIncrementTolerance, 2)          \
  X(kIncrementMin, 3) X(kIncrementMax, 4)
ORVA_RECORD_LAYOUT(kStageIncrementLayout, ORVA_SYSDB_GLSTAGE_INCR)
inline constexpr std::int32_t kStageIncrementWords = 4;
#define ORVA_SYSDB_GLSTAGE_CTRL(X) X(COFAC, 1) X(VAFAC, 2) X(IPRED, 3) X(PRED, 4) X(ASTIF, 5)
ORVA_RECORD_LAYOUT(kStageControlLayout, ORVA_SYSDB_GLSTAGE_CTRL)
inline constexpr std::int32_t kStageControlWords = 5;
// Position in the key blocks of word w of block `block` (1-3) of line k, blocks of `width` words.
constexpr std::int64_t key_word(std::int64_t k, std::int32_t block, std::int32_t w,
                                std::int64_t width) {
  return 3 * width * (k - 1) + (block - 1) * width + w;
}

// What the general-line reader stores. Section numbers of the integer (A) and real (B) data.
#define ORVA_SYSDB_GLSECT_A(X)                                                           \
  X(kHeaderSection, 1) X(kLineSystemSection, 2) X(kLineTypeRefSection, 3)                \
  X(kEndRefSection, 4)                                                                   \
  X(kEndNodeSection, 5)    /* per segment end its line node */                           \
  X(kEndElementSection, 6) /* per segment end its element */                             \
  X(kComponentSection, 7) /* n and start offset s per component */                       \
  X(kBottomFlagSection, 8) X(kNodeSection, 9) X(kNodeBodyRefSection, 10)                 \
  X(kLineTypeSection, 11) X(kPartSection, 12) X(kPartRefSection, 13)                     \
  X(kComponentCopySection, 14) X(kLineNumberSection, 15)
ORVA_RECORD_LAYOUT(kReaderIntSections, ORVA_SYSDB_GLSECT_A)
#define ORVA_SYSDB_GLSECT_B(X)                                                         \
  X(kBottomSection, 1) X(kNodeCoordinateSection, 2) X(kCrossSectionSection, 3)          \
  X(kAxialStiffnessSection, 4) X(kSegmentLengthSection, 5)                              \
  X(kSpringTableSection, 6) /* per component its forces, then its coordinates */        \
  X(kThirdValueSection, 7) X(kToleranceSection, 8)
ORVA_RECORD_LAYOUT(kReaderRealSections, ORVA_SYSDB_GLSECT_B)
// Line-system record words the reader writes besides words 1 (first line) and 2 (lines).
#define ORVA_SYSDB_GLSYS(X)                                                              \
  X(kHlaExport, 12) X(LRELV, 13) X(INCMET_STA, 14) X(MAXINC_STA, 15) X(MININC_STA, 16) \
  X(INCMET_DYN, 17) X(MAXINC_DYN, 18) X(MINNC_DYN, 19) X(kIterationLimit, 20)
ORVA_RECORD_LAYOUT_OF(kLineSystemLayout, ORVA_SYSDB_GLSYS, kRecordLayout)
// Bottom record of a line system, kBottomWords reals.
#define ORVA_SYSDB_GLBOT(X)                                                                 \
  X(XBOT, 1) X(YBOT, 2) X(ZBOT, 3) X(XNBOT, 4) X(YNBOT, 5) X(ZNBOT, 6) X(BOTSTIF, 7)      \
  X(ZBLOAD, 8) X(kBottomZero, 9) X(RLFAC0, 10) X(RLFACF, 11) X(MAXLUMP, 12) /* a real */
ORVA_RECORD_LAYOUT(kBottomLayout, ORVA_SYSDB_GLBOT)
inline constexpr std::int32_t kBottomWords = 12;
// A line end's connection to a body: integer record and its result record (reals).
#define ORVA_SYSDB_GLCONN(X)                                                               \
  X(kConnectedSystem, 1) /* the line system */ X(kConnectedLine, 2) /* its line number */    \
  X(kConnectedElement, 3) X(kConnectedEnd, 4) X(kConnectedNode, 5)                          \
  X(kConnectedFrame, 6) /* 1: the node's coordinates were given in body axes */
ORVA_RECORD_LAYOUT(kConnectionLayout, ORVA_SYSDB_GLCONN)
#define ORVA_SYSDB_GLCONRES(X)                                                             \
  X(kEndTension, 1) X(kGlobalEndForce, 2) /* x, y, z */ X(kBodyEndForce, 5) /* x, y, z */ \
  X(kAttachmentPoint, 8) /* in body axes, input */
ORVA_RECORD_LAYOUT(kConnectionResultLayout, ORVA_SYSDB_GLCONRES)
inline constexpr std::int32_t kConnectionResultWords = 10;
// Tolerance record of a line system.
#define ORVA_SYSDB_GLTOL(X) X(TOLINC, 1) X(TOLNOR, 2)
ORVA_RECORD_LAYOUT(kToleranceLayout, ORVA_SYSDB_GLTOL)
// Cross-section record, kCrossSectionWords reals (the axial stiffness has an array of its own).
#define ORVA_SYSDB_GLCRS(X)                                                             \
  X(kWeightInAir, 1) X(kBuoyancy, 2) X(kTransverseDrag, 3) X(kTangentialDrag, 4)      \
  X(kStiffDiameter, 5) X(TENCAP, 6)
ORVA_RECORD_LAYOUT(kCrossSectionLayout, ORVA_SYSDB_GLCRS)
inline constexpr std::int32_t kCrossSectionWords = 6;
// Line node record (A9) and line part record (A12) codes.
inline constexpr std::int32_t kFreeNode = 0;
inline constexpr std::int32_t kFixedNode = -1;
inline constexpr std::int32_t kLocalCoordinates = 1;
inline constexpr std::int32_t kGlobalCoordinates = 0;
}  // namespace gline

// --- Reloading a saved state and starting the nonlinear panel correction --------------------
// Arrays of the data base these routines read besides the ones above.
#define ORVA_SYSDB_IPDMS_RELOAD(X)                                               \
  X(kIdMap, 15)              /* the identifier map in its storage layout */      \
  X(kNbcBlocks, 168)         /* one block per corrected body (real) */           \
  X(kDynamicRunSwitches, 650) /* the dynamic run's switches (integer) */
namespace ipdms_reload {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_IPDMS_RELOAD, ipdms::kLayout)
}  // namespace ipdms_reload

// The body geometry the analysis and export programs add to the data base they read.
#define ORVA_SYSDB_IPDMS_ANALYSIS(X)                                                       \
  X(kBodyCurves, 18)  /* IDCURV, NBDY + 1: body b's curves are IDCURV(b)..IDCURV(b+1)-1 */ \
  X(kCurvePoints, 19) /* IDPNT, curves + 1: the same for each curve's points */            \
  X(kGeometry, 23)    /* GEOM: x, y, z of each point (real) */
namespace ipdms_analysis {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_IPDMS_ANALYSIS, ipdms::kLayout)
}  // namespace ipdms_analysis

// Words of ISYS the static program's frame sets or hands on (the others are named above).
#define ORVA_SYSDB_ISYS_STATIC(X)                                                     \
  X(kStaticWorkLength, 133) /* length of the work array 672 */                        \
  X(kCoupledAnalysis, 223) /* 1: the file comes from a coupled analysis */
namespace isys_static {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_ISYS_STATIC, isys::kLayout)
}  // namespace isys_static

// Words of ISYS that the writer of the initial-condition file sets.
#define ORVA_SYSDB_ISYS_SAVED(X)                                                 \
  X(kBodySystem, 16) /* 1: a body needs the body-system model (the readers set it) and */ \
                     /* the static program saved it; < 0: the saving run failed */      \
  X(kStaticRunDate, 106)  /* year, month, day, hour, minute */                   \
  X(kStaticLinkDate, 165) /* the same five words */                              \
  X(kStaticVersion, 186)  /* major, minor, patch */                              \
  X(kDynamicLinkDate, 171) /* the dynamic program's: five words and a zero */     \
  X(kDynamicVersion, 189)  /* major, minor, patch */
namespace isys_saved {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_ISYS_SAVED, isys::kLayout)
inline constexpr std::int32_t kBodySystemSaved = 1;
inline constexpr std::int32_t kDateWords = 5;
inline constexpr std::int32_t kVersionWords = 3;
// Words of ISYS the reader needs.
inline constexpr std::int32_t kWordsRead = kStaticVersion.position() + kVersionWords - 1;
}  // namespace isys_saved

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
// Word of column c (0 the direction, 1..6 WI1..WI6) at direction k of M.
constexpr std::int64_t word(std::int64_t c, std::int64_t k, std::int64_t m) {
  return kDirections.position() + c * m + k - 1;
}
constexpr std::int64_t words(std::int64_t m) { return kDirections.position() - 1 + kColumns * m; }
}  // namespace wico

// --- WADD: the older wave drift damping over N periods: seven columns of N words ------------
// (periods, WADD1 .. WADD6; WADD3 .. WADD6 are zero).
namespace wadd {
inline constexpr std::int32_t kColumns = 7;
constexpr std::int64_t word(std::int64_t c, std::int64_t j, std::int64_t n) {
  return (c - 1) * n + j;
}
}  // namespace wadd

// One name per word: the lists that name the words of one record never share a position.
#define ORVA_SYSDB_POSITION(name, position, ...) ::orva::layout::Word{#name, position},
namespace one_name {
inline constexpr auto kIsys = std::to_array<layout::Word>(
    {ORVA_SYSDB_ISYS_ALL(ORVA_SYSDB_POSITION) ORVA_SYSDB_ISYS_READER(ORVA_SYSDB_POSITION)
         ORVA_SYSDB_ISYS_BODIES(ORVA_SYSDB_POSITION) ORVA_SYSDB_ISYS_STATIC(ORVA_SYSDB_POSITION)
             ORVA_SYSDB_ISYS_SAVED(ORVA_SYSDB_POSITION)});
static_assert(layout::distinct_positions(kIsys), "two names on one word of ISYS");
inline constexpr auto kKbdy = std::to_array<layout::Word>(
    {ORVA_SYSDB_KBDY(ORVA_SYSDB_POSITION) ORVA_SYSDB_KBDY_INTEGRATION(ORVA_SYSDB_POSITION)
         ORVA_SYSDB_KBDY_GROUPS(ORVA_SYSDB_POSITION) ORVA_SYSDB_KBDY_NBC(ORVA_SYSDB_POSITION)});
static_assert(layout::distinct_positions(kKbdy), "two names on one word of KBDY");
inline constexpr auto kIrbdy = std::to_array<layout::Word>(
    {ORVA_SYSDB_IRBDY(ORVA_SYSDB_POSITION) ORVA_SYSDB_IRBDY_GROUPS(ORVA_SYSDB_POSITION)});
static_assert(layout::distinct_positions(kIrbdy), "two names on one word of RBDY");
inline constexpr auto kIpdms = std::to_array<layout::Word>(
    {ORVA_SYSDB_IPDMS_ALL(ORVA_SYSDB_POSITION) ORVA_SYSDB_IPDMS_RELOAD(ORVA_SYSDB_POSITION)
         ORVA_SYSDB_IPDMS_ANALYSIS(ORVA_SYSDB_POSITION)});
static_assert(layout::distinct_positions(kIpdms), "two names on one data-base array");
}  // namespace one_name

}  // namespace orva::sysdb
