// WAMIT's second-order readers on any text, as the second-order file and as the ".9" file:
// pass 1 with the default choice, pass 2 into an array of the counts found, then the diagonal.
// Both end with a known status, stay within the array and close unit 13.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "base/process.h"
#include "base/units.h"
#include "dialogue/switch_table.h"
#include "fuzz_support.h"
#include "importers/wamit_second_order.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream answers(std::string(40, '\n'));
  std::ostringstream screen;
  fuzz::Session session;
  fuzz::write_file("run.12s", fuzz::chars(data, size));
  fuzz::write_file("run.9", fuzz::chars(data, size));
  units().set_console(&answers, &screen, false);
  // A batch run: the end of the answers is a failed question, not a stop.
  SETVOK(vsw::IBATCH, 1);
  std::vector<std::int32_t> stat(70, 0), idx(320, 0);
  std::int32_t ifile = 1, iresu = 1, ierr = 0;
  const WamitDialog d{ifile, iresu, 6, 0, {}, {}, 6};
  WamitSecondOrder so;
  try {
    REWASOF(1, so, "run", 1.0f, 9.81f, 1.025f, View1<std::int32_t>(stat),
            View1<std::int32_t>(idx), View1<float>(), d, ierr);
    fuzz::require(ierr == 0, "pass 1 returns status 0");
    if (so.sum != 0 || so.difference != 0) {
      fuzz::require(so.NFREQ1 <= 70 && so.NDIR1 <= 20 && so.M <= 16, "the counts are bounded");
      const std::int64_t q = std::int64_t{so.NDIR1} * so.NFREQ1 * (so.NDIR2 + 1) *
                             (so.NFREQ2 + 1) / 2;
      std::vector<float> qtf(static_cast<std::size_t>(so.NDIR1 + so.NFREQ1 + so.M * q), 0.0f);
      REWASOF(2, so, "run", 1.0f, 9.81f, 1.025f, View1<std::int32_t>(stat),
              View1<std::int32_t>(idx), View1<float>(qtf), d, ierr);
      fuzz::require(ierr == 0, "pass 2 returns status 0");
      // The ".9" reader on the same counts.
      so.difference = -1;
      RESOFDI("run", so, 1.0f, 9.81f, 1.025f, View1<float>(qtf), 6, ierr);
      fuzz::require(ierr >= -1 && ierr <= 3, "the diagonal's status is known");
    }
  } catch (const ProgramStop&) {
    fuzz::fail("the reader stopped the program");
  }
  fuzz::require(!units().connected(13), "unit 13 is closed");
  return 0;
}
