// The link between a body's lift-and-drag surfaces and the thrusters that act on them.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Checks the NLSU lifting surfaces of body IBDY (records of NWLSU words in KLSU, reals in RLSU)
// against the body's NTHR thrusters (their KTHR and RTHR positions in KTHRP and RTHRP). A
// surface that names a thruster must name one of the body's thrusters, of type 6 or 7, with a
// reference length (RTHR word 14) above 0; the thruster then gets the surface's number (KTHR
// word 4) and the ratio of their horizontal distance to the reference length, at least 0.7383
// (RTHR word 13). Height and direction differences are warned about. ierr: 0, or -1 at the
// first refused surface (those before it keep their links).
void CKLSU(std::int32_t IBDY, std::int32_t NWLSU, std::int32_t NLSU,
           std::span<const std::int32_t> KLSU, std::span<const float> RLSU, std::int32_t NTHR,
           std::span<const std::int32_t> KTHRP, std::span<const std::int32_t> RTHRP,
           std::span<std::int32_t> KTHR, std::span<float> RTHR, std::int32_t iterm,
           std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
