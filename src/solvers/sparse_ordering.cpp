#include "solvers/sparse_ordering.h"

#include <algorithm>

#include "solvers/one_based.h"
#include "solvers/sparse_control.h"
#include "solvers/sparse_messages.h"

namespace orva {

using solvers_detail::CIVec;
using solvers_detail::IVec;
using I32 = std::int32_t;

void SPRTRP(std::span<const I32> elem_ptr_s, std::span<const I32> elem_list_s,
            std::span<I32> group_ptr_s, std::span<I32> group_list_s, I32 nel, I32 nsn, I32 l,
            std::span<I32> iwork) {
  const CIVec elem_ptr(elem_ptr_s), elem_list(elem_list_s);
  const IVec group_ptr(group_ptr_s), group_list(group_list_s), next(iwork);
  (void)l;
  for (I32 g = 1; g <= nsn; ++g) next(g) = 0;
  for (I32 p = 1; p < elem_ptr(nel + 1); ++p) ++next(elem_list(p));
  group_ptr(1) = 1;
  for (I32 g = 1; g <= nsn; ++g) {
    group_ptr(g + 1) = group_ptr(g) + next(g);
    next(g) = group_ptr(g);
  }
  for (I32 e = 1; e <= nel; ++e) {
    for (I32 p = elem_ptr(e); p < elem_ptr(e + 1); ++p) group_list(next(elem_list(p))++) = e;
  }
}

namespace {

// The minimum-degree ordering and its state, all inside the caller's arrays.
class MinimumDegree {
 public:
  MinimumDegree(I32 nel, I32 nsn, I32 l, const IVec& iwork, const IVec& bwd)
      : nel_(nel), nsn_(nsn), l_(l), bwd_(bwd) {
    I32 p = 1;
    auto part = [&](I32 n) {
      IVec v(iwork.ptr(p), n);
      p += n;
      return v;
    };
    fwd_ = part(nsn);
    estart_ = part(nel);
    estore_ = part(nel + l);
    gstart_ = part(nsn);
    gstore_ = part(l + nsn);
    head_ = part(nsn);
    weight_ = part(nsn);
    newel_ = part(nel);
    occ_ = part(nsn);
    list_ = part(nsn);
    marker_ = part(nsn);
    maxint_ = std::max(nel, nsn) + 1;
  }

  void run(const CIVec& elem_ptr, const CIVec& elem_list, const CIVec& group_ptr,
           const CIVec& group_list) {
    if (nsn_ <= 0) return;
    initialise(elem_ptr, elem_list, group_ptr, group_list);
    I32 num = 1;
    // Groups that share no element with another are numbered at once.
    for (I32 g = head_(1); g > 0;) {
      const I32 next = fwd_(g);
      marker_(g) = maxint_;
      bwd_(g) = -maxint_;
      fwd_(g) = -num;
      num += weight_(g);
      g = next;
    }
    head_(1) = 0;
    tag_ = 1;
    mdeg_ = 2;
    while (num <= nsn_) {
      while (mdeg_ <= nsn_ && head_(mdeg_) <= 0) ++mdeg_;
      if (mdeg_ > nsn_) break;  // cannot happen with consistent lists
      const I32 mdlmt = mdeg_;  // only groups of exactly the minimum degree in one pass
      nnew_ = 0;
      bool done = false;
      for (;;) {
        I32 m = mdeg_ <= nsn_ ? head_(mdeg_) : 0;
        while (m <= 0) {
          ++mdeg_;
          if (mdeg_ > mdlmt || mdeg_ > nsn_) break;
          m = head_(mdeg_);
        }
        if (m <= 0) break;
        unlink(m);
        fwd_(m) = -num;
        if (num + weight_(m) > nsn_) {
          done = true;
          break;
        }
        advance_tag();
        eliminate(m);
        num += weight_(m);
        if (num > nsn_) {
          done = true;
          break;
        }
      }
      if (done) break;
      update();
    }
    number();
  }

