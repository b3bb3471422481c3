/*
 * Builds path texts by adding pieces: the element path extends the body path, and the two catenary
 * paths extend the element path. The body's name comes from the identifier map and the element's
 * kind from the tests in ARRAY_UTIL_POSITIONING_ELEMENTS, so both must be set up before a path is
 * asked for. The code keeps no state; a call's outcome is its text and, where it has one, ierr.
 */
#include "sysdesc/result_paths.h"

#include <string>

#include "base/format.h"
#include "runadmin/array_util.h"
#include "runadmin/id_map.h"

namespace orva::HDF5_ORVA_PATHS_MOD {
namespace {

constexpr std::int32_t kBodyNamespace = 1;
constexpr std::size_t kBodyIdLength = 8;

std::string element_kind(std::span<const std::int32_t> KBDY, std::span<const std::int32_t> KELM,
                         std::int32_t ibdy, std::int32_t ielm) {
  using namespace ARRAY_UTIL_POSITIONING_ELEMENTS;
  // The first test that holds decides the name. The fallback "ERROR" becomes a path component like
  // the others and leaves ierr alone, so an unknown kind shows in the text and not in the status.
  if (IS_BERTHING_FENDER(KBDY, KELM, ibdy, ielm)) return "Berthing Fenders";
  if (IS_BUMPER(KBDY, KELM, ibdy, ielm)) return "Bumpers";
  if (IS_CATENARY_CHARACTERISTIC(KBDY, KELM, ibdy, ielm)) return "Line Characteristics";
  if (IS_CATENARY_LINE(KBDY, KELM, ibdy, ielm)) return "Catenary Lines";
  if (IS_FORCE_ELONGATION(KBDY, KELM, ibdy, ielm)) return "Force Elongations";
  return "ERROR";
}

std::string body_path(std::int32_t ibdy, bool dynamic, std::int32_t& ierr) {
  FixedText name(kBodyIdLength);
  // Cleared first, so the status is that of this lookup and a caller's earlier value is lost.
  ierr = 0;
  GET_CHID(ibdy, name, kBodyNamespace, ierr);
  // The identifier is padded to its fixed length; untrimmed blanks would end up inside the path.
  return std::string("/") + (dynamic ? "Dynamic" : "Static") + "/Bodies/" +
         std::string(name.trimmed()) + "/";
}

std::string element_path(std::span<const std::int32_t> KBDY, std::span<const std::int32_t> KELM,
                         std::int32_t ibdy, std::int32_t ielm, bool dynamic, std::int32_t& ierr) {
  return body_path(ibdy, dynamic, ierr) + "Positioning Elements/" +
         element_kind(KBDY, KELM, ibdy, ielm) + "/Element" + std::to_string(ielm) + "/";
}

}  // namespace

void GET_BODY_PATH(FixedText& path, std::int32_t ibdy, bool dynamic, std::int32_t& ierr) {
  // The path is assigned even when the lookup fails, so ierr has to be checked before the text is
  // used.
  path = body_path(ibdy, dynamic, ierr);
}

void GET_POSITIONING_ELEMENT_PATH(FixedText& path, std::span<const std::int32_t> KBDY,
                                  std::span<const std::int32_t> KELM, std::int32_t ibdy,
                                  std::int32_t ielm, bool dynamic, std::int32_t& ierr) {
  path = element_path(KBDY, KELM, ibdy, ielm, dynamic, ierr);
}

void GET_CATENARY_LINE_CHARACTERISTIC_PATH(FixedText& path, std::span<const std::int32_t> KBDY,
                                           std::span<const std::int32_t> KELM, std::int32_t ibdy,
                                           std::int32_t ielm, float level, bool dynamic,
                                           std::int32_t& ierr) {
  // Tested before anything is built, which is what keeps path untouched for other elements.
  if (!ARRAY_UTIL_POSITIONING_ELEMENTS::IS_CATENARY_LINE(KBDY, KELM, ibdy, ielm)) {
    ierr = -1;
    return;
  }
  // The level is formatted 12 wide and then trimmed, so 10.0 gives "Vertical level 10.00".
  path = element_path(KBDY, KELM, ibdy, ielm, dynamic, ierr) +
         "Line Characteristics/Vertical level " + std::string(trim(fmt_g(level, 12, 4))) + "/";
}

void GET_CATENARY_LINE_CONFIGURATION_PATH(FixedText& path, std::span<const std::int32_t> KBDY,
                                          std::span<const std::int32_t> KELM, std::int32_t ibdy,
                                          std::int32_t ielm, bool dynamic, std::int32_t& ierr) {
  if (!ARRAY_UTIL_POSITIONING_ELEMENTS::IS_CATENARY_LINE(KBDY, KELM, ibdy, ielm)) {
    ierr = -1;
    return;
  }
  path = element_path(KBDY, KELM, ibdy, ielm, dynamic, ierr) + "Line Configuration/";
}

void GET_POSITIONING_ELEMENT_TYPE(FixedText& text, std::span<const std::int32_t> KBDY,
                                  std::span<const std::int32_t> KELM, std::int32_t ibdy,
                                  std::int32_t ielm) {
  text = element_kind(KBDY, KELM, ibdy, ielm);
}

}  // namespace orva::HDF5_ORVA_PATHS_MOD
