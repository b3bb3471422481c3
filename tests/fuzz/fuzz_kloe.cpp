// The KLOE result file readers on any text, in batch: the header reader with every kind
// accepted, then, when it succeeds, the section reader into arrays of exactly the sizes its
// counts ask for. Both end with a known status, the counts stay within the room, and nothing is
// written outside the arrays (the sanitizer build checks the last).
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "base/process.h"
#include "base/units.h"
#include "fuzz_support.h"
#include "importers/kloe_file.h"

using namespace orva;

namespace {

constexpr std::int32_t kUnit = 44;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Yes to the six kinds (the defaults), then heading 1 of the simplified method.
  std::istringstream answers("\n\n\n\n\n\n1\n");
  std::ostringstream screen;
  fuzz::Session session;
  fuzz::write_file("kloe.bin", fuzz::chars(data, size));
  units().set_console(&answers, &screen, false);
  OpenOptions options;
  options.status = FileStatus::Old;
  options.action = FileAction::Read;
  fuzz::require(units().open(kUnit, "kloe.bin", options) == 0, "the file opens");
  UnitCloser closer(kUnit);

  std::int32_t nfreq = 0, nfreq2 = 0, ndir = 0, ndir2 = 0, nelem = 0;
  KloeKinds kinds;
  bool lextd = false, lorder = false;
  std::array<float, 36> damping{}, stiffness{};
  std::array<float, 7> bmass{};
  std::array<float, 3> cog{};
  std::string text;
  std::int32_t ifile = 1, iresu = 1, ierr = 0;
  try {
    KLOE1(kUnit, nfreq, nfreq2, ndir, ndir2, kinds, nelem, lextd, damping, 1.025f, 9.81f, bmass,
          stiffness, cog, text, lorder, ifile, iresu, 6, 0, {}, {}, 6, ierr);
  } catch (const ProgramStop&) {
    fuzz::fail("the header reader stopped the program");
  }
  fuzz::require(ierr == 0 || ierr == -1, "the header status is 0 or -1");
  if (ierr != 0) return 0;
  fuzz::require(nfreq >= 1 && nfreq <= kloe::kMaxPeriods && ndir >= 1 &&
                    ndir <= kloe::kMaxHeadings && nfreq2 == nfreq && ndir2 == ndir,
                "the counts are within the room");
  fuzz::require(text.size() == 60 && nelem == 36, "the title line and element count");

  const std::int32_t nn = nfreq * ndir;
  const std::int32_t idrift = size % 2 == 1 ? 1 : 2;
  std::vector<std::int32_t> elements(110);
  std::vector<float> added(73 * nfreq), motion(nfreq + ndir + 12 * nn),
      excitation(nfreq + ndir + 12 * nn),
      drift_damping(idrift == 1 ? 7 * nfreq : nfreq + ndir + 9 * nn),
      mean_drift(nfreq + ndir + 6 * nn),
      qtf(nfreq + ndir + 6 * kloe::qtf_pairs(nfreq, ndir, nfreq2, ndir2));
  std::array<std::int32_t, 70> stat{};
  std::array<std::int32_t, 9> newman{};
  const KloeArrays arrays{elements, added, motion, excitation, drift_damping, mean_drift, qtf};
  try {
    KLOE2(kUnit, nfreq, nfreq2, ndir, ndir2, kinds, lorder, arrays, idrift, stat, 1.025f, 9.81f,
          newman, ifile, iresu, 6, 0, {}, {}, 6, ierr);
  } catch (const ProgramStop&) {
    fuzz::fail("the section reader stopped the program");
  }
  fuzz::require(ierr == 0 || ierr == -1, "the section status is 0 or -1");
  for (const std::int32_t w : newman) fuzz::require(w == 0 || w == 1, "the Newman list is 0 or 1");
  return 0;
}
