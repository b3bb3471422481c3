/*
 * Runs the main menu of the static program until the user ends it or input fails. The static force
 * sum is installed once, before the first menu, so that it is in place for whatever is chosen
 * later. The loop then shows the menu and, on request, reads a system into the work array.
 */
#include "staticprog/static_menu.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "base/work_array.h"
#include "dialogue/menus.h"
#include "statics/static_force_sum.h"
#include "sysdesc/system_reader.h"

namespace orva {

namespace {

constexpr std::int32_t kReadSystem = 1;
// Arrays the store of the system data base is opened for.
constexpr std::int32_t kStoreArrays = 1000;

}  // namespace

std::int32_t static_main_menu(const StandardProgram& program, RunSettings& run, WorkArray* work) {
  // Every force evaluation of the static program goes through the static force sum.
  install_static_force_sum(run.nrpri, run.test_names, run.test_amounts);
  std::array<std::int32_t, 2> idword = {0, 0};
  const std::array<std::string, 1> entries = {"Read system description file"};
  std::vector<std::int32_t> ipdms(kStoreArrays, 0);
  std::int32_t choice = kReadSystem;
  for (;;) {
    std::string title(program.menu_title);
    std::int32_t status = 0;
    MENU(run.ifile, run.iresu, idword, title, 1, entries, 2, choice, status);
    if (status < 0) return status;
    if (choice == kMenuTerminate) return 0;
    // Without a work array the choice does nothing and the menu is shown again.
    if (choice == kReadSystem && work != nullptr) {
      SystemFileRequest file{run.sysid, run.iniid, run.namopt, std::string(60, ' ')};
      // The request, program number and file name are made afresh for each reading, so changes to
      // them do not reach run or the next round; ipdms lives outside the loop and does carry over.
      std::int32_t iprog = run.iprog;
      std::string filnam;
      std::int32_t ierr = 0;
      REASYS(work->all(), work->nwords(), kStoreArrays, ipdms, run.run_date, file, iprog, filnam,
             run.ifile, run.iresu, run.ibatch, run.iterm, run.nrpri, run.test_names,
             run.test_amounts, run.iunit, ierr);
    }
  }
}

}  // namespace orva
