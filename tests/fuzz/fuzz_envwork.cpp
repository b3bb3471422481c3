// The environment editor entered with a work file kept by an earlier visit that failed: the
// input is that work file. A regular wave is added (the shell that edits it does nothing), the
// environment listed and merged into a small system description file. Whatever the work file
// holds, the editor ends with 0 or -1, leaves no edit file, and after a merge the system file
// still holds its head and its END line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/process.h"
#include "dialogue/switch_table.h"
#include "fuzz_support.h"
#include "inputprog/environment_editor.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string answers = "3\n3\n0\n2\n9\n0\n";
  for (int k = 0; k < 40; ++k) answers += "0\n";
  std::istringstream in(answers);
  std::ostringstream screen;
  fuzz::Session session;
  fuzz::write_file("ENV.TMP", fuzz::chars(data, size));
  const std::string head = "SYST DESC ORVA\nFuzz\nline 2\nline 3\nm  s  Mg  9.81  1.025  0.00125\n";
  const std::string file = head + "100.0\nEND\n";
  fuzz::write_file("sys-F.dat", std::span<const char>(file.data(), file.size()));
  units().set_console(&in, &screen, false);
  dialogue().shell_runner = [](const std::vector<std::string>&) { return 0; };
  std::int32_t ifile = 0, iresu = 0, ierr = 0;
  bool stopped = false;
  try {
    INPENV("F", "", ifile, iresu, 0, 6, 0, {}, {}, 6, ierr);
  } catch (const ProgramStop&) {
    stopped = true;  // the answers ran out
  }
  fuzz::require(ierr == 0 || ierr == -1, "the status is 0 or -1");
  fuzz::require(!std::filesystem::exists("REGW.TMP"), "no edit file is left");
  if (!stopped && ierr == 0) {
    const std::string after = fuzz::read_file("sys-F.dat");
    fuzz::require(after.rfind(head, 0) == 0, "the head is kept");
    fuzz::require(after.find("\nEND\n") != std::string::npos, "the END line is kept");
  }
  return 0;
}
