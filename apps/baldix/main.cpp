#include "base/process.h"
#include "staticprog/baldix_driver.h"

int main(int argc, char** argv) {
  return orva::run_program([argc, argv] { return orva::run_baldix(argc, argv); });
}
