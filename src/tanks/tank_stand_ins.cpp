/*
 * Holds the place of the tank geometry calculation: it ignores its inputs, reports the option by
 * name on LPU and passes the failure back through ierr.
 */
#include "tanks/tank_stand_ins.h"

#include "base/errmes.h"

namespace orva {

// COG and VOL are not written, so they keep what the caller had in them; test ierr before using
// either one.
void CALCCOG5(std::int32_t ITANK, std::int32_t NTANK, std::int32_t IFIRST, std::int32_t MAXP,
              std::int32_t NPORT, float MASS, float DENS, std::int32_t MAXPOR, float TRIM,
              float HEEL, std::span<const std::int32_t> ITYPE, std::span<const std::int32_t> IADD,
              std::span<const float> D1, std::span<const float> D2, std::span<const float> D3,
              std::span<const float> D4, std::span<const float> D5, std::span<const float> D6,
              std::span<const float> D7, std::span<float> COG, float& VOL, std::int32_t LPU,
              std::int32_t& ierr) {
  (void)ITANK, (void)NTANK, (void)IFIRST, (void)MAXP, (void)NPORT, (void)MASS, (void)DENS;
  (void)MAXPOR, (void)TRIM, (void)HEEL, (void)ITYPE, (void)IADD, (void)D1, (void)D2, (void)D3;
  (void)D4, (void)D5, (void)D6, (void)D7, (void)COG, (void)VOL;
  // Reached only by a tank with geometry.
  option_not_yet_implemented("CALCCOG5", LPU, ierr);
}

}  // namespace orva
