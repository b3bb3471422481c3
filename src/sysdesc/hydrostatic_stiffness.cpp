/*
 * Reads one body's hydrostatic stiffness in two scans of the input: the first finds the model and
 * the words it needs, the second stores and echoes the data. RESTIF builds one StiffnessRead per
 * call, which writes straight into the caller's results and the shared error count. Both scans
 * begin with two description lines and the model number. Model 1 then runs through loop(), which
 * hands sub-groups to matrix() or reference(); model 2 goes to hulls(), which loads the geometries
 * and installs them in the body system. A reader that succeeds leaves the card after its data
 * already read, and the next step starts from that card.
 */
#include "sysdesc/hydrostatic_stiffness.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "bodysystem/body_system.h"
#include "bodysystem/hull.h"
#include "cards/card_reader.h"
#include "geometry/exception_list.h"
#include "records/print_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "sysdesc/matrix_echo.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {

// Only the first four characters of each word on the card count.
const std::array<std::string, 4> kTable = {"LINESTIFMATR", "STIFDIAGVARI", "NONLSTIFDEFI",
                                           "STIFREFE    "};
constexpr std::int32_t kReference = 4;
// Six reference words plus the 36 of the 6 x 6 matrix.
constexpr std::int32_t kStifWords = 42;
constexpr std::int32_t kNameLength = 256;

// One hull's cards as read. The angles stay in degrees so that the echo shows the input; hulls()
// converts them when it builds the pose.
struct Hull {
  std::string type, name;
  std::array<float, 6> position{};  // x, y, z and the three angles in degrees
};

// State of one RESTIF call. The reference members are the caller's own variables, so whatever was
// set before an early return stays set.
class StiffnessRead {
 public:
  StiffnessRead(std::span<float> stif, std::span<std::int32_t> txstif, std::int32_t& istflg,
                std::int32_t& istmod, std::int32_t& nstif, std::int32_t ibdy, float rhow,
                std::int32_t ipass, std::int32_t ifile, std::int32_t lpu, std::int32_t& ierr)
      : stif_(stif),
        txstif_(txstif),
        istflg_(istflg),
        istmod_(istmod),
        nstif_(nstif),
        ibdy_(ibdy),
        rhow_(rhow),
        second_(ipass == 2),
        echo_(ifile >= 2),
        lpu_(lpu),
        ierr_(ierr) {}

  void first();
  void second();

 private:
  void loop();
  bool matrix();
  bool reference();
  void hulls();
  // Reads one text item of the next card with the item switches off; false on a faulty card.
  bool verbatim_card(std::string& text);

  View1<float> stif_;
  View1<std::int32_t> txstif_;
  std::int32_t& istflg_;
  std::int32_t& istmod_;
  std::int32_t& nstif_;
  std::int32_t ibdy_;
  float rhow_;
  bool second_;
  bool echo_;
  std::int32_t lpu_;
  std::int32_t& ierr_;
  // Guards against a second reference sub-group within one group. A second group for the same body
  // is caught by istflg_ instead, since this object is new in each call.
  bool reference_read_ = false;
};

// Sizing scan: stores the model number but no stiffness data. An invalid model costs one error and
// the rest of the group is skipped.
void StiffnessRead::first() {
  std::string line;
  for (int k = 0; k < 2; ++k) {
    if (!read_description_line(line, 60, "RESTIF", 300, lpu_, ierr_)) return;
  }
  FRCARD();
  std::int32_t istmod = 0;
  FRINT1(istmod);
  if (card_failed(ierr_)) return;
  istmod_ = istmod;
  if (istmod != 1 && istmod != 2) {
    --ierr_;
    FRSKIP(0);
    return;
  }
  if (istmod == 1) {
    FRSKIP(0);
    loop();
    return;
  }
  FRCARD();
  std::int32_t n = 0;
  FRINT1(n);
  if (card_failed(ierr_)) return;
  // Each hull has three cards: type, file name and position. With n = 2 six cards are passed, and
  // the FRCARD below reads the one after them. The product is formed in 64 bits so that a huge
  // count cannot overflow, and the end-of-file test stops such a count early. A zero or negative n
  // passes no cards; hulls() reports it in the second scan.
  for (std::int64_t k = 0; k < 3LL * n && !FREOF(); ++k) FRCARD();
  FRCARD();
}

