// baldix's whole run in batch on a command file, as a user hands one over, with a real system:
// the bundled moored barge or the moored vessel (chosen by the last byte of an input: even the
// barge, odd the vessel), the rest of the input the command file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_static_dynamic.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const std::string barge = fuzz::source_file("examples/moored-barge/sys-BARGE.dat");
  static const std::string vessel = fuzz::source_file("examples/moored-vessel/sys-VESSEL.dat");
  fuzz::enter_scratch_folder();
  const bool on_vessel = (data[size - 1] & 1) != 0;
  const std::string id = on_vessel ? "VESSEL" : "BARGE";
  // What an earlier input's run left (its print, result and initial-condition files) goes.
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(".")) left.push_back(entry.path());
  for (const auto& path : left) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  fuzz::write_text("sys-" + id + ".dat", on_vessel ? vessel : barge);
  fuzz::write_file("static.cmd", fuzz::chars(data, size - 1));
  fuzz::write_text("ORVA_DEF.DAT", "BATCH\n" + id + "\nOPER\nstatic.cmd\n");
  fuzz::run_whole_program(
      "", [] { return fuzz::run_standard(baldix_program(), "baldix"); }, "baldix");
  return 0;
}
