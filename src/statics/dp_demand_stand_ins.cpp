#include "statics/dp_demand_stand_ins.h"

#include "base/errmes.h"

namespace orva {

void STADP(const DpDemandInput& in, std::int32_t LPU, std::int32_t& ierr) {
  (void)in;
  option_not_yet_implemented("STADP", LPU, ierr);
}

void STADP2(const DpDemandInput& in, std::int32_t LPU, std::int32_t& ierr) {
  (void)in;
  option_not_yet_implemented("STADP2", LPU, ierr);
}

}  // namespace orva
