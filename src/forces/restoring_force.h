// Hydrostatic restoring force of a body by its restoring matrix: the 6 x 6 stiffness against
// the displacement from the reference position, turned with the current heading.
#pragma once

#include <span>

namespace orva {

// STIF: 42 values, the reference position (x0, y0, z0 global, then phi0, theta0, psi0 in
// radians) and the stiffness matrix K column by column. STATE: the body's x, y, z, phi, theta,
// psi (the first six values are read). R: the reference rotation (9 doubles, column by column).
// KOUT receives K; F (6 doubles, body axes) = -R' K u, with every angle difference brought into
// [-pi, pi) and the horizontal displacement turned into the current heading.
void FOSTIF(std::span<const float> STIF, std::span<const double> STATE, std::span<const double> R,
            std::span<float> KOUT, std::span<double> F);

}  // namespace orva
