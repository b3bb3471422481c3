// Places of bodies and positioning elements in a result file, as path texts whose components
// each end with "/" under "/Static/" or "/Dynamic/".
#pragma once

#include <cstdint>
#include <span>

#include "base/fixed_text.h"

namespace orva::HDF5_ORVA_PATHS_MOD {

// "/Static/Bodies/<body identifier>/" (or "/Dynamic/..."); ierr is the identifier lookup's.
void GET_BODY_PATH(FixedText& path, std::int32_t ibdy, bool dynamic, std::int32_t& ierr);

// The body path + "Positioning Elements/<kind>/Element<number>/".
void GET_POSITIONING_ELEMENT_PATH(FixedText& path, std::span<const std::int32_t> KBDY,
                                  std::span<const std::int32_t> KELM, std::int32_t ibdy,
                                  std::int32_t ielm, bool dynamic, std::int32_t& ierr);

// The element path + "Line Characteristics/Vertical level <level>/" for a catenary line; any
// other element gives ierr = -1 and leaves the path unchanged.
void GET_CATENARY_LINE_CHARACTERISTIC_PATH(FixedText& path, std::span<const std::int32_t> KBDY,
                                           std::span<const std::int32_t> KELM, std::int32_t ibdy,
                                           std::int32_t ielm, float level, bool dynamic,
                                           std::int32_t& ierr);

// The element path + "Line Configuration/" for a catenary line; as above otherwise.
void GET_CATENARY_LINE_CONFIGURATION_PATH(FixedText& path, std::span<const std::int32_t> KBDY,
                                          std::span<const std::int32_t> KELM, std::int32_t ibdy,
                                          std::int32_t ielm, bool dynamic, std::int32_t& ierr);

// "Berthing Fenders", "Bumpers", "Line Characteristics", "Catenary Lines", "Force Elongations"
// or "ERROR".
void GET_POSITIONING_ELEMENT_TYPE(FixedText& text, std::span<const std::int32_t> KBDY,
                                  std::span<const std::int32_t> KELM, std::int32_t ibdy,
                                  std::int32_t ielm);

}  // namespace orva::HDF5_ORVA_PATHS_MOD
