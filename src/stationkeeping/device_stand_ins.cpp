/*
 * Reads the number of general lines from the data base and raises the not-implemented error only
 * when it is above zero.
 */
#include "stationkeeping/device_stand_ins.h"

#include "base/errmes.h"
#include "base/views.h"
#include "runadmin/sysdb_layout.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;

void stand_in(std::string_view name, bool used, I32 lpu, I32& ierr) {
  // With nothing in use ierr stays as the caller passed it; it is not reset to 0 here.
  if (used) option_not_yet_implemented(name, lpu, ierr);
}

}  // namespace

void GELIFO(I32 MODULE, I32 IDYN, std::span<const I32> IWA, double TIME, float H, I32 ISUB,
            I32 ITER, I32 NEWTIM, I32 LPU, I32& ierr) {
  (void)MODULE, (void)IDYN, (void)TIME, (void)H, (void)ISUB, (void)ITER, (void)NEWTIM;
  const bool used = dms::array_view<const I32>(IWA, sysdb::ipdms::ISYS)(sysdb::isys::NLGEN) > 0;
  stand_in("GELIFO", used, LPU, ierr);
}

}  // namespace orva
