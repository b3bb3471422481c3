#include "stationkeeping/device_stand_ins.h"

#include "base/errmes.h"
#include "base/views.h"
#include "runadmin/sysdb_layout.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;

// Whether any of the NCPT coupling points' word `word` satisfies `test`.
template <class Test>
bool any_point(std::span<const I32> iwa, I32 nikcpt, I32 ncpt, I32 word, Test test) {
  if (ncpt < 1 || nikcpt < word) return false;
  const View1<const I32> kcpt = dms::array_view<const I32>(iwa, sysdb::ipdms::KCPT);
  for (I32 p = 1; p <= ncpt; ++p) {
    if (test(sysdb::record(kcpt, p, nikcpt)(word))) return true;
  }
  return false;
}

template <class Test>
bool any_point(std::span<const I32> iwa, I32 word, Test test) {
  const View1<const I32> isys = dms::array_view<const I32>(iwa, sysdb::ipdms::ISYS);
  return any_point(iwa, isys(sysdb::isys::NIKCPT), isys(sysdb::isys::NCPT), word, test);
}

void stand_in(std::string_view name, bool used, I32 lpu, I32& ierr) {
  if (used) option_not_yet_implemented(name, lpu, ierr);
}

}  // namespace

void HC_T(std::span<const I32> IWA, I32 LPU, I32& ierr) {
  stand_in("HC_T", any_point(IWA, sysdb::kcpt::kControl, [](I32 w) { return w == 1 || w == 2; }),
           LPU, ierr);
}

void GELIFO(I32 MODULE, I32 IDYN, std::span<const I32> IWA, double TIME, float H, I32 ISUB,
            I32 ITER, I32 NEWTIM, I32 LPU, I32& ierr) {
  (void)MODULE, (void)IDYN, (void)TIME, (void)H, (void)ISUB, (void)ITER, (void)NEWTIM;
  const bool used = dms::array_view<const I32>(IWA, sysdb::ipdms::ISYS)(sysdb::isys::NLGEN) > 0;
  stand_in("GELIFO", used, LPU, ierr);
}

}  // namespace orva
