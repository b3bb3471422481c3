// The volume-function file of a tank: loaded into a compartment, saved, loaded again and saved
// again; both saves hold the same bytes, and the table answers a few level queries.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/process.h"
#include "bodysystem/compartment.h"
#include "fuzz_support.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("input_vf.dat", fuzz::chars(data, size));
  KVORLIN_FORCEMODEL_COMPARTMENT tank;
  tank.SET_NAMEFROMCHAR("TANK1");
  try {
    tank.LOADVOLUMEFUNCTIONFROMFILE(STRING::INIT("input_vf.dat"));
  } catch (const ProgramStop&) {
    return 0;  // the file refused, with its message
  }
  for (const double roll : {0.0, 0.05, -3.0}) {
    double z = 0.0;
    double dz = 0.0;
    tank.GETZANDDZFROMVOLUMEFUNCTION(roll, 0.02, 250.0, z, dz);
  }
  STRING saved;
  tank.SAVEVOLUMEFUNCTIONTOFILE(saved);
  if (saved.ISEMPTY()) return 0;  // a table whose grids do not match it is refused, reported
  std::filesystem::rename("TANK1_vf.dat", "first_vf.dat");
  KVORLIN_FORCEMODEL_COMPARTMENT again;
  again.SET_NAMEFROMCHAR("TANK1");
  try {
    again.LOADVOLUMEFUNCTIONFROMFILE(STRING::INIT("first_vf.dat"));
  } catch (const ProgramStop&) {
    fuzz::fail("a volume function saved loads back");
  }
  again.SAVEVOLUMEFUNCTIONTOFILE(saved);
  fuzz::require(fuzz::read_file("first_vf.dat") == fuzz::read_file("TANK1_vf.dat"),
                "what was loaded saves the same after loading its save");
  return 0;
}
