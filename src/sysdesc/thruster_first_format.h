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

// The HLA force-name card both thruster formats read when their export flag is 1: echoed at
// IFILE >= 2, packed into the sub-group's text slot, a bad card counted as an error. Returns
// -999 at end of file (the caller reports it at its own label), 0 otherwise.
std::int32_t read_thruster_hla_name(PositioningCall& c, std::int32_t ehla, bool show);
// The heading of the direction-dependent efficiency table both thruster formats echo.
void print_direction_table_heading(std::int32_t lpu);

}  // namespace orva
