// The shape of a catenary line and the tension along it for any fairlead position, interpolated
// between the profiles saved with the line's characteristic (profile-save flag 1): per level
// and horizontal point of the table four vectors of NNEL + 1 values (horizontal coordinate from
// the anchor node, second coordinate, global z, element tension).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The profile of a line with anchor XA and fairlead XF (global x, y, z) from the NPTV x NPTH
// profiles of N nodes in PROFIL (the line's own, from its first word), over the table's
// distances DISTH (ascending) and vertical distances DISTV: per node its horizontal coordinate
// XP and z ZP, per element its tension TP (N - 1), and the line's horizontal direction COSD,
// SIND ((1, 0) with the fairlead straight above the anchor). Bilinear between the four
// surrounding profiles; beyond the table the nearest profiles, never extrapolated. Returns the
// horizontal interval (1..NPTH - 1).
std::int32_t GET_PROFILE(std::span<const float> XF, std::span<const float> XA, std::int32_t NPTH,
                         std::int32_t NPTV, std::span<const float> DISTH,
                         std::span<const float> DISTV, std::int32_t N,
                         std::span<const float> PROFIL, std::span<float> XP, std::span<float> ZP,
                         std::span<float> TP, float& COSD, float& SIND);

// The line of element records K, R with its fairlead at XF: NNODE = NNEL + 1 nodes in global
// coordinates XYZ (x, y, z per node, the anchor end first, the last node the fairlead itself)
// and the tension of each of the NNODE - 1 elements in TENS, times FACTOR. PROFIL is the
// profile store (the line's profiles from the position its integer record holds); W1, W2, W3
// are work vectors of NNODE values. Allocates nothing. A line whose profiles were not saved, or
// whose records, store or arrays do not hold them, gives ierr -1 with ERRMES "CALPRO" and
// NNODE 0, the outputs untouched.
void CALPRO(std::span<const std::int32_t> K, std::span<const float> R, std::span<const float> XF,
            std::span<const float> PROFIL, std::span<float> W1, std::span<float> W2,
            std::span<float> W3, std::span<double> XYZ, std::span<double> TENS,
            std::int32_t& NNODE, float FACTOR, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
