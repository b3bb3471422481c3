// Static cable analysis in load stages: the analysis drivers check the current, echo the model,
// run one stage (or two with a bottom contact scan between them, ibot 3) and print the results;
// the stage drivers apply a stage's load in constant or adaptive increments, holding back the
// part of the start geometry's imbalance not yet released, and call the cable solver once per
// increment. ORVA_CASANA / ORVA_CABSOL use the band solver BCAFE3, the _2 twins the skyline
// solver BCAFE3_2 of a line system's model.
//
// Stage arrays, one stage after the other: istage (maxit, idiag, incmet), rstage (cofac, vafac,
// ipred, pred, astif), rincr (ds, tolinc, dsmin, dsmax). Status: 0, -1 a stage failed, -2 an
// inconsistent current (LCUR -1 with ncur not the node count). The iteration dump (dump mode 1
// or a dump unit above 0) is not available and is refused with -1.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

void ORVA_CASANA(
    std::int32_t iprint, std::int32_t nel, std::int32_t lrec, std::int32_t unused4,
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
    std::int32_t& itotal, std::int32_t& ierr, std::int32_t iunit, std::int32_t iconst);

void ORVA_CASANA_2(
    std::int32_t iprint, std::int32_t nel, std::int32_t lrec, std::int32_t unused4,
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
    std::int32_t& ierr, std::int32_t iunit, std::int32_t iconst);

// One stage of the band model: the stage's idiag, rstage (5, astif updated), incmet, rincr (4)
// and maxit; iter returns the solver iterations of the stage, ierr the status of the last
// increment's solution (0 converged, 1 not) or -1.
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
    std::int32_t& iter, std::int32_t& ierr, std::int32_t iunit, std::int32_t iconst);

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
    std::int32_t& ierr, std::int32_t iunit, std::int32_t iconst);

}  // namespace orva
