// korvel's whole run on a system description file, as a user hands one over: the environment
// editor from korvel's main menu, its conditions listed, each kind's first condition modified
// unchanged, and the work file merged back; then the end. The file is the input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "dialogue/switch_table.h"
#include "fuzz_programs.h"
#include "inputprog/korvel_driver.h"

using namespace orva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::enter_scratch_folder();
  // A work file kept by an earlier input's failure would be taken up as it stands.
  for (const char* f : {"ENV.TMP", "CURR.TMP", "REGW.TMP", "prk-BARGE.lis"}) {
    std::filesystem::remove(f);
  }
  fuzz::write_file("sys-BARGE.dat", fuzz::chars(data, size));
  fuzz::write_text("ORVA_DEF.DAT", "BATCH\nBARGE\nOPER\n");
  // Start; the environment editor on the file: its summary, each kind's first condition
  // modified with every default taken (empty answers take a question's default, a menu asks
  // again), the work file merged back; the end.
  const std::string settle(16, '\n');
  std::string answers = "Y\nY\n3\n1\n2\n";
  answers += "6\n2\n1\n" + settle + "0\n";  // current
  answers += "3\n2\n1\n" + settle + "0\n";  // regular waves
  answers += "5\n2\n1\n" + settle + "0\n";  // wind
  answers += "4\n2\n1\n" + settle + "0\n";  // irregular waves
  answers += "9\n" + settle + "0\n" + settle + "99\n";
  const fuzz::ProgramRun korvel = fuzz::run_whole_program(
      answers,
      [] {
        // The shell that edits a condition does nothing.
        dialogue().shell_runner = [](const std::vector<std::string>&) { return 0; };
        return fuzz::run_main(orva::run_korvel, "korvel");
      },
      "korvel");
  fuzz::require(!std::filesystem::exists("CURR.TMP") && !std::filesystem::exists("REGW.TMP"),
                "no edit file is left");
  (void)korvel;
  return 0;
}
