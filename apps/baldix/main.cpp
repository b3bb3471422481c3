#include <iostream>

#include "base/process.h"
#include "base/units.h"
#include "extlink/hla_federate.h"
#include "runadmin/program_frame.h"
#include "runadmin/program_start.h"
#include "staticprog/baldix_driver.h"
#include "staticprog/static_batch_commands.h"

int main(int argc, char** argv) {
  const orva::StandardProgram baldix = {
      .iprog = orva::prog::kBaldix,
      .summary = "finds the static equilibrium and writes the initial-condition file.",
      .menu_title = "BALDIX main menu",
      .resign_federate = &orva::RESIGN_FEDERATE,
      .uses_work_array = true,
      .main_menu = &orva::BALDIX,
      .allocation_failed = &orva::baldix_allocation_failed,
      .skips_end = &orva::baldix_skips_end,
      .print_file_end = &orva::baldix_print_file_end,
      .after_end = &orva::baldix_after_end,
  };
  return orva::run_program([&] {
    // Commands from a pipe: standard output carries the status lines alone.
    if (orva::gbatch_requested()) {
      orva::units().set_console(nullptr, &std::cerr, false);
      orva::static_command_source().status_out = &std::cout;
    }
    return orva::run_standard_program(baldix, argc, argv);
  });
}
