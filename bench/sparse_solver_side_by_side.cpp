// The sparse solver beside a supernodal Cholesky factorisation (CHOLMOD with approximate minimum
// degree ordering), timed in one process, interleaved, on the same finite-element models: the
// whole solve (ordering and symbolic phase, assembly of the element matrices, factorisation and
// one solve), and the factorisation with the solve alone. Prints the medians and their ratio
// (ours / reference) and how far the two solutions differ.
//
// Usage: sparse_solver_side_by_side [repetitions] [first model] [last model] (models 0 to 5)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <suitesparse/cholmod.h>
#include <unistd.h>

#include "solvers/equation_assembly.h"
#include "solvers/skyline_solver.h"
#include "solvers/sparse_control.h"
#include "solvers/test_models.h"

namespace {

using orva::test_models::FeModel;
using I32 = std::int32_t;
using Clock = std::chrono::steady_clock;

struct Case {
  const char* name;
  int nx, ny, nz, dofs;  // nz = 0: a 2-D grid
};

const Case kCases[] = {
    {"2-D 100^2, 1 DOF", 100, 100, 0, 1},  {"2-D 100^2, 3 DOFs", 100, 100, 0, 3},
    {"3-D 20^3, 1 DOF", 20, 20, 20, 1},    {"3-D 20^3, 3 DOFs", 20, 20, 20, 3},
    {"3-D 30^3, 1 DOF", 30, 30, 30, 1},    {"3-D 30^3, 3 DOFs", 30, 30, 30, 3},
};

FeModel model_of(const Case& c) {
  return c.nz == 0 ? orva::test_models::grid2d(c.nx, c.ny, c.dofs)
                   : orva::test_models::grid3d(c.nx, c.ny, c.nz, c.dofs);
}

// Symmetric positive definite element matrix, by columns.
std::vector<double> element_matrix(int n) {
  std::vector<double> em(static_cast<std::size_t>(n) * n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) em[j * n + i] = i == j ? n + 1.0 : -1.0 / (1 + i + j);
  }
  return em;
}

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 == 1 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

struct Timing {
  double total = 0, factor_solve = 0;
};

// Ours: MPRASS, MADDEM for every element, MSOLVE; the solution by DOF in x.
// The integer work area is the caller's, made once.
Timing run_ours(const FeModel& base, const std::vector<double>& em, int nedof,
                std::vector<I32>& work, std::vector<double>& x) {
  Timing tm;
  const auto t0 = Clock::now();
  FeModel m = base;
  std::vector<I32> meqdof(m.ndof());
  I32 length = static_cast<I32>(work.size()), ierr = 0;
  orva::MPRASS(2, work, length, m.mnodex, m.mpndof, m.mpelnd, m.melnod, m.msc, m.mpmceq,
               m.mceqdf, m.mpar, meqdof, 0, ierr);
  if (ierr != 0) {
    std::fprintf(stderr, "MPRASS failed: %d\n", ierr);
    std::exit(1);
  }
  const auto mpar = orva::layout::record_view(orva::mpar::kLayout, orva::View1<I32>(m.mpar));
  const I32 neq = mpar(orva::mpar::kNeq);
  std::vector<double> sm(mpar(orva::mpar::kLsm), 0.0), sv(neq, 1.0);
  // The solver keeps its control words right after MSPRA's in the work array.
  const auto mspar =
      orva::layout::record_at(orva::mspar::kLayout, orva::View1<I32>(work), orva::mspra::kWords);
  std::vector<double> rwork(mspar(orva::mspar::kLrwork));
  std::vector<double> tol = {0.0, 0.0, 0.0};
  for (I32 e = 1; e <= m.nel(); ++e) {
    orva::MADDEM(2, em, m.tceq, m.mpar, m.mpndof, meqdof, m.mpelnd, m.melnod, m.mpmceq,
                 m.mceqdf, work, e, nedof, 0, 0, sm, sv, ierr);
  }
  const auto t1 = Clock::now();
  I32 ieq = 0, npiv = 0;
  double ratio = 0, logdet = 0;
  orva::MSOLVE(2, 3, work, ieq, sm, sv, rwork, tol, neq, neq, 1, npiv, ratio, logdet, 0, ierr);
  tm.factor_solve = seconds_since(t1);
  tm.total = seconds_since(t0);
  if (ierr != 0) {
    std::fprintf(stderr, "MSOLVE failed: %d\n", ierr);
    std::exit(1);
  }
  x.assign(m.ndof(), 0.0);
  for (I32 d = 0; d < m.ndof(); ++d) x[d] = sv[meqdof[d] - 1];
  return tm;
}

