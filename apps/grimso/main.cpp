#include "base/process.h"
#include "postproc/grimso_driver.h"

int main(int argc, char** argv) {
  return orva::run_program([argc, argv] { return orva::run_grimso(argc, argv); });
}
