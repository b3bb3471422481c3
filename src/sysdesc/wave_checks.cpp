/*
 * Checks wave data in which one body's record names another body, and reports faults on the print
 * unit. For a diffracted-wave application, the name in the record is resolved to a body number,
 * which is written back into KDWA, and the record's reference points are then looked up among that
 * source body's transfer-function records. ApplicationCheck holds the shared arrays and both
 * steps; source has to run before point, which needs the number it returns. CKDWAA stops at the
 * first fault, while CKEWAA counts faults and goes on. CKDRDA stands apart and compares two words
 * of each body's IRBDY record.
 */
#include "sysdesc/wave_checks.h"

#include <string>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "records/keyed_records.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_slender_waves.h"

namespace orva {
namespace {

namespace kb = sysdb::kbdy;
namespace kw = sysdb::kdwa;
namespace kt = sysdb::kdwt;

// Fault labels of the application checks.
enum Fault : std::int32_t {
  // These values are printed as the label in the ERRMES text, so renumbering them changes the
  // output.
  kNoSuchBody = 1,
  kNoTransferFunctions = 2,
  kPointNotFound = 3,
  kComponentMissing = 4,
  kTooManyPoints = 5,
};

// A message of the checks: a blank line, then the text in its 70-character line after one
// blank column.
void message(std::int32_t lpu, std::string_view text) {
  // The count covers the blank line and the text line written below and has to change with them.
  PGCHCK(2);
  write_line(lpu, "");
  write_line(lpu, Line().x(1).a(pad(text, 70)).str());
}

// The width of 4 supplies the blanks in front of the number, so callers add none: point 9 after
// "point" prints as "point   9".
std::string point_text(std::int32_t point) { return fmt_i(point, 4); }

// The checks of one application record at position q; `report` takes each fault and returns
// false to stop.
class ApplicationCheck {
 public:
  ApplicationCheck(std::int32_t nbdy, std::int32_t nikbdy, std::span<const std::int32_t> ikbdy,
                   std::span<std::int32_t> kdwa, std::int32_t nikdwt,
                   std::span<const std::int32_t> kdwt, std::int32_t lpu)
      : nbdy_(nbdy),
        nikbdy_(nikbdy),
        ikbdy_(ikbdy),
        kdwa_(kdwa),
        nikdwt_(nikdwt),
        kdwt_(kdwt),
        lpu_(lpu) {}

  // Finds the source body of the record at q for body ibdy and stores its number. 0 when a
  // fault was reported (fault set), -1 when the identifier map failed (status set).
  std::int32_t source(std::int32_t ibdy, std::int32_t q, Fault& fault, std::int32_t& status) {
    // The record's words up to the source body's.
    const auto rec = layout::record_view(
        kw::kLayout, kdwa_.subview(q, layout::word_index(1, kw::kSourceBody), status));
    if (rec.empty()) return -1;
    // Both names are compared as eight characters with trailing blanks, so B2 is held as "B2" and
    // six blanks.
    std::string wanted(8, ' ');
    HOLCHA(wanted, rec.span(kw::kSourceName, kw::kNameWords), kw::kNameWords);
    std::int32_t is = 0;
    for (std::int32_t j = 1; j <= nbdy_ && is == 0; ++j) {
      // A body cannot be its own source, so a record that names its own body ends as kNoSuchBody.
      if (j == ibdy) continue;
      FixedText name(8);
      GET_CHID(j, name, ORVA_NAMESPACE::kBodies, status);
      if (status < 0) return -1;
      if (name == wanted) is = j;
    }
    if (is == 0) {
      fault = kNoSuchBody;
      message(lpu_, "ERROR: Specified body: " + wanted + " does not exist");
      return 0;
    }
    // The number is stored before the transfer-function count is tested, so a record refused with
    // kNoTransferFunctions holds it as well.
    rec(kw::kSourceBody) = is;
    if (body(is)(kb::kDiffractedTrfCount) < 1) {
      fault = kNoTransferFunctions;
      message(lpu_, "ERROR: No diffr. wave trf. found for body: " + wanted);
      return 0;
    }
    return is;
  }

