// Sparse solver: control arrays, equation numbering, DOF groups and element connectivity.
//
// The sparse symmetric solver works only inside the caller's integer and real arrays. Its
// symbolic phase runs once per structure, in this order: SPSPRP, SPRSAS, SPRRNM, SPRTRS, SPRSMB,
// SPRPTR, SPRDG1; then elements are added (SPRADD) and the system is factorised and solved
// (SPRFC1, SPRFS1, SPRBS1, SPRDET). MSPAR(1) chains the steps: a negative value means an earlier
// step failed, and every later step refuses to run (message code 30).
//
// A DOF group is a set of free DOFs of one node that the solver treats as one block: every free
// master DOF of a constraint equation is a group of its own, the other status-1 DOFs of a node
// form one group and its other status-2 DOFs one more.
#pragma once

#include <cstdint>
#include <span>

#include "base/record_layout.h"
#include "base/views.h"

namespace orva {

// Words of the assembly parameter array MPAR (the caller gives it at least 20 words).
#define ORVA_MPAR(X)                                                                          \
  X(kNnod, 1)            /* number of nodes (caller) */                                       \
  X(kNel, 2)             /* number of elements (caller) */                                    \
  X(kNdof, 3)            /* number of DOFs (caller) */                                        \
  X(kNfree, 4)           /* status-1 DOFs */                                                  \
  X(kNretained, 5)       /* status-2 DOFs */                                                  \
  X(kNspecified, 6)      /* status-0 DOFs */                                                  \
  X(kNceq, 7)            /* number of constraint equations (caller) */                        \
  X(kNfixed, 8)          /* status-0 DOFs without a constraint equation */                    \
  X(kNprescribed, 9)     /* constraint equations without masters */                           \
  X(kNconstrained, 10)   /* constraint equations with masters */                              \
  X(kNeq, 11)            /* number of equations */                                            \
  X(kLsm, 12)            /* length of the system matrix SM */                                 \
  X(kMaxHeight, 13)      /* largest column height among the status-1 equations */             \
  X(kMaxHeightNode, 14)  /* node where it first occurs */                                     \
  X(kLmelnod, 15)        /* length of MELNOD */                                               \
  X(kLmceqdf, 16)        /* length of MCEQDF */                                               \
  X(kMaxElementDofs, 20) /* largest number of DOFs of one element */
namespace mpar {
ORVA_RECORD_LAYOUT(kLayout, ORVA_MPAR)
}  // namespace mpar

// Words of the sparse solver's control array MSPAR (kLength words).
#define ORVA_MSPAR(X)                                                                         \
  X(kStatus, 1)                                                                               \
  X(kLmsica, 2)                                                                               \
  X(kLmsifa, 3)                                                                               \
  X(kLmtrees, 4)                                                                              \
  X(kNel, 5)                                                                                  \
  X(kNsn, 6)               /* number of DOF groups */                                         \
  X(kIncidences, 7)        /* (element, group) incidences */                                  \
  X(kNeq, 8)                                                                                  \
  X(kCacheKb, 9)           /* cache size for blocking; 0 = no blocking */                     \
  X(kSpare, 10)            /* 0 (SPRTRS) */                                                   \
  X(kNsuper, 11)           /* number of supernodes */                                         \
  X(kNasmSuper, 12)        /* supernodes at which elements are assembled */                   \
  X(kMaxPivots, 13)        /* largest number of equations in one supernode */                 \
  X(kMaxFront, 14)         /* largest front */                                                \
  X(kLfront, 15)           /* total length of the front index lists */                        \
  X(kLfactor, 16)          /* factor entries outside the diagonal area */                     \
  X(kLrwork, 17)           /* real work space of the factorisation */                         \
  X(kMaxStack, 18)         /* largest number of update matrices on the stack + 1 */           \
  X(kNasmElements, 19)     /* elements in the element assembly lists */                       \
  X(kAsmFrontSum, 20)      /* packed front sizes of the receiving supernodes */               \
  X(kNblocks, 22)          /* cache blocks */                                                 \
  X(kMaxElementGroups, 24)                                                                    \
  X(kMaxElementEqs, 25)                                                                       \
  X(kNegativePivots, 26)                                                                      \
  X(kFailedEquation, 27)                                                                      \
  X(kEstMsica, 35)         /* MSICA length estimated before SPRSAS */                         \
  X(kEstMtrees, 36)        /* MTREES length available to SPRTRS */                            \
  X(kWorkOrdering, 37)     /* work words of SPRRNM */                                         \
  X(kWorkTree, 38)         /* work words of SPRTRS */                                         \
  X(kWorkAssembly, 39)     /* integer work words of the element assembly */                   \
  X(kMsicaElemPtr, 41)     /* start positions of the segments (SPRPTR) */                     \
  X(kMsicaElemList, 42)                                                                       \
  X(kMsicaGroupDofPtr, 43)                                                                    \
  X(kMsicaDofs, 44)                                                                           \
  X(kMtreesFirstEq, 45)                                                                       \
  X(kMtreesFrontPtr, 46)                                                                      \
  X(kMsifaLists, 47)                                                                          \
  X(kMsifaBlockStart, 48)
namespace mspar {
inline constexpr std::int32_t kLength = 50;
ORVA_RECORD_LAYOUT(kLayout, ORVA_MSPAR)
}  // namespace mspar

// Words of MSPRA, the integer work area that MPRASS lays out for the sparse solver: the start
// positions of its parts, one after another (words 9 and 10 are 0).
#define ORVA_MSPRA(X)                                                                         \
  X(kMspar, 1)     /* MSPAR, right after these words */                                       \
  X(kMaps, 2)      /* the two equation maps, NEQ words each */                                \
  X(kMsica, 3)                                                                                \
  X(kMtrees, 4)                                                                               \
  X(kMsifa, 5)                                                                                \
  X(kIwork, 6)     /* integer work of the element assembly and the factorisation */           \
  X(kDiagonals, 7) /* the NEQ diagonal positions */                                           \
  X(kEnd, 8)       /* the word after them: the length used */
namespace mspra {
inline constexpr std::int32_t kWords = 10;
ORVA_RECORD_LAYOUT(kLayout, ORVA_MSPRA)
// The len words of the part whose start MSPRA word `word` holds.
template <class T>
std::span<T> part(std::span<T> mspra, layout::word_t<kLayout> word, std::int64_t len) {
  const View1<T, std::int64_t> words(mspra);
  return words.span(layout::record_view(kLayout, View1<T>(mspra))(word), len);
}
}  // namespace mspra

// Start positions of the MSICA segments for NEL elements, NSN groups, NEQ equations and L
// incidences.
struct MsicaLayout {
  std::int32_t elem_ptr, group_elem_ptr, group_dof_ptr, dofs, order, elem_list, group_elem_list;
  static MsicaLayout of(std::int32_t nel, std::int32_t nsn, std::int32_t neq, std::int32_t l) {
    MsicaLayout m{};
    m.elem_ptr = 1;
    m.group_elem_ptr = nel + 2;
    m.group_dof_ptr = nel + nsn + 3;
    m.dofs = nel + 2 * nsn + 4;
    m.order = nel + 2 * nsn + neq + 4;
    m.elem_list = nel + 3 * nsn + neq + 4;
    m.group_elem_list = m.elem_list + l;
    return m;
  }
};

// Largest number of master DOFs of one constraint equation that the sparse solver accepts.
inline constexpr std::int32_t kMaxMastersSparse = 300;

// Checks the DOF count, numbers the equations and counts the DOF groups. IWORK: at least
// 2*NDOF + NNOD words (shorter gives code 34).
void SPSPRP(std::span<const std::int32_t> mpndof, std::span<const std::int32_t> mnodex,
            std::span<const std::int32_t> mpelnd, std::span<const std::int32_t> melnod,
            std::span<const std::int32_t> mpmceq, std::span<const std::int32_t> mceqdf,
            std::span<const std::int32_t> msc, std::int32_t lpu, std::span<std::int32_t> mpar,
            std::span<std::int32_t> mspar, std::span<std::int32_t> meqdof,
            std::span<std::int32_t> iwork, std::int32_t& ierr);

// Checks status codes and constraint equations, fills MEQDOF and the MPAR counts. Every error
// is reported and lowers ierr by one. Master DOFs outside 1..NDOF and a DOF made dependent by
// two equations are refused with code 3.
void SPRSEQ(std::span<const std::int32_t> mpndof, std::span<const std::int32_t> mnodex,
            std::span<const std::int32_t> mpmceq, std::span<const std::int32_t> mceqdf,
            std::span<const std::int32_t> msc, std::int32_t lpu, std::span<std::int32_t> mpar,
            std::span<std::int32_t> meqdof, std::int32_t& ierr);

// Counts the DOF groups and (element, group) incidences into MSPAR (which it zeroes first) and
// returns the MSICA length estimate. IWORK1: NDOF words, IWORK2: NNOD, IWORK3: NDOF.
void SPRGRC(std::span<const std::int32_t> mpar, std::span<const std::int32_t> mpelnd,
            std::span<const std::int32_t> melnod, std::span<const std::int32_t> mpndof,
            std::span<const std::int32_t> msc, std::span<const std::int32_t> mpmceq,
            std::span<const std::int32_t> mceqdf, std::span<const std::int32_t> meqdof,
            std::int32_t nel, std::int32_t nnod, std::int32_t ndof, std::int32_t lnod,
            std::span<std::int32_t> mspar, std::int32_t& lmsica, std::span<std::int32_t> iwork1,
            std::span<std::int32_t> iwork2, std::span<std::int32_t> iwork3);

// Local number LDOF of global DOF IDOF within its node and the node's external number NODE;
// both 0 when IDOF lies outside the nodes.
void SPRDFN(std::span<const std::int32_t> mpndof, std::span<const std::int32_t> mnodex,
            std::int32_t nnod, std::int32_t idof, std::int32_t& ldof, std::int32_t& node);

// Builds MSICA (groups, their DOFs and the element-to-group lists). MSICA: at least MSPAR(35)
// words (shorter gives code 32); IWORK: at least 2*NDOF words (shorter gives code 31).
void SPRSAS(std::span<const std::int32_t> mpar, std::span<const std::int32_t> mpelnd,
            std::span<const std::int32_t> melnod, std::span<const std::int32_t> mpndof,
            std::span<const std::int32_t> msc, std::span<const std::int32_t> mpmceq,
            std::span<const std::int32_t> mceqdf, std::span<const std::int32_t> meqdof,
            std::span<std::int32_t> mspar, std::span<std::int32_t> msica,
            std::span<std::int32_t> iwork, std::int32_t lpu, std::int32_t& ierr);

// MPAR(20) = the largest number of DOFs of one element (0 without elements).
void MXELDF(std::span<const std::int32_t> mpndof, std::span<const std::int32_t> mpelnd,
            std::span<const std::int32_t> melnod, std::span<std::int32_t> mpar);

// Sorts the first N integers of LIST increasingly. ierr = 0, or -1 for N <= 0 or when the
// partition stack of 25 pairs overflows.
void SPRQSR(std::int32_t n, std::span<std::int32_t> list, std::int32_t& ierr);

}  // namespace orva
