/*
 * Turns the bodies and their couplings into a linear system for the body accelerations and solves
 * it at each evaluation. GEN_EQAMS runs first: it groups the bodies, defines and fills the arrays
 * in the work array and records their sizes in the system control array. SYMATR then sums the
 * forces of each body and has BSMATR write one dense vector, and on request one matrix, per body
 * system into BF and BM at the places listed in IPBMBF. EQSOLVE reads those, assembles and solves,
 * and expands the result to all freedoms, so it must follow SYMATR. Failures set ierr to -1 and go
 * through ERRMES; success leaves ierr untouched.
 */
#include "dynamics/equations_of_motion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "base/errmes.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/units.h"
#include "base/views.h"
#include "dynamics/articulated_structures.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "numerics/small_matrices.h"
#include "numerics/vector_helpers.h"
#include "records/array_helpers.h"
#include "records/store_shorthands.h"
#include "runadmin/body_mass.h"
#include "runadmin/body_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/run_views.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "solvers/equation_assembly.h"
#include "solvers/skyline_solver.h"
#include "solvers/sparse_control.h"
#include "dynamics/store_access.h"
#include "store/dms.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using dyn::say;
namespace da = dynarr;
namespace bs = body_state;
namespace sy = sysdb::isys;
namespace ip = sysdb::ipdms;

// Bodies b1 and b2 are hydrodynamically coupled when either entry of ICONBD names a coupling.
I32 coupling_of(const View1<const I32>& iconbd, I32 nbdy, I32 b1, I32 b2) {
  const Matrix1<const I32> c(iconbd.data(), nbdy, nbdy);
  return c(b1, b2) > 0 ? c(b1, b2) : std::max(c(b2, b1), 0);
}

// The body systems: the group of each body (groups numbered in the order of their first body),
// found by walking the couplings from every body not yet placed.
struct BodySystems {
  std::vector<I32> start;    // NBDSYS + 1
  std::vector<I32> members;  // in group order, each group in body order
};
// A breadth-first walk labels the bodies, then a counting sort lists them by label. Both the sizes
// from GET_NNENOD and the lists from BUILD_EQAMS come from here, which keeps them consistent. May
// throw std::bad_alloc, which the callers catch.
BodySystems form_body_systems(I32 nbdy, I32 ncpl, std::span<const I32> iconbd_s) {
  std::vector<I32> group(static_cast<std::size_t>(nbdy), 0), queue;
  // A body enters the queue at most once per walk, so this capacity is enough for every walk.
  queue.reserve(static_cast<std::size_t>(nbdy));
  const View1<I32> g(group);
  I32 ngroups = 0;
  // Label 0 means not yet placed. Starting from the lowest unplaced body is what numbers the
  // groups in the order of their first body.
  for (I32 b = 1; b <= nbdy; ++b) {
    if (g(b) != 0) continue;
    g(b) = ++ngroups;
    // Without couplings the body stays alone in its group; the matrix view is formed only after
    // this test because the span may be empty then.
    if (ncpl <= 0) continue;
    const View1<const I32> iconbd(iconbd_s);
    queue.assign(1, b);
    // The queue grows while it is walked, so the loop goes by index and copies the body number
    // before anything is appended.
    for (std::size_t q = 0; q < queue.size(); ++q) {
      const I32 cur = queue.at(q);
      for (I32 o = 1; o <= nbdy; ++o) {
        if (g(o) == 0 && coupling_of(iconbd, nbdy, cur, o) > 0) {
          // Labelled when queued, not when visited, so that a second path to the same body cannot
          // queue it again.
          g(o) = ngroups;
          queue.push_back(o);
        }
      }
    }
  }
  BodySystems s;
  s.start.assign(static_cast<std::size_t>(ngroups) + 1, 0);
  const View1<I32> start(s.start);
  // Counts are stored one place late, so the running sum turns them into starts. With labels 1, 2,
  // 1 the counts give start = (0, 2, 1), then (1, 2, 1) once the first start is set, and finally
  // (1, 3, 4): group 1 holds places 1 to 2 and group 2 holds place 3.
  for (I32 b = 1; b <= nbdy; ++b) ++start(g(b) + 1);
  start(1) = 1;
  for (I32 e = 2; e <= ngroups + 1; ++e) start(e) += start(e - 1);
  s.members.assign(static_cast<std::size_t>(nbdy), 0);
  // A separate copy of the starts is advanced while filling, since the starts themselves must
  // survive. Bodies are taken in ascending order, which gives each group its body order: labels 1,
  // 2, 1 yield members (1, 3, 2).
  std::vector<I32> next(s.start.begin(), s.start.end() - 1);
  const View1<I32> nx(next), members(s.members);
  for (I32 b = 1; b <= nbdy; ++b) members(nx(g(b))++) = b;
  return s;
}

