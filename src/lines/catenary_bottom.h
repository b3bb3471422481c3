// Bottom contact of a catenary shot: after a pass that has arrived at end 1 (the anchor,
// shooting from end 2), the part of the line below a straight sloping bottom is laid on it.
#pragma once

#include <cstdint>

#include "lines/catenary_data.h"

namespace orva {

// Finds the touchdown point, where the line runs parallel to the bottom, lays every node beyond
// it along the bottom (tension changed by the weight along the slope and, with IBTANG 2, by
// friction) and corrects the total stretched length. Writes the touchdown element and the
// bottom length into the shot's control blocks and ALFL brought into [-pi, pi]. ierr 0 for no
// contact or a completed layout; -2 with the touchdown point in a rigid segment; a soft element
// failure (-10 or below) as the element routine gave it; -1 otherwise.
// previous_geometry is the shot's present previous-geometry switch.
void BOTTAN(const CatenaryLine& line, std::int32_t previous_geometry, std::int32_t report,
            std::int32_t IPRINT, std::int32_t& failing_element, std::int32_t iunit,
            std::int32_t& ierr);

}  // namespace orva
