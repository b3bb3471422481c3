// Record layouts of the system data base, system family: the system control array ISYS,
// the data base's array numbers IPDMS, the environment constants, the texts and file names,
// and the records of a per-object array (sysdb::record) that every family reads with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/record_layout.h"
#include "base/work_array.h"

// The lists below are checked once, in runadmin/sysdb_layout_check.cpp.
#pragma push_macro("ORVA_LAYOUT_CHECK")
#undef ORVA_LAYOUT_CHECK
#define ORVA_LAYOUT_CHECK ORVA_LAYOUT_CHECKED_ONCE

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

// --- Reloading a saved state and starting the nonlinear panel correction --------------------
// Arrays of the data base these routines read besides the ones above.
#define ORVA_SYSDB_IPDMS_RELOAD(X)                                               \
  X(kIdMap, 15)              /* the identifier map in its storage layout */      \
  X(kNbcBlocks, 168)         /* one block per corrected body (real) */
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

// --- ISYS words named beside the data base's own lists, by the run set-up, the integration
// and the static and post-processing programs (their layouts are made where they are used:
// dynarr::isys, postsys); listed here so that one check sees every name of a word of ISYS.
// Words of the system control array (data-base array 11) written by the equation layout.
#define ORVA_ISYS_EQUATIONS(X)                                                       \
  X(kLengthBm, 211)                                                               \
  X(kLengthBf, 212)                                                               \
  X(kMnpcEntries, 213)                                                            \
  X(kConstraintEqs, 214)                                                          \
  X(kLargestElement, 215)                                                         \
  X(kAssemblyLength, 216)                                                         \
  X(kSolverKind, 217) /* 1 skyline, 2 sparse */
// Words of the system control array that size the arrays of a time integration.
#define ORVA_ISYS_INTEGRATION(X)                                                      \
  X(kHistoryWords, 131)     /* array 669 */                                        \
  X(kSpareArrayWords, 132)  /* array 671: one word, read by nothing */             \
  X(kResampleWords, 133)    /* array 672, the work of a run or of the static program */ \
  X(kDpWords, 134)          /* array 676 */                                        \
  X(kRetardationWords, 135) /* array 690 */                                        \
  X(kLongestHistory, 136)   /* longest retardation history of a body, in steps */  \
  X(kCouplingFunctionWords, 210) /* array 713 */
// Words of the system control array that the static program's storage set-up writes.
#define ORVA_ISYS_STATIC(X) X(kDriftReference, 87) /* 1: every body has its own drift record */
// Words of array 11 that the post-processing program writes: its run date, link date and
// version numbers, beside the static and the dynamic program's.
#define ORVA_POSTSYS_WORDS(X)          \
  X(kRunDate, 118)  /* six words */   \
  X(kLinkDate, 177) /* six words */   \
  X(kVersion, 192)  /* three words */

}  // namespace orva::sysdb

#pragma pop_macro("ORVA_LAYOUT_CHECK")
