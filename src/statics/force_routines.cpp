/*
 * Puts the static sum, the dynamic sum and the panel correction's adapters in place together; only
 * the two sums receive the test-print table.
 */
#include "statics/force_routines.h"

#include "dynamics/dynamic_force_sum.h"
#include "forces/nmrwf_adapters.h"
#include "statics/static_force_sum.h"

namespace orva {

void install_force_routines(std::int32_t NRPRI, std::span<const std::string> PRINAM,
                            std::span<const std::int32_t> IPRAMT) {
  install_static_force_sum(NRPRI, PRINAM, IPRAMT);
  install_dynamic_force_sum(NRPRI, PRINAM, IPRAMT);
  install_nmrwf_adapters();
}

}  // namespace orva
