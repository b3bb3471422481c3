// The external coupling (kind 4): a line between two bodies whose end forces come from the user
// library routine cpexfo_, called once per evaluation through the coupling's handle.
#pragma once

#include <cstdint>

#include "stationkeeping/coupling_model.h"

namespace orva {

// Words of the coupling's integer block handed to cpexfo_, kept from call to call.
inline constexpr std::int32_t kExternalCouplingBlock = 11;

// The coupling's force on body m.ibody. In the call for the lower-numbered body: the ends'
// positions, velocities and accelerations, then cpexfo_ with the end on that body first; both
// returned forces are kept in RCPL words 9-16 (end 1, end 2), which the other body's call
// returns. Failure mode 1 breaks the line for good once an end force exceeds the strength from
// the earliest failure time; mode 2 keeps it inactive before the activation time and while an
// end force exceeds the limit. Failures: ierr -1 and ERRMES "FOCPL4" (100 wrong kind, 110 one
// body at both ends, 300 ends too close in height, after its message; 500 no routine, or the
// routine's negative status; 3000 the publication).
void FOCPL4(const CouplingModel& m, std::int32_t& ierr);

}  // namespace orva