// Reports under the name GET_NNENOD, so it serves that routine alone; BUILD_EQAMS writes its own
// report under its own name.
void allocation_failed(I32 lpu, I32 label, I32& ierr) {
  say(lpu, "");
  say(lpu, " *** ERROR in creating dynamic array");
  ierr = -1;
  ERRMES("GET_NNENOD", label, lpu, ierr);
}

}  // namespace

I32 GET_NCEQ(std::span<const I32> IELDOF, I32 NBDY, I32& NCEQ) {
  NCEQ = 0;
  for (I32 b = 1; b <= NBDY; ++b) {
    const I32 n = sysdb::record(View1<const I32>(IELDOF), b, da::kEliminatedWords)(1);
    // Word 1 of a record is the count of eliminated freedoms. A negative count adds nothing, so it
    // cannot reduce the total of the other bodies.
    NCEQ += std::clamp(n, 0, 6);
  }
  return NCEQ;
}

void GET_NNENOD(I32 NBDY, I32 NCPL, std::span<const I32> ICONBD, I32& NNENOD, I32& NBDSYS,
                I32& MAXEL, I32 LPU, I32& ierr) {
  // No coupling means one system of six freedoms per body, known without a walk; ICONBD is not
  // read and may be empty.
  if (NCPL <= 0) {
    NBDSYS = NNENOD = NBDY;
    MAXEL = 6;
    return;
  }
  try {
    const BodySystems s = form_body_systems(NBDY, NCPL, ICONBD);
    NBDSYS = static_cast<I32>(s.start.size()) - 1;
    NNENOD = static_cast<I32>(s.members.size());
    I32 largest = 0;
    const View1<const I32> start(s.start);
    // The size of a system is the distance between consecutive starts. Starts (1, 3, 4) give sizes
    // 2 and 1, hence MAXEL = 12.
    for (I32 e = 1; e <= NBDSYS; ++e) largest = std::max(largest, start(e + 1) - start(e));
    MAXEL = 6 * largest;
  } catch (const std::bad_alloc&) {
    allocation_failed(LPU, 1001, ierr);
  }
}

