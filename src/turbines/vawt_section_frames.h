// The section frames of the ghost blades of the vertical-axis rotor: for the rotor's azimuth,
// the matrix that turns a rotor-frame vector into the section frame of every element of every
// ghost blade. The blade is given once in its input frame, whose second axis runs along the
// rotor axis; ghost blade g stands at AZIMUTH0 + (g - 1) 2 pi / NGHOST. Angles in radians.
#pragma once

#include <cstdint>
#include <span>

namespace orva::vawt_bem {

// TSECTION (3, 3, NELEMBLADE, NGHOST) from the twist ELEMTWIST (NE) and extra pitch GHOSTPITCH
// (NE, NG) of each element, the nodes NODECOORD (3, NE + 1) and the outward directions
// ELEMDIRECTION (3, NE) of the element centres. An element whose normal has no length (no
// span, or no horizontal outward part, or a horizontal span square to it) sets ierr -1,
// counts error 53 and stops; the matrices not reached keep their values.
void PREPVAWTBEMTIMESTEP(std::int32_t NELEMBLADE, std::int32_t NGHOST, double AZIMUTH0,
                         std::span<const double> GHOSTPITCH, std::span<const double> ELEMTWIST,
                         std::span<const double> NODECOORD,
                         std::span<const double> ELEMDIRECTION, std::span<double> TSECTION,
                         std::int32_t& ierr);

}  // namespace orva::vawt_bem
