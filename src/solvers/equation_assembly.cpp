#include "solvers/equation_assembly.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/units.h"
#include "solvers/assembly_lists.h"
#include "solvers/node_renumbering.h"
#include "solvers/one_based.h"
#include "solvers/sparse_assembly.h"
#include "solvers/sparse_control.h"
#include "solvers/sparse_ordering.h"
#include "solvers/sparse_symbolic.h"

namespace orva {

using solvers_detail::CDVec;
using solvers_detail::CIVec;
using solvers_detail::DVec;
using solvers_detail::IVec;
using I32 = std::int32_t;
using I64 = std::int64_t;

void ASMERR(I32 kode, I32 n1, I32 n2, I32 lpu, I32& ierr) {
  --ierr;
  if (lpu <= 0) return;
  for (int i = 0; i < 3; ++i) write_line(lpu, "");
  write_line(lpu, " *** ERROR return from a QEL library routine");
  auto i8 = [](I32 v) { return fmt_i(v, 8); };
  auto i3 = [](I32 v) { return fmt_i(v, 3); };
  std::vector<std::string> lines;
  std::string detected;
  const std::string prass = "Detected by subroutine PRASS, directly or indirectly";
  const std::string prassx = "Detected by subroutine PRASSX, directly or indirectly";
  const std::string element_lines[2] = {"Inconsistent control information encountered",
                                        "during assembly of element no." + i8(n1)};
  switch (kode) {
    case 1:
      lines = {"Illegal status code encountered for  d o f  no." + i8(n1)};
      detected = prass;
      break;
    case 2:
      lines = {"D o f  no." + i8(n1) + " is coupled to too many (=" + fmt_i(n2, 4) +
               " master  d o f s"};
      detected = prass;
      break;
    case 3:
      lines = {"Illegal  d o f  (no.=" + i8(n1) + " ) is constrained"};
      detected = prass;
      break;
    case 4:
      lines = {"D o f  no." + i8(n1) + " is constrained but not specified (in MSC)"};
      detected = prass;
      break;
    case 5:
      lines = {"Control matrix  MPMCEQ  in error"};
      detected = prass;
      break;
    case 6:
      lines = {"D o f  no." + i8(n1) + " is coupled to a specified  d o f"};
      detected = prass;
      break;
    case 7:
      lines = {"Illegal or inconsistent no. of  d o f s (=" + i8(n1) + " )"};
      detected = prass;
      break;
    case 8:
    case 9:
    case 10:
      detected = prass;
      break;
    case 11:
      lines = {element_lines[0], element_lines[1]};
      detected = "Detected by subroutine ADDEM";
      break;
    case 12:
      lines = {element_lines[0], element_lines[1]};
      detected = "Detected by subroutine ADDEV";
      break;
    case 13:
      lines = {"Incorrect superelement dimension  (=" + i8(n1) + " )", "",
               "Detected by subroutine  EXSEM, EXSEV or INSEV"};
      break;
    case 14:
      lines = {"Incorrect dimension (NEQ =" + i8(n1) + "  or  NDOF2 =" + i8(n2) + ")", "",
               "Detected by subroutine GETS22"};
      break;
    case 15:
      lines = {"Incorrect profile definition  (MSKY in error)", "",
               "Detected by subroutine GETS22 OR GETS12"};
      break;
    case 16:
      lines = {"Incorrect dimension parameter(s)",
               "NEQ  and/or  NDOF1 =" + i8(n1) + "  and/or  NDOF2 =" + i8(n2), "",
               "Detected by subroutine GETS12"};
      break;
    case 17:
      lines = {"Incorrect value of argument NSV (=" + i8(n2) + ")",
               "when calling  ADDEM  for element " + i8(n1)};
      break;
    case 18:
      lines = {"Illegal node number (=" + i8(n1) + " ) or inconsistent",
               "control information encountered during assembly"};
      detected = "Detected by subroutine ADDNV";
      break;
    case 21:
      lines = {"Illegal status code encontered for  d o f  no." + i3(n1) + " of node" + i8(n2)};
      detected = prassx;
      break;
    case 22:
      lines = {"D o f  no." + i3(n1) + " of node" + i8(n2) +
               " is coupled to too many master  d o f s"};
      detected = prassx;
      break;
    case 23:
      lines = {"Nonexisting  d o f (no." + i8(n1) + ") is constrained"};
      detected = prassx;
      break;
    case 24:
      lines = {"D o f  no." + i3(n1) + " of node" + i8(n2) + " is constrained,",
               "but not specified (in MSC)"};
      detected = prassx;
      break;
    case 25:
      lines = {"Control matrix MPMCEQ appears to be in error"};
      detected = prassx;
      break;
    case 26:
      lines = {"D o f  no." + i3(n1) + " of node" + i8(n2) + " is coupled to a ",
               "specified  d o f"};
      detected = prassx;
      break;
    case 27:
      lines = {"Illegal or inconsistent number of  d o f s (=" + i8(n1) + ")"};
      detected = prassx;
      break;
    case 28:
      lines = {"Active node" + i8(n1) + " has been assigned to an internal",
               "number (=" + i8(n2) + " ) which is too large"};
      detected = prassx;
      break;
    case 29:
      lines = {"Control matrix MNNN (new node numbers) appears", "to be incorrect/corrupt"};
      detected = prassx;
      break;
    case 30:
      detected = prassx;
      break;
    default:
      return;
  }
  if (!lines.empty()) {
    write_line(lpu, "");
    for (const auto& l : lines) write_line(lpu, l.empty() ? "" : "     " + l);
  }
  if (!detected.empty()) {
    write_line(lpu, "");
    write_line(lpu, "     " + detected);
  }
}

namespace {

// Status counts and constraint checks of PRASS (codes 1-7) or PRASSX (codes 21-27).
bool check_statuses(bool extended, const CIVec& mpndof, std::span<const I32> mnodex,
                    const CIVec& msc, const CIVec& mpmceq, const CIVec& mceqdf,
                    layout::RecordOf<mpar::kLayout, I32> mpar, const IVec& meqdof, I32 lpu,
                    I32& ierr) {
  const I32 nnod = mpar(mpar::kNnod), ndof = mpar(mpar::kNdof), nceq = mpar(mpar::kNceq);
  const I32 base = extended ? 20 : 0;
  I32 errors = 0;
  auto report = [&](I32 code, I32 n1, I32 n2) {
    ++errors;
    ASMERR(base + code, n1, n2, lpu, ierr);
  };
  // A DOF as the codes word it: its global number, or its local number and node.
  auto report_dof = [&](I32 code, I32 dof, I32 n2) {
    if (extended) {
      I32 ldof = 0, node = 0;
      SPRDFN(mpndof.all(), mnodex, nnod, dof, ldof, node);
      report(code, ldof, node);
    } else {
      report(code, dof, n2);
    }
  };
  I32 n1 = 0, n2 = 0, n0 = 0;
  for (I32 i = 1; i <= ndof; ++i) {
    switch (msc(i)) {
      case 0:
        ++n0;
        meqdof(i) = 0;
        break;
      case 1:
        ++n1;
        break;
      case 2:
        ++n2;
        break;
      default:
        report_dof(1, i, 0);
    }
  }
  if (errors > 0) return false;
  I32 npresc = 0, nconstr = 0;
  for (I32 k = 1; k <= nceq; ++k) {
    const I32 f = mpmceq(k);
    const I32 c = mpmceq(k + 1) - f - 1;
    if (c < 0 || f < 1 || static_cast<I64>(f) + c > mceqdf.size()) {
      report(5, k, 0);
      continue;
    }
    const I32 s = mceqdf(f);
    const bool too_many = extended ? c > kMaxMastersSkyline : c >= kMaxMastersSkyline;
    if (too_many) {
      report_dof(2, s, c);
    } else if (s < 1 || s > ndof) {
      report(3, s, 0);
    } else if (msc(s) != 0) {
      report_dof(4, s, 0);
    } else if (meqdof(s) < 0) {
      // Already the dependent DOF of an earlier equation.
      report(3, s, 0);
    } else {
      meqdof(s) = -k;
      if (c == 0) {
        ++npresc;
      } else {
        ++nconstr;
        for (I32 j = 1; j <= c; ++j) {
          const I32 m = mceqdf(f + j);
          if (m < 1 || m > ndof) {
            report(3, m, 0);
          } else if (msc(m) < 1) {
            report_dof(6, s, 0);
          }
        }
      }
    }
  }
  mpar(mpar::kNfree) = n1;
  mpar(mpar::kNretained) = n2;
  mpar(mpar::kNspecified) = n0;
  mpar(mpar::kNfixed) = n0 - nceq;
  mpar(mpar::kNprescribed) = npresc;
  mpar(mpar::kNconstrained) = nconstr;
  mpar(mpar::kNeq) = n1 + n2;
  mpar(mpar::kLmceqdf) = nceq > 0 ? mpmceq(nceq + 1) - 1 : 0;
  return errors == 0;
}

// Column tops, heights and band statistics (ASMSKY, ASMBND).
bool skyline(const CIVec& mpndof, std::span<const I32> mpndof_s, std::span<const I32> mpelnd,
             std::span<const I32> melnod, const CIVec& mpmceq, const CIVec& mceqdf,
             std::span<const I32> mpmceq_s, layout::RecordOf<mpar::kLayout, I32> mpar,
             std::span<I32> elwork, const IVec& meqdof, std::span<const I32> meqdof_c,
             const IVec& msky, I32 lpu, I32& ierr) {
  const I32 nel = mpar(mpar::kNel), neq = mpar(mpar::kNeq), ndof = mpar(mpar::kNdof);
  const I32 nnod = mpar(mpar::kNnod);
  for (I32 j = 1; j <= neq; ++j) msky(j) = j;
  for (I32 e = 1; e <= nel; ++e) {
    I32 ndofs = 0, ncon = 0, npre = 0;
    ASMELQ(e, mpelnd, melnod, mpndof_s, meqdof_c, mpmceq_s, elwork, ndofs, ncon, npre);
    if (ndofs > static_cast<I32>(elwork.size())) {
      ASMERR(11, e, 0, lpu, ierr);
      return false;
    }
    I32 c = neq + 1;
    for (I32 i = 0; i < ndofs; ++i) {
      if (elwork[i] > 0) c = std::min(c, elwork[i]);
    }
    for (I32 i = 0; i < ndofs; ++i) {
      if (elwork[i] > 0) msky(elwork[i]) = std::min(msky(elwork[i]), c);
    }
    if (ncon == 0) continue;
    auto each_master = [&](auto&& fn) {
      for (I32 i = 0; i < ndofs; ++i) {
        if (elwork[i] >= 0) continue;
        const I32 k = -elwork[i];
        for (I32 q = mpmceq(k) + 1; q < mpmceq(k + 1); ++q) fn(meqdof(mceqdf(q)));
      }
    };
    each_master([&](I32 t) { c = std::min(c, t); });
    for (I32 i = 0; i < ndofs; ++i) {
      if (elwork[i] > 0) msky(elwork[i]) = std::min(msky(elwork[i]), c);
    }
    each_master([&](I32 t) { msky(t) = std::min(msky(t), c); });
  }
  I32 prev = 0;
  for (I32 j = 1; j <= neq; ++j) {
    msky(j) = prev + j - msky(j) + 1;
    prev = msky(j);
  }
  mpar(mpar::kLsm) = neq > 0 ? msky(neq) : 0;
  // Largest column height among the status-1 equations, and the node where it first occurs.
  const I32 nfree = mpar(mpar::kNfree);
  mpar(mpar::kMaxHeight) = 0;
  mpar(mpar::kMaxHeightNode) = 0;
  if (nfree > 0) {
    I32 best = 1, height = 1;
    for (I32 j = 2; j <= nfree; ++j) {
      const I32 h = msky(j) - msky(j - 1);
      if (h > height) {
        height = h;
        best = j;
      }
    }
    I32 dof = ndof;
    for (I32 i = 1; i <= ndof; ++i) {
      if (meqdof(i) == best) {
        dof = i;
        break;
      }
    }
    I32 node = 0;
    for (I32 n = 1; n <= nnod; ++n) {
      if (dof >= mpndof(n) && dof < mpndof(n + 1)) {
        node = n;
        break;
      }
    }
    mpar(mpar::kMaxHeight) = height;
    mpar(mpar::kMaxHeightNode) = node;
  }
  return true;
}

void prepare(bool renumbered, std::span<const I32> mpndof_s, std::span<const I32> mnodex,
             std::span<const I32> mpelnd_s, std::span<const I32> melnod,
             std::span<const I32> msc_s, std::span<const I32> mpmceq_s,
             std::span<const I32> mceqdf_s, std::span<const I32> mnnn_s, I32 lpu,
             std::span<I32> mpar_s, std::span<I32> elwork, std::span<I32> meqdof_s,
             std::span<I32> msky_s, I32& ierr) {
  const CIVec mpndof(mpndof_s), mpelnd(mpelnd_s), msc(msc_s), mpmceq(mpmceq_s),
      mceqdf(mceqdf_s), mnnn(mnnn_s);
  const IVec meqdof(meqdof_s), msky(msky_s);
  const auto mpar = layout::record_view(mpar::kLayout, View1<I32>(mpar_s));
  const I32 nnod = mpar(mpar::kNnod), nel = mpar(mpar::kNel), ndof = mpar(mpar::kNdof);
  const I32 base = renumbered ? 20 : 0;
  if (nnod < 0 || mpndof.size() < nnod + 1 || mpndof(nnod + 1) != ndof + 1) {
    ASMERR(base + 7, nnod >= 0 && mpndof.size() >= nnod + 1 ? mpndof(nnod + 1) - 1 : 0, 0, lpu,
           ierr);
    return;
  }
  mpar(mpar::kLmelnod) = mpelnd(nel + 1) - 1;
  if (!check_statuses(renumbered, mpndof, mnodex, msc, mpmceq, mceqdf, mpar, meqdof, lpu, ierr)) {
    return;
  }
  const I32 nfree = mpar(mpar::kNfree);
  if (!renumbered) {
    I32 next1 = 0, next2 = nfree;
    for (I32 i = 1; i <= ndof; ++i) {
      if (msc(i) == 1) meqdof(i) = ++next1;
      if (msc(i) == 2) meqdof(i) = ++next2;
    }
  } else {
    // The nodes in new-number order, through the element work list.
    bool bad = false;
    for (I32 n = 1; n <= nnod; ++n) {
      if (mnnn(n) < 1 || mnnn(n) > nnod) {
        ASMERR(28, View1(mnodex).get_or(n, 0), mnnn(n), lpu, ierr);
        bad = true;
      }
    }
    if (bad) return;
    if (static_cast<I32>(elwork.size()) < nnod) {
      ASMERR(30, 0, 0, lpu, ierr);
      return;
    }
    const IVec order(elwork);
    for (I32 q = 1; q <= nnod; ++q) order(q) = 0;
    for (I32 n = 1; n <= nnod; ++n) {
      if (order(mnnn(n)) != 0) {
        ASMERR(29, 0, 0, lpu, ierr);
        return;
      }
      order(mnnn(n)) = n;
    }
    I32 next1 = 0, next2 = nfree;
    for (I32 status = 1; status <= 2; ++status) {
      for (I32 q = 1; q <= nnod; ++q) {
        const I32 n = order(q);
        for (I32 i = mpndof(n); i < mpndof(n + 1); ++i) {
          if (msc(i) == status) meqdof(i) = status == 1 ? ++next1 : ++next2;
        }
      }
    }
  }
  if (msky.size() < mpar(mpar::kNeq)) {
    ASMERR(base + 7, ndof, 0, lpu, ierr);
    return;
  }
  skyline(mpndof, mpndof_s, mpelnd_s, melnod, mpmceq, mceqdf, mpmceq_s, mpar, elwork, meqdof,
          meqdof_s, msky, lpu, ierr);
}

void error_in(I32 lpu, const char* routine) {
  if (lpu <= 0) return;
  write_line(lpu, "");
  write_line(lpu, std::string("  *** ERROR IN ") + routine + " ***");
}

void value_line(I32 lpu, const char* text, I32 v) {
  if (lpu <= 0) return;
  write_line(lpu, "");
  write_line(lpu, Line().x(2).a(text).i(v, 10).str());
}

void scratch_exceeded(I32 lpu, I32 solver, I64 required, I64 available) {
  error_in(lpu, "MPRASS");
  if (lpu <= 0) return;
  write_line(lpu, "");
  write_line(lpu, "  *** Scratch space exceeded  ****");
  write_line(lpu, Line().x(2).a("    Solver                    : ").i(solver, 10).str());
  if (required >= 0) {
    write_line(lpu, Line().x(2).a("    Required scratch space    : ").i(required, 10).str());
  }
  write_line(lpu, Line().x(2).a("    Available space           : ").i(available, 10).str());
}

}  // namespace

void PRASS(std::span<const I32> mpndof, std::span<const I32> mpelnd, std::span<const I32> melnod,
           std::span<const I32> msc, std::span<const I32> mpmceq, std::span<const I32> mceqdf,
           I32 lpu, std::span<I32> mpar, std::span<I32> elwork, std::span<I32> meqdof,
           std::span<I32> msky, I32& ierr) {
  prepare(false, mpndof, {}, mpelnd, melnod, msc, mpmceq, mceqdf, {}, lpu, mpar, elwork, meqdof,
          msky, ierr);
}

void PRASSX(std::span<const I32> mpndof, std::span<const I32> mnodex,
            std::span<const I32> mpelnd, std::span<const I32> melnod, std::span<const I32> msc,
            std::span<const I32> mpmceq, std::span<const I32> mceqdf, std::span<const I32> mnnn,
            I32 lpu, std::span<I32> mpar, std::span<I32> elwork, std::span<I32> meqdof,
            std::span<I32> msky, I32& ierr) {
  prepare(true, mpndof, mnodex, mpelnd, melnod, msc, mpmceq, mceqdf, mnnn, lpu, mpar, elwork,
          meqdof, msky, ierr);
}

void MPRASS(I32 solver, std::span<I32> iwork_s, I32& length, std::span<const I32> mnodex,
            std::span<const I32> mpndof, std::span<const I32> mpelnd,
            std::span<const I32> melnod, std::span<const I32> msc, std::span<const I32> mpmceq,
            std::span<const I32> mceqdf, std::span<I32> mpar_s, std::span<I32> meqdof, I32 lpu,
            I32& ierr) {
  const auto mpar = layout::record_view(mpar::kLayout, View1<I32>(mpar_s));
  const I64 avail = std::min<I64>(length, static_cast<I64>(iwork_s.size()));
  const IVec iw(iwork_s.data(), avail);
  const I32 nnod = mpar(mpar::kNnod), nel = mpar(mpar::kNel), ndof = mpar(mpar::kNdof);
  if (solver != 1 && solver != -1 && solver != 2) {
    error_in(lpu, "MPRASS");
    value_line(lpu, "*** ILLEGAL SOLVER  : ", solver);
    --ierr;
    return;
  }
  MXELDF(mpndof, mpelnd, melnod, mpar_s);
  if (mpar(mpar::kMaxElementDofs) > kMxnedo) {
    scratch_exceeded(lpu, solver, mpar(mpar::kMaxElementDofs), kMxnedo);
    --ierr;
    return;
  }
  auto sub = [&](I64 start, I64 len) {
    return std::span<I32>(iw.ptr(start), static_cast<std::size_t>(len));
  };
  I32 status = 0;
  if (solver == 1) {
    if (avail < ndof) {
      scratch_exceeded(lpu, solver, -1, avail);
      --ierr;
      return;
    }
    std::array<I32, kMxnedo> elwork{};
    PRASS(mpndof, mpelnd, melnod, msc, mpmceq, mceqdf, lpu, mpar_s, elwork, meqdof,
          sub(1, ndof), status);
    if (status < 0) {
      error_in(lpu, "MPRASS");
      --ierr;
      return;
    }
    length = mpar(mpar::kNeq);
    return;
  }
  if (solver == -1) {
    const I64 w2 = nnod + 6;
    const I64 wlen = std::max<I32>(kMxnedo, nnod);
    const I64 w3 = nnod + wlen + 6;
    const I64 slen = nnod + 56 * static_cast<I64>(nel) + 100;
    const I64 w4 = w3 + slen;
    if (avail < w4 + ndof) {
      scratch_exceeded(lpu, solver, -1, avail);
      --ierr;
      return;
    }
    iw(1) = 6;
    iw(2) = static_cast<I32>(w2);
    iw(3) = static_cast<I32>(w3);
    iw(4) = static_cast<I32>(w4);
    const std::span<I32> mnnn = sub(6, nnod);
    std::iota(mnnn.begin(), mnnn.end(), 1);
    I32 istart = 0, iperc = 0;
    SWSNUM(mpelnd, melnod, mnodex, msc, mpndof, sub(w3, slen), mnnn, nnod, nel,
           static_cast<I32>(slen), 1, lpu, 2, istart, iperc, status);
    if (status < 0) {
      error_in(lpu, "MPRASS");
      --ierr;
      return;
    }
    write_line(kConsoleOutput, " **** Node Renumbering: SWSNUM routine ....");
    write_line(kConsoleOutput, " " + std::string("   > New PROFILE Length is") + " " +
                                   std::to_string(iperc) + " " + "% of the Old");
    write_line(kConsoleOutput, "");
    if (lpu > 0) {
      write_line(lpu, "");
      write_line(lpu, " " + std::string("   > New PROFILE Length is") + " " +
                          std::to_string(iperc) + " " + "% of the Old");
    }
    PRASSX(mpndof, mnodex, mpelnd, melnod, msc, mpmceq, mceqdf, mnnn, lpu, mpar_s,
           sub(w2, wlen), meqdof, sub(w4, ndof), status);
    if (status < 0) {
      error_in(lpu, "MPRASS");
      --ierr;
      return;
    }
    const I32 neq = mpar(mpar::kNeq);
    for (I32 j = 0; j < neq; ++j) iw(1 + j) = iw(w4 + j);
    length = neq;
    return;
  }

  // Solver 2: the sparse solver's arrays one after another.
  auto fits = [&](I64 start, I64 len) {
    if (start + len - 1 <= avail) return true;
    scratch_exceeded(lpu, solver, -1, avail);
    --ierr;
    return false;
  };
  auto failed = [&]() {
    error_in(lpu, "MPRASS");
    --ierr;
  };
  constexpr I64 kMspar = mspra::kWords + 1, kMaps = kMspar + mspar::kLength;
  const I64 lwork0 = std::max<I64>(3 * static_cast<I64>(ndof), 2 * static_cast<I64>(ndof) + nnod);
  if (!fits(1, kMaps - 1) || !fits(kMaps, lwork0)) return;
  for (I32 i = 1; i <= mspra::kWords; ++i) iw(i) = 0;
  // The work array opens with the record of where the arrays lie.
  const auto pra = layout::record_view(mspra::kLayout, View1<I32>(iw.part(1, mspra::kWords)));
  pra(mspra::kMspar) = static_cast<I32>(kMspar);
  pra(mspra::kMaps) = static_cast<I32>(kMaps);
  const std::span<I32> mspar = sub(kMspar, mspar::kLength);
  auto msp = [&](layout::word_t<mspar::kLayout> w) {
    return static_cast<I64>(layout::record_view(mspar::kLayout, View1(mspar))(w));
  };
  SPSPRP(mpndof, mnodex, mpelnd, melnod, mpmceq, mceqdf, msc, lpu, mpar_s, mspar, meqdof,
         sub(kMaps, lwork0), status);
  if (status < 0) return failed();
  const I64 neq = mpar(mpar::kNeq);
  const I64 p3 = kMaps + 2 * neq;
  if (!fits(p3, msp(mspar::kEstMsica)) ||
      !fits(p3 + msp(mspar::kEstMsica), 3 * static_cast<I64>(ndof))) {
    return;
  }
  const std::span<I32> msica = sub(p3, msp(mspar::kEstMsica));
  SPRSAS(mpar_s, mpelnd, melnod, mpndof, msc, mpmceq, mceqdf, meqdof, mspar, msica,
         sub(p3 + msp(mspar::kEstMsica), 3 * static_cast<I64>(ndof)), lpu, status);
  if (status < 0) return failed();
  const I64 lmsica = msp(mspar::kLmsica);
  const I64 lrnm = std::max(msp(mspar::kWorkOrdering), msp(mspar::kWorkTree));
  if (!fits(p3 + lmsica, lrnm)) return;
  SPRRNM(mspar, sub(p3, lmsica), sub(p3 + lmsica, lrnm), lpu, status);
  if (status < 0) return failed();
  const I64 p4 = p3 + lmsica;
  if (!fits(p4, msp(mspar::kEstMtrees)) ||
      !fits(p4 + msp(mspar::kEstMtrees), msp(mspar::kWorkTree))) {
    return;
  }
  std::array<double, 4> syminf{};
  SPRTRS(mspar, sub(p3, lmsica), sub(p4, msp(mspar::kEstMtrees)), meqdof, ndof,
         sub(p4 + msp(mspar::kEstMtrees), msp(mspar::kWorkTree)), syminf, lpu, status);
  if (status < 0) return failed();
  const I64 p5 = p4 + msp(mspar::kLmtrees);
  const I64 nsn = msp(mspar::kNsn);
  if (!fits(p5, msp(mspar::kLmsifa)) || !fits(p5 + msp(mspar::kLmsifa), 3 * nsn + 2 * neq + 1)) {
    return;
  }
  SPRSMB(mspar, sub(p3, lmsica), sub(p4, msp(mspar::kLmtrees)), sub(p5, msp(mspar::kLmsifa)),
         meqdof, sub(p5 + msp(mspar::kLmsifa), 3 * nsn + 2 * neq + 1), lpu, status);
  if (status < 0) return failed();
  SPRPTR(sub(p3, lmsica), sub(p4, msp(mspar::kLmtrees)), meqdof, mpar_s, mspar,
         sub(kMaps, 2 * neq));
  const I64 p6 = p5 + msp(mspar::kLmsifa);
  const I64 lint = std::max({msp(mspar::kMaxPivots), msp(mspar::kMaxFront) + 1,
                             msp(mspar::kWorkAssembly)});
  const I64 p7 = p6 + lint;
  if (!fits(p6, lint) || !fits(p7, neq)) return;
  SPRDG1(mspar, sub(p4, msp(mspar::kLmtrees)), sub(p5, msp(mspar::kLmsifa)), sub(p7, neq), lpu,
         status);
  if (status < 0) return failed();
  pra(mspra::kMsica) = static_cast<I32>(p3);
  pra(mspra::kMtrees) = static_cast<I32>(p4);
  pra(mspra::kMsifa) = static_cast<I32>(p5);
  pra(mspra::kIwork) = static_cast<I32>(p6);
  pra(mspra::kDiagonals) = static_cast<I32>(p7);
  pra(mspra::kEnd) = static_cast<I32>(p7 + neq);
  mpar(mpar::kNeq) = static_cast<I32>(msp(mspar::kNeq));
  mpar(mpar::kLsm) = static_cast<I32>(msp(mspar::kNeq) + msp(mspar::kLfactor));
  length = static_cast<I32>(p7 + neq);
}

void ADDEM(std::span<const double> em, std::span<const double> tceq, std::span<const I32> mpar_s,
           std::span<const I32> mpndof, std::span<const I32> meqdof,
           std::span<const I32> mpelnd, std::span<const I32> melnod,
           std::span<const I32> mpmceq, std::span<const I32> mceqdf, std::span<const I32> msky_s,
           I32 iel, I32 nedof, I32 lpu, I32 nsv, std::span<double> sm_s, std::span<double> sv,
           std::span<I32> elwork, I32& ierr) {
  const CIVec msky(msky_s);
  const auto mpar = layout::record_view(mpar::kLayout, View1<const I32>(mpar_s));
  const DVec sm(sm_s);
  const I32 nel = mpar(mpar::kNel), neq = mpar(mpar::kNeq);
  if (iel < 1 || iel > nel) {
    ASMERR(11, iel, 0, lpu, ierr);
    return;
  }
  if (std::abs(nsv) != 0 && std::abs(nsv) != 1 && std::abs(nsv) != mpar(mpar::kNprescribed)) {
    ASMERR(17, iel, nsv, lpu, ierr);
    return;
  }
  I32 ndofs = 0, ncon = 0, npre = 0;
  ASMELQ(iel, mpelnd, melnod, mpndof, meqdof, mpmceq, elwork, ndofs, ncon, npre);
  if (ndofs != nedof || static_cast<I32>(elwork.size()) < nedof ||
      static_cast<I64>(em.size()) < static_cast<I64>(nedof) * nedof) {
    ASMERR(11, iel, 0, lpu, ierr);
    return;
  }
  solvers_detail::add_element_terms(
      elwork, nedof, em, tceq, mpmceq, mceqdf, meqdof, nsv, ncon, npre, neq, sv,
      [&](I32 r, I32 c, double v) {
        if (r > c) std::swap(r, c);
        sm(msky(c) - (c - r)) += v;
      });
}

void ADDEV(std::span<const double> ev_s, std::span<const double> tceq_s,
           std::span<const I32> mpar_s, std::span<const I32> mpndof,
           std::span<const I32> meqdof_s, std::span<const I32> mpelnd,
           std::span<const I32> melnod, std::span<const I32> mpmceq_s,
           std::span<const I32> mceqdf_s, I32 iel, I32 nedof, I32 lpu, std::span<double> sv_s,
           std::span<I32> elwork, I32& ierr) {
  const CIVec meqdof(meqdof_s), mpmceq(mpmceq_s), mceqdf(mceqdf_s);
  const auto mpar = layout::record_view(mpar::kLayout, View1<const I32>(mpar_s));
  const CDVec ev(ev_s), tceq(tceq_s);
  const DVec sv(sv_s);
  if (iel < 1 || iel > mpar(mpar::kNel)) {
    ASMERR(12, iel, 0, lpu, ierr);
    return;
  }
  I32 ndofs = 0, ncon = 0, npre = 0;
  ASMELQ(iel, mpelnd, melnod, mpndof, meqdof_s, mpmceq_s, elwork, ndofs, ncon, npre);
  if (ndofs != nedof || static_cast<I32>(elwork.size()) < nedof) {
    ASMERR(12, iel, 0, lpu, ierr);
    return;
  }
  for (I32 i = 1; i <= nedof; ++i) {
    const I32 h = View1(elwork)(i);
    if (h > 0) {
      sv(h) += ev(i);
    } else if (h < 0) {
      const I32 f = mpmceq(-h);
      for (I32 q = f + 1; q < mpmceq(-h + 1); ++q) sv(meqdof(mceqdf(q))) += tceq(q) * ev(i);
    }
  }
}

void MADDEM(I32 solver, std::span<const double> em, std::span<const double> tceq,
            std::span<const I32> mpar, std::span<const I32> mpndof, std::span<const I32> meqdof,
            std::span<const I32> mpelnd, std::span<const I32> melnod,
            std::span<const I32> mpmceq, std::span<const I32> mceqdf,
            std::span<I32> msky_or_mspra, I32 iel, I32 nedof, I32 lpu, I32 nsv,
            std::span<double> sm, std::span<double> sv, I32& ierr) {
  if (solver == 0) return;
  I32 status = 0;
  if (solver == 1) {
    if (nedof > kMxnedo) {
      error_in(lpu, "MADDEM");
      if (lpu > 0) {
        write_line(lpu, "");
        write_line(lpu, Line().x(2).a("*** ILLEGAL NEDOF =").i(nedof, 10).a(" > ").i(kMxnedo, 10)
                            .a(" = MXNEDO ***").str());
      }
      --ierr;
      return;
    }
    // ADDEM writes the first NEDOF words before it reads any (it refuses an element whose list
    // does not fill them): the rest stay unset.
    std::array<I32, kMxnedo> elwork;
    ADDEM(em, tceq, mpar, mpndof, meqdof, mpelnd, melnod, mpmceq, mceqdf, msky_or_mspra, iel,
          nedof, lpu, nsv, sm, sv, std::span<I32>(elwork.data(), std::max(nedof, 0)), status);
  } else if (solver == 2) {
    const std::span<I32> mspra = msky_or_mspra;
    const auto starts = layout::record_view(mspra::kLayout, View1(mspra));
    auto seg = [&](layout::word_t<mspra::kLayout> word, I64 len) {
      return mspra::part(mspra, word, len);
    };
    const std::span<const I32> mspar = seg(mspra::kMspar, mspar::kLength);
    const auto msp = layout::record_view(mspar::kLayout, View1(mspar));
    const I64 neq = msp(mspar::kNeq);
    SPRADD(em, tceq, mpar, mspar, mpndof, meqdof, mpelnd, melnod, mpmceq, mceqdf,
           seg(mspra::kMsica, msp(mspar::kLmsica)), seg(mspra::kMtrees, msp(mspar::kLmtrees)),
           seg(mspra::kMsifa, msp(mspar::kLmsifa)), seg(mspra::kMaps, 2 * neq), sm, sv,
           seg(mspra::kIwork, starts(mspra::kDiagonals) - starts(mspra::kIwork)), iel, nedof, lpu,
           nsv, status);
  } else {
    error_in(lpu, "MADDEM");
    value_line(lpu, "*** ILLEGAL SOLVER  : ", solver);
    --ierr;
    return;
  }
  if (status < 0) {
    error_in(lpu, "MADDEM");
    --ierr;
  }
}

}  // namespace orva
