#include "solvers/node_renumbering.h"

#include <algorithm>
#include <string>

#include "base/format.h"
#include "base/units.h"
#include "solvers/one_based.h"

namespace orva {

using solvers_detail::CIVec;
using solvers_detail::IVec;
using I32 = std::int32_t;
using I64 = std::int64_t;

void SWSERR(I32 kode, I32 q, I32 r, I32 s, I32 lpu, I32& ierr) {
  ierr = -1;
  if (lpu <= 0) return;
  for (int i = 0; i < 3; ++i) write_line(lpu, "");
  write_line(lpu, " *** ERROR RETURN DURING NODE RENUMBERING");
  auto line = [&](const std::string& text) { write_line(lpu, "     " + text); };
  const std::string corrupt = "Inconsistent (corrupt?) data";
  switch (kode) {
    case 1:
      line(corrupt);
      line(Line().a("Element").i(q, 8).a("  connected to node").i(r, 8).str());
      line(Line().a("in problem with only").i(s, 8).a("  nodes").str());
      break;
    case 2:
      line("Temporary scratch storage far too small");
      break;
    case 3:
      line(Line().a("Temporary scratch storage of").i(q, 8).a("  locations").str());
      line(Line().a("exceeded by").i(r, 8).a("  locations").str());
      break;
    case 4:
      line(corrupt);
      line(Line().i(q, 8).a("  nodes out of").i(r, 8).a("  are numbered").str());
      break;
    case 5:
      line(corrupt);
      line("No element connected to nodes on front");
      break;
    case 6:
      line(corrupt);
      line("Cannot find starting node");
      break;
    case 7:
      line(Line().a("No elements attached to node").i(q, 8).str());
      break;
    case 8:
      line("Cannot assemble adjacency list");
      line(corrupt);
      break;
    default:
      break;
  }
}

namespace {

// Rooted level structures over the adjacency, restricted to the nodes still to be numbered.
class Levels {
 public:
  Levels(const IVec& xadj, const IVec& adj, const IVec& mnnn, const IVec& list, const IVec& lptr,
         const IVec& mark)
      : xadj_(xadj), adj_(adj), mnnn_(mnnn), list_(list), lptr_(lptr), mark_(mark) {}

  // Builds the structure from `root`; false when a level reaches `bound` nodes.
  bool build(I32 root, I32 bound) {
    ++stamp_;
    I32 n = 0;
    list_(++n) = root;
    mark_(root) = stamp_;
    depth_ = 0;
    width_ = 0;
    I32 begin = 1;
    while (begin <= n) {
      const I32 end = n;
      ++depth_;
      lptr_(depth_) = begin;
      const I32 w = end - begin + 1;
      if (w >= bound) return false;
      width_ = std::max(width_, w);
      for (I32 p = begin; p <= end; ++p) {
        const I32 v = list_(p);
        for (I32 q = xadj_(v); q < xadj_(v + 1); ++q) {
          const I32 u = adj_(q);
          if (mark_(u) == stamp_ || mnnn_(u) > 0) continue;
          mark_(u) = stamp_;
          list_(++n) = u;
        }
      }
      begin = end + 1;
    }
    lptr_(depth_ + 1) = n + 1;
    count_ = n;
    return true;
  }
  I32 depth() const { return depth_; }
  I32 width() const { return width_; }
  I32 count() const { return count_; }
  I32 level_begin(I32 l) const { return lptr_(l); }
  I32 node(I32 p) const { return list_(p); }
  void reset_stamp(I32 s) { stamp_ = s; }

