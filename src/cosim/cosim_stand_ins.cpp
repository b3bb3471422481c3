#include "cosim/cosim_stand_ins.h"

#include "base/errmes.h"

namespace orva {

void INIT_HLA_COM(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr) {
  (void)IWA;
  option_not_yet_implemented("INIT_HLA_COM", LPU, ierr);
}

void INIT_VIS_COM(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr) {
  (void)IWA;
  option_not_yet_implemented("INIT_VIS_COM", LPU, ierr);
}

void ORVA_HLA_UPDATES(std::int32_t MODE, std::int32_t COSIM, std::int32_t VISUAL, double TIME,
                      std::int32_t LPU, std::int32_t& ierr) {
  (void)MODE, (void)TIME;
  if (COSIM == 1 || VISUAL == 1) option_not_yet_implemented("ORVA_HLA_UPDATES", LPU, ierr);
}

}  // namespace orva