// Works out the grouping again instead of receiving it, and compares it with the sizes the caller
// used to create the arrays before any list is copied into them.
void BUILD_EQAMS(I32 NBDY, I32 NBDSYS, std::span<const I32> ICONBD, std::span<const I32> IELDOF,
                 I32 NNENOD, I32 NCEQ, std::span<I32> MPAR, std::span<I32> MPELND,
                 std::span<I32> MNPC, std::span<I32> MSC, std::span<I32> MPNDOF,
                 std::span<I32> MPMCEQ, std::span<I32> MCEQDF, std::span<double> TCEQ, I32 LPU,
                 I32& ierr) {
  const auto mpar = layout::record_view(mpar::kLayout, View1<I32>(MPAR));
  mpar(mpar::kNnod) = NBDY;
  mpar(mpar::kNel) = NBDSYS;
  mpar(mpar::kNdof) = 6 * NBDY;
  mpar(mpar::kNceq) = NCEQ;
  const auto mismatch = [&](const char* what, const char* mine, const char* before, I32 now,
                            I32 then, I32 label) {
    say(LPU, "");
    say(LPU, " *** PROGRAMMING ERROR ");
    say(LPU, what);
    say(LPU, Line().a(mine).i(now, 6).str());
    say(LPU, Line().a(before).i(then, 6).str());
    ierr = -1;
    ERRMES("BUILD_EQAMS", label, LPU, ierr);
  };
  BodySystems s;
  try {
    // Only the sign of the coupling count matters to the grouping, so 1 stands for any number of
    // couplings when a matrix is given.
    s = form_body_systems(NBDY, ICONBD.empty() ? 0 : 1, ICONBD);
  } catch (const std::bad_alloc&) {
    say(LPU, "");
    say(LPU, " *** ERROR in creating dynamic array");
    ierr = -1;
    ERRMES("BUILD_EQAMS", 1001, LPU, ierr);
    return;
  }
  const I32 mbdsys = static_cast<I32>(s.start.size()) - 1;
  const I32 mnenod = static_cast<I32>(s.members.size());
  // Both checks come before the copies below, because those take their lengths from the new lists
  // while the target arrays were sized from NBDSYS and NNENOD.
  if (mbdsys != NBDSYS) {
    return mismatch(" Mismatch in determined number of body systems",
                    " This routine           (MBDSYS) : ", " Previous determination (NBDSYS) : ",
                    mbdsys, NBDSYS, 7100);
  }
  if (mnenod != NNENOD) {
    return mismatch(" Mismatch in determined size of array MNPC",
                    " This routine           (MNENOD) : ", " Previous determination (NNENOD) : ",
                    mnenod, NNENOD, 7200);
  }
  std::copy(s.start.begin(), s.start.end(), MPELND.begin());
  std::copy(s.members.begin(), s.members.end(), MNPC.begin());
  const View1<I32> msc(MSC), mpndof(MPNDOF), mpmceq(MPMCEQ), mceqdf(MCEQDF);
  const View1<double> tceq(TCEQ);
  // Status 1 marks a free freedom and is the default; the loop over the eliminated lists sets 0
  // where a constraint holds the freedom.
  for (I32 d = 1; d <= 6 * NBDY; ++d) msc(d) = 1;
  // One entry more than there are bodies, so that the freedoms of body b run from entry b to entry
  // b + 1 less 1. Two bodies give 1, 7, 13.
  for (I32 b = 1; b <= NBDY + 1; ++b) mpndof(b) = 6 * (b - 1) + 1;
  I32 k = 0;
  for (I32 b = 1; b <= NBDY; ++b) {
    const View1<const I32> elim = sysdb::record(View1<const I32>(IELDOF), b, da::kEliminatedWords);
    const I32 n = elim(1);
    if (n < 1 || n > 6) continue;
    // Running through the freedoms in order, and not through the list, numbers the constraints by
    // ascending freedom however the list is ordered, and makes one constraint of a freedom listed
    // twice.
    for (I32 d = 1; d <= 6; ++d) {
      if (std::find(elim.begin() + 1, elim.begin() + 1 + n, d) == elim.begin() + 1 + n) continue;
      const I32 dof = 6 * (b - 1) + d;
      msc(dof) = 0;
      ++k;
      // Each constraint holds a single entry: the freedom itself with the prescribed value 0. Its
      // start in MCEQDF therefore equals its own number.
      mpmceq(k) = k;
      mceqdf(k) = dof;
      tceq(k) = 0.0;
    }
  }
  // Closing start, one past the last entry, needed to find where the last constraint ends.
  mpmceq(NCEQ + 1) = NCEQ + 1;
}

// Packs the dense matrices and vectors of the systems one after another, with 1-based starts.
// Systems of 2 and 1 bodies, starts (1, 3, 4), have sizes 12 and 6: matrices begin at 1 and 145,
// vectors at 1 and 13, and the lengths are LBM = 180 and LBF = 18.
void BUILD_IPBMBF(std::span<const I32> MPELND, std::span<I32> IPBMBF, I32 NBDSYS, I32& LBM,
                  I32& LBF) {
  const View1<const I32> start(MPELND);
  const Matrix1<I32> ip(IPBMBF.data(), 3, NBDSYS);
  I32 pm = 1, pf = 1;
  for (I32 e = 1; e <= NBDSYS; ++e) {
    const I32 n = 6 * (start(e + 1) - start(e));
    ip(1, e) = pm;
    ip(2, e) = pf;
    ip(3, e) = n;
    pm += n * n;
    pf += n;
  }
  LBM = pm - 1;
  LBF = pf - 1;
}

