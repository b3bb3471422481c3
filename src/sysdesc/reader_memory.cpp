/*
 * Keeps the one shared ReaderMemory and resets it by assigning default values.
 */
#include "sysdesc/reader_memory.h"

#include "base/module_state.h"

namespace orva {

ReaderMemory& reader_memory() { return module_instance<ReaderMemory>(reset_reader_memory); }

void reset_reader_memory() { reader_memory() = ReaderMemory{}; }

}  // namespace orva
