/*
 * Both routines only refuse the work: they pass their name, LPU and ierr to
 * option_not_yet_implemented and leave the spans untouched, so a caller has to test ierr before it
 * uses any result.
 */
#include "statics/dp_demand_stand_ins.h"

#include "base/errmes.h"

namespace orva {

// Only the parameters in use are named. The unnamed types must stay equal to the header's, or this
// would define another overload.
void STADP(std::span<std::int32_t>, std::span<float>, std::span<const double>,
           std::span<const double>, float, float, std::span<const double>,
           std::span<const double>, std::span<const double>, std::span<const double>,
           std::span<const double>, std::span<std::int32_t>, std::span<float>,
           std::span<const std::int32_t>, std::span<const std::int32_t>, std::int32_t,
           std::int32_t, std::span<float>, std::int32_t LPU, std::int32_t& ierr) {
  option_not_yet_implemented("STADP", LPU, ierr);
}

void STADP2(std::span<std::int32_t>, std::span<float>, std::span<const double>,
            std::span<const double>, float, float, std::span<const double>,
            std::span<const double>, std::span<const double>, std::span<const double>,
            std::span<const double>, std::span<std::int32_t>, std::span<float>,
            std::span<const std::int32_t>, std::span<const std::int32_t>, std::int32_t,
            std::int32_t, std::span<float>, std::int32_t LPU, std::int32_t& ierr) {
  option_not_yet_implemented("STADP2", LPU, ierr);
}

}  // namespace orva