// The order of the steps matters: the group sizes are needed to create the first arrays, the
// numbering to size the system matrix, and IPBMBF to size BM and BF. A failure returns at once and
// leaves the arrays created so far in place.
void GEN_EQAMS(std::span<I32> IWA, I32 LPU, I32& ierr) {
  // Updated before each array is created, so the failure label names the array being worked on; it
  // is still 0 if the grouping itself fails.
  I32 last = 0;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("GEN_EQAMS", last, LPU, ierr);
  };
  const auto isys = layout::record_view(sysdb::isys::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  const I32 nbdy = isys(sy::NBDY);
  const I32 ncpl = isys(sy::NHCPL);
  const I32 kind = ncpl <= 0 ? 1 : 2;
  // The coupling matrix is only looked up when couplings exist. The empty span is also the signal
  // by which BUILD_EQAMS recognises the uncoupled case.
  const std::span<const I32> iconbd =
      ncpl > 0 ? dms::array_view<I32>(IWA, ip::KHCMAT).span(1, nbdy * nbdy)
               : std::span<const I32>{};
  const std::span<const I32> ieldof =
      dms::array_view<I32>(IWA, ip::MOELIM).span(1, da::kEliminatedWords * nbdy);
  I32 nnenod = 0, nbdsys = 0, maxel = 0, nceq = 0;
  GET_NNENOD(nbdy, ncpl, iconbd, nnenod, nbdsys, maxel, LPU, status);
  if (status < 0) return fail();
  GET_NCEQ(ieldof, nbdy, nceq);

  // Defines array `number` of n elements (at least 1) of nwpe words, zeroed.
  const auto define = [&](I32 number, std::int64_t n, I32 nwpe) {
    last = number;
    I32 iptr = 0;
    const I32 count = static_cast<I32>(std::max<std::int64_t>(n, 1));
    DEFAL1(IWA, number, count, nwpe, iptr, number, status);
    if (status < 0) return false;
    if (nwpe == 1) {
      const View1<I32> a = dms::array_view<I32>(IWA, number);
      IZERO(a.all(), a.size());
    } else {
      const View1<double> a = dms::array_view<double>(IWA, number);
      DZERO(a.all(), a.size(), 1);
    }
    return true;
  };
  const I32 ndof = 6 * nbdy;
  // The chain stops at the first failure, so later arrays are not attempted and the label keeps
  // the number of the one that failed.
  if (!define(da::kEqControl, 50, 1) || !define(da::kSystemStart, nbdsys + 1, 1) ||
      !define(da::kMnpc, nnenod, 1) || !define(da::kDofStatus, ndof, 1) ||
      !define(da::kFirstDof, nbdy + 1, 1) || !define(da::kCeqStart, nceq + 1, 1) ||
      !define(da::kCeqDof, nceq, 1) || !define(da::kCeqValue, nceq, 2) ||
      !define(da::kEquationOfDof, ndof, 1)) {
    return fail();
  }
  const auto mpar = layout::record_view(mpar::kLayout, dms::array_view<I32>(IWA, da::kEqControl));
  BUILD_EQAMS(
      nbdy, nbdsys, iconbd, ieldof, nnenod, nceq, mpar.words().all(),
      dms::array_view<I32>(IWA, da::kSystemStart).all(), dms::array_view<I32>(IWA, da::kMnpc).all(),
      dms::array_view<I32>(IWA, da::kDofStatus).all(),
      dms::array_view<I32>(IWA, da::kFirstDof).all(),
      dms::array_view<I32>(IWA, da::kCeqStart).all(), dms::array_view<I32>(IWA, da::kCeqDof).all(),
      dms::array_view<double>(IWA, da::kCeqValue).all(), LPU, status);
  if (status < 0) return fail();

  // Created before the preparation below, which needs the node numbers and requires that nothing
  // else be placed behind the last array until its own words are claimed.
  if (!define(da::kElementWork, maxel, 1) || !define(da::kNodeNumbers, nbdy, 1)) return fail();
  const View1<I32> nodes = dms::array_view<I32>(IWA, da::kNodeNumbers);
  // Identity numbering: the nodes of the assembly are the bodies themselves.
  for (I32 b = 1; b <= nbdy; ++b) nodes(b) = b;
  I32 assembly_length = 1;
  if (ndof == nceq) {
    // Every freedom eliminated: no equations to number.
    FAKE_MPRASS(mpar.words().all(), ndof, dms::array_view<I32>(IWA, da::kEquationOfDof).all());
    if (!define(da::kAssemblyWork, 1, 1)) return fail();
  } else {
    // The preparation works in the free space behind the last array; array 702 then takes the
    // words it used, where it left them.
    const I32 free = DMSGET(IWA, dms::kPointers, dms::kFreePointer.position());
    const I32 nwiwa = DMSGET(IWA, dms::kPointers, dms::kWorkSize.position());
    last = da::kAssemblyWork;
    // With no free word left the length below would be zero or negative.
    if (free < 1 || free > nwiwa) return fail();
    I32 length = nwiwa - free + 1;
    const std::span<I32> space = View1<I32>(IWA).span(free, length);
    // On entry length is the space offered, afterwards the space to claim. The results stay where
    // they were written, at the start of the free space.
    MPRASS(kind, space, length, nodes.all(), dms::array_view<I32>(IWA, da::kFirstDof).all(),
           dms::array_view<I32>(IWA, da::kSystemStart).all(),
           dms::array_view<I32>(IWA, da::kMnpc).all(),
           dms::array_view<I32>(IWA, da::kDofStatus).all(),
           dms::array_view<I32>(IWA, da::kCeqStart).all(),
           dms::array_view<I32>(IWA, da::kCeqDof).all(), mpar.words().all(),
           dms::array_view<I32>(IWA, da::kEquationOfDof).all(), LPU, status);
    if (status < 0) return fail();
    I32 iptr = 0;
    // Claimed directly and not through define, which would zero the words and wipe out what the
    // preparation has just written there.
    DEFAL1(IWA, da::kAssemblyWork, std::max(length, 1), 1, iptr, da::kAssemblyWork, status);
    // The array must begin exactly at the first word the preparation used; at any other place its
    // view would miss the stored results.
    if (status < 0 || iptr != free) return fail();
    assembly_length = length;
  }
  // Read only here because BUILD_EQAMS does not set them: the numbering step of either branch
  // comes first.
  const I32 neq = mpar(mpar::kNeq), lsm = mpar(mpar::kLsm);
  // The sparse factorisation's real work may exceed the matrix.
  I32 lwork = lsm;
  // The required length sits in a record nested inside the assembly work, reached through a start
  // stored in its leading record. With every freedom eliminated that array is a single zeroed word
  // and holds no such record, hence the second condition.
  if (kind == 2 && ndof != nceq) {
    const View1<I32> work = dms::array_view<I32>(IWA, da::kAssemblyWork);
    const I32 mspar_start = layout::record_view(mspra::kLayout, work)(mspra::kMspar);
    lwork = std::max(lwork,
                     layout::record_view(mspar::kLayout, work.from(mspar_start))(mspar::kLrwork));
  }
  if (!define(da::kSystemMatrix, lsm, 2) || !define(da::kSolverWork, lwork, 2) ||
      !define(da::kRightHandSide, neq, 2) || !define(da::IPBMBF, 3 * nbdsys, 1)) {
    return fail();
  }
  I32 lbm = 0, lbf = 0;
  // Must precede the creation of BM and BF, which take their lengths from it.
  BUILD_IPBMBF(dms::array_view<I32>(IWA, da::kSystemStart).all(),
               dms::array_view<I32>(IWA, da::IPBMBF).all(), nbdsys, lbm, lbf);
  // Per body, 18 words are three force parts of six components, which BSMATR adds up, and 36 words
  // are a 6 x 6 matrix. The products are formed in 64 bits.
  if (!define(da::BM, lbm, 2) || !define(da::BF, lbf, 2) ||
      !define(da::kForceParts, 18 * static_cast<std::int64_t>(nbdy), 2) ||
      !define(da::kForceMatrix, 36 * static_cast<std::int64_t>(nbdy), 2) ||
      !define(da::ACCLOC, ndof, 2)) {
    return fail();
  }
  // Written last, so a failed layout leaves these words as they were. EQSOLVE reads the solver
  // kind from here.
  const auto sizes = layout::record_view(sysdb::isys::kLayout, dms::array_view<I32>(IWA, ip::ISYS));
  sizes(da::isys::kLengthBm) = lbm;
  sizes(da::isys::kLengthBf) = lbf;
  sizes(da::isys::kMnpcEntries) = nnenod;
  sizes(da::isys::kConstraintEqs) = nceq;
  sizes(da::isys::kLargestElement) = maxel;
  sizes(da::isys::kAssemblyLength) = assembly_length;
  sizes(da::isys::kSolverKind) = kind;
}

