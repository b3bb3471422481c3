// grimso's whole run in batch on a dynamic run stopped in its time loop beside an earlier
// finished run (fuzz_stopped_run.h): the run set up with its dynamic results, the barge's
// global position listed, and the statistics of the wave elevation at the origin over 20 steps.
#include <cstddef>
#include <cstdint>

#include "fuzz_stopped_run.h"
#include "postproc/grimso_driver.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::lay_out_run(data, size);
  fuzz::run_whole_program(
      "@ FILE 2\nY\n1\nN\nN\nN\n2\n1 29\n0\n"
      "3\n1\n2\n\n1\n2\n2\n20 -3.0 3.0\n3\n20\n1\n1\n6\n0\n99\n",
      [] { return fuzz::run_main(orva::OUTINIT_S, "grimso"); }, "grimso");
  return 0;
}
