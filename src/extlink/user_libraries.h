// User external-function libraries: a user compiles the routines dpexfo_, gfexfo_, cpexfo_,
// hcomp_ and dpref_ (and, if wanted, the companion hlainit_) into a shared library and names it
// in the system description; the static and dynamic programs load it once per run and call it.
//
// Two sides: the loader (d_module_*: load a library and look up one routine, release, compare,
// call through a handle) and the program side (LOAD_EXTLIB sweeps the slots, LOAD_EXTFUNC,
// CLOSE_EXTFUNC, EXTFUNC_EQUALS and the five call proxies ORVA_*_FPROX). The handles, names and
// the slot table live in EXTSTATES (ext_states.h).
//
// Library names: a name with a folder is opened as given; a name without one is the file of that
// name in the run folder (the working directory), never a library found on the loader's search
// path. A name ending in ".dll" whose file does not exist is tried once more with ".so" in its
// place, so that system descriptions written for the old platform keep working.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "extlink/ext_states.h"

namespace orva {

// Export names of the user routines and of the companion routine.
namespace extfunc {
inline constexpr std::string_view kDpexfo = "dpexfo_";
inline constexpr std::string_view kGfexfo = "gfexfo_";
inline constexpr std::string_view kCpexfo = "cpexfo_";
inline constexpr std::string_view kHcomp = "hcomp_";
inline constexpr std::string_view kDpref = "dpref_";
inline constexpr std::string_view kHlainit = "hlainit_";
// Longest routine name; longer names are cut.
inline constexpr std::int32_t kRoutineNameLength = 60;
// Kind of an external force whose model is a user library.
inline constexpr std::int32_t kUserLibraryForce = 1;
}  // namespace extfunc

// The user routines. Every argument is passed by reference; only gfexfo_ gets a text length, by
// value after its status: the length of each of its 120-character identifiers. Positions 1-6 are
// the work array's integer, real, double and text views, EXT_ISTATE and EXT_RSTATE; the text view
// (CWA) is the work array's words as an array of 4-byte integers, not a text argument, so no
// length follows for it. The last reference is a status the routine may set negative to stop the
// run. Arguments that the calling routine merely passes on are void*: the user library sees them
// as the caller hands them over.
using DPEXFO = void (*)(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA,
                        std::int32_t* ISTATE, float* RSTATE,
                        std::int32_t* NELEM,  // number of elements, first element
                        float* ELPOS, float* ELCUR, double* D12A, double* D9, double* D6,
                        float* XYHEAD,  // x, y and heading of the body
                        float* RDYN, float* RDYN4, float* WORK,
                        float* REF,    // the step's three reference values
                        float* FORCE,  // the three positioning force components returned
                        std::int32_t* ierr);
using GFEXFO = void (*)(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA,
                        std::int32_t* ISTATE, float* RSTATE,
                        std::int32_t* NELEM,  // number of elements, first element
                        float* ELPOS, float* ELCUR, std::int32_t* KXFO, float* RXFO, void* A12,
                        void* A13, void* A14, void* A15, void* A16, void* A17, void* A18, void* A19,
                        char* ATTRIBUTES,  // identifiers of 120 characters
                        void* A21, void* A22, void* A23,
                        float* FORCE,  // the six force components returned
                        std::int32_t* ierr, std::size_t ATTRIBUTES_LENGTH);
// cpexfo_: the ends L (on the lower-numbered body) and H, each with its position, its velocity
// from the coupling's motion, its velocity from the force sum's own velocities and its
// acceleration (three reals each, global axes); the coupling's state is NSTATE words long, its
// real part from the first word of XSTATE and its integer part from the first word of KSTATE.
using CPEXFO = void (*)(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA,
                        std::int32_t* ISTATE, float* RSTATE, std::int32_t* IBODY1,
                        std::int32_t* IBODY2, std::int32_t* ICPL, float* XL, float* VL,
                        float* VLOWN, float* AL, float* XH, float* VH, float* VHOWN, float* AH,
                        std::int32_t* KCPL, double* RCPL, float* GRAV, float* RHOW, float* PERIOD,
                        float* LENGTH, std::int32_t* NSTATE, float* XSTATE, std::int32_t* KSTATE,
                        std::int32_t* IBLOCK,
                        float* FORCE1,  // force at end L, returned
                        float* FORCE2,  // force at end H, returned
                        std::int32_t* ierr);
using HCOMP = void (*)(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA,
                       std::int32_t* ISTATE, float* RSTATE, std::int32_t* NELEM, float* ELPOS,
                       float* ELCUR, double* D12A, double* D9, double* D6, std::int32_t* KWORD13,
                       std::int32_t* MODE,  // control mode, in and out
                       std::int32_t* IBLOCK, float* RBLOCK,
                       float* DISPL,  // displacement of the winch point since its reference
                       float* VALUE,  // the value returned
                       std::int32_t* ierr);
using DPREF = void (*)(std::int32_t* IWA, float* RWA, double* DWA, std::int32_t* CWA,
                       std::int32_t* ISTATE, float* RSTATE,
                       std::int32_t* NELEM,  // number of elements, first element
                       float* ELPOS, float* ELCUR, double* D12A, double* D9, double* D6, void* A13,
                       float* RDYN45,  // words 4 and 5 of the positioning record, in and out
                       float* RDYN13,  // reference position and heading, in and out
                       void* A16, std::int32_t* ierr);

// --- Loader side ---------------------------------------------------------------------------

// Loads the library LIBNAME and looks up ROUTINE by its exact name. ierr 0: loaded and found;
// -1: the library could not be loaded (handle empty); -2: loaded without that routine (the
// handle stays set with no routine, the library stays loaded). The caller owns the handle.
void d_module_load(EXTFUNC_HANDLE& handle, std::string_view LIBNAME, std::string_view ROUTINE,
                   std::int32_t& ierr);
// Releases the library of a set handle, frees its record and empties the handle; true when the
// loader released it. An empty handle is left alone (false).
bool d_module_free(EXTFUNC_HANDLE& handle);
// Whether any handle is set: a user routine can be called only through one.
bool d_module_any_loaded();
// result 1 when both handles are set with the same library and the same routine, else 0.
void d_module_equals(std::int32_t& result, EXTFUNC_HANDLE handle1, EXTFUNC_HANDLE handle2);
// The routine of a handle; nullptr for an empty handle or a missing routine.
void* d_module_routine(EXTFUNC_HANDLE handle);

// d_module_call_*(handle, ierr, the user routine's arguments): ierr -1 for an empty handle and
// -2 for a missing routine, both without a call; otherwise the routine is called with the
// arguments in order and ierr is 0 (the routine reports through its own status argument).
template <class Routine>
struct ModuleCall;
template <class... Args>
struct ModuleCall<void (*)(Args...)> {
  void operator()(EXTFUNC_HANDLE handle, std::int32_t& ierr, Args... args) const {
    if (handle == nullptr) {
      ierr = -1;
      return;
    }
    void* address = d_module_routine(handle);
    if (address == nullptr) {
      ierr = -2;
      return;
    }
    void (*routine)(Args...) = nullptr;
    static_assert(sizeof routine == sizeof address);
    std::memcpy(&routine, &address, sizeof routine);
    routine(args...);
    ierr = 0;
  }
};
inline constexpr ModuleCall<DPEXFO> d_module_call_dpexfo{};
inline constexpr ModuleCall<GFEXFO> d_module_call_gfexfo{};
inline constexpr ModuleCall<CPEXFO> d_module_call_cpexfo{};
inline constexpr ModuleCall<HCOMP> d_module_call_hcomp{};
inline constexpr ModuleCall<DPREF> d_module_call_dpref{};

// --- Program side --------------------------------------------------------------------------

// The lines that name the library and routine of slot SLOT when its call stopped the run with
// STATUS (the user routine's own status, or the proxy's): on LUNPRI, and on LUNTER unless the
// run is a batch run.
void report_user_routine_failure(std::int32_t slot, std::string_view routine, std::int32_t status,
                                 std::int32_t LUNTER, std::int32_t LUNPRI);

// Loads every slot's library (A1-A14):
//   IKDYN   positioning-system integer records (a body's record at its KBDY word 72 offset)
//   IXFTYP  kind of each external force by number (1: user library)
//   IKCPL   coupling integer records, NIKCPL (ISYS word 59) words each
//   IKCPT   coupling-point (winch) integer records, ISYS words 153 and 154
//   ISYS    the system counters
//   NIKBDY, IKBDY  body integer records
//   NIRBDY, IRBDY  body option records (RBDY read as integers)
//   NBDY, NCPL, LUNTER (terminal), LUNPRI (print file), ierr
// Slots are counted in one sweep: bodies (dpexfo_), the external forces of bodies whose option
// word 41 is 1 (gfexfo_), couplings (cpexfo_), winches (hcomp_), bodies again (dpref_). Every
// handle of an earlier call is released first. The first slot that fails stops the sweep with
// ierr -1 and a report naming its library, routine and slot; otherwise ierr is unchanged.
void LOAD_EXTLIB(std::span<const std::int32_t> IKDYN, std::span<const std::int32_t> IXFTYP,
                 std::span<const std::int32_t> IKCPL, std::span<const std::int32_t> IKCPT,
                 std::span<const std::int32_t> ISYS, std::int32_t NIKBDY,
                 std::span<const std::int32_t> IKBDY, std::int32_t NIRBDY,
                 std::span<const std::int32_t> IRBDY, std::int32_t NBDY, std::int32_t NCPL,
                 std::int32_t LUNTER, std::int32_t LUNPRI, std::int32_t& ierr);
// Releases the handles LOAD_EXTLIB opened, walking the same slots with the same arguments
// (IXFTYP: the kind of each external force as the body lists reach it). A slot whose handle is
// missing stops the walk with "*** ERROR *** IN CLOSING LIBRARY, LIBRARY NOT FOUND" on the print
// file (and the terminal unless DEFAULTS_BATCH) and ierr -1; the handles released before it stay
// released. ierr is unchanged otherwise.
void CLOSE_EXTLIB(std::span<const std::int32_t> IKDYN, std::span<const std::int32_t> IXFTYP,
                  std::span<const std::int32_t> IKCPL, std::span<const std::int32_t> IKCPT,
                  std::span<const std::int32_t> ISYS, std::int32_t NIKBDY,
                  std::span<const std::int32_t> IKBDY, std::int32_t NIRBDY,
                  std::span<const std::int32_t> IRBDY, std::int32_t NBDY, std::int32_t NCPL,
                  std::int32_t LUNTER, std::int32_t LUNPRI, std::int32_t& ierr);
// Cuts the library name to 120 and the routine name to 60 characters, removes leading and
// trailing blanks and loads (d_module_load).
void LOAD_EXTFUNC(EXTFUNC_HANDLE& handle, std::int32_t& ierr, std::string_view LIBNAME,
                  std::string_view ROUTINE);
// Releases a handle (d_module_free); ierr is always 0.
void CLOSE_EXTFUNC(EXTFUNC_HANDLE& handle, std::int32_t& ierr);
bool EXTFUNC_EQUALS(EXTFUNC_HANDLE handle1, EXTFUNC_HANDLE handle2);

// ORVA_*_FPROX(handle, ierr, the user routine's arguments): sets words 13 and 14 of EXT_ISTATE
// from the slot table row of the slot that owns the handle and calls through d_module_call_*.
template <class Routine>
struct ExtfuncProxy;
template <class... Args>
struct ExtfuncProxy<void (*)(Args...)> {
  void operator()(EXTFUNC_HANDLE handle, std::int32_t& ierr, Args... args) const {
    if (d_module_routine(handle) != nullptr) EXTSTATES::select_slot_of(handle);
    ModuleCall<void (*)(Args...)>{}(handle, ierr, args...);
  }
};
inline constexpr ExtfuncProxy<DPEXFO> ORVA_DPEXFO_FPROX{};
inline constexpr ExtfuncProxy<GFEXFO> ORVA_GFEXFO_FPROX{};
inline constexpr ExtfuncProxy<CPEXFO> ORVA_CPEXFO_FPROX{};
inline constexpr ExtfuncProxy<HCOMP> ORVA_HCOMP_FPROX{};
inline constexpr ExtfuncProxy<DPREF> ORVA_DPREF_FPROX{};

}  // namespace orva
