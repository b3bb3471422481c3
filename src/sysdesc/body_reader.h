// The body data group: one body's header and sub-groups, dispatched through the 31-entry
// sub-group table, with the per-body bookkeeping in KBDY, RBDY and the system counters.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/views.h"
#include "runadmin/sysdb_body.h"
#include "sysdesc/reader_context.h"

namespace orva {

// Entries of the body sub-group table, in search order.
namespace body_entry {
enum : std::int32_t {
  kLocation = 1,
  kGeometry,
  kMass,
  kRetardation,
  kStiffness,
  kLinearDamping,
  kQuadraticDamping,
  kWaveTrf,
  kMotionTrf,
  kWindCoefficients,
  kLinearCurrent,
  kQuadraticCurrent,
  kHlaExport,
  kDriftForces,
  kRollTank,
  kSmallBody,
  kSpecifiedForce,
  kPositioning,
  kCurve,
  kSlender,
  kDriftDamping,
  kExternalForce,
  kQtf,
  kDiffractedTrf,
  kDiffractedExport,
  kComponents,
  kCouplingPoint,
  kWindTurbine,
  kNonlinearBuoyancy,
  kGenericControl,
  kVerticalTurbine,
  kCount = kVerticalTurbine
};
}  // namespace body_entry

// The 12-character keyword of table entry `entry` (1..31).
std::string_view body_keyword(std::int32_t entry);

// Positions and counts that run from body to body through one scan (reset at body 1).
struct BodyRunning {
  std::int32_t nspf = 0;                      // specified forces of the system so far
  std::int32_t nxfo = 0;                      // external forces
  std::int32_t nthr = 0;                      // thrusters of the earlier bodies
  std::int32_t ncpt = 0;                      // coupling points
  std::int32_t kspf = 1, rspf = 1;            // next free words of KSPF, RSPF
  std::int32_t kxfo = 1, rxfo = 1, xsto = 1;  // of KXFO, RXFO, the storage parameters
  std::int32_t kelm = 1, relm = 1;            // of KELM, RELM (advanced by the reader)
  std::int32_t kthr = 1, rthr = 1;            // of KTHR, RTHR (advanced by the reader)
  std::int32_t rcpt = 1;                      // of RCPT
  std::int32_t njnt = 0, rjnt = 1;            // joints read, next free word of RJNT
  std::int32_t nbc = 0;                       // bodies with the nonlinear buoyancy correction
  std::int32_t tdm = 1, rtdm = 1;             // of KTDM (ten words a record), RTDM
  std::int32_t qtf_column = 1;                // column data of the quadratic transfer functions
  std::int32_t slender_groups = 0;            // DIST ELEM FORC groups of the system
  std::int32_t slender_text = 1;              // text position of the next such group
  // The body's running slender-element positions in KDHF, RDHF, KDDC, RDDC and KDWA.
  std::int32_t kdhf = 1, rdhf = 1, kddc = 1, rddc = 1, kdwa = 1;
  // The positioning groups': element text slots and catenary lines used, the profile-store
  // words (summed in the sizing pass, placed in the reading pass), the largest node count of a
  // profile-saving line and the last body that had a catenary system.
  struct Positioning {
    std::int32_t element_slots = 0, lines = 0, largest_nodes = 0, catenary_body = 0;
    std::int64_t profile_words = 0;
    // Lifting surfaces of the system so far and the next free words of KLSU and RLSU.
    std::int32_t surfaces = 0, klsu = 1, rlsu = 1;
    // Waypoints of the DP guidance so far and the DP groups read in the scan.
    std::int32_t waypoints = 0, dp_groups = 0;
  } positioning;
};

// What a sub-group reader gets. In the first scan the records are a scratch record that
// nothing keeps and the text block and model arrays are empty views.
struct BodyGroupCall {
  ReaderContext& ctx;
  std::int32_t ibdy;
  std::int32_t entry;
  std::int32_t ibdtyp;
  std::int32_t imotin;
  // False when the group is read and echoed but nothing of it is kept (the body type decides).
  bool keep;
  sysdb::kbdy::Record<std::int32_t> kbdy;
  sysdb::irbdy::Record<std::int32_t> rbdy;
  View1<std::int32_t> text;
  View1<float> posini;  // the body's initial position (six words)
  BodyRunning& running;
  // The pass the reader reads in: the scan, or 1 when the input program reads the body back.
  std::int32_t pass = 1;
  // The object's texts of 30 words (SPEC FORC, EXTE FORC, DIST ELEM FORC: first and second).
  View1<std::int32_t> object_text1, object_text2;
  // The record the group fills in the second scan: the coupling point's KCPT record, the
  // turbine's integer record, the first-order diffraction record.
  View1<std::int32_t> record;

