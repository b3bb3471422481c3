// The wind coefficient file: read into a drag-force model, written as a block, read back and
// written again; both blocks hold the same bytes, and the model answers a few queries.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/process.h"
#include "base/units.h"
#include "bodysystem/drag_force.h"
#include "fuzz_support.h"

using namespace orva;

namespace {

constexpr std::int32_t kUnit = 47;

void write_block(const KVORLIN_FORCEMODEL_DRAGFORCE& model, const std::string& name) {
  OpenOptions options;
  options.status = FileStatus::Unknown;
  fuzz::require(units().open(kUnit, name, options) == 0, "the block file opens");
  model.WRITETOASCIIFILE(kUnit);
  units().close(kUnit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("wind.dat", fuzz::chars(data, size));
  KVORLIN_FORCEMODEL_DRAGFORCE model;
  model.DEFAULT_INITFROMSINGLEWINAME("windForceModel");
  try {
    model.INITFROMASCIIFILECHAR("wind.dat");
  } catch (const ProgramStop&) {
    return 0;  // the file refused, with its message
  }
  for (const double direction : {0.0, 1.0, -7.0, 100.0}) {
    Force6 force{};
    model.GETSTATICFORCE({0, 0, 1.5, 0.1, -0.05, 0}, direction, 12.0, force);
  }
  write_block(model, "first.dat");
  KVORLIN_FORCEMODEL_DRAGFORCE again;
  again.DEFAULT_INITFROMSINGLEWINAME("windForceModel");
  try {
    again.INITFROMASCIIFILECHAR("first.dat");
  } catch (const ProgramStop&) {
    fuzz::fail("a block written reads back");
  }
  write_block(again, "second.dat");
  fuzz::require(fuzz::read_file("first.dat") == fuzz::read_file("second.dat"),
                "what was read writes the same after reading its block");
  return 0;
}
