/*
 * Works out the shape of a sparse factorisation in integers, before any matrix value is needed.
 * SPRTRS turns element connectivity into a postordered tree of supernodes, with storage sizes and
 * final equation numbers; SPRSMB walks that tree to list the equations of each front; SPRPTR
 * records segment starts and equation maps; SPRDG1 locates the diagonals. They share the MSPAR
 * control words and the integer arrays, so SPRTRS comes first and SPRSMB before SPRDG1, which
 * reads its block starts. A negative status word stops SPRTRS, SPRSMB and SPRDG1 at once. Stored
 * indices count from 1.
 */
#include "solvers/sparse_symbolic.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/format.h"
#include "base/units.h"
#include "solvers/one_based.h"
#include "solvers/sparse_control.h"
#include "solvers/sparse_messages.h"
#include "solvers/sparse_ordering.h"

namespace orva {

using solvers_detail::CIVec;
using solvers_detail::IVec;
using I32 = std::int32_t;
using I64 = std::int64_t;

namespace {

// Saturates at the largest 32-bit value instead of wrapping, so a size beyond that range stays
// positive when it is put in an integer word. Only the upper end is limited.
I32 clamp32(I64 v) {
  return static_cast<I32>(std::min<I64>(v, std::numeric_limits<I32>::max()));
}

// Words in a packed triangle of order n, diagonal included: 4 gives 10, and 0 gives 0, so an empty
// update matrix costs nothing.
I64 tri(I64 n) { return n * (n + 1) / 2; }

// Words of one supernode's block in the factor area.
I64 block_words(I64 npiv, I64 nfront) { return npiv * nfront - npiv * (npiv - 1) / 2; }

}  // namespace

// Works in phases that reuse the same slices of the work array, while MTREES holds temporary
// supernode arrays until its final layout replaces them. The space checks stand before the phases
// whose slices they cover. Moving a phase means checking which slices are still live at that
// point.
void SPRTRS(std::span<I32> mspar_s, std::span<I32> msica_s, std::span<I32> mtrees_s,
            std::span<I32> meqdof_s, I32 ndof, std::span<I32> iwork_s,
            std::span<double> syminf, I32 lpu, I32& ierr) {
  const IVec msica(msica_s), mt(mtrees_s), meqdof(meqdof_s), iw(iwork_s);
  const auto mspar = layout::record_view(mspar::kLayout, View1<I32>(mspar_s));
  (void)ndof;
  // A failure is told twice: in the status word, which the later steps test, and in ierr for the
  // caller. The message code is separate from both.
  auto fail = [&](I32 status, I32 err, I32 code) {
    mspar(mspar::kStatus) = status;
    ierr = err;
    SPRERR(code, "SPRTRS", 0, 0, 0, lpu, ierr);
  };
  if (mspar(mspar::kStatus) < 0) {
    fail(-3, -1, 30);
    return;
  }
  const I32 nel = mspar(mspar::kNel);
  const I32 nsn = mspar(mspar::kNsn);
  const I32 l = mspar(mspar::kIncidences);
  const I32 neq = mspar(mspar::kNeq);
  // The usable length is the smaller of the one recorded in MSPAR and the real one, so an
  // overstated word cannot pass the checks below.
  const I64 lmtrees = std::min<I64>(mspar(mspar::kEstMtrees), mt.size());
  const I64 lwork = std::min<I64>(mspar(mspar::kWorkTree), iw.size());
  // Summed in 64 bits, as the terms together can leave the 32-bit range even when each one fits.
  const I64 need_msica = static_cast<I64>(nel) + 4 * static_cast<I64>(nsn) + neq + 2 * static_cast<I64>(l) + 3;
  if (mspar(mspar::kLmsica) < need_msica || msica.size() < need_msica) {
    fail(-2, -2, 31);
    return;
  }
  if (lwork < 5 * static_cast<I64>(nsn)) {
    fail(-3, -2, 31);
    return;
  }
  ierr = 0;
  const auto lay = MsicaLayout::of(nel, nsn, neq, l);
  const IVec elem_ptr = msica.from(lay.elem_ptr);
  const IVec elem_list = msica.from(lay.elem_list);
  const IVec gel_ptr = msica.from(lay.group_elem_ptr);
  const IVec gel_list = msica.from(lay.group_elem_list);
  const IVec gdof_ptr = msica.from(lay.group_dof_ptr);
  const IVec dofs = msica.from(lay.dofs);
  const IVec order = msica.from(lay.order);
  // The lists of elements per group are built here only when the status is 1. Every later loop
  // over gel_ptr and gel_list depends on them.
  if (mspar(mspar::kStatus) == 1) {
    SPRTRP(std::span<const I32>(elem_ptr.data(), nel + 1),
           std::span<const I32>(elem_list.data(), l), std::span<I32>(gel_ptr.data(), nsn + 1),
           std::span<I32>(gel_list.data(), l), nel, nsn, l, std::span<I32>(iw.data(), nsn));
  }
  mspar(mspar::kStatus) = 3;
  // Slice k of the work array, counted from 0 and NSN words apart, so part(2, n) starts at word
  // 2*NSN + 1. Slices with the same k share storage under different names.
  auto part = [&](I64 k, I64 n) { return IVec(iw.ptr(k * nsn + 1), n); };
  auto group_size = [&](I32 g) { return gdof_ptr(g + 1) - gdof_ptr(g); };

  // Elimination tree of the positions in the current order, then its postorder.
  {
    const IVec pos = part(0, nsn), parent = part(1, nsn), ancestor = part(2, nsn);
    for (I32 i = 1; i <= nsn; ++i) pos(order(i)) = i;
    for (I32 i = 1; i <= nsn; ++i) {
      parent(i) = 0;
      ancestor(i) = 0;
      const I32 g = order(i);
      for (I32 p = gel_ptr(g); p < gel_ptr(g + 1); ++p) {
        const I32 e = gel_list(p);
        for (I32 q = elem_ptr(e); q < elem_ptr(e + 1); ++q) {
          I32 r = pos(elem_list(q));
          // Only earlier positions matter here; a later one meets i when its own turn comes.
          if (r >= i) continue;
          // Sharing an element makes i an ancestor of r. The climb follows the short cuts to the
          // root of r's subtree, points each position it passes at i, and hangs that root under i.
          // With elements {1,3} and {2,3}, positions 1 and 2 both get parent 3.
          while (ancestor(r) != 0 && ancestor(r) != i) {
            const I32 t = ancestor(r);
            ancestor(r) = i;
            r = t;
          }
          if (ancestor(r) == 0) {
            ancestor(r) = i;
            parent(r) = i;
          }
        }
      }
    }
    // These take over slices 0 and 2, where pos and ancestor are finished. Slice 1 still holds
    // parent and has to survive.
    const IVec head = part(0, nsn), next = part(2, nsn), stack = part(3, nsn),
               post = part(4, nsn);
    for (I32 i = 1; i <= nsn; ++i) head(i) = 0;
    // Inserting at the head in descending order leaves each child list ascending.
    for (I32 j = nsn; j >= 1; --j) {
      if (parent(j) != 0) {
        next(j) = head(parent(j));
        head(parent(j)) = j;
      }
    }
    I32 k = 0;
    // An explicit stack replaces recursion, so a long chain of groups cannot exhaust the call
    // stack. A position is numbered only when its child list is empty, hence after its whole
    // subtree.
    for (I32 r = nsn; r >= 1; --r) {
      if (parent(r) != 0) continue;
      I32 top = 0;
      stack(++top) = r;
      while (top > 0) {
        const I32 v = stack(top);
        const I32 c = head(v);
        if (c != 0) {
          // Taking the child off the list makes head(v) a cursor, so v goes on with the next child
          // when it is back on top.
          head(v) = next(c);
          stack(++top) = c;
        } else {
          --top;
          post(++k) = v;
        }
      }
    }
    // Renumber: parent and order follow the postorder.
    const IVec newpos = part(0, nsn), new_parent = part(2, nsn), old_order = part(3, nsn);
    for (I32 i = 1; i <= nsn; ++i) newpos(post(i)) = i;
    for (I32 i = 1; i <= nsn; ++i) old_order(i) = order(i);
    for (I32 i = 1; i <= nsn; ++i) {
      // post leads from new to old positions and newpos from old to new. A parent is stored as an
      // old position, so it needs the second translation, and 0 stays 0 for a root.
      const I32 op = parent(post(i));
      new_parent(i) = op == 0 ? 0 : newpos(op);
      order(i) = old_order(post(i));
    }
    for (I32 i = 1; i <= nsn; ++i) parent(i) = new_parent(i);
  }

  if (lwork < 9 * static_cast<I64>(nsn) + 1 ||
      lmtrees < 6 * static_cast<I64>(nsn) + nel + 5) {
    fail(-3, -2, 33);
    return;
  }

  // Column counts in groups and in equations (row-subtree skeleton with a disjoint-set search
  // for the least common ancestors; positions are in postorder).
  const IVec parent = part(1, nsn);
  // ccg counts groups and cce equations, both including the column's own group. They start as
  // differences, which the last loop of this block sums up the tree into real counts.
  const IVec ccg = part(2, nsn), cce = part(3, nsn);
  {
    const IVec pos = part(0, nsn), first = part(4, nsn), maxfirst = part(5, nsn),
               prevleaf = part(6, nsn), ancestor = part(7, nsn);
    for (I32 i = 1; i <= nsn; ++i) {
      pos(order(i)) = i;
      first(i) = 0;
    }
    // first(j) becomes the lowest position in the subtree of j. The climb stops at a position
    // already set, so each is set once, and one still unset at its own turn has no children.
    for (I32 k = 1; k <= nsn; ++k) {
      I32 j = k;
      const bool leaf = first(j) == 0;
      // A leaf counts its own group here. A position with children gets its own from them, because
      // its row is present in each child's column.
      ccg(j) = leaf ? 1 : 0;
      cce(j) = leaf ? group_size(order(j)) : 0;
      for (; j != 0 && first(j) == 0; j = parent(j)) first(j) = k;
    }
    for (I32 i = 1; i <= nsn; ++i) {
      maxfirst(i) = 0;
      prevleaf(i) = 0;
      ancestor(i) = i;
    }
    for (I32 j = 1; j <= nsn; ++j) {
      const I32 wj = group_size(order(j));
      // Row j ends at its own column, so its size is taken off what the parent will receive from
      // j.
      if (parent(j) != 0) {
        ccg(parent(j)) -= 1;
        cce(parent(j)) -= wj;
      }
      const I32 g = order(j);
      for (I32 p = gel_ptr(g); p < gel_ptr(g + 1); ++p) {
        const I32 e = gel_list(p);
        for (I32 q = elem_ptr(e); q < elem_ptr(e + 1); ++q) {
          const I32 i = pos(elem_list(q));
          // Column j is a new leaf of row i's subtree only if its own subtree starts after the
          // last leaf found for that row. Otherwise row i was already counted below j, and adding
          // it again would inflate the count.
          if (i <= j || first(j) <= maxfirst(i)) continue;
          const I32 wi = group_size(order(i));
          maxfirst(i) = first(j);
          const I32 jprev = prevleaf(i);
          prevleaf(i) = j;
          ccg(j) += 1;
          cce(j) += wi;
          if (jprev != 0) {
            // Only finished positions are linked to their parents, so the root found from the
            // previous leaf is the lowest common ancestor of both leaves. Row i arrives there from
            // two sides, and one copy is taken off.
            I32 r = jprev;
            while (r != ancestor(r)) r = ancestor(r);
            for (I32 s = jprev; s != r;) {
              const I32 t = ancestor(s);
              ancestor(s) = r;
              s = t;
            }
            ccg(r) -= 1;
            cce(r) -= wi;
          }
        }
      }
      // Linked only after the rows of j are done, since the search above needs unfinished
      // positions to be their own roots.
      if (parent(j) != 0) ancestor(j) = parent(j);
    }
    // Children come before parents in postorder, so one ascending pass completes the sums. Three
    // groups of 2 equations in a chain start as 4, 0 and -2 and end as 4, 4 and 2.
    for (I32 j = 1; j <= nsn; ++j) {
      if (parent(j) != 0) {
        ccg(parent(j)) += ccg(j);
        cce(parent(j)) += cce(j);
      }
    }
  }

  if (lwork < 8 * static_cast<I64>(nsn) + 2) {
    fail(-3, -2, 34);
    return;
  }

  // Fundamental supernodes: a position continues its predecessor's supernode when it is the
  // predecessor's parent, has no other child, and its column is one group shorter.
  const IVec nchild = part(4, nsn), snode = part(5, nsn);
  for (I32 j = 1; j <= nsn; ++j) nchild(j) = 0;
  for (I32 j = 1; j <= nsn; ++j) {
    if (parent(j) != 0) ++nchild(parent(j));
  }
  I32 ns = 0;
  for (I32 j = 1; j <= nsn; ++j) {
    // In a chain of three groups the group counts are 2, 2 and 1. Position 2 starts a new
    // supernode because the count does not drop, and position 3 joins it because it drops by one.
    const bool joins = j > 1 && parent(j - 1) == j && nchild(j) == 1 && ccg(j - 1) == ccg(j) + 1;
    if (!joins) ++ns;
    snode(j) = ns;
  }
  if (lwork < 2 * static_cast<I64>(nsn) + 4 * static_cast<I64>(ns) + 1 ||
      lmtrees < 6 * static_cast<I64>(ns) + 5) {
    fail(-3, -2, 33);
    return;
  }
  // Supernode arrays in MTREES while the tree is arranged: first position, child pointer and
  // list, front size, pivots, parent.
  const IVec fpos(mt.ptr(1), ns + 1), cptr(mt.ptr(ns + 2), ns + 1), clist(mt.ptr(2 * ns + 3), ns + 1),
      nfront(mt.ptr(3 * ns + 4), ns), npiv(mt.ptr(4 * ns + 4), ns), sparent(mt.ptr(5 * ns + 4), ns);
  for (I32 s = 1; s <= ns; ++s) npiv(s) = 0;
  // Runs downwards so that the last write to fpos(s) is the lowest position of the supernode.
  for (I32 j = nsn; j >= 1; --j) {
    const I32 s = snode(j);
    fpos(s) = j;
    npiv(s) += group_size(order(j));
  }
  fpos(ns + 1) = nsn + 1;
  I32 nroots = 0;
  for (I32 s = 1; s <= ns; ++s) {
    // The first column of a supernode covers all its others, so its count is the front size. The
    // last column's parent lies outside and names the parent supernode.
    nfront(s) = cce(fpos(s));
    const I32 plast = parent(fpos(s + 1) - 1);
    sparent(s) = plast == 0 ? 0 : snode(plast);
    if (sparent(s) == 0) ++nroots;
  }
  {
    const IVec cnt = part(6, ns);
    for (I32 s = 1; s <= ns; ++s) cnt(s) = 0;
    for (I32 s = 1; s <= ns; ++s) {
      if (sparent(s) != 0) ++cnt(sparent(s));
    }
    cptr(1) = 1;
    // cptr gets the running sum of the counts, and cnt turns into the next free slot of each child
    // list. Counts 0, 0, 2 give pointers 1, 1, 1, 3.
    for (I32 s = 1; s <= ns; ++s) {
      cptr(s + 1) = cptr(s) + cnt(s);
      cnt(s) = cptr(s);
    }
    I32 rpos = ns;  // roots fill the list from its end backwards
    for (I32 s = 1; s <= ns; ++s) {
      if (sparent(s) != 0) {
        clist(cnt(sparent(s))++) = s;
      } else {
        // The children take the first NS - nroots slots, so the two parts meet without overlap.
        // Ascending numbers written backwards also leave the negated values in ascending order.
        clist(rpos--) = -s;
      }
    }
    clist(ns + 1) = nroots;
  }

  // Children order that keeps the stack of update matrices small, then a new postorder.
  {
    auto front_of = [&](I32 s) { return tri(nfront(s)); };
    auto update_of = [&](I32 s) { return tri(nfront(s) - npiv(s)); };
    // Work: scratch for the renumbering (2*NSN + 2 words), then need, child cursor, stack,
    // new number and postorder of each supernode.
    const I64 base = 2 * static_cast<I64>(nsn) + 2;
    const IVec tmp(iw.ptr(1), base), need(iw.ptr(base + 1), ns), cidx(iw.ptr(base + ns + 1), ns),
        stack(iw.ptr(base + 2 * static_cast<I64>(ns) + 1), ns),
        newnum(iw.ptr(base + 3 * static_cast<I64>(ns) + 1), ns),
        post(iw.ptr(base + 4 * static_cast<I64>(ns) + 1), ns);
    auto need_get = [&](I32 s) -> I64 { return need(s); };
    auto need_set = [&](I32 s, I64 v) { need(s) = clamp32(v); };
    // Children have lower numbers than their parent, so their needs are known when s is reached.
    for (I32 s = 1; s <= ns; ++s) {
      const I32 c0 = cptr(s), c1 = cptr(s + 1);
      if (c0 == c1) {
        need_set(s, front_of(s));
        continue;
      }
      // The child whose need exceeds its remaining update by most goes first. With A needing 10
      // and leaving 1, and B needing 6 and leaving 5, A first peaks at 10, while B first would
      // peak at 5 + 10 = 15. Ties go by number, which keeps the result repeatable.
      std::sort(clist.ptr(c0), clist.ptr(c1), [&](I32 a, I32 b) {
        const I64 ka = need_get(a) - update_of(a);
        const I64 kb = need_get(b) - update_of(b);
        return ka != kb ? ka > kb : a < b;
      });
      I64 acc = 0, peak = 0;
      for (I32 c = c0; c < c1; ++c) {
        const I32 k = clist(c);
        // acc is what the finished children leave on the stack while child k is worked on.
        peak = std::max(peak, acc + need_get(k));
        acc += update_of(k);
      }
      // The updates of all children are still stacked when the front of s is set up, hence acc
      // plus the whole front.
      need_set(s, std::max(peak, acc + front_of(s)));
    }
    // New postorder: roots in increasing number, children in their new order.
    for (I32 s = 1; s <= ns; ++s) cidx(s) = cptr(s);
    I32 k = 0;
    // The roots stand backwards in the list, so reading down from slot NS gives them in increasing
    // number.
    for (I32 r = ns; r > ns - nroots; --r) {
      I32 top = 0;
      stack(++top) = -clist(r);
      while (top > 0) {
        const I32 v = stack(top);
        // A separate cursor leaves cptr intact, as the renumbering below still needs the old
        // pointers.
        if (cidx(v) < cptr(v + 1)) {
          stack(++top) = clist(cidx(v)++);
        } else {
          --top;
          newnum(v) = ++k;
          post(k) = v;
        }
      }
    }
    // Renumber the supernode arrays and the group order.
    for (I32 i = 1; i <= nsn; ++i) tmp(i) = order(i);
    I32 gpos = 0;
    for (I32 sn = 1; sn <= ns; ++sn) {
      const I32 s = post(sn);
      // Groups move as whole supernodes and keep their order inside each one, so a supernode stays
      // a run of consecutive positions.
      for (I32 j = fpos(s); j < fpos(s + 1); ++j) order(++gpos) = tmp(j);
    }
    // Sizes, parents and first positions, through the scratch.
    auto permute = [&](const IVec& a, bool is_parent) {
      // a is rewritten in place, so its old values have to sit in tmp first. A parent entry is
      // itself a supernode number and is translated too.
      for (I32 s = 1; s <= ns; ++s) tmp(s) = a(s);
      for (I32 sn = 1; sn <= ns; ++sn) {
        const I32 v = tmp(post(sn));
        a(sn) = is_parent ? (v == 0 ? 0 : newnum(v)) : v;
      }
    };
    // Group counts first, as the first positions follow from them.
    for (I32 s = 1; s <= ns; ++s) cidx(s) = fpos(s + 1) - fpos(s);
    fpos(1) = 1;
    for (I32 sn = 1; sn <= ns; ++sn) fpos(sn + 1) = fpos(sn) + cidx(post(sn));
    // Child pointer and list in the new numbers.
    for (I32 i = 1; i <= ns + 1; ++i) {
      tmp(i) = cptr(i);
      // Both copies together take 2*NS + 2 words, which the scratch of 2*NSN + 2 covers because
      // there are no more supernodes than groups.
      tmp(ns + 1 + i) = clist(i);
    }
    I32 c = 1;
    for (I32 sn = 1; sn <= ns; ++sn) {
      const I32 s = post(sn);
      cptr(sn) = c;
      for (I32 q = tmp(s); q < tmp(s + 1); ++q) clist(c++) = newnum(tmp(ns + 1 + q));
    }
    cptr(ns + 1) = c;
    for (I32 r = ns; r > ns - nroots; --r) clist(r) = -newnum(-tmp(ns + 1 + r));
    // tmp is overwritten from here on, so the child lists have to be finished by now.
    permute(nfront, false);
    permute(npiv, false);
    permute(sparent, true);
    if (nroots > 1) {
      I32 iflag = 0;
      SPRQSR(nroots, std::span<I32>(clist.ptr(ns - nroots + 1), nroots), iflag);
      if (iflag != 0) {
        ierr = -3;
        SPRERR(23, "SPRTRS", 0, 0, 0, lpu, ierr);
        return;
      }
    }
  }

  if (lwork < static_cast<I64>(nel) + nsn + ns || lmtrees < static_cast<I64>(nel) + 6 * ns + 6) {
    fail(-3, -2, 33);
    return;
  }

  // Final MTREES layout: first equations and front pointers replace the first positions and
  // the front sizes; the first positions move to the work array.
  const IVec gfirst(iw.ptr(static_cast<I64>(nel) + 1), ns + 1);
  // Copied first because fpos is the same storage as mt(1..NS+1), which is about to receive the
  // first equations.
  for (I32 s = 1; s <= ns + 1; ++s) gfirst(s) = fpos(s);
  mt(1) = 1;
  // Pivot counts 2 and 4 give first equations 1, 3 and 7.
  for (I32 s = 1; s <= ns; ++s) mt(s + 1) = mt(s) + npiv(s);
  {
    I32 prev = 1;
    for (I32 s = 1; s <= ns; ++s) {
      // Each size is read just before its slot becomes a pointer: sizes 4 and 3 turn into 1 and 5,
      // with 8 as the end.
      const I32 nf = mt(3 * ns + 3 + s);
      mt(3 * ns + 3 + s) = prev;
      prev += nf;
    }
    // This slot held the pivot count of supernode 1, which the differences of first equations now
    // supply.
    mt(4 * ns + 4) = prev;
  }
  // Sizes come from pointer differences from here on, as the element lists overwrite the old pivot
  // counts and parents.
  auto nf_of = [&](I32 s) { return mt(3 * ns + 4 + s) - mt(3 * ns + 3 + s); };
  auto np_of = [&](I32 s) { return mt(s + 1) - mt(s); };

  // Element assembly lists: each element at the first supernode holding one of its groups.
  const IVec mark = iw;
  for (I32 e = 1; e <= nel; ++e) mark(e) = 0;
  const I32 lst = 4 * ns + 5;
  // Placed for the largest case, NEL elements and NS receiving supernodes, because the real counts
  // are known only after the loop. That ends at word NEL + 6*NS + 6, the length checked above.
  const IVec elist(mt.ptr(lst), nel), eptr(mt.ptr(lst + nel), ns + 1),
      esuper(mt.ptr(lst + nel + ns + 1), ns + 1);
  I32 nl = 0, nrec = 0, max_el_eq = 0;
  I64 front_sum = 0;
  double elem_size = 0;
  for (I32 s = 1; s <= ns; ++s) {
    const I32 before = nl;
    for (I32 j = gfirst(s); j < gfirst(s + 1); ++j) {
      const I32 g = order(j);
      for (I32 p = gel_ptr(g); p < gel_ptr(g + 1); ++p) {
        const I32 e = gel_list(p);
        // Groups are visited in elimination order, so the first visit comes from the element's
        // earliest group and the mark drops the later ones. An element without groups is in no
        // list and is left out.
        if (mark(e) != 0) continue;
        mark(e) = 1;
        elist(++nl) = e;
        I32 eqs = 0;
        for (I32 q = elem_ptr(e); q < elem_ptr(e + 1); ++q) eqs += group_size(elem_list(q));
        max_el_eq = std::max(max_el_eq, eqs);
        elem_size += static_cast<double>(tri(eqs));
      }
    }
    // A supernode that receives no element gets no record, so NREC can be below NS.
    if (nl > before) {
      ++nrec;
      eptr(nrec) = before + 1;
      esuper(nrec) = s;
      front_sum += tri(nf_of(s));
    }
  }
  // The closing pointer gives the last record its length, and NS + 1 lies above every supernode
  // number.
  eptr(nrec + 1) = nl + 1;
  esuper(nrec + 1) = ns + 1;
  mspar(mspar::kNasmSuper) = nrec;
  mspar(mspar::kNasmElements) = nl;
  mspar(mspar::kMaxElementEqs) = max_el_eq;
  mspar(mspar::kAsmFrontSum) = clamp32(front_sum);

  // Tree statistics over a simulated stack of update matrices.
  I64 stack_size = 0, peak = 0, factor = 0, lfront = 0;
  I32 nstack = 0, max_stack = 0, max_piv = 0, max_front = 0;
  double upd_total = 0, ops = 0, subst = 0;
  for (I32 s = 1; s <= ns; ++s) {
    const I64 nf = nf_of(s), np = np_of(s);
    // The new front is counted while its children's updates are still stacked; they come off only
    // afterwards.
    peak = std::max(peak, stack_size + tri(nf));
    max_stack = std::max(max_stack, nstack + 1);
    for (I32 c = mt(ns + 1 + s); c < mt(ns + 2 + s); ++c) {
      const I32 k = mt(2 * ns + 2 + c);
      // Only non-empty updates are pushed, so the same test decides whether there is one to
      // remove.
      if (np_of(k) < nf_of(k)) {
        stack_size -= tri(nf_of(k) - np_of(k));
        --nstack;
      }
    }
    const I64 block = block_words(np, nf);
    factor += block;
    if (np < nf) {
      stack_size += tri(nf - np);
      ++nstack;
      upd_total += static_cast<double>(tri(nf - np));
    }
    for (I64 k = 0; k < np; ++k) {
      // r rows remain below the pivot, and r divisions plus r(r+1)/2 updates make r(r+3)/2. A
      // front of 3 with 2 pivots gives 5 + 2 = 7.
      const double r = static_cast<double>(nf - k - 1);
      ops += r * (r + 3.0) / 2.0;
    }
    // Each off-diagonal word is used once forward and once backward. The NEQ diagonal terms are
    // added when the total is stored.
    subst += 2.0 * static_cast<double>(block - np);
    max_piv = std::max<I32>(max_piv, static_cast<I32>(np));
    max_front = std::max<I32>(max_front, static_cast<I32>(nf));
    lfront += nf;
  }
  mspar(mspar::kLfactor) = clamp32(factor);
  mspar(mspar::kLrwork) = clamp32(peak);
  mspar(mspar::kMaxStack) = max_stack;
  mspar(mspar::kMaxPivots) = max_piv;
  mspar(mspar::kMaxFront) = max_front;
  mspar(mspar::kLfront) = clamp32(lfront);
  // A caller with fewer than four words gets no statistics instead of a part of them.
  if (syminf.size() >= 4) {
    syminf[0] = elem_size;
    syminf[1] = upd_total;
    syminf[2] = ops;
    syminf[3] = subst + neq;
  }

  // The pointers and receiving supernodes follow the element list directly.
  for (I32 i = 1; i <= nrec + 1; ++i) mt(lst + nl + i - 1) = eptr(i);
  // Both moves go to lower or equal positions in ascending order, so no word is overwritten before
  // it has been read.
  for (I32 i = 1; i <= nrec + 1; ++i) mt(lst + nl + nrec + 1 + i - 1) = esuper(i);

  // Final equation numbers: the groups in elimination order, each in its DOF order.
  I32 eq = 0;
  for (I32 k = 1; k <= nsn; ++k) {
    const I32 g = order(k);
    // The DOFs of a group get consecutive numbers. SPRSMB relies on this when it looks up only the
    // first one.
    for (I32 p = gdof_ptr(g); p < gdof_ptr(g + 1); ++p) meqdof(dofs(p)) = ++eq;
  }

  // Upper limit for SPRSMB, with room for one cache block per equation. SPRSMB puts a smaller
  // length in this word when it ends.
  mspar(mspar::kLmsifa) = mspar(mspar::kLfront) + 2 * ns + neq + 2;
  mspar(mspar::kLmtrees) = nl + 2 * nrec + 4 * ns + 6;
  mspar(mspar::kSpare) = 0;
  mspar(mspar::kNsuper) = ns;
}

// Builds each front from its own pivots, the rows its children leave over and the equations of the
// elements assembled there. The front sizes counted by SPRTRS serve both as limits and as a check
// on the result.
void SPRSMB(std::span<I32> mspar_s, std::span<const I32> msica_s, std::span<const I32> mtrees_s,
            std::span<I32> msifa_s, std::span<const I32> meqdof_s, std::span<I32> iwork_s,
            I32 lpu, I32& ierr) {
  const IVec msifa(msifa_s), iw(iwork_s);
  const auto mspar = layout::record_view(mspar::kLayout, View1<I32>(mspar_s));
  const CIVec msica(msica_s), mt(mtrees_s), meqdof(meqdof_s);
  if (mspar(mspar::kStatus) < 0) {
    mspar(mspar::kStatus) = -4;
    ierr = -1;
    SPRERR(30, "SPRSMB", 0, 0, 0, lpu, ierr);
    return;
  }
  const I32 nel = mspar(mspar::kNel), nsn = mspar(mspar::kNsn), neq = mspar(mspar::kNeq);
  const I32 l = mspar(mspar::kIncidences), ns = mspar(mspar::kNsuper);
  const I32 nrec = mspar(mspar::kNasmSuper), nl = mspar(mspar::kNasmElements);
  const I32 lfront = mspar(mspar::kLfront);
  const I64 given_msica = std::min<I64>(mspar(mspar::kLmsica), msica.size());
  const I64 given_mtrees = std::min<I64>(mspar(mspar::kLmtrees), mt.size());
  const I64 given_msifa = std::min<I64>(mspar(mspar::kLmsifa), msifa.size());
  const I64 need_msica = static_cast<I64>(nel) + 3 * static_cast<I64>(nsn) + neq + 3 + l;
  const I64 need_mtrees = 4 * static_cast<I64>(ns) + 6 + 2 * static_cast<I64>(nrec) + nl;
  const I64 need_msifa = static_cast<I64>(lfront) + 2 * static_cast<I64>(ns) + neq + 2;
  const I64 need_work = 3 * static_cast<I64>(nsn) + 2 * static_cast<I64>(neq) + 1;
  if (refuse_short({{"MSICA too small", given_msica, need_msica},
                    {"MTREES too small", given_mtrees, need_mtrees},
                    {"MSIFA too small", given_msifa, need_msifa}},
                   iw.size() < need_work, "", 35, "SPRSMB", lpu, mspar(mspar::kStatus), ierr)) {
    return;
  }
  mspar(mspar::kStatus) = 4;
  ierr = 0;

  const auto lay = MsicaLayout::of(nel, nsn, neq, l);
  const CIVec elem_ptr = msica.from(lay.elem_ptr), elem_list = msica.from(lay.elem_list),
              gdof_ptr = msica.from(lay.group_dof_ptr), dofs = msica.from(lay.dofs);
  const auto tl = MtreesLayout::of(ns, nrec, nl);
  const CIVec first_eq = mt.from(tl.first_eq), cptr = mt.from(tl.child_ptr),
              clist = mt.from(tl.child_list), fptr = mt.from(tl.front_ptr),
              elist = mt.from(tl.elem_list), eptr = mt.from(tl.elem_ptr),
              esuper = mt.from(tl.elem_super);
  const IVec block_start = msifa.from(lfront + 1);
  const IVec mark = iw;
  // A mark holds the last supernode that took the equation. Supernode numbers start at 1, so zero
  // matches none, and the marks need no reset between supernodes.
  for (I32 i = 1; i <= neq; ++i) mark(i) = 0;

  // The message is given the specific code, -1 or -2, while the caller gets -3 for either.
  auto report = [&](I32 status) {
    ierr = status;
    SPRERR(23, "SPRSMB", 0, 0, 0, lpu, ierr);
    ierr = -3;
  };
  block_start(1) = 1;
  I32 rec = 1;
  for (I32 s = 1; s <= ns; ++s) {
    const I32 fp = fptr(s);
    const I32 nf = fptr(s + 1) - fp;
    const I32 f0 = first_eq(s);
    const I32 np = first_eq(s + 1) - f0;
    // Tested before the first write, as a front beyond the list area or with more pivots than rows
    // has no place to go.
    if (fp + nf - 1 > lfront || np > nf) {
      report(-1);
      return;
    }
    I32 cnt = 0;
    for (I32 eq = f0; eq < f0 + np; ++eq) {
      mark(eq) = s;
      msifa(fp + cnt++) = eq;
    }
    auto merge = [&](I32 eq) {
      // The mark keeps an equation from entering twice, and the limit keeps a list that is too
      // long from running into the next front.
      if (mark(eq) == s || cnt >= nf) return;
      mark(eq) = s;
      msifa(fp + cnt++) = eq;
    };
    for (I32 c = cptr(s); c < cptr(s + 1) && cnt < nf; ++c) {
      const I32 k = clist(c);
      // The child's own pivots are eliminated there, so only the rows after them pass up. Its list
      // is complete because children have lower numbers.
      for (I32 q = fptr(k) + (first_eq(k + 1) - first_eq(k)); q < fptr(k + 1); ++q) {
        merge(msifa(q));
      }
    }
    while (rec <= nrec && esuper(rec) < s) ++rec;
    // The records ascend by receiving supernode, so one cursor moves through them alongside s.
    if (rec <= nrec && esuper(rec) == s) {
      for (I32 p = eptr(rec); p < eptr(rec + 1) && cnt < nf; ++p) {
        const I32 e = elist(p);
        for (I32 q = elem_ptr(e); q < elem_ptr(e + 1); ++q) {
          const I32 g = elem_list(q);
          const I32 eq0 = meqdof(dofs(gdof_ptr(g)));
          for (I32 eq = eq0; eq < eq0 + gdof_ptr(g + 1) - gdof_ptr(g); ++eq) merge(eq);
        }
      }
    }
    // Fewer equations than SPRTRS counted means that the tree and the element lists do not match.
    if (cnt < nf) {
      report(-2);
      return;
    }
    // The pivots are already in ascending order and have to stay in front, so only the rest is
    // sorted.
    std::sort(msifa.ptr(fp + np), msifa.ptr(fp + nf));
    // With 2 pivots and a front of 4 the columns hold 4 and 3 words, so the next block starts 7
    // further on.
    block_start(s + 1) = block_start(s) + static_cast<I32>(block_words(np, nf));
  }

  I32 nblocks = 0;
  if (mspar(mspar::kCacheKb) > 0) {
    // The cache size in words: 4 becomes 512.
    const I64 w = static_cast<I64>(mspar(mspar::kCacheKb)) * 128;
    const IVec first_block = msifa.from(lfront + ns + 2);
    const IVec block_col = msifa.from(lfront + 2 * ns + 2);
    for (I32 s = 1; s <= ns; ++s) {
      const I32 nf = fptr(s + 1) - fptr(s);
      const I32 f0 = first_eq(s);
      const I32 np = first_eq(s + 1) - f0;
      block_col(++nblocks) = f0;
      first_block(s) = nblocks;
      I64 sum = nf;
      // The column that passes the limit opens the next block. With w = 128 and a front of 30 the
      // limit is 68; the sum runs 30, 59, 87, so a new block starts at the third pivot.
      for (I32 k = 1; k < np; ++k) {
        sum += nf - k;
        if (sum > w - 2 * static_cast<I64>(nf)) {
          block_col(++nblocks) = f0 + k;
          sum = 0;
        }
      }
    }
    // The closing entry lets the last block's width come from a difference like the others.
    block_col(nblocks + 1) = neq + 1;
  }
  mspar(mspar::kNblocks) = nblocks;
  // Replaces the upper limit from SPRTRS with the position of the closing block entry.
  mspar(mspar::kLmsifa) = lfront + 2 * ns + 2 + nblocks;
}

// Takes the sizes in MSPAR as they stand and tests nothing, so SPRTRS has to have finished first.
void SPRPTR(std::span<const I32> msica_s, std::span<const I32> mtrees_s,
            std::span<const I32> meqdof_s, std::span<const I32> mpar_s, std::span<I32> mspar_s,
            std::span<I32> maps_s) {
  const CIVec msica(msica_s), mt(mtrees_s), meqdof(meqdof_s);
  const auto mpar = layout::record_view(mpar::kLayout, View1<const I32>(mpar_s));
  const IVec maps(maps_s);
  const auto mspar = layout::record_view(mspar::kLayout, View1<I32>(mspar_s));
  const I32 nel = mspar(mspar::kNel), nsn = mspar(mspar::kNsn), neq = mspar(mspar::kNeq);
  const I32 ns = mspar(mspar::kNsuper);
  mspar(mspar::kMsicaElemPtr) = 1;
  mspar(mspar::kMsicaElemList) = nel + 3 * nsn + neq + 4;
  mspar(mspar::kMsicaGroupDofPtr) = nel + nsn + 3;
  mspar(mspar::kMsicaDofs) = nel + 2 * nsn + 4;
  mspar(mspar::kMtreesFirstEq) = 1;
  mspar(mspar::kMtreesFrontPtr) = 3 * ns + 4;
  mspar(mspar::kMsifaLists) = 1;
  mspar(mspar::kMsifaBlockStart) = mspar(mspar::kLfront) + 1;
  const CIVec gdof_ptr = msica.from(nel + nsn + 3), dofs = msica.from(nel + 2 * nsn + 4);
  // maps has two halves, the group of each equation and then its supernode. With NEQ = 10,
  // equation 3 has its group in word 3 and its supernode in word 13.
  for (I32 g = 1; g <= nsn; ++g) {
    for (I32 p = gdof_ptr(g); p < gdof_ptr(g + 1); ++p) maps(meqdof(dofs(p))) = g;
  }
  for (I32 s = 1; s <= ns; ++s) {
    for (I32 eq = mt(s); eq < mt(s + 1); ++eq) maps(neq + eq) = s;
  }
  const I64 d = mspar(mspar::kMaxElementGroups), e = mspar(mspar::kMaxElementEqs);
  // The triangles are formed in 64 bits and the sum is limited afterwards. With d = 4 and e = 12
  // they take 10 + 78 words.
  mspar(mspar::kWorkAssembly) =
      clamp32(neq + tri(d) + tri(e) + std::max<I64>(d, mpar(mpar::kMaxElementDofs)));
}

// Follows the pivot columns of each block and notes where each one begins, which needs the block
// starts that SPRSMB leaves in MSIFA.
void SPRDG1(std::span<I32> mspar_s, std::span<const I32> mtrees_s, std::span<const I32> msifa_s,
            std::span<I32> diag_s, I32 lpu, I32& ierr) {
  const IVec diag(diag_s);
  const auto mspar = layout::record_view(mspar::kLayout, View1<I32>(mspar_s));
  const CIVec mt(mtrees_s), msifa(msifa_s);
  if (mspar(mspar::kStatus) < 0) {
    mspar(mspar::kStatus) = -66;
    ierr = -1;
    SPRERR(30, "SPRDG1", 0, 0, 0, lpu, ierr);
    return;
  }
  const I32 ns = mspar(mspar::kNsuper), neq = mspar(mspar::kNeq);
  const I32 lfront = mspar(mspar::kLfront);
  const I64 given_mtrees = std::min<I64>(mspar(mspar::kLmtrees), mt.size());
  const I64 given_msifa = std::min<I64>(mspar(mspar::kLmsifa), msifa.size());
  // Only the part up to the end of the front pointers is read, so the element lists behind it are
  // not asked for.
  const I64 need_mtrees = 4 * static_cast<I64>(ns) + 4;
  const I64 need_msifa = static_cast<I64>(ns) + lfront + 2;
  if (refuse_short({{"MTREES too small", given_mtrees, need_mtrees},
                    {"MSIFA too small", given_msifa, need_msifa}},
                   diag.size() < neq, " *** ERROR from SPRDG1", 36, "SPRDG1", lpu,
                   mspar(mspar::kStatus), ierr)) {
    return;
  }
  mspar(mspar::kStatus) = 66;
  ierr = 0;
  const CIVec fptr = mt.from(3 * ns + 4), block_start = msifa.from(lfront + 1);
  for (I32 s = 1; s <= ns; ++s) {
    const I32 n = fptr(s + 1) - fptr(s);
    // The blocks follow the NEQ diagonal words in SM, so positions are shifted by NEQ. With NEQ =
    // 10, block start 1 and a front of 4, three pivots land on 11, 15 and 18.
    I32 p = neq + block_start(s);
    for (I32 eq = mt(s), k = 0; eq < mt(s + 1); ++eq, ++k) {
      diag(eq) = p;
      p += n - k;
    }
  }
}

}  // namespace orva
