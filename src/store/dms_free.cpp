#include "store/dms_free.h"

#include <array>
#include <cstdlib>

#include "store/dms.h"
#include "store/dms_internal.h"

namespace orva {

void DMSFRE(std::span<std::int32_t> iwa, std::int32_t iarr, std::int32_t label,
            std::int32_t& ierr) {
  const std::int32_t before = ierr;
  const dms::Mcm m(iwa);
  // Read only where DMSSHR will vouch for the book-keeping and the array number.
  const std::int32_t count =
      m.valid() && iarr >= dms::kFirstDataArray && iarr <= m.n() ? m.count(iarr) : 0;
  DMSSHR(iwa, iarr, 0, label, ierr);
  if (ierr < before) return;
  // Defined, with its element count, but without primary storage.
  m.count(iarr) = count;
  m.ptr(iarr) = 0;
}

void DMSFR5(std::span<std::int32_t> iwa, std::int32_t ia1, std::int32_t ia2, std::int32_t ia3,
            std::int32_t ia4, std::int32_t ia5, std::int32_t label, std::int32_t& ierr) {
  const std::int32_t entry = ierr;
  const std::array<std::int32_t, 5> spec = {ia1, ia2, ia3, ia4, ia5};
  for (std::size_t e = 0; e < spec.size(); ++e) {
    if (spec[e] == 0) continue;
    const std::int64_t last = std::llabs(spec[e]);
    std::int64_t first = last;
    if (spec[e] < 0 && e > 0) {
      // The range starts after the entry before, even when that entry is 0.
      first = std::llabs(spec[e - 1]) + 1;
      if (last < first) {
        const dms::Mcm m(iwa);
        if (!m.valid()) return m.corrupt(label, ierr);
        return m.error(15, label, 0, 0, label, ierr);
      }
    }
    for (std::int64_t k = last; k >= first; --k) {
      DMSFRE(iwa, dms::clamp32(k), label, ierr);
      if (ierr < entry) return;
    }
  }
}

}  // namespace orva