  I32 compressions() const { return compressions_; }

 private:
  bool in_degree_list(I32 g) const {
    const I32 b = bwd_(g);
    return b > 0 || (b < 0 && b > -maxint_);
  }
  void unlink(I32 g) {
    const I32 b = bwd_(g);
    const I32 f = fwd_(g);
    if (b > 0) {
      fwd_(b) = f;
    } else {
      head_(-b) = f;
    }
    if (f > 0) bwd_(f) = b;
  }
  void insert(I32 g, I32 degree) {
    const I32 h = head_(degree);
    fwd_(g) = h;
    if (h > 0) bwd_(h) = g;
    head_(degree) = g;
    bwd_(g) = -degree;
  }
  void advance_tag() {
    if (++tag_ >= maxint_) {
      tag_ = 1;
      for (I32 g = 1; g <= nsn_; ++g) {
        if (marker_(g) < maxint_) marker_(g) = 0;
      }
    }
  }
  bool live(I32 g) const { return marker_(g) < maxint_ && weight_(g) > 0; }

  void initialise(const CIVec& elem_ptr, const CIVec& elem_list, const CIVec& group_ptr,
                  const CIVec& group_list) {
    for (I32 d = 1; d <= nsn_; ++d) head_(d) = 0;
    for (I32 g = 1; g <= nsn_; ++g) {
      marker_(g) = 0;
      occ_(g) = 0;
      weight_(g) = 1;
    }
    for (I32 i = 1; i <= nsn_; ++i) {
      I32 degree = 1;
      marker_(i) = i;
      for (I32 p = group_ptr(i); p < group_ptr(i + 1); ++p) {
        const I32 e = group_list(p);
        for (I32 q = elem_ptr(e); q < elem_ptr(e + 1); ++q) {
          const I32 h = elem_list(q);
          if (marker_(h) != i) {
            marker_(h) = i;
            ++degree;
          }
        }
      }
      insert(i, degree);
    }
    for (I32 g = 1; g <= nsn_; ++g) marker_(g) = 0;
    // Both storages start full, filled from their ends backwards.
    I32 pos = nel_ + l_ + 1;
    for (I32 e = nel_; e >= 1; --e) {
      const I32 len = elem_ptr(e + 1) - elem_ptr(e);
      pos -= len + 1;
      estart_(e) = pos;
      estore_(pos) = len;
      for (I32 k = 0; k < len; ++k) estore_(pos + 1 + k) = elem_list(elem_ptr(e) + k);
    }
    free_ = nel_ + l_ + 1;
    pos = l_ + nsn_ + 1;
    for (I32 g = nsn_; g >= 1; --g) {
      const I32 len = group_ptr(g + 1) - group_ptr(g);
      pos -= len + 1;
      gstart_(g) = pos;
      gstore_(pos) = len;
      for (I32 k = 0; k < len; ++k) gstore_(pos + 1 + k) = group_list(group_ptr(g) + k);
    }
  }

