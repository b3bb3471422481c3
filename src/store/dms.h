// The data-management store: numbered arrays inside the program's integer work array, with the
// book-keeping (MCM) at its head, and their secondary storage on direct-access DMS files.
//
// The work array is passed as a span of its 32-bit words (WorkArray::all()); the store never
// touches words beyond the span. Typed start indexes are 1-based indexes into the view whose
// element has the array's words per element: (pointer - 1) / words + 1.
//
// Status convention of every routine with `ierr`: an error prints its message (DMSERR), lowers
// the error counter in MCM word 3 and lowers ierr by one; a warning prints only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/record_layout.h"
#include "base/views.h"

namespace orva {

// Word positions of the MCM and the numbers of its system arrays.
// Header words (1-based word indexes of IWA).
#define ORVA_DMS_MCM_HEADER(X)                                                               \
  X(kSystemArray8Offset, 1) /* 2n: start of system array 8 less one */                       \
  X(kMcmLength, 2)          /* L: 3n, or 5n with secondary storage */                        \
  X(kErrorCounter, 3)                                                                        \
  X(kPrintUnit, 4)                                                                           \
  X(kZeroFlag, 5) /* 0: released storage is zeroed, 1: left alone */
// System arrays, each with one element per array number 1..n.
#define ORVA_DMS_SYSTEM_ARRAYS(X)                                                            \
  X(kCounts, 6)           /* element counts */                                               \
  X(kWordsPerElement, 7)  /* 0 = undefined */                                                \
  X(kPointers, 8)         /* storage pointers; elements 1..5 below */                        \
  X(kFileUnits, 9)        /* elements 1..5: file table units */                              \
  X(kFileAddresses, 10)   /* elements 1..5: next free record */
// Elements 1..5 of system array 8.
#define ORVA_DMS_POINTER_ELEMENTS(X)                                                         \
  X(kFreePointer, 1)                                                                         \
  X(kWorkSize, 2) /* NWIWA */                                                                \
  X(kHighWater, 3)                                                                           \
  X(kNameTable, 5) /* start of the name table, 0 = none */

namespace dms {
ORVA_RECORD_LAYOUT(kHeaderLayout, ORVA_DMS_MCM_HEADER)
ORVA_ARRAY_NUMBER_LAYOUT(kSystemArrayLayout, ORVA_DMS_SYSTEM_ARRAYS)
ORVA_RECORD_LAYOUT(kPointerLayout, ORVA_DMS_POINTER_ELEMENTS)

inline constexpr std::int32_t kFirstSystemArray = 6;
inline constexpr std::int32_t kFirstDataArray = 11;
inline constexpr std::int32_t kMaxFiles = 5;
inline constexpr std::int32_t kMaxWordsPerElement = 10;
inline constexpr std::int32_t kZeroFlagOn = 0;
inline constexpr std::int32_t kZeroFlagOff = 1;
}  // namespace dms

// --- Book-keeping and primary storage ------------------------------------------------------

// Builds the MCM for |nla| arrays (system arrays included) in the first nwiwa words of iwa.
// isec != 0 adds system arrays 9 and 10 (secondary storage). nla < 0 sets the zero flag off and
// zeroes only words 1..L+1 instead of the whole work array.
void DMSOPN(std::span<std::int32_t> iwa, std::int32_t nwiwa, std::int32_t nla, std::int32_t isec,
            std::int32_t lpu, std::int32_t& ierr);

// Element j of system array i: IWA(IWA(IWA(1)+i)+j-1). No checks (checked views only).
inline std::int32_t DMSGET(std::span<const std::int32_t> iwa, std::int32_t i, std::int32_t j) {
  const View1<const std::int32_t, std::int64_t> w(iwa);
  return w(static_cast<std::int64_t>(w(static_cast<std::int64_t>(w(1)) + i)) + j - 1);
}
// Word e of the pointer array (i: dms::kPointers).
inline std::int32_t DMSGET(std::span<const std::int32_t> iwa, std::int32_t i,
                           layout::word_t<dms::kPointerLayout> e) {
  return DMSGET(iwa, i, e.position());
}

inline void DMSPUT(std::span<std::int32_t> iwa, std::int32_t i, std::int32_t j,
                   std::int32_t value) {
  const View1<std::int32_t, std::int64_t> w(iwa);
  w(static_cast<std::int64_t>(DMSGET(iwa, dms::kPointers, i)) + j - 1) = value;
}

// Defines data array iarr (11..n) with n elements of nwpe words (1..10).
void DMSDEF(std::span<std::int32_t> iwa, std::int32_t iarr, std::int32_t n, std::int32_t nwpe,
            std::int32_t label, std::int32_t& ierr);
// DMSDEF for up to five arrays of one element size; a pair with array number 0 is skipped.
void DMSDF5(std::span<std::int32_t> iwa, std::int32_t nwpe, std::int32_t iarr1, std::int32_t n1,
            std::int32_t iarr2, std::int32_t n2, std::int32_t iarr3, std::int32_t n3,
            std::int32_t iarr4, std::int32_t n4, std::int32_t iarr5, std::int32_t n5,
            std::int32_t label, std::int32_t& ierr);
// Gives a defined array storage at the free pointer, aligned to its element size; iptr is its
// typed start index.
void DMSALC(std::span<std::int32_t> iwa, std::int32_t iarr, std::int32_t& iptr, std::int32_t label,
            std::int32_t& ierr);
// Typed start index of an array (6..n) that has storage.
void DMSPNT(std::span<std::int32_t> iwa, std::int32_t iarr, std::int32_t& iptr, std::int32_t label,
            std::int32_t& ierr);
// DMSPNT for up to five arrays; array number 0 is skipped.
void DMSPT5(std::span<std::int32_t> iwa, std::int32_t iarr1, std::int32_t& iptr1,
            std::int32_t iarr2, std::int32_t& iptr2, std::int32_t iarr3, std::int32_t& iptr3,
            std::int32_t iarr4, std::int32_t& iptr4, std::int32_t iarr5, std::int32_t& iptr5,
            std::int32_t label, std::int32_t& ierr);
// Releases array iarr and every array placed after it; iarr < 0 releases all data arrays.
void DMSREL(std::span<std::int32_t> iwa, std::int32_t iarr);
// Shrinks array iarr to n elements and moves the arrays behind it down.
void DMSSHR(std::span<std::int32_t> iwa, std::int32_t iarr, std::int32_t n, std::int32_t label,
            std::int32_t& ierr);
// Item 1 element count, 2 words per element, 3 storage pointer, 4 file unit, 5 file address;
// -1 for an array number outside 11..n, 0 for an item outside 1..5.
std::int32_t DMSINF(std::span<const std::int32_t> iwa, std::int32_t iarr, std::int32_t item);
// Prints the store's state on its print unit.
void DMSPRT(std::span<std::int32_t> iwa, std::int32_t icheck);

// --- Views of data arrays ------------------------------------------------------------------
namespace dms {
// Words first..first+nwords-1 of the work array that data array iarr occupies as the
// book-keeping records it (element count x words per element). nwords is 0 for an array number
// outside 11..n, an array without storage, an unsound book-keeping or storage outside iwa.
struct Extent {
  std::int64_t first = 1;
  std::int64_t nwords = 0;
};
#ifdef ORVA_CHECKED_VIEWS
// Checked builds validate the whole book-keeping at every look-up.
Extent array_extent(std::span<const std::int32_t> iwa, std::int32_t iarr);
#else
// The store's routines validate the book-keeping where they change it (definition, release,
// shrinking, loading), so a look-up, made many times per time step, reads only the array's own
// entry and the work-array size: whatever the words hold, the extent stays inside iwa. On a
// sound book-keeping the result is the checked build's.
inline Extent array_extent(std::span<const std::int32_t> iwa, std::int32_t iarr) {
  const View1<const std::int32_t, std::int64_t> w(iwa);
  const std::int64_t size = w.size();
  if (size <= kMcmLength.position() || iarr < kFirstDataArray) return {};
  // Word 1 is 2n. A shift in place of the division: the two differ only for a negative odd word,
  // where no array number passes the test below either way.
  const std::int64_t n = w(kSystemArray8Offset.position()) >> 1;
  // Words 2n + iarr and 2n + kWorkSize, the highest this reads, lie in iwa.
  if (iarr > n || 2 * n + iarr > size) return {};
  const auto word = [&w](std::int64_t k) { return static_cast<std::int64_t>(w(k)); };
  const std::int64_t p = word(2 * n + iarr), wpe = word(n + iarr), count = word(iarr);
  const std::int64_t work_size = word(2 * n + kWorkSize.position());
  // With wpe > 0 the words (count x wpe) are negative exactly when the count is.
  if (p <= word(kMcmLength.position()) || wpe <= 0 || count < 0 || work_size > size) return {};
  const std::int64_t words = count * wpe;
  if (p - 1 + words > work_size) return {};
  return {p, words};
}
#endif

// Data array iarr as a 1-based view of T (std::int32_t, float or double; const for reading),
// bounded by the array's own extent, so that element 1 is the array's first and a checked build
// stops on any element outside the array, even one inside its neighbour. Empty when the array
// has no extent or does not start on a whole T. Inlined where it is called: a time step makes a
// few hundred look-ups, and the call costs about as much as the look-up.
template <class T>
[[gnu::always_inline]] inline View1<T> array_view(std::span<std::int32_t> iwa, std::int32_t iarr) {
  static_assert(sizeof(T) % sizeof(std::int32_t) == 0);
  constexpr std::int64_t kWordsPerT = sizeof(T) / sizeof(std::int32_t);
  const Extent e = array_extent(iwa, iarr);
  std::int32_t* const first = View1<std::int32_t, std::int64_t>(iwa).ptr(e.first);
  if (e.nwords == 0) return {};
  // Every word starts a whole integer or real: only a double array can start off its alignment.
  if constexpr (alignof(T) > alignof(std::int32_t)) {
    if (reinterpret_cast<std::uintptr_t>(first) % alignof(T) != 0) return {};
  }
  return View1<T>(reinterpret_cast<T*>(first), static_cast<std::int32_t>(e.nwords / kWordsPerT));
}
template <class T>
  requires std::is_const_v<T>
[[gnu::always_inline]] inline View1<T> array_view(std::span<const std::int32_t> iwa,
                                                  std::int32_t iarr) {
  // Read-only: the view's element type is const.
  return array_view<T>(std::span<std::int32_t>(const_cast<std::int32_t*>(iwa.data()), iwa.size()),
                       iarr);
}
}  // namespace dms

// Message of store error or warning `code` on lpu (nothing when lpu <= 0).
void DMSERR(std::int32_t code, std::int32_t n1, std::int32_t n2, std::int32_t n3,
            std::int32_t label, std::int32_t lpu);
// Message of a named-array error; lowers `ierrc` (an error counter) for codes below 50.
void DMSNER(std::int32_t code, std::string_view name, std::int32_t ival, std::int32_t unused,
            std::int32_t label, std::int32_t lpu, std::int32_t& ierrc);
// Copies n words in ascending order (safe when dst lies below src).
void DMSMOV(const std::int32_t* src, std::int32_t* dst, std::int32_t n);
// Entry k of a name table: its two code words (0, 0 when the entry lies outside the table).
void DMSNWD(std::span<const std::int32_t> table, std::int32_t k, std::array<std::int32_t, 2>& code);
// Turns two code words into a name of eight characters and its character count.
void DMSNTX(std::span<std::int32_t> iwa, const std::array<std::int32_t, 2>& code,
            std::int32_t label, std::string& name, std::int32_t& nchar);

// --- Secondary storage (DMS files) ---------------------------------------------------------
// Array lists: five entries; 0 is skipped, m names array m, a negative first entry -m names
// array m, a later negative entry -m names the arrays after the previous entry through m.

// Defines a DMS file on iunit whose first free record is iadr.
void DMSFIL(std::span<std::int32_t> iwa, std::int32_t iunit, std::int32_t iadr, std::int32_t label,
            std::int32_t& ierr);
// Re-points the file on iold to inew and restarts its free address at iadr.
void DMSFLC(std::span<std::int32_t> iwa, std::int32_t iold, std::int32_t inew, std::int32_t iadr,
            std::int32_t label, std::int32_t& ierr);
// Assigns the listed arrays to the file on iunit (clearing their record addresses).
void DMSASG(std::span<std::int32_t> iwa, std::int32_t iunit, std::int32_t ia1, std::int32_t ia2,
            std::int32_t ia3, std::int32_t ia4, std::int32_t ia5, std::int32_t label,
            std::int32_t& ierr);
// Writes the listed arrays to their files. Nothing is written (code 35) when an array would land
// on the records of the MCM image last saved or loaded on its unit, or of another array recorded
// on that file: a damaged image must not overwrite the file it came from.
void DMSOUT(std::span<std::int32_t> iwa, std::int32_t ia1, std::int32_t ia2, std::int32_t ia3,
            std::int32_t ia4, std::int32_t ia5, std::int32_t label, std::int32_t& ierr);
// Writes the MCM image at iadr; iadr comes back advanced past it.
void DMSSAV(std::span<std::int32_t> iwa, std::int32_t iunit, std::int32_t& iadr, std::int32_t label,
            std::int32_t& ierr);
// Reads an MCM image from iadr into the head of a work array of nwiwa words and resets its
// primary storage; lpu becomes the store's print unit.
void DMSLOD(std::span<std::int32_t> iwa, std::int32_t nwiwa, std::int32_t iunit, std::int32_t iadr,
            std::int32_t lpu, std::int32_t label, std::int32_t& ierr);
// Reads the listed arrays from their files, giving storage to those without.
void DMSIN(std::span<std::int32_t> iwa, std::int32_t ia1, std::int32_t ia2, std::int32_t ia3,
           std::int32_t ia4, std::int32_t ia5, std::int32_t label, std::int32_t& ierr);

}  // namespace orva
