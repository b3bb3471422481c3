/*
 * Adds one element matrix into the factor storage through a position map built for that element.
 * SPRADD collects the first equation of each of the element's groups, sorts them and lets sprpos
 * fill two tables in the integer work space: element-local equation numbers, and the factor
 * position of each local pair. ASMELQ then lists the element's DOFs, and add_element_terms calls
 * back with an equation pair and a value, which the lambda adds at the mapped position. The
 * failing checks all return before that last step, so a reported failure leaves SM and B as they
 * were.
 */
#include "solvers/sparse_assembly.h"

#include <algorithm>
#include <cstdlib>

#include "solvers/assembly_lists.h"
#include "solvers/one_based.h"
#include "solvers/sparse_control.h"
#include "solvers/sparse_messages.h"

namespace orva {

using solvers_detail::CDVec;
using solvers_detail::CIVec;
using solvers_detail::DVec;
using solvers_detail::IVec;
using I32 = std::int32_t;
using I64 = std::int64_t;

namespace {

// The pointer members hold 1-based start positions: list k runs from ptr(k) to ptr(k + 1) - 1, so
// the last list needs an entry after it too.
struct Segments {
  CIVec elem_ptr, elem_list, gdof_ptr, dofs;  // MSICA
  CIVec first_eq, front_ptr;                  // MTREES
  CIVec fronts, block_start;                  // MSIFA
  CIVec group_of_eq, super_of_eq;             // equation maps
};

// Index of entry (r, c), r >= c, of a packed lower triangle of order f stored by columns.
inline I64 packed(I64 r, I64 c, I64 f) { return (c - 1) * f - (c - 1) * (c - 2) / 2 + (r - c) + 1; }

// Local numbers of the element's equations and the position in the factor area of every pair.
bool sprpos(const Segments& sg, const IVec& firsts, I32 ngroups, I32 f, const IVec& local,
            const IVec& map) {
  // Because firsts is ascending, local numbers grow with the equation number. Groups of sizes 2
  // and 3 starting at equations 4 and 9 give local(4..5) = 1..2 and local(9..11) = 3..5. Entries
  // of equations outside the element are not set here.
  I32 next = 0;
  for (I32 gi = 1; gi <= ngroups; ++gi) {
    const I32 w = firsts(gi);
    const I32 g = sg.group_of_eq(w);
    const I32 size = sg.gdof_ptr(g + 1) - sg.gdof_ptr(g);
    for (I32 q = 0; q < size; ++q) local(w + q) = ++next;
  }
  for (I32 gi = 1; gi <= ngroups; ++gi) {
    const I32 w = firsts(gi);
    const I32 ni = sg.gdof_ptr(sg.group_of_eq(w) + 1) - sg.gdof_ptr(sg.group_of_eq(w));
    const I32 s = sg.super_of_eq(w);
    const I32 f0 = sg.first_eq(s);
    const I32 np = sg.first_eq(s + 1) - f0;
    const I32 fp = sg.front_ptr(s);
    const I64 nf = sg.front_ptr(s + 1) - fp;
    for (I32 gk = gi; gk <= ngroups; ++gk) {
      const I32 wk = firsts(gk);
      const I32 nk = sg.gdof_ptr(sg.group_of_eq(wk) + 1) - sg.gdof_ptr(sg.group_of_eq(wk));
      I64 rho;  // rank of wk in the front list of s
      // The sort guarantees wk >= w >= f0, so an equation owned by s gets its rank by subtraction.
      // The others are searched in the rest of the front list, which must be ascending.
      if (wk < f0 + np) {
        rho = wk - f0 + 1;
      } else {
        const I32* lo = sg.fronts.ptr(fp + np);
        const I32* hi = sg.fronts.ptr(fp + nf);
        const I32* at = std::lower_bound(lo, hi, wk);
        if (at == hi || *at != wk) return false;
        rho = np + (at - lo) + 1;
      }
      for (I32 a = 0; a < ni; ++a) {
        const I64 c = w + a;
        const I64 cp = c - f0;
        // The columns of a block shrink by one row each. With block_start 1, nf = 4 and cp = 1,
        // colstart is 1 + 4 - 0 - 1 - 1 = 3; the diagonal has rank 2 and lands at 5, right after
        // the four entries of the first column.
        const I64 colstart = sg.block_start(s) + cp * nf - cp * (cp - 1) / 2 - cp - 1;
        const I32 lc = local(static_cast<I32>(c));
        // Within a group's own diagonal block only rows from the diagonal down are mapped, since
        // packed needs r >= c.
        for (I32 bq = gk == gi ? a : 0; bq < nk; ++bq) {
          const I32 lr = local(wk + bq);
          // Only the group's first equation was ranked; adding bq relies on its equations being
          // adjacent in the front list.
          map(packed(lr, lc, f)) = static_cast<I32>(colstart + rho + bq);
        }
      }
    }
  }
  return true;
}

}  // namespace

void SPRADD(std::span<const double> em_s, std::span<const double> tceq_s,
            std::span<const I32> mpar_s, std::span<const I32> mspar_s,
            std::span<const I32> mpndof, std::span<const I32> meqdof_s,
            std::span<const I32> mpelnd, std::span<const I32> melnod,
            std::span<const I32> mpmceq_s, std::span<const I32> mceqdf_s,
            std::span<const I32> msica_s, std::span<const I32> mtrees_s,
            std::span<const I32> msifa_s, std::span<const I32> maps_s, std::span<double> sm_s,
            std::span<double> b_s, std::span<I32> iwork_s, I32 iel, I32 nedof, I32 lpu, I32 nsv,
            I32& ierr) {
  const CIVec meqdof(meqdof_s), mpmceq(mpmceq_s), mceqdf(mceqdf_s), msica(msica_s), mt(mtrees_s),
      msifa(msifa_s), maps(maps_s);
  const auto mpar = layout::record_view(mpar::kLayout, View1<const I32>(mpar_s));
  const auto mspar = layout::record_view(mspar::kLayout, View1<const I32>(mspar_s));
  const CDVec em(em_s), tceq(tceq_s);
  const DVec sm(sm_s), b(b_s);
  const IVec iw(iwork_s);
  const I32 nel = mpar(mpar::kNel), neq = mpar(mpar::kNeq), npresc = mpar(mpar::kNprescribed);
  const I32 nsn = mspar(mspar::kNsn), ns = mspar(mspar::kNsuper);
  const I64 lwork = std::min<I64>(mspar(mspar::kWorkAssembly), iw.size());
  auto fail = [&](I32 status, I32 code, I32 n2, I32 n3) {
    ierr = status;
    SPRERR(code, "SPRADM", 0, n2, n3, lpu, ierr);
  };
  ierr = 0;
  if (iel < 1 || iel > nel) {
    fail(-1, 22, iel, 0);
    return;
  }
  Segments sg{msica.from(mspar(mspar::kMsicaElemPtr)),
              msica.from(mspar(mspar::kMsicaElemList)),
              msica.from(mspar(mspar::kMsicaGroupDofPtr)),
              msica.from(mspar(mspar::kMsicaDofs)),
              mt.from(mspar(mspar::kMtreesFirstEq)),
              mt.from(mspar(mspar::kMtreesFrontPtr)),
              msifa.from(mspar(mspar::kMsifaLists)),
              msifa.from(mspar(mspar::kMsifaBlockStart)),
              maps,
              maps.from(static_cast<I64>(neq) + 1)};
  (void)nsn;
  (void)ns;

  // A negative nsv asks for right-hand sides only, so zero groups skips the whole map
  // construction.
  const I32 ngroups = nsv < 0 ? 0 : sg.elem_ptr(iel + 1) - sg.elem_ptr(iel);
  // The first head words serve twice: as the sorted group starts while the map is built, then as
  // the DOF list. The tables behind them must start past the longer of the two.
  const I32 head = std::max(nedof, ngroups);
  if (lwork < head) {
    fail(-1, 34, iel, 0);
    return;
  }
  I32 f = 0;
  IVec local, map;
  if (nsv >= 0 && ngroups > 0) {
    const IVec firsts(iw.ptr(1), ngroups);
    for (I32 k = 1; k <= ngroups; ++k) {
      const I32 g = sg.elem_list(sg.elem_ptr(iel) + k - 1);
      firsts(k) = meqdof(sg.dofs(sg.gdof_ptr(g)));
      f += sg.gdof_ptr(g + 1) - sg.gdof_ptr(g);
    }
    if (ngroups > 1) {
      I32 iflag = 0;
      SPRQSR(ngroups, std::span<I32>(firsts.data(), ngroups), iflag);
      if (iflag != 0) {
        fail(-2, 23, iel, 0);
        return;
      }
    }
    // The products are widened to 64 bits first: with f = 50000, f * (f + 1) no longer fits in 32
    // bits.
    const I64 need = head + static_cast<I64>(neq) + static_cast<I64>(f) * (f + 1) / 2 +
                     static_cast<I64>(ngroups) * (ngroups + 1) / 2;
    if (lwork < need) {
      fail(-1, 34, iel, 0);
      return;
    }
    local = IVec(iw.ptr(head + 1), neq);
    map = IVec(iw.ptr(static_cast<I64>(head) + neq + 1), static_cast<I64>(f) * (f + 1) / 2);
    if (!sprpos(sg, firsts, ngroups, f, local, map)) {
      fail(-2, 23, iel, 0);
      return;
    }
  }

  // Adding the element.
  if (std::abs(nsv) != 0 && std::abs(nsv) != 1 && std::abs(nsv) != npresc) {
    fail(-2, 57, iel, nsv);
    return;
  }
  // This overwrites the group starts, which are no longer needed once sprpos has returned.
  const IVec list(iw.ptr(1), nedof);
  I32 ndofs = 0, ncon = 0, npre = 0;
  ASMELQ(iel, mpelnd, melnod, mpndof, meqdof_s, mpmceq_s, std::span<I32>(list.data(), nedof),
         ndofs, ncon, npre);
  if (ndofs != nedof || static_cast<I64>(em_s.size()) < static_cast<I64>(nedof) * nedof) {
    fail(-3, 22, iel, 0);
    return;
  }
  // The map counts positions from word neq + 1 of SM, so the lambda never touches the first neq
  // words.
  const DVec smf = sm.from(static_cast<I64>(neq) + 1);
  solvers_detail::add_element_terms(
      list, nedof, em, tceq, mpmceq, mceqdf, meqdof, nsv, ncon, npre, neq, b,
      [&](I32 r, I32 c, double v) {
        // Ordering the global equations is enough to order the local numbers too, as both grow
        // together; packed would give a wrong index for r < c.
        if (r < c) std::swap(r, c);
        smf(map(packed(local(r), local(c), f))) += v;
      });
}

}  // namespace orva
