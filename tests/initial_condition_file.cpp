/*
 * Turns a system description into an initial-condition file by way of two stores. REASYS fills the
 * first work array, the loop copies its arrays one by one into a second store, and the DMS calls
 * write that store to the named file. From the second store on, the steps share `ierr`, and a
 * non-zero value skips the copying and writing still to come.
 */
#include "initial_condition_file.h"

#include <array>
#include <cstdint>
#include <vector>

#include "base/machine_constants.h"
#include "base/units.h"
#include "base/work_array.h"
#include "records/store_shorthands.h"
#include "store/dms.h"
#include "store/file_opener.h"
#include "sysdesc/system_reader.h"

namespace orva::e2e {

bool write_initial_condition_file(const std::string& system, const std::string& name) {
  WorkArray wa(400000);
  std::vector<std::int32_t> ipdms(1000, 0);
  SystemFileRequest file{"", "", 0, system};
  std::int32_t iprog = 0, ifile = 0, iresu = 0, ierr = 0;
  std::string filnam;
  const std::array<std::int32_t, 6> date{2026, 12, 17, 12, 0, 0};
  REASYS(wa.all(), wa.nwords(), 1000, ipdms, date, file, iprog, filnam, ifile, iresu, 1,
         kConsoleOutput, 0, {}, {}, kConsoleOutput, ierr);
  if (ierr < 0) return false;
  // The reader's store has no secondary storage: the data base moves to one that has.
  WorkArray out(400000);
  DMSOPN(out.all(), out.nwords(), 1000, 1, 0, ierr);
  for (std::int32_t a = 11; a <= 649 && ierr == 0; ++a) {
    // The gap from 100 to 149 matches the ranges given to DMSASG and DMSOUT below, so change them
    // together.
    if (a > 99 && a < 150) continue;
    const dms::Extent e = dms::array_extent(wa.all(), a);
    if (e.nwords <= 0) continue;
    const std::int32_t nwpe = DMSGET(wa.all(), dms::kWordsPerElement, a);
    std::int32_t iptr = 0;
    // The length is counted in elements: 600 words at 2 words each make 300.
    DEFAL1(out.all(), a, static_cast<std::int32_t>(e.nwords / nwpe), nwpe, iptr, a, ierr);
    if (ierr != 0) break;
    const dms::Extent to = dms::array_extent(out.all(), a);
    for (std::int64_t w = 0; w < e.nwords; ++w) {
      // `first` counts words from 1, so an array starting at word 101 begins at index 100.
      out.all()[static_cast<std::size_t>(to.first - 1 + w)] =
          wa.all()[static_cast<std::size_t>(e.first - 1 + w)];
    }
  }
  if (ierr != 0) return false;
  // As the static program's writer: the book-keeping image first, the arrays, the image again.
  const std::int32_t unit = ISETMC(mc::kInitialConditionUnit);
  FILOPN(name, unit, 1, 30, 2, 0, 0, 0, 0, ierr);
  std::int32_t adr = 1;
  DMSSAV(out.all(), unit, adr, 200, ierr);
  if (ierr == 0) DMSFIL(out.all(), unit, adr, 210, ierr);
  // A negative number closes a range and 0 ends the list: 11 to 99, then 150 to 649.
  if (ierr == 0) DMSASG(out.all(), unit, 11, -99, 150, -649, 0, 220, ierr);
  if (ierr == 0) DMSOUT(out.all(), 11, -99, 150, -649, 0, 230, ierr);
  // Back to address 1, so the second image takes the place of the first.
  adr = 1;
  if (ierr == 0) DMSSAV(out.all(), unit, adr, 240, ierr);
  units().close(unit);
  return ierr == 0;
}

}  // namespace orva::e2e
