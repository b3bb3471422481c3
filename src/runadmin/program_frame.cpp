#include "runadmin/program_frame.h"

#include <span>

#include "base/format.h"
#include "base/units.h"
#include "dialogue/menus.h"
#include "runadmin/defaults_file.h"
#include "runadmin/program_start.h"

namespace orva {
namespace {

constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

std::int32_t number(std::string_view text) {
  std::int64_t v = 0;
  return parse_int(text, v) && v >= 0 && v <= 9999 ? static_cast<std::int32_t>(v) : 0;
}

}  // namespace

std::array<std::int32_t, 5> build_date_record(std::string_view date, std::string_view time) {
  std::array<std::int32_t, 5> record{};
  if (date.size() == 11) {
    const std::size_t m = kMonthNames.find(date.substr(0, 3));
    if (m != std::string_view::npos && m % 3 == 0) {
      record[0] = number(date.substr(7, 4));
      record[1] = static_cast<std::int32_t>(m / 3 + 1);
      record[2] = number(date.substr(4, 2));
    }
  }
  if (time.size() == 8) {
    record[3] = number(time.substr(0, 2));
    record[4] = number(time.substr(3, 2));
  }
  return record;
}

std::unique_ptr<WorkArray> allocate_work_array(std::int32_t iprog) {
  const std::int32_t nwords = GETNWIWA(iprog);
  std::unique_ptr<WorkArray> work = WorkArray::try_create(nwords);
  if (!work) {
    write_line(
        kConsoleOutput,
        Line().a(" *** ALLOCATION OF THE WORK ARRAY FAILED:").i(nwords, 11).a(" WORDS").str());
  }
  return work;
}

void start_run(RunSettings& run, std::string_view build_tag, std::int32_t& ierr) {
  INIMOD(run.iprog, run.run_date, run.link_date, kSuiteVersion, build_tag, kTestPrintCapacity,
         run.sysid, run.iniid, run.print_file, run.namopt, run.run_date_text, run.batch_file,
         run.runpar_file, run.ifile, run.iresu, run.ibatch, run.iterm, run.itin, run.nrpri,
         run.test_names, run.test_amounts, run.iunit, ierr);
}

int run_end_only_program(std::int32_t iprog, std::string_view menu_title,
                         const std::array<std::int32_t, 5>& link_date) {
  RunSettings run;
  run.iprog = iprog;
  run.link_date = link_date;
  std::int32_t ierr = 0;
  start_run(run, "", ierr);
  if (run.ibatch == kVersionAnswered) return 0;
  // A start that failed has reported why; without a print file there is no run to end.
  if (ierr < 0) return exit_status(ierr);

  std::int32_t istat = 0;
  std::array<std::int32_t, 2> idword = {0, 0};
  for (;;) {
    std::string title(menu_title);
    std::int32_t choice = kMenuTerminate;
    std::int32_t status = 0;
    MENU(run.ifile, run.iresu, idword, title, 0, std::span<const std::string>{}, 2, choice, status);
    if (status < 0) {
      istat = status;
      break;
    }
    if (choice == kMenuTerminate) break;
  }
  if (iprog != prog::kHulvet) ENDMOD(iprog, run.ibatch, run.iterm, run.iunit, istat);
  return exit_status(istat);
}

}  // namespace orva
