// A thruster of the first format (THRU DATA): one KTHR record of 9 words and one RTHR record
// of 27 + 3 NDIR + 2 NSEC words.
#pragma once

#include <cstdint>

#include "sysdesc/positioning_reader.h"

namespace orva {

constexpr std::int64_t thruster_real_words(std::int64_t ndir, std::int64_t nsec) {
  return 27 + 3 * ndir + 2 * nsec;
}
inline constexpr std::int32_t kThrusterIntWords = 9;

// Reads one THRU DATA group (its keyword card current) as the sub-reader of the positioning
// group; status -1 when the thruster is not stored.
void RETHR(PositioningCall& call);

}  // namespace orva
