// Contact and docking elements of a body's positioning system: the force-elongation element
// (FIXE FORC ELON) and the docking cone (DOCK CONE POSI), both element kind 1, the berthing
// fender (BERT FEND DATA, kind 2) and the bumper (BUMP DATA, kind 7). Each reads one sub-group
// (its keyword card current) into its KELM/RELM records; status -1 when the element is not
// stored.
#pragma once

#include "sysdesc/positioning_reader.h"

namespace orva {

void REELM1(PositioningCall& call);
void REELM2(PositioningCall& call);
void REELM3(PositioningCall& call);
void REDCPO(PositioningCall& call);

}  // namespace orva