  // Model array `array` from the position held in the body's KBDY word `word`: where the
  // group stores its data in the second scan; empty in the first.
  View1<std::int32_t> ints_from(std::int32_t array, sysdb::kbdy::Word word) const;
  View1<float> reals_from(std::int32_t array, sysdb::kbdy::Word word) const;
  // Words first.. of the body's text block (two lines of 60 characters take 30 words).
  View1<std::int32_t> text_at(std::int32_t offset, std::int32_t nwords) const;
  // The same from the block's text `word`, k words on.
  View1<std::int32_t> text_at(layout::word_t<sysdb::body_texts::kLayout> word, std::int32_t nwords,
                              std::int32_t k = 0) const;
};

// What a sub-group reader reports for the bookkeeping. Each reader fills the items its group
// has; the body reader sums, raises and places them by the group's rule.
struct BodyGroupResult {
  // Words of the group's data in its model array (the cumulative rule places the later bodies
  // by them), and in a second array: KRETF of RETA FUNC, KDWA of SMAL BODY HYDR and DIST ELEM
  // FORC, RCPT of COUP POIN, the integer words of EXTE FORC and of the turbines.
  std::int64_t words = 0;
  std::int64_t words2 = 0;
  // Transfer functions and coefficient tables.
  std::int32_t directions = 0, frequencies = 0, directions2 = 0, frequencies2 = 0;
  std::int32_t symmetry = 0;
  std::int32_t mode = 0;     // QUAD TRAN FUNC mode; WAVE DRIF DAMP format code
  std::int32_t model = 0;    // ISTMOD of HYDR STIF DATA; model word of WAVE DRIF DAMP
  std::int32_t further = 0;  // third dimension item of QUAD CURR COEF; RETRAN's further result
  std::int64_t work1 = 0, work2 = 0;  // work sizes (ISYS words 85, 86 are raised to them)
  std::int32_t columns = 0;           // column count of the quadratic transfer functions
  // BODY MASS DATA.
  std::int32_t gravity = 0, added_mass_kind = 0, tdm_groups = 0, tdm_flag = 0;
  std::int64_t tdm_words = 0, tdm_size = 0, tdm_max = 0;
  // RETA FUNC: largest values of one element, number of elements.
  std::int32_t largest = 0, elements = 0;
  // SMAL BODY HYDR: NDEPTH, ISOIL, NDFRIC, NDCAP, IDREF.
  std::array<std::int32_t, 5> small_body{};
  // SPEC FORC: components of the force.
  std::int32_t components = 0;
  // POSI SYST DATA: elements, thrusters, lift-and-drag surfaces, the two result words; the
  // integer and real words of elements, positioning system and thrusters; three sizes.
  struct Positioning {
    std::int32_t elements = 0, thrusters = 0, surfaces = 0, result1 = 0, result2 = 0;
    std::int64_t kelm = 0, relm = 0, kdyn = 0, rdyn = 0, kthr = 0, rthr = 0;
    std::int64_t size95 = 0, size96 = 0, size148 = 0;
  } positioning;
  // DIST ELEM FORC: elements, depth groups, depth words, co-simulation flag, wave particle
  // model, aerodynamic counter.
  struct Slender {
    std::int32_t elements = 0, depth_groups = 0, depth_words = 0, cosim = 0, particle_model = 0;
    std::int32_t aerodynamic = 0;
  } slender;
  // EXTE FORC: real words, storage words, further integer words (integer words in words2).
  std::int64_t xfo_reals = 0, xfo_storage = 0, xfo_further = 0;
  // COUP POIN: the three names (32 characters each; the second and third are registered when
  // the point's record words 5 and 7 ask for them).
  std::array<std::string, 3> names;
  // WIND TURB SPEC: the external controller's class name (256 characters, blank unless EXTC),
  // kept in the body's text block. NONL BUOY CORR: test-print amount and the reader's own
  // status (below 0: the group failed; the body reader counts it).
  std::string file_name;
  std::int32_t test_print = 0;
  // The group stopped on a counted input error in the second scan: it is placed by the words
  // the first scan counted, without comparing.
  bool failed = false;
  std::int32_t status = 0;
};

using BodyGroupReader = std::function<void(BodyGroupCall& call, BodyGroupResult& result)>;

// One reader per table entry (index entry - 1); `newer_drift_damping` reads the newer format of
// WAVE DRIF DAMP where the entry's reader left the card reader. Entries the body reader handles
// itself (BODY GEOM DATA, HLA EXPO, ROLL DAMP TANK, CURV DATA, BODY COMP) are not called.
struct BodyGroupReaders {
  std::array<BodyGroupReader, body_entry::kCount> entry;
  BodyGroupReader newer_drift_damping;
};
// The readers built so far; the others hand the sub-group to read_group_not_built.
BodyGroupReaders default_body_group_readers();

// Reads one BODY DATA SPEC group (its keyword card read) as body IBDY in the scan of `ctx`.
// ctx.iprog: 1 the input program, 2 the static program. Leaves the first card after the body
// current; the status is ctx's error count.
void REBODY(ReaderContext& ctx, std::int32_t IBDY,
            const BodyGroupReaders& readers = default_body_group_readers());

// The top-level reader's entry for BODY DATA SPEC.
GroupReader body_group_reader(const BodyGroupReaders& readers = default_body_group_readers());

}  // namespace orva
