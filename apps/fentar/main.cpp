#include "base/process.h"
#include "dynprog/fentar_driver.h"
#include "extlink/hla_federate.h"
#include "runadmin/program_frame.h"
#include "runadmin/program_start.h"

int main(int argc, char** argv) {
  const orva::StandardProgram fentar = {
      .iprog = orva::prog::kFentar,
      .summary = "simulates the motions in time and writes the time-series file.",
      .menu_title = "FENTAR main menu    ",
      .resign_federate = &orva::RESIGN_FEDERATE,
      .uses_work_array = true,
      .main_menu = &orva::run_fentar,
      .allocation_failed = &orva::fentar_allocation_failed,
      .after_end = &orva::fentar_after_end,
  };
  return orva::run_program([&] { return orva::run_standard_program(fentar, argc, argv); });
}
