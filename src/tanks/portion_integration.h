// Integration of one portion of a tank: volume and centroid of the whole portion (MODE 0) or of
// its part below the free-surface plane FSPLAN (MODE 2), section by section along x. The
// sections cut by the portion's limits are kept per tank and portion after the first call;
// later calls only cut them by the waterline and integrate. The lines are the same after every
// call as before it.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Portion IPORT of tank ITANK: a cone portion when LCONE, else a plane-bounded portion. EXT
// (6: x min, x max, z min, y max, z max, y min) is filled in MODE 0. IORIENT: 3 heel below 90
// degrees in magnitude, 1 otherwise, 4 and 2 heel exactly +90 and -90 degrees.
void PORINT(std::int32_t ITANK, std::int32_t IPORT, float& VOL, float& XG, float& YG, float& ZG,
            std::span<float> EXT, std::int32_t MODE, bool LCONE, std::int32_t IORIENT);

}  // namespace orva
