#include "stationkeeping/positioning_stand_ins.h"

#include "base/errmes.h"

namespace orva {

void ORVADP(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr) {
  (void)IWA, (void)TIME, (void)KSLOT;
  option_not_yet_implemented("ORVADP", LPU, ierr);
}

}  // namespace orva
