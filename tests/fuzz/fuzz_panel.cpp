// The panel file of a low-order panel geometry: registered twice (at two poses), the panel
// hydrostatics built from it and asked for the buoyancy and volume at a few poses.
#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "geometry/panelmethod_wrapper.h"
#include "geometry/string_class.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("hull.gdf", fuzz::chars(data, size));
  auto& wrapper = KVORLIN_PANELMETHOD_MODULE::panel_method();
  std::int32_t first = 0;
  std::int32_t second = 0;
  wrapper.ADD_GEOMETRY(STRING::INIT("hull.gdf"), {}, first);
  wrapper.ADD_GEOMETRY(STRING::INIT("hull.gdf"), {1, -2, 0.5, 0.1, 0, 0.3}, second);
  std::int32_t ierr = 0;
  wrapper.BUILDME(ierr);
  for (const std::int32_t index : {first, second}) {
    for (const std::array<double, 6> pose :
         {std::array<double, 6>{}, std::array<double, 6>{0, 0, -0.5, 0.2, -0.1, 1.0},
          std::array<double, 6>{0, 0, 1.0e6, 0, 0, 0}}) {
      std::array<double, 6> force{};
      wrapper.GETHYDROSTATICFORCE(index, pose, force);
      double volume = 0.0;
      wrapper.GETSUBMERGEDVOLUME(index, pose, volume);
    }
  }
  wrapper.DESTROYME();
  return 0;
}
