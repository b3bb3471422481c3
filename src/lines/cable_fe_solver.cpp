#include "lines/cable_fe_solver.h"

#include <array>

#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "lines/band_equations.h"
#include "lines/cable_contact.h"
#include "lines/cable_element.h"
#include "lines/cable_vectors.h"
#include "lines/convergence_control.h"
#include "numerics/vector_helpers.h"

namespace orva {
namespace {

constexpr double kPivotTolerance = 5.0e-10;

void say(std::int32_t iunit, std::string_view text) { write_line(iunit, text); }

void not_converged(std::int32_t iunit, std::string_view routine, std::int32_t count, float tol,
                   double accuracy) {
  say(iunit, "");
  say(iunit, Line().a("     ** Warning from routine ").a(routine).a(" **").str());
  say(iunit, "");
  say(iunit, Line().a("     Number of iterations ........: ").i(count, 5).str());
  say(iunit, Line().a("     Specified tolerance..........: ").e(tol, 11, 4).str());
  say(iunit, Line().a("     Obtained accuracy............: ").e(accuracy, 11, 4).str());
}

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

}  // namespace

void BCAFE3(std::int32_t iprint, std::int32_t nel, std::int32_t lrec, std::int32_t ncur,
            std::span<const std::int32_t> icrsmt, std::int32_t neq, std::span<const float> crs,
            std::span<const float> ea, std::span<const float> eleng,
            std::span<const float> cuxvel, std::span<const float> cuyvel,
            std::span<const float> cuzvel, std::span<const float> curlev, std::int32_t icurty,
            std::span<double> x, float acc, std::int32_t inorm, float tol, std::int32_t iastif,
            std::int32_t ipred, float cofac, float vafac, float pred, float& astif,
            std::int32_t iloadm, std::span<std::int32_t> ibflag, float fload, std::int32_t& maxit,
            std::int32_t icon, std::span<const std::int32_t> inod,
            std::span<const std::int32_t> eqn, std::int32_t ndof, std::int32_t mband,
            std::int32_t ibot, std::span<const float> bottom, std::int32_t nnod,
            std::int32_t /*unused37*/, std::int32_t nspri, std::span<const std::int32_t> spring,
            std::span<const std::int32_t> sprtyp, std::span<const double> sprtab,
            std::int32_t nbody, std::int32_t /*unused43*/, std::int32_t nforc,
            std::span<const std::int32_t> fdof, std::span<const double> force,
            std::span<const std::int32_t> body, std::span<const float> btypes,
            std::span<double> band, std::span<double> r, std::span<double> fel,
            std::span<float> q, std::int32_t istart, std::span<const double> start,
            std::int32_t idump, std::int32_t& ierr, std::int32_t iunit) {
  ierr = 0;
  std::int32_t count = 0;
  if (idump > 0) {
    // No caller asks for the iteration dump, and the unit table holds no unformatted
    // sequential files to write it to.
    ierr = -1;
    maxit = 0;
    cable_error_heading(iunit, "BCAFE3");
    say(iunit, Line().a("     Iteration dump not available on unit ").i(idump, 5).str());
    return;
  }
  std::int32_t mesh_band = 0;
  BANSYS(inod, nel, eqn, 2, 6, mesh_band);
  if (neq > 0 && mband < mesh_band) {
    ierr = -1;
    maxit = 0;
    cable_error_heading(iunit, "BCAFE3");
    say(iunit, Line()
                   .a("     Semi-bandwidth ")
                   .i(mband, 8)
                   .a(" below the mesh's ")
                   .i(mesh_band, 8)
                   .str());
    return;
  }
  double an = 0.0, bn = 0.0, cn = 0.0, d = 0.0, bostif = 0.0;
  if (ibot > 0) {
    const View1<const float> b(bottom);
    an = b(4);
    bn = b(5);
    cn = b(6);
    d = -(an * b(1) + bn * b(2) + cn * b(3));
    bostif = b(7);
  }
  const std::int32_t limit = maxit > 1 ? maxit : 1;
  const std::int32_t nband = neq * mband;
  std::array<double, 1> no_matrices{};
  double tested = 0.0;
  for (std::int32_t it = 1;; ++it) {
    if (istart == 1) DATODA(start, r, neq);
    else DZERO(r, neq, 1);
    DZERO(band, nband, 1);
    STALO3(nel, icrsmt, x, cuxvel, cuyvel, cuzvel, curlev, ncur, icurty, crs, lrec, inod, q);
    if (iloadm == 1 || ibot > 1) LOADMOD(nel, inod, fload, ibflag, eqn, eleng, r, q);
    CABSK3(1, 1, 1, 0, nel, eleng, icrsmt, ea, neq, q, inod, x, acc, eqn, band, r, fel,
           no_matrices, iunit, ierr);
    if (ierr != 0) {
      ierr = -1;
      maxit = count;
      if (iprint >= 1) cable_error_heading(iunit, "BCAFE3");
      return;
    }
    if (neq == 0) {
      maxit = 0;
      return;
    }
    if (iastif == 1) {
      if (it == 1 && astif <= 0.0f) astif = static_cast<float>(DAVVEC(band, neq));
      DADSVEC(neq, band, DCOASP(cofac, vafac, pred, ipred, it, maxit, astif));
    }
    if (ibot > 0) BOTCONT(nnod, neq, eqn, x, an, bn, cn, d, bostif, band, r);
    if (nspri > 0) SPRISK(nspri, spring, sprtyp, sprtab, neq, x, eqn, band, r);
    if (nforc > 0) DADFO(eqn, fdof, force, nforc, r);
    if (nbody > 0)
      ABODY3(x, cuxvel, cuyvel, cuzvel, curlev, ncur, icurty, eqn, nbody, body, btypes, r);
    ++count;
    if (maxit <= 0) {
      maxit = count;
      return;
    }
    const double fnorm = DVNORM(r, neq, inorm);
    std::int32_t mode = 2;
    DBANGAU(band, r, kPivotTolerance, neq, mband, 1, iunit, mode, ierr);
    if (ierr != 0) {
      ierr = -1;
      maxit = count;
      if (iprint >= 1) cable_error_heading(iunit, "BCAFE3");
      return;
    }
    DUPCO(ndof, eqn, x, r);
    const double dnorm = DVNORM(r, neq, inorm);
    if (iprint >= 1) iteration_line(iunit, it, fnorm, dnorm);
    tested = icon == 1 ? dnorm : fnorm;
    if (tested <= static_cast<double>(tol)) {
      maxit = count;
      return;
    }
    if (it + 1 > limit) break;
  }
  ierr = 1;
  maxit = count;
  if (iunit >= 1) not_converged(iunit, "BCAFE3", count, tol, tested);
}

}  // namespace orva
