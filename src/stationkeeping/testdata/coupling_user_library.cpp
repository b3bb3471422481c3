// A user coupling library for the tests, written against the argument list of cpexfo_ with the
// types a user declares: it records what it receives and answers with the forces and status the
// test set in its record. It adds 11 to the first word of its integer state and 1 to the last
// word of its integer block, so a test sees both kept from call to call.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "coupling_user_record.h"
#include "extlink/user_libraries.h"

namespace {

orva::coupling_user::Record record;

void three(const float* from, float (&to)[3]) { std::copy(from, from + 3, to); }

}  // namespace

extern "C" {

orva::coupling_user::Record* orva_coupling_user() { return &record; }

void cpexfo_(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA, std::int32_t* ISTATE,
             float* RSTATE, std::int32_t* IBODY1, std::int32_t* IBODY2, std::int32_t* ICPL,
             float* XL, float* VL, float* VLOWN, float* AL, float* XH, float* VH, float* VHOWN,
             float* AH, std::int32_t* KCPL, double* RCPL, float* GRAV, float* RHOW, float* PERIOD,
             float* LENGTH, std::int32_t* NSTATE, float* XSTATE, std::int32_t* KSTATE,
             std::int32_t* IBLOCK, float* FORCE1, float* FORCE2, std::int32_t* ierr) {
  ++record.calls;
  void* list[] = {IWA,   RWA,  DWA,    CWA,    ISTATE, RSTATE, IBODY1, IBODY2, ICPL,  XL,
                  VL,    VLOWN, AL,    XH,     VH,     VHOWN,  AH,     KCPL,   RCPL,  GRAV,
                  RHOW,  PERIOD, LENGTH, NSTATE, XSTATE, KSTATE, IBLOCK, FORCE1, FORCE2, ierr};
  std::copy(std::begin(list), std::end(list), record.args);
  record.ends[0] = *IBODY1;
  record.ends[1] = *IBODY2;
  record.ends[2] = *ICPL;
  const float* low[] = {XL, VL, VLOWN, AL};
  const float* high[] = {XH, VH, VHOWN, AH};
  for (int k = 0; k < 4; ++k) {
    three(low[k], record.low[k]);
    three(high[k], record.high[k]);
  }
  record.type = KCPL[4];
  record.segment = RCPL[19];
  record.scalars[0] = *GRAV;
  record.scalars[1] = *RHOW;
  record.scalars[2] = *PERIOD;
  record.scalars[3] = *LENGTH;
  record.nstate = *NSTATE;
  three(XSTATE, record.xstate);
  record.kstate = KSTATE[0];
  KSTATE[0] += 11;
  record.block = IBLOCK[10];
  IBLOCK[10] += 1;
  std::copy(record.force_low, record.force_low + 3, FORCE1);
  std::copy(record.force_high, record.force_high + 3, FORCE2);
  *ierr = record.status;
}

}  // extern "C"

// The routine has the argument list the program calls it with.
static_assert(std::is_same_v<decltype(&cpexfo_), orva::CPEXFO>);
