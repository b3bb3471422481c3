// What the external-force test library records of its last gfexfo_ call, read by the tests
// through the exported orva_gfexfo_last(); orva_gfexfo_set() chooses what the routine answers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orva::gfexfo_test {

struct Call {
  int count;              // calls so far
  void* args[25];         // the addresses received, in order
  std::size_t length;     // the text length after the status
  std::int32_t mode;      // EXT_ISTATE word 1 as the routine saw it
  std::int32_t body;      // EXT_ISTATE word 3
  char first_string[121]; // the first 120-character input string
  std::int32_t counts[7]; // the integers at arguments 13-19, copied during the call
};

}  // namespace orva::gfexfo_test

extern "C" orva::gfexfo_test::Call* orva_gfexfo_last();
// The six force components and the status the next calls return.
extern "C" void orva_gfexfo_set(const float* force, std::int32_t status);
