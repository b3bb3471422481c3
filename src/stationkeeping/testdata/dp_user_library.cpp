// A user library of DP routines for the tests: dpexfo_ and dpref_ record the addresses they
// receive, then, by the behaviour the test sets, write their outputs and a status of 0, set only
// a status of 0, or fail with -1.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "extlink/user_libraries.h"
#include "user_library_record.h"

namespace {

orva::test_user::Calls calls;
// 0 write the outputs, 1 only the status, 2 fail.
int behaviour = 0;

template <class... A>
void record(const char* name, std::int32_t* istate, float* rstate, A*... args) {
  ++calls.count;
  orva::test_user::Call& c = calls.last;
  std::memset(&c, 0, sizeof c);
  std::strncpy(c.routine, name, sizeof c.routine - 1);
  void* list[] = {static_cast<void*>(args)...};
  c.nargs = static_cast<int>(sizeof...(A));
  std::copy(list, list + sizeof...(A), c.args);
  if (istate != nullptr) std::copy(istate, istate + 16, c.istate);
  if (rstate != nullptr) std::copy(rstate, rstate + 6, c.rstate);
}

std::int32_t status() { return behaviour == 2 ? -1 : 0; }

}  // namespace

extern "C" {

orva::test_user::Calls* orva_dp_user_calls() { return &calls; }
int* orva_dp_user_behaviour() { return &behaviour; }

// The demand: the reference velocity plus 10, 20, 30; RDYN word 30 gets the heading.
void dpexfo_(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA, std::int32_t* ISTATE,
             float* RSTATE, std::int32_t* NELEM, float* ELPOS, float* ELCUR, double* D12A,
             double* D9, double* D6, float* XYHEAD, float* RDYN, float* RDYN4, float* WORK,
             float* REF, float* FORCE, std::int32_t* ierr) {
  record("dpexfo_", ISTATE, RSTATE, IWA, RWA, DWA, CWA, ISTATE, RSTATE, NELEM, ELPOS, ELCUR, D12A,
         D9, D6, XYHEAD, RDYN, RDYN4, WORK, REF, FORCE, ierr);
  if (behaviour == 0) {
    for (int k = 0; k < 3; ++k) FORCE[k] = REF[k] + 10.0F * static_cast<float>(k + 1);
    RDYN[29] = XYHEAD[2];
  }
  *ierr = status();
}

// The positioned point (61, 62) and the set-point (71, 72, 73).
void dpref_(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA, std::int32_t* ISTATE,
            float* RSTATE, std::int32_t* NELEM, float* ELPOS, float* ELCUR, double* D12A,
            double* D9, double* D6, void* A13, float* RDYN45, float* RDYN13, void* A16,
            std::int32_t* ierr) {
  record("dpref_", ISTATE, RSTATE, IWA, RWA, DWA, CWA, ISTATE, RSTATE, NELEM, ELPOS, ELCUR, D12A,
         D9, D6, A13, RDYN45, RDYN13, A16, ierr);
  if (behaviour == 0) {
    for (int k = 0; k < 2; ++k) RDYN45[k] = 61.0F + static_cast<float>(k);
    for (int k = 0; k < 3; ++k) RDYN13[k] = 71.0F + static_cast<float>(k);
  }
  *ierr = status();
}

}  // extern "C"

static_assert(std::is_same_v<decltype(&dpexfo_), orva::DPEXFO>);
static_assert(std::is_same_v<decltype(&dpref_), orva::DPREF>);
