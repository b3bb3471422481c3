/*
 * Runs run_korvel on the command line inside the process wrapper.
 */
#include "base/process.h"
#include "inputprog/korvel_driver.h"

int main(int argc, char** argv) {
  return orva::run_program([&] { return orva::run_korvel(argc, argv); });
}
