#include "forces/filter_stand_ins.h"

#include "base/errmes.h"

namespace orva {

void INIT_LPFILT(std::int32_t METHOD, std::int32_t NBDY, float PERIOD, float DT, std::int32_t LPU,
                 std::int32_t& ierr) {
  (void)NBDY, (void)PERIOD, (void)DT;
  if (METHOD > 0) option_not_yet_implemented("INIT_LPFILT", LPU, ierr);
}

void FREE_NMRWF_MEM_ORVA(std::int32_t LPU, std::int32_t& ierr, std::string& MSG) {
  option_not_yet_implemented("FREE_NMRWF_MEM_ORVA", LPU, ierr);
  MSG = "FREE_NMRWF_MEM_ORVA is not built";
}

}  // namespace orva
