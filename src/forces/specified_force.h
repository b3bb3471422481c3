// Specified force of a body: a sum of time functions switched on and off at given times, acting
// on one degree of freedom or along a direction fixed in the body or in the earth.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Specified force J of body IBODY at TIME from its KSPF and RSPF records: F (6 doubles, body
// axes, moments about the body origin) and the component sum S. GAMMA turns body into global
// axes. In program IPROG 3 the force is published to its co-simulation object when ICOSIM is 1
// and the force's export flag is 1, or when IEXPALL is 1. ierr -1 with ERRMES "FOSPEF" at label
// 400 (unknown component type) or 950 (unknown method, failing publication).
void FOSPEF(std::span<const std::int32_t> KSPF, std::span<const float> RSPF, double TIME,
            std::span<const double> GAMMA, std::int32_t IBODY, std::int32_t J,
            std::int32_t ICOSIM, std::int32_t IEXPALL, std::int32_t IPROG, std::span<double> F,
            float& S, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
