/*
 * Keeps the table of force sum routines and fills its empty entries with functions that report the
 * missing routine by name on the unit of the context.
 */
#include "dynamics/force_sum_hooks.h"

#include "base/errmes.h"
#include "base/module_state.h"

namespace orva {

namespace {

void fores_not_built(const EvaluationContext& ctx, std::int32_t, std::span<double>,
                     std::span<float>, std::int32_t& ierr) {
  option_not_yet_implemented("FORES", ctx.lpu, ierr);
}

void foress_not_built(const EvaluationContext& ctx, std::int32_t, std::span<double>,
                      std::span<float>, std::int32_t& ierr) {
  option_not_yet_implemented("FORESS", ctx.lpu, ierr);
}

constexpr ForceSumHooks kNotBuilt{fores_not_built, foress_not_built};

}  // namespace

ForceSumHooks& force_sum_hooks() {
  // The reset calls force_sum_hooks() again and overwrites both entries, including those a program
  // has installed.
  ForceSumHooks& hooks = module_instance<ForceSumHooks>([] { force_sum_hooks() = kNotBuilt; });
  // The table is made empty at first use.
  if (hooks.FORES == nullptr) hooks.FORES = kNotBuilt.FORES;
  if (hooks.FORESS == nullptr) hooks.FORESS = kNotBuilt.FORESS;
  return hooks;
}

}  // namespace orva
