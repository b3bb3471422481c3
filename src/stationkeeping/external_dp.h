// A body's dynamic positioning handed to the routines of a user library: the external DP
// controller (dpexfo_) and the external reference (dpref_). Each selects the body in the
// external-function state, passes the work array, the state blocks, the user's current points
// and the body's DP data by reference, and checks the proxy's and the routine's status.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The demand F (surge force, sway force, yaw moment, body axes) of body IBDY from its library's
// dpexfo_; ENTRY (KDYN word 18) is its number among the library users. XB the body's x, y,
// heading; RDYN its DP real record from word 1 and RDYN4 the same from word 4; WORK its DP work
// block; VREF the reference velocity. No library or routine for the body, or a negative status
// of the routine: ierr -1, ERRMES "EXDPFO" at 100.
void EXDPFO(std::span<std::int32_t> IWA, std::int32_t ENTRY, std::int32_t IBDY,
            std::span<float> XB, std::span<float> RDYN, std::span<float> RDYN4,
            std::span<float> WORK, std::span<float> VREF, std::span<float> F, std::int32_t IPRI,
            std::int32_t& ierr);

// The external ("EXTREF") reference of body IBDY through its library's dpref_ (user ENTRY, KDYN
// word 19): XB the measured x, y, heading; XREF the positioned point, REF the set-point (x, y,
// heading) and VREF the reference velocity, all of which the routine may change. Failures as
// EXDPFO's, under "EXDPR".
void EXDPR(std::span<std::int32_t> IWA, std::int32_t ENTRY, std::int32_t IBDY,
           std::span<const float> XB, std::span<float> XREF, std::span<float> REF,
           std::span<float> VREF, std::int32_t IPRI, std::int32_t& ierr);

}  // namespace orva
