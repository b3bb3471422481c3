// Record layouts of the system data base, positioning family: positioning systems KDYN and
// RDYN, guidance and waypoints, thrusters, lifting surfaces, positioning elements (KELM, RELM).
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
  X(kThrusterBlocks, 39)  /* DYNA POSI CONT layout: the controlled thrusters' blocks */      \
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
// Words behind the segment and buoy data of a catenary line: the line's entry in the profile
// (or line-characteristics) array, its element count and its profile flag.
constexpr layout::word_t<kLayout> ip1_word(std::int64_t nsegm, std::int64_t nbuoy) {
  return layout::word_t<kLayout>::at(4 * nsegm + nbuoy + 14);
}
constexpr layout::word_t<kLayout> neltot_word(std::int64_t nsegm, std::int64_t nbuoy) {
  return layout::word_t<kLayout>::at(4 * nsegm + nbuoy + 15);
}
constexpr layout::word_t<kLayout> icpro_word(std::int64_t nsegm, std::int64_t nbuoy) {
  return layout::word_t<kLayout>::at(4 * nsegm + nbuoy + 16);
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
using word = layout::word_t<kLayout>;
// The characteristic tables follow one another from kDistH: NPTV vertical distances, then
// tension, damping, angle and stiffness tables of NPTH x NPTV words, then the axial stiffness,
// TMAX and THMIN.
constexpr word distv_word(std::int64_t npth) { return word::at(npth + 15); }
constexpr word force_word(std::int64_t npth, std::int64_t nptv) {
  return word::at(npth + nptv + 15);
}
constexpr word damp_word(std::int64_t npth, std::int64_t nptv) {
  return word::at(npth + nptv + npth * nptv + 15);
}
constexpr word ang_word(std::int64_t npth, std::int64_t nptv) {
  return word::at(npth + nptv + 2 * npth * nptv + 15);
}
constexpr word stiffness_word(std::int64_t npth, std::int64_t nptv) {
  return word::at(npth + nptv + 3 * npth * nptv + 15);
}
constexpr word axial_stiffness_word(std::int64_t npth, std::int64_t nptv) {
  return word::at(npth + nptv + 4 * npth * nptv + 15);
}
constexpr word thmin_word(std::int64_t npth, std::int64_t nptv) {
  return word::at(npth + nptv + 4 * npth * nptv + 17);
}
// Words from kDistH to the end of the angle table, in 64 bits for counts not yet checked.
constexpr std::int64_t through_angles(std::int64_t npth, std::int64_t nptv) {
  return npth + nptv + 3 * npth * nptv;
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
  X(kHalfLengths, 37)                                              \
  X(kTable, 39) /* the characteristic: N distances, forces, dampings */
#define ORVA_SYSDB_KELM_BUMPER(X) X(kInterpolation, 5) X(kHlaExport, 6)
#define ORVA_SYSDB_RELM_BUMPER(X)                     \
  X(kDampingExponent, 3)                              \
  X(kBodySegment, 4)  /* ends 1 and 2, body axes */   \
  X(kVelocityLimit, 10)                               \
  X(kEarthSegment, 11) /* ends 1 and 2, global axes */ \
  X(kNormalForce, 17) /* of the last call, 0 when read */ \
  X(kTable, 18)       /* the characteristic: N distances, forces, dampings */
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
inline constexpr std::int32_t kTableBase = kTable.position() - 1;
constexpr std::int64_t record_words(std::int64_t n) { return 3 * n + kTableBase; }
}  // namespace fender
namespace bumper {
ORVA_RECORD_LAYOUT_OF(kLayout, ORVA_SYSDB_RELM_BUMPER, relm::kLayout)
inline constexpr std::int32_t kTableBase = kTable.position() - 1;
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

namespace relm {
// The table of a force-elongation element (or docking cone) as words of its real record.
struct ConeWords {
  cone::Layout table;
  constexpr word radial(std::int64_t c, std::int64_t j) const {
    return word::at(table.radial(c, j));
  }
  constexpr word force(std::int64_t c, std::int64_t j) const { return word::at(table.force(c, j)); }
  constexpr word damping(std::int64_t c, std::int64_t j) const {
    return word::at(table.damping(c, j));
  }
  constexpr word zero_length() const { return word::at(table.zero_length()); }
};
constexpr ConeWords cone_words(std::int64_t n, std::int64_t a) {
  return {{n, a, cone::kElementBase}};
}
}  // namespace relm

}  // namespace orva::sysdb

#pragma pop_macro("ORVA_LAYOUT_CHECK")