// N must be 6 times the number of members, and EV and EM must hold N and N x N values. Member i of
// the list owns rows and columns 6 (i - 1) + 1 to 6 i.
void BSMATR(I32 MATFLG, I32 MODULE, I32 N, const BodySystemData& sys, std::span<double> EV,
            std::span<double> EM, I32 LPU, I32& ierr) {
  // Every pair of one system is either coupled or gets zero blocks: nothing here can fail.
  (void)LPU;
  (void)ierr;
  const View1<const I32> members(sys.members), kbdy(sys.kbdy), iconbd(sys.iconbd);
  const View1<const double> parts(sys.parts), rot(sys.rotations);
  const View1<const float> bodmas(sys.bodmas), rhcpl(sys.rhcpl);
  const View1<double> ev(EV);
  const Matrix1<double> em(EM.data(), N, N);
  const I32 k = N / 6;
  for (I32 i = 1; i <= N; ++i) ev(i) = 0.0;
  // The zeros are part of the result: uncoupled pairs and the rotational part of a
  // translations-only body are never written below. With MATFLG 0 the matrix keeps the contents of
  // an earlier call.
  if (MATFLG != 0) std::fill(EM.begin(), EM.begin() + static_cast<std::ptrdiff_t>(N) * N, 0.0);
  for (I32 i = 1; i <= k; ++i) {
    const I32 b = members(i);
    const bool translations_only = sysdb::record(sysdb::kbdy::kLayout, kbdy, b, sys.nikbdy)(
                                       sysdb::kbdy::IBDTYP) == sysdb::body_type::kSmallVolume3Dof;
    // For a translations-only body the force components 4 to 6 are not read, and its vector
    // entries stay 0.
    const I32 ndofs = translations_only ? 3 : 6;
    const View1<const double> f = sysdb::record(parts, b, 18);
    for (I32 d = 1; d <= ndofs; ++d) ev(6 * (i - 1) + d) = f(d) + f(d + 6) + f(d + 12);
    if (MATFLG == 0) continue;
    const auto masses = sysdb::record(mass_record::kLayout, bodmas, b, mass_record::kWords);
    const View1<const float> structural =
        masses.part(mass_record::kStructural, mass_record::kMatrixWords);
    const View1<const float> added = masses.part(mass_record::kAdded, mass_record::kMatrixWords);
    // Block by block, each by columns.
    const I32 blocks = ndofs / 3;
    for (I32 bc = 0; bc < blocks; ++bc) {
      for (I32 br = 0; br < blocks; ++br) {
        for (I32 c = 1; c <= 3; ++c) {
          for (I32 r = 1; r <= 3; ++r) {
            // The record index comes from the layout's own function and counts from 0, the view
            // from 1.
            const I32 p = mass_record::element(3 * br + r, 3 * bc + c) + 1;
            // Added in single precision and widened afterwards; widening first could change the
            // last digits of the matrix.
            const float sum = structural(p) + added(p);
            em(6 * (i - 1) + 3 * br + r, 6 * (i - 1) + 3 * bc + c) = static_cast<double>(sum);
          }
        }
      }
    }
    // Each pair is visited once, from the member that comes first in the list, and both of its
    // blocks are filled together.
    for (I32 j = i + 1; j <= k; ++j) {
      const I32 other = members(j);
      const I32 cpl = coupling_of(iconbd, sys.nbdy, b, other);
      // Members of one system that no coupling joins directly have no coupled added mass.
      if (cpl < 1) continue;
      const auto rec =
          sysdb::record(sysdb::khcpl::kLayout, View1<const I32>(sys.khcpl), cpl, sys.nikhcp);
      const View1<const float> values =
          rhcpl.subview(rec(sysdb::khcpl::kRealStart), column_matrix::kWords);
      std::array<double, 36> c_s{};
      const Matrix1<double> cm(c_s, 6, 6);
      // Row r of cm is column r of the stored matrix.
      for (I32 r = 1; r <= 6; ++r) {
        for (I32 c = 1; c <= 6; ++c) cm(r, c) = values(column_matrix::element(c, r) + 1);
      }
      // Turns the 6 x 6 in place: cm is a view of the same storage, so the copy below picks up the
      // turned values. The matrices come from places 10 to 18 of each body's pair, which SYMATR
      // fills in the dynamic program only.
      if (MODULE == program_module::kDynamic) {
        MBFIX2(sysdb::record(rot, b, 18).span(10, 9), c_s,
               sysdb::record(rot, other, 18).span(10, 9));
      }
      for (I32 c = 1; c <= 6; ++c) {
        for (I32 r = 1; r <= 6; ++r) {
          // The second assignment writes the transpose, which keeps the matrix symmetric. For i =
          // 1 and j = 2, cm(1, 2) goes to em(1, 8) and em(8, 1).
          em(6 * (i - 1) + r, 6 * (j - 1) + c) = cm(r, c);
          em(6 * (j - 1) + c, 6 * (i - 1) + r) = cm(r, c);
        }
      }
    }
  }
}

