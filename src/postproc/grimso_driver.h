// The post-processing program's entry and driver: the work array, the start, the plotting
// parameters, the four-item main menu (file set-up, listing, analysis, snapshot) with the state
// the items share, the processor-time table per item and the end of the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/work_array.h"
#include "records/keyed_records.h"
#include "runadmin/program_frame.h"

namespace orva {

// What the driver keeps for the run (module state).
struct GrimsoState {
  bool files_defined = false;
  bool dynamic_results = false;
  std::int32_t screen_device = 72;
  std::int32_t plot_device = 90;
  std::string plot_file = std::string(23, ' ');
  bool screen_plot = false;
  bool plot_written = false;
  std::string tsf_name = std::string(23, ' ');
  std::array<float, 6> cpu{};  // items 1..4, miscellaneous, total
  std::int32_t label = 100;
  std::int32_t setups = 0;  // set-ups started in this run
  std::vector<std::int32_t> ipdms = std::vector<std::int32_t>(1000, 0);
  std::array<std::int32_t, 10> key{};
  std::int32_t nbdy = 0;
  std::int32_t nwbdy = 0;
  std::int32_t ndir = 0;
  std::int32_t nresp = 0;
  float start = 0.0f;
  bool xy = false;  // the analysis' XY flag
};
GrimsoState& grimso_state();

// The program heading and organisation heading texts of the plot headings.
inline constexpr std::string_view kGrimsoHeading = "ORVA-GRIMSO";
inline constexpr std::string_view kOrganisationHeading = "ORVA";

// The main menu of grimso in the standard frame (GRIMSO): returns the final status.
std::int32_t GRIMSO(const StandardProgram& program, RunSettings& run, WorkArray* work);
// The report of a work array of NWORDS words that cannot be had.
void grimso_allocation_failed(std::int32_t nwords);
// A failed start: the error report naming GRIMSO and the normal end's table; the final status.
std::int32_t grimso_start_failed(const StandardProgram& program, RunSettings& run,
                                 std::int32_t ierr);
// ENDMOD only when IFILE is at least 2.
bool grimso_skips_end(const RunSettings& run);
// After ENDMOD, before the print file closes: the plot file's name on it where a plot was
// written and IFILE is at least 2.
void grimso_print_file_end(const RunSettings& run, std::int32_t istat);
// After the end: on the screen, the print file's name and the plot file's name where a plot was
// written.
void grimso_after_end(const RunSettings& run, std::int32_t istat);

// The program entry (OUTINIT_S): the whole run on the command line; the exit status.
int OUTINIT_S(int argc, const char* const* argv);

}  // namespace orva
