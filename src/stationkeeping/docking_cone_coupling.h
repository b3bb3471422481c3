// The docking-cone coupling (type 8): a pin on body 1 entering a cone fixed on body 2, pushed
// back by a force-penetration characteristic that varies along the cone axis, with damping of
// the normal velocity and Coulomb friction along the wall.
#pragma once

#include <cstdint>

#include "stationkeeping/coupling_model.h"

namespace orva {

// Computes in the lower-numbered body's call and hands the kept force to the other body. Keeps
// the contact state in KCPL word 23 (-1 missed, 0 free, 1 engaged; never kept in the static
// program). Status -1 with a report under "FOCPL8": 90 not type 8, 110 both ends on one body, a
// failed interpolation or publication.
void FOCPL8(const CouplingModel& m, std::int32_t& ierr);

}  // namespace orva
