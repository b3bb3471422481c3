/*
 * Runs OUTINIT_S on the command line inside the common process wrapper.
 */
#include "base/process.h"
#include "postproc/grimso_driver.h"

int main(int argc, char** argv) {
  return orva::run_program([&] { return orva::OUTINIT_S(argc, argv); });
}
