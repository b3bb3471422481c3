// The export program's settings dialogue.
#pragma once

#include <cstdint>
#include <span>

#include "exportprog/hulvet_driver.h"

namespace orva {

// Shows the settings on ITERM, then changes them through a menu until it returns: the plot
// limit, the statistics format, the method for specifying series, the samples skipped at the
// start and end of every series of NSTEP samples (at least two remain), the X-axis unit and the
// direct-access info file's extension.
void H4QSET(std::int32_t ITERM, float& PLIMIT, ExportSettings& SET, std::int32_t NSTEP,
            std::int32_t& IFILE, std::int32_t& IRESU, std::span<std::int32_t, 2> IDWORD);

}  // namespace orva
