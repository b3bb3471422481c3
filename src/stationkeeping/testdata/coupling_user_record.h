// What the tests' coupling library records of its last cpexfo_ call, and the answer it gives;
// the tests reach it through the exported orva_coupling_user().
#pragma once

#include <cstdint>

namespace orva::coupling_user {

struct Record {
  int calls;             // calls so far
  void* args[30];        // the addresses received, in order
  std::int32_t ends[3];  // arguments 7-9: the bodies of end 1 and end 2, the coupling
  float low[4][3];       // arguments 10-13: end L's position, two velocities, acceleration
  float high[4][3];      // arguments 14-17: the same of end H
  std::int32_t type;     // argument 18, its word 5
  double segment;        // argument 19, its word 20
  float scalars[4];      // arguments 20-23: gravity, water density, period, line length
  std::int32_t nstate;   // argument 24
  float xstate[3];       // argument 25, its first three words
  std::int32_t kstate;   // argument 26, its first word as received
  std::int32_t block;    // argument 27, its last word as received
  // The answer: the forces at end L and end H, and the status.
  float force_low[3];
  float force_high[3];
  std::int32_t status;
};

}  // namespace orva::coupling_user

extern "C" orva::coupling_user::Record* orva_coupling_user();
