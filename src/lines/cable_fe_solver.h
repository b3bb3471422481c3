// Static equilibrium of a cable model at one load level: Newton iteration on two-node elastic
// catenary elements with current, a plane bottom, nonlinear springs, specified forces and
// attached bodies, rebuilding loads, tangent and out-of-balance forces in every iteration.
// Status: 0 converged (or evaluated, maxit <= 0), 1 not converged within maxit (state kept),
// -1 failed. maxit returns the number of assemblies. Nothing is allocated.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Band storage (BANSYS semi-bandwidth mband at least; a smaller one is refused).
// iprint above 4 also prints coordinates, element end forces and loads every iteration.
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
            std::int32_t nnod, std::int32_t unused37, std::int32_t nspri,
            std::span<const std::int32_t> spring, std::span<const std::int32_t> sprtyp,
            std::span<const double> sprtab, std::int32_t nbody, std::int32_t unused43,
            std::int32_t nforc, std::span<const std::int32_t> fdof, std::span<const double> force,
            std::span<const std::int32_t> body, std::span<const float> btypes,
            std::span<double> band, std::span<double> r, std::span<double> fel, std::span<float> q,
            std::int32_t istart, std::span<const double> start, std::int32_t idump,
            std::int32_t& ierr, std::int32_t iunit);

// Skyline storage of a line system's finite-element model (MNPC with its pointers MPELND, the
// equation code MEQDOF, MPAR, MPNDOF, the constraints MPMCEQ, MCEQDF, TCEQ and the diagonal
// positions MSKY, handed to the assembly unchanged); springs carry their one-node element, and
// bottom contact acts on the nbotel one-node elements listed in botel. nel is printed, nelem
// elements are solved. The specified-force and body arguments are not read.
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
    std::span<const float> bottom, std::int32_t nnod, std::int32_t unused44, std::int32_t nspri,
    std::span<const std::int32_t> spring, std::span<const std::int32_t> sprtyp,
    std::span<const double> sprtab, std::int32_t nbotel, std::int32_t nelem, std::int32_t nbody,
    std::int32_t unused52, std::int32_t nforc, std::span<const std::int32_t> fdof,
    std::span<const double> force, std::span<const std::int32_t> body,
    std::span<const float> btypes, std::span<const std::int32_t> botel, std::span<double> sm,
    std::span<double> r, std::span<double> fel, std::span<float> q, std::int32_t istart,
    std::span<const double> start, std::int32_t idump, std::int32_t& ierr, std::int32_t iunit);

}  // namespace orva
