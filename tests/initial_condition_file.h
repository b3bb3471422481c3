// End-to-end test helper: the initial-condition file of a system description file, laid out as
// the static program writes it, for the programs that read one until the static program does.
#pragma once

#include <string>

namespace orva::e2e {

// Reads the system description file `system` and writes its data base (arrays 11-99 and
// 150-649, the identifier map in array 15) to the initial-condition file `name`; the readers'
// report goes to the screen. False when either step fails.
bool write_initial_condition_file(const std::string& system, const std::string& name);

}  // namespace orva::e2e
