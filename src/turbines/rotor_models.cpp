#include "turbines/rotor_models.h"

#include <algorithm>

#include "base/errmes.h"
#include "base/module_state.h"

namespace orva {

namespace {
void reset_turbine_state();
void reset_rotor_models();
}  // namespace

TurbineState& turbine_state() { return module_instance<TurbineState>(reset_turbine_state); }
RotorModels& rotor_models() { return module_instance<RotorModels>(reset_rotor_models); }

namespace {
void reset_turbine_state() { turbine_state() = {}; }
void reset_rotor_models() { rotor_models() = {}; }

template <class... Outputs>
void clear(Outputs&... out) {
  ((out = 0.0), ...);
}
}  // namespace

void ORVA2BEM(std::int32_t, std::span<const float>, std::span<const double>,
              std::span<const double>, double, std::span<const double>, std::span<double> LOADS,
              std::int32_t, std::int32_t LPU, std::int32_t& ierr) {
  std::fill(LOADS.begin(), LOADS.end(), 0.0);
  option_not_yet_implemented("ORVA2BEM", LPU, ierr);
}

void ORVA2VAWTBEM(std::span<const double>, std::span<const double>, std::span<const double>,
                  double, std::span<const double>, std::span<double> LOADS, double, std::int32_t,
                  std::int32_t LPU, std::int32_t& ierr) {
  std::fill(LOADS.begin(), LOADS.end(), 0.0);
  option_not_yet_implemented("ORVA2VAWTBEM", LPU, ierr);
}

void BLADEPITCHREGULATOR(double, double, std::int32_t LPU, std::int32_t& ierr) {
  option_not_yet_implemented("BLADEPITCHREGULATOR", LPU, ierr);
}

void ELECTORQUEREGULATOR(double, double, std::span<const float>, double& TORQUE, double& SLOPE,
                         double& GENSPEED, double& SHAFT_TORQUE, std::int32_t LPU,
                         std::int32_t& ierr) {
  clear(TORQUE, SLOPE, GENSPEED, SHAFT_TORQUE);
  option_not_yet_implemented("ELECTORQUEREGULATOR", LPU, ierr);
}

void WIND_STEP(double, std::span<const double>, std::span<double> OUTPUT, std::int32_t LPU,
               std::int32_t& ierr) {
  std::fill(OUTPUT.begin(), OUTPUT.end(), 0.0);
  option_not_yet_implemented("WIND_STEP", LPU, ierr);
}

void GENT(double, double, double, std::span<const double>, double& TORQUE, double& CONTROL2,
          double& FILTERED_SPEED, std::int32_t LPU, std::int32_t& ierr) {
  clear(TORQUE, CONTROL2, FILTERED_SPEED);
  option_not_yet_implemented("GENT", LPU, ierr);
}

}  // namespace orva
