// The fixed-elongation coupling (type 1): a massless link between two points on two bodies whose
// tension is a tabulated function of the distance between the points plus a tabulated damping
// force growing with the axial velocity as |v|^EXP. It may break (failure mode 1) or act only
// from its activation (mode 2).
#pragma once

#include <cstdint>

#include "stationkeeping/coupling_model.h"

namespace orva {

// The coupling's result record for body m.ibody. Computed in the call for the lower-numbered of
// its two bodies, which keeps the tension and the other body's force (RCPL words 10-13); the
// call for the higher-numbered body returns those. Its state (KCPL word 19, RCPL 10-13) changes
// in every computing call, trial evaluations and the static program included. Failures (ierr -1,
// "FOCPL1"): 90 not type 1, 100 an end's coupling point outside the records, 110 both ends on
// one body, 120 the force interpolation, 130 the stroke interpolation, 170 the damping
// interpolation or the co-simulation publication.
void FOCPL1(const CouplingModel& m, std::int32_t& ierr);

}  // namespace orva
