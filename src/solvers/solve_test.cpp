// The two solvers against a dense reference on finite-element models with constraints,
// prescribed DOFs and indefinite matrices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "base/lapack.h"
#include "base/views.h"
#include "solvers/equation_assembly.h"
#include "solvers/skyline_solver.h"
#include "solvers/sparse_control.h"
#include "solvers/test_models.h"

namespace orva::solve_test {
namespace {

using test_models::FeModel;
using I32 = std::int32_t;
using V = std::vector<I32>;
using D = std::vector<double>;

// After fill_elements, em holds one square matrix per element, by columns, and ev one load vector
// per element, both in the DOF order that element_dofs gives.
struct Problem {
  FeModel m;
  std::vector<D> em, ev;
  double shift = 0.0;  // subtracted from every element diagonal (indefinite models)
};

// Element DOFs of element e (0-based) as global DOF numbers.
V element_dofs(const FeModel& m, I32 e) {
  V d;
  // MPELND and MPNDOF hold 1-based start positions, with one more entry than there are elements or
  // nodes. Element 0 with starts 1 and 3 therefore reads melnod[0] and melnod[1].
  for (I32 p = m.mpelnd[e]; p < m.mpelnd[e + 1]; ++p) {
    const I32 n = m.melnod[p - 1];
    for (I32 i = m.mpndof[n - 1]; i < m.mpndof[n]; ++i) d.push_back(i);
  }
  return d;
}

// Symmetric element matrices A^T A + I (less the shift) and random loads.
void fill_elements(Problem& p, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (I32 e = 0; e < p.m.nel(); ++e) {
    const I32 n = static_cast<I32>(element_dofs(p.m, e).size());
    D a(n * n), em(n * n, 0.0), ev(n);
    for (auto& x : a) x = u(rng);
    for (I32 i = 0; i < n; ++i) {
      for (I32 j = 0; j < n; ++j) {
        double s = 0;
        for (I32 k = 0; k < n; ++k) s += a[k * n + i] * a[k * n + j];
        em[j * n + i] = s + (i == j ? 1.0 - p.shift : 0.0);
      }
      ev[i] = u(rng);
    }
    p.em.push_back(em);
    p.ev.push_back(ev);
  }
}

// MEQDOF ties x to the model: a positive entry is the equation of that DOF, a negative one is
// minus its constraint number, and a DOF with 0 has neither.
struct Solution {
  I32 neq = 0, npiv = 0, ierr = 0;
  V meqdof;
  D x;  // NEQ x ncol
  double ratio = 0, logdet = 0;
};

// Assembles and solves with `solver`; then solves `extra` (a right-hand side by DOF loads) on
// the same factor when given.
Solution solve(Problem p, I32 solver, I32 nsv, double tol = 0.0, const D* extra = nullptr,
               D* extra_x = nullptr) {
  Solution s;
  // The model is a copy, so nothing the assembly writes into its arrays reaches the caller, who
  // solves the same Problem again and hands it to reference().
  FeModel& m = p.m;
  s.meqdof.assign(m.ndof(), 0);
  // This array carries the matrix structure from MPRASS through MADDEM to MSOLVE, so it must stay
  // untouched until the last solve on the factor.
  V iwork(4000000);
  I32 length = static_cast<I32>(iwork.size());
  MPRASS(solver, iwork, length, m.mnodex, m.mpndof, m.mpelnd, m.melnod, m.msc, m.mpmceq,
         m.mceqdf, m.mpar, s.meqdof, 0, s.ierr);
  EXPECT_EQ(s.ierr, 0);
  if (s.ierr != 0) return s;
  s.neq = test_models::word(m.mpar, mpar::kNeq);
  const I32 ncol = nsv > 1 ? nsv : 1;
  D sm(test_models::word(m.mpar, mpar::kLsm), 0.0);
  s.x.assign(static_cast<std::size_t>(s.neq) * ncol, 0.0);
  for (I32 e = 1; e <= m.nel(); ++e) {
    const I32 nedof = static_cast<I32>(element_dofs(m, e - 1).size());
    MADDEM(solver, p.em[e - 1], m.tceq, m.mpar, m.mpndof, s.meqdof, m.mpelnd, m.melnod, m.mpmceq,
           m.mceqdf, iwork, e, nedof, 0, nsv, sm, s.x, s.ierr);
    // With several columns the right-hand sides come from the prescribed DOFs alone, through
    // MADDEM, so the element loads are left out here as they are in reference().
    if (nsv <= 1) {
      V elwork(nedof);
      ADDEV(p.ev[e - 1], m.tceq, m.mpar, m.mpndof, s.meqdof, m.mpelnd, m.melnod, m.mpmceq,
            m.mceqdf, e, nedof, 0, s.x, elwork, s.ierr);
    }
  }
  EXPECT_EQ(s.ierr, 0);
  // MSPAR(kLrwork), found through MSPRA.
  const auto lrwork = [&] {
    const auto pra = layout::record_view(mspra::kLayout, View1(iwork));
    return layout::record_at(mspar::kLayout, View1(iwork), pra(mspra::kMspar) - 1)(
        mspar::kLrwork);
  };
  // The lambda runs only for solver 2, because the record it looks up belongs to the sparse
  // structure; the skyline solver gets a dummy word.
  D rwork(solver == 2 ? lrwork() : 1);
  D tols = {tol, 0.0, 0.0};
  I32 ieq = 0;
  // IFLAG 3 factorises and solves in one call: s.x goes in as the right-hand sides and comes out
  // as the solution, while sm keeps the factor for the second solve below.
  MSOLVE(solver, 3, iwork, ieq, sm, s.x, rwork, tols, s.neq, s.neq, ncol, s.npiv, s.ratio,
         s.logdet, 0, s.ierr);
  if (extra != nullptr && s.ierr == 0) {
    // A new right-hand side on the existing factor.
    extra_x->assign(s.neq, 0.0);
    for (I32 i = 1; i <= m.ndof(); ++i) {
      const I32 q = s.meqdof[i - 1];
      if (q > 0) (*extra_x)[q - 1] += (*extra)[i - 1];
      if (q < 0) {
        // Position mpmceq[-q - 1] holds the constant of the constraint and is skipped; the terms
        // after it pass the load on to their equations. If u12 = -0.2 + 0.7 u20 - 1.1 u2, a load P
        // on u12 adds 0.7 P and -1.1 P to the equations of u20 and u2.
        for (I32 j = m.mpmceq[-q - 1] + 1; j < m.mpmceq[-q]; ++j) {
          (*extra_x)[s.meqdof[m.mceqdf[j - 1] - 1] - 1] += m.tceq[j - 1] * (*extra)[i - 1];
        }
      }
    }
    // A separate count keeps s.npiv as the factorisation left it; IFLAG 4 only substitutes.
    I32 np = 0;
    MSOLVE(solver, 4, iwork, ieq, sm, *extra_x, rwork, tols, s.neq, s.neq, 1, np, s.ratio,
           s.logdet, 0, s.ierr);
  }
  return s;
}

// The number of negative eigenvalues equals the number of negative pivots of any LDL-transposed
// factorisation (Sylvester's law of inertia), so it can be compared with NPIV whatever the
// equation order.
struct Reference {
  D x;
  I32 negatives = 0;
};

// Dense reduced system T^T K T v = T^T (f - K c) in the solution's equation numbering, solved
// by LAPACK; with nsv > 1 one column per prescribed DOF (-T^T K c_p, no loads).
Reference reference(const Problem& p, const Solution& s, I32 nsv, const D* loads = nullptr) {
  const FeModel& m = p.m;
  const I32 ndof = m.ndof(), neq = s.neq;
  const I32 ncol = nsv > 1 ? nsv : 1;
  // T (ndof x neq) and the constant parts c (ndof x ncol).
  D t(static_cast<std::size_t>(ndof) * neq, 0.0), c(static_cast<std::size_t>(ndof) * ncol, 0.0);
  I32 prescribed = 0;
  for (I32 i = 1; i <= ndof; ++i) {
    const I32 q = s.meqdof[i - 1];
    if (q > 0) t[(q - 1) * static_cast<std::size_t>(ndof) + i - 1] = 1.0;
    if (q < 0) {
      // A constraint takes l + 1 entries from position f: its constant, then l terms. With l = 0
      // the DOF simply has the prescribed value c0.
      const I32 k = -q, f = m.mpmceq[k - 1], l = m.mpmceq[k] - f - 1;
      const double c0 = m.tceq[f - 1];
      if (l == 0) ++prescribed;
      if (nsv <= 1) {
        c[i - 1] = c0;
      } else if (l == 0) {
        I32 ordinal = 0;
        // The column is the rank of this constraint among those with a single entry. The
        // constraints of beams(), in the order they are added, have 3, 1, 2 and 1 entries, so the
        // second gets column 1 and the fourth column 2. The constant of a constraint with terms
        // enters no column.
        for (I32 j = 1; j <= k; ++j) ordinal += m.mpmceq[j] - m.mpmceq[j - 1] == 1;
        c[(ordinal - 1) * static_cast<std::size_t>(ndof) + i - 1] = c0;
      }
      for (I32 j = 1; j <= l; ++j) {
        const I32 eq = s.meqdof[m.mceqdf[f + j - 1] - 1];
        t[(eq - 1) * static_cast<std::size_t>(ndof) + i - 1] += m.tceq[f + j - 1];
      }
    }
  }
  (void)prescribed;
  D k(static_cast<std::size_t>(ndof) * ndof, 0.0), f(static_cast<std::size_t>(ndof) * ncol, 0.0);
  for (I32 e = 0; e < m.nel(); ++e) {
    const V d = element_dofs(m, e);
    const I32 n = static_cast<I32>(d.size());
    for (I32 a = 0; a < n; ++a) {
      for (I32 b = 0; b < n; ++b) {
        k[(d[b] - 1) * static_cast<std::size_t>(ndof) + d[a] - 1] += p.em[e][b * n + a];
      }
      if (nsv <= 1) f[d[a] - 1] += p.ev[e][a];
    }
  }
  // Given loads replace the element loads, and the constants are dropped too, which matches the
  // second solve in solve(): a right-hand side of T^T loads and nothing else.
  if (loads != nullptr) {
    std::fill(f.begin(), f.end(), 0.0);
    std::fill(c.begin(), c.end(), 0.0);
    for (I32 i = 0; i < ndof; ++i) f[i] = (*loads)[i];
  }
  // g = f - K c; b = T^T g; A = T^T K T, all dense but only over the nonzeros of T.
  D g = f;
  for (I32 col = 0; col < ncol; ++col) {
    for (I32 j = 0; j < ndof; ++j) {
      const double cj = c[col * static_cast<std::size_t>(ndof) + j];
      if (cj == 0.0) continue;
      for (I32 i = 0; i < ndof; ++i) g[col * static_cast<std::size_t>(ndof) + i] -= k[j * static_cast<std::size_t>(ndof) + i] * cj;
    }
  }
  // Keeping just the nonzeros of T makes the triple product affordable: an entry of A then needs a
  // few terms instead of ndof * ndof, which is 6.25 million for the grid of 2500 nodes.
  std::vector<std::vector<std::pair<I32, double>>> tcols(neq);
  for (I32 q = 0; q < neq; ++q) {
    for (I32 i = 0; i < ndof; ++i) {
      const double v = t[q * static_cast<std::size_t>(ndof) + i];
      if (v != 0.0) tcols[q].push_back({i, v});
    }
  }
  D a(static_cast<std::size_t>(neq) * neq, 0.0), b(static_cast<std::size_t>(neq) * ncol, 0.0);
  for (I32 q = 0; q < neq; ++q) {
    for (I32 r = 0; r < neq; ++r) {
      double sum = 0;
      for (const auto& [i, ti] : tcols[r]) {
        for (const auto& [j, tj] : tcols[q]) sum += ti * k[j * static_cast<std::size_t>(ndof) + i] * tj;
      }
      a[q * static_cast<std::size_t>(neq) + r] = sum;
    }
    for (I32 col = 0; col < ncol; ++col) {
      double sum = 0;
      for (const auto& [i, ti] : tcols[q]) sum += ti * g[col * static_cast<std::size_t>(ndof) + i];
      b[col * static_cast<std::size_t>(neq) + q] = sum;
    }
  }
  V ipiv(neq);
  int info = 0, lwork = -1, n = neq, nrhs = ncol;
  double wq = 0;
  // LWORK = -1 is a workspace query: it puts the best size in wq and solves nothing. The second
  // call overwrites a with the factor and b with the solution. The final 1 is the length of the
  // "L" argument.
  lapack::dsysv_("L", &n, &nrhs, a.data(), &n, ipiv.data(), b.data(), &n, &wq, &lwork, &info, 1);
  lwork = static_cast<int>(wq);
  D work(std::max(lwork, 1));
  lapack::dsysv_("L", &n, &nrhs, a.data(), &n, ipiv.data(), b.data(), &n, work.data(), &lwork,
                 &info, 1);
  EXPECT_EQ(info, 0);
  Reference ref;
  ref.x = b;
  // Inertia from the block diagonal of the factorisation.
  for (I32 q = 0; q < neq;) {
    const double d11 = a[q * static_cast<std::size_t>(neq) + q];
    if (ipiv[q] > 0) {
      ref.negatives += d11 < 0;
      q += 1;
    } else {
      // A negative pivot index marks a 2 x 2 block, which spans this column and the next. A
      // negative determinant means one eigenvalue of each sign; otherwise the sign of the trace
      // settles both. For example d11 = d22 = 1 and d21 = 2 give det = -3 and count one.
      const double d21 = a[q * static_cast<std::size_t>(neq) + q + 1];
      const double d22 = a[(q + 1) * static_cast<std::size_t>(neq) + q + 1];
      const double det = d11 * d22 - d21 * d21;
      ref.negatives += det < 0 ? 1 : (d11 + d22 < 0 ? 2 : 0);
      q += 2;
    }
  }
  return ref;
}

// Largest difference relative to the largest entry of y, not entry by entry: {1, 2} against {1,
// 2.5} gives 0.5 / 2.5 = 0.2. The floor of 1e-300 avoids a division by zero when y is all zeros.
double rel_diff(const D& x, const D& y) {
  double num = 0, den = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    num = std::max(num, std::fabs(x[i] - y[i]));
    den = std::max(den, std::fabs(y[i]));
  }
  return num / std::max(den, 1e-300);
}

Problem springs() {
  Problem p;
  for (int i = 0; i < 30; ++i) p.m.add_node(1 + i % 3);
  for (int i = 1; i < 30; ++i) p.m.add_element({i, i + 1});
  // This element closes the chain into a ring, so the first and last nodes are coupled as well.
  p.m.add_element({1, 30});
  // Node 5 fixed, node 9 prescribed, node 12 tied to nodes 20 and 2.
  p.m.msc[p.m.dof(5) - 1] = 0;
  p.m.msc[p.m.dof(9) - 1] = 0;
  p.m.add_constraint(p.m.dof(9), 0.3, {});
  p.m.msc[p.m.dof(12) - 1] = 0;
  p.m.add_constraint(p.m.dof(12), -0.2, {{p.m.dof(20), 0.7}, {p.m.dof(2), -1.1}});
  // The element matrices are sized from the finished model, so fill_elements comes last.
  p.m.finish();
  fill_elements(p, 1);
  return p;
}

// Leaves whose updates have the same index set as the centre's front.
Problem star() {
  Problem p;
  for (int i = 0; i < 9; ++i) p.m.add_node(2);
  for (int i = 2; i <= 9; ++i) p.m.add_element({1, i});
  p.m.finish();
  fill_elements(p, 4);
  return p;
}

Problem beams(double shift) {
  Problem p;
  p.shift = shift;
  for (int i = 0; i < 40; ++i) p.m.add_node(3);
  for (int i = 1; i < 40; ++i) p.m.add_element({i, i + 1});
  // Adds the links 1-11, 11-21 and 21-31, which couple nodes far apart in the chain; 31-41 would
  // leave the model.
  for (int i = 1; i + 10 <= 40; i += 10) p.m.add_element({i, i + 10});
  // Retained DOFs, a rigid link, a prescribed rotation and a clamped end.
  for (int n = 35; n <= 40; ++n) p.m.msc[p.m.dof(n, 2) - 1] = 2;
  for (int l = 1; l <= 3; ++l) p.m.msc[p.m.dof(1, l) - 1] = 0;
  p.m.msc[p.m.dof(17, 1) - 1] = 0;
  p.m.add_constraint(p.m.dof(17, 1), 0.0, {{p.m.dof(3, 1), 1.0}, {p.m.dof(3, 3), 0.5}});
  p.m.msc[p.m.dof(22, 3) - 1] = 0;
  p.m.add_constraint(p.m.dof(22, 3), 0.05, {});
  // This DOF has both a constant and a term, u = 0.01 + 2 u(31, 2), so one constraint exercises
  // both parts.
  p.m.msc[p.m.dof(30, 2) - 1] = 0;
  p.m.add_constraint(p.m.dof(30, 2), 0.01, {{p.m.dof(31, 2), 2.0}});
  p.m.msc[p.m.dof(28, 1) - 1] = 0;
  p.m.add_constraint(p.m.dof(28, 1), -0.02, {});
  p.m.finish();
  fill_elements(p, 2);
  return p;
}

Problem grid(I32 nx, I32 ny, I32 dofs, double shift) {
  Problem p;
  p.m = test_models::grid2d(nx, ny, dofs);
  p.shift = shift;
  for (I32 i = 1; i <= nx; ++i) p.m.msc[p.m.dof(i) - 1] = 0;  // one edge fixed
  p.m.msc[p.m.dof(nx * ny) - 1] = 0;
  p.m.add_constraint(p.m.dof(nx * ny), 0.4, {});
  // Ties a node in the middle of the model to the mean of two others: on the 12 x 10 grid, node 60
  // to nodes 63 and 119.
  p.m.msc[p.m.dof(nx * (ny / 2)) - 1] = 0;
  p.m.add_constraint(p.m.dof(nx * (ny / 2)), 0.0,
                     {{p.m.dof(nx * (ny / 2) + 3), 0.5}, {p.m.dof(nx * ny - 1), 0.5}});
  p.m.finish();
  fill_elements(p, 3);
  return p;
}

TEST(SolveTest, BothSolversAgreeWithDenseReference) {
  struct Case {
    const char* name;
    Problem p;
  };
  std::vector<Case> cases = {{"springs", springs()},
                             {"star", star()},
                             {"beams", beams(0.0)},
                             {"indefinite beams", beams(1.6)},
                             {"grid 2500 nodes", grid(50, 50, 1, 0.0)},
                             {"indefinite grid", grid(12, 10, 2, 5.0)}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One dense reference per model (the costly part): solver 2's answer is brought into
    // solver 1's equation numbering through the DOFs.
    const Solution s1 = solve(c.p, 1, 1);
    ASSERT_EQ(s1.ierr, 0);
    const Reference ref = reference(c.p, s1, 1);
    const Solution s2 = solve(c.p, 2, 1);
    ASSERT_EQ(s2.ierr, 0);
    ASSERT_EQ(s2.neq, s1.neq);
    D x2(s2.x.size(), 0.0);
    for (std::size_t i = 0; i < s1.meqdof.size(); ++i) {
      // The solvers may number the equations differently, so values are matched by DOF: one with
      // equation 7 in s1 and 3 in s2 copies s2.x[2] to x2[6].
      if (s1.meqdof[i] > 0) x2[s1.meqdof[i] - 1] = s2.x[s2.meqdof[i] - 1];
    }
    EXPECT_LT(rel_diff(s1.x, ref.x), 1e-10);
    EXPECT_LT(rel_diff(x2, ref.x), 1e-10);
    EXPECT_EQ(s1.npiv, ref.negatives);
    EXPECT_EQ(s2.npiv, ref.negatives);
    const I32 npiv[2] = {s1.npiv, s2.npiv};
    // Makes sure the shift really produced negative pivots; without them the indefinite cases
    // would test no more than the definite ones.
    if (std::string(c.name).find("indefinite") != std::string::npos) {
      EXPECT_GT(npiv[0], 0);
    }
  }
}

TEST(SolveTest, OneColumnPerPrescribedDof) {
  Problem p = beams(0.0);
  // Two of these four constraints have no terms, hence the two columns asked for below.
  ASSERT_EQ(p.m.nceq(), 4);
  for (I32 solver : {1, 2}) {
    const Solution s = solve(p, solver, 2);
    ASSERT_EQ(s.ierr, 0);
    const Reference ref = reference(p, s, 2);
    EXPECT_LT(rel_diff(s.x, ref.x), 1e-10) << solver;
  }
}

TEST(SolveTest, NewRightHandSideOnTheExistingFactor) {
  Problem p = grid(9, 7, 2, 0.8);
  D loads(p.m.ndof());
  for (I32 i = 0; i < p.m.ndof(); ++i) loads[i] = std::sin(0.3 * i);
  for (I32 solver : {1, 2}) {
    D x2;
    const Solution s = solve(p, solver, 1, 0.0, &loads, &x2);
    ASSERT_EQ(s.ierr, 0);
    // The reference is built in the numbering of the solver just run, so x2 needs no reordering;
    // NSV = 0 still gives one column.
    const Reference ref = reference(p, s, 0, &loads);
    EXPECT_LT(rel_diff(x2, ref.x), 1e-10) << solver;
  }
}

}  // namespace
}  // namespace orva::solve_test
