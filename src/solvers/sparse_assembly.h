// Sparse solver: adding element matrices into the factor storage.
//
// Element matrices are NEDOF x NEDOF, stored by columns, in the element's DOF order (its nodes
// in MELNOD order, each node's DOFs in order). The free-free part is read from the upper
// triangle only, but the constraint terms read whole columns of dependent DOFs: give the full
// symmetric matrix.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Adds element IEL's matrix EM into SM (the factor layout of the symbolic phase) and, for its
// prescribed and dependent DOFs, the right-hand-side terms into B (NEQ rows per column). NSV:
// 0 matrix only; 1 matrix and one right-hand side; -1 that right-hand side only; MPAR(9) matrix
// and one column per prescribed DOF; -MPAR(9) those columns only. MAPS: the two equation maps of
// SPRPTR. IWORK: MSPAR(39) words. Failures (message name SPRADM): -1 element number out of
// range (code 22) or work space too small (code 34); -2 bad NSV (code 57) or sort failure (23);
// -3 NEDOF differs from the element's DOFs (code 22). SM and B must be zeroed by the caller
// before the first element.
void SPRADD(std::span<const double> em, std::span<const double> tceq,
            std::span<const std::int32_t> mpar, std::span<const std::int32_t> mspar,
            std::span<const std::int32_t> mpndof, std::span<const std::int32_t> meqdof,
            std::span<const std::int32_t> mpelnd, std::span<const std::int32_t> melnod,
            std::span<const std::int32_t> mpmceq, std::span<const std::int32_t> mceqdf,
            std::span<const std::int32_t> msica, std::span<const std::int32_t> mtrees,
            std::span<const std::int32_t> msifa, std::span<const std::int32_t> maps,
            std::span<double> sm, std::span<double> b, std::span<std::int32_t> iwork,
            std::int32_t iel, std::int32_t nedof, std::int32_t lpu, std::int32_t nsv,
            std::int32_t& ierr);

}  // namespace orva
