// The uniform random-number generator behind the irregular waves and wind: a linear
// congruential generator (modulus 714025, multiplier 1366, increment 150889) with a shuffle
// table of 97 entries. One sequence per program; the table lives in module state.
#pragma once

#include <cstdint>

namespace orva {

// Uniform deviate in [0, 1). A negative IDUM, or the first call, rebuilds the shuffle table
// from IDUM; IDUM is advanced on every call. All arithmetic is 64-bit with non-negative
// remainders, so any 32-bit seed keeps the table index in range.
float RAN2(std::int32_t& IDUM);

// Uniform deviate between A and B. INIT <= 0 rebuilds the table from the seed, whatever its
// sign (from a copy holding -ISEED, so ISEED is unchanged); otherwise RAN2 advances ISEED
// itself.
float RANDOM(float A, float B, std::int32_t INIT, std::int32_t& ISEED);

// Returns the generator to its never-used state (the next call rebuilds the table).
void reset_ran2();

}  // namespace orva
