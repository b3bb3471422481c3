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
}  // namespace

void ORVA2VAWTBEM(std::span<const double>, std::span<const double>, std::span<const double>,
                  double, std::span<const double>, std::span<double> LOADS, double, std::int32_t,
                  std::int32_t LPU, std::int32_t& ierr) {
  std::fill(LOADS.begin(), LOADS.end(), 0.0);
  option_not_yet_implemented("ORVA2VAWTBEM", LPU, ierr);
}

}  // namespace orva
