// The run-parameter file of the dynamic program: every key = value line read into the run-time
// parameters of a run of two bodies.
#include <cstddef>
#include <cstdint>

#include "base/units.h"
#include "fuzz_support.h"
#include "runadmin/runtime_parameters.h"
#include "runsetup/run_parameter_file.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  fuzz::write_file("run.par", fuzz::chars(data, size));
  std::int32_t ierr = 0;
  INIT_RUNTIMEPARAMETERS(2, ierr);
  fuzz::require(ierr == 0, "the run-time parameters set up");
  READRUNPAR2("run.par", kConsoleInput, kConsoleOutput, ierr);
  fuzz::require(ierr == 0 || ierr == -1 || ierr == -2 || ierr == -3 || ierr == -5,
                "the reader ends with one of its statuses");
  return 0;
}
