// The frame every program runs in: its command line, the settings that the start returns and
// the run keeps, the work array, the start and end around the main menu, and the exit status.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/work_array.h"
#include "runadmin/program_end.h"

namespace orva {

// Version of the suite (major, minor, patch); an odd minor number marks a development version.
inline constexpr std::array<std::int32_t, 3> kSuiteVersion = {0, 1, 0};
// Capacity of the test-print table of every program.
inline constexpr std::int32_t kTestPrintCapacity = 10;

// What INIMOD returns, kept by the driver for the run.
struct RunSettings {
  std::int32_t iprog = 0;
  std::array<std::int32_t, 6> run_date{};
  std::array<std::int32_t, 5> link_date{};
  std::string sysid = std::string(8, ' ');
  std::string iniid = std::string(8, ' ');
  std::string print_file = std::string(60, ' ');
  std::int32_t namopt = 1;
  std::string run_date_text = std::string(17, ' ');
  std::string batch_file = std::string(72, ' ');
  std::string runpar_file = std::string(72, ' ');
  std::int32_t ifile = 0;
  std::int32_t iresu = 0;
  std::int32_t ibatch = 0;
  std::int32_t iterm = 0;
  std::int32_t itin = 0;
  std::int32_t nrpri = 0;
  std::array<std::string, kTestPrintCapacity> test_names{};
  std::array<std::int32_t, kTestPrintCapacity> test_amounts{};
  std::int32_t iunit = 0;
};

// The link date record (year, month, day, hour, minute) of the compiler's __DATE__ ("Mmm dd
// yyyy") and __TIME__ ("hh:mm:ss"); zeros for a text it cannot read.
std::array<std::int32_t, 5> build_date_record(std::string_view date, std::string_view time);

// The work array of program IPROG, sized from ORVA_MEM; nullptr, with the failed allocation
// named on the screen, when the memory cannot be had.
std::unique_ptr<WorkArray> allocate_work_array(std::int32_t iprog);

// INIMOD for the settings (program number and link date set by the caller).
void start_run(RunSettings& run, std::string_view build_tag, std::int32_t& ierr);

// Exit status of a run that ended with the final status `ierr`: 0 unless it is an error.
constexpr int exit_status(std::int32_t ierr) { return ierr < 0 ? 1 : 0; }

struct StandardProgram;

// A program's main menu: runs until the user ends the run and returns its final status (0, a
// warning above 0, an error below 0). `work` is the run's work array, nullptr for a program
// that works without one.
using MainMenuHandler = std::int32_t (*)(const StandardProgram& program, RunSettings& run,
                                         WorkArray* work);

// What sets one program apart from the others in the frame they share.
struct StandardProgram {
  std::int32_t iprog = 0;        // program number (prog::kKorvel ...)
  std::string_view summary;      // what the program does, one sentence for its usage text
  std::string_view menu_title;   // title of the main menu
  ResignFederate resign_federate = nullptr;  // the federate variant it links; nullptr: none
  bool uses_work_array = false;  // sizes one work array from ORVA_MEM at the start
  MainMenuHandler main_menu = nullptr;
  // The program's own report of a work array that cannot be had (nullptr: the generic line).
  void (*allocation_failed)(std::int32_t nwords) = nullptr;
  // Whether this run ends without ENDMOD (nullptr: never).
  bool (*skips_end)(const RunSettings& run) = nullptr;
  // What the program adds to the print file after ENDMOD, with the final status, while the
  // print unit still holds its file (nullptr: nothing). Not called when it holds none.
  void (*print_file_end)(const RunSettings& run, std::int32_t istat) = nullptr;
  // What the program writes after ENDMOD, with the final status, once every file is closed
  // (nullptr: nothing).
  void (*after_end)(const RunSettings& run, std::int32_t istat) = nullptr;
  // The program's own report of a start that failed with status `ierr`; its result is the
  // final status, and the run then ends as after the main menu, on the screen alone when the
  // print file never opened (nullptr: the run ends at once, without ENDMOD).
  std::int32_t (*start_failed)(const StandardProgram& program, RunSettings& run,
                               std::int32_t ierr) = nullptr;
};

// The main menu of a program whose menu offers only its end.
std::int32_t end_only_main_menu(const StandardProgram& program, RunSettings& run,
                                WorkArray* work);

// The usage text of the program: what it does, its options, the defaults file and ORVA_MEM.
std::string usage_text(const StandardProgram& program);

// Exit status of a command line that was refused.
inline constexpr int kUsageExitStatus = 2;

// The whole run of a program: the command line ("-h"/"--help" prints the usage and ends the run
// with 0; an unknown option is refused with the usage on standard error and kUsageExitStatus),
// the work array when the program uses one, the start (a version query ends the run there), the
// main menu with that work array, and the end (ENDMOD for programs 1 to 4; a start that failed
// ends there unless the program has its own start_failed). Returns the exit status.
int run_standard_program(const StandardProgram& program, int argc, const char* const* argv);

}  // namespace orva
