// Standard normal random numbers (mean 0, variance 1) by the Box-Muller method in pairs, from the
// program's one uniform generator. The gust model and the measurement noise of the positioning
// system draw from it.
#pragma once

#include <cstdint>

namespace orva {

// One standard normal number. Odd calls draw two uniform numbers (continuing the generator's
// sequence with ISEED) and keep the second normal number of the pair; the next call returns
// that kept number and leaves ISEED alone, whoever calls. A uniform u1 of exactly 0 is drawn
// again, pair and all, so no infinite value comes out.
float RANDN(std::int32_t& ISEED);

// Forgets the kept number (start of a program).
void reset_randn();

}  // namespace orva
