// A macro file: started with "@ DO", its lines are read as the answers of a question until every
// macro level is closed, the dialogue stops the program, or a bound on the answers is reached
// (a file may repeat itself).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/process.h"
#include "dialogue/answer_lines.h"
#include "dialogue/at_commands.h"
#include "dialogue/switch_table.h"
#include "fuzz_support.h"

using namespace orva;

namespace {

constexpr int kMostAnswers = 500;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Session session;
  // Files the lines name (@ DO, @ MSG_F) stay in the scratch folder.
  std::string text(fuzz::chars(data, size).begin(), fuzz::chars(data, size).end());
  std::replace(text.begin(), text.end(), '/', '_');
  fuzz::write_file("A.MAC", text);
  dialogue().shell_runner = [](const std::vector<std::string>&) { return 0; };
  try {
    std::int32_t ifile = 0, iresu = 0, icode = 0, ierr = 0;
    std::array<std::int32_t, 2> idword{};
    MACOM(ifile, iresu, idword, icode, " DO A", ierr);
    for (int n = 0; n < kMostAnswers && ierr >= 0 && dialogue().sw(vsw::IMLEV) > 0; ++n) {
      std::string quest = "Give   length of body";
      std::string line(80, ' ');
      std::int32_t llen = 80;
      std::int32_t iwait, idisp, ibatch, imlev, iread, irecrd, iunout;
      MACRO(0, quest, line, llen, " ", 0, icode, iwait, idisp, ifile, iresu, idword, ibatch,
            imlev, iread, irecrd, iunout, ierr);
    }
  } catch (const ProgramStop&) {
    // The dialogue's stop (end of the answers in a batch run, a refused file).
  }
  return 0;
}
