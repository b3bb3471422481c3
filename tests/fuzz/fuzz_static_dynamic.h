// Shared by the whole-program targets that run the static or the dynamic program: both set up
// as apps/baldix/main.cpp and apps/fentar/main.cpp set them up (a target that uses one links
// its library).
#pragma once

#include "dynprog/fentar_driver.h"
#include "fuzz_programs.h"
#include "staticprog/baldix_driver.h"

namespace orva::fuzz {

inline const StandardProgram& baldix_program() {
  static const StandardProgram p = {
      .iprog = prog::kBaldix,
      .summary = "finds the static equilibrium and writes the initial-condition file.",
      .menu_title = "BALDIX main menu",
      .resign_federate = &RESIGN_FEDERATE,
      .uses_work_array = true,
      .main_menu = &BALDIX,
      .allocation_failed = &baldix_allocation_failed,
      .skips_end = &baldix_skips_end,
      .print_file_end = &baldix_print_file_end,
      .after_end = &baldix_after_end,
  };
  return p;
}

inline const StandardProgram& fentar_program() {
  static const StandardProgram p = {
      .iprog = prog::kFentar,
      .summary = "simulates the motions in time and writes the time-series file.",
      .menu_title = "FENTAR main menu    ",
      .resign_federate = &RESIGN_FEDERATE,
      .uses_work_array = true,
      .main_menu = &run_fentar,
      .allocation_failed = &fentar_allocation_failed,
      .after_end = &fentar_after_end,
  };
  return p;
}

inline int run_standard(const StandardProgram& p, const char* name) {
  return run_main([&p](int c, const char* const* v) { return run_standard_program(p, c, v); },
                  name);
}

}  // namespace orva::fuzz
