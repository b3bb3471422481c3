// Record layouts of the system data base, turbine and general-line family: the wind and
// vertical-axis turbines' records and the general lines' sections.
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

}  // namespace orva::sysdb

#pragma pop_macro("ORVA_LAYOUT_CHECK")
