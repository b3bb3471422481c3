/*
 * Finds the equilibrium of a cable model at one load level by Newton iteration, with the equations
 * held either as a band or as a skyline. The two entry points pack their long argument lists into
 * a CableProblem and a storage object, and cable_newton runs the same loop over either. Each pass
 * rebuilds loads, matrix and residual from the present coordinates, solves, and moves the
 * coordinates. The vector r changes meaning on the way: out-of-balance forces before the solution,
 * displacement increments after it. Coordinates, end forces, loads, status and iteration count go
 * back through the caller's own storage.
 */
#include "lines/cable_fe_solver.h"

#include <array>
#include <string_view>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/band_equations.h"
#include "lines/cable_contact.h"
#include "lines/cable_element.h"
#include "lines/cable_result_print.h"
#include "lines/cable_skyline.h"
#include "lines/cable_vectors.h"
#include "lines/convergence_control.h"
#include "numerics/vector_helpers.h"
#include "solvers/skyline_solver.h"

namespace orva {
namespace {

// Handed to both the band and the skyline solver.
constexpr double kPivotTolerance = 5.0e-10;

void say(std::int32_t iunit, std::string_view text) { write_line(iunit, text); }

// What both storages share: the model, the iteration control and the results.
struct CableProblem {
  // Both entry points fill these members by position. Neighbours often share a type, so a changed
  // order here must be repeated in both lists, or values swap without a compile error.
  std::int32_t iprint, nel, lrec, ncur;
  std::span<const std::int32_t> icrsmt;
  std::int32_t neq;
  std::span<const float> crs, ea, eleng, cuxvel, cuyvel, cuzvel, curlev;
  std::int32_t icurty;
  std::span<double> x;
  float acc;
  std::int32_t inorm;
  float tol;
  std::int32_t iastif, ipred;
  float cofac, vafac, pred;
  // A reference, so a value computed in the first iteration is kept for the later ones and
  // returned to the caller. It can be written although the problem is passed as const, as can
  // maxit and ierr.
  float& astif;
  std::int32_t iloadm;
  std::span<std::int32_t> ibflag;
  float fload;
  // In: the iteration limit, where zero or less asks for one assembly without a solution. Out: the
  // number of completed assemblies. It is written only on the way out, so the loop can read the
  // caller's limit throughout.
  std::int32_t& maxit;
  std::int32_t icon, ndof, ibot;
  std::span<const float> bottom;
  std::int32_t nnod, nspri;
  std::span<const std::int32_t> spring, sprtyp;
  std::span<const double> sprtab;
  std::span<double> r, fel;
  std::span<float> q;
  std::int32_t istart;
  std::span<const double> start;
  std::int32_t idump;
  std::int32_t& ierr;
  std::int32_t iunit;
};

// Band storage: elements by CABSK3, contact, springs, forces and bodies, solution by DBANGAU.
struct BandStorage {
  std::span<const std::int32_t> inod, eqn;
  std::int32_t nelem;
  std::int32_t mband;
  std::int32_t nbody, nforc;
  std::span<const std::int32_t> fdof;
  std::span<const double> force;
  std::span<const std::int32_t> body;
  std::span<const float> btypes;
  std::span<double> band;
  double an = 0, bn = 0, cn = 0, d = 0, bostif = 0;
  static constexpr std::string_view kName = "BCAFE3";
  std::span<const std::int32_t> element_nodes() const { return inod; }

