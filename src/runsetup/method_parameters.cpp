/*
 * Passes a DEFMET call on to option_not_yet_implemented with the routine name, the print unit LPU
 * and ierr. Those two are the only named parameters; the tables, lists and run data handed in are
 * neither read nor written here.
 */
#include "runsetup/method_parameters.h"

#include "base/errmes.h"

namespace orva {

void DEFMET(std::span<std::int32_t>, std::int32_t, std::span<const std::int32_t>, std::int32_t,
            std::span<const std::int32_t>, std::int32_t, std::span<std::int32_t>,
            std::span<std::int32_t>, std::span<const std::int32_t>, std::span<std::int32_t>,
            std::span<float>, std::int32_t, std::span<std::int32_t>, std::span<float>,
            std::span<const float>, float, float, std::int32_t, std::span<const float>,
            std::span<const float>, std::span<const float>, std::span<const float>,
            std::span<const float>, std::int32_t&, std::int32_t&, std::int32_t, std::int32_t,
            std::int32_t LPU, std::int32_t& ierr) {
  option_not_yet_implemented("DEFMET", LPU, ierr);
}

}  // namespace orva
