// Ordering, symbolic factorisation, assembly, factorisation and solve of the sparse solver on
// grid meshes, and the skyline solver on the 2-D grid for comparison.
#include <benchmark/benchmark.h>

#include <vector>

#include "solvers/equation_assembly.h"
#include "solvers/skyline_solver.h"
#include "solvers/sparse_control.h"
#include "solvers/test_models.h"

namespace {

using orva::test_models::FeModel;

// The argument picks the mesh, and any value other than 0 or 1 gives the largest one. The last
// argument of the grid calls is the number of DOFs per node: 19 * 19 * 19 nodes with 3 each make
// the 20,577 equations.
FeModel mesh(int which) {
  switch (which) {
    case 0: return orva::test_models::grid2d(50, 50, 1);
    case 1: return orva::test_models::grid3d(15, 15, 15, 1);
    default: return orva::test_models::grid3d(19, 19, 19, 3);  // 20,577 equations
  }
}

// Symmetric matrix stored by columns. The diagonal outweighs the rest of its row, which keeps it
// positive definite: for n = 4 the first row is 5, -1/2, -1/3, -1/4.
std::vector<double> element_matrix(int n) {
  std::vector<double> em(static_cast<std::size_t>(n) * n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) em[j * n + i] = i == j ? n + 1.0 : -1.0 / (1 + i + j);
  }
  return em;
}

// MPRASS alone: equation numbering, minimum-degree ordering and symbolic factorisation.
void BM_OrderingAndSymbolic(benchmark::State& state) {
  const FeModel base = mesh(static_cast<int>(state.range(0)));
  std::vector<std::int32_t> meqdof(base.ndof()), work(40000000);
  for (auto _ : state) {
    // MPRASS writes its results into the model's arrays, so each pass starts from a fresh copy;
    // the copying is part of the measured time.
    FeModel m = base;
    std::int32_t length = static_cast<std::int32_t>(work.size()), ierr = 0;
    orva::MPRASS(2, work, length, m.mnodex, m.mpndof, m.mpelnd, m.melnod, m.msc, m.mpmceq,
                 m.mceqdf, m.mpar, meqdof, 0, ierr);
    if (ierr != 0) {
      state.SkipWithError("MPRASS failed");
      break;
    }
    benchmark::DoNotOptimize(work.data());
  }
}
BENCHMARK(BM_OrderingAndSymbolic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Element assembly, factorisation and one solve on a prepared structure (solver 1 or 2).
void BM_AssembleFactorSolve(benchmark::State& state) {
  const int solver = static_cast<int>(state.range(1));
  FeModel m = mesh(static_cast<int>(state.range(0)));
  std::vector<std::int32_t> meqdof(m.ndof()), work(60000000);
  std::int32_t length = static_cast<std::int32_t>(work.size()), ierr = 0;
  orva::MPRASS(solver, work, length, m.mnodex, m.mpndof, m.mpelnd, m.melnod, m.msc, m.mpmceq,
               m.mceqdf, m.mpar, meqdof, 0, ierr);
  if (ierr != 0) {
    state.SkipWithError("MPRASS failed");
    return;
  }
  const auto mpar =
      orva::layout::record_view(orva::mpar::kLayout, orva::View1<std::int32_t>(m.mpar));
  const std::int32_t neq = mpar(orva::mpar::kNeq);
  // Nodes of the first element times DOFs per node. One size and one matrix serve the whole mesh,
  // so every element must have as many nodes as the first.
  const std::int32_t nedof = (m.mpelnd[1] - m.mpelnd[0]) * (m.ndof() / m.nnod());
  const std::vector<double> em = element_matrix(nedof);
  // Both sizes are results of MPRASS, so these arrays can only be made after it.
  std::vector<double> sm(mpar(orva::mpar::kLsm)), sv(neq);
  // The solver keeps its control words from word 11 of the work array.
  const auto mspar =
      orva::layout::record_at(orva::mspar::kLayout, orva::View1<std::int32_t>(work), 10);
  // Only solver 2 has this length among its control words; solver 1 gets a single placeholder
  // element.
  std::vector<double> rwork(solver == 2 ? mspar(orva::mspar::kLrwork) : 1);
  std::vector<double> tol = {0.0, 0.0, 0.0};
  for (auto _ : state) {
    // Assembly adds into sm, and the solve leaves its solution in sv, so both are reset before
    // each pass, inside the timed part.
    std::fill(sm.begin(), sm.end(), 0.0);
    std::fill(sv.begin(), sv.end(), 1.0);
    for (std::int32_t e = 1; e <= m.nel(); ++e) {
      orva::MADDEM(solver, em, m.tceq, m.mpar, m.mpndof, meqdof, m.mpelnd, m.melnod, m.mpmceq,
                   m.mceqdf, work, e, nedof, 0, 0, sm, sv, ierr);
    }
    std::int32_t ieq = 0, npiv = 0;
    double ratio = 0, logdet = 0;
    orva::MSOLVE(solver, 3, work, ieq, sm, sv, rwork, tol, neq, neq, 1, npiv, ratio, logdet, 0,
                 ierr);
    if (ierr != 0) {
      state.SkipWithError("assembly or solve failed");
      break;
    }
    benchmark::DoNotOptimize(sv.data());
  }
  state.counters["neq"] = neq;
}
// Each pair is mesh, then solver: the skyline solver (1) runs on the 2-D grid alone, the sparse
// one (2) on all three meshes.
BENCHMARK(BM_AssembleFactorSolve)
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
