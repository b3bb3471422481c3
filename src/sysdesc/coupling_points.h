// Coupling points of a body (COUP POIN): fixed points with their winch, motion compensator,
// tensioner and co-simulation names, and guide points that a line runs through.
#pragma once

#include <cstdint>
#include <string>

#include "base/views.h"

namespace orva {

// Reads one COUP POIN sub-group after its keyword card. IREAD 1 only counts the real words the
// point needs (NWORDS); IREAD 2 also stores the point into KCOP (its integer record) and RCOP
// (its reals from the first one) and echoes it with the print amount IFILE. Both are empty views
// in the counting pass. CHCOPO, CHPCON and CHWINC receive the point's identifier, point-control
// name and winch identifier, which the caller registers; the names of tensioner, compensator,
// compensator library and connectable point are registered here. NUSERS and IUSERS: the count
// and table of the users of current-velocity points (external_users.h); a library compensator
// is one such user. The status is the body's running error count: lowered by one per error.
void RECOPO(std::int32_t IREAD, View1<std::int32_t> KCOP, View1<float> RCOP,
            std::int32_t& NWORDS, std::string& CHCOPO, std::string& CHPCON, std::string& CHWINC,
            std::int32_t& NUSERS, View1<std::int32_t> IUSERS, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
