// The one installer of the force routines that both simulation programs hand down to lower
// folders: the static force sum (code 2), the dynamic force sum (code 3) and the panel
// correction's start routines. baldix and fentar call it at start, so neither can forget one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Installs the three with the run's test-print table (kept by reference: the table must
// outlive the run).
void install_force_routines(std::int32_t NRPRI = 0, std::span<const std::string> PRINAM = {},
                            std::span<const std::int32_t> IPRAMT = {});

}  // namespace orva
