// The main menu of the static program.
#pragma once

#include <cstdint>

#include "runadmin/program_frame.h"

namespace orva {

// Offers 1 "Read system description file" (REASYS into the run's work array) and the end.
// Returns 0 when the user ends the run, or the negative status of ended or failed input; a
// failed reading is reported where it happens and the menu goes on.
std::int32_t static_main_menu(const StandardProgram& program, RunSettings& run, WorkArray* work);

}  // namespace orva
