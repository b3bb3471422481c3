// The level of a heeled and trimmed free surface at which a tank's compartment holds a given
// mass of liquid, and the centre of gravity of that liquid.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Searches the level of compartment ICOMP of tank ITANK holding RMASS of density RHO (below
// 0.001 taken as 1.0) at INCL (300 x tan(trim)) and HEEL (degrees); LEVEL and COG (3) result.
// IREF 1 keeps the reference point (XREF, YREF, ZREF), 0 starts it at the compartment's x min,
// 0, z min. LMODE 1 is the level mode the tank model uses. After 30 trials the last one stands.
void LEVWGT(std::int32_t ITANK, float INCL, float HEEL, std::int32_t ICOMP, float RHO, float RMASS,
            float& LEVEL, std::span<float> COG, float XREF, float YREF, float ZREF,
            std::int32_t IREF, std::int32_t LMODE);

// Weight WGT and centroid (XG, YG, ZG) of the liquid of compartment ICOMP of tank ITANK below
// the free surface at LEVEL (level times density in level mode 1). A density below 0.1 is
// replaced by 1.025 in RHO (by FIXRHO when IFIX is 1). ISTAT 1 for a compartment outside
// 1..NCOMP. IMODE is the integration mode handed to PORINT.
void TANKWGT(std::int32_t ITANK, float INCL, float HEEL, float FIXRHO, std::int32_t ICOMP,
             float& RHO, float LEVEL, std::int32_t LMODE, float XREF, float YREF, float ZREF,
             float& WGT, float& XG, float& YG, float& ZG, std::int32_t& ISTAT, std::int32_t IFIX,
             std::int32_t IMODE);

// The plane A x + B y + C z = D through three points; D scaled to 100 unless the plane passes
// through the origin; all 0 when an x is 10000 exactly.
void EQPLAN(float X1, float Y1, float Z1, float X2, float Y2, float Z2, float X3, float Y3,
            float Z3, double& A, double& B, double& C, double& D);

}  // namespace orva
