// A user library for the tests: every routine records the addresses it receives and the state
// blocks it sees, writes its outputs and sets its status. Built as "all" (ORVA_USER_FULL: the
// five routines and hlainit_) and "plain" (no hlainit_, no dpref_).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "extlink/user_libraries.h"
#include "user_library_record.h"

namespace {

using orva::test_user::Calls;
// Internal linkage gives each built library its own record, zeroed when the library is loaded.
// Nothing here synchronizes access, so calls must not overlap.
orva::test_user::Calls calls;

// Takes the state blocks twice: as typed pointers whose contents are copied, and again among the
// arguments, where only their addresses count. The argument list must not exceed kMaxArgs, since
// the copy into the record has no bounds check.
template <class... A>
void record(const char* name, std::int32_t* istate, float* rstate, A*... args) {
  ++calls.count;
  orva::test_user::Call& c = calls.last;
  // Clears what the previous call left, so fields that only one routine sets read as zero after
  // any other. Such fields must therefore be set after this call, not before.
  std::memset(&c, 0, sizeof c);
  // At most 15 characters are copied into the cleared field, so the name always ends in a NUL.
  std::strncpy(c.routine, name, sizeof c.routine - 1);
  void* list[] = {static_cast<void*>(args)...};
  c.nargs = static_cast<int>(sizeof...(A));
  std::copy(list, list + sizeof...(A), c.args);
  // Reads 16 and 6 elements whatever the caller passed, so both blocks must be at least that long.
  // The copy keeps the values at entry, even if the caller changes them later.
  std::copy(istate, istate + 16, c.istate);
  std::copy(rstate, rstate + 6, c.rstate);
}

}  // namespace