void StiffnessRead::second() {
  PRILFD(2, lpu_);
  PRITEX("================================", lpu_);
  PRITEX("== HYDROSTATIC STIFFNESS DATA ==", lpu_);
  PRITEX("================================", lpu_);
  // Any value but 0 means that a group for this body was already begun, even one that failed, so a
  // repeated group is refused either way.
  if (istflg_ != 0) {
    FRSKIP(0);
    PRILFD(1, lpu_);
    write_line(lpu_, " *** ERROR, STIFFNESS DATA HAS BEEN PREVIOUSLY READ FOR THIS BODY");
    --ierr_;
    ERRMES("RESTIF", 8200, lpu_, ierr_);
    return;
  }
  // Set before anything is read, so each early return below leaves the body marked as begun.
  // matrix() and hulls() raise it to 1 on success.
  istflg_ = -1;
  if (echo_) {
    PRILFD(2, lpu_);
    PRITEX("HYDROSTATIC STIFFNESS DESCRIPTION - TXSTIF", lpu_);
    PRITEX("------------------------------------------", lpu_);
    PRILFD(1, lpu_);
  }
  std::string line;
  for (std::int32_t k = 0; k < 2; ++k) {
    if (!read_description_line(line, 60, "RESTIF", 400, lpu_, ierr_)) return;
    if (line.empty()) continue;
    // Each line takes 15 words: the first goes to words 1 to 15, the second to 16 to 30. An empty
    // line leaves its words untouched.
    pack_text(txstif_, 1 + 15 * k, line, 15);
    if (echo_) PRITEX(line, lpu_);
  }
  FRCARD();
  std::int32_t istmod = 0;
  FRINT1(istmod);
  if (card_failed(ierr_)) return;
  istmod_ = istmod;
  // Kept as 0 or 1 because it is also handed to PRIINT. A refused model is printed even when the
  // echo is off.
  const std::int32_t refused = istmod != 1 && istmod != 2 ? 1 : 0;
  if (refused != 0) --ierr_;
  if (echo_ || refused != 0) {
    PRILFD(2, lpu_);
    PRIINT("STIFFNESS MODEL", "ISTMOD", istmod, refused,
           istmod == 1 ? "LINEAR" : istmod == 2 ? "VOLUME INTEGRATION" : "", lpu_);
  }
  if (refused != 0) {
    FRSKIP(0);
    return;
  }
  FRCARD();
  if (istmod == 1) {
    loop();
  } else {
    hulls();
  }
}

// Works through the sub-groups of model 1 in both scans, in whatever order they come, until
// next_subgroup returns a status other than 0 or an empty card. It expects the card to examine to
// be current already.
void StiffnessRead::loop() {
  for (;;) {
    std::int32_t entry = 0;
    const std::int32_t status = next_subgroup(kTable, second_, entry, "RESTIF", 950, lpu_, ierr_);
    if (status == findid::kEndOfFile) return;
    if (status == findid::kEmptyCard) {
      // Counts one error and moves to the next card; without the read the same empty card would be
      // examined again.
      --ierr_;
      FRCARD();
      continue;
    }
    if (status != 0) return;
    // A number outside the table has no reader, so the error count is set to -999 rather than
    // lowered by one.
    if (entry < 1 || entry > kReference) {
      ierr_ = -999;
      ERRMES("RESTIF", 990, lpu_, ierr_);
      return;
    }
    // The words are reserved alike in both scans, however the second reads the sub-group, so
    // that the next body's data follow this body's reference and matrix.
    nstif_ = kStifWords;
    if (!second_) {
      FRSKIP(0);
      continue;
    }
    if (stif_.size() < kStifWords) {
      // The sizing pass left this body no stiffness words (a group before failed there).
      FRSKIP(0);
      PRILFD(1, lpu_);
      write_line(lpu_, " *** ERROR, NO ROOM FOR THE STIFFNESS DATA OF THIS BODY");
      --ierr_;
      ERRMES("RESTIF", 8400, lpu_, ierr_);
      return;
    }
    // Entry 4 goes to reference(), entries 1 to 3 to matrix(). A false result ends the group.
    if (!(entry == kReference ? reference() : matrix())) return;
  }
}

// Reads six cards, one matrix row each. A faulty card sets the flag back to -1, even if an earlier
// matrix had raised it to 1, yet returns true so that loop() goes on to the next sub-group.
bool StiffnessRead::matrix() {
  if (echo_) {
    PRILFD(2, lpu_);
    PRITEX("LINEAR STIFFNESS MATRIX", lpu_);
    PRITEX("-----------------------", lpu_);
    PRILFD(1, lpu_);
    write_line(lpu_, "     (F/L)       (F/L)       (F/L)       (F)         (F)         (F)");
    PRILFD(1, lpu_);
  }
  for (std::int32_t i = 1; i <= 6; ++i) {
    std::array<float, 6> row{};
    FRCARD();
    FRREA6(row[0], row[1], row[2], row[3], row[4], row[5]);
    if (card_failed(ierr_)) {
      istflg_ = -1;
      return true;
    }
    for (std::int32_t j = 1; j <= 6; ++j) {
      // The cards give rows but the store runs by columns: the element in row 1, column 2 is the
      // seventh of the matrix, word 13 of the 42.
      stif_(stiffness_record::kMatrix + column_matrix::element(i, j)) = View1{row}(j);
    }
    // Rows 4 to 6 are moments, so their units carry one length more than the column headings show.
    if (echo_) write_line(lpu_, matrix_row(i <= 3 ? "( )" : "(L)", 3, row));
  }
  istflg_ = 1;
  FRCARD();
  return true;
}

