/*
 * Returns scratch storage by finding the lowest array placed since construction, releasing it and
 * zeroing the words regained.
 */
#include "records/scratch_arrays.h"

#include "base/views.h"
#include "records/array_helpers.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;

I32 free_word(std::span<const I32> iwa) { return DMSGET(iwa, dms::kPointers, dms::kFreePointer); }
I32 array_count(std::span<const I32> iwa) { return DMSGET(iwa, dms::kCounts, dms::kCounts); }

}  // namespace

ScratchArrays::ScratchArrays(std::span<I32> iwa, std::span<I32> ipdms, I32 first)
    : iwa_(iwa), ipdms_(ipdms), first_(first), noted_(free_word(iwa)) {}

void ScratchArrays::release() {
  const I32 now = free_word(iwa_);
  // A repeated call ends here because the free word is back at noted_, so the destructor may
  // follow an explicit release().
  if (noted_ < 1 || now <= noted_ || now - 1 > static_cast<I32>(iwa_.size())) return;
  // The lowest-placed scratch array: releasing it releases every array placed after it.
  const I32 n = array_count(iwa_);
  I32 lowest = 0;
  I32 lowest_ptr = 0;
  const View1<I32> ipdms(ipdms_);
  for (I32 k = first_; k <= n; ++k) {
    const I32 p = DMSINF(iwa_, k, 3);
    // An array without storage has start 0, below any valid noted_, and is skipped.
    if (p < noted_) continue;
    if (k <= ipdms.size()) ipdms(k) = 0;
    if (lowest == 0 || p < lowest_ptr) {
      lowest = k;
      lowest_ptr = p;
    }
  }
  if (lowest == 0) return;
  DMSREL(iwa_, lowest);
  const I32 after = free_word(iwa_);
  // With now = 115 and after = 101, words 101 to 114 are zeroed.
  if (after < now) IZERO(View1{iwa_}.part(after, now - after).all(), now - after);
}

}  // namespace orva
