// Scalar operations on arrays, integer copy, index sort, and the check of a direction against
// a table of directions.
#pragma once

#include <bit>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace orva {

// X(i) = X(i) + C, i = 1..N. N < 1: ierr = -1 with an ERRMES report (label 500), X untouched;
// ierr is not changed otherwise. CONMUL the same with X(i) = X(i) * C.
void CONADD(std::span<float> X, std::int32_t N, float C, std::int32_t IUNIT, std::int32_t& ierr);
void CONMUL(std::span<float> X, std::int32_t N, float C, std::int32_t IUNIT, std::int32_t& ierr);

// The word copy behind CONSET: N words of `word` into x.
void conset_words(void* x, std::int32_t n, std::uint32_t word, std::int32_t iunit,
                  std::int32_t& ierr);

// X(i) = C, i = 1..N, copying C's 32-bit word: integer and real arrays alike (any contiguous
// array of 4-byte elements), and a real value into an integer array keeps its bit pattern.
// N < 1 as CONADD.
template <class Array, class V>
  requires(sizeof(*std::data(std::declval<Array&>())) == 4 && sizeof(V) == 4 &&
           std::is_trivially_copyable_v<V>)
void CONSET(Array&& X, std::int32_t N, V C, std::int32_t IUNIT, std::int32_t& ierr) {
  conset_words(std::data(X), N, std::bit_cast<std::uint32_t>(C), IUNIT, ierr);
}

// IB(i) = IA(i), i = 1..N; ierr = 0. IUNIT is not used.
void IARIAR(std::span<const std::int32_t> IA, std::span<std::int32_t> IB, std::int32_t N,
            std::int32_t IUNIT, std::int32_t& ierr);

// Permutation INDX with ARRIN(INDX(1)) <= ARRIN(INDX(2)) <= ... (heapsort of indexes; the strict
// comparisons fix the order of equal values). N < 1 does nothing.
void INDEXX(std::int32_t N, std::span<const float> ARRIN, std::span<std::int32_t> INDX);

// Brings the direction DIR (radians, changed in place) into the range of the ascending
// direction table DARR(1..N) by whole turns, and checks that the table entries around it lie
// within DMAX of it unless one lies within EPS. A direction outside the table, or a table too
// coarse around it, gives ierr = -1 with a report on IUNIT (degrees) and the values in radians.
void CHKDIR(std::int32_t N, std::span<const float> DARR, float& DIR, float EPS, float DMAX,
            std::int32_t IUNIT, std::int32_t& ierr);

// After CHKDIR refused direction I of NDIR of a sea (radians, as it was before CHKDIR shifted
// it): names the table (TABLE, e.g. "wave force table") with its real range and the direction
// within the table's own turn (345, not -15, for a table from 0 to 270) on IUNIT, and returns that
// direction for the caller's own lines.
float report_uncovered_direction(std::string_view TABLE, std::int32_t N,
                                 std::span<const float> DARR, float DIR, std::string_view SEA,
                                 std::int32_t I, std::int32_t NDIR, std::int32_t IUNIT);

}  // namespace orva
