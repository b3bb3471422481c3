/*
 * Runs hulvet_main on the command line inside the process wrapper.
 */
#include "base/process.h"
#include "exportprog/hulvet_driver.h"
#include "runadmin/program_frame.h"

int main(int argc, char** argv) {
  return orva::run_program([&] { return orva::hulvet_main(argc, argv); });
}
