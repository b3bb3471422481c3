#include "base/process.h"
#include "extlink/hla_federate.h"
#include "runadmin/program_frame.h"
#include "runadmin/program_start.h"
#include "staticprog/static_menu.h"

int main(int argc, char** argv) {
  const orva::StandardProgram baldix = {
      .iprog = orva::prog::kBaldix,
      .summary = "finds the static equilibrium and writes the initial-condition file.",
      .menu_title = "BALDIX main menu",
      .resign_federate = &orva::RESIGN_FEDERATE,
      .uses_work_array = true,
      .main_menu = &orva::static_main_menu,
  };
  return orva::run_program([&] { return orva::run_standard_program(baldix, argc, argv); });
}
