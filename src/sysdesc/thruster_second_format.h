// A thruster of the second format (THRU SYST DATA): named in the thrusters' namespace, with
// thrust and torque coefficients by pitch ratio or tables, surface proximity losses and a
// direction-dependent efficiency.
#pragma once

#include "sysdesc/positioning_reader.h"

namespace orva {

// Reads one THRU SYST DATA group (its keyword card current) as the sub-reader of the
// positioning group; status -1 when the thruster is not stored.
void RETHR2(PositioningCall& call);

}  // namespace orva
