/*
 * Reads one count from the system control array and, when it is positive, hands ierr to the
 * not-yet-implemented report; otherwise it returns with ierr exactly as the caller set it, so the
 * caller initialises ierr.
 */
#include "dynamics/pre_timestep.h"

#include "base/errmes.h"
#include "base/views.h"
#include "runadmin/sysdb_layout.h"
#include "store/dms.h"

namespace orva {

void ORVA_PRE_TIMESTEP(double T, std::span<const std::int32_t> IWA, std::int32_t N,
                       std::int32_t KSTEP, float DT, std::int32_t M, double H, std::int32_t NEXTRA,
                       std::int32_t LPU, std::int32_t& ierr) {
  (void)T, (void)N, (void)KSTEP, (void)DT, (void)M, (void)H, (void)NEXTRA;
  const View1<const std::int32_t> isys = dms::array_view<const std::int32_t>(IWA, sysdb::ipdms::ISYS);
  if (isys(sysdb::isys::kArray173Count) > 0) {
    option_not_yet_implemented("ORVA_PRE_TIMESTEP", LPU, ierr);
  }
}

}  // namespace orva
