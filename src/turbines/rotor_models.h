// The rotor models of the wind turbines, their regulators and the external controller, as the
// load adapters of the force sums call them. The rotors' descriptions live in hawt_setup.h and
// vawt_description.h, the blade pitch and the vertical-axis controller's settings in the
// regulator modules (turbine_control.h), the values of the result files in their result modules
// (turbine_results.h).
#pragma once

#include <cstdint>
#include <span>

#include "turbines/turbine_control.h"
#include "turbines/turbine_ext_control.h"

namespace orva {

// One evaluation of the horizontal-axis rotor: the six loads on the body (body axes) from the
// blade pitch (radians, one per blade), the wind at the body (global), the rotor body's matrix,
// the sub-step length and the body velocities; fills its columns of ORVA_SENKIL_RESULTS. IENTER
// nonzero: a further evaluation of the same step. The body load is written only on success.
void ORVA2BEM(std::span<const double> PITCH, std::span<const double> WIND,
              std::span<const double> T, double DTSUB, std::span<const double> VEL,
              std::span<double> LOADS, std::int32_t IENTER, std::int32_t LPU, std::int32_t& ierr);
// One evaluation of the vertical-axis rotor at TIME: the six loads on the rotor body (its axes)
// from the hub wind WIND (global), the matrices of the rotor body T and of its nacelle T2, the
// sub-step length and the rotor body's velocities (body axes; the sixth is the rotor speed);
// fills its columns of ORVA_VTURB_RESULTS. IENTER 0 advances the model's states and evaluates;
// a further evaluation of the step (IENTER nonzero) hands back the step's load. A failure
// leaves LOADS as it was and sets ierr -1.
void ORVA2VAWTBEM(std::span<const double> WIND, std::span<const double> T,
                  std::span<const double> T2, double DTSUB, std::span<const double> VEL,
                  std::span<double> LOADS, double TIME, std::int32_t IENTER, std::int32_t LPU,
                  std::int32_t& ierr);
// The entries the adapters call: the routines above, or a test's models in their place (the
// reset puts the routines back).
struct RotorModels {
  decltype(&ORVA2BEM) hawt = ORVA2BEM;
  decltype(&ORVA2VAWTBEM) vawt = ORVA2VAWTBEM;
  decltype(&BLADEPITCHREGULATOR) pitch = BLADEPITCHREGULATOR;
  decltype(&ELECTORQUEREGULATOR) torque = ELECTORQUEREGULATOR;
  decltype(&WIND_STEP) external = WIND_STEP;
  decltype(&GENT) vawt_control = GENT;
};
RotorModels& rotor_models();

}  // namespace orva
