// A user coupling library for the tests: cpexfo_ records what it receives and answers with the
// forces and status the test set in its record.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "coupling_user_record.h"
#include "extlink/user_libraries.h"

namespace {

orva::coupling_user::Record record;

void three(void* from, float (&to)[3]) {
  const float* f = static_cast<const float*>(from);
  std::copy(f, f + 3, to);
}

}  // namespace

extern "C" {

orva::coupling_user::Record* orva_coupling_user() { return &record; }

void cpexfo_(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA, std::int32_t* ISTATE,
             float* RSTATE, void* A7, void* A8, void* A9, void* A10, void* A11, void* A12,
             void* A13, void* A14, void* A15, void* A16, void* A17, void* A18, void* A19, void* A20,
             void* A21, void* A22, void* A23, std::int32_t* NELEM, float* ELPOS, float* ELCUR,
             void* A27, float* FORCE1, float* FORCE2, std::int32_t* ierr) {
  ++record.calls;
  void* list[] = {IWA, RWA, DWA, CWA, ISTATE, RSTATE, A7,  A8,    A9,    A10,
                  A11, A12, A13, A14, A15,    A16,    A17, A18,   A19,   A20,
                  A21, A22, A23, NELEM, ELPOS, ELCUR, A27, FORCE1, FORCE2, ierr};
  std::copy(std::begin(list), std::end(list), record.args);
  for (int k = 0; k < 3; ++k) record.ends[k] = *static_cast<std::int32_t*>(list[6 + k]);
  for (int k = 0; k < 4; ++k) {
    three(list[9 + k], record.low[k]);
    three(list[13 + k], record.high[k]);
    record.scalars[k] = *static_cast<float*>(list[19 + k]);
  }
  record.nelem = *NELEM;
  std::copy(record.force_low, record.force_low + 3, FORCE1);
  std::copy(record.force_high, record.force_high + 3, FORCE2);
  *ierr = record.status;
}

}  // extern "C"

static_assert(std::is_same_v<decltype(&cpexfo_), orva::CPEXFO>);
