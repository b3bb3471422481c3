// Item 2 of the dynamic program: setting the simulation parameters of the run.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Defines the simulation-parameter arrays (store records 650 to 659, 677, 685, 686, 716, 717)
// in the store IWA, runs the analysis, calculation, method and storage dialogs that fill them,
// sizes the work space and the result blocks and lays out the equations of motion. IRUNMO is
// the run mode (0 interactive), ITERM the screen unit, LPU the print unit. ierr: 0, or -1 after
// a failed step (ERRMES "DEFDYN" with the step's label); arrays already defined stay.
void DEFDYN(std::span<std::int32_t> IWA, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

// The environment's wave values that the method dialog needs.
struct MethodWaveData {
  float wind_sea_direction = 0.0f;  // radians
  float swell_direction = 0.0f;
  std::int32_t swell = 0;           // the swell spectrum code, 0 without an irregular sea state
};
// The wave values of the environment selected in the store IWA. A direction the environment
// does not give keeps the value of the previous call of the run (0 at the first).
MethodWaveData method_wave_data(std::span<const std::int32_t> IWA);

// Back to the start of a run (the wave values kept between calls).
void reset_simulation_setup();

}  // namespace orva
