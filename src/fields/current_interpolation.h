// Current velocity at a depth from two vertical current profiles blended by weight, as the
// current library evaluates currents that vary in space along a line.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The velocity (x, y, vertical) at depth Z of the blend W1 x profile 1 + W2 x profile 2. Each
// profile lists its N levels from the surface down (negative below the surface) with their
// directions (radians) and speeds; the speeds hold from IOFF + 1 a second column, the vertical
// speed at each level. Both profiles are evaluated at the same fraction of their own depth: the
// relative depth is Z over the blended deepest level H = W1 ZLEV1(N1) + W2 ZLEV2(N2); above the
// surface a profile gives its first level, below H its deepest level, between them the linear
// interpolation of the two levels that bracket the fraction.
//
// Every input gives a finite answer: a profile of no levels adds nothing; one of a single level
// gives that level at every depth; with H = 0 a depth at or above the surface takes the first
// levels and one below it the deepest; when no level lies at or below the target (levels not
// ordered from the surface down) the deepest level is taken; two equal bracketing levels give
// the upper one. N is cut to the levels, directions and speeds given, and a vertical column
// that the speeds do not hold reads as 0.
void INTCUR(std::span<const float> ZLEV1, std::span<const float> DIR1,
            std::span<const float> VEL1, std::int32_t N1, std::span<const float> ZLEV2,
            std::span<const float> DIR2, std::span<const float> VEL2, std::int32_t N2,
            std::int32_t IOFF, double W1, double W2, double Z, std::span<double, 3> VEL);

}  // namespace orva