// Rotations must be ready before the coupled masses are turned, and all force sums before BSMATR
// adds up their parts, hence separate loops over bodies and systems.
void SYMATR(const EvaluationContext& ctx, I32 MATFLG, I32& ierr) {
  const std::span<I32> iwa = ctx.iwa;
  I32 label = ctx.module == program_module::kStatic ? 1000 : 960;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("SYMATR", label, ctx.lpu, ierr);
  };
  // Checked before any view is taken, so a wrong module changes no array.
  if (ctx.module != program_module::kStatic && ctx.module != program_module::kDynamic) {
    say(ctx.lpu, Line().x(5).a("ERROR IN MODULE PARAMETER, MODULE = ").i(ctx.module, 5).str());
    say(ctx.lpu, Line().x(5).a("MODULE = 2 OR = 3 ONLY").str());
    label = 0;
    return fail();
  }
  const RunViewsOf views(ctx.views, iwa);
  const RunViews& a = *views;
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<I32>(a.isys));
  const I32 nbdy = isys(sy::NBDY);
  const View1<const double> state = a.state;
  const View1<double> rot = a.rotations;
  if (ctx.module == program_module::kDynamic) {
    const View1<const float> posini = a.posini;
    for (I32 b = 1; b <= nbdy; ++b) {
      const bs::Record<const double> s = sysdb::record(bs::kLayout, state, b, bs::kWords);
      const View1<double> pair = sysdb::record(rot, b, 18);
      // Heading is measured from the body's initial yaw: a body that starts at yaw 0.5 and now
      // stands at 0.7 is turned by 0.2.
      const double yaw0 = sysdb::record(posini, b, 6)(6);
      const std::array<double, 3> with_yaw = {s(bs::kRoll), s(bs::kPitch), s(bs::kYaw) - yaw0};
      // The second matrix is that of the same roll and pitch without yaw.
      D_TRAMAT_LEVEL(with_yaw, pair.span(1, 9), pair.span(10, 9));
    }
  }
  const ForceSum sum = ctx.module == program_module::kDynamic ? force_sum_hooks().FORES
                                                              : force_sum_hooks().FORESS;
  const View1<double> parts = a.parts;
  const View1<double> widened = a.widened;
  I32 status = 0;
  for (I32 b = 1; b <= nbdy; ++b) {
    std::array<float, 36> matrix{};
    const View1<double> p = sysdb::record(parts, b, 18);
    // Zeroed on every evaluation, since BSMATR adds all three parts and anything the hook does not
    // write must count as nothing.
    std::fill(p.begin(), p.end(), 0.0);
    sum(ctx, b, p.all(), matrix, status);
    if (status < 0) return fail();
    // Converts the hook's single-precision matrix to double.
    std::copy(matrix.begin(), matrix.end(), sysdb::record(widened, b, 36).begin());
  }

  // From here on a failure belongs to the element stage, whichever program is running.
  label = 1000;
  const RunViews& systems = a;
  const View1<const I32> start = systems.system_start;
  const View1<const I32> mnpc = systems.mnpc;
  const Matrix1<const I32> ipbmbf(systems.ipbmbf.data(), 3, start.size() - 1);
  const View1<double> bm = systems.bm, bf = systems.bf;
  BodySystemData sys;
  sys.kbdy = systems.kbdy.all();
  sys.nikbdy = isys(sy::NIKBDY);
  sys.nbdy = nbdy;
  sys.rotations = rot.all();
  sys.bodmas = systems.bodmas.all();
  sys.parts = parts.all();
  // Without couplings these spans stay empty. Each system then has one member, so BSMATR has no
  // pair to look up and does not read them.
  if (isys(sy::NHCPL) > 0) {
    sys.iconbd = dms::array_view<I32>(iwa, ip::KHCMAT).all();
    sys.khcpl = dms::array_view<I32>(iwa, ip::KHCPL).all();
    sys.nikhcp = isys(sy::NIKHCPL);
    sys.rhcpl = dms::array_view<float>(iwa, ip::RHCPL).all();
  }
  const I32 nbdsys = start.size() - 1;
  for (I32 e = 1; e <= nbdsys; ++e) {
    const I32 n = ipbmbf(3, e);
    // Only the member list changes from system to system; the rest of the record is shared by all
    // of them.
    sys.members = mnpc.span(start(e), start(e + 1) - start(e));
    BSMATR(MATFLG, ctx.module, n, sys, bf.span(ipbmbf(2, e), n),
           bm.span(ipbmbf(1, e), n * n), ctx.lpu, status);
    if (status < 0) return fail();
  }
  // Comes after the loop because BSMATR clears and refills its vectors and matrices, which would
  // wipe out anything put there earlier.
  ARTSTR(2, ctx.time, iwa, ctx.lpu, status);
  if (status < 0) return fail();
}

