/*
 * Reads one correction sub-group into the body's record: two description lines, the geometry file
 * card, then a card with five numbers and the water-level word. The cards are taken strictly in
 * that order, and a refused item reports a label and returns at once. The file name is registered
 * in a namespace, which is also how a file used twice is found. The five numbers live in module
 * state between calls, so what a group stores can depend on the group read before it.
 */
#include "sysdesc/nonlinear_buoyancy.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "runadmin/card_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_body.h"

namespace orva {
namespace {

namespace nb = sysdb::nbc_block;

constexpr std::int32_t kFileNameChars = 256;
constexpr std::int32_t kLineChars = 120;

// Geometry origin and panel band of the last group read: items left out of the card keep them.
struct NonlinearReadState {
  // XGEO, YGEO, ZGEO, ZMIN and ZMAX in card order; 0 until a card gives them.
  std::array<float, 5> values{};
};
// Declared ahead because the accessor hands over the reset function and the reset function calls
// the accessor.
void reset_nonlinear_read_state();
NonlinearReadState& nonlinear_read_state() {
  return module_instance<NonlinearReadState>(reset_nonlinear_read_state);
}
void reset_nonlinear_read_state() { nonlinear_read_state() = NonlinearReadState{}; }

// An error block: two blank lines and the lines, each after five blanks.
void error_block(std::int32_t lpu, std::initializer_list<std::string> lines) {
  PRILFD(2, lpu);
  for (const std::string& l : lines) write_line(lpu, "     " + l);
}

void fail(std::int32_t label, std::int32_t lpu, std::int32_t& ierr) {
  ierr = -1;
  ERRMES("RERESW", label, lpu, ierr);
}

}  // namespace

void RERESW(std::span<float> RECORD, std::int32_t IBDY, std::span<std::int32_t> NBCBDY,
            std::int32_t& NCOUNT, std::int32_t& IPRT, std::int32_t IFILE, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t lpu, std::int32_t& ierr) {
  std::int32_t status = 0;
  IPRT = IPRINT(NRPRI, PRINAM, IPRAMT, "NBC", lpu, status);
  // Raised before any check, so a refused group uses up a number too.
  ++NCOUNT;
  ierr = 0;
  const View1<std::int32_t> running(NBCBDY);
  // The record up to its last word, the water-level code.
  const auto record = layout::record_view(
      nb::kLayout, View1<float>(RECORD).subview(1, nb::kWaterLevel.position(), ierr));
  // A record too short for the water-level word, or a body number outside 1 to the map's size, is
  // refused before a card is read.
  if (ierr != 0 || IBDY < 1 || IBDY > running.size()) {
    fail(100, lpu, ierr);
    return;
  }
  running(IBDY) = NCOUNT;
  if (IFILE >= 2) {
    PRILFD(2, lpu);
    PRITEX(std::string(35, '='), lpu);
    PRITEX("== NONLINEAR BUOYANCY CORRECTION ==", lpu);
    PRITEX(std::string(35, '='), lpu);
    PRILFD(1, lpu);
  }
  std::string line;
  for (int k = 0; k < 2; ++k) {
    std::int32_t st = 0;
    READTX(line, kLineChars, lpu, st);
    // A bad description line does not stop the reading: its status is kept and returned unless a
    // later error replaces it. Only -999 ends the group here.
    if (st != 0) ierr = st;
    if (st == -999) {
      ERRMES("RERESW", 150, lpu, ierr);
      return;
    }
    PRITEX(line, lpu);
  }

  // The name starts at the card's first item: leading blanks do not make another file.
  FRCARD();
  std::string name(kFileNameChars, ' ');
  read_verbatim_item(name, kFileNameChars);
  const std::string file(rtrim(name));
  if (IFILE >= 2) write_line(lpu, std::string(10, ' ') + "Geometry file: " + file);
  // With the error code the test does not throw; a directory, or a path that cannot be examined,
  // counts as missing.
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
    error_block(lpu, {"*** ERROR ***  Specified file does not exist:", file});
    fail(200, lpu, ierr);
    return;
  }
  namespace ns = ORVA_NAMESPACE;
  // Asked before ADD_ID, so that a second group with the same file gets its own message and label.
  if (CHID_EXISTS(file, ns::kFileNames)) {
    error_block(lpu, {"*** ERROR ***  File name is not unique", file});
    fail(300, lpu, ierr);
    return;
  }
  std::int32_t id = 0;
  ADD_ID(file, id, ns::kFileNames, status);
  if (status != 0) {
    write_line(lpu, "     ** Namespace/id-map programming error detected **");
    fail(400, lpu, ierr);
    return;
  }
  // The number is kept in a real word, which holds whole numbers exactly up to 16777216.
  record(nb::kPanelFile) = static_cast<float>(id);

  FRCARD();
  // A reference into the module state: after 1 2 3 -10 5, the card "/ / 7 / /" leaves 1 2 7 -10 5.
  std::array<float, 5>& v = nonlinear_read_state().values;
  FRREA5(v[0], v[1], v[2], v[3], v[4]);
  if (FRSTAT() < 0) {
    error_block(lpu, {"*** ERROR in decoding XGEO, YGEO, ZGEO, ..."});
    fail(500, lpu, ierr);
    return;
  }
  FixedText word(4);
  DECC1(word, 4);
  // Upper case before comparing, so "mwl" is accepted.
  const std::string level = to_upper(word.trimmed());
  // WAVE prints its message but does not fail the group: the record is filled as for MWL, with
  // water level 0.
  if (level == "WAVE") {
    PRILFD(1, lpu);
    write_line(lpu, "     *** ERROR ***  The option: " + level + " is temporarily removed");
  } else if (level != "MWL") {
    PRILFD(1, lpu);
    write_line(lpu, "     *** ERROR ***  Wrong input: " + level);
    fail(500, lpu, ierr);
    return;
  }
  for (std::int32_t k = 0; k < 5; ++k) record.at(nb::XGEO, k) = v[static_cast<std::size_t>(k)];
  record(nb::kWaterLevel) = 0.0f;
  if (IFILE >= 2) {
    PRILFD(1, lpu);
    PRITEX("Location of origin in geometry file in body system", lpu);
    PRIREA("X-position", "XGEO", v[0], 0, "(L)", lpu);
    PRIREA("Y-position", "YGEO", v[1], 0, "(L)", lpu);
    PRIREA("Z-position", "ZGEO", v[2], 0, "(L)", lpu);
    PRILFD(1, lpu);
    PRITEX("Vertical range to be used", lpu);
    PRIREA("Minimum vert. position", "ZMIN", v[3], 0, "(L)", lpu);
    PRIREA("Maximum vert. position", "ZMAX", v[4], 0, "(L)", lpu);
    PRITEX("Still water level will be used", lpu);
    PRILFD(1, lpu);
  }
  // Moves on to the next keyword card for the caller; the error returns leave without this step.
  FRCARD();
}

}  // namespace orva
