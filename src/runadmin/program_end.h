// The end of a run of the input, static, dynamic and post-processing programs: the closing frame
// and final status line, and leaving a co-simulation federation.
#pragma once

#include <cstdint>
#include <string_view>

namespace orva {

// Leaves the co-simulation federation (the program's own variant of the federate interface).
using ResignFederate = void (*)(std::int32_t& ierr);

// The driver hands down the variant it links; none set: nothing to leave.
void set_resign_federate(ResignFederate resign);
void reset_program_end();

// Writes the closing frame of program IPROG (1..4) and the final status line for ISTAT on
// IUNIT and, unless the run is DEFAULTS_BATCH, on ITERM; then leaves a federation. IBATCH is
// not used.
void ENDMOD(std::int32_t IPROG, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t IUNIT,
            std::int32_t ISTAT);

// The closing lines that name the print file on ITERM: "PRINT FILE IS :" and its name; when
// the start failed before a print file was named, a line that says so instead of a blank name.
void write_print_file_lines(std::int32_t ITERM, std::string_view PRINT_FILE);

// The closing lines that name the plot file on UNIT: an empty line, "Your plot was written to
// file: " and the name (five blanks in), an empty line.
void write_plot_file_lines(std::int32_t UNIT, std::string_view PLOT_FILE);

}  // namespace orva
