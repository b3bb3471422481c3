#include "base/process.h"
#include "dynprog/fentar_driver.h"

int main(int argc, char** argv) {
  return orva::run_program([argc, argv] { return orva::run_fentar(argc, argv); });
}
