// The PERVAK importer on any text, run in batch with every default taken: both passes over the
// file, then the tail. It ends with status 0 or -1, never stops the program, and every group it
// registers describes an array of the registered size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_importer_storage.h"
#include "fuzz_support.h"
#include "importers/pervak_importer.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::run_importer_with_defaults(
      "pervak_to_orva.dat", fuzz::chars(data, size), [](std::span<std::int32_t> iwa, std::int32_t& ierr) {
        std::int32_t ifile = 1, iresu = 1;
        REPERV(iwa, ifile, iresu, 1, 6, 0, {}, {}, 6, ierr);
      });
  return 0;
}