  // Checks reference point t of the record at q against the records of source body is; calls
  // on_fault(label) after each message and stops when it returns false. Returns false when
  // stopped or when a range was refused (status lowered).
  template <class OnFault>
  bool point(std::int32_t is, std::int32_t q, std::int32_t t, std::int32_t& status,
             OnFault on_fault) {
    // The record up to the point's word.
    const auto rec = layout::record_view(
        kw::kLayout,
        kdwa_.subview(q, static_cast<std::int32_t>(layout::word_index(1, kw::point(t))), status));
    if (rec.empty()) return false;
    const std::int32_t c = rec(kw::point(t));
    const auto src = body(is);
    bool found = false;
    // The scan does not end at a match: if several records carry the same point, the components of
    // each are checked.
    for (std::int32_t r = 1; r <= src(kb::kDiffractedTrfCount); ++r) {
      const auto trf = layout::record_view(
          kt::kLayout, kdwt_.subview(kt::record_start(src(kb::kDiffractedTrfStart), r, nikdwt_),
                                     nikdwt_, status));
      if (trf.empty()) return false;
      if (trf(kt::kPoint) != c) continue;
      // Set before the components are looked at, so a point with missing components is not
      // reported as absent as well.
      found = true;
      for (std::int32_t k = 0; k < static_cast<std::int32_t>(kt::kComponents.size()); ++k) {
        if (trf.at(kt::kVelocityXGiven, k) > 0) continue;
        message(lpu_, "ERROR: TRF. for " +
                          std::string(kt::kComponents[static_cast<std::size_t>(k)]) +
                          ", diff.wave point" + point_text(c) + " not found");
        if (!on_fault(kComponentMissing)) return false;
      }
    }
    if (!found) {
      message(lpu_, "ERROR: Referenced diff. wave point" + point_text(c) + " not found");
      // The label differs from that of a missing component, so the two kinds of fault can be told
      // apart in the ERRMES text.
      if (!on_fault(kPointNotFound)) return false;
    }
    return true;
  }

  sysdb::kbdy::Record<const std::int32_t> body(std::int32_t i) const {
    return sysdb::record(sysdb::kbdy::kLayout, ikbdy_, i, nikbdy_);
  }
  std::int32_t lpu() const { return lpu_; }

