/*
 * Passes the hook's call on to FORES with its arguments unchanged; the install step fills the
 * print table and the hook, so it precedes the first evaluation.
 */
#include "dynamics/dynamic_force_sum.h"

#include "forces/force_sum.h"

namespace orva {

void dynamic_force_sum(const EvaluationContext& ctx, std::int32_t IBODY, std::span<double> PARTS,
                       std::span<float> MATRIX, std::int32_t& ierr) {
  FORES(ctx, IBODY, PARTS, MATRIX, ierr);
}

void install_dynamic_force_sum(std::int32_t NRPRI, std::span<const std::string> PRINAM,
                               std::span<const std::int32_t> IPRAMT) {
  fores_print() = {NRPRI, PRINAM, IPRAMT};
  force_sum_hooks().FORES = dynamic_force_sum;
}

}  // namespace orva
