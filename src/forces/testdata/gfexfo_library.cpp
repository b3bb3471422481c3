// A user library for the external-force tests: gfexfo_ records the addresses it receives and
// answers the force and status the test chose.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "extlink/user_libraries.h"
#include "gfexfo_library.h"

namespace {
orva::gfexfo_test::Call last;
float answer[6] = {0, 0, 0, 0, 0, 0};
std::int32_t answer_status = 0;
}  // namespace

extern "C" {

orva::gfexfo_test::Call* orva_gfexfo_last() { return &last; }

void orva_gfexfo_set(const float* force, std::int32_t status) {
  std::copy(force, force + 6, answer);
  answer_status = status;
}

void gfexfo_(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA, std::int32_t* ISTATE,
             float* RSTATE, std::int32_t* NELEM, float* ELPOS, float* ELCUR, std::int32_t* KXFO,
             float* RXFO, void* A12, void* A13, void* A14, void* A15, void* A16, void* A17,
             void* A18, void* A19, char* ATTRIBUTES, void* A21, void* A22, void* A23, float* FORCE,
             std::int32_t* ierr, std::size_t ATTRIBUTES_LENGTH) {
  void* list[] = {IWA,  RWA, DWA, CWA, ISTATE, RSTATE, NELEM, ELPOS, ELCUR,
                  KXFO, RXFO, A12, A13, A14, A15, A16, A17, A18, A19, ATTRIBUTES, A21, A22, A23,
                  FORCE, ierr};
  ++last.count;
  std::copy(std::begin(list), std::end(list), last.args);
  last.length = ATTRIBUTES_LENGTH;
  last.mode = ISTATE[0];
  last.body = ISTATE[2];
  std::memcpy(last.first_string, ATTRIBUTES, std::min<std::size_t>(ATTRIBUTES_LENGTH, 120));
  last.first_string[120] = '\0';
  // The caller's scalars may be temporaries: keep their values, not their addresses.
  void* counts[] = {A13, A14, A15, A16, A17, A18, A19};
  for (int k = 0; k < 7; ++k) std::memcpy(&last.counts[k], counts[k], sizeof last.counts[k]);
  std::copy(answer, answer + 6, FORCE);
  *ierr = answer_status;
}

}  // extern "C"

static_assert(std::is_same_v<decltype(&gfexfo_), orva::GFEXFO>);
