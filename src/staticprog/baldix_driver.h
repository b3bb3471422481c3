// The static program's driver: the main menu (or the batch command file), the dispatch of every
// entry to the readers, the equilibrium and eigenvalue solvers, the static-condition print and
// the initial-condition writer, the flags that say what must be recomputed, the table of CPU
// time per entry and the end of the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runadmin/program_frame.h"
#include "staticprog/modify_system.h"

namespace orva {

// What the driver keeps for the run (module state).
struct BaldixState {
  std::int32_t SYSTEM_STATE = 0;  // 0 nothing read, 1 a system in store, -1 read it again
  bool FORCES_STALE = false;
  bool WORK_ARRAYS_DEFINED = false;
  std::int32_t COUPLED_ANALYSIS = 0;
  bool WIND_FIELD_ACTIVE = false;
  bool INI_FILE_FLAG = false;
  bool LAST_COMMAND_OK = true;
  bool any_failure = false;  // some entry or command failed: the run ends with an error
  // The last equilibrium search of a batch run found none: the state in store is its last iterate.
  bool not_in_equilibrium = false;
  std::int32_t STAGE_LABEL = 100;
  std::array<float, 11> CPU_LOG{};
  std::vector<std::int32_t> ipdms;
  // Plotting parameters and the heading texts of plots.
  PlotDevices plot;
  // Class path of the external turbine controllers, and the running total of controller words.
  std::string class_path;
  std::int32_t controller_total = 0;
  char separator = ';';
  // Batch command reading.
  std::int32_t line_counter = 0;
  std::int32_t command_unit = 0;
};
BaldixState& baldix_state();
void reset_baldix_state();

// BALDIX in the standard frame: returns the final status (negative after any error, also a
// failed batch command).
std::int32_t BALDIX(const StandardProgram& program, RunSettings& run, WorkArray* work);

// After ENDMOD, before the print file closes: the plot file's name on it where the plotting
// device was opened.
void baldix_print_file_end(const RunSettings& run, std::int32_t istat);
// After ENDMOD in an interactive run: on the terminal, the name of the print file and the plot
// file's name where the plotting device was opened.
void baldix_after_end(const RunSettings& run, std::int32_t istat);

// The static program as its main and the whole-program fuzz targets run it.
const StandardProgram& baldix_program();

// A batch-command run (line 4 or 5 of the defaults file given) ends without ENDMOD.
bool baldix_skips_end(const RunSettings& run);

// The screen report of a work array of NWORDS words that cannot be had.
void baldix_allocation_failed(std::int32_t nwords);

// Whether line 4 of the defaults file of the current folder asks for commands from standard
// input ("gbatch" or "GBATCH"): standard output then carries the status lines only.
bool gbatch_requested();

// WRITE_RESULTS of a batch-command run: this build writes no result data base; ierr -1 and the
// three lines that say so on LPU.
namespace STATIC_RESULTS_WRITER {
void WRITE_STATIC_RESULTS(std::string_view SYSID, std::int32_t LPU, std::int32_t& ierr);
}

}  // namespace orva
