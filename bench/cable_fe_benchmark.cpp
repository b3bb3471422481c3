// The cable finite-element solver on a 200-element line lying partly on the bed, in band and
// skyline storage, and the band solution against the reference library's banded Cholesky.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "base/lapack.h"
#include "lines/band_equations.h"
#include "lines/cable_fe_solver.h"
#include "lines/cable_test_model.h"
#include "solvers/equation_assembly.h"
#include "solvers/sparse_control.h"

namespace {

using orva::cable_test::Model;
using I32 = std::int32_t;

// 200 elements of 5 m from an anchor on the bed at z = -100 to a fairlead at the surface 900 m
// away; converged once, then every run starts from that state lifted by 0.2 m.
struct BeddedLine {
  // The 200 elements make 1000 m of line over a straight distance of about 906 m (900 across, 100
  // up), and this slack is what lets part of it lie on the bed.
  Model m = orva::cable_test::chain(200, 0.8f, 5.0f, 1.0e6f, 900.0, 100.0, 10.0);
  std::vector<double> start;
  BeddedLine() {
    // Coordinates are stored x, y, z per node, so index 2 and every third after it is a z. The
    // shift brings the chain down to the bed level given in m.bottom.
    for (std::size_t k = 2; k < m.x.size(); k += 3) m.x[k] -= 100.0;
    m.ibot = 1;
    m.bottom = {0, 0, -100, 0, 0, 1, 1.0e3f, 0, 0};
    m.iastif = 1;
    m.vafac = 1.0f;
    m.ipred = 2;
    m.pred = 2.0f;
    m.maxit = 500;
    m.tol = 1.0e-4f;
    m.iunit = 0;
    m.solve();
    m.iunit = 6;
    start = m.x;
    // Index 5 is the z of the second node and the bound leaves out the last one, so with 201 nodes
    // only the 199 inner ones are lifted and both ends keep their places.
    for (std::size_t k = 5; k + 3 < start.size(); k += 3) start[k] += 0.2;
  }
};

void BM_Bcafe3(benchmark::State& state) {
  BeddedLine line;
  for (auto _ : state) {
    // The solve works on m.x in place; without this reset each later run would start from the
    // converged shape and have almost nothing to do.
    line.m.x = line.start;
    // The limit goes in through maxit and the iteration count is read back from it below, so it
    // must be set again before each solve.
    line.m.maxit = 100;
    benchmark::DoNotOptimize(line.m.solve());
  }
  state.counters["iterations"] = line.m.maxit;
}
BENCHMARK(BM_Bcafe3);

void BM_Bcafe3Skyline(benchmark::State& state) {
  BeddedLine line;
  Model& m = line.m;
  // The same model through the equation assembly: cable elements, then one bottom element per
  // node.
  std::vector<I32> mpndof{1}, mpelnd{1}, melnod, msc, mnodex, mpmceq{1}, mceqdf, botel;
  std::vector<double> tceq;
  // Pointers are one-based and hold one entry more than there are nodes: node n owns freedoms
  // mpndof(n) to mpndof(n+1)-1, so node 2 has 4 to 6.
  for (I32 n = 1; n <= m.nnod; ++n) {
    mnodex.push_back(n);
    mpndof.push_back(mpndof.back() + 3);
  }
  for (I32 c : m.codes) msc.push_back(c == 0 ? 1 : 0);
  for (I32 e = 0; e < m.nel; ++e) {
    melnod.insert(melnod.end(), {m.inod[static_cast<std::size_t>(2 * e)],
                                 m.inod[static_cast<std::size_t>(2 * e + 1)]});
    mpelnd.push_back(static_cast<I32>(melnod.size()) + 1);
  }
  // The bottom elements have one node each and are numbered after the cable elements: with 200 of
  // those, node 1 gets element 201 and node 201 gets element 401.
  for (I32 n = 1; n <= m.nnod; ++n) {
    melnod.push_back(n);
    mpelnd.push_back(static_cast<I32>(melnod.size()) + 1);
    botel.push_back(static_cast<I32>(mpelnd.size()) - 1);
  }
  std::vector<I32> mpar(50, 0), meqdof(static_cast<std::size_t>(3 * m.nnod), 0), work(1 << 20, 0);
  namespace mp = orva::mpar;
  const auto control = orva::layout::record_view(mp::kLayout, orva::View1<I32>(mpar));
  control(mp::kNnod) = m.nnod;
  control(mp::kNel) = static_cast<I32>(mpelnd.size()) - 1;
  control(mp::kNdof) = 3 * m.nnod;
  I32 length = static_cast<I32>(work.size());
  I32 ierr = 0;
  // The node, element and freedom counts must be in mpar before this call, which adds the equation
  // count and matrix length read from the same view below.
  orva::MPRASS(1, work, length, mnodex, mpndof, mpelnd, melnod, msc, mpmceq, mceqdf, mpar, meqdof,
               0, ierr);
  const I32 neq = control(mp::kNeq);
  const I32 lsky = control(mp::kLsm);
  // The first neq words of the work array are the skyline pointers; they are copied out to be
  // passed on with the matrix.
  std::vector<I32> msky(work.begin(), work.begin() + neq);
  std::vector<double> sm(static_cast<std::size_t>(lsky));
  const std::vector<I32> none{0};
  for (auto _ : state) {
    m.x = line.start;
    m.maxit = 100;
    orva::BCAFE3_2(0, m.nel, m.lrec, 0, m.icrsmt, neq, m.crs, m.ea, m.eleng, m.cux, m.cuy, m.cuz,
                   m.curlev, 1, m.x, m.acc, m.inorm, m.tol, m.iastif, m.ipred, m.cofac, m.vafac,
                   m.pred, m.astif, 0, m.ibflag, 1, m.maxit, 0, melnod, meqdof, mpar, mpndof,
                   mpelnd, mpmceq, mceqdf, tceq, msky, 3 * m.nnod, lsky, 1, m.bottom, m.nnod, 0, 0,
                   none, none, m.sprtab, m.nnod, m.nel, 0, 0, 0, none, m.force, none, m.btypes,
                   botel, sm, m.r, m.fel, m.q, 0, m.start, 0, ierr, 6);
    benchmark::DoNotOptimize(ierr);
  }
  state.counters["iterations"] = m.maxit;
}
BENCHMARK(BM_Bcafe3Skyline);

// A random positive-definite band of the line's size (n 597, semi-bandwidth 6) and one
// right-hand side, in both storages.
struct Band {
  // 597 is three freedoms for each of the 199 inner nodes. A freedom reaches at most the third one
  // of the next node, five further on, which with the diagonal makes six.
  int n = 597, m = 6;
  std::vector<double> ours, ab, rhs;
  Band() : ours(static_cast<std::size_t>(n * m)), ab(static_cast<std::size_t>(n * m)), rhs(n) {
    // The fixed seed gives both solvers the same matrix and right-hand side.
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int i = 0; i < n; ++i) {
      rhs[static_cast<std::size_t>(i)] = u(gen);
      for (int k = 0; k < m && i + k < n; ++k) {
        // The diagonal is at least 11, while the at most ten other entries of a row sum to no more
        // than 10 in magnitude; this dominance makes the matrix positive definite.
        const double v = k == 0 ? 2.0 * m + u(gen) : u(gen);
        // Here each diagonal is stored whole, one after another: row 2, column 3 (from zero) is at
        // 1 * 597 + 2 = 599.
        ours[static_cast<std::size_t>(k * n + i)] = v;
        // LAPACK's upper band form stores by column with the diagonal last in each six words: the
        // same entry is at 3 * 6 + 4 = 22.
        ab[static_cast<std::size_t>((i + k) * m + (m - 1 - k))] = v;
      }
    }
  }
};

