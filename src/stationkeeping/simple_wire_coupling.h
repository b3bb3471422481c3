// The simple wire coupling (type 2): an elastic wire between two bodies that can only pull. It
// may run through guide holes on any bodies, which its free ends enter and leave during the
// run; an end may wait unconnected, or connect once the wire is slack; the coupling points at its
// ends may pay out wire (winch, motion control, heave compensator) or hold a tensioner of
// limited stroke. It may break (failure mode 1) or act only from its activation (mode 2).
#pragma once

#include <cstdint>

#include "stationkeeping/coupling_model.h"

namespace orva {

// The wire's result record for body m.ibody. Computed in the call for the lower-numbered end
// body, which also adds the wire's forces on the guide holes to the coupling group of the guide
// bodies' rows of m.ftab and keeps the tension and the other end's force (RCPL 9-12); the call
// for the higher-numbered body returns those. Guide statuses (RCPL 20 + 2k: -1 ignored, -2 free,
// 2 bearing, 3 passing), the end connection states, KCPL 19 and 22 and RCPL 9-12, 15, 17-19
// change in every computing call. Entering and leaving guides are reported on m.lpu.
// Failures (ierr -1, "FOCPL2"): 100 not type 2 or a failed publication of an unconnected wire,
// 110 both ends on one body or a failed publication, 120 an end's or guide's coupling point
// outside the records, or a wire with neither length nor flexibility left.
void FOCPL2(const CouplingModel& m, std::int32_t& ierr);

}  // namespace orva