 private:
  std::int32_t nbdy_;
  std::int32_t nikbdy_;
  View1<const std::int32_t> ikbdy_;
  // This is the only writable array here, because source stores the body number in it.
  View1<std::int32_t> kdwa_;
  std::int32_t nikdwt_;
  View1<const std::int32_t> kdwt_;
  std::int32_t lpu_;
};

}  // namespace

void CKDWAA(std::int32_t IBDY, std::int32_t NBDY, std::int32_t NIKBDY,
            std::span<const std::int32_t> IKBDY, std::span<std::int32_t> KDWA, std::int32_t NIKDWT,
            std::span<const std::int32_t> KDWT, std::int32_t lpu, std::int32_t& ierr) {
  ApplicationCheck check(NBDY, NIKBDY, IKBDY, KDWA, NIKDWT, KDWT, lpu);
  const auto body = check.body(IBDY);
  const std::int32_t q = body(kb::kDiffractedApplication);
  // A body of another type belongs to CKEWAA, and a position of 0 or less means that there is no
  // application record to check.
  if (body(kb::IBDTYP) != sysdb::body_type::kSmallVolume3Dof || q <= 0) return;
  std::int32_t label = kNoSuchBody;
  Fault fault = kNoSuchBody;
  // ierr itself serves as the status, so after a failed lookup it still holds the map's value when
  // it is reported.
  const std::int32_t is = check.source(IBDY, q, fault, ierr);
  if (is < 0) {
    ERRMES("CKDWAA", label, lpu, ierr);
    return;
  }
  if (is == 0) {
    ierr = -1;
    ERRMES("CKDWAA", fault, lpu, ierr);
    return;
  }
  const View1<const std::int32_t> kdwa(KDWA);
  // record_at takes an offset counted from 0 where subview takes a position counted from 1: a
  // record at q = 3 has offset 2.
  const std::int32_t nrp = layout::record_at(kw::kLayout, kdwa, q - 1)(kw::kRefPoints);
  // Without reference points there is nothing more to compare, but the source number has been
  // stored by now.
  if (nrp <= 0) return;
  if (nrp >= 2) {
    message(lpu, "ERROR: Diff. wave appl. Max. numb. of ref. points is 1");
    ierr = -1;
    ERRMES("CKDWAA", kTooManyPoints, lpu, ierr);
    return;
  }
  std::int32_t status = 0;
  // Returning false makes point stop at its first fault. If a range is refused instead, this is
  // not called and label keeps its starting value kNoSuchBody.
  const bool ok = check.point(is, q, 1, status, [&](std::int32_t l) {
    label = l;
    status = -1;
    return false;
  });
  if (!ok || status != 0) {
    ierr = -1;
    ERRMES("CKDWAA", label, lpu, ierr);
  }
}

void CKEWAA(std::int32_t IBDY, std::int32_t NBDY, std::int32_t NIKBDY,
            std::span<const std::int32_t> IKBDY, std::span<std::int32_t> KDWA, std::int32_t NIKDWT,
            std::span<const std::int32_t> KDWT, std::int32_t NIKDHF,
            std::span<const std::int32_t> KDHF, std::int32_t lpu, std::int32_t& ierr) {
  ApplicationCheck check(NBDY, NIKBDY, IKBDY, KDWA, NIKDWT, KDWT, lpu);
  const auto body = check.body(IBDY);
  if (body(kb::IBDTYP) == sysdb::body_type::kSmallVolume3Dof ||
      body(kb::kDiffractedApplication) <= 0) {
    return;
  }
  const View1<const std::int32_t> kdhf(KDHF);
  const View1<const std::int32_t> kdwa(KDWA);
  std::int32_t label = 0;
  // Returning true lets point go on to further components and points; label is overwritten each
  // time, so the last fault's label is the one reported.
  const auto count_fault = [&](std::int32_t l) {
    label = l;
    --ierr;
    return true;
  };
  for (std::int32_t i = 1; i <= body(kb::kSlenderCount); ++i) {
    const auto element =
        layout::record_view(sysdb::kdhf::kLayout,
                            kdhf.subview(body(kb::kSlenderStart) + (i - 1) * NIKDHF, NIKDHF, ierr));
    if (element.empty()) break;
    const std::int32_t q = element(sysdb::kdhf::kDiffractedApplication);
    if (q <= 0) continue;
    Fault fault = kNoSuchBody;
    // A status of its own is needed because ierr may be negative from faults counted on earlier
    // elements, and source takes a negative status as a failed lookup.
    std::int32_t status = 0;
    const std::int32_t is = check.source(IBDY, q, fault, status);
    if (is < 0) {
      ierr = -1;
      ERRMES("CKEWAA", kNoSuchBody, lpu, ierr);
      return;
    }
    if (is == 0) {
      count_fault(fault);
      continue;
    }
    for (std::int32_t t = 1; t <= layout::record_at(kw::kLayout, kdwa, q - 1)(kw::kRefPoints);
         ++t) {
      // count_fault does not stop the check, so false here means a refused range; it ends this
      // element's points only.
      if (!check.point(is, q, t, ierr, count_fault)) break;
    }
  }
  // ierr is lowered from the value the caller passes in, so it equals minus the number of faults
  // only if it was 0 on entry.
  if (ierr != 0) ERRMES("CKEWAA", label, lpu, ierr);
}

void CKDRDA(std::int32_t NBDY, std::int32_t NIRBDY, std::span<const std::int32_t> IRBDY,
            std::int32_t lpu, std::int32_t& ierr) {
  const View1<const std::int32_t> irbdy(IRBDY);
  for (std::int32_t i = 1; i <= NBDY; ++i) {
    const auto body = sysdb::record(sysdb::irbdy::kLayout, irbdy, i, NIRBDY);
    // The fault needs both conditions: damping by Newman's method and a drift-force word of 0.
    if (body(sysdb::irbdy::kDriftDamping) != sysdb::irbdy::kNewmanDamping ||
        body(sysdb::irbdy::kDriftForces) != 0) {
      continue;
    }
    FixedText name(8);
    std::int32_t status = 0;
    GET_CHID(i, name, ORVA_NAMESPACE::kBodies, status);
    message(lpu, "*** ERROR, Body <" + name.str() + ">");
    PRITEX("WAVE DRIFT DAMPING data (Newman's method)", lpu);
    PRITEX("are NOT allowed at input file because", lpu);
    PRITEX("WAVE DRIFT FORCE coefficients have NOT been read", lpu);
    // Set rather than counted down: three faulty bodies give three messages but still -1. Without
    // a fault ierr keeps its value on entry.
    ierr = -1;
  }
}

}  // namespace orva
