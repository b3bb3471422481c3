/*
 * Reads single reals from the store's numbered arrays and refills the table of array positions.
 * Both routines ask DMSPNT for an array's position and print the array's details when the lookup
 * fails.
 */
#include "runadmin/stored_parameters.h"

#include <cstdio>
#include <string>

#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "records/messages.h"
#include "store/dms.h"

namespace orva {

namespace {

// The text is cut to 63 characters if it is longer; format must take a string and then an integer.
std::string numbered(const char* text, const char* format, std::int32_t value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, text, value);
  return buf;
}

}  // namespace

float REGET1(std::span<std::int32_t> IWA, std::int32_t IARR, std::int32_t IELEM,
             std::int32_t& ierr) {
  const std::int32_t lpu = ISETMC(2);
  std::int32_t status = 0;
  std::int32_t start = 0;
  DMSPNT(IWA, IARR, start, 100, status);
  const View1<const float> values =
      dms::array_view<const float>(std::span<const std::int32_t>(IWA.data(), IWA.size()), IARR);
  // Elements count from 1 to the array's size; a bad index is treated like a failed lookup.
  if (status == 0 && (IELEM < 1 || IELEM > values.size())) status = -1;
  if (status != 0) {
    ERRORM("REGET1", 100, lpu, status);
    write_line(lpu, numbered("       Called for DMS array", "%s%6d", IARR));
    write_line(lpu, numbered("       and index           ", "%s%6d", IELEM));
    write_line(lpu, " ");
    // Callers can test for a negative code: status -2 is passed on, while a positive status 3
    // becomes -1.
    ierr = status < 0 ? status : -1;
    return 0.0f;
  }
  return values(IELEM);
}

void CORADA(std::span<std::int32_t> IWA, std::span<std::int32_t> IPDMS, std::int32_t N,
            std::int32_t IUMSG, std::int32_t& ierr) {
  ierr = 0;
  const View1<std::int32_t> table(IPDMS);
  for (std::int32_t k = dms::kFirstSystemArray; k <= N; ++k) {
    // An array without storage is normal here, so it gets position 0 and is not looked up.
    if (DMSGET(IWA, dms::kPointers, k) <= 0) {
      table(k) = 0;
      continue;
    }
    DMSPNT(IWA, k, table(k), k, ierr);
    if (ierr != 0) {
      write_line(IUMSG, numbered("       DMS ARRAY NUMBER  :", "%s%8d", k));
      write_line(IUMSG,
                 numbered("       NUMBER OF ELEMENTS:", "%s%8d", DMSGET(IWA, dms::kCounts, k)));
      write_line(IUMSG, numbered("       BYTES PER WORD   .:", "%s%8d",
                                 DMSGET(IWA, dms::kWordsPerElement, k)));
      write_line(IUMSG,
                 numbered("       ADDRESS IN IWA   .:", "%s%8d", DMSGET(IWA, dms::kPointers, k)));
      write_line(IUMSG, " ");
      ERRORM("CORADA", 7000, IUMSG, ierr);
      return;
    }
  }
}

}  // namespace orva
