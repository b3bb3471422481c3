#include "inputprog/korvel_driver.h"

#include "extlink/hla_federate.h"
#include "runadmin/program_end.h"
#include "runadmin/program_frame.h"
#include "runadmin/program_start.h"

namespace orva {

int run_korvel(int argc, char** argv) {
  set_command_line(argc, argv);
  set_resign_federate(&hla_inert::RESIGN_FEDERATE);
  return run_end_only_program(prog::kKorvel, "KORVEL MAIN MENU",
                              build_date_record(__DATE__, __TIME__));
}

}  // namespace orva
