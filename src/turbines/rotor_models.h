// The rotor models of the wind turbines, their regulators and the external controller, and the
// vertical-axis turbine state they share with the load adapters of the force sums: its elements
// and its controller's sampling. The horizontal-axis rotor's elements live in its description
// (hawt_setup.h), the blade pitch in the regulator module (turbine_control.h), the values of
// the result files in their result modules (turbine_results.h). The vertical-axis rotor model is not built yet: it reports "*** ERROR ***
// OPTION NOT YET IMPLEMENTED :" with its name and sets ierr -1 when a system calls it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "turbines/turbine_control.h"
#include "turbines/turbine_ext_control.h"

namespace orva {

struct VerticalRotor {
  std::vector<float> element_positions;  // 3 per element, body axes
  std::vector<float> element_winds;      // 3 per element, body axes
  std::vector<float> element_states;     // the model's element states, cleared per control step
  double controller_interval = 0.0;      // time between two steps of the torque controller
  double last_control_time = -1.0e30;    // time of its last step (none yet)
  float filtered_speed = 0.0f;           // its last filtered rotor speed
};

struct TurbineState {
  VerticalRotor vertical;
};
// The program's one instance; the turbine set-up fills it.
TurbineState& turbine_state();

// One evaluation of the horizontal-axis rotor: the six loads on the body (body axes) from the
// blade pitch (radians, one per blade), the wind at the body (global), the rotor body's matrix,
// the sub-step length and the body velocities; fills its columns of ORVA_SENKIL_RESULTS. IENTER
// nonzero: a further evaluation of the same step. The body load is written only on success.
void ORVA2BEM(std::span<const double> PITCH, std::span<const double> WIND,
              std::span<const double> T, double DTSUB, std::span<const double> VEL,
              std::span<double> LOADS, std::int32_t IENTER, std::int32_t LPU, std::int32_t& ierr);
// One evaluation of the vertical-axis rotor (T2 the matrix of the coupling's other body).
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
