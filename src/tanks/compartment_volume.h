// The full volume of a tank's compartment: every portion integrated once in full, the
// compartment's volume and centroid from its portion list, and its extents.
#pragma once

#include <cstdint>

namespace orva {

// Integrates every portion of tank ITANK in full (PORRES), then COMPOR and COMPLIM.
void XVOLADM(std::int32_t ITANK);
// Volume CMVOL and centroid CMXCG, CMYCG, CMZCG of compartments 1..NCOMP of tank ITANK; -10
// when a portion's volume is negative.
void COMPOR(std::int32_t ITANK);
// Extents and their lengths of compartment ICOMP of tank ITANK (0: all compartments).
void COMPLIM(std::int32_t ITANK, std::int32_t ICOMP);

}  // namespace orva
