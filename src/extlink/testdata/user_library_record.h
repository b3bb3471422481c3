// What the tests' user library records of its last call, read by the tests through the exported
// orva_user_calls().
#pragma once

#include <cstddef>
#include <cstdint>

namespace orva::test_user {

inline constexpr int kMaxArgs = 30;

struct Call {
  char routine[16];         // export name of the routine called
  int nargs;                // arguments received
  void* args[kMaxArgs];     // their addresses, in order
  std::int32_t istate[16];  // EXT_ISTATE as the routine saw it
  float rstate[6];          // EXT_RSTATE as the routine saw it
  std::size_t text_length;  // the text length gfexfo_ received after its status
  // hcomp_'s scalar inputs, copied during the call (the caller's may be temporaries)
  std::int32_t kword13;
  float displ;
};

struct Calls {
  int count;  // calls so far
  Call last;
};

// The status every routine of the library hands back.
inline constexpr std::int32_t kStatus = -1;

}  // namespace orva::test_user

extern "C" orva::test_user::Calls* orva_user_calls();
