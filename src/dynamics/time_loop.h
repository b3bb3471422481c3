// The time loop of the dynamic program: the outside links started, the blocks and steps of the
// run with the environment refreshed before every step, the progress and status lines, the
// result blocks written to the time-series file, and the run's records saved into the
// pregenerated-data file at the end. Also the per-step helper ORVA_PRE_STEP and the wrappers of
// the generic control systems.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/keyed_records.h"

namespace orva {

struct RunViews;

// The status line of a supervising tool: "@STATUS ", the text between double quotes and the two
// integers in 10 columns, one blank between them.
void write_status_line(std::string_view text, std::int64_t n1, std::int64_t n2);

// How a run talks: the batch switch, the screen and print units, and whether a run-parameter
// file was given (then progress goes out as status lines).
struct RunOutput {
  std::int32_t ibatch = 0;
  std::int32_t iterm = 0;
  std::int32_t lpu = 0;
  bool status_lines = false;
  // The system and initial-condition identifiers (they name the visualisation log).
  std::string_view sysid{};
  std::string_view iniid{};
};

// The steps at which the progress line is written without a run-parameter file: 1, 2, 4, 8, ...,
// 64, 125, 250, 500 and every multiple of 1000.
bool progress_step(std::int64_t n);

// The time loop over the run in IWA (records 650, 657, 658, the channel tables, the result
// buffers and the entry table 659 in place; the time-series file open on KEY's unit, the
// pregenerated-data file on its unit). ierr 0, or -1 after ERRMES "TIMINT" with the stage
// (160 a failed step, reported with the step's status; 400 the finish after it, or after a stop
// signal). A failed step or a stop signal still writes the steps done and records them as the
// file's last step and step count.
void TIMINT(std::span<std::int32_t> IWA, KeyRecord KEY, const RunOutput& out, std::int32_t& ierr);

// The steps of the last TIMINT that its files hold, as its pregenerated-data file records them:
// 0 until the first block is written, all of the run's steps once it has finished.
std::int32_t timint_stored_steps();

// Once per step N (slot KSTEP of NBLK, NEXTRA sub-steps of DT, at TIME): the wind of the gust
// model, the positioning controllers and the per-step waves. A failure: ierr -1 and ERRMES
// "ORVA_PRE_STEP" with the stage (200 wind, 300 positioning, 600 waves).
void ORVA_PRE_STEP(std::int32_t N, std::int32_t NEXTRA, std::int32_t KSTEP, std::int32_t NBLK,
                   float DT, double TIME, const RunViews& V, std::int32_t LPU,
                   std::int32_t& ierr);

// The generic control systems (store arrays 173 and 174) through the time loop: started with the
// sub-step length H (the print unit kept for the other two), stepped at TIME, finished. A
// negative status of the wrapped routine is passed back after "** ERROR in ctrl_sys_init **"
// (step, finish) on the print unit.
void CTRL_SYS_INIT(double H, std::span<std::int32_t> IWA, std::int32_t LPU, std::int32_t& ierr);
void CTRL_SYS_STEP(double TIME, std::span<std::int32_t> IWA, std::int32_t& ierr);
void CTRL_SYS_FINISH(std::span<std::int32_t> IWA, std::int32_t& ierr);

// The control-file and aero-data file names (256 characters) of the turbine record at position
// Q of the turbine array ARRAY (KWTURB or KVTURB), looked up in the identifier map; the aero-data
// name first when AERO_FIRST. A missing name: false after a blank line, "     ** ERROR **" and
// "Name of ControlFile not found" (or "Name of AeroDataFile not found") on LPU.
bool turbine_file_names(std::span<std::int32_t> IWA, std::int32_t ARRAY, std::int32_t Q,
                        bool AERO_FIRST, std::string& CONTROL, std::string& AERO,
                        std::int32_t LPU);

// The number of generic control systems of the run in IWA (0 without their records).
std::int32_t control_system_count(std::span<const std::int32_t> IWA);

}  // namespace orva
