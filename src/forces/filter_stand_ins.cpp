#include "forces/filter_stand_ins.h"

#include "base/errmes.h"

namespace orva {

void FREE_NMRWF_MEM_ORVA(std::int32_t LPU, std::int32_t& ierr, std::string& MSG) {
  option_not_yet_implemented("FREE_NMRWF_MEM_ORVA", LPU, ierr);
  MSG = "FREE_NMRWF_MEM_ORVA is not built";
}

}  // namespace orva
