/*
 * Keeps one integer in module state and returns a reference to it, through which callers both read
 * and assign.
 */
#include "sysdesc/batch_body_count.h"

#include "base/module_state.h"

namespace orva {
namespace {

struct BatchBodyCount {
  std::int32_t value = 0;
};

}  // namespace

std::int32_t& BATCH_NBODY() {
  return module_instance<BatchBodyCount>([] { BATCH_NBODY() = 0; }).value;
}

}  // namespace orva
