#include "forces/sample_interpolation.h"

#include "base/errmes.h"

namespace orva {

void FOINT(std::int32_t N, float DT, float H, std::int32_t ISUB, std::int32_t OPTION,
           std::span<const float> XL, std::span<const float> XM, std::span<const float> XU,
           std::span<float> VALUE, std::span<float> DERIV, std::int32_t LPU, std::int32_t& ierr) {
  (void)N, (void)DT, (void)H, (void)ISUB, (void)OPTION, (void)XL, (void)XM, (void)XU, (void)VALUE,
      (void)DERIV;
  option_not_yet_implemented("FOINT", LPU, ierr);
}

}  // namespace orva
