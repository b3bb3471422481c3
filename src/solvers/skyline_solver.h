// Skyline (profile) solver, the solve driver of the equation assembly, and two small dense
// kernels of the library.
//
// SM holds a symmetric matrix column by column, each column from its top row down to the
// diagonal, the diagonal last at MSKY(j) (MSKY(1) = 1); entry (i, j), i <= j, lies at
// MSKY(j) - (j - i). After factorisation the same places hold D on the diagonal and the unit
// upper factor U above it (K = U-transposed D U).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Sum of X(1 + (k-1) SX) * Y(1 + (k-1) SY), k = 1..N; 0 when N <= 0. Strides are positive.
double DOTSTR(std::span<const double> x, std::span<const double> y, std::int32_t sx,
              std::int32_t sy, std::int32_t n);

// C (M x L) gets A (M x N) times B (N x L), all by columns: MODE < 0 subtracts, > 0 adds, 0
// assigns. Nothing when M or N is not positive.
void DMATAB(std::span<const double> a, std::span<const double> b, std::span<double> c,
            std::int32_t m, std::int32_t n, std::int32_t l, std::int32_t mode);

// LDL-transposed factorisation and substitution of a skyline matrix for NRHS right-hand sides
// (SV, leading dimension NEQ). Only equations 1..NEQ1 are factorised; the trailing block of SM
// becomes the condensed matrix of the rest. IFLAG: 1 factorise; 2 factorise and forward; 3
// factorise, forward and back; 4 forward and back with an earlier factor; 5 forward; 6 back.
// A pivot fails when |D(j)| < TOL |SM(j,j)| before its update (equation 1 and a column of height
// 1, which have no update, need only a nonzero diagonal). NPIV: after a factorisation the
// number of negative diagonals over all NEQ equations; on failure the failing equation.
// ierr: 0; -1 illegal parameters; -2 MSKY in error; -3 zero pivot; -4 stability test failed.
// Messages only when LPU > 0.
void SKYSOL(std::span<double> sm, std::span<double> sv, std::span<const std::int32_t> msky,
            double tol, std::int32_t neq, std::int32_t neq1, std::int32_t nrhs, std::int32_t lpu,
            std::int32_t iflag, std::int32_t& npiv, std::int32_t& ierr);

// RATIO = smallest / largest |diagonal|, LOGDET = sum of log10 |diagonal|. When the largest is
// below 1e-38: ierr = -1 and a message (when LPU > 0), RATIO unchanged.
void SKYDET(double& ratio, double& logdet, std::span<const double> sm,
            std::span<const std::int32_t> msky, std::int32_t neq, std::int32_t lpu,
            std::int32_t& ierr);

// Solves the system assembled by MPRASS/MADDEM with solver 1 (skyline, MSKY) or 2 (sparse,
// MSPRA); solver 0 does nothing. IFLAG as for SKYSOL. RWORK: the real work of the sparse
// factorisation (MSPAR(17) words). TOL: three words; TOL(1) is the pivot threshold, the sparse
// factorisation returns its two indicators in TOL(2) and TOL(3). IEQ: the failing equation.
void MSOLVE(std::int32_t solver, std::int32_t iflag, std::span<std::int32_t> msky_or_mspra,
            std::int32_t& ieq, std::span<double> sm, std::span<double> sv,
            std::span<double> rwork, std::span<double> tol, std::int32_t neq, std::int32_t neq1,
            std::int32_t nrhs, std::int32_t& npiv, double& ratio, double& logdet,
            std::int32_t lpu, std::int32_t& ierr);
// The same for a caller that does not use RATIO and LOGDET: the pivot check and its message
// stay, the sum of logarithms is skipped (the sparse solver computes it as before).
void MSOLVE(std::int32_t solver, std::int32_t iflag, std::span<std::int32_t> msky_or_mspra,
            std::int32_t& ieq, std::span<double> sm, std::span<double> sv,
            std::span<double> rwork, std::span<double> tol, std::int32_t neq, std::int32_t neq1,
            std::int32_t nrhs, std::int32_t& npiv, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
