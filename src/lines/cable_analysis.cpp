/*
 * Solves a cable system in one or two load stages, with one flow shared by the band and the
 * skyline storage. ORVA_CASANA and ORVA_CASANA_2 pack their arguments into an Analysis and give
 * run_analysis two lambdas, one for the echo and one for a stage. The stage lambda calls
 * ORVA_CABSOL or ORVA_CABSOL_2, which in the same way give run_stage a Stage and a lambda around
 * their solver. State travels in the caller's arrays: the coordinates x left by one increment are
 * where the next one starts, and stage 2 goes on from the geometry of stage 1.
 */
#include "lines/cable_analysis.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/cable_contact.h"
#include "lines/cable_fe_solver.h"
#include "lines/cable_input_echo.h"
#include "lines/cable_result_print.h"

namespace orva {
namespace {

// Lower bound of the requested increment. A request of 0 or below becomes 1.0e-4, so 1/ds stays
// finite and a constant-increment stage has at most 10000 increments.
constexpr float kSmallestIncrement = 1.0e-4f;
constexpr std::int32_t kFewIterations = 3;   // fewer: the next increment doubles
constexpr std::int32_t kManyIterations = 7;  // more: the next increment halves

// Text goes out only for a unit of 1 or higher. With a lower unit the error headings are silent
// too, and the caller learns of a failure from the status alone.
void say(std::int32_t iunit, std::string_view text) {
  if (iunit >= 1) write_line(iunit, text);
}

void error_heading(std::int32_t iunit, std::string_view routine) {
  say(iunit, "");
  say(iunit, Line().x(5).a("** Error in routine ").a(routine).a(" **").str());
}

// The bottom plane an x + bn y + cn z + d = 0 of a bottom record and its contact distance.
struct BottomPlane {
  double an = 0, bn = 0, cn = 0, d = 0, tol = 0;
};

// Counted from 1, the record has a point of the plane in entries 1 to 3, its normal in 4 to 6 and
// the contact distance in 8. Putting the point into the plane equation gives d: point (0, 0,
// -1000) with normal (0, 0, 1) gives d = 1000, the plane z + 1000 = 0. The normal is used as
// given, without scaling it to unit length.
BottomPlane bottom_plane(std::span<const float> bottom) {
  const View1<const float> b(bottom);
  BottomPlane p;
  p.an = b(4);
  p.bn = b(5);
  p.cn = b(6);
  p.d = -(p.an * static_cast<double>(b(1)) + p.bn * static_cast<double>(b(2)) +
          p.cn * static_cast<double>(b(3)));
  p.tol = b(8);
  return p;
}

// What a stage driver needs beyond the solver call itself.
struct Stage {
  // Both stage drivers fill this by position, so the field order matters: two neighbouring
  // integers exchanged would still compile. The spans are views of the caller's arrays, which
  // receive whatever is written through them.
  std::int32_t iprint, neq, ibot;
  std::span<const float> bottom;
  std::int32_t nnod, nscan;  // elements of the contact scan
  std::span<const std::int32_t> scan_nodes;
  std::span<double> x;
  std::span<std::int32_t> ibflag;
  float tolnor;
  std::int32_t idiag;
  std::span<float> rstage;
  std::int32_t incmet;
  std::span<const float> rincr;
  std::int32_t maxit;
  std::span<double> start, r, r0;
  std::int32_t idump, mdump, iunit, iconst;
};

// The solver call of one storage: residual vector, tolerance, convergence-control switch and
// values, astif (in/out), iteration limit (in) / iterations used (out), start switch, status.
struct SolverArgs {
  // Carries what differs between the solver calls of a stage; the lambda captures the rest. r is
  // part of it because the imbalance is collected in r0 while the increments work in r. astif,
  // maxit and ierr are references, so the solver's results reach the variables of run_stage.
  std::span<double> r;
  float tol;
  std::int32_t iastif, ipred;
  float cofac, vafac, pred;
  float& astif;
  std::int32_t& maxit;
  std::int32_t istart;
  std::int32_t& ierr;
};

// Takes f, the part of the starting imbalance still held back, from 1 down to 0 with one solve per
// increment; ds = 0.2 gives 0.8, 0.6, 0.4, 0.2 and 0. Increments before the last use tolinc. The
// last uses tolnor and no start vector, so the final state carries the full load at the stage's
// own tolerance.
template <class Solve>
void run_stage(const Stage& s, Solve&& solve, std::int32_t& iter, std::int32_t& ierr) {
  iter = 0;
  ierr = 0;
  // Tested before the first solve, so a refused stage leaves x, r and the stage values as they
  // were passed in.
  if (s.mdump == 1 || s.idump > 0) {
    // Nothing reads the dump, and the unit table holds no unformatted sequential files.
    ierr = -1;
    error_heading(s.iunit, "CABSOL");
    say(s.iunit, Line().x(5).a("Dump not available on unit ").i(s.idump, 5).str());
    return;
  }
  const View1<const float> rincr(s.rincr);
  const View1<float> rstage(s.rstage);
  // 1. Increments.
  std::int32_t n = 1;
  // With incmet neither 1 nor 2 these defaults stand: one increment with the full load, solved to
  // tolnor.
  float ds = 1.0f, tolinc = s.tolnor, dsmin = 1.0f, dsmax = 1.0f;
  BottomPlane plane;
  if (s.incmet == 1 || s.incmet == 2) {
    tolinc = rincr(2);
    ds = std::clamp(rincr(1), kSmallestIncrement, 1.0f);
    if (s.incmet == 1) {
      // Rounds to the nearest count: 0.2 gives 5. A request of 0.3 gives 3, and the last increment
      // then also takes the 0.1 that is left over.
      n = static_cast<std::int32_t>(std::lround(1.0f / ds));
    } else {
      // The limits are widened to include the first increment, so dsmin <= ds <= dsmax holds from
      // the start.
      dsmin = std::min(ds, rincr(3));
      dsmax = std::max(ds, rincr(4));
      // A ceiling, not the expected count. No increment is shorter than dsmin, so 1/dsmin of them
      // release the whole load; dsmin = 0.01 allows 100.
      n = static_cast<std::int32_t>(std::lround(1.0f / dsmin));
    }
    if (s.ibot == 2) plane = bottom_plane(s.bottom);
  }
  // 2-3. The start geometry's imbalance, released step by step with the load.
  float f = 1.0f;
  std::int32_t istart = 0;
  float tol = s.tolnor;
  float astif = rstage(5);
  // Without unknowns there is nothing to release in steps. The stage becomes a single increment
  // even if ds is below 1, because the loop then ends through i == n.
  if (s.neq == 0 || n < 1) {
    n = 1;
  } else if (n > 1) {
    // With a limit of zero iterations and r0 in the residual's place, this call collects the
    // imbalance of the geometry as the stage finds it. The limit needs a variable of its own
    // because the solver writes the iterations used back into it.
    std::int32_t none = 0;
    solve(SolverArgs{s.r0, s.tolnor, 0, 0, 0.0f, 0.0f, 0.0f, astif, none, 0, ierr});
    if (ierr < 0) {
      ierr = -1;
      error_heading(s.iunit, "CABSOL");
      return;
    }
    istart = 1;
    tol = tolinc;
  }
  // 4. Convergence control.
  float cofac = 0.0f, vafac = 0.0f, pred = 0.0f;
  std::int32_t ipred = 0;
  // astif is read again because the imbalance call had it as an in/out argument. ipred is kept as
  // a float among the stage values, hence the rounding.
  if (s.idiag > 0) {
    cofac = rstage(1);
    vafac = rstage(2);
    ipred = static_cast<std::int32_t>(std::lround(rstage(3)));
    pred = rstage(4);
    astif = rstage(5);
  }
  const View1<const double> r0(s.r0);
  const View1<double> start(s.start);
  // 6. Increment loop.
  for (std::int32_t i = 1;; ++i) {
    // Fades cofac out linearly. It starts from rstage(1) each time, since scaling the previous
    // cofac would compound the reduction. With n = 5 and rstage(1) = 1 the increments get 0.8,
    // 0.6, 0.4, 0.2 and 0.
    if (s.incmet == 1 && s.iconst == 1) {
      cofac = static_cast<float>(n - i) * rstage(1) / static_cast<float>(n);
      vafac = 0.0f;
    }
    f -= ds;
    // Both tests are needed. Subtracting 0.2 five times in float may leave f slightly above zero,
    // and i == n then ends the stage. With adaptive increments f can reach zero long before i
    // reaches n.
    const bool last = f <= 0.0f || i == n;
    if (last) {
      // The start vector is switched off because start still holds the values of the previous
      // increment. Setting f to exactly 0 removes a rounding rest or an overshoot, such as 0.3 -
      // 0.5 = -0.2, before it is printed.
      istart = 0;
      tol = s.tolnor;
      f = 0.0f;
    } else if (istart == 1) {
      // Cancels the fraction f of the imbalance by adding its negative. An r0 entry of 50 gives
      // -40 at f = 0.8 and -10 at f = 0.2; r0 itself must stay unchanged through the stage for
      // this to work.
      for (std::int32_t k = 1; k <= s.neq; ++k) start(k) = -static_cast<double>(f) * r0(k);
    }
    // The control is on for the first idiag increments: idiag = 4 with five increments leaves it
    // off in the last, and idiag = 0 leaves it off throughout.
    const std::int32_t iastif = i <= s.idiag ? 1 : 0;
    if (s.ibot == 2)
      BOTLOAD(s.nnod, s.nscan, s.scan_nodes, s.x, plane.an, plane.bn, plane.cn, plane.d, plane.tol,
              s.ibflag);
    // A fresh copy per increment, since the solver replaces the limit by the iterations used.
    // Carrying the variable over would limit the next increment to the count of this one.
    std::int32_t maxit = s.maxit;
    if (s.iprint > 0) {
      say(s.iunit, "");
      say(s.iunit, Line()
                       .x(5)
                       .a("Increment no : ")
                       .i(i, 3)
                       .a("  Increment : ")
                       .f(ds, 8, 6)
                       .a("  Scaling factor : ")
                       .f(f, 8, 6)
                       .str());
      say(s.iunit, "");
    }
    solve(SolverArgs{s.r, tol, iastif, ipred, cofac, vafac, pred, astif, maxit, istart, ierr});
    // Written back ahead of the status test, so the caller gets the value from a failed increment
    // too. With idiag 0 the caller's entry is left alone.
    if (s.idiag > 0) rstage(5) = astif;
    // A negative status ends the stage. A positive one, not converged, is tolerated between
    // increments; after the last increment it goes back to the caller as it is.
    if (ierr < 0) {
      ierr = -1;
      error_heading(s.iunit, "CABSOL");
      return;
    }
    iter += maxit;
    if (last) break;
    if (s.incmet == 2) {
      // Counts from 3 to 7 keep ds. The limits bound both moves: with dsmax = 0.5 an increment of
      // 0.4 grows to 0.5 and not 0.8, and with dsmin = 0.01 one of 0.015 shrinks to 0.01. The
      // finished increment is not repeated; the change applies to the next.
      if (maxit < kFewIterations && ds < dsmax) ds = std::min(2.0f * ds, dsmax);
      if (maxit > kManyIterations && ds > dsmin) ds = std::max(ds / 2.0f, dsmin);
    } else if (s.incmet != 1) {
      break;
    }
  }
  if (s.iprint > 0) {
    say(s.iunit, "");
    say(s.iunit, Line().x(5).a("Total number of iterations : ").i(iter, 4).str());
    say(s.iunit, "");
  }
}

// The analysis driver over either storage: current check, echo, stages, result print.
struct Analysis {
  // ncur and LCUR refer to the caller's variables, which the echo and stage lambdas capture as
  // well. When run_analysis corrects them, both lambdas therefore pass on the corrected values.
  std::int32_t iprint, nel, nelem;  // nel for the key parameters, nelem for the rest
  std::int32_t& ncur;
  std::int32_t& LCUR;
  std::int32_t ndof, neq, width;  // semi-bandwidth or skyline length
  std::int32_t ibot;
  std::span<const float> bottom;
  std::int32_t nnod;
  std::span<const std::int32_t> inod;
  std::span<double> x;
  std::span<std::int32_t> ibflag;
  std::span<const std::int32_t> istage;
  std::span<float> rstage;
  std::span<const float> rincr;
  std::span<double> fel;
  std::span<float> q;
  std::int32_t& itotal;
  std::int32_t& ierr;
  std::int32_t iunit;
};

// Settles the current first, because the echo and the stages both read it. A failed stage returns
// at once, so stage 2 does not start from an unfinished geometry and no results are printed.
template <class Echo, class RunStage>
void run_analysis(const Analysis& a, Echo&& echo, RunStage&& run) {
  // Afterwards either both values are 0, or ncur is at least 1 and LCUR is not 0. A code without
  // points, or points without a code, thus counts as no current and not as an error.
  if (a.ncur < 1) {
    a.LCUR = 0;
    a.ncur = 0;
  } else if (a.LCUR == 0) {
    a.ncur = 0;
  }
  // LCUR -1 needs one current entry per node, so ncur = 5 passes only in a model of 5 nodes.
  // itotal keeps the caller's value on this return.
  if (a.LCUR == -1 && a.ncur != a.nnod) {
    a.ierr = -2;
    error_heading(a.iunit, "ORVA_CASANA");
    say(a.iunit, "");
    say(a.iunit, Line().x(5).a("Iconsistent current specification").str());
    say(a.iunit, Line().x(5).a("LCUR=").i(a.LCUR, 5).a(" NCUR=").i(a.ncur, 5).str());
    say(a.iunit, "");
    return;
  }
  // Level 1 shows the progress of the stages; this echo and the results at the end need level 2.
  if (a.iprint > 1) {
    say(a.iunit, "");
    say(a.iunit, Line().x(5).a("-----------------------------------------").str());
    say(a.iunit, Line().x(5).a("---         Cable system data        ----").str());
    say(a.iunit, Line().x(5).a("-----------------------------------------").str());
    say(a.iunit, "");
    say(a.iunit, "");
    say(a.iunit, Line().x(5).a("Key FE Parameters :").str());
    say(a.iunit, Line().x(5).a("-------------------").str());
    say(a.iunit, "");
    const auto key = [&](std::string_view label, std::int32_t v) {
      say(a.iunit, Line().x(5).a(label).i(v, 3).str());
    };
    key("Number of elements .......................: ", a.nel);
    key("Number of nodes...........................: ", a.nnod);
    key("Number of dofs ...........................: ", a.ndof);
    key("Number of unknown dofs ...................: ", a.neq);
    key("Band width of system stiffness matrix.....: ", a.width);
    echo();
  }
  a.ierr = 0;
  a.itotal = 0;
  // With ibot 3 the system is first solved with the contact flags as passed in, then scanned for
  // contact and solved again.
  const std::int32_t nstage = a.ibot == 3 ? 2 : 1;
  for (std::int32_t s = 1; s <= nstage; ++s) {
    const auto k = static_cast<std::size_t>(s - 1);
    // The stage arrays hold 3, 5 and 4 values per stage. Stage 2 has k = 1 and so begins after 3
    // entries of istage, 5 of rstage and 4 of rincr.
    const View1<const std::int32_t> ints(a.istage.subspan(3 * k, 3));
    // Must come after stage 1, whose solved coordinates it scans. run_stage scans for ibot 2 and
    // not for 3, so this is the one scan made here for stage 2.
    if (s == 2) {
      const BottomPlane p = bottom_plane(a.bottom);
      BOTLOAD(a.nnod, a.nelem, a.inod, a.x, p.an, p.bn, p.cn, p.d, p.tol, a.ibflag);
    }
    if (a.iprint > 0) {
      say(a.iunit, "");
      say(a.iunit, Line().x(5).a("---------------------------------------------------------").str());
      say(a.iunit, Line().x(5).a("---  Test Print of Incrementation/Iteration Procedure ---").str());
      say(a.iunit, Line().x(5).a("---------------------------------------------------------").str());
      say(a.iunit, "");
    }
    std::int32_t iter = 0;
    std::int32_t status = 0;
    run(ints(1), ints(2), ints(3), a.rstage.subspan(5 * k, 5), a.rincr.subspan(4 * k, 4), iter,
        status);
    // A last increment that did not converge (status 1) is a failure here too and becomes -1.
    // itotal then holds the iterations of the stages completed before, without those of the failed
    // one.
    if (status != 0) {
      a.ierr = -1;
      error_heading(a.iunit, "ORVA_CASANA");
      return;
    }
    a.itotal += iter;
  }
  // These routines get the unit directly and do not go through say, so the unit is tested here.
  if (a.iprint > 1 && a.iunit >= 1) {
    PERES3(a.nelem, a.x, a.fel, a.q, a.inod, 1, 1, 1, a.iunit);
    PCOOR3(a.nnod, a.x, a.iunit);
  }
}

}  // namespace

void ORVA_CABSOL(
    std::int32_t iprint, std::int32_t nel, std::int32_t lrec, std::int32_t ncur,
    std::span<const std::int32_t> icrsmt, std::span<const float> crs, std::span<const float> ea,
    std::span<const float> eleng, std::span<const float> cuxvel, std::span<const float> cuyvel,
    std::span<const float> cuzvel, std::span<const float> curlev, std::int32_t LCUR,
    std::span<double> x, std::span<const std::int32_t> inod, std::int32_t ndof, std::int32_t neq,
    std::int32_t mband, std::int32_t ibot, std::span<const float> bottom, std::int32_t nnod,
    std::int32_t nspri, std::span<const std::int32_t> spring, std::span<const std::int32_t> sprtyp,
    std::span<const double> sprtab, std::int32_t nbody, std::int32_t nforc,
    std::span<const std::int32_t> fdof, std::span<const double> force,
    std::span<const std::int32_t> body, std::span<const float> btypes, float acc,
    std::int32_t inorm, float tolnor, std::int32_t idiag, std::span<float> rstage,
    std::int32_t incmet, std::span<const float> rincr, std::int32_t maxit, std::int32_t icon,
    std::span<double> fel, std::span<float> q, std::int32_t iloadm, std::span<std::int32_t> ibflag,
    float fload, std::span<const std::int32_t> eqn, std::span<double> r, std::span<double> band,
    std::span<double> start, std::span<double> r0, std::int32_t idump, std::int32_t mdump,
    std::int32_t& iter, std::int32_t& ierr, std::int32_t iunit, std::int32_t iconst) {
  const Stage s{iprint, neq,    ibot,  bottom, nnod,   nel,   inod,  x,     ibflag,
                tolnor, idiag,  rstage, incmet, rincr, maxit, start, r,     r0,
                idump,  mdump,  iunit, iconst};
  run_stage(
      s,
      [&](const SolverArgs& a) {
        // The residual must be a.r and not the captured r: the imbalance call passes r0 there, and
        // with r in its place r0 would not be filled.
        BCAFE3(iprint, nel, lrec, ncur, icrsmt, neq, crs, ea, eleng, cuxvel, cuyvel, cuzvel,
               curlev, LCUR, x, acc, inorm, a.tol, a.iastif, a.ipred, a.cofac, a.vafac, a.pred,
               a.astif, iloadm, ibflag, fload, a.maxit, icon, inod, eqn, ndof, mband, ibot, bottom,
               nnod, 0, nspri, spring, sprtyp, sprtab, nbody, 0, nforc, fdof, force, body, btypes,
               band, a.r, fel, q, a.istart, start, 0, a.ierr, iunit);
      },
      iter, ierr);
}

void ORVA_CABSOL_2(
    std::int32_t iprint, std::int32_t nel, std::int32_t lrec, std::int32_t ncur,
    std::span<const std::int32_t> icrsmt, std::span<const float> crs, std::span<const float> ea,
    std::span<const float> eleng, std::span<const float> cuxvel, std::span<const float> cuyvel,
    std::span<const float> cuzvel, std::span<const float> curlev, std::int32_t LCUR,
    std::span<double> x, std::span<const std::int32_t> mnpc, std::span<const std::int32_t> meqdof,
    std::int32_t ndof, std::int32_t neq, std::int32_t lsky, std::span<const std::int32_t> mpar,
    std::span<const std::int32_t> mpndof, std::span<const std::int32_t> mpelnd,
    std::span<const std::int32_t> mpmceq, std::span<const std::int32_t> mceqdf,
    std::span<const double> tceq, std::span<const std::int32_t> msky, std::int32_t ibot,
    std::span<const float> bottom, std::int32_t nnod, std::int32_t nspri,
    std::span<const std::int32_t> spring, std::span<const std::int32_t> sprtyp,
    std::span<const double> sprtab, std::int32_t nbody, std::int32_t nforc,
    std::span<const std::int32_t> fdof, std::span<const double> force,
    std::span<const std::int32_t> body, std::span<const float> btypes, float acc,
    std::int32_t inorm, float tolnor, std::int32_t idiag, std::span<float> rstage,
    std::int32_t incmet, std::span<const float> rincr, std::int32_t maxit, std::int32_t icon,
    std::span<double> fel, std::span<float> q, std::span<const std::int32_t> botel,
    std::int32_t iloadm, std::span<std::int32_t> ibflag, float fload, std::span<double> r,
    std::span<double> sm, std::span<double> start, std::span<double> r0, std::int32_t nbotel,
    std::int32_t nelem, std::int32_t idump, std::int32_t mdump, std::int32_t& iter,
    std::int32_t& ierr, std::int32_t iunit, std::int32_t iconst) {
  // The contact scan runs over nelem elements with their nodes in mnpc. The solver receives nel
  // and nelem as separate arguments, so the two counts must not be exchanged.
  const Stage s{iprint, neq,    ibot,  bottom, nnod,   nelem, mnpc,  x,     ibflag,
                tolnor, idiag,  rstage, incmet, rincr, maxit, start, r,     r0,
                idump,  mdump,  iunit, iconst};
  run_stage(
      s,
      [&](const SolverArgs& a) {
        // What varies between calls has to come from a. The driver's own r and maxit are in scope
        // too and would compile in its place.
        BCAFE3_2(iprint, nel, lrec, ncur, icrsmt, neq, crs, ea, eleng, cuxvel, cuyvel, cuzvel,
                 curlev, LCUR, x, acc, inorm, a.tol, a.iastif, a.ipred, a.cofac, a.vafac, a.pred,
                 a.astif, iloadm, ibflag, fload, a.maxit, icon, mnpc, meqdof, mpar, mpndof,
                 mpelnd, mpmceq, mceqdf, tceq, msky, ndof, lsky, ibot, bottom, nnod, 0, nspri,
                 spring, sprtyp, sprtab, nbotel, nelem, nbody, 0, nforc, fdof, force, body, btypes,
                 botel, sm, a.r, fel, q, a.istart, start, 0, a.ierr, iunit);
      },
      iter, ierr);
}

void ORVA_CASANA(
    std::int32_t iprint, std::int32_t nel, std::int32_t lrec, std::int32_t /*unused4*/,
    std::int32_t& ncur, std::span<const std::int32_t> icrsmt, std::span<const float> crs,
    std::span<const float> ea, std::span<const float> eleng, std::span<const float> cuxvel,
    std::span<const float> cuyvel, std::span<const float> cuzvel, std::span<const float> curlev,
    std::int32_t& LCUR, std::span<double> x, std::span<const std::int32_t> inod,
    std::span<const std::int32_t> idof, std::int32_t ndof, std::int32_t neq, std::int32_t mband,
    std::int32_t ibot, std::span<const float> bottom, std::int32_t nnod, std::int32_t nsprit,
    std::int32_t nspri, std::span<const std::int32_t> spring, std::span<const std::int32_t> sprtyp,
    std::span<const double> sprtab, std::int32_t nbody, std::int32_t nbtyp, std::int32_t nforc,
    std::span<const std::int32_t> fdof, std::span<const double> force,
    std::span<const std::int32_t> body, std::span<const float> btypes, float acc,
    std::int32_t inorm, float tolnor, std::span<const std::int32_t> istage,
    std::span<float> rstage, std::span<const float> rincr, std::int32_t icon,
    std::span<double> fel, std::span<float> q, std::int32_t iloadm, std::span<std::int32_t> ibflag,
    float fload, std::span<const std::int32_t> eqn, std::span<double> r, std::span<double> band,
    std::span<double> start, std::span<double> r0, std::int32_t idump, std::int32_t mdump,
    std::int32_t& itotal, std::int32_t& ierr, std::int32_t iunit, std::int32_t iconst) {
  // nel is given twice because the key parameters and the element loops share one count in this
  // model.
  const Analysis a{iprint, nel,  nel,   ncur,   LCUR,   ndof,   neq, mband, ibot,
                   bottom, nnod, inod,  x,      ibflag, istage, rstage, rincr, fel,
                   q,      itotal, ierr, iunit};
  run_analysis(
      a,
      [&] {
        PRICAS(iprint, nel, lrec, ncur, icrsmt, crs, ea, eleng, cuxvel, cuyvel, curlev, x, inod,
               idof, ibot, bottom, nnod, nsprit, nspri, spring, sprtyp, sprtab, nbody, nbtyp,
               nforc, fdof, force, body, btypes, acc, inorm, tolnor, istage, rstage, rincr, icon,
               0, 0, {}, {}, 1, 0, iunit);
      },
      [&](std::int32_t maxit, std::int32_t idiag, std::int32_t incmet, std::span<float> rs,
          std::span<const float> ri, std::int32_t& iter, std::int32_t& status) {
        // rs and ri are the slices of the current stage. The whole rstage and rincr are also in
        // scope; passing them would compile but give stage 2 the values of stage 1.
        ORVA_CABSOL(iprint, nel, lrec, ncur, icrsmt, crs, ea, eleng, cuxvel, cuyvel, cuzvel,
                    curlev, LCUR, x, inod, ndof, neq, mband, ibot, bottom, nnod, nspri, spring,
                    sprtyp, sprtab, nbody, nforc, fdof, force, body, btypes, acc, inorm, tolnor,
                    idiag, rs, incmet, ri, maxit, icon, fel, q, iloadm, ibflag, fload, eqn, r,
                    band, start, r0, idump, mdump, iter, status, iunit, iconst);
      });
}

void ORVA_CASANA_2(
    std::int32_t iprint, std::int32_t nel, std::int32_t lrec, std::int32_t /*unused4*/,
    std::int32_t& ncur, std::span<const std::int32_t> icrsmt, std::span<const float> crs,
    std::span<const float> ea, std::span<const float> eleng, std::span<const float> cuxvel,
    std::span<const float> cuyvel, std::span<const float> cuzvel, std::span<const float> curlev,
    std::int32_t& LCUR, std::span<double> x, std::span<const std::int32_t> mnpc,
    std::span<const std::int32_t> meqdof, std::int32_t ndof, std::int32_t neq, std::int32_t lsky,
    std::span<const std::int32_t> mpar, std::span<const std::int32_t> mpndof,
    std::span<const std::int32_t> mpelnd, std::span<const std::int32_t> idof,
    std::span<const std::int32_t> mpmceq, std::span<const std::int32_t> mceqdf,
    std::span<const double> tceq, std::span<const std::int32_t> msky, std::int32_t ibot,
    std::span<const float> bottom, std::int32_t nnod, std::int32_t nsprit, std::int32_t nspri,
    std::span<const std::int32_t> spring, std::span<const std::int32_t> sprtyp,
    std::span<const double> sprtab, std::int32_t nbody, std::int32_t nbtyp, std::int32_t nforc,
    std::span<const std::int32_t> fdof, std::span<const double> force,
    std::span<const std::int32_t> body, std::span<const float> btypes, float acc,
    std::int32_t inorm, float tolnor, std::span<const std::int32_t> istage,
    std::span<float> rstage, std::span<const float> rincr, std::int32_t icon,
    std::span<double> fel, std::span<float> q, std::span<const std::int32_t> botel,
    std::int32_t iloadm, std::span<std::int32_t> ibflag, float fload, std::span<double> r,
    std::span<double> sm, std::span<double> start, std::span<double> r0, std::int32_t nbotel,
    std::int32_t nelem, std::int32_t idump, std::int32_t mdump, std::int32_t& itotal,
    std::int32_t& ierr, std::int32_t iunit, std::int32_t iconst) {
  // nel is printed among the key parameters, while nelem counts the elements of the contact scan
  // and the result print. lsky fills the field printed as band width.
  const Analysis a{iprint, nel,  nelem, ncur,   LCUR,   ndof,   neq, lsky, ibot,
                   bottom, nnod, mnpc,  x,      ibflag, istage, rstage, rincr, fel,
                   q,      itotal, ierr, iunit};
  run_analysis(
      a,
      [&] {
        PRICAS(iprint, nelem, lrec, ncur, icrsmt, crs, ea, eleng, cuxvel, cuyvel, curlev, x, mnpc,
               idof, ibot, bottom, nnod, nsprit, nspri, spring, sprtyp, sprtab, nbody, nbtyp,
               nforc, fdof, force, body, btypes, acc, inorm, tolnor, istage, rstage, rincr, icon,
               0, 0, {}, {}, 1, 0, iunit);
      },
      [&](std::int32_t maxit, std::int32_t idiag, std::int32_t incmet, std::span<float> rs,
          std::span<const float> ri, std::int32_t& iter, std::int32_t& status) {
        // astif comes back through rs into this stage's part of rstage. idump and mdump do not
        // change between stages, so a dump request is already refused in stage 1.
        ORVA_CABSOL_2(iprint, nel, lrec, ncur, icrsmt, crs, ea, eleng, cuxvel, cuyvel, cuzvel,
                      curlev, LCUR, x, mnpc, meqdof, ndof, neq, lsky, mpar, mpndof, mpelnd, mpmceq,
                      mceqdf, tceq, msky, ibot, bottom, nnod, nspri, spring, sprtyp, sprtab, nbody,
                      nforc, fdof, force, body, btypes, acc, inorm, tolnor, idiag, rs, incmet, ri,
                      maxit, icon, fel, q, botel, iloadm, ibflag, fload, r, sm, start, r0, nbotel,
                      nelem, idump, mdump, iter, status, iunit, iconst);
      });
}

}  // namespace orva
