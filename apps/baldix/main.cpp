#include <iostream>

#include "base/process.h"
#include "base/units.h"
#include "runadmin/program_frame.h"
#include "staticprog/baldix_driver.h"
#include "staticprog/static_batch_commands.h"

int main(int argc, char** argv) {
  return orva::run_program([&] {
    // Commands from a pipe: standard output carries the status lines alone.
    if (orva::gbatch_requested()) {
      orva::units().set_console(nullptr, &std::cerr, false);
      orva::static_command_source().status_out = &std::cout;
    }
    return orva::run_standard_program(orva::baldix_program(), argc, argv);
  });
}
