// Dense kernel of the multifrontal factorisation: the partial L D L-transposed factorisation of
// one frontal matrix, stored as a packed lower triangle by columns (column j holds rows j..n-1).
#pragma once

#include <cstdint>

namespace orva::sparse_front {

// The pivot test and what the factorisation reports about its pivots.
struct PivotState {
  double tol1 = 0;  // relative pivot threshold
  double tol2 = 0;  // largest assembled diagonal / pivot so far
  std::int32_t negatives = 0;
};

// Instruction sets of the update kernel. Both do the same arithmetic in the same order on every
// element, so they give the same bits; the wide one only does it four lanes at a time.
enum class Isa { Portable, Wide };

// The widest kernel this processor runs.
Isa best_isa();

// Factorises pivot columns 0..p-1 of the packed front of order n and applies them to the rest
// of the front. DIAG(0..p-1) holds the assembled diagonals on entry (for the pivot test) and the
// pivots on return; pivot columns are left holding the pivot followed by L. Returns the failing
// column (0-based), or -1. Works in place and on the stack only.
std::int64_t factor_front(double* front, std::int64_t n, std::int64_t p, double* diag,
                          PivotState& st, Isa isa);

}  // namespace orva::sparse_front
