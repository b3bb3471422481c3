// Sparse solver: assembly tree, supernodes, front index lists and the factor layout.
//
// MTREES (MSPAR(4) words) holds per supernode its first equation, the child pointer and list
// (children of each supernode in the order of the storage rule, then the roots negated and
// sorted increasingly, their number in the last word), the front pointer, and the element
// assembly lists. MSIFA (MSPAR(3) words) holds the front index lists (own pivots first, then the
// rest increasingly), the start of each supernode's block in the factor area of SM, and the
// cache-blocking data. SM holds the diagonal in SM(1..NEQ) and then one block per supernode:
// its pivot columns one after the other, each from its own pivot down to the end of the front.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Start positions of the MTREES segments for NS supernodes, NASM receiving supernodes and
// NLIST listed elements.
struct MtreesLayout {
  std::int32_t first_eq, child_ptr, child_list, front_ptr, elem_list, elem_ptr, elem_super;
  static MtreesLayout of(std::int32_t ns, std::int32_t nasm, std::int32_t nlist) {
    MtreesLayout m{};
    m.first_eq = 1;
    m.child_ptr = ns + 2;
    m.child_list = 2 * ns + 3;
    m.front_ptr = 3 * ns + 4;
    m.elem_list = 4 * ns + 5;
    m.elem_ptr = m.elem_list + nlist;
    m.elem_super = m.elem_ptr + nasm + 1;
    return m;
  }
};

// Elimination tree and postorder of the groups, column counts, fundamental supernodes, the
// storage-minimising order of the children, storage statistics, element assembly lists and the
// final equation numbers (MEQDOF). MTREES: MSPAR(36) words; IWORK: MSPAR(38) words (the
// smaller of those and the arrays' own lengths is taken as what the caller provides).
// SYMINF (4 words): packed size of the element matrices, total size of the update matrices, an
// operation count of the factorisation and one of a forward and back substitution.
void SPRTRS(std::span<std::int32_t> mspar, std::span<std::int32_t> msica,
            std::span<std::int32_t> mtrees, std::span<std::int32_t> meqdof, std::int32_t ndof,
            std::span<std::int32_t> iwork, std::span<double> syminf, std::int32_t lpu,
            std::int32_t& ierr);

// Front index lists, factor block starts and (when MSPAR(9) > 0) cache blocks. IWORK:
// 3*NSN + 2*NEQ + 1 words.
void SPRSMB(std::span<std::int32_t> mspar, std::span<const std::int32_t> msica,
            std::span<const std::int32_t> mtrees, std::span<std::int32_t> msifa,
            std::span<const std::int32_t> meqdof, std::span<std::int32_t> iwork,
            std::int32_t lpu, std::int32_t& ierr);

// The two equation maps (group and supernode of each equation, 2*NEQ words), MSPAR(39) and
// the segment starts MSPAR(41..48). Never fails.
void SPRPTR(std::span<const std::int32_t> msica, std::span<const std::int32_t> mtrees,
            std::span<const std::int32_t> meqdof, std::span<const std::int32_t> mpar,
            std::span<std::int32_t> mspar, std::span<std::int32_t> maps);

// The position in SM of each equation's diagonal inside its supernode's block (NEQ words).
void SPRDG1(std::span<std::int32_t> mspar, std::span<const std::int32_t> mtrees,
            std::span<const std::int32_t> msifa, std::span<std::int32_t> diag, std::int32_t lpu,
            std::int32_t& ierr);

}  // namespace orva
