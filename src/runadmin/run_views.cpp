#include "runadmin/run_views.h"

namespace orva {

namespace {

// The array numbers in the list's order.
constexpr std::array<std::int32_t, RunViews::kCount> kNumbers = {
#define ORVA_RUN_VIEW_NUMBER(name, type, number) number,
    ORVA_RUN_VIEWS(ORVA_RUN_VIEW_NUMBER)
#undef ORVA_RUN_VIEW_NUMBER
};

}  // namespace

RunViews make_run_views(std::span<std::int32_t> iwa) {
  RunViews v;
  v.iwa = iwa;
#define ORVA_RUN_VIEW_MAKE(name, type, number) v.name = dms::array_view<type>(iwa, number);
  ORVA_RUN_VIEWS(ORVA_RUN_VIEW_MAKE)
#undef ORVA_RUN_VIEW_MAKE
  for (std::size_t i = 0; i < RunViews::kCount; ++i) {
    v.extents[i] = dms::array_extent(iwa, kNumbers[i]);
  }
  return v;
}

void check_extents(const RunViews& v) {
  for (std::size_t i = 0; i < RunViews::kCount; ++i) {
    const dms::Extent kept = v.extents[i];
    const dms::Extent now = dms::array_extent(v.iwa, kNumbers[i]);
    if (kept.first == now.first && kept.nwords == now.nwords) continue;
    // The store changed while the views were in use: the kept words against the array's now.
    index_fault({kept.first, kept.first + kept.nwords - 1, now.first, now.first + now.nwords - 1},
                Where::current(), OnFault::kStop);
  }
}

}  // namespace orva
