/*
 * Writes one body's motion transfer functions to a text file, with the depth and gravity used for
 * scaling in its head. WRGORV takes views of the work array, opens the file through FILADM, asks
 * for the water depth and lets WRTRAN render the functions into memory. Only when that has
 * succeeded do the heading, the kept lines and END go to the unit. Early exits after the open
 * remove the file again, and a failure while writing or closing reports label 700.
 */
#include "syswriter/gorval_file.h"

#include <array>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/value_questions.h"
#include "runadmin/file_admin.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "store/dms.h"
#include "syswriter/body_group_writers.h"
#include "syswriter/body_storage.h"
#include "syswriter/transfer_writers.h"

namespace orva {

namespace {

constexpr std::string_view kName = "WRGORV";
const std::string kLongRuler = "'" + std::string(79, '=');

// Closes the file; removes it when nothing was written.
void close_file(std::int32_t unit, bool remove) {
  // The connected test lets this be called after FILADM has already closed the unit.
  if (unit > 0 && units().connected(unit)) units().close(unit, remove);
}

}  // namespace

void WRGORV(std::span<std::int32_t> iwa, std::string_view SYSID, std::string_view INIID,
            std::string_view BODYID, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t IBATCH,
            std::int32_t ITERM, std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::int32_t IUNIT, std::int32_t& ierr) {
  using namespace body_store;
  std::int32_t status = 0;
  const std::int32_t iprint = IPRINT(NRPRI, PRINAM, IPRAMT, kName, IUNIT, status);
  if (iprint > 0) ENTMES(kName, IUNIT);
  // Mirrors the ENTMES test, so an entry print gets its exit print; a new return path has to call
  // this too.
  auto leave = [&] {
    if (iprint > 0) LEAMES(kName, IUNIT);
  };
  const auto isys = layout::record_view(
      control::kLayout, dms::array_view<const std::int32_t>(iwa, array::kControl));
  const auto env = layout::record_view(
      environment::kLayout, dms::array_view<const float>(iwa, array::kEnvironment));
  const auto idx = body_index(dms::array_view<const std::int32_t>(iwa, array::kBodyIdx));
  const auto stat = body_status(dms::array_view<const std::int32_t>(iwa, array::kBodyStat));
  // The records are checked for length before a field is read, so a short one ends in label 100
  // with no question asked and no file opened.
  if (isys.size() < control::kBodyStatLength.position() ||
      env.size() < environment::kWaterDepth.position() ||
      idx.size() < BodyIdx::kMotionTrfSymmetry.position() ||
      stat.size() < BodyStat::kMotionTrf.position()) {
    ierr = -1;
    ERRMES(kName, 100, IUNIT, ierr);
    leave();
    return;
  }
  // This is only the value proposed in the depth question below; gravity is not asked for, so its
  // fallback goes straight into the scaling.
  float depth = env(environment::kWaterDepth) > 0 ? env(environment::kWaterDepth) : 1000.0f;
  const float g = env(environment::kGravity) > 0 ? env(environment::kGravity) : 9.81f;

  PRITEX("Motions transfer function written to GORVAL RAO file", ITERM);
  PRITEX("Give name to GORVAL RAO file", ITERM);
  std::string fname = "gorval.rao";
  fname.resize(60, ' ');
  const std::int32_t lun = ISETMC(mc::kAsciiUnit);
  status = 0;
  FILADM(1, fadm::kOpen, 1, ftype::kAscii, SYSID, INIID, fname, IFILE, IRESU, IBATCH, ITERM, IUNIT,
         status);
  if (status < 0) {
    // Nothing of ours is open: the unit may belong to another file of the program.
    ierr = -1;
    ERRMES(kName, 400, IUNIT, ierr);
    leave();
    return;
  }
  // A body without these functions is no error: ierr stays as the caller passed it. The file is
  // already open here, so it has to be removed.
  if (stat(BodyStat::kMotionTrf) < 1) {
    const std::string line = "No RAOs of motions on selected body " + std::string(BODYID);
    PRITEX(line, ITERM);
    PRITEX(line, IUNIT);
    close_file(lun, true);
    leave();
    return;
  }
  {
    std::int32_t idword[2] = {0, 0};
    const std::array<std::string, 1> prompts = {"Water depth used for scale RAO IDOF=4,5,6"};
    const float limits[2] = {0.1f, 1.0E9f};
    // Goes in as the proposal and comes back as the answer; an empty reply keeps it.
    float rval[1] = {depth};
    std::int32_t ival[1] = {0};
    std::string cval[1];
    status = 0;
    INPUT(IFILE, IRESU, idword, "", 1, "R", prompts, limits, rval, ival, cval, status);
    if (status < 0) {
      close_file(lun, true);
      ierr = -1;
      ERRMES(kName, 100, IUNIT, ierr);
      leave();
      return;
    }
    depth = rval[0];
  }
  // The transfer functions first, so that a refusal leaves nothing on the file.
  VectorSink body;
  const std::span<const std::int32_t> text(
      dms::array_view<const std::int32_t>(iwa, array::kText).data(),
      static_cast<std::size_t>(dms::array_view<const std::int32_t>(iwa, array::kText).size()));
  const View1<const float> data = dms::array_view<const float>(iwa, array::kMotionTrf);
  status = 0;
  // Entry 0 belongs to degree of freedom 1, so roll, IDOF 4, is entry 3.
  const std::array<std::int32_t, 6> ipos = {
      idx.at(BodyIdx::kMotionTrfDofs, 0), idx.at(BodyIdx::kMotionTrfDofs, 1),
      idx.at(BodyIdx::kMotionTrfDofs, 2), idx.at(BodyIdx::kMotionTrfDofs, 3),
      idx.at(BodyIdx::kMotionTrfDofs, 4), idx.at(BodyIdx::kMotionTrfDofs, 5)};
  WRTRAN(3,
         description_slot(text, isys(control::kTextStart), slot::kMotionText.position(),
                          ISETMC(mc::kCharsPerWord)),
         std::span<const float>(data.data(), static_cast<std::size_t>(data.size())),
         idx(BodyIdx::kMotionTrfDirections), idx(BodyIdx::kMotionTrfFrequencies), ipos,
         idx(BodyIdx::kMotionTrfSymmetry), ISETMC(mc::kCharsPerWord), g, depth, body, IUNIT,
         status);
  if (status < 0) {
    close_file(lun, true);
    ierr = -1;
    ERRMES(kName, 100, IUNIT, ierr);
    leave();
    return;
  }
  PGCHCK(4);
  PRILFD(1, IUNIT);
  PRITEX("Body " + std::string(BODYID) + " will be written to GORVAL RAO file", IUNIT);
  PRITEX(std::string(47, '-'), IUNIT);

  // Nothing reaches the unit before this point. Puts need no check of their own, since the sink
  // keeps the first failure and drops what follows.
  UnitSink out(lun);
  out.put(kLongRuler);
  out.put(padded("SUPPORT VESSEL IDENTIFICATION", 80));
  out.put(kLongRuler);
  out.put("' Reference data used scaling RAO in roll, pitch and yaw:");
  out.put(Line().a("' DEPTH= ").g(depth, 11, 4).a(" GRAV = ").g(g, 11, 4).str());
  for (const std::string& l : body.lines) out.put(l);
  out.put(padded("END", 80));
  const bool failed = out.status() != 0;
  status = 0;
  FILADM(1, fadm::kClose, 0, ftype::kAscii, SYSID, INIID, fname, IFILE, IRESU, IBATCH, ITERM, IUNIT,
         status);
  // A unit still connected after the close counts as a failure too. The file is then closed but
  // kept, since lines may already be on it.
  if (failed || status < 0 || units().connected(lun)) {
    close_file(lun, false);
    ierr = -1;
    ERRMES(kName, 700, IUNIT, ierr);
  }
  leave();
}

}  // namespace orva