  // The band must hold every element's equations.
  bool check(const CableProblem& p) const {
    // BANSYS works out the half bandwidth the mesh needs from two nodes and six equations per
    // element. With no equations there is nothing to store and any mband passes.
    std::int32_t mesh_band = 0;
    BANSYS(inod, nelem, eqn, 2, 6, mesh_band);
    if (p.neq <= 0 || mband >= mesh_band) return true;
    cable_error_heading(p.iunit, kName);
    say(p.iunit,
        Line().a("     Semi-bandwidth ").i(mband, 8).a(" below the mesh's ").i(mesh_band, 8).str());
    return false;
  }
  void prepare(const CableProblem& p) {
    if (p.ibot <= 0) return;
    const View1<const float> b(p.bottom);
    an = b(4);
    bn = b(5);
    cn = b(6);
    // The bottom is a plane through the point b(1..3) with normal b(4..6), written as an*x + bn*y
    // + cn*z + d = 0. Point (0, 0, -100) with normal (0, 0, 1) gives d = 100, and a node at z =
    // -100 then yields 0.
    d = -(an * b(1) + bn * b(2) + cn * b(3));
    bostif = b(7);
  }
  void zero(const CableProblem& p) { DZERO(band, p.neq * mband, 1); }
  bool load_modification(const CableProblem& p) {
    // Scales p.q in place and adds the removed share to p.r, so both must be fresh in each pass.
    // Applied twice to the same loads, a share of 0.25 would become 0.0625.
    LOADMOD(nelem, inod, p.fload, p.ibflag, eqn, p.eleng, p.r, p.q);
    return true;
  }
  bool elements(const CableProblem& p) {
    // Stands in for the element matrices, which the switch 0 in the call below turns off.
    // Stiffness, residual and end forces are on.
    std::array<double, 1> no_matrices{};
    CABSK3(1, 1, 1, 0, nelem, p.eleng, p.icrsmt, p.ea, p.neq, p.q, inod, p.x, p.acc, eqn, band, p.r,
           p.fel, no_matrices, p.iunit, p.ierr);
    return p.ierr == 0;
  }
  // Takes the first neq entries of the band, so it relies on the diagonal being stored there. The
  // same holds for add_diagonal.
  double mean_diagonal(const CableProblem& p) const { return DAVVEC(band, p.neq); }
  void add_diagonal(const CableProblem& p, double s) { DADSVEC(p.neq, band, s); }
  bool nodal_terms(const CableProblem& p) {
    // The same test on ibot guards prepare, so the plane has been set whenever it is used here.
    if (p.ibot > 0) BOTCONT(p.nnod, p.neq, eqn, p.x, an, bn, cn, d, bostif, band, p.r);
    if (p.nspri > 0) SPRISK(p.nspri, p.spring, p.sprtyp, p.sprtab, p.neq, p.x, eqn, band, p.r);
    if (nforc > 0) DADFO(eqn, fdof, force, nforc, p.r);
    if (nbody > 0)
      ABODY3(p.x, p.cuxvel, p.cuyvel, p.cuzvel, p.curlev, p.ncur, p.icurty, eqn, nbody, body,
             btypes, p.r);
    // None of these calls receives p.ierr, so there is no failure to pass on.
    return true;
  }
  bool solve(const CableProblem& p) {
    std::int32_t mode = 2;
    // The solution replaces the right-hand side in p.r, from which update then moves the
    // coordinates.
    DBANGAU(band, p.r, kPivotTolerance, p.neq, mband, 1, p.iunit, mode, p.ierr);
    return p.ierr == 0;
  }
  void update(const CableProblem& p) { DUPCO(p.ndof, eqn, p.x, p.r); }
};

// Skyline storage of the line system's finite-element model: springs and bottom contact on its
// one-node elements, solution by SKYSOL. Specified forces and bodies are not part of it.
struct SkylineStorage {
  SkylineModel model;
  // The loops over cable elements run to this nelem, while the printing in cable_newton uses
  // p.nel.
  std::int32_t nelem, lsky, nbotel;
  std::span<const std::int32_t> botel;
  std::span<double> sm;
  static constexpr std::string_view kName = "BCAFE3_2";
  // The cable elements come first in MNPC, two nodes each.
  std::span<const std::int32_t> element_nodes() const { return model.mnpc; }

