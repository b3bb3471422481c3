/*
 * Hands the fentar program and its command line to the standard frame.
 */
#include "base/process.h"
#include "dynprog/fentar_driver.h"
#include "runadmin/program_frame.h"

int main(int argc, char** argv) {
  return orva::run_program(
      [&] { return orva::run_standard_program(orva::fentar_program(), argc, argv); });
}