// Fills the first six words. The position goes directly into its words, while the angles pass
// through locals because the echo prints degrees and the store holds radians. A repeated sub-group
// or a faulty card returns false and so ends loop().
bool StiffnessRead::reference() {
  PRILFD(2, lpu_);
  PRITEX("----------------------------------", lpu_);
  PRITEX("-- REFERENCE FOR STIFNESS MODEL --", lpu_);
  PRITEX("----------------------------------", lpu_);
  if (reference_read_) {
    FRSKIP(0);
    PRILFD(1, lpu_);
    write_line(lpu_,
               " *** ERROR, STIFFNESS REFERENCE DATA HAS BEEN PREVIOUSLYREAD FOR THIS BODY");
    --ierr_;
    ERRMES("RESTIF", 8300, lpu_, ierr_);
    return false;
  }
  reference_read_ = true;
  float phi = 0.0f, theta = 0.0f, psi = 0.0f;
  FRCARD();
  FRREA6(stif_(1), stif_(2), stif_(3), phi, theta, psi);
  if (card_failed(ierr_)) return false;
  if (echo_) {
    PRIREA("GLOBAL X-REFERENCE", "XREF", stif_(1), 0, "(L)", lpu_);
    PRIREA("GLOBAL Y-REFERENCE", "YREF", stif_(2), 0, "(L)", lpu_);
    PRIREA("GLOBAL Z-REFERENCE", "ZREF", stif_(3), 0, "(L)", lpu_);
    PRIREA("ROTATION ABOUT GLOBAL X-AXIS", "PHI", phi, 0, "(DEG)", lpu_);
    PRIREA("ROTATION ABOUT GLOBAL Y-AXIS", "THETA", theta, 0, "(DEG)", lpu_);
    PRIREA("ROTATION ABOUT GLOBAL Z-AXIS", "PSI", psi, 0, "(DEG)", lpu_);
  }
  // Not reduced to one turn: 90 degrees is stored as about 1.571 and 450 degrees as about 7.854.
  stif_(4) = RAD(phi);
  stif_(5) = RAD(theta);
  stif_(6) = RAD(psi);
  FRCARD();
  return true;
}

bool StiffnessRead::verbatim_card(std::string& text) {
  FRCARD();
  std::string item(kNameLength, ' ');
  read_verbatim_item(item, kNameLength);
  if (card_failed(ierr_)) return false;
  text = std::string(trim(item));
  return true;
}

