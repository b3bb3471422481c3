#include "dynprog/fentar_driver.h"

#include "extlink/hla_federate.h"
#include "runadmin/program_end.h"
#include "runadmin/program_frame.h"
#include "runadmin/program_start.h"

namespace orva {

int run_fentar(int argc, char** argv) {
  set_command_line(argc, argv);
  set_resign_federate(&RESIGN_FEDERATE);
  // The run's one work array, sized at the entry as the program's items will use it.
  const auto work = allocate_work_array(prog::kFentar);
  if (!work) return 1;
  return run_end_only_program(prog::kFentar, "FENTAR main menu    ",
                              build_date_record(__DATE__, __TIME__));
}

}  // namespace orva
