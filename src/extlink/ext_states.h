// The state handed to the routines of user libraries (module EXTSTATES): the integer and real
// state blocks every user routine receives as its fifth and sixth argument, per-body copies of
// model arrays of the system data base, per-element arrays, and per slot the loader's handles,
// library names and slot table (user_libraries.h fills and reads those).
//
// Storage comes in three groups sized by ALLOCATE_STOR: bodies, slots and elements. A group only
// grows; new storage is zero-filled. The blocks are refreshed, not rebuilt: a word keeps its value
// until its setter runs again. One instance per program; reset() releases every loaded library
// and brings the module back to its state at start.
#pragma once

#include <cstdint>
#include <span>

#include "base/fixed_text.h"
#include "base/record_layout.h"
#include "base/views.h"

namespace orva {

// A loaded routine: an opaque handle to the loader's record (user_libraries.h); nullptr when
// nothing is loaded.
struct ExtfuncRecord;
using EXTFUNC_HANDLE = ExtfuncRecord*;

namespace EXTSTATES {

// --- EXT_ISTATE: the integer state block (16 words; 15 and 16 are never set) ---------------
#define ORVA_EXT_ISTATE(X)                                                         \
  X(kMode, 1)          /* 0 plain, 1-3 co-simulation set-up stages, 4 set up */    \
  X(kProgram, 2)       /* 2 static, 3 dynamic program */                           \
  X(kBody, 3)          /* body whose routine is called */                          \
  X(kBodyType, 4)      /* that body's KBDY word 5 */                               \
  X(kBodies, 5)        /* number of bodies */                                      \
  X(kStep, 6)          /* current time step, 0 before the time simulation */       \
  X(kSteps, 7)         /* time steps of the run, 1 in the static program */        \
  X(kSubstep, 8)       /* current sub-step from 1, 0 before the time simulation */ \
  X(kSubsteps, 9)      /* sub-steps per time step, 1 in the static program */      \
  X(kBodyGravity, 10)  /* that body's KBDY word 9 */                               \
  X(kFlag, 11)         /* lowest bit of the body update's flag word */             \
  X(kIterations, 12)   /* iteration count of the body update */                    \
  X(kGroupOrdinal, 13) /* slot table column 3 of the called slot */                \
  X(kGroupSize, 14)    /* slot table column 4 of the called slot */
namespace istate {
ORVA_RECORD_LAYOUT(kLayout, ORVA_EXT_ISTATE)
inline constexpr std::int32_t kWords = 16;
}  // namespace istate

// --- EXT_RSTATE: the real state block -----------------------------------------------------
#define ORVA_EXT_RSTATE(X) \
  X(kTime, 1) X(kTimeStep, 2) X(kGrav, 3) X(kRhow, 4) X(kRhoa, 5) X(kDepth, 6)
namespace rstate {
ORVA_RECORD_LAYOUT(kLayout, ORVA_EXT_RSTATE)
inline constexpr std::int32_t kWords = 6;
}  // namespace rstate

// --- EXTFUNC_TABLE: one row per slot, four columns ------------------------------------------
#define ORVA_EXTFUNC_TABLE(X)                                                       \
  X(kHasInit, 1)    /* 1 when the slot's library holds the companion routine */     \
  X(kUnused, 2)     /* stays 0 */                                                   \
  X(kOrdinal, 3)    /* place among the loaded slots of equal library and routine */ \
  X(kGroupCount, 4) /* number of loaded slots of equal library and routine */
namespace table {
ORVA_RECORD_LAYOUT(kLayout, ORVA_EXTFUNC_TABLE)
inline constexpr std::int32_t kColumns = 4;
}  // namespace table

// Characters of a slot's library name.
inline constexpr std::int32_t kLibNameLength = 120;

// Values per body of the per-body copies.
inline constexpr std::int32_t kK7 = 7, kR3 = 3, kR108 = 108, kD12 = 12, kD9 = 9, kD6 = 6;
inline constexpr std::int32_t kElementValues = 3;

// The counts each group was last allocated for (0 before the first allocation).
struct Sizes {
  std::int32_t nb = 0;          // bodies
  std::int32_t nf = 0;          // force contributions per body
  std::int32_t ns = 0;          // slots
  std::int32_t ne = 0;          // elements
  std::int32_t name_words = 0;  // words of a library name in EXTFUNC_LIBWORDS
};
const Sizes& allocated();

// The arrays, over the module's storage. A view is valid until the next ALLOCATE_STOR that
// grows its group, DEALLOCATE_STOR or reset().
IntView EXT_ISTATE();
RealView EXT_RSTATE();
Matrix1<float> EXT_BODY_K7();                  // 7 x NB, array 81 (integers as reals)
Matrix1<float> EXT_BODY_R3();                  // 3 x NB, array 24
Matrix1<float> EXT_BODY_R108();                // 108 x NB, array 662
Matrix1<double> EXT_BODY_D12A();               // 12 x NB, array 661
Matrix1<double> EXT_BODY_D9();                 // 9 x NB, array 664
Matrix1<double> EXT_BODY_ACC6();               // 6 x NB, array 666
Matrix1<double> EXT_BODY_D6();                 // 6 x NB, array 715
Matrix1<double> EXT_BODY_D12B();               // 12 x NB, array 684
Matrix1<float> EXT_BODY_FORCES();              // 6 NF x NB, written by the body force sum
IntView EXT_BODY_KW5();                        // KBDY word 5 per body
IntView EXT_BODY_KW9();                        // KBDY word 9 per body
Matrix1<float> EXT_ELEM_POS();                 // 3 x NE
Matrix1<float> EXT_ELEM_CUR();                 // 3 x NE
View1<EXTFUNC_HANDLE> EXTFUNC_HANDLES();       // NS
View1<EXTFUNC_HANDLE> EXTFUNC_INIT_HANDLES();  // NS
Matrix1<std::int32_t> EXTFUNC_LIBWORDS();      // name words x NS
View1<FixedText> EXTFUNC_LIBNAMES();           // NS names of 120 characters
Matrix1<std::int32_t> EXTFUNC_TABLE();         // NS x 4

// The state blocks as records of their kinds, and the word `w` of slot `slot`'s row of a slot
// table (a row of EXTFUNC_TABLE is a record of table's kind, strided by the table's rows).
inline layout::RecordOf<istate::kLayout, std::int32_t> istate_record() {
  return layout::record_view(istate::kLayout, EXT_ISTATE());
}
inline layout::RecordOf<rstate::kLayout, float> rstate_record() {
  return layout::record_view(rstate::kLayout, EXT_RSTATE());
}
inline std::int32_t& table_word(const Matrix1<std::int32_t>& t, std::int32_t slot,
                                layout::word_t<table::kLayout> w,
                                Where where = Where::current()) {
  return t(slot, w.position(), where);
}

// Sizes the body group (NB bodies, NF force contributions each), the slot group (NS slots, names
// of 120 / NCHAR words) and the element group (NE elements). A group is allocated again, zeroed,
// only when a count grows; counts below 1 count as 0. A slot group allocated again first releases
// its loaded libraries. Failure: ierr -1 and ERRMES "ALLOCATE_STOR" on IUNIT with the group's
// label (210, 220, 230); NCHAR below 1 fails the slot group.
void ALLOCATE_STOR(std::int32_t NB, std::int32_t NF, std::int32_t NS, std::int32_t NE,
                   std::int32_t NCHAR, std::int32_t IUNIT, std::int32_t& ierr);
// Frees the groups marked for reallocation (ALLOCATE_STOR leaves none marked, so this frees
// nothing after it); releasing storage cannot fail here, so ierr is kept.
void DEALLOCATE_STOR(std::int32_t IUNIT, std::int32_t& ierr);

// Fills the blocks and the per-body copies for a run. IWA and RWA are the work array's integer
// and real views (the double view is the same words); IPDMS gives the typed start index of each
// data array by number (0 or missing: not placed, its copies are left as they are). KBDY holds
// NBDY records of NIKBDY words.
void UPD_EXT_STA(std::span<const std::int32_t> IWA, std::span<const float> RWA,
                 std::span<const std::int32_t> IPDMS, std::int32_t NIKBDY,
                 std::span<const std::int32_t> KBDY, std::int32_t IPROG, std::int32_t NBDY,
                 std::int32_t NSTEPS, std::int32_t NSUB, float DT, float RHOW, float RHOA,
                 float GRAV, float DEPTH);
// Whether anything reads the per-body copies: they are handed only to user routines, and a user
// routine can be called only through a set handle (d_module_any_loaded).
bool copies_read();
// Refreshes the step words and the time at a body update, and the per-body copies while
// copies_read(); otherwise the copies keep what they hold, since nothing can read them (the
// programs load the libraries before the update that precedes their routines' first call;
// UPD_EXT_STA always copies). IPDMS is read only for the copies.
void UPD_EXT_DYN(std::span<const std::int32_t> IWA, std::span<const float> RWA,
                 std::span<const std::int32_t> IPDMS, float TIME, std::int32_t ISTEP,
                 std::int32_t ISUB, std::int32_t IFLAG, std::int32_t ITER);
// Selects body IBDY (1..allocated bodies) for the next user routine.
void UPD_EXT_BODY(std::int32_t IBDY);
// Sets the calling mode.
void UPD_EXT_IMODE(std::int32_t IMODE);

// Words 13 and 14 of EXT_ISTATE from the slot table row of the slot that owns `handle`; nothing
// when no slot does. The call proxies run it right before they call a user routine.
void select_slot_of(EXTFUNC_HANDLE handle);

// Back to the state at program start: every set handle released, storage freed.
void reset();

}  // namespace EXTSTATES
}  // namespace orva
