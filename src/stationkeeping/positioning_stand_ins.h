// Dynamic positioning as the time loop calls it before every step. Not built yet: a call
// reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :" with the routine's name on LPU and sets
// ierr -1; it is called only with DP on.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

void ORVADP(std::span<std::int32_t> IWA, double TIME, std::int32_t KSLOT, std::int32_t LPU,
            std::int32_t& ierr);
// The external ("EXTREF") reference of body IBDY through the user routine of entry ENTRY: XB the
// measured x, y, heading, XREF the reference point, REF the reference (x, y, heading) and VREF
// the reference velocity, all of which the routine may change.
void EXDPR(std::span<std::int32_t> IWA, std::int32_t ENTRY, std::int32_t IBDY,
           std::span<const float> XB, std::span<float> XREF, std::span<float> REF,
           std::span<float> VREF, std::int32_t IPRI, std::int32_t& ierr);

}  // namespace orva
