#include "waves/wave_wind_stand_ins.h"

#include "base/errmes.h"

namespace orva {

void PREWAV(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr) {
  (void)IWA;
  option_not_yet_implemented("PREWAV", LPU, ierr);
}

void PREWIN(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr) {
  (void)IWA;
  option_not_yet_implemented("PREWIN", LPU, ierr);
}

void IMPWIN(std::string_view BODY, std::int32_t IDIM, std::span<const float> RWIN,
            std::span<float> LONG, std::span<float> TRANS, std::int32_t NT, float DT,
            std::int32_t& NCOVER, std::int32_t LPU, std::int32_t& ierr) {
  (void)BODY, (void)IDIM, (void)RWIN, (void)LONG, (void)TRANS, (void)NT, (void)DT;
  NCOVER = 0;
  option_not_yet_implemented("IMPWIN", LPU, ierr);
}

void INIWAV(std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr) {
  (void)IWA;
  option_not_yet_implemented("INIWAV", LPU, ierr);
}

void INITIALIZE_WIND(std::int32_t IBODY, std::int32_t KIND, float MEAN, float DT,
                     std::int32_t LPU, std::int32_t& ierr) {
  (void)IBODY, (void)KIND, (void)MEAN, (void)DT;
  option_not_yet_implemented("INITIALIZE_WIND", LPU, ierr);
}

void WINTD(std::span<std::int32_t> IWA, double TIME, std::int32_t& ISEED, std::int32_t LPU,
           std::int32_t& ierr) {
  (void)IWA, (void)TIME, (void)ISEED;
  option_not_yet_implemented("WINTD", LPU, ierr);
}

void WTDRES(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr) {
  (void)IWA, (void)TIME, (void)KSLOT;
  option_not_yet_implemented("WTDRES", LPU, ierr);
}

void WTDVIS(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr) {
  (void)IWA, (void)TIME, (void)KSLOT;
  option_not_yet_implemented("WTDVIS", LPU, ierr);
}

}  // namespace orva