void BM_Dbangau(benchmark::State& state) {
  const Band b;
  std::vector<double> a, x;
  for (auto _ : state) {
    // The solution overwrites its input, so each run needs fresh copies. Both solvers are timed
    // with this copying included.
    a = b.ours;
    x = b.rhs;
    I32 mode = 2;
    I32 ierr = 0;
    orva::DBANGAU(a, x, 5.0e-10, b.n, b.m, 1, 0, mode, ierr);
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_Dbangau);

void BM_LapackBand(benchmark::State& state) {
  const Band b;
  std::vector<double> a, x;
  // LAPACK counts only the diagonals above the main one, so kd is 5 while the leading dimension
  // stays 6.
  const int kd = b.m - 1;
  const int one = 1;
  for (auto _ : state) {
    a = b.ab;
    x = b.rhs;
    int info = 0;
    // The factor replaces the matrix in a, and the next call uses it to turn x into the solution.
    // The trailing 1 is the length of the "U" argument in the Fortran calling convention.
    orva::lapack::dpbtrf_("U", &b.n, &kd, a.data(), &b.m, &info, 1);
    orva::lapack::dpbtrs_("U", &b.n, &kd, &one, a.data(), &b.m, x.data(), &b.n, &info, 1);
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_LapackBand);

}  // namespace
