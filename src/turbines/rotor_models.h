// The rotor models of the wind turbines, their regulators and the external controller, and the
// turbine state they share with the load adapters of the force sums: blade elements, blade
// pitch, the rotor result values of the last evaluation and the vertical-axis controller's
// sampling. The rotor models and controllers are not built yet: each entry reports "*** ERROR
// ***  OPTION NOT YET IMPLEMENTED :" with its name and sets ierr -1 when a system calls it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace orva {

// Rotor result values of a horizontal-axis evaluation.
namespace hawt_result {
inline constexpr std::int32_t kRotorSpeed = 1;
inline constexpr std::int32_t kWind = 2;   // body-axis wind in the order y, z, x
inline constexpr std::int32_t kLoads = 5;  // forces along y, z, x, moments about y, z, x
inline constexpr std::int32_t kPower = 11;
inline constexpr std::int32_t kWords = 11;
}  // namespace hawt_result
// Rotor result values of a vertical-axis evaluation.
namespace vawt_result {
inline constexpr std::int32_t kRotorSpeed = 1;
inline constexpr std::int32_t kWind = 2;   // global wind at the body, x, y, z
inline constexpr std::int32_t kLoads = 5;  // forces along x, y, z, moments about x, y, z
inline constexpr std::int32_t kPower = 11;
inline constexpr std::int32_t kAngle = 12; // rotation relative to the coupling's other body
inline constexpr std::int32_t kWords = 12;
}  // namespace vawt_result

struct HorizontalRotor {
  std::int32_t blades = 0;
  std::vector<float> element_positions;  // 3 per blade element, body axes, blade after blade
  std::vector<float> element_winds;      // 3 per blade element, body axes
  std::vector<float> blade_pitch;        // radians, one per blade, read by the next evaluation
  std::vector<float> pitch_command;      // the pitch regulator's commands
  std::array<float, hawt_result::kWords> results{};
};

struct VerticalRotor {
  std::vector<float> element_positions;  // 3 per element, body axes
  std::vector<float> element_winds;      // 3 per element, body axes
  std::vector<float> element_states;     // the model's element states, cleared per control step
  std::array<float, vawt_result::kWords> results{};
  double controller_interval = 0.0;      // time between two steps of the torque controller
  double last_control_time = -1.0e30;    // time of its last step (none yet)
  float filtered_speed = 0.0f;           // its last filtered rotor speed
  float filtered_wind = 0.0f;            // its low-pass filtered wind speed
};

struct TurbineState {
  HorizontalRotor horizontal;
  VerticalRotor vertical;
};
// The program's one instance; the turbine set-up fills it.
TurbineState& turbine_state();

// One evaluation of the horizontal-axis rotor: the six loads on the body (body axes) from the
// blade pitch, the wind at the body (global), the rotor body's matrix, the sub-step length and
// the body velocities; fills the rotor result values.
void ORVA2BEM(std::int32_t NBLADES, std::span<const float> PITCH, std::span<const double> WIND,
              std::span<const double> T, double DTSUB, std::span<const double> VEL,
              std::span<double> LOADS, std::int32_t IENTER, std::int32_t LPU, std::int32_t& ierr);
// One evaluation of the vertical-axis rotor (T2 the matrix of the coupling's other body).
void ORVA2VAWTBEM(std::span<const double> WIND, std::span<const double> T,
                  std::span<const double> T2, double DTSUB, std::span<const double> VEL,
                  std::span<double> LOADS, double TIME, std::int32_t IENTER, std::int32_t LPU,
                  std::int32_t& ierr);
// Pitch regulator: leaves its commands in the pitch command array.
void BLADEPITCHREGULATOR(double SPEED, double DTSUB, std::int32_t LPU, std::int32_t& ierr);
// Torque regulator by operating region.
void ELECTORQUEREGULATOR(double DTSUB, double SPEED, std::span<const float> PITCH, double& TORQUE,
                         double& SLOPE, double& GENSPEED, double& SHAFT_TORQUE, std::int32_t LPU,
                         std::int32_t& ierr);
// One step of the external turbine controller.
void WIND_STEP(double TIME, std::span<const double> EXCHANGE, std::span<double> OUTPUT,
               std::int32_t LPU, std::int32_t& ierr);
// The vertical-axis torque controller: torque, a second control value and the filtered speed;
// it keeps the filtered wind speed in the turbine state.
void GENT(double TIME, double SPEED, double DTSUB, std::span<const double> WIND, double& TORQUE,
          double& CONTROL2, double& FILTERED_SPEED, std::int32_t LPU, std::int32_t& ierr);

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
