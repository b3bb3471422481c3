// The static program's batch-command arguments: what the command reader stores from each command
// line and what the computations it starts read back (the equilibrium search takes its six values
// from CALC_EQ and reports whether it found equilibrium). One instance per program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/views.h"

namespace orva {

struct StaticBatchArguments {
  bool BATCH_SYSTEM_READY = false;    // a file was read successfully in this batch run
  std::int32_t BATCH_MODIFY_KIND = 0; // modification asked of the modify dialogue
  std::int32_t BATCH_BODY = 0;
  std::int32_t BATCH_DOF = 0;         // 1..6
  std::int32_t BATCH_COUPLING = 0;
  std::int32_t BATCH_IRREGULAR_WAVE = 0;  // selected environment conditions, 0 for none
  std::int32_t BATCH_REGULAR_WAVE = 0;
  std::int32_t BATCH_WIND = 0;
  std::int32_t BATCH_CURRENT = 0;
  bool BATCH_DOF_SWITCH = false;
  bool BATCH_DP_ACTIVE = false;
  float BATCH_POSITION = 0.0f;
  float BATCH_COUPLING_LENGTH = 0.0f;  // the new unstretched length
  // CALC_EQ: natural period, position tolerance, direction tolerance (degrees), time increment,
  // maximum number of steps, add-critical-damping switch (1 yes, 0 no).
  float BATCH_EQ_PERIOD = 0.0f;
  float BATCH_EQ_POSITION_TOL = 0.0f;
  float BATCH_EQ_DIRECTION_TOL = 0.0f;
  float BATCH_EQ_TIME_STEP = 0.0f;
  std::int32_t BATCH_EQ_MAX_STEPS = 0;
  std::int32_t BATCH_EQ_DAMPING = 0;
  bool BATCH_EQUILIBRIUM_FOUND = false;  // the last batch equilibrium search found equilibrium
  std::int32_t BATCH_PRINT_SWITCH = 0;
  std::string BATCH_INI_ID = std::string(8, ' ');
  std::string BATCH_COMPARTMENT = std::string(256, ' ');
  std::int32_t BATCH_FILL_MODE = 0;
  double BATCH_FILL_VALUE = 0.0;
  // CALC_EIG: 6 x BATCH_NBODY() mode flags and secant excursions, column b for body b; empty until
  // the first CALC_EIG.
  std::vector<std::int32_t> BATCH_EIG_MODES;
  std::vector<float> BATCH_EIG_EXCURSIONS;

  // Both CALC_EIG tables made anew for NBODY bodies, zeroed.
  void allocate_eig_tables(std::int32_t nbody);
  Matrix1<std::int32_t> eig_modes();
  Matrix1<float> eig_excursions();
};

// The program's one instance; its reset brings every field back to 0, false or blank.
StaticBatchArguments& STATIC_BATCH_ARGUMENTS();

}  // namespace orva