// Expects the card with the hull count to be current. All hull cards are read before the hull
// system is set up, so a faulty card returns with nothing to destroy. Loading goes on after a bad
// hull, so one run reports each hull that fails.
void StiffnessRead::hulls() {
  std::int32_t n = 0;
  FRINT1(n);
  if (card_failed(ierr_)) return;
  if (n < 1) {
    // The body would be left without restoring and the run would not know.
    PRILFD(1, lpu_);
    write_line(lpu_, " *** ERROR ***  NUMBER OF HULLS MUST BE AT LEAST 1, GIVEN : " + std::to_string(n));
    --ierr_;
    FRSKIP(0);
    return;
  }
  // The hulls' cards first, kept as they are read: the count sizes nothing before the file
  // has shown that it holds them.
  std::vector<Hull> read;
  for (std::int32_t k = 1; k <= n; ++k) {
    Hull h;
    if (!verbatim_card(h.type) || !verbatim_card(h.name)) return;
    std::array<float, 6>& p = h.position;
    FRCARD();
    FRREA6(p[0], p[1], p[2], p[3], p[4], p[5]);
    if (card_failed(ierr_)) return;
    read.push_back(std::move(h));
  }
  KVORLIN_FORCEMODEL_HULLSYSTEM system;
  std::int32_t before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
  system.INIT_KVORLIN_FORCEMODEL_HULLSYSTEM(n);
  std::int32_t failed = class_library_errors(before);
  for (std::int32_t k = 1; k <= n; ++k) {
    const Hull& h = View1{read}(k);
    const std::array<float, 6>& p = h.position;
    const Pose pose = {p[0], p[1], p[2], RAD(p[3]), RAD(p[4]), RAD(p[5])};
    before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
    std::int32_t status = 0;
    // If the set-up gave fewer than n hulls, the surplus ones are passed over rather than indexed
    // beyond the array.
    if (k <= system.hullArray().count()) {
      system.hullArray()(k).geometry().INIT_CHAR(h.type, h.name, pose, status);
    }
    std::int32_t errors = class_library_errors(before);
    if (status != 0 || errors > 0) {
      PRILFD(1, lpu_);
      write_line(lpu_, " *** ERROR ***  GEOMETRY OF HULL " + std::to_string(k) + " NOT LOADED, TYPE : " +
                           h.type);
      write_line(lpu_, "     FILE : " + h.name);
      // A bad status without a recorded exception still counts as one error; otherwise failed
      // could stay 0 and the model would be installed.
      if (errors == 0) errors = 1;
    }
    failed += errors;
  }
  // The body's model is touched only when the set-up and each load went through. failed is 0 here,
  // so assigning it anew below loses no earlier count.
  if (failed == 0) {
    KVORLIN_FORCEMODEL_HYDROSTATIC& model =
        KVORLIN_NEWORVA_MODULE::bodySystem().body(ibdy_).hydrostaticForceModel();
    before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
    model.SETMODEL_HULLINTEGRATION(system);
    model.SET_WATERDENSITY(static_cast<double>(rhow_));
    failed = class_library_errors(before);
  }
  ierr_ -= failed;
  if (failed == 0) istflg_ = 1;
  FRCARD();
  if (echo_) {
    PRILFD(2, lpu_);
    PRIINT("Total number of hulls", "Nh", n, 0, "", lpu_);
    for (std::int32_t k = 1; k <= n; ++k) {
      const Hull& h = View1{read}(k);
      PRILFD(2, lpu_);
      PRIINT("Hull nr. ", "idh", k, 0, "", lpu_);
      // The name comes from the loaded geometry where there is one, else from the card.
      const std::string name =
          k <= system.hullArray().count()
              ? system.hullArray()(k).geometry().geometryFileName().TOCHARS()
              : h.name;
      PRICHA("Geometry file name ", "FileNa", name, 0, lpu_);
      const View1<const float> p(h.position);
      PRIREA("LOCAL GEOMETRY X-POSITION", "XREF", p(1), 0, "(L)", lpu_);
      PRIREA("LOCAL GEOMETRY Y-POSITION", "YREF", p(2), 0, "(L)", lpu_);
      PRIREA("LOCAL GEOMETRY Z-POSITION", "ZREF", p(3), 0, "(L)", lpu_);
      PRIREA("ROTATION ABOUT X-AXIS", "PHI", p(4), 0, "(DEG)", lpu_);
      PRIREA("ROTATION ABOUT Y-AXIS", "THETA", p(5), 0, "(DEG)", lpu_);
      PRIREA("ROTATION ABOUT Z-AXIS", "PSI", p(6), 0, "(DEG)", lpu_);
    }
  }
  // Must follow the echo, which still takes file names from the system.
  system.DESTROY();
}

}  // namespace

// Leading blanks are ignored, so "  Error in X" counts and "Warning" does not, though both are
// taken out. Counting comes first because the removal empties the records it looks at. A negative
// `before` is treated as 0.
std::int32_t class_library_errors(std::int32_t before) {
  std::int32_t n = 0;
  const std::vector<EXCEPTION>& records = EXCEPTION_MOD::exception_module().list().records();
  for (std::size_t k = before > 0 ? static_cast<std::size_t>(before) : 0; k < records.size(); ++k) {
    const std::string_view message = records[k].GETMESSAGE();
    const std::size_t first = message.find_first_not_of(' ');
    if (first != std::string_view::npos && message.substr(first).starts_with("Error in")) ++n;
  }
  EXCEPTION_MOD::take_new_exceptions(before);
  return n;
}

void RESTIF(std::span<float> STIF, std::span<std::int32_t> TXSTIF, std::int32_t& ISTFLG,
            std::int32_t& ISTMOD, std::int32_t& NSTIF, std::int32_t IBDY, float RHOW,
            std::int32_t IPASS, std::int32_t IFILE, std::int32_t IUNIT, std::int32_t& ierr) {
  // Stays 0 for model 2 and for a group that fails before its first sub-group.
  NSTIF = 0;
  StiffnessRead read(STIF, TXSTIF, ISTFLG, ISTMOD, NSTIF, IBDY, RHOW, IPASS, IFILE, IUNIT, ierr);
  if (IPASS == 1) {
    read.first();
  } else {
    read.second();
  }
}

}  // namespace orva
