/*
 * Sizes the two CALC_EIG tables, gives 6-row views of them and holds the program's single argument
 * record, which a reset overwrites with a default-built one.
 */
#include "runadmin/static_batch_arguments.h"

#include "base/module_state.h"

namespace orva {

void StaticBatchArguments::allocate_eig_tables(std::int32_t nbody) {
  // A zero or negative body count gives empty tables; two bodies give 12 elements each.
  const std::size_t n = nbody > 0 ? 6 * static_cast<std::size_t>(nbody) : 0;
  BATCH_EIG_MODES.assign(n, 0);
  BATCH_EIG_EXCURSIONS.assign(n, 0.0f);
}

Matrix1<std::int32_t> StaticBatchArguments::eig_modes() {
  return {BATCH_EIG_MODES.data(), 6, static_cast<std::int32_t>(BATCH_EIG_MODES.size() / 6)};
}

Matrix1<float> StaticBatchArguments::eig_excursions() {
  return {BATCH_EIG_EXCURSIONS.data(), 6,
          static_cast<std::int32_t>(BATCH_EIG_EXCURSIONS.size() / 6)};
}

StaticBatchArguments& STATIC_BATCH_ARGUMENTS() {
  return module_instance<StaticBatchArguments>(
      [] { STATIC_BATCH_ARGUMENTS() = StaticBatchArguments{}; });
}

}  // namespace orva
