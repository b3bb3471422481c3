// fentar's whole run in batch on a run-parameter file, as a user hands one over, for the
// bundled moored barge from the initial condition baldix wrote for it (made once, by baldix in
// this process). The input is the run-parameter file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_static_dynamic.h"

using namespace orva;

namespace {

// The system and its initial condition, in the scratch folder (made once).
void initial_condition() {
  static const bool made = [] {
    fuzz::write_text("sys-BARGE.dat", fuzz::source_file("examples/moored-barge/sys-BARGE.dat"));
    fuzz::write_text("static.cmd",
                     "READ_SYS\nCALC_EQ 100 0.1 0.1 1 10000 1\nWRITE_INI\nSTA_EXIT\n");
    fuzz::write_text("ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\nstatic.cmd\n");
    const fuzz::ProgramRun baldix = fuzz::run_whole_program(
        "", [] { return fuzz::run_standard(baldix_program(), "baldix"); }, "baldix");
    fuzz::require(baldix.status == 0 && std::filesystem::exists("ini-BARGE-CALM.qel"),
                  "baldix writes the barge's initial condition");
    return true;
  }();
  (void)made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_folder();
  initial_condition();
  for (const char* f : {"tsf-BARGE-CALM.ffi", "pre-BARGE-CALM.ffi", "prf-BARGE-CALM.lis"}) {
    std::filesystem::remove(f);
  }
  fuzz::write_file("run-BARGE.par", fuzz::chars(data, size));
  fuzz::write_text("ORVA_DEF.DAT", "BATCH\nBARGE\nCALM\n\nrun-BARGE.par\n");
  fuzz::run_whole_program(
      "", [] { return fuzz::run_standard(fentar_program(), "fentar"); }, "fentar");
  return 0;
}