void EQSOLVE(const RunViews& V, I32 MATFLG, I32 LPU, I32& ierr) {
  I32 label = 2000;
  I32 status = 0;
  const auto fail = [&] {
    ierr = -1;
    ERRMES("EQSOLVE", label, LPU, ierr);
  };
  const RunViews& a = V;
  const auto isys = layout::record_view(sysdb::isys::kLayout, View1<I32>(a.isys));
  const I32 nbdy = isys(sy::NBDY), kind = isys(da::isys::kSolverKind);
  const auto mpar = layout::record_view(mpar::kLayout, View1<const I32>(a.mpar));
  const I32 neq = mpar(mpar::kNeq), lsm = mpar(mpar::kLsm);
  const View1<double> sm = a.sm;
  const View1<double> sv = a.sv;
  const std::span<const I32> mpndof = a.mpndof.all(), meqdof = a.meqdof.all(),
                             mpelnd = a.system_start.all();
  const std::span<const I32> melnod = a.mnpc.all(), mpmceq = a.mpmceq.all(),
                             mceqdf = a.mceqdf.all();
  const std::span<const double> tceq = a.tceq.all();
  // With no equations there is nothing to assemble or solve, but the expansion below still runs
  // and sets the accelerations.
  if (neq > 0) {
    // 10 to the power -(5 p) / 8 with p the significant digits of a double: 1e-9. A constant of
    // the machine, worked out once.
    static const double pivot_tolerance =
        std::pow(10.0, -static_cast<double>((5 * ISETMC(mc::kDoubleDigits)) / 8));
    std::array<double, 3> tol = {pivot_tolerance, 0.0, 0.0};
    // With MATFLG 0 the stored matrix is left as the previous call left it, and only the
    // right-hand side is rebuilt.
    if (MATFLG != 0) std::fill(sm.begin(), sm.begin() + lsm, 0.0);
    std::fill(sv.begin(), sv.begin() + neq, 0.0);
    const Matrix1<const I32> ipbmbf(a.ipbmbf.data(), 3, mpar(mpar::kNel));
    const View1<const double> bm = a.bm, bf = a.bf;
    const std::span<I32> work = a.assembly_work.all();
    const std::span<I32> elwork = a.element_work.all();
    for (I32 e = 1; e <= mpar(mpar::kNel); ++e) {
      const I32 n = ipbmbf(3, e);
      // The matrix step receives the right-hand side as well, which is why that is cleared before
      // the loop and not after it.
      if (MATFLG != 0) {
        MADDEM(kind, bm.span(ipbmbf(1, e), n * n), tceq, mpar.words().all(), mpndof, meqdof, mpelnd,
               melnod, mpmceq, mceqdf, work, e, n, LPU, 0, sm.all(), sv.all(), status);
        if (status < 0) return fail();
      }
      // Runs for either MATFLG. The work array has room for n because GEN_EQAMS sized it by the
      // largest system.
      ADDEV(bf.span(ipbmbf(2, e), n), tceq, mpar.words().all(), mpndof, meqdof, mpelnd, melnod,
            mpmceq, mceqdf, e, n, LPU, sv.all(), elwork.first(static_cast<std::size_t>(n)), status);
      if (status < 0) return fail();
    }
    // Separates failures of the solve from those of the assembly, which use 2000.
    label = 2500;
    I32 ieq = 0, npiv = 0;
    // The determinant is not used here: the solve skips it (its pivot check stays).
    MSOLVE(kind, 3, work, ieq, sm.all(), sv.all(), a.solver_work.all(), tol, neq, neq, 1, npiv, LPU,
           status);
    if (status < 0) return fail();
  }
  const View1<double> accloc = a.accloc;
  // Goes from the equations to six values per body, with MEQDOF telling where each freedom finds
  // its value.
  REXPAN(6 * nbdy, 0, accloc.all(), sv.all(), 0, meqdof, tceq);

  label = 3200;
  const View1<const I32> motmod = a.motmod;
  const View1<const double> statew = a.statew;
  const View1<const double> bodtra = a.bodtra;
  const View1<const double> velloc = a.velloc;
  const View1<double> accglb = a.accglb;
  for (I32 b = 1; b <= nbdy; ++b) {
    const View1<const double> acc = sysdb::record(View1<const double>(accloc), b, 6);
    const View1<double> g = sysdb::record(accglb, b, 6);
    const std::span<double> translation = g.span(1, 3);
    std::copy(acc.begin(), acc.begin() + 3, translation.begin());
    // Turns the copied translation in place, so ACCLOC keeps the body-axis values.
    TV3(translation, sysdb::record(bodtra, b, 9).all());
    // For any other mode the three rotational entries of ACCGLB are not written here.
    if (motmod(b) == 1) {
      const bs::Record<const double> s = sysdb::record(bs::kLayout, statew, b, bs::kWords);
      // Euler-angle accelerations are not just turned angular accelerations: the relation depends
      // on roll and pitch, so its change in time brings in their rates and the angular velocity.
      TRDDEU(s.span(bs::kRoll, 3), sysdb::record(velloc, b, 6).span(4, 3), acc.span(4, 3), s.span(bs::kRollRate, 2),
             g.span(4, 3));
    }
  }
}

}  // namespace orva
