// The release of the nonlinear correction's panel objects. Not built yet: a call that needs it
// reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with the routine's name on LPU and sets
// ierr -1.
#pragma once

#include <cstdint>
#include <string>

namespace orva {

// Releases the panel objects of the pre-generation; MSG receives the failure's text.
void FREE_NMRWF_MEM_ORVA(std::int32_t LPU, std::int32_t& ierr, std::string& MSG);

}  // namespace orva
