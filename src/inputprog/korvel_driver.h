// The input program's entry and driver: unit names, start, plotting parameters, the fixed store
// with its global arrays, the main menu (body data, environment data), the processor-time table
// and the end of the run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/work_array.h"
#include "runadmin/program_frame.h"

namespace orva {

// Words of the input program's store when its caller gives no work array (a run sizes it from
// ORVA_MEM).
inline constexpr std::int32_t kKorvelWords = 200000;

// What the driver keeps for the run (module state).
struct KorvelState {
  std::int32_t screen_device = 72;
  std::int32_t plot_device = 90;
  std::string plot_file = std::string(23, ' ');
  bool screen_opened = false;
  bool plot_opened = false;
  std::string plot_title = std::string(23, ' ');
  std::array<float, 7> cpu{};  // body, coupling, environment, miscellaneous, total
  float start = 0.0f;
  std::int32_t label = 100;
  std::unique_ptr<WorkArray> work;  // the fixed store, made when no work array is given
  WorkArray* store = nullptr;        // the store in use: the run's work array or `work`
};
KorvelState& korvel_state();

// The main menu of korvel in the standard frame: returns the final status.
std::int32_t KORVEL(const StandardProgram& program, RunSettings& run, WorkArray* work);
// A failed start: the error report naming KORVEL and the normal end's table; the final status.
std::int32_t korvel_start_failed(const StandardProgram& program, RunSettings& run,
                                 std::int32_t ierr);
// After ENDMOD, before the print file closes: the plot file's name on it where a plot was
// written.
void korvel_print_file_end(const RunSettings& run, std::int32_t istat);
// After the end: on the screen, the print file's name and the plot file's name where a plot was
// written.
void korvel_after_end(const RunSettings& run, std::int32_t istat);

// The whole run on the command line; the exit status.
int run_korvel(int argc, const char* const* argv);

}  // namespace orva
