// The export program's driver: its start (title, file set-up, series table), the main menu that
// lists the stored series, changes the settings and runs the statistics, plot and export items,
// and its end, which closes the print file itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/work_array.h"
#include "runadmin/program_frame.h"

namespace orva {

// The export settings (changed by H4QSET).
struct ExportSettings {
  std::int32_t format = 1;      // statistics: 1 min, max, mean, std; 2 also skewness, kurtosis
  std::int32_t method = 2;      // series by 1 numbers, 2 body, response and channel
  std::int32_t skip_start = 0;  // samples skipped at the start
  std::int32_t skip_end = 0;    // samples skipped at the end
  std::int32_t xunit = 0;       // 0 seconds, 1 sample number
  std::int32_t extension = 1;   // direct-access info file: 1 ".txt", 2 ".tdi"
};

// Columns 1-18 of the plot title.
inline constexpr std::string_view kHulvetTitle = "HULVET - TOLBERAN ";
inline constexpr std::int32_t kHulvetTitleLength = 120;

// The plot title: the program text, the run date, the identifiers and DIRECTORY (cut to 66).
std::string hulvet_title(std::string_view run_date, std::string_view sysid,
                         std::string_view iniid, std::string_view directory);

// The main program of hulvet in the standard frame (HULVET): the final status (-1 after the
// error end). It works on a work array of its own (WORK is not used).
std::int32_t HULVET(const StandardProgram& program, RunSettings& run, WorkArray* work);

// The program entry: the whole run on the command line; the exit status.
int hulvet_main(int argc, const char* const* argv);

}  // namespace orva
