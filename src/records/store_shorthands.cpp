/*
 * Defines arrays in the store, allocates them, and prints an error report when a step fails.
 * DEFAL1 handles one array; DEFAL5 defines its arrays together and then allocates them in turn.
 * Only a negative ierr counts as failure, and both routines then return to the caller with that
 * status. The space report appears only for a failed allocation, not for a failed definition.
 */
#include "records/store_shorthands.h"

#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "records/messages.h"
#include "store/dms.h"

namespace orva {
namespace {

// Item 1 of system array 8 is the first free word, item 2 the last word of the store.
struct Space {
  std::int32_t free;
  std::int32_t total;
};

Space space_of(std::span<const std::int32_t> ia) {
  const std::int32_t first_free = DMSGET(ia, dms::kPointers, dms::kFreePointer);
  const std::int32_t last = DMSGET(ia, dms::kPointers, dms::kWorkSize);
  // Both ends count: with first free word 301 and last word 400, 100 words are left.
  return {last - first_free + 1, last};
}

}  // namespace

void DEFAL1(std::span<std::int32_t> ia, std::int32_t iarr, std::int32_t n, std::int32_t nwpe,
            std::int32_t& iptr, std::int32_t label, std::int32_t& ierr) {
  const std::int32_t lpu = ISETMC(mc::kPrintUnit);
  DMSDEF(ia, iarr, n, nwpe, label, ierr);
  if (ierr < 0) {
    ERRORM("DEFAL1", label, lpu, ierr);
    return;
  }
  // Reached only after a successful definition; otherwise iptr keeps the caller's value.
  DMSALC(ia, iarr, iptr, label, ierr);
  if (ierr < 0) {
    ERRORM("DEFAL1", label, lpu, ierr);
    const Space s = space_of(ia);
    write_line(lpu, "");
    write_line(lpu, Line().x(7).a("REQUESTED STORAGE FOR ARRAY").i(iarr, 6).a(" IS").i(n, 10)
                        .a(" WORDS")
                        .str());
    write_line(lpu, Line().x(7).a("CURRENT NON-OCCUPIED SPACE IS").i(s.free, 10)
                        .a(" OUT OF TOTALLY")
                        .i(s.total, 10)
                        .str());
    write_line(lpu, "");
    write_line(lpu, Line().x(7).a("REDUCE PROBLEM OR INCREASE WORK ARRAYS").str());
    write_line(lpu, "");
  }
}

void DEFAL5(std::span<std::int32_t> ia, std::int32_t nwpe, std::int32_t iarr1, std::int32_t n1,
            std::int32_t iarr2, std::int32_t n2, std::int32_t iarr3, std::int32_t n3,
            std::int32_t iarr4, std::int32_t n4, std::int32_t iarr5, std::int32_t n5,
            std::int32_t& iptr1, std::int32_t& iptr2, std::int32_t& iptr3, std::int32_t& iptr4,
            std::int32_t& iptr5, std::int32_t& label, std::int32_t& ierr) {
  const std::int32_t lpu = ISETMC(mc::kPrintUnit);
  // Arrays that are never reached come back with pointer 0 instead of an old value.
  iptr1 = iptr2 = iptr3 = iptr4 = iptr5 = 0;
  label = 100;
  DMSDF5(ia, nwpe, iarr1, n1, iarr2, n2, iarr3, n3, iarr4, n4, iarr5, n5, label, ierr);
  if (ierr < 0) {
    ERRORM("DEFAL5", label, lpu, ierr);
    return;
  }
  const std::int32_t arrays[5] = {iarr1, iarr2, iarr3, iarr4, iarr5};
  std::int32_t* pointers[5] = {&iptr1, &iptr2, &iptr3, &iptr4, &iptr5};
  for (int k = 0; k < 5; ++k) {
    // Set before the check below, so a list of two arrays returns label 220 and a full list of
    // five returns 240.
    label = 200 + 10 * k;
    if (arrays[k] <= 0) return;
    // Arrays allocated before a failing one keep their storage and pointers; nothing is undone
    // here.
    DMSALC(ia, arrays[k], *pointers[k], label, ierr);
    if (ierr < 0) {
      ERRORM("DEFAL5", label, lpu, ierr);
      const Space s = space_of(ia);
      write_line(lpu, "");
      write_line(lpu, Line().x(7).a("CURRENT NON-OCCUPIED SPACE IS ").i(s.free, 9)
                          .a(" OUT OF TOTALLY ")
                          .i(s.total, 9)
                          .str());
      write_line(lpu, "");
      write_line(lpu, Line().x(7).a("REDUCE PROBLEM OR INCREASE WORK ARRAYS").str());
      write_line(lpu, "");
      return;
    }
  }
}

}  // namespace orva
