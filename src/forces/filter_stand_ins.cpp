#include "forces/filter_stand_ins.h"

#include "base/errmes.h"

namespace orva {
namespace {

void not_yet(std::string_view name, std::int32_t LPU, std::int32_t& ierr, std::string& MSG) {
  option_not_yet_implemented(name, LPU, ierr);
  MSG = std::string(name) + " is not built";
}

}  // namespace

void FREE_NMRWF_MEM_ORVA(std::int32_t LPU, std::int32_t& ierr, std::string& MSG) {
  not_yet("FREE_NMRWF_MEM_ORVA", LPU, ierr, MSG);
}

void PANEL_POSITION_NMRWF_ORVA(std::int32_t NOPANEL, std::span<const float> STATE,
                               std::span<float> GPP, std::int32_t LPU, std::int32_t& IERR,
                               std::string& MSG) {
  (void)NOPANEL, (void)STATE, (void)GPP;
  not_yet("PANEL_POSITION_NMRWF_ORVA", LPU, IERR, MSG);
}

void WLE_POSITION_NMRWF_ORVA(std::int32_t NOWLE, std::span<const float> STATE,
                             std::span<float> GWP, std::int32_t LPU, std::int32_t& IERR,
                             std::string& MSG) {
  (void)NOWLE, (void)STATE, (void)GWP;
  not_yet("WLE_POSITION_NMRWF_ORVA", LPU, IERR, MSG);
}

void NMFORCE_NMRWF_ORVA(std::int32_t NOPANEL, std::int32_t NOWLE, std::span<const float> GPP,
                        std::span<const float> ZETA_P, std::span<const float> GWP,
                        std::span<const float> ZETA_W, std::span<float> F, std::int32_t LPU,
                        std::int32_t& IERR, std::string& MSG) {
  (void)NOPANEL, (void)NOWLE, (void)GPP, (void)ZETA_P, (void)GWP, (void)ZETA_W, (void)F;
  not_yet("NMFORCE_NMRWF_ORVA", LPU, IERR, MSG);
}

}  // namespace orva
