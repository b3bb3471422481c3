// The ratchet coupling (type 9): a line between a point on each of two bodies that holds at
// least a minimum force and, once activated, takes in slack in one direction only. A tension
// ratchet follows every shortening and resists lengthening with a spring and a damper; a
// compression ratchet the reverse. With its failure flag on it may break for good.
#pragma once

#include <cstdint>

#include "stationkeeping/coupling_model.h"

namespace orva {

// The coupling's result record for body m.ibody. Computed in the call for the lower-numbered of
// its two bodies, which keeps the force for the higher-numbered body's call. Its state (KCPL
// words 19, 20, RCPL 18-20, 22-25) changes in every computing call. Failures (ierr -1,
// "FOCPL9"): 90 not type 9, 110 both ends on one body or the co-simulation publication.
void FOCPL9(const CouplingModel& m, std::int32_t& ierr);

}  // namespace orva
