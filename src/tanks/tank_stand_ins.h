// The tank geometry engine, not built yet: it reports "*** ERROR ***  OPTION NOT YET
// IMPLEMENTED :" with its name and sets ierr -1 when a tank with geometry reaches it.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Liquid centre of gravity COG (3, the engine's frame) and the volume VOL of tank ITANK of
// NTANK holding MASS of liquid of density DENS at TRIM and HEEL (degrees); IFIRST 0 on the
// tank's first evaluation. Portion i (1..NPORT, at most MAXP) is described by ITYPE(i),
// IADD(i) and D1..D7(i), each array MAXPOR long.
void CALCCOG5(std::int32_t ITANK, std::int32_t NTANK, std::int32_t IFIRST, std::int32_t MAXP,
              std::int32_t NPORT, float MASS, float DENS, std::int32_t MAXPOR, float TRIM,
              float HEEL, std::span<const std::int32_t> ITYPE, std::span<const std::int32_t> IADD,
              std::span<const float> D1, std::span<const float> D2, std::span<const float> D3,
              std::span<const float> D4, std::span<const float> D5, std::span<const float> D6,
              std::span<const float> D7, std::span<float> COG, float& VOL, std::int32_t LPU,
              std::int32_t& ierr);

}  // namespace orva