 private:
  IVec xadj_, adj_, mnnn_, list_, lptr_, mark_;
  I32 stamp_ = 0, depth_ = 0, width_ = 0, count_ = 0;
};

}  // namespace

void SWSNUM(std::span<const I32> mpelnd_s, std::span<const I32> melnod_s,
            std::span<const I32> mnodex_s, std::span<const I32> msc_s,
            std::span<const I32> mpndof_s, std::span<I32> scratch_s, std::span<I32> mnnn_s,
            I32 nnod, I32 nel, I32 lscratch, I32 iprint, I32 lpu, I32 ihold, I32& istart,
            I32& iperc, I32& ierr) {
  const CIVec mpelnd(mpelnd_s), melnod(melnod_s), mnodex(mnodex_s), msc(msc_s),
      mpndof(mpndof_s);
  const IVec sc(scratch_s.data(), std::min<I64>(lscratch, scratch_s.size())), mnnn(mnnn_s);
  const I64 lsc = sc.size();
  const bool print = iprint > 0 && lpu > 0;
  ierr = 0;

  // Every node of every element must exist.
  bool bad = false;
  for (I32 e = 1; e <= nel; ++e) {
    for (I32 p = mpelnd(e); p < mpelnd(e + 1); ++p) {
      if (melnod(p) > nnod || melnod(p) < 1) {
        SWSERR(1, e, melnod(p), nnod, lpu, ierr);
        bad = true;
      }
    }
  }
  if (bad) return;
  if (print) {
    for (int i = 0; i < 3; ++i) write_line(lpu, "");
    write_line(lpu, "     LOCAL PRINT FROM RENUMBERING ROUTINE SWSNUM:");
  }

  // Adjacency: the pointer, then each node's range sized by an upper bound of its list.
  I64 bound = 0;
  for (I32 e = 1; e <= nel; ++e) {
    const I64 k = mpelnd(e + 1) - mpelnd(e);
    bound += k * (k - 1);
  }
  const I64 avail = lsc - (nnod + 1);
  if (bound > avail) {
    SWSERR(3, static_cast<I32>(std::max<I64>(avail, 0)), static_cast<I32>(bound - avail), 0, lpu,
           ierr);
    return;
  }
  const IVec xadj(sc.ptr(1), nnod + 1);
  const IVec adj(sc.ptr(nnod + 2), lsc - nnod - 1);
  for (I32 n = 1; n <= nnod + 1; ++n) xadj(n) = 0;
  for (I32 e = 1; e <= nel; ++e) {
    const I32 k = mpelnd(e + 1) - mpelnd(e);
    for (I32 p = mpelnd(e); p < mpelnd(e + 1); ++p) xadj(melnod(p)) += k - 1;
  }
  // Ranges [start, start + size): xadj(n) becomes the start, mnnn counts the entries used.
  {
    I32 start = 1;
    for (I32 n = 1; n <= nnod; ++n) {
      const I32 size = xadj(n);
      xadj(n) = start;
      start += size;
      mnnn(n) = 0;
    }
    xadj(nnod + 1) = start;
  }
  for (I32 e = 1; e <= nel; ++e) {
    for (I32 p = mpelnd(e); p < mpelnd(e + 1); ++p) {
      const I32 a = melnod(p);
      for (I32 q = mpelnd(e); q < mpelnd(e + 1); ++q) {
        const I32 b = melnod(q);
        if (a == b) continue;
        bool found = false;
        for (I32 r = xadj(a); r < xadj(a) + mnnn(a); ++r) {
          if (adj(r) == b) {
            found = true;
            break;
          }
        }
        if (found) continue;
        if (xadj(a) + mnnn(a) >= xadj(a + 1)) {
          SWSERR(8, 0, 0, 0, lpu, ierr);
          return;
        }
        adj(xadj(a) + mnnn(a)++) = b;
      }
    }
  }
  // Compact the lists.
  I32 len = 0;
  for (I32 n = 1; n <= nnod; ++n) {
    const I32 from = xadj(n);
    xadj(n) = len + 1;
    for (I32 r = 0; r < mnnn(n); ++r) adj(len + 1 + r) = adj(from + r);
    len += mnnn(n);
  }
  xadj(nnod + 1) = len + 1;
  for (I32 n = 1; n <= nnod; ++n) {
    if (xadj(n + 1) == xadj(n)) {
      SWSERR(7, n <= mnodex.size() ? mnodex(n) : 0, 0, 0, lpu, ierr);
      return;
    }
  }
  if (print) {
    for (int i = 0; i < 3; ++i) write_line(lpu, "");
    write_line(lpu, Line().x(5).a("Initial size of adjacency array =").i(bound, 8).str());
    write_line(lpu, Line().x(5).a("Final size of adjacency array   =").i(len, 8).str());
  }
  const I64 need = 4 * static_cast<I64>(nnod) + len + 2;
  if (lsc < need) {
    SWSERR(3, static_cast<I32>(lsc), static_cast<I32>(need - lsc), 0, lpu, ierr);
    return;
  }
  // Work after the adjacency: level list, level pointers, marks, candidates.
  const I64 w0 = nnod + 1 + static_cast<I64>(len);
  const IVec list(sc.ptr(w0 + 1), nnod), lptr(sc.ptr(w0 + nnod + 1), nnod + 1),
      mark(sc.ptr(w0 + 2 * static_cast<I64>(nnod) + 2), nnod),
      cand(sc.ptr(w0 + 3 * static_cast<I64>(nnod) + 2), nnod);
  auto degree = [&](I32 n) { return xadj(n + 1) - xadj(n); };

  // Held-back nodes take the last numbers in their original order.
  I32 nhold = 0;
  for (I32 n = 1; n <= nnod; ++n) {
    mnnn(n) = 0;
    mark(n) = 0;
    if (ihold != 1) continue;
    bool has1 = false, has2 = false;
    for (I32 i = mpndof(n); i < mpndof(n + 1); ++i) {
      has1 = has1 || msc(i) == 1;
      has2 = has2 || msc(i) == 2;
    }
    if (has2 && !has1) mnnn(n) = -1;  // marked for now
  }
  for (I32 n = 1; n <= nnod; ++n) nhold += mnnn(n) == -1;
  {
    I32 next = nnod - nhold;
    for (I32 n = 1; n <= nnod; ++n) {
      if (mnnn(n) == -1) mnnn(n) = ++next;
    }
  }
  I32 start = 0;
  if (istart != 0) {
    for (I32 n = 1; n <= nnod && start == 0; ++n) {
      if (mnodex(n) == istart && mnnn(n) == 0) start = n;
    }
  }

  Levels ls(xadj, adj, mnnn, list, lptr, mark);
  I32 numbered = 0;
  const I32 to_number = nnod - nhold;
  while (numbered < to_number) {
    if (start == 0) {
      I32 best = -1;
      for (I32 n = 1; n <= nnod; ++n) {
        if (mnnn(n) == 0 && (best < 0 || degree(n) < degree(best))) best = n;
      }
      start = best;
    }
    // Pseudo-peripheral start and end nodes.
    ls.build(start, nnod + 2);
    I32 end = 0;
    I32 ncomp = ls.count();
    for (;;) {
      const I32 sdepth = ls.depth();
      ncomp = ls.count();
      I32 ncand = 0;
      for (I32 p = ls.level_begin(sdepth); p < ls.level_begin(sdepth + 1); ++p) cand(++ncand) = ls.node(p);
      // Ascending degree, equal degrees in their order; keep the first of each degree.
      for (I32 i = 2; i <= ncand; ++i) {
        const I32 v = cand(i);
        I32 j = i - 1;
        while (j >= 1 && degree(cand(j)) > degree(v)) {
          cand(j + 1) = cand(j);
          --j;
        }
        cand(j + 1) = v;
      }
      I32 kept = 0;
      for (I32 i = 1; i <= ncand; ++i) {
        if (kept == 0 || degree(cand(i)) != degree(cand(kept))) cand(++kept) = cand(i);
      }
      I32 wbound = ncomp + 1;
      end = 0;
      bool restart = false;
      for (I32 i = 1; i <= kept; ++i) {
        const I32 c = cand(i);
        if (!ls.build(c, wbound)) continue;
        if (ls.depth() > sdepth) {
          start = c;
          restart = true;
          break;
        }
        if (ls.width() < wbound) {
          end = c;
          wbound = ls.width();
        }
      }
      if (!restart) break;
      // The new start's level structure is the one just built.
    }
    if (end == 0) end = start;
    ls.build(end, nnod + 2);
    if (print) {
      for (int i = 0; i < 3; ++i) write_line(lpu, "");
      write_line(lpu,
                 Line().x(5).a("Start node for current comp. of graph =").i(mnodex(start), 8).str());
      write_line(lpu,
                 Line().x(5).a("End node for current comp. of graph   =").i(mnodex(end), 8).str());
    }
    // Numbering from a priority queue: the distance from the end node (its level) less twice
    // (degree + 1), raised by 2 for every neighbour that becomes active or numbered. The level
    // list is reused for the priorities and the level pointers for the queue, so the
    // component's nodes move to the candidate list first.
    const IVec prio = list, queue = lptr;
    for (I32 p = 1; p <= ls.count(); ++p) cand(p) = ls.node(p);
    for (I32 l = 1; l <= ls.depth(); ++l) {
      for (I32 p = ls.level_begin(l); p < ls.level_begin(l + 1); ++p) {
        const I32 v = cand(p);
        prio(v) = (l - 1) - 2 * (degree(v) + 1);
        mnnn(v) = -2;
      }
    }
    I32 nq = 1;
    queue(1) = start;
    mnnn(start) = -1;
    while (nq > 0) {
      I32 at = 1;
      for (I32 q = 2; q <= nq; ++q) {
        if (prio(queue(q)) > prio(queue(at))) at = q;
      }
      const I32 v = queue(at);
      queue(at) = queue(nq--);
      if (mnnn(v) == -1) {
        for (I32 r = xadj(v); r < xadj(v + 1); ++r) {
          const I32 u = adj(r);
          if (mnnn(u) > 0) continue;
          prio(u) += 2;
          if (mnnn(u) == -2) {
            mnnn(u) = -1;
            queue(++nq) = u;
          }
        }
      }
      mnnn(v) = ++numbered;
      for (I32 r = xadj(v); r < xadj(v + 1); ++r) {
        const I32 u = adj(r);
        if (mnnn(u) != -1) continue;
        prio(u) += 2;
        mnnn(u) = 0;
        for (I32 r2 = xadj(u); r2 < xadj(u + 1); ++r2) {
          const I32 w = adj(r2);
          if (mnnn(w) > 0) continue;
          prio(w) += 2;
          if (mnnn(w) == -2) {
            mnnn(w) = -1;
            queue(++nq) = w;
          }
        }
      }
    }
    istart = mnodex(start);
    start = 0;
  }

  // Profiles of the old and the new numbering.
  auto profile = [&](bool renumbered, I64& prof, I64& band) {
    prof = nnod;
    I64 widest = 0;
    for (I32 n = 1; n <= nnod; ++n) {
      const I32 i = renumbered ? mnnn(n) : n;
      I32 m = i;
      for (I32 r = xadj(n); r < xadj(n + 1); ++r) m = std::min(m, renumbered ? mnnn(adj(r)) : adj(r));
      prof += std::max<I64>(0, i - m);
      widest = std::max<I64>(widest, i - m);
    }
    band = widest + 1;
  };
  I64 old_prof = 0, old_band = 0, new_prof = 0, new_band = 0;
  profile(false, old_prof, old_band);
  profile(true, new_prof, new_band);
  iperc = old_prof > 0 ? static_cast<I32>(new_prof * 100 / old_prof) : 100;
  if (print) {
    for (int i = 0; i < 3; ++i) write_line(lpu, "");
    write_line(lpu, Line().x(5).a("Profile length for \"old\" numbering =").i(old_prof, 8).str());
    write_line(lpu, Line().x(5).a("Bandwidth for \"old\" numbering      =").i(old_band, 8).str());
    write_line(lpu, Line().x(5).a("Profile length for \"new\" numbering =").i(new_prof, 8).str());
    write_line(lpu, Line().x(5).a("Bandwidth for \"new\" numbering      =").i(new_band, 8).str());
  }
}

}  // namespace orva
