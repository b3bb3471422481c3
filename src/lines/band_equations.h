// Symmetric finite-element equations in band storage: equation numbering from degree-of-freedom
// status codes, the semi-bandwidth of a mesh, gathering of element equation numbers, addition of
// element matrices and vectors, the in-place root-free Cholesky (L D L') solution, and the
// update of nodal values; with the diagonal helpers of the skyline matrices.
//
// Band matrix A: n rows by m columns, leading dimension n; A(i, 1) is the diagonal and A(i, k)
// the entry a(i, i + k - 1) of the upper triangle. Entries past column n of the matrix are never
// read; the factorisation uses those of the last row as work space and leaves them zero. An
// equation number of 0 or below means "no equation": such entries are skipped everywhere.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The element lists BANSYS and DADDEK gather into hold at most this many entries.
inline constexpr std::int32_t kMaxElementDofs = 32;

// Equation numbers from status codes: 0 the next equation from 1, 1 none (0), a negative code
// itself; codes above 1 leave their entry alone. nneg counts the negative codes, nsup the ones.
void GENMFA(std::span<const std::int32_t> codes, std::int32_t n, std::span<std::int32_t> eqn,
            std::int32_t& neq, std::int32_t& nneg, std::int32_t& nsup);
// Semi-bandwidth of one element list (0 when no entry is positive).
void BANEL(std::span<const std::int32_t> list, std::int32_t n, std::int32_t& mb);
// Largest element semi-bandwidth of a mesh (nodes per element consecutively in mnod); 0 for no
// element, -1 when an element has more than kMaxElementDofs degrees of freedom.
void BANSYS(std::span<const std::int32_t> mnod, std::int32_t nel, std::span<const std::int32_t> eqn,
            std::int32_t npe, std::int32_t ndpe, std::int32_t& mb);
// list((k - 1) nd + j) = equation of freedom j of the element's node k (nd = ndpe / npe).
void GEMEFA(std::span<const std::int32_t> eqn, std::span<const std::int32_t> elnod,
            std::int32_t npe, std::int32_t ndpe, std::span<std::int32_t> list);
// The same with the node's freedoms starting at its pointer ptr(node).
void EMEFA(std::span<const std::int32_t> eqn, std::span<const std::int32_t> ptr,
           std::span<const std::int32_t> elnod, std::int32_t npe, std::int32_t ndpe,
           std::span<std::int32_t> list);

// A(list(i), list(j) - list(i) + 1) += E(i, j) where list(j) >= list(i) > 0. The list must fit
// the band (BANSYS); nothing checks it here.
void DADES(std::span<const std::int32_t> list, std::int32_t n, std::int32_t lda,
           std::span<const double> e, std::span<double> a);
void DADESF(std::span<const std::int32_t> list, std::int32_t n, std::int32_t lda,
            std::span<const double> e, std::span<double> a, std::span<const double> f,
            std::span<double> r);
void DADEF(std::span<const std::int32_t> list, std::int32_t n, std::span<const double> f,
           std::span<double> r);
void DADDEK(std::span<const std::int32_t> eqn, std::span<const std::int32_t> elnod,
            std::int32_t npe, std::int32_t ndpe, std::int32_t lda, std::span<const double> e,
            std::span<double> a);
void DADDEF1(std::span<const std::int32_t> eqn, std::span<const std::int32_t> elnod,
             std::int32_t npe, std::int32_t ndpe, std::span<const double> f, std::span<double> r);
// r(eqn(dof(k))) += value(k) for k = 1..n where that equation is positive.
void DADFO(std::span<const std::int32_t> eqn, std::span<const std::int32_t> dof,
           std::span<const double> value, std::int32_t n, std::span<double> r);

// Factorisation and solution of the band system, |mode|: 1 factorise, 2 factorise and solve,
// 3 solve with a factor, 4 forward part, 5 scaled backward part. A negative mode returns the
// number of negative pivots in mode. ierr: -1 illegal mode, n or m; -2 zero pivot; -3 pivot at
// most eps times its diagonal. iunit is not used.
void DBANGAU(std::span<double> a, std::span<double> b, double eps, std::int32_t n, std::int32_t m,
             std::int32_t nrhs, std::int32_t iunit, std::int32_t& mode, std::int32_t& ierr);

// s -/+ (mode < 0 / > 0) or alone (mode 0): the strided dot product of x and y over n items.
void PRACC1(std::span<const double> x, std::span<const double> y, double& s, std::int32_t incx,
            std::int32_t incy, std::int32_t n, std::int32_t mode);

// x(i) += sol(eqn(i)) for every positive eqn(i), i = 1..n.
void DUPCO(std::int32_t n, std::span<const std::int32_t> eqn, std::span<double> x,
           std::span<const double> sol);
void DUPCO_2(std::int32_t n, std::span<const std::int32_t> eqn, std::span<double> x,
             std::span<const double> sol);

// Skyline diagonals at msky(1..n): add value; their mean (0 for n <= 0).
void DADSVEC_SKY(std::span<const std::int32_t> msky, std::span<double> sm, std::int32_t n,
                 std::int32_t unused, double value);
double DAVVEC_SKY(std::span<const std::int32_t> msky, std::span<const double> sm, std::int32_t n,
                  std::int32_t unused);

}  // namespace orva
