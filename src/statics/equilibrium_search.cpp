#include "statics/equilibrium_search.h"

#include "base/errmes.h"
#include "base/views.h"

namespace orva {

EquilibriumTolerances equilibrium_tolerances(float PERIOD, float POSTOL, float DIRTOL_DEG) {
  const float pi = 3.14159265f;
  const float omega = 2.0f * pi / PERIOD;
  const float dirtol = DIRTOL_DEG * pi / 180.0f;
  return {POSTOL * omega, dirtol * omega, POSTOL * omega * omega, dirtol * omega * omega};
}

void EQUINT(std::span<std::int32_t>, const StaticDialogue&, const TestPrint&, std::int32_t,
            std::int32_t LPU, std::int32_t& ierr) {
  option_not_yet_implemented("EQUINT", LPU, ierr);
}

void CALCRT(std::int32_t N, std::span<const float> BODMAS, float OMEGA, std::span<float> DAMPING) {
  (void)N;
  (void)BODMAS;
  (void)OMEGA;
  (void)DAMPING;
}

void ACCEPT_EQ(std::span<std::int32_t>, double, const EquilibriumSaves&,
               const EquilibriumTolerances&, std::span<const std::int32_t>,
               std::span<const std::int32_t>, bool& ACCEPTED, const TestPrint&, std::int32_t,
               std::int32_t LPU, std::int32_t& ierr) {
  ACCEPTED = false;
  option_not_yet_implemented("ACCEPT_EQ", LPU, ierr);
}

}  // namespace orva
