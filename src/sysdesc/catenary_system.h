// A catenary mooring system of a body: its lines, the line characteristics copied into every
// line that uses them, and the buoys, each line stored as one positioning element.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "sysdesc/positioning_reader.h"

namespace orva {

// The catenary system's sub-group keywords (12 characters, three words of four), in order.
std::span<const std::string> catenary_subgroup_table();

// Record lengths of a catenary line: kind 3 (a given table) and kinds 4 to 6 (computed), before
// the buoy words.
constexpr std::int64_t catenary_int_words(std::int64_t kind, std::int64_t nsegm) {
  return kind == 3 ? 33 : 4 * nsegm + 32;
}
constexpr std::int64_t catenary_real_words(std::int64_t kind, std::int64_t npth,
                                           std::int64_t nptv, std::int64_t nsegm,
                                           std::int64_t s2) {
  return kind == 3 ? npth + nptv * (3 * npth + 1) + 14
                   : npth + nptv + 4 * npth * nptv + 9 * nsegm + s2 + 20;
}

// Reads one CATE SYST DATA group (its keyword card current) as the sub-reader of the
// positioning group: the lines' record lengths, and in the reading pass their starts, go back
// in `call`.
void RECAT(PositioningCall& call);

}  // namespace orva