  bool check(const CableProblem&) const { return true; }
  // BOTCONT_2 receives p.bottom itself, so no plane has to be worked out beforehand.
  void prepare(const CableProblem&) {}
  void zero(const CableProblem&) { DZERO(sm, lsky, 1); }
  bool load_modification(const CableProblem& p) {
    LOADMOD_2(nelem, p.fload, p.ibflag, p.eleng, model, p.r, p.q, p.iunit, p.ierr);
    return p.ierr == 0;
  }
  bool elements(const CableProblem& p) {
    std::array<double, 1> no_matrices{};
    CABSK3_2(1, 1, 1, 0, nelem, p.eleng, p.icrsmt, p.ea, p.q, model, p.x, p.acc, sm, p.r, p.fel,
             no_matrices, p.iunit, p.ierr);
    return p.ierr == 0;
  }
  double mean_diagonal(const CableProblem& p) const { return DAVVEC_SKY(model.msky, sm, p.neq, 0); }
  void add_diagonal(const CableProblem& p, double s) { DADSVEC_SKY(model.msky, sm, p.neq, 0, s); }
  bool nodal_terms(const CableProblem& p) {
    if (p.ibot > 0) {
      BOTCONT_2(nbotel, botel, p.bottom, sm, p.r, p.x, model, p.nnod, p.iunit, p.ierr);
      // Tested before the springs are added, so that the call for them cannot replace the status
      // of a failed contact.
      if (p.ierr != 0) return false;
    }
    if (p.nspri > 0) {
      SPRISK_2(p.nspri, p.spring, p.sprtyp, p.sprtab, sm, p.r, p.x, model, p.nnod, p.iunit, p.ierr);
      if (p.ierr != 0) return false;
    }
    return true;
  }
  bool solve(const CableProblem& p) {
    std::int32_t npiv = 0;
    SKYSOL(sm, p.r, model.msky, kPivotTolerance, p.neq, p.neq, 1, p.iunit, 3, npiv, p.ierr);
    return p.ierr == 0;
  }
  void update(const CableProblem& p) { DUPCO_2(p.ndof, model.meqdof, p.x, p.r); }
};

void iteration_line(std::int32_t iunit, std::int32_t it, double fnorm, double dnorm) {
  say(iunit, Line()
                 .a("     IT=")
                 .i(it, 3)
                 .a(" Fnorm = ")
                 .e(fnorm, 11, 4)
                 .a(" Dnorm = ")
                 .e(dnorm, 11, 4)
                 .str());
}

// The accuracy printed is the norm chosen by icon, the same one that was compared with the
// tolerance.
void not_converged(const CableProblem& p, std::string_view routine, std::int32_t count,
                   double accuracy) {
  say(p.iunit, "");
  say(p.iunit, Line().a("     ** Warning from routine ").a(routine).a(" **").str());
  say(p.iunit, "");
  say(p.iunit, Line().a("     Number of iterations ........: ").i(count, 5).str());
  say(p.iunit, Line().a("     Specified tolerance..........: ").e(p.tol, 11, 4).str());
  say(p.iunit, Line().a("     Obtained accuracy............: ").e(accuracy, 11, 4).str());
}

// Ends a failed call: status -1, the assemblies counted so far, and the heading when printing.
void fail(const CableProblem& p, std::string_view routine, std::int32_t count) {
  p.ierr = -1;
  p.maxit = count;
  // The status is set in any case; iprint governs only the heading.
  if (p.iprint >= 1) cable_error_heading(p.iunit, routine);
}

// The Newton iteration at one load level over either storage.
template <class Storage>
void cable_newton(const CableProblem& p, Storage& s) {
  p.ierr = 0;
  if (p.idump > 0) {
    // No caller asks for the iteration dump, and the unit table holds no unformatted
    // sequential files to write it to.
    p.ierr = -1;
    // No assembly has been made yet, so the count returned is zero.
    p.maxit = 0;
    cable_error_heading(p.iunit, Storage::kName);
    say(p.iunit, Line().a("     Iteration dump not available on unit ").i(p.idump, 5).str());
    return;
  }
  if (!s.check(p)) {
    p.ierr = -1;
    p.maxit = 0;
    return;
  }
  s.prepare(p);
  // At least one pass is made even for a limit of zero or less, because the assembly-only call
  // returns from inside the loop.
  const std::int32_t limit = p.maxit > 1 ? p.maxit : 1;
  std::int32_t count = 0;
  double tested = 0.0;
  for (std::int32_t it = 1;; ++it) {
    // r still holds the increments of the previous pass, so it is reset each time, to the given
    // start vector or to zero, before loads are added.
    if (p.istart == 1)
      DATODA(p.start, p.r, p.neq);
    else
      DZERO(p.r, p.neq, 1);
    // The matrix is cleared too, since the last solution has worked on it and the assembly adds to
    // what it finds.
    s.zero(p);
    // Computed anew from the moved coordinates. This must come before the load modification, which
    // changes q, and before the elements, which take their load from it.
    STALO3(s.nelem, p.icrsmt, p.x, p.cuxvel, p.cuyvel, p.cuzvel, p.curlev, p.ncur, p.icurty, p.crs,
           p.lrec, s.element_nodes(), p.q);
    if ((p.iloadm == 1 || p.ibot > 1) && !s.load_modification(p))
      return fail(p, Storage::kName, count);
    if (!s.elements(p)) return fail(p, Storage::kName, count);
    // With every freedom fixed there is nothing to solve: the loads and element end forces are
    // done, and the call ends with a count of zero.
    if (p.neq == 0) {
      p.maxit = 0;
      return;
    }
    if (p.iastif == 1) {
      // The mean is taken before contact and springs are added, so it reflects the cable elements
      // alone. A positive value from the caller is used as it is.
      if (it == 1 && p.astif <= 0.0f) p.astif = static_cast<float>(s.mean_diagonal(p));
      s.add_diagonal(p, DCOASP(p.cofac, p.vafac, p.pred, p.ipred, it, p.maxit, p.astif));
    }
    if (!s.nodal_terms(p)) return fail(p, Storage::kName, count);
    // Counted before the solution: a failure in the elements of the third pass returns 2, one in
    // its solver returns 3.
    ++count;
    // Assembly only: r keeps the residual, the matrix is left unsolved, the coordinates do not
    // move, and maxit returns as 1.
    if (p.maxit <= 0) {
      p.maxit = count;
      return;
    }
    // Must be taken before the solution, which overwrites r; the norm taken after it measures the
    // increments.
    const double fnorm = DVNORM(p.r, p.neq, p.inorm);
    if (!s.solve(p)) return fail(p, Storage::kName, count);
    const double dnorm = DVNORM(p.r, p.neq, p.inorm);
    s.update(p);
    if (p.iprint >= 1) iteration_line(p.iunit, it, fnorm, dnorm);
    // The coordinates printed are already moved, whereas the end forces and loads belong to the
    // geometry before this update.
    if (p.iprint > 4) {
      PCOOR3(p.nnod, p.x, p.iunit);
      PREFO6(p.fel, p.nel, p.iunit);
      PRIQV3(p.q, p.nel, p.iunit);
    }
    tested = p.icon == 1 ? dnorm : fnorm;
    // The update has been made by now, even when the residual is what passed the test. A norm that
    // is not a number fails the comparison, so the loop goes on to its limit.
    if (tested <= static_cast<double>(p.tol)) {
      p.maxit = count;
      return;
    }
    // A limit of 3 lets passes 1, 2 and 3 run and leaves here when 4 > 3.
    if (it + 1 > limit) break;
  }
  // Status 1 tells a missed tolerance from the -1 of a failed step. The coordinates keep the last
  // iterate, and the warning depends on iunit, not on iprint.
  p.ierr = 1;
  p.maxit = count;
  if (p.iunit >= 1) not_converged(p, Storage::kName, count, tested);
}

}  // namespace

void BCAFE3(std::int32_t iprint, std::int32_t nel, std::int32_t lrec, std::int32_t ncur,
            std::span<const std::int32_t> icrsmt, std::int32_t neq, std::span<const float> crs,
            std::span<const float> ea, std::span<const float> eleng, std::span<const float> cuxvel,
            std::span<const float> cuyvel, std::span<const float> cuzvel,
            std::span<const float> curlev, std::int32_t icurty, std::span<double> x, float acc,
            std::int32_t inorm, float tol, std::int32_t iastif, std::int32_t ipred, float cofac,
            float vafac, float pred, float& astif, std::int32_t iloadm,
            std::span<std::int32_t> ibflag, float fload, std::int32_t& maxit, std::int32_t icon,
            std::span<const std::int32_t> inod, std::span<const std::int32_t> eqn,
            std::int32_t ndof, std::int32_t mband, std::int32_t ibot, std::span<const float> bottom,
            std::int32_t nnod, std::int32_t /*unused37*/, std::int32_t nspri,
            std::span<const std::int32_t> spring, std::span<const std::int32_t> sprtyp,
            std::span<const double> sprtab, std::int32_t nbody, std::int32_t /*unused43*/,
            std::int32_t nforc, std::span<const std::int32_t> fdof, std::span<const double> force,
            std::span<const std::int32_t> body, std::span<const float> btypes,
            std::span<double> band, std::span<double> r, std::span<double> fel, std::span<float> q,
            std::int32_t istart, std::span<const double> start, std::int32_t idump,
            std::int32_t& ierr, std::int32_t iunit) {
  const CableProblem p{iprint, nel,    lrec,   ncur,   icrsmt, neq,   crs,    ea,     eleng,
                       cuxvel, cuyvel, cuzvel, curlev, icurty, x,     acc,    inorm,  tol,
                       iastif, ipred,  cofac,  vafac,  pred,   astif, iloadm, ibflag, fload,
                       maxit,  icon,   ndof,   ibot,   bottom, nnod,  nspri,  spring, sprtyp,
                       sprtab, r,      fel,    q,      istart, start, idump,  ierr,   iunit};
  // Here the number of elements serves both as p.nel and as the storage's nelem. The plane members
  // left out of the list start at zero until prepare sets them.
  BandStorage s{inod, eqn, nel, mband, nbody, nforc, fdof, force, body, btypes, band};
  cable_newton(p, s);
}

void BCAFE3_2(
    std::int32_t iprint, std::int32_t nel, std::int32_t lrec, std::int32_t ncur,
    std::span<const std::int32_t> icrsmt, std::int32_t neq, std::span<const float> crs,
    std::span<const float> ea, std::span<const float> eleng, std::span<const float> cuxvel,
    std::span<const float> cuyvel, std::span<const float> cuzvel, std::span<const float> curlev,
    std::int32_t icurty, std::span<double> x, float acc, std::int32_t inorm, float tol,
    std::int32_t iastif, std::int32_t ipred, float cofac, float vafac, float pred, float& astif,
    std::int32_t iloadm, std::span<std::int32_t> ibflag, float fload, std::int32_t& maxit,
    std::int32_t icon, std::span<const std::int32_t> mnpc, std::span<const std::int32_t> meqdof,
    std::span<const std::int32_t> mpar, std::span<const std::int32_t> mpndof,
    std::span<const std::int32_t> mpelnd, std::span<const std::int32_t> mpmceq,
    std::span<const std::int32_t> mceqdf, std::span<const double> tceq,
    std::span<const std::int32_t> msky, std::int32_t ndof, std::int32_t lsky, std::int32_t ibot,
    std::span<const float> bottom, std::int32_t nnod, std::int32_t /*unused44*/, std::int32_t nspri,
    std::span<const std::int32_t> spring, std::span<const std::int32_t> sprtyp,
    std::span<const double> sprtab, std::int32_t nbotel, std::int32_t nelem, std::int32_t /*nbody*/,
    std::int32_t /*unused52*/, std::int32_t /*nforc*/, std::span<const std::int32_t> /*fdof*/,
    std::span<const double> /*force*/, std::span<const std::int32_t> /*body*/,
    std::span<const float> /*btypes*/, std::span<const std::int32_t> botel, std::span<double> sm,
    std::span<double> r, std::span<double> fel, std::span<float> q, std::int32_t istart,
    std::span<const double> start, std::int32_t idump, std::int32_t& ierr, std::int32_t iunit) {
  // The unnamed body and force arguments go nowhere: values passed for them have no effect on the
  // result.
  const CableProblem p{iprint, nel,    lrec,   ncur,   icrsmt, neq,   crs,    ea,     eleng,
                       cuxvel, cuyvel, cuzvel, curlev, icurty, x,     acc,    inorm,  tol,
                       iastif, ipred,  cofac,  vafac,  pred,   astif, iloadm, ibflag, fload,
                       maxit,  icon,   ndof,   ibot,   bottom, nnod,  nspri,  spring, sprtyp,
                       sprtab, r,      fel,    q,      istart, start, idump,  ierr,   iunit};
  // The inner braces fill the skyline model by position, so their order must follow its members.
  SkylineStorage s{{mnpc, meqdof, mpar, mpndof, mpelnd, mpmceq, mceqdf, tceq, msky},
                   nelem,
                   lsky,
                   nbotel,
                   botel,
                   sm};
  cable_newton(p, s);
}

}  // namespace orva
