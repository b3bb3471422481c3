#include "exportprog/hulvet_driver.h"

#include "runadmin/program_frame.h"
#include "runadmin/program_start.h"

namespace orva {

int run_hulvet(int argc, char** argv) {
  set_command_line(argc, argv);
  return run_end_only_program(prog::kHulvet, "HULVET main menu",
                              build_date_record(__DATE__, __TIME__));
}

}  // namespace orva
