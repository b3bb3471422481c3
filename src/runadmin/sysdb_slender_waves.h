// Record layouts of the system data base, slender-element and wave family: slender elements
// and their depth tables, small bodies, diffracted waves, current, sea states and wind states.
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
// The wave point number of reference point t (from 1).
constexpr layout::word_t<kLayout> point(std::int64_t t) {
  return layout::word_t<kLayout>::at(kSourceBody.position() + t);
}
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
// The block word of channel component c: 1-3 velocity, 4-6 acceleration, 7 elevation; the
// word at position 0, which no record holds, for any other.
constexpr layout::word_t<kLayout> block_word(std::int32_t c) {
  using Word = layout::word_t<kLayout>;
  if (c >= 1 && c <= 3) return Word::at(kVelocityX.position() + c - 1);
  if (c >= 4 && c <= 6) return Word::at(kAccelerationX.position() + c - 4);
  return c == 7 ? kElevation : Word::at(0);
}
// The channel component of the block words from kVelocityX to kAccelerationZ, in order.
inline constexpr std::array<std::int32_t, 7> kBlockComponents = {1, 2, 3, 7, 4, 5, 6};
// Element of word 1 of point k's record, the body's records beginning at `start`.
constexpr std::int64_t record_start(std::int32_t start, std::int32_t k, std::int32_t words) {
  return start + static_cast<std::int64_t>(k - 1) * words;
}
}  // namespace kdwt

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

}  // namespace orva::sysdb

#pragma pop_macro("ORVA_LAYOUT_CHECK")
