// A lift-and-drag surface (LIFT AND DRAG) of a body's positioning system: its KLSU and RLSU
// records, its identifier and HLA name handed back for registration.
#pragma once

#include <array>

#include "base/views.h"
#include "sysdesc/positioning_reader.h"

namespace orva {

// The unit axes of a surface from its given z axis and a vector in its x-z plane (y = z x v,
// x = y x z, each normalised); false when the z axis is zero or the vector parallel to it.
bool surface_axes(const std::array<float, 3>& zaxis, const std::array<float, 3>& xz,
                  std::array<float, 9>& axes);

// Reads one LIFT AND DRAG group (its keyword card current) as the sub-reader of the positioning
// group: the number of table directions, the identifier and the HLA name come back in the call.
void RELSU(PositioningCall& call);

}  // namespace orva
