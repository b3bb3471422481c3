// The environment editor of the input program on a system description file: its environment
// part read into the work file, listed, every kind's first condition modified unchanged (the
// shell that edits a condition does nothing), and the work file merged back. Whatever the file
// holds, the editor ends with 0 or -1 and leaves no edit file; after a merge the file still
// holds every line it had before its environment part.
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

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string answers = "1\n2\n";
  answers += "6\n2\n1\n0\n";                                                    // current
  answers += "3\n2\n1\n0\n";                                                    // regular waves
  answers += "5\n2\n1\n\n\n/ / / / / /\n0\n";                                   // wind
  answers += "4\n2\n1\n\n\n\n\n/ / / / / /\n\n\n\n/ / / / / /\n\n\n0\n0\n0\n";  // irregular waves
  answers += "9\n0\n";
  for (int k = 0; k < 40; ++k) answers += "0\n";
  std::istringstream in(answers);
  std::ostringstream screen;
  fuzz::Session session;
  // A work file kept by an earlier input's failure would be taken up as it stands.
  std::filesystem::remove("ENV.TMP");
  const std::string original(reinterpret_cast<const char*>(data), size);
  fuzz::write_file("sys-F.dat", fuzz::chars(data, size));
  units().set_console(&in, &screen, false);
  dialogue().shell_runner = [](const std::vector<std::string>&) { return 0; };
  std::int32_t ifile = 0, iresu = 0, ierr = 0;
  bool stopped = false;
  try {
    INPENV("F", "", ifile, iresu, 0, 6, 0, {}, {}, 6, ierr);
  } catch (const ProgramStop&) {
    // The answers ran out (a spectrum type the editor does not offer is asked again).
    stopped = true;
  }
  fuzz::require(ierr == 0 || ierr == -1, "the status is 0 or -1");
  fuzz::require(!std::filesystem::exists("CURR.TMP") && !std::filesystem::exists("REGW.TMP"),
                "no edit file is left");
  if (!stopped && ierr == 0) {
    // The lines before the old environment part are kept.
    const std::vector<std::string> before = lines_of(original),
                                   after = lines_of(fuzz::read_file("sys-F.dat"));
    for (std::size_t k = 0; k < before.size(); ++k) {
      const std::string& line = before[k];
      // Up to the first line that may start the environment part or end the file.
      if (line.rfind('\'', 0) != 0 &&
          (line.find("ENVI") != std::string::npos || line.find("END") != std::string::npos)) {
        break;
      }
      if (line.find_first_of(std::string("\r\0", 2)) != std::string::npos) break;
      // Kept as they were, trailing blanks and all.
      fuzz::require(k < after.size() && after[k] == line,
                    "the lines before the environment part are kept");
    }
  }
  return 0;
}
