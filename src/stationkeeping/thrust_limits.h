// Thrust limits of the first thruster model, applied to an unconstrained thrust allocation:
// LIMIT_MAGN keeps every thruster within its thrust bounds by redistributing the excess in the
// null space of the allocated freedoms (or, failing that, scaling the allocation down);
// LIMIT_DIR keeps the direction of a main screw with rudder out of its forbidden sectors.
// Records and lists as in the thrust allocation; both change the thruster records (types,
// weights, directions, bounds) only while they work and restore them on every return.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// N thrusters with thrust T and direction ALPHA (in/out) allocated for DEMAND (surge force, sway
// force, yaw moment; its horizontal part may be scaled down by the MODE 2 fallback) on the
// freedoms flagged in IFO; BIAS the 2N bias force components. FACTOR returns the achieved
// fraction of the demand (1 when met). Failure: ierr -1 (N above 20, a singular weighted
// null-space matrix at labels 1000 and 2000, a configuration without the freedoms it allocates).
void LIMIT_MAGN(std::span<std::int32_t> KTHR, std::span<float> RTHR,
                std::span<const std::int32_t> ITHR, std::span<const std::int32_t> IRTHR,
                std::int32_t N, std::span<float> DEMAND, std::int32_t MODE,
                std::span<const std::int32_t> IFO, std::span<float> T, std::span<float> ALPHA,
                std::span<const float> BIAS, float& FACTOR, std::int32_t IPRI,
                std::int32_t& ierr);

// A main screw with rudder whose rudder direction lies inside a forbidden sector is tried at
// each limit of that sector as a fixed thruster, reallocated and limited with LIMIT_MAGN; the
// cheapest solution that meets the demand (or, when none does, the one meeting most of it)
// replaces T and ALPHA. Failure: ierr -1 (N above 20, more than one thruster with sectors, a
// failure of the allocation or of LIMIT_MAGN).
void LIMIT_DIR(std::span<std::int32_t> KTHR, std::span<float> RTHR,
               std::span<const std::int32_t> ITHR, std::span<const std::int32_t> IRTHR,
               std::int32_t N, std::span<float> DEMAND, std::span<float> T,
               std::span<float> ALPHA, std::span<const float> BIAS, std::int32_t MODE,
               std::span<const std::int32_t> IFO, std::int32_t IPRI, std::int32_t& ierr);

}  // namespace orva