// The reference: element matrices as triplets of the upper triangle, summed into a compressed
// matrix, ordered, factorised and solved.
Timing run_reference(const FeModel& m, const std::vector<double>& em, int nedof,
                     cholmod_common* cc, std::vector<double>& x) {
  Timing tm;
  const auto t0 = Clock::now();
  const int nd = m.ndof() / m.nnod();
  const std::size_t nz_max = static_cast<std::size_t>(m.nel()) * nedof * (nedof + 1) / 2;
  cholmod_triplet* t = cholmod_allocate_triplet(m.ndof(), m.ndof(), nz_max, 1, CHOLMOD_REAL, cc);
  auto* ti = static_cast<int*>(t->i);
  auto* tj = static_cast<int*>(t->j);
  auto* tx = static_cast<double*>(t->x);
  std::size_t nz = 0;
  std::vector<int> dofs(nedof);
  for (I32 e = 0; e < m.nel(); ++e) {
    const I32 first = m.mpelnd[e] - 1, count = m.mpelnd[e + 1] - m.mpelnd[e];
    for (I32 a = 0; a < count; ++a) {
      for (int q = 0; q < nd; ++q) dofs[a * nd + q] = m.mpndof[m.melnod[first + a] - 1] - 1 + q;
    }
    for (int j = 0; j < nedof; ++j) {
      for (int i = 0; i < nedof; ++i) {
        if (dofs[i] > dofs[j]) continue;
        ti[nz] = dofs[i];
        tj[nz] = dofs[j];
        tx[nz] = em[j * nedof + i];
        ++nz;
      }
    }
  }
  t->nnz = nz;
  cholmod_sparse* a = cholmod_triplet_to_sparse(t, nz, cc);
  cholmod_free_triplet(&t, cc);
  cholmod_dense* b = cholmod_ones(m.ndof(), 1, CHOLMOD_REAL, cc);
  cholmod_factor* l = cholmod_analyze(a, cc);
  const auto t1 = Clock::now();
  cholmod_factorize(a, l, cc);
  cholmod_dense* sol = cholmod_solve(CHOLMOD_A, l, b, cc);
  tm.factor_solve = seconds_since(t1);
  tm.total = seconds_since(t0);
  if (cc->status != CHOLMOD_OK || sol == nullptr) {
    std::fprintf(stderr, "reference failed: %d\n", cc->status);
    std::exit(1);
  }
  const auto* sx = static_cast<const double*>(sol->x);
  x.assign(sx, sx + m.ndof());
  cholmod_free_dense(&sol, cc);
  cholmod_free_dense(&b, cc);
  cholmod_free_factor(&l, cc);
  cholmod_free_sparse(&a, cc);
  return tm;
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int first = argc > 2 ? std::atoi(argv[2]) : 0;
  const int last = argc > 3 ? std::atoi(argv[3]) : static_cast<int>(std::size(kCases)) - 1;
  // The reference runs parts of its work in OpenMP teams of a fixed size, whose threads spin
  // beside the timed code and on a loaded machine slow it many times over. Both sides are
  // measured serial: the run limits OpenMP to one thread, which takes effect only from the
  // environment at start, hence the one restart.
  if (std::getenv("OMP_THREAD_LIMIT") == nullptr) {
    setenv("OMP_THREAD_LIMIT", "1", 1);
    execv("/proc/self/exe", argv);
  }
  cholmod_common cc;
  cholmod_start(&cc);
  cc.supernodal = CHOLMOD_SUPERNODAL;
  cc.nmethods = 1;
  cc.method[0].ordering = CHOLMOD_AMD;
  cc.postorder = 1;
  std::printf("%-20s %7s  %9s %9s %6s  %9s %9s %6s  %9s\n", "model", "neq", "ours s", "ref s",
              "ratio", "ours f+s", "ref f+s", "ratio", "max diff");
  for (int ic = std::max(first, 0); ic <= last && ic < static_cast<int>(std::size(kCases)); ++ic) {
    const Case& c = kCases[ic];
    const FeModel m = model_of(c);
    const int nedof = (m.mpelnd[1] - m.mpelnd[0]) * c.dofs;
    const std::vector<double> em = element_matrix(nedof);
    std::vector<double> ours_total, ref_total, ours_fs, ref_fs, xo, xr;
    std::vector<I32> work(static_cast<std::size_t>(m.ndof()) * 600 + 10000000);
    for (int r = 0; r < reps; ++r) {
      // Alternate which goes first, so that neither always finds the caches warm.
      for (int side = 0; side < 2; ++side) {
        if ((side + r) % 2 == 0) {
          const Timing t = run_ours(m, em, nedof, work, xo);
          ours_total.push_back(t.total);
          ours_fs.push_back(t.factor_solve);
        } else {
          const Timing t = run_reference(m, em, nedof, &cc, xr);
          ref_total.push_back(t.total);
          ref_fs.push_back(t.factor_solve);
        }
      }
    }
    double diff = 0, scale = 0;
    for (std::size_t i = 0; i < xo.size(); ++i) {
      diff = std::max(diff, std::fabs(xo[i] - xr[i]));
      scale = std::max(scale, std::fabs(xr[i]));
    }
    const double ot = median(ours_total), rt = median(ref_total);
    const double of = median(ours_fs), rf = median(ref_fs);
    std::printf("%-20s %7d  %9.4f %9.4f %6.2f  %9.4f %9.4f %6.2f  %9.2e\n", c.name, m.ndof(), ot,
                rt, ot / rt, of, rf, of / rf, diff / scale);
    std::fflush(stdout);
  }
  cholmod_finish(&cc);
  return 0;
}
