// The number of bodies of the system in store, a setting of the whole run: the readers of the
// system description and of the initial-condition file set it, and the static program's batch
// commands size their per-body lines by it.
#pragma once

#include <cstdint>

namespace orva {

// The run's one value (0 at start and after the module state's reset).
std::int32_t& BATCH_NBODY();

}  // namespace orva
