// The dynamic program's driver: the four-item main menu taken in order (read the
// initial-condition file, set the simulation parameters, initialise the simulation, run it), the
// table of processor time per item, the status lines of a supervising tool, and the ends of the
// run.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runadmin/program_frame.h"

namespace orva {

// What the driver keeps for the run (module state).
struct FentarState {
  std::int32_t status = 0;
  std::int32_t warning = 0;  // 1 after a warning of the simulation's preparation
  std::int32_t stage = 100;
  std::int32_t chosen = 0;   // the menu answer and the next default
  std::int32_t last = 0;     // last completed item, 0..4
  std::int32_t coupled = 0;  // coupled-analysis flag of the system read
  bool wind_field = false;   // a wind field was set up from files
  // A stop signal came after the simulation had finished, while its files were put in place:
  // the run ends as a finished run.
  bool signal_after_finish = false;
  std::array<float, 6> cpu{};  // items 1..4, miscellaneous, total
  std::vector<std::int32_t> ipdms;
};
FentarState& fentar_state();

// The main menu of fentar in the standard frame: returns the final status for ENDMOD (the
// status when non-zero, else the warning indicator when positive, else 0).
std::int32_t run_fentar(const StandardProgram& program, RunSettings& run, WorkArray* work);

// After ENDMOD: the final status line of a run with a run-parameter file, and in interactive
// mode the name of the print file.
void fentar_after_end(const RunSettings& run, std::int32_t istat);

// The dynamic program as its main and the whole-program fuzz targets run it.
const StandardProgram& fentar_program();

// The screen report of a work array of NWORDS words that cannot be had.
void fentar_allocation_failed(std::int32_t nwords);

// The list holds a count n and n freedom numbers; each number 1..6 clears that entry of FLAGS.
// A number outside 1..6 ends the loop with ierr -1 and ERRMES "ELIMOT" label 1000 on LPU.
void ELIMOT(std::span<const std::int32_t> LIST, std::span<std::int32_t, 6> FLAGS, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
