// hulvet's whole run in batch on a dynamic run stopped in its time loop beside an earlier
// finished run (fuzz_stopped_run.h): the statistics of the barge's surge and heave, and the
// heave exported to a MATLAB script.
#include <cstddef>
#include <cstdint>

#include "exportprog/hulvet_driver.h"
#include "fuzz_stopped_run.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::lay_out_run(data, size);
  fuzz::run_whole_program(
      "3\n1 29 1\n1 29 3\n\n6\nheave\n1 29 3\n\n99\n",
      [] { return fuzz::run_main(orva::hulvet_main, "hulvet"); }, "hulvet");
  return 0;
}
