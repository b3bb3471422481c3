#include "runsetup/storage_parameters.h"

#include "base/errmes.h"

namespace orva {

void DEFSTO(std::span<std::int32_t>, std::span<std::int32_t>, std::int32_t,
            std::span<const std::int32_t>, std::int32_t, std::span<std::int32_t>,
            std::span<std::int32_t>, std::span<const std::int32_t>, std::span<std::int32_t>,
            std::span<std::int32_t>, std::span<std::int32_t>, std::int32_t& NNCHAN,
            std::span<const std::int32_t>, std::span<const std::int32_t>,
            std::span<const std::int32_t>, std::span<const std::int32_t>,
            std::span<const std::int32_t>, std::span<const float>, std::int32_t&, std::int32_t&,
            std::int32_t, std::int32_t, std::int32_t LPU, std::int32_t& ierr) {
  NNCHAN = 0;
  option_not_yet_implemented("DEFSTO", LPU, ierr);
}

}  // namespace orva
