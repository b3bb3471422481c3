// The MOSES importer on any text, run in batch with every default taken: both passes over the
// file, then the tail. It ends with status 0 or -1, never stops the program, and every group it
// registers describes an array of the registered size.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/process.h"
#include "base/units.h"
#include "fuzz_importer_storage.h"
#include "fuzz_support.h"
#include "importers/moses_importer.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("hydro.hyd", fuzz::chars(data, size));
  // The return key for every question: the defaults (read every kind) are taken. The streams
  // outlive the input, since the console keeps pointing at them until the next one.
  static std::istringstream answers;
  static std::ostringstream screen;
  answers.str(std::string(200, '\n'));
  answers.clear();
  screen.str("");
  units().set_console(&answers, &screen, false);
  fuzz::ImporterStorage storage;
  std::int32_t ifile = 1, iresu = 1, ierr = 0;
  try {
    RMOSES(storage.iwa(), ifile, iresu, 1, 6, 6, ierr);
  } catch (const ProgramStop&) {
    fuzz::fail("the importer stopped the program");
  }
  fuzz::require(ierr == 0 || ierr == -1, "the status is 0 or -1");
  storage.check_groups();
  return 0;
}
