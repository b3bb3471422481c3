#include "base/process.h"
#include "exportprog/hulvet_driver.h"

int main(int argc, char** argv) {
  return orva::run_program([argc, argv] { return orva::run_hulvet(argc, argv); });
}
