// An identifier map in its storage layout (as it travels inside the initial-condition file):
// loaded, looked up entry by entry, grown, dumped, stored and loaded again; a map stored by
// the module loads back and stores the same words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/units.h"
#include "fuzz_support.h"
#include "runadmin/id_map.h"
#include "store/file_opener.h"

using namespace orva;

namespace {

std::vector<std::int32_t> stored_map() {
  std::int32_t nword = 0;
  std::int32_t ierr = 0;
  GET_NWORD_STORAGE(nword, ierr);
  fuzz::require(ierr == 0 && nword > 0, "a loaded map has a storage size");
  std::vector<std::int32_t> words(static_cast<std::size_t>(nword));
  STORE_MAP(words, ierr);
  fuzz::require(ierr == 0, "a loaded map stores");
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  const std::vector<std::int32_t> input = fuzz::words_of(data, size);
  std::int32_t ierr = 0;
  LOAD_MAP(input, ierr);
  if (ierr != 0) return 0;

  const std::int32_t nspaces = input.size() >= 2 ? input[1] : 0;
  for (std::int32_t ins = 0; ins <= nspaces + 1; ++ins) {
    const std::int32_t count = GET_NID(ins);
    for (std::int32_t id = 0; id <= count + 1; ++id) {
      FixedText name(300);
      GET_CHID(id, name, ins, ierr);
      if (ierr == 0) {
        fuzz::require(GET_ID(name.str(), ins) >= 1, "a stored name is found");
        std::int32_t value = 0;
        GET_INT(value, 1, id, ins, ierr);
        SET_INT(value, 1, id, ins, ierr);
      }
      ID_EXISTS(id, ins);
    }
  }
  const std::vector<std::int32_t> first = stored_map();
  for (std::int32_t ins = 1; ins <= nspaces; ++ins) {
    std::int32_t id = 0;
    ADD_ID("ADDED", id, ins, ierr);
  }
  std::int32_t status = 0;
  FILOPN("map.txt", 12, 0, 10, 1, 0, 0, 0, 0, status);
  if (status == 0) ID_MAP_TOFILE(12, ierr);

  RESET_MAP();
  LOAD_MAP(first, ierr);
  fuzz::require(ierr == 0, "a stored map loads");
  fuzz::require(stored_map() == first, "a stored map loads back the same");
  return 0;
}