  void eliminate(I32 m) {
    marker_(m) = maxint_;
    bwd_(m) = -maxint_;
    const I32 ms = gstart_(m);
    const I32 mcount = gstore_(ms);
    gstart_(m) = 0;
    I32 nlist = 0;
    I32 longest = -1, longest_el = 0, longest_pos = 0;
    for (I32 q = ms + 1; q <= ms + mcount; ++q) {
      const I32 t = gstore_(q);
      const I32 es = estart_(t);
      if (es <= 0) continue;
      const I32 len = estore_(es);
      if (len > longest) {
        longest = len;
        longest_el = t;
        longest_pos = es;
      }
      estart_(t) = 0;
      for (I32 r = es + 1; r <= es + len; ++r) {
        const I32 h = estore_(r);
        if (marker_(h) >= tag_) continue;
        marker_(h) = tag_;
        if (in_degree_list(h)) unlink(h);
        list_(++nlist) = h;
        bwd_(h) = 0;
      }
    }
    if (nlist == 0) return;

    // The new element takes the number of the longest absorbed element.
    const I32 ne = longest_el;
    I32 pos = longest_pos;
    if (nlist > longest) {
      if (nel_ + l_ - free_ + 1 < nlist + 1) compress();
      pos = free_;
      free_ += nlist + 1;
    }
    estart_(ne) = pos;
    newel_(++nnew_) = ne;

    I32 kept = 0;
    for (I32 k = 1; k <= nlist; ++k) {
      const I32 h = list_(k);
      const I32 hs = gstart_(h);
      const I32 hcount = gstore_(hs);
      I32 remain = 0;
      for (I32 q = hs + 1; q <= hs + hcount; ++q) {
        const I32 t = gstore_(q);
        if (t != ne && estart_(t) != 0) gstore_(hs + 1 + remain++) = t;
      }
      if (remain == 0) {
        // Nothing but the new element: h goes with m.
        weight_(m) += weight_(h);
        weight_(h) = 0;
        marker_(h) = maxint_;
        bwd_(h) = -maxint_;
        fwd_(h) = -m;
        gstart_(h) = 0;
      } else {
        gstore_(hs + 1 + remain) = ne;
        gstore_(hs) = remain + 1;
        estore_(pos + 1 + kept++) = h;
      }
    }
    estore_(pos) = kept;
  }

  void compress() {
    ++compressions_;
    for (I32 e = 1; e <= nel_; ++e) {
      const I32 p = estart_(e);
      if (p > 0) {
        estart_(e) = estore_(p);
        estore_(p) = -e;
      }
    }
    I32 dst = 1, src = 1;
    while (src < free_) {
      const I32 w = estore_(src);
      if (w < 0) {
        const I32 e = -w;
        const I32 len = estart_(e);
        estart_(e) = dst;
        estore_(dst) = len;
        for (I32 k = 1; k <= len; ++k) estore_(dst + k) = estore_(src + k);
        dst += len + 1;
        src += len + 1;
      } else {
        ++src;
      }
    }
    free_ = dst;
  }

  void update() {
    for (I32 n = 1; n <= nnew_; ++n) {
      const I32 e = newel_(n);
      const I32 es = estart_(e);
      if (es <= 0) continue;
      I32 k = 0;
      I32 wsum = 0;
      for (I32 r = 1; r <= estore_(es); ++r) {
        const I32 g = estore_(es + r);
        if (!live(g)) continue;
        estore_(es + 1 + k++) = g;
        wsum += weight_(g);
        occ_(g) = 1;
      }
      estore_(es) = k;
      for (I32 r = 1; r <= k; ++r) {
        const I32 g = estore_(es + r);
        if (weight_(g) == 0 || bwd_(g) != 0) continue;
        advance_tag();
        I32 degree_sum = wsum;
        I32 ncand = 0;
        const I32 gs = gstart_(g);
        const I32 gcount = gstore_(gs);
        for (I32 q = gs + 1; q <= gs + gcount; ++q) {
          const I32 t = gstore_(q);
          if (t == e) continue;
          const I32 ts = estart_(t);
          for (I32 p = ts + 1; p <= ts + estore_(ts); ++p) {
            const I32 d = estore_(p);
            if (d == g || !live(d)) continue;
            if (occ_(d) > 0) {
              if (occ_(d) == 1) list_(++ncand) = d;
              ++occ_(d);
            } else if (marker_(d) < tag_) {
              marker_(d) = tag_;
              degree_sum += weight_(d);
            }
          }
        }
        for (I32 c = 1; c <= ncand; ++c) {
          const I32 d = list_(c);
          if (occ_(d) == gcount && weight_(d) > 0) {
            if (in_degree_list(d)) unlink(d);
            bwd_(d) = -maxint_;
            if (gstore_(gstart_(d)) == gcount) {
              // Same element set as g: merged into g.
              weight_(g) += weight_(d);
              weight_(d) = 0;
              marker_(d) = maxint_;
              fwd_(d) = -g;
              gstart_(d) = 0;
            }
          }
          occ_(d) = 1;
        }
        const I32 degree = degree_sum - weight_(g) + 1;
        insert(g, degree);
        mdeg_ = std::min(mdeg_, degree);
      }
      I32 kept = 0;
      for (I32 r = 1; r <= k; ++r) {
        const I32 g = estore_(es + r);
        occ_(g) = 0;
        if (live(g)) estore_(es + 1 + kept++) = g;
      }
      estore_(es) = kept;
    }
  }

