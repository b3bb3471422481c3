// One evaluation of the coupled equations of motion (element matrices and vectors, assembly,
// factorisation and solution) for 1, 2 and 10 uncoupled bodies and 3 hydrodynamically coupled
// ones, beside LAPACK's dense symmetric solver DSYSV on the same matrices. An allocation made
// during the timed evaluations fails the run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/lapack.h"
#include "dynamics/equation_test_system.h"

namespace {

using orva::test_system::BodySpec;
using orva::test_system::Coupling;
using orva::test_system::EquationSystem;
using I32 = std::int32_t;

// A body with its centre of gravity above the origin and some added mass, so that every block
// is full.
BodySpec body(float scale) {
  BodySpec b;
  b.mass = 15375.0f * scale;
  b.cog = {0.5f, -0.2f, 1.0f};
  b.inertia = {1.6951e6f * scale, 1e3f, 9.6094e6f * scale, 2e3f, 3e3f, 1.0393e7f * scale};
  for (I32 k = 0; k < 36; k += 7) b.added.at(static_cast<std::size_t>(k)) = 100.0f * scale;
  return b;
}

// The model of benchmark argument `kind`: n uncoupled bodies, or (kind < 0) 3 coupled pairwise.
void build(EquationSystem& sys, I32 kind) {
  std::vector<BodySpec> bodies;
  std::vector<Coupling> couplings;
  const I32 n = kind < 0 ? 3 : kind;
  for (I32 b = 1; b <= n; ++b) bodies.push_back(body(1.0f + 0.1f * static_cast<float>(b)));
  if (kind < 0) {
    std::array<float, 36> c{};
    for (I32 k = 0; k < 36; k += 7) c.at(static_cast<std::size_t>(k)) = 10.0f;
    couplings = {{1, 2, c}, {1, 3, c}, {2, 3, c}};
  }
  I32 ierr = 0;
  sys.build(bodies, couplings, ierr);
  for (I32 b = 0; b < n; ++b) {
    orva::test_system::linear_forces.f0.at(static_cast<std::size_t>(b)) = {1, 2, 3, 4, 5, 6};
  }
}

void BM_SymatrEqsolve(benchmark::State& state) {
  EquationSystem sys(1'000'000);
  build(sys, static_cast<I32>(state.range(0)));
  const orva::EvaluationContext ctx = sys.context();
  I32 ierr = 0;
  sys.evaluate(ctx, ierr);
  const std::int64_t before = orva::allocation_probe::allocations;
  for (auto _ : state) {
    sys.evaluate(ctx, ierr);
    benchmark::DoNotOptimize(sys.array<double>(orva::dynarr::ACCLOC).data());
  }
  if (ierr != 0) state.SkipWithError("evaluation failed");
  if (orva::allocation_probe::allocations != before) state.SkipWithError("allocation in the loop");
}

// The same systems as one dense matrix each, solved by DSYSV (matrix and right-hand side copied
// afresh every time, as the evaluation rebuilds them).
void BM_DenseDsysv(benchmark::State& state) {
  EquationSystem sys(1'000'000);
  build(sys, static_cast<I32>(state.range(0)));
  I32 ierr = 0;
  sys.evaluate(sys.context(), ierr);
  const I32 nbdy = orva::layout::record_view(orva::sysdb::isys::kLayout,
                                             sys.array<I32>(orva::sysdb::ipdms::ISYS))(
      orva::sysdb::isys::NBDY);
  const I32 n = 6 * nbdy;
  std::vector<double> dense(static_cast<std::size_t>(n) * n, 0.0), rhs(static_cast<std::size_t>(n));
  const orva::Matrix1<double> d(dense, n, n);
  const orva::View1<double> r(rhs);
  const orva::View1<const I32> start = sys.array<I32>(orva::dynarr::kSystemStart);
  const orva::View1<const I32> mnpc = sys.array<I32>(orva::dynarr::kMnpc);
  const orva::View1<const I32> ip = sys.array<I32>(orva::dynarr::IPBMBF);
  const orva::View1<const double> bm = sys.array<double>(orva::dynarr::BM);
  const orva::View1<const double> bf = sys.array<double>(orva::dynarr::BF);
  for (I32 e = 1; e < start.size(); ++e) {
    const I32 size = ip(3 * e);
    const orva::Matrix1<const double> em(bm.ptr(ip(3 * e - 2)), size, size);
    for (I32 j = 1; j <= size; ++j) {
      const I32 gj = 6 * (mnpc(start(e) + (j - 1) / 6) - 1) + (j - 1) % 6 + 1;
      r(gj) = bf(ip(3 * e - 1) + j - 1);
      for (I32 i = 1; i <= size; ++i) {
        d(6 * (mnpc(start(e) + (i - 1) / 6) - 1) + (i - 1) % 6 + 1, gj) = em(i, j);
      }
    }
  }
  std::vector<double> a(dense.size()), b(rhs.size()), work(static_cast<std::size_t>(64) * n);
  std::vector<orva::lapack::fortran_int> ipiv(static_cast<std::size_t>(n));
  const orva::lapack::fortran_int nn = n, nrhs = 1, lwork = static_cast<I32>(work.size());
  orva::lapack::fortran_int info = 0;
  for (auto _ : state) {
    a = dense;
    b = rhs;
    orva::lapack::dsysv_("U", &nn, &nrhs, a.data(), &nn, ipiv.data(), b.data(), &nn, work.data(),
                         &lwork, &info, 1);
    benchmark::DoNotOptimize(b.data());
  }
  if (info != 0) state.SkipWithError("DSYSV failed");
}

}  // namespace

// Arguments: the number of uncoupled bodies, or -3 for three coupled bodies.
BENCHMARK(BM_SymatrEqsolve)->Arg(1)->Arg(2)->Arg(10)->Arg(-3);
BENCHMARK(BM_DenseDsysv)->Arg(1)->Arg(2)->Arg(10)->Arg(-3);

BENCHMARK_MAIN();
