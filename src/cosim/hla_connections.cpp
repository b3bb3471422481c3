#include "cosim/hla_connections.h"

#include "base/errmes.h"
#include "base/views.h"
#include "runadmin/sysdb_layout.h"
#include "store/dms.h"

namespace orva {

void HLA_CTRLCON_STEP(std::int32_t NCONN, std::int32_t NCPT, std::span<const std::int32_t> IWA,
                      double TIME, std::int32_t ISUB, std::int32_t LPU, std::int32_t& ierr) {
  (void)NCONN, (void)NCPT, (void)TIME, (void)ISUB;
  const View1<const std::int32_t> isys = dms::array_view<const std::int32_t>(IWA, sysdb::ipdms::ISYS);
  if (isys(sysdb::isys_reader::kHlaLinked) != 0) option_not_yet_implemented("HLA_CTRLCON_STEP", LPU, ierr);
}

}  // namespace orva
