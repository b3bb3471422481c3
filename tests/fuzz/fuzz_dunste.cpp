// The DUNSTE importer on any text, run in batch as a user answers it: every kind read, two
// directions, three frequencies, length 2 and 18 added-mass elements typed, then the text, mass,
// centre of gravity, position and stiffness dialogues with the listing's values kept. Past the
// parse it registers the groups read and ends the tail: with status 0 or -1, never stopping the
// program, and every group it registers describes an array of the registered size.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/process.h"
#include "fuzz_importer_storage.h"
#include "fuzz_support.h"
#include "importers/dunste_importer.h"

using namespace orva;

namespace {

// The answer that keeps n defaults offered.
std::string keep(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += k < n ? "/ " : "/\n";
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("dunste.out", fuzz::chars(data, size));
  // The streams outlive the input, since the console keeps pointing at them until the next one.
  static std::istringstream answers;
  static std::ostringstream screen;
  answers.str("\ny\ny\ny\ny\n2\n3\n2.0\n18\nFuzzed body\nline two\ny\n" + keep(7) + keep(3) +
              "y\n" + keep(6) + "y\n" + keep(8) + std::string(100, '\n'));
  answers.clear();
  screen.str("");
  units().set_console(&answers, &screen, false);
  fuzz::ImporterStorage storage;
  std::int32_t ifile = 1, iresu = 1, ierr = 0;
  try {
    RDUNSTE(storage.iwa(), ifile, iresu, 1, 6, 0, {}, {}, 6, ierr);
  } catch (const ProgramStop&) {
    fuzz::fail("the importer stopped the program");
  }
  fuzz::require(ierr == 0 || ierr == -1, "the status is 0 or -1");
  storage.check_groups();
  return 0;
}
