// A DMS file: its MCM image is loaded, then every store operation runs on the loaded store; a
// store that wrote its own image must load it again.
#include <cstddef>
#include <cstdint>

#include "base/work_array.h"
#include "fuzz_support.h"
#include "store/dms.h"
#include "store/file_opener.h"

namespace {

using namespace orva;

constexpr std::int32_t kUnit = 16;
constexpr std::int32_t kLpu = 6;
constexpr std::int32_t kWords = 20000;

}  // namespace

// Inputs that do not open or load end early. On a loaded store the statuses of the operations go
// unchecked, and only a save that succeeds leads to a further requirement.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("state.dms", fuzz::chars(data, size));
  std::int32_t ierr = 0;
  FILOPN("state.dms", kUnit, 2, 30, 2, 0, 0, 0, 0, ierr);
  if (ierr != 0) return 0;
  WorkArray wa(kWords);
  const auto iwa = wa.all();
  DMSLOD(iwa, kWords, kUnit, 1, kLpu, 1, ierr);
  if (ierr != 0) return 0;

  const std::int32_t n = iwa[0] / 2;
  DMSPRT(iwa, 1);
  DMSIN(iwa, dms::kFirstDataArray, -n, 0, 0, 0, 2, ierr);
  for (std::int32_t k = dms::kFirstDataArray; k <= n; ++k) {
    // Fresh for each array, so an error on one is not carried into the calls for the next.
    std::int32_t status = 0;
    std::int32_t iptr = 0;
    if (DMSINF(iwa, k, 2) == 0) {
      DMSDEF(iwa, k, 3, 2, 3, status);
      DMSALC(iwa, k, iptr, 4, status);
    } else if (DMSINF(iwa, k, 3) == 0) {
      DMSALC(iwa, k, iptr, 5, status);
    }
    DMSPNT(iwa, k, iptr, 6, status);
    const std::int32_t count = DMSINF(iwa, k, 1);
    // A count of 5 asks for 2; counts of 0 and 1 are passed over, so the length asked for is at
    // least 1.
    if (count > 1) DMSSHR(iwa, k, count / 2, 7, status);
    for (std::int32_t item = 1; item <= 5; ++item) DMSINF(iwa, k, item);
  }
  DMSPRT(iwa, 1);
  ierr = 0;
  DMSOUT(iwa, dms::kFirstDataArray, -n, 0, 0, 0, 8, ierr);
  std::int32_t iadr = 1;
  // Cleared again so that the test below sees the status of DMSSAV alone, not one left by DMSOUT.
  ierr = 0;
  DMSSAV(iwa, kUnit, iadr, 9, ierr);
  if (ierr == 0) {
    // As large as the first work array, and separate from it, so that iwa still holds its own
    // store for DMSREL.
    WorkArray again(kWords);
    DMSLOD(again.all(), kWords, kUnit, 1, kLpu, 10, ierr);
    fuzz::require(ierr == 0, "the store's own image loads again");
  }
  DMSREL(iwa, -1);
  return 0;
}
