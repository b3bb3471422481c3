#include "dynamics/store_access.h"

namespace orva::dyn {

KeptArrays::KeptArrays(std::span<std::int32_t> iwa) {
  ArrayMemo& memo = array_memo();
  if (memo.stamp != ArrayMemo::kClosed) return;
  memo.iwa = iwa.data();
  memo.iwa_size = iwa.size();
  // A new number per scope leaves everything kept in earlier ones stale.
  memo.stamp = ++memo.last_stamp;
  opened_ = true;
}

KeptArrays::~KeptArrays() {
  if (!opened_) return;
  ArrayMemo& memo = array_memo();
  memo.stamp = ArrayMemo::kClosed;
  memo.iwa = nullptr;
  memo.iwa_size = 0;
}

ArrayWords look_up_extent(std::span<std::int32_t> iwa, std::int32_t number) {
  const dms::Extent e = dms::array_extent(iwa, number);
  std::int32_t* const first = View1<std::int32_t, std::int64_t>(iwa).ptr(e.first);
  ArrayMemo& memo = array_memo();
  if (memo.open_on(iwa) && number >= 1 && number <= ArrayMemo::kKept) {
    View1<ArrayMemo::Entry>(memo.entries)(number) = {memo.stamp, first, e.nwords};
  }
  return {first, e.nwords};
}

void check_kept_extent(std::span<std::int32_t> iwa, std::int32_t number,
                       const ArrayMemo::Entry& entry) {
  const dms::Extent e = dms::array_extent(iwa, number);
  const std::int64_t kept_first = entry.first - iwa.data() + 1;
  if (kept_first == e.first && entry.nwords == e.nwords) return;
  // The store changed inside the scope: the kept words against the array's words now.
  index_fault({kept_first, kept_first + entry.nwords - 1, e.first, e.first + e.nwords - 1},
              Where::current(), OnFault::kStop);
}

}  // namespace orva::dyn
