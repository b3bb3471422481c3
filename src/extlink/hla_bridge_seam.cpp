/*
 * Keeps the program's single table of bridge entries, with a reset that assigns a fresh default
 * one.
 */
#include "extlink/hla_bridge_seam.h"

#include "base/module_state.h"

namespace orva {

namespace {
void reset_hla_bridge_entries();
void reset_hla_bridge_entries() { hla_bridge_entries() = HlaBridgeEntries{}; }
}  // namespace

HlaBridgeEntries& hla_bridge_entries() {
  return module_instance<HlaBridgeEntries>(reset_hla_bridge_entries);
}

}  // namespace orva
