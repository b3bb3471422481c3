// The built-in turbine regulators: WINDTURBINE_CONTROL, the generator-torque and blade-pitch
// regulators of the horizontal-axis turbine, and VAWT_CONTROL, the torque regulator of the
// vertical-axis turbine. Their settings come from the regulator configuration files, whose
// readers refuse settings the regulators would divide by zero with; the regulators themselves
// have no status.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "turbines/regulator_config.h"

namespace orva {

struct WindturbineControl : HawtRegulatorSettings {
  // Derived by the set-up: the straight lines of regions 1 1/2 and 2 1/2.
  double REGION15SLOPE = 0, REGION15OFFSET = 0, REGION25SLOPE = 0, REGION25OFFSET = 0;
  // State.
  double FILTEREDSPEED = 0;  // low-passed rotor speed, kept across set-ups
  double PITCHINTEGRAL = 0;
  double LASTTORQUE = 0;  // rotor side
  std::int32_t NPITCH = 0;
  std::vector<double> PITCHNOW, PITCHNEW;  // radians, one per blade
};
WindturbineControl& WINDTURBINE_CONTROL();

struct VawtControl : VawtRegulatorSettings {
  std::array<double, 2> NOTCHSTATE{};
  double FILTEREDGENSPEED = 0, FILTEREDWIND = 0;
  bool WINDFILTERSTARTED = false;
  double KPKIRATIO = 0, SPEEDINTEGRAL = 0;
  double LASTTORQUE = 0;  // rotor side
};
VawtControl& VAWT_CONTROL();

// The look-up of a table of N pairs (x, f), x ascending: linear between the pairs, f of the last
// pair above the last x, BELOW at or below the first x (1 for a gain schedule).
double table_lookup(const RegulatorTable& TABLE, std::int32_t N, double X, double BELOW = 1.0);

// Creates PITCHNOW and PITCHNEW anew with one zeroed entry per blade (NPITCH = NBLADES).
// False when they cannot be created.
bool create_pitch_arrays(std::int32_t NBLADES);
// Frees PITCHNOW and PITCHNEW.
void release_pitch_arrays();

// Opens the regulator configuration file FILE (its first 50 characters) read-only on a unit of
// its own and returns the unit; a file that cannot be opened is reported with its name, the unit
// and the open's status code and gives 0 and ierr -1.
std::int32_t open_regulator_file(std::string_view FILE, std::int32_t LPU, std::int32_t& ierr);

// Sets the horizontal-axis regulators up from the configuration file FILE (opened read-only on a
// unit of its own and closed again); the reader's status comes back unchanged. A file that
// cannot be opened gives ierr -1 with its name, the unit and the open's status code.
void INIT_ORVA2_SENKILCNTRL(std::int32_t IUNIT, double DT, std::int32_t NBLADES,
                            std::string_view FILE, std::int32_t LPU, std::int32_t& ierr);

// Generator torque by operating region from the filtered speed that BLADEPITCHREGULATOR left.
void ELECTORQUEREGULATOR(double DT, double OMEGA, std::span<const double> PITCH, double& TORQUE,
                         double& TORQUESLOPE, double& GENSPEED, double& GENPOWER);
// Collective pitch by gain-scheduled PI control of the rotor speed, into PITCHNEW.
void BLADEPITCHREGULATOR(double OMEGA, double DT, std::span<const double> PITCH, double TORQUE);
// The vertical-axis torque regulator: PI control of the rotor speed towards the speed scheduled
// on the filtered wind.
void GENT(double TIME, double OMEGA, double DT, std::span<const double> WIND, double& TORQUE,
          double& GENPOWER, double& FILTEREDGENSPEED);

}  // namespace orva
