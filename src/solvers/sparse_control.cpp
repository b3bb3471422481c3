/*
 * Prepares the control data of the sparse solver: it checks DOF statuses and constraint equations,
 * numbers the equations, and gathers DOFs into groups with a list of groups per element. SPSPRP
 * runs first; it calls SPRSEQ to fill MEQDOF and then SPRGRC to count groups and incidences and
 * estimate array lengths. SPRSAS follows with those counts as limits and has sprsa1 write the
 * actual lists into MSICA. The steps share the MPAR and MSPAR records, and the sign of a MEQDOF
 * entry carries the DOF's kind: positive for an equation, zero for a suppressed DOF, negative for
 * constraint equation -k.
 */
#include "solvers/sparse_control.h"

#include <algorithm>

#include "solvers/one_based.h"
#include "solvers/sparse_messages.h"

namespace orva {

using solvers_detail::CIVec;
using solvers_detail::IVec;
using I32 = std::int32_t;

namespace {

// Number of master DOFs of constraint equation k, or -1 when MPMCEQ does not describe a list
// inside MCEQDF.
I32 masters_of(const CIVec& mpmceq, std::int64_t lmceqdf, I32 k) {
  // A list holds the dependent DOF followed by its masters. With MPMCEQ = 1, 4 the first equation
  // has its dependent DOF at 1 and masters at 2 and 3, so m = 4 - 1 - 1 = 2. An empty list gives m
  // = -1 and is rejected as well.
  const I32 f = mpmceq(k);
  const I32 m = mpmceq(k + 1) - f - 1;
  if (m < 0 || f < 1 || static_cast<std::int64_t>(f) + m > lmceqdf) return -1;
  return m;
}

// Builds the DOF groups and the element-to-group lists of MSICA.
void sprsa1(const CIVec& mpelnd, const CIVec& melnod, const CIVec& mpndof, const CIVec& msc,
            const CIVec& mpmceq, const CIVec& mceqdf, const CIVec& meqdof,
            layout::RecordOf<mspar::kLayout, I32> mspar, const IVec& msica, const IVec& iwork,
            I32 nnod, I32 nel, I32 ndof, I32 nceq, I32 neq, I32 lpu, I32& ierr) {
  const I32 nsn = mspar(mspar::kNsn);
  // On entry this is the number of incidences counted by SPRGRC and acts as the capacity of
  // elem_list; the true count replaces it at the end.
  const I32 lmax = mspar(mspar::kIncidences);
  const auto lay = MsicaLayout::of(nel, nsn, neq, lmax);
  const IVec elem_ptr = msica.from(lay.elem_ptr);
  const IVec gdof_ptr = msica.from(lay.group_dof_ptr);
  const IVec dofs = msica.from(lay.dofs);
  const IVec order = msica.from(lay.order);
  const IVec elem_list = msica.from(lay.elem_list);
  const IVec count = iwork;                // master counts, later group marks
  const IVec group = iwork.from(ndof + 1);  // group (or mark) of each DOF

  auto fail = [&](I32 status, I32 code) {
    mspar(mspar::kStatus) = -1;
    ierr = status;
    SPRERR(code, "SPRSA1", 0, 0, 0, lpu, ierr);
  };

  for (I32 i = 1; i <= ndof; ++i) {
    count(i) = 0;
    group(i) = 0;
  }
  for (I32 k = 1; k <= nceq; ++k) {
    const I32 m = masters_of(mpmceq, mceqdf.size(), k);
    // A result of -1 from masters_of simply makes this loop run zero times.
    for (I32 j = 1; j <= m; ++j) ++count(mceqdf(mpmceq(k) + j));
  }
  gdof_ptr(1) = 1;

  I32 ngroups = 0;
  I32 next = 1;  // next free position of the DOF list
  // Opens group ngroups+1 for `size` DOFs; false after reporting when that cannot be.
  auto open_group = [&](I32 size) {
    // The group count must come out exactly as SPRGRC found it: a surplus group stops here, a
    // shortage after the node loop.
    if (ngroups + 1 > nsn) {
      fail(-1, 22);
      return false;
    }
    // Keeps the writes to dofs within its neq entries before any of them is made.
    if (next + size - 1 > neq) {
      fail(-2, 32);
      return false;
    }
    ++ngroups;
    return true;
  };

  for (I32 n = 1; n <= nnod; ++n) {
    const I32 first = mpndof(n);
    const I32 last = mpndof(n + 1) - 1;
    // Indexed by status; slot 0 stays zero because a DOF with a positive equation number has
    // status 1 or 2.
    I32 nchain[3] = {0, 0, 0};
    for (I32 i = first; i <= last; ++i) {
      const I32 eq = meqdof(i);
      if (eq < 0) {
        // The mark -1 means "go to the masters instead"; 0 means the DOF contributes no group,
        // being suppressed or prescribed.
        group(i) = masters_of(mpmceq, mceqdf.size(), -eq) > 0 ? -1 : 0;
      } else if (eq > 0) {
        if (count(i) > 0) {
          // A free master DOF gets a group of its own, so that an element reaching it through a
          // constraint does not pull in the rest of its node. For a node with six status 1 DOFs
          // whose third is a master, the groups are {3} and {1, 2, 4, 5, 6}.
          if (!open_group(1)) return;
          dofs(next) = i;
          group(i) = ngroups;
          ++next;
          gdof_ptr(ngroups + 1) = next;
        } else {
          ++nchain[msc(i)];
        }
      }
    }
    // The free non-master DOFs: one group of status 1, then one of status 2, each in DOF order.
    for (I32 status = 1; status <= 2; ++status) {
      if (nchain[status] == 0) continue;
      if (!open_group(nchain[status])) return;
      for (I32 i = first; i <= last; ++i) {
        if (meqdof(i) > 0 && count(i) == 0 && msc(i) == status) {
          dofs(next) = i;
          group(i) = ngroups;
          ++next;
        }
      }
      // Closing the group by setting the next start keeps gdof_ptr valid for the size computation
      // gdof_ptr(g + 1) - gdof_ptr(g).
      gdof_ptr(ngroups + 1) = next;
    }
  }
  if (ngroups < nsn) {
    fail(-1, 22);
    return;
  }

  // Element-to-group lists, marking the groups already listed by the element number.
  const IVec mark = iwork;
  // The master counts are finished, so their storage is reused. Each group has at least one DOF,
  // so nsn marks fit in ndof words. Element numbers start at 1, which makes 0 mean "not seen yet".
  for (I32 g = 1; g <= nsn; ++g) mark(g) = 0;
  elem_ptr(1) = 1;
  I32 pos = 1;
  I32 longest = 0;
  auto add = [&](I32 e, I32 g) {
    // A group already listed for this element counts as success; nodes sharing a master must not
    // list it twice.
    if (mark(g) == e) return true;
    if (pos > lmax) {
      fail(-3, 32);
      return false;
    }
    mark(g) = e;
    elem_list(pos++) = g;
    return true;
  };
  for (I32 e = 1; e <= nel; ++e) {
    for (I32 p = mpelnd(e); p < mpelnd(e + 1); ++p) {
      const I32 n = melnod(p);
      for (I32 i = mpndof(n); i < mpndof(n + 1); ++i) {
        if (group(i) > 0) {
          if (!add(e, group(i))) return;
        } else if (group(i) == -1) {
          // A dependent DOF ties the element to the groups of its masters. SPRSEQ accepts only
          // masters of status 1 or 2, so each of them has a positive group number.
          const I32 k = -meqdof(i);
          const I32 m = masters_of(mpmceq, mceqdf.size(), k);
          for (I32 j = 1; j <= m; ++j) {
            if (!add(e, group(mceqdf(mpmceq(k) + j)))) return;
          }
        }
      }
    }
    elem_ptr(e + 1) = pos;
    longest = std::max(longest, pos - elem_ptr(e));
  }

  // The elimination order starts out as the identity.
  for (I32 k = 1; k <= nsn; ++k) order(k) = k;
  mspar(mspar::kIncidences) = pos - 1;
  mspar(mspar::kStatus) = 1;
  mspar(mspar::kLmsica) = 0;
  mspar(mspar::kLmsifa) = 0;
  mspar(mspar::kLmtrees) = 0;
  mspar(mspar::kMaxElementGroups) = longest;
  ierr = 0;
}

}  // namespace

void SPRDFN(std::span<const I32> mpndof_s, std::span<const I32> mnodex_s, I32 nnod, I32 idof,
            I32& ldof, I32& node) {
  const CIVec mpndof(mpndof_s);
  // Both results stay 0 when the DOF belongs to no node, so a caller can still report a bad
  // number.
  ldof = 0;
  node = 0;
  if (idof < 1) return;
  for (I32 n = 1; n <= nnod; ++n) {
    // The first node whose successor starts beyond idof is the owner, which also passes over nodes
    // without DOFs. With MPNDOF = 1, 7, 10, DOF 8 belongs to node 2 and ldof = 8 - 7 + 1 = 2.
    if (idof < mpndof(n + 1)) {
      if (idof >= mpndof(n)) {
        ldof = idof - mpndof(n) + 1;
        node = View1(mnodex_s).get_or(n, 0);
      }
      return;
    }
  }
}

void SPRSEQ(std::span<const I32> mpndof, std::span<const I32> mnodex,
            std::span<const I32> mpmceq_s, std::span<const I32> mceqdf_s,
            std::span<const I32> msc_s, I32 lpu, std::span<I32> mpar_s,
            std::span<I32> meqdof_s, I32& ierr) {
  const CIVec mpmceq(mpmceq_s), mceqdf(mceqdf_s), msc(msc_s);
  const IVec meqdof(meqdof_s);
  const auto mpar = layout::record_view(mpar::kLayout, View1<I32>(mpar_s));
  const I32 nnod = mpar(mpar::kNnod);
  const I32 ndof = mpar(mpar::kNdof);
  const I32 nceq = mpar(mpar::kNceq);
  I32 errors = 0;
  I32 ldof = 0, node = 0;
  auto report = [&](I32 code, I32 n1, I32 n2, I32 n3) {
    // ierr counts down from the value the caller passed in, so it must be 0 on entry for -ierr to
    // be the number of errors. The local counter decides when to stop.
    --ierr;
    ++errors;
    SPRERR(code, "SPRSEQ", n1, n2, n3, lpu, ierr);
  };

  I32 nfree = 0, nretained = 0, nspecified = 0;
  for (I32 i = 1; i <= ndof; ++i) {
    switch (msc(i)) {
      case 1:
        ++nfree;
        break;
      case 2:
        ++nretained;
        break;
      case 0:
        ++nspecified;
        // Must be cleared before the constraint loop, which takes a negative entry as proof that
        // the DOF is already dependent.
        meqdof(i) = 0;
        break;
      default:
        SPRDFN(mpndof, mnodex, nnod, i, ldof, node);
        report(1, i, ldof, node);
        break;
    }
  }
  // All bad statuses are reported before giving up; the later passes depend on every status being
  // 0, 1 or 2.
  if (errors > 0) return;

  mpar(mpar::kNfree) = nfree;
  mpar(mpar::kNretained) = nretained;
  mpar(mpar::kNspecified) = nspecified;
  // Each constraint equation takes up one status 0 DOF, so the remainder are plainly fixed ones.
  mpar(mpar::kNfixed) = nspecified - nceq;
  mpar(mpar::kNeq) = nfree + nretained;
  mpar(mpar::kLmceqdf) = 0;

  I32 nprescribed = 0, nconstrained = 0;
  for (I32 k = 1; k <= nceq; ++k) {
    const I32 m = masters_of(mpmceq, mceqdf.size(), k);
    if (m < 0) {
      report(5, k, 0, 0);
      // Without a usable list, f cannot serve as an index, so the other tests are skipped for this
      // equation.
      continue;
    }
    const I32 f = mpmceq(k);
    const I32 d = mceqdf(f);
    if (m > kMaxMastersSparse) {
      SPRDFN(mpndof, mnodex, nnod, d, ldof, node);
      report(2, ldof, node, m);
    } else if (d < 1 || d > ndof) {
      report(3, d, 0, 0);
    } else if (msc(d) != 0) {
      // The dependent DOF must have status 0, otherwise it would also receive an equation number
      // below and lose its link to the constraint.
      SPRDFN(mpndof, mnodex, nnod, d, ldof, node);
      report(4, ldof, node, 0);
    } else if (meqdof(d) < 0) {
      // Already the dependent DOF of an earlier equation: one DOF cannot be given twice.
      report(3, d, 0, 0);
    } else {
      meqdof(d) = -k;
      // An equation without masters prescribes a value; one with masters makes the DOF dependent.
      if (m == 0) {
        ++nprescribed;
      } else {
        ++nconstrained;
        for (I32 j = 1; j <= m; ++j) {
          const I32 master = mceqdf(f + j);
          if (master < 1 || master > ndof) {
            report(3, master, 0, 0);
          } else if (msc(master) < 1) {
            SPRDFN(mpndof, mnodex, nnod, d, ldof, node);
            report(6, ldof, node, 0);
          }
        }
      }
    }
  }
  if (errors > 0) return;
  if (nceq >= 1) mpar(mpar::kLmceqdf) = mpmceq(nceq + 1) - 1;
  mpar(mpar::kNprescribed) = nprescribed;
  mpar(mpar::kNconstrained) = nconstrained;

  // Status 1 DOFs take equations 1 to nfree and status 2 DOFs follow. For statuses 1, 2, 0, 1,
  // nfree is 2 and MEQDOF becomes 1, 3, 0, 2. Status 0 entries keep the 0 or -k set earlier.
  I32 next1 = 0, next2 = nfree;
  for (I32 i = 1; i <= ndof; ++i) {
    if (msc(i) == 1) {
      meqdof(i) = ++next1;
    } else if (msc(i) == 2) {
      meqdof(i) = ++next2;
    }
  }
}

void SPRGRC(std::span<const I32> mpar_s, std::span<const I32> mpelnd_s,
            std::span<const I32> melnod_s, std::span<const I32> mpndof_s,
            std::span<const I32> msc_s, std::span<const I32> mpmceq_s,
            std::span<const I32> mceqdf_s, std::span<const I32> meqdof_s, I32 nel, I32 nnod,
            I32 ndof, I32 lnod, std::span<I32> mspar_s, I32& lmsica, std::span<I32> iwork1_s,
            std::span<I32> iwork2_s, std::span<I32> iwork3_s) {
  const CIVec mpelnd(mpelnd_s), melnod(melnod_s), mpndof(mpndof_s), msc(msc_s), mpmceq(mpmceq_s),
      mceqdf(mceqdf_s), meqdof(meqdof_s);
  const auto mpar = layout::record_view(mpar::kLayout, View1<const I32>(mpar_s));
  const IVec count(iwork1_s), node_groups(iwork2_s), group(iwork3_s);
  const auto mspar = layout::record_view(mspar::kLayout, View1<I32>(mspar_s));
  const I32 nceq = mpar(mpar::kNceq);
  // Clears results of an earlier run, so this must come before any value is stored in MSPAR.
  for (I32 i = 1; i <= mspar::kLength; ++i) mspar.words()(i) = 0;  // the whole record

  for (I32 i = 1; i <= ndof; ++i) count(i) = 0;
  I32 total_masters = 0;
  for (I32 k = 1; k <= nceq; ++k) {
    const I32 m = masters_of(mpmceq, mceqdf.size(), k);
    for (I32 j = 1; j <= m; ++j) ++count(mceqdf(mpmceq(k) + j));
    total_masters += std::max<I32>(m, 0);
  }

  // The grouping rule matches sprsa1, though the numbers may differ: here a group is numbered when
  // its first DOF turns up, there a node's masters come first. Only the totals have to agree.
  I32 g = 0;
  for (I32 n = 1; n <= nnod; ++n) {
    const I32 before = g;
    I32 group1 = 0, group2 = 0;
    for (I32 i = mpndof(n); i < mpndof(n + 1); ++i) {
      const I32 eq = meqdof(i);
      if (eq < 0) {
        group(i) = masters_of(mpmceq, mceqdf.size(), -eq) > 0 ? -1 : 0;
      } else if (eq == 0) {
        group(i) = 0;
      } else if (count(i) > 0) {
        group(i) = ++g;
      } else if (msc(i) == 1) {
        if (group1 == 0) group1 = ++g;
        group(i) = group1;
      } else {
        if (group2 == 0) group2 = ++g;
        group(i) = group2;
      }
    }
    node_groups(n) = g - before;
  }

  I32 incidences = 0;
  // Masters can bring the same group into an element by several routes, so duplicates have to be
  // filtered. Without masters, an element's groups are just those of its nodes.
  if (total_masters > 0) {
    // Distinct groups per element, marked by the element number (the master counts are done).
    const IVec mark = count;
    for (I32 i = 1; i <= g; ++i) mark(i) = 0;
    auto add = [&](I32 e, I32 grp) {
      if (mark(grp) != e) {
        mark(grp) = e;
        ++incidences;
      }
    };
    for (I32 e = 1; e <= nel; ++e) {
      for (I32 p = mpelnd(e); p < mpelnd(e + 1); ++p) {
        const I32 n = melnod(p);
        for (I32 i = mpndof(n); i < mpndof(n + 1); ++i) {
          if (group(i) > 0) {
            add(e, group(i));
          } else if (group(i) == -1) {
            const I32 k = -meqdof(i);
            const I32 m = masters_of(mpmceq, mceqdf.size(), k);
            for (I32 j = 1; j <= m; ++j) add(e, group(mceqdf(mpmceq(k) + j)));
          }
        }
      }
    }
  } else {
    // A node listed twice in one element is counted twice here but entered once by sprsa1, so this
    // sum is an upper bound.
    for (I32 p = 1; p <= lnod; ++p) incidences += node_groups(melnod(p));
  }

  mspar(mspar::kNel) = nel;
  mspar(mspar::kNsn) = g;
  mspar(mspar::kIncidences) = incidences;
  mspar(mspar::kNeq) = mpar(mpar::kNeq);
  // With neq = 10, nel = 4, 12 incidences and 5 groups this gives 10 + 4 + 24 + 20 + 3 = 61 words.
  lmsica = mpar(mpar::kNeq) + nel + 2 * incidences + 4 * g + 3;
}

void SPSPRP(std::span<const I32> mpndof_s, std::span<const I32> mnodex,
            std::span<const I32> mpelnd_s, std::span<const I32> melnod,
            std::span<const I32> mpmceq, std::span<const I32> mceqdf, std::span<const I32> msc,
            I32 lpu, std::span<I32> mpar_s, std::span<I32> mspar_s, std::span<I32> meqdof,
            std::span<I32> iwork, I32& ierr) {
  const CIVec mpndof(mpndof_s), mpelnd(mpelnd_s);
  const auto mpar = layout::record_view(mpar::kLayout, View1<I32>(mpar_s));
  const auto mspar = layout::record_view(mspar::kLayout, View1<I32>(mspar_s));
  const I32 nnod = mpar(mpar::kNnod);
  const I32 nel = mpar(mpar::kNel);
  const I32 ndof = mpar(mpar::kNdof);
  if (nnod < 0 || static_cast<std::int64_t>(mpndof_s.size()) < nnod + 1) {
    ierr = -1;
    SPRERR(7, "SPSPRP", ndof, 0, 0, lpu, ierr);
    return;
  }
  // The entry after the last node points one past the last DOF, so it must agree with the DOF
  // count in MPAR.
  const I32 ndof_found = mpndof(nnod + 1) - 1;
  if (ndof_found != ndof) {
    ierr = -1;
    SPRERR(7, "SPSPRP", ndof_found, 0, 0, lpu, ierr);
    return;
  }
  // Two arrays of ndof words and one of nnod words are cut from iwork below.
  if (static_cast<std::int64_t>(iwork.size()) < 2 * static_cast<std::int64_t>(ndof) + nnod) {
    ierr = -2;
    SPRERR(34, "SPSPRP", 0, 0, 0, lpu, ierr);
    return;
  }
  // SPRSEQ only decrements ierr, so it has to start from zero.
  ierr = 0;
  mpar(mpar::kLmelnod) = mpelnd(nel + 1) - 1;
  SPRSEQ(mpndof_s, mnodex, mpmceq, mceqdf, msc, lpu, mpar_s, meqdof, ierr);
  // SPRGRC reads MEQDOF and follows the constraint lists without checking DOF numbers, so it may
  // run only after SPRSEQ has accepted them.
  if (ierr < 0) return;
  I32 lmsica = 0;
  SPRGRC(mpar_s, mpelnd_s, melnod, mpndof_s, msc, mpmceq, mceqdf, meqdof, nel, nnod, ndof,
         mpar(mpar::kLmelnod), mspar_s, lmsica, iwork.subspan(0, ndof),
         iwork.subspan(ndof, nnod), iwork.subspan(ndof + nnod, ndof));
  mspar(mspar::kEstMsica) = lmsica;
  mspar(mspar::kEstMtrees) = nel + 6 * mspar(mspar::kNsn) + 6;
}

void SPRSAS(std::span<const I32> mpar_s, std::span<const I32> mpelnd,
            std::span<const I32> melnod, std::span<const I32> mpndof, std::span<const I32> msc,
            std::span<const I32> mpmceq, std::span<const I32> mceqdf,
            std::span<const I32> meqdof, std::span<I32> mspar_s, std::span<I32> msica,
            std::span<I32> iwork, I32 lpu, I32& ierr) {
  const auto mpar = layout::record_view(mpar::kLayout, View1<const I32>(mpar_s));
  const auto mspar = layout::record_view(mspar::kLayout, View1<I32>(mspar_s));
  const I32 nnod = mpar(mpar::kNnod);
  const I32 nel = mpar(mpar::kNel);
  const I32 ndof = mpar(mpar::kNdof);
  const I32 neq = mpar(mpar::kNeq);
  // MSPAR must come from the same model: the group and incidence counts in it set the limits
  // sprsa1 works with.
  if (nel != mspar(mspar::kNel) || neq != mspar(mspar::kNeq)) {
    mspar(mspar::kStatus) = -1;
    ierr = -4;
    SPRERR(21, "SPRSAS", 0, 0, 0, lpu, ierr);
    return;
  }
  if (static_cast<std::int64_t>(msica.size()) < mspar(mspar::kEstMsica)) {
    mspar(mspar::kStatus) = -1;
    ierr = -2;
    SPRERR(32, "SPRSAS", 0, 0, 0, lpu, ierr);
    return;
  }
  // sprsa1 needs one array of ndof words for counts and marks and a second for the group of each
  // DOF.
  if (static_cast<std::int64_t>(iwork.size()) < 2 * static_cast<std::int64_t>(ndof)) {
    mspar(mspar::kStatus) = -1;
    ierr = -2;
    SPRERR(31, "SPRSAS", 0, 0, 0, lpu, ierr);
    return;
  }
  ierr = 0;
  sprsa1(CIVec(mpelnd), CIVec(melnod), CIVec(mpndof), CIVec(msc), CIVec(mpmceq), CIVec(mceqdf),
         CIVec(meqdof), mspar, IVec(msica), IVec(iwork), nnod, nel, ndof, mpar(mpar::kNceq), neq,
         lpu, ierr);
  // Read after sprsa1, which has replaced the estimated incidence count by the true one. The same
  // length formula as in SPRGRC therefore gives at most the estimate tested above.
  const I32 l = mspar(mspar::kIncidences);
  const I32 nsn = mspar(mspar::kNsn);
  mspar(mspar::kWorkOrdering) = 2 * l + 8 * nsn + 3 * nel;
  mspar(mspar::kLmsica) = nel + neq + 2 * l + 4 * nsn + 3;
  mspar(mspar::kWorkTree) = 8 * nsn + std::max(nsn, nel) + 1;
}

void MXELDF(std::span<const I32> mpndof_s, std::span<const I32> mpelnd_s,
            std::span<const I32> melnod_s, std::span<I32> mpar_s) {
  const CIVec mpndof(mpndof_s), mpelnd(mpelnd_s), melnod(melnod_s);
  const auto mpar = layout::record_view(mpar::kLayout, View1<I32>(mpar_s));
  I32 largest = 0;
  for (I32 e = 1; e <= mpar(mpar::kNel); ++e) {
    I32 ndofs = 0;
    for (I32 p = mpelnd(e); p < mpelnd(e + 1); ++p) {
      const I32 n = melnod(p);
      // Works from node DOF ranges alone, so suppressed and dependent DOFs count as well.
      ndofs += mpndof(n + 1) - mpndof(n);
    }
    largest = std::max(largest, ndofs);
  }
  mpar(mpar::kMaxElementDofs) = largest;
}

void SPRQSR(I32 n, std::span<I32> list, I32& ierr) {
  // An empty list is an error here, so callers with possibly no entries must test first.
  if (n <= 0) {
    ierr = -1;
    return;
  }
  ierr = 0;
  if (n == 1) return;
  const IVec a(list);
  constexpr int kStack = 50;
  I32 stack[kStack];
  int top = 0;
  I32 lo = 1, hi = n;
  // Quicksort leaves parts of nine or fewer entries unsorted; the closing insertion pass finishes
  // them. The loop ends once the current part is short and no part is waiting.
  while (hi - lo + 1 > 9 || top > 0) {
    if (hi - lo + 1 <= 9) {
      // Popped in reverse of the push order: hi went on last.
      hi = stack[--top];
      lo = stack[--top];
      continue;
    }
    // The median of three leaves a(lo) <= pivot <= a(hi), and the pivot is parked at hi - 1. These
    // entries stop both scans, so the scans need no bounds test.
    const I32 mid = lo + (hi - lo) / 2;
    if (a(mid) < a(lo)) std::swap(a(mid), a(lo));
    if (a(hi) < a(lo)) std::swap(a(hi), a(lo));
    if (a(hi) < a(mid)) std::swap(a(hi), a(mid));
    const I32 pivot = a(mid);
    std::swap(a(mid), a(hi - 1));
    I32 i = lo, j = hi - 1;
    for (;;) {
      // Both scans also stop on entries equal to the pivot. A run of duplicates is swapped
      // needlessly, but it splits near the middle instead of degenerating.
      while (a(++i) < pivot) {
      }
      while (a(--j) > pivot) {
      }
      if (i >= j) break;
      std::swap(a(i), a(j));
    }
    // Position i holds the first entry not below the pivot, so this swap puts the pivot in its
    // final place and neither part includes it.
    std::swap(a(i), a(hi - 1));
    // Each waiting part takes two words. Since the part split next is the smaller one, its length
    // at least halves with every push, which keeps the stack shallow. If it does fill up, the list
    // is returned only partly sorted.
    if (top + 2 > kStack) {
      ierr = -1;
      return;
    }
    // The larger part waits on the stack; the smaller one is split next.
    if (i - lo > hi - i) {
      stack[top++] = lo;
      stack[top++] = i - 1;
      lo = i + 1;
    } else {
      stack[top++] = i + 1;
      stack[top++] = hi;
      hi = i - 1;
    }
  }
  // Everything after i is already sorted, so a(i) moves right past the smaller entries. With 6 in
  // front of 3, 5, 8, the 3 and 5 shift left and 6 lands before 8. Moves stay short because
  // quicksort left each entry inside its own part.
  for (I32 i = n - 1; i >= 1; --i) {
    if (a(i) > a(i + 1)) {
      const I32 t = a(i);
      I32 j = i;
      while (j < n && a(j + 1) < t) {
        a(j) = a(j + 1);
        ++j;
      }
      a(j) = t;
    }
  }
}

}  // namespace orva
