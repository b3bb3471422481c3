// Coupling models not built yet: each zeroes the result record and reports
// "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with its name, ierr -1. The dispatcher calls
// them only for a coupling of their type.
#pragma once

#include <cstdint>

#include "stationkeeping/coupling_model.h"

namespace orva {

void FOCPL4(const CouplingModel& m, std::int32_t& ierr);  // external coupling function

}  // namespace orva
