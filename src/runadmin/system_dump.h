// Diagnostic dump of the system data base of a loaded system.
#pragma once

#include <cstdint>
#include <span>

#include "base/work_array.h"

namespace orva {

// Prints the data base on iunit: the counters of ISYS and the run times of the four programs;
// with mode other than 1 also the environment constants, the text arrays, the stored file names,
// the body records and every record array with its length. Reads only; the arrays are found
// through IPDMS in the three views of the work array. A non-zero ierr on entry becomes -1 and
// is reported (ERRMES "DMPSYS") at the first checkpoint reached: label 100 after the counters,
// 200 after the environment constants, 500 at the end. Values lying outside the work array, or
// beyond what an array holds, are not printed.
void DMPSYS(IntView iwa, RealView rwa, DoubleView dwa, std::span<const std::int32_t> isys,
            std::span<const std::int32_t> ipdms, std::int32_t mode, std::int32_t iunit,
            std::int32_t& ierr);

}  // namespace orva
