// The body-system save file: loaded into the program's body system, saved, loaded again and
// saved again; both saves hold the same bytes. Box meshes lie beside it for the hulls and tank
// the seeds name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/process.h"
#include "bodysystem/body_system.h"
#include "fuzz_support.h"
#include "geometry/test_meshes.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  // The meshes the seeds name: two hull boxes and a tank box.
  static const std::string hull = testing_meshes::stl_bytes(testing_meshes::box(-10, 10, -4, 4, -3, 3));
  static const std::string tank = testing_meshes::stl_bytes(testing_meshes::box(-5, 5, -5, 5, 0, 10));
  fuzz::write_file("hull_a.stl", hull);
  fuzz::write_file("hull_b.stl", hull);
  fuzz::write_file("tank.stl", tank);
  fuzz::write_file("KvorlinForOrva.dat", fuzz::chars(data, size));
  auto& system = KVORLIN_NEWORVA_MODULE::bodySystem();
  try {
    system.TEMPORARY_LOAD("KvorlinForOrva.dat");
  } catch (const ProgramStop&) {
    return 0;  // the file refused, with its message
  }
  try {
    system.TEMPORARY_SAVE("first.dat");
    system.INIT_KVORLIN_NEWORVA_BODYSYSTEM(0);
    system.TEMPORARY_LOAD("first.dat");
    system.TEMPORARY_SAVE("second.dat");
  } catch (const ProgramStop& stop) {
    fuzz::fail("a body system loaded saves and loads again");
  }
  fuzz::require(fuzz::read_file("first.dat") == fuzz::read_file("second.dat"),
                "what was loaded saves the same after loading its save");
  return 0;
}
