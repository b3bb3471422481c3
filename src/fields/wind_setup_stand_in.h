// The wind set-up of both computing programs for the wind models of 10 and more (a wind field
// read from files). Not built yet: a call reports "*** ERROR ***  OPTION NOT YET IMPLEMENTED :"
// INIWIND on LPU and sets ierr -1; it is called only for such a model.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Wind condition ICOND of model MODEL, from the 16-word condition records KWIND and their
// NIRWIN real words each.
void INIWIND(std::int32_t ICOND, std::int32_t MODEL, std::span<const std::int32_t> KWIND,
             std::int32_t NIRWIN, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