extern "C" {

// The pointer leads to the live record, valid only while the library stays loaded; the next
// routine call overwrites the last one.
Calls* orva_user_calls() { return &calls; }

void dpexfo_(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA, std::int32_t* ISTATE,
             float* RSTATE, std::int32_t* NELEM, float* ELPOS, float* ELCUR, double* D12A,
             double* D9, double* D6, float* XYHEAD, float* RDYN, float* RDYN4, float* WORK,
             float* REF, float* FORCE, std::int32_t* ierr) {
  record("dpexfo_", ISTATE, RSTATE, IWA, RWA, DWA, CWA, ISTATE, RSTATE, NELEM, ELPOS, ELCUR, D12A,
         D9, D6, XYHEAD, RDYN, RDYN4, WORK, REF, FORCE, ierr);
  // The result depends on the input, so it shows that both arrays arrived in their places: REF 1,
  // 2, 3 gives FORCE 11, 22, 33.
  for (int k = 0; k < 3; ++k) FORCE[k] = REF[k] + 10.0F * static_cast<float>(k + 1);
  *ierr = orva::test_user::kStatus;
}

void gfexfo_(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA, std::int32_t* ISTATE,
             float* RSTATE, std::int32_t* NELEM, float* ELPOS, float* ELCUR, std::int32_t* KXFO,
             float* RXFO, void* A12, void* A13, void* A14, void* A15, void* A16, void* A17,
             void* A18, void* A19, char* ATTRIBUTES, void* A21, void* A22, void* A23, float* FORCE,
             std::int32_t* ierr, std::size_t ATTRIBUTES_LENGTH) {
  // The text length comes by value and is not among the addresses, so nargs is 25.
  record("gfexfo_", ISTATE, RSTATE, IWA, RWA, DWA, CWA, ISTATE, RSTATE, NELEM, ELPOS, ELCUR, KXFO,
         RXFO, A12, A13, A14, A15, A16, A17, A18, A19, ATTRIBUTES, A21, A22, A23, FORCE, ierr);
  calls.last.text_length = ATTRIBUTES_LENGTH;
  // Gives 21 to 26, a range no other routine here writes.
  for (int k = 0; k < 6; ++k) FORCE[k] = 20.0F + static_cast<float>(k + 1);
  *ierr = orva::test_user::kStatus;
}

void cpexfo_(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA, std::int32_t* ISTATE,
             float* RSTATE, std::int32_t* A7, std::int32_t* A8, std::int32_t* A9, float* A10,
             float* A11, float* A12, float* A13, float* A14, float* A15, float* A16, float* A17,
             std::int32_t* A18, double* A19, float* A20, float* A21, float* A22, float* A23,
             std::int32_t* NELEM, float* ELPOS, std::int32_t* ELCUR, std::int32_t* A27,
             float* FORCE1, float* FORCE2, std::int32_t* ierr) {
  // These 30 addresses fill the record's argument array exactly; one more needs a larger kMaxArgs.
  record("cpexfo_", ISTATE, RSTATE, IWA, RWA, DWA, CWA, ISTATE, RSTATE, A7, A8, A9, A10, A11, A12,
         A13, A14, A15, A16, A17, A18, A19, A20, A21, A22, A23, NELEM, ELPOS, ELCUR, A27, FORCE1,
         FORCE2, ierr);
  // FORCE1 gets 31 to 33 and FORCE2 41 to 43, so exchanged ends show in the values.
  for (int k = 0; k < 3; ++k) {
    FORCE1[k] = 30.0F + static_cast<float>(k + 1);
    FORCE2[k] = 40.0F + static_cast<float>(k + 1);
  }
  *ierr = orva::test_user::kStatus;
}

void hcomp_(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA, std::int32_t* ISTATE,
            float* RSTATE, std::int32_t* NELEM, float* ELPOS, float* ELCUR, double* D12A,
            double* D9, double* D6, std::int32_t* KWORD13, std::int32_t* MODE, std::int32_t* IBLOCK,
            float* RBLOCK, float* DISPL, float* VALUE, std::int32_t* ierr) {
  record("hcomp_", ISTATE, RSTATE, IWA, RWA, DWA, CWA, ISTATE, RSTATE, NELEM, ELPOS, ELCUR, D12A,
         D9, D6, KWORD13, MODE, IBLOCK, RBLOCK, DISPL, VALUE, ierr);
  calls.last.kword13 = *KWORD13;
  calls.last.displ = *DISPL;
  *VALUE = 50.0F + *DISPL;
  *MODE = 1;
  *ierr = orva::test_user::kStatus;
}

#ifdef ORVA_USER_FULL
// Without this routine, as in the plain build, d_module_load reports -2 for its name.
void dpref_(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA, std::int32_t* ISTATE,
            float* RSTATE, std::int32_t* NELEM, float* ELPOS, float* ELCUR, double* D12A,
            double* D9, double* D6, void* A13, float* RDYN45, float* RDYN13, void* A16,
            std::int32_t* ierr) {
  record("dpref_", ISTATE, RSTATE, IWA, RWA, DWA, CWA, ISTATE, RSTATE, NELEM, ELPOS, ELCUR, D12A,
         D9, D6, A13, RDYN45, RDYN13, A16, ierr);
  // RDYN45 gets 61 and 62, RDYN13 gets 71 to 73.
  for (int k = 0; k < 2; ++k) RDYN45[k] = 60.0F + static_cast<float>(k + 1);
  for (int k = 0; k < 3; ++k) RDYN13[k] = 70.0F + static_cast<float>(k + 1);
  *ierr = orva::test_user::kStatus;
}

// Only its presence counts.
void hlainit_() {}
#endif

}  // extern "C"

// The routines have the argument lists the programs call them with.
static_assert(std::is_same_v<decltype(&dpexfo_), orva::DPEXFO>);
// A C export name carries no argument types, so a lookup by name cannot notice a differing list;
// these checks stop the build instead.
static_assert(std::is_same_v<decltype(&gfexfo_), orva::GFEXFO>);
static_assert(std::is_same_v<decltype(&cpexfo_), orva::CPEXFO>);
static_assert(std::is_same_v<decltype(&hcomp_), orva::HCOMP>);
#ifdef ORVA_USER_FULL
static_assert(std::is_same_v<decltype(&dpref_), orva::DPREF>);
#endif
