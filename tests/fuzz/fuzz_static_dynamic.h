// Shared by the whole-program targets that run the static or the dynamic program, as their
// mains run them (`baldix_program()`, `fentar_program()`; a target that uses one links its
// library).
#pragma once

#include "dynprog/fentar_driver.h"
#include "fuzz_programs.h"
#include "staticprog/baldix_driver.h"

namespace orva::fuzz {

inline int run_standard(const StandardProgram& p, const char* name) {
  return run_main([&p](int c, const char* const* v) { return run_standard_program(p, c, v); },
                  name);
}

}  // namespace orva::fuzz