  // Positions of the merged groups follow their representative's; the group order segment
  // receives the order, part 1 of the work keeps the inverse.
  void number() {
    const IVec& perm = bwd_;
    const IVec& invp = fwd_;
    for (I32 g = 1; g <= nsn_; ++g) perm(g) = weight_(g) > 0 ? -invp(g) : invp(g);
    for (I32 g = 1; g <= nsn_; ++g) {
      if (perm(g) > 0) continue;
      I32 father = g;
      while (perm(father) <= 0) father = -perm(father);
      const I32 root = father;
      const I32 num = perm(root) + 1;
      invp(g) = -num;
      perm(root) = num;
      father = g;
      while (perm(father) < 0) {
        const I32 next = -perm(father);
        perm(father) = -root;
        father = next;
      }
    }
    for (I32 g = 1; g <= nsn_; ++g) {
      const I32 num = -invp(g);
      invp(g) = num;
      perm(num) = g;
    }
  }

  I32 nel_, nsn_, l_;
  IVec bwd_;
  IVec fwd_, estart_, estore_, gstart_, gstore_, head_, weight_, newel_, occ_, list_, marker_;
  I32 maxint_ = 0;
  I32 tag_ = 0;
  I32 mdeg_ = 0;
  I32 nnew_ = 0;
  I32 free_ = 0;
  I32 compressions_ = 0;
};

}  // namespace

void SPRRNM(std::span<I32> mspar_s, std::span<I32> msica_s, std::span<I32> iwork, I32 lpu,
            I32& ierr) {
  const IVec msica(msica_s);
  const auto mspar = layout::record_view(mspar::kLayout, View1<I32>(mspar_s));
  if (mspar(mspar::kStatus) < 0) {
    mspar(mspar::kStatus) = -2;
    ierr = -1;
    SPRERR(30, "SPRRNM", 0, 0, 0, lpu, ierr);
    return;
  }
  const I32 nel = mspar(mspar::kNel);
  const I32 nsn = mspar(mspar::kNsn);
  const I32 l = mspar(mspar::kIncidences);
  const I32 neq = mspar(mspar::kNeq);
  const std::int64_t need = 2 * static_cast<std::int64_t>(l) + 8 * static_cast<std::int64_t>(nsn) +
                            3 * static_cast<std::int64_t>(nel);
  if (refuse_short({},
                   static_cast<std::int64_t>(iwork.size()) < need ||
                       static_cast<std::int64_t>(msica_s.size()) < mspar(mspar::kLmsica),
                   "", 31, "SPRRNM", lpu, mspar(mspar::kStatus), ierr)) {
    return;
  }
  ierr = 0;
  mspar(mspar::kStatus) = 2;
  const auto lay = MsicaLayout::of(nel, nsn, neq, l);
  const IVec work(iwork);
  SPRTRP(std::span<const I32>(msica.ptr(lay.elem_ptr), nel + 1),
         std::span<const I32>(msica.ptr(lay.elem_list), l),
         std::span<I32>(msica.ptr(lay.group_elem_ptr), nsn + 1),
         std::span<I32>(msica.ptr(lay.group_elem_list), l), nel, nsn, l, iwork.subspan(0, nsn));
  MinimumDegree mmd(nel, nsn, l, work, msica.from(lay.order));
  mmd.run(msica.from(lay.elem_ptr), msica.from(lay.elem_list), msica.from(lay.group_elem_ptr),
          msica.from(lay.group_elem_list));
}

}  // namespace orva
