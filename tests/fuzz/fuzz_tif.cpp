// TORKA interface files of any text: the record layer on the names the importer reads (counts,
// keyed fetches with up to seven keys, text records, result references), then the two reading
// stages in batch with every question answered yes. Every call ends with a known status, no
// record is written past the room it is read into, and the stages end with 0 or -1.
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "base/process.h"
#include "base/units.h"
#include "fuzz_support.h"
#include "importers/tif_contents.h"
#include "importers/tif_records.h"
#include "importers/tif_results.h"

using namespace orva;

namespace {

constexpr std::int32_t kUnit = 50;
constexpr std::int32_t kPrint = 6;

bool known(std::int32_t status) { return status == 0 || status == 1 || status == -1; }

void open_file() {
  OpenOptions options;
  options.status = FileStatus::Old;
  options.action = FileAction::Read;
  fuzz::require(units().open(kUnit, "input.tif", options) == 0, "the file opens");
}

void record_layer() {
  const std::array<const char*, 6> names = {"WDRESREF", "W1MATRIX", "WBODY   ", "TEXT    ",
                                            "W1EXFORC", "TABLE   "};
  for (const char* name : names) {
    std::int32_t nrec = 0, kind = 0, ierr = 0;
    std::array<std::int32_t, 3> dims{};
    GNRC(kUnit, name, nrec, dims, kind, kPrint, ierr);
    fuzz::require(known(ierr) || ierr == 2, "GNRC ends with a known status");
    fuzz::require(nrec >= 0, "a count is not negative");
    for (std::int32_t nkey = 0; nkey <= 7; ++nkey) {
      const std::array<std::int32_t, 7> keys = {0, 1, 1, 0, 12, 0, 0};
      std::vector<float> values(24, 0.0f);
      std::int32_t nfield = 0;
      GRES(kUnit, 1, name, nfield, keys, nkey, values, kPrint, ierr);
      fuzz::require(ierr >= -1 && ierr <= 2, "GRES ends with a known status");
      fuzz::require(values.size() == 24, "the values stay in their room");
      GRES(kUnit, 0, name, nfield, keys, nkey, values, kPrint, ierr);
    }
    std::vector<std::string> lines(4, std::string(80, ' '));
    std::int32_t nlines = 0;
    GTXT(kUnit, name, lines, nlines, kPrint, ierr);
    for (const std::string& l : lines) fuzz::require(l.size() == 80, "a text line keeps its length");
  }
  std::array<std::int32_t, 2> counts{}, flags{};
  std::int32_t ierr = 0;
  FNWD(kUnit, counts, flags, ierr, kPrint);
  fuzz::require(ierr >= -1 && ierr <= 2, "FNWD ends with a known status");
  std::array<std::int32_t, 5> refs{};
  std::array<float, 5> values{};
  std::int32_t found = 0;
  GWREF(kUnit, "FREQ", 1, 5, found, refs, values, ierr, kPrint);
  fuzz::require(ierr >= -1 && ierr <= 2, "GWREF ends with a known status");
}

void stages() {
  std::vector<std::int32_t> control(250, 0), text(10900, 0);
  control.at(12) = 1250;
  std::array<float, 7> constants = {9.81f, 1.025f, 0, 0, 0, 0, 0};
  std::array<std::int32_t, 36> ipos{};
  std::array<float, 7> mass{};
  std::array<float, 8> rcoef{};
  std::array<float, 6> pos{};
  std::array<float, 3> cog{};
  TifKinds kinds;
  float fac = 0.001f, g = 9.81f;
  std::int32_t nfreq = 0, ndir = 0, nelem = 0, nbody = 0, ibody = 0, isym = 0, ierr = 0;
  std::int32_t ifile = 1, iresu = 1;
  bool finite = false, ascending = false;
  TIF1(kUnit, fac, nfreq, ndir, 1, kinds, nelem, nbody, ibody, control, text, constants, finite,
       ipos, 1.025f, g, mass, rcoef, pos, cog, ascending, isym, ifile, iresu, kPrint, 0, {}, {},
       kPrint, ierr);
  fuzz::require(ierr == 0 || ierr == -1, "TIF1 ends with 0 or -1");
  if (ierr < 0) return;
  fuzz::require(nelem >= 0 && nelem <= 36, "the elements stored are of the 36");
  // Only counts whose arrays a test can afford.
  if (nfreq < 0 || ndir < 0 || nfreq > 200 || ndir > 50) return;
  const std::size_t r = static_cast<std::size_t>(nfreq + ndir);
  const std::size_t nn = static_cast<std::size_t>(nfreq * ndir);
  std::vector<std::int32_t> ielem(static_cast<std::size_t>(3 * nelem + 2));
  std::vector<float> amdamp(static_cast<std::size_t>((2 * nelem + 1) * nfreq));
  std::vector<float> f1tr(r + 12 * nn), r1tr(r + 12 * nn), wadr(r + 6 * nn), wddm(r + 9 * nn),
      qtf(r + 12 * nn);
  std::vector<std::int32_t> stat(70);
  TIF2(kUnit, fac, nfreq, ndir, pos, constants.at(3), finite, kinds, ascending, ielem, amdamp,
       f1tr, r1tr, wadr, wddm, qtf, stat, g, ibody, ipos, kPrint, ierr);
  fuzz::require(ierr == 0 || ierr == -1, "TIF2 ends with 0 or -1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The answers outlive the session, which resets the console last.
  std::string yes;
  for (int k = 0; k < 40; ++k) yes += "y\n";
  std::istringstream in(yes);
  std::ostringstream out;
  fuzz::Session session;
  fuzz::write_file("input.tif", fuzz::chars(data, size));
  open_file();
  {
    UnitCloser closer(kUnit);
    record_layer();
  }
  // The questions answered yes, in batch.
  units().set_console(&in, &out, false);
  open_file();
  {
    UnitCloser closer(kUnit);
    try {
      stages();
    } catch (const ProgramStop&) {
      // The answers ran out: a stop of the run, as in batch.
    }
  }
  fuzz::require(!units().connected(kUnit), "the file is closed");
  return 0;
}
