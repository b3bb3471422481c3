#include "postproc/grimso_driver.h"

#include "extlink/hla_federate.h"
#include "runadmin/program_end.h"
#include "runadmin/program_frame.h"
#include "runadmin/program_start.h"

namespace orva {

int run_grimso(int argc, char** argv) {
  set_command_line(argc, argv);
  set_resign_federate(&hla_inert::RESIGN_FEDERATE);
  // The run's one work array, sized at the entry as the program's items will use it.
  const auto work = allocate_work_array(prog::kGrimso);
  if (!work) return 1;
  return run_end_only_program(prog::kGrimso, "GRIMSO main menu",
                              build_date_record(__DATE__, __TIME__));
}

}  // namespace orva
