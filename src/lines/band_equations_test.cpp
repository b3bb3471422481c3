/*
 * Checks the band routines on small systems worked by hand and on random bands, compared with
 * LAPACK's band Cholesky solver and its symmetric eigenvalues, then the cable vector helpers.
 * RandomBand fills one matrix into three storages, so DBANGAU and LAPACK get the same entries; its
 * fixed seeds make the runs repeatable.
 */
#include "lines/band_equations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "base/lapack.h"
#include "lines/cable_vectors.h"

namespace orva::band_equations_test {
namespace {

TEST(BandEquations, SmallSystemsSolveInPlace) {
  std::vector<double> a = {4.0};
  std::vector<double> b = {2.0};
  std::int32_t mode = 2;
  std::int32_t ierr = 9;
  DBANGAU(a, b, 5.0e-10, 1, 1, 1, 0, mode, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_DOUBLE_EQ(a[0], 0.25);
  EXPECT_DOUBLE_EQ(b[0], 0.5);

  // [[4, 2], [2, 3]] as A(1,1) 4, A(2,1) 3, A(1,2) 2, A(2,2) outside.
  a = {4.0, 3.0, 2.0, 0.0};
  b = {2.0, 1.0};
  // mode is still 2, as a positive mode comes back unchanged. The multiplier is 2 / 4 = 0.5 and
  // the second pivot 3 - 0.5 * 2 = 2; forward b2 = 1 - 0.5 * 2 = 0, and then b1 = 2 / 4 - 0.5 * 0
  // = 0.5.
  DBANGAU(a, b, 5.0e-10, 2, 2, 1, 0, mode, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_DOUBLE_EQ(b[0], 0.5);
  EXPECT_DOUBLE_EQ(b[1], 0.0);
  EXPECT_DOUBLE_EQ(a[2], 0.5);
  EXPECT_EQ(a[3], 0.0);
}

TEST(BandEquations, NegativeModeCountsNegativePivots) {
  // The second pivot is a22 - 2 * 2 / 4, which is 2 for 3.0 and -0.5 for 0.5.
  for (const auto& [a22, expected] : {std::pair{3.0, 0}, std::pair{0.5, 1}}) {
    std::vector<double> a = {4.0, a22, 2.0, 0.0};
    std::vector<double> b = {0.0, 0.0};
    // Set afresh in each pass, because DBANGAU overwrites it with the count.
    std::int32_t mode = -1;
    std::int32_t ierr = 0;
    DBANGAU(a, b, 5.0e-10, 2, 2, 1, 0, mode, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(mode, expected) << a22;
  }
}

TEST(BandEquations, RefusedInput) {
  std::vector<double> a = {2.0, 0.0, 5.0};
  std::vector<double> b = {1.0, 1.0, 1.0};
  std::int32_t mode = 2;
  std::int32_t ierr = 0;
  DBANGAU(a, b, 0.0, 3, 1, 1, 0, mode, ierr);
  EXPECT_EQ(ierr, -2);
  EXPECT_DOUBLE_EQ(a[0], 0.5);  // inverted before the zero diagonal
  mode = 6;
  DBANGAU(a, b, 0.0, 3, 1, 1, 0, mode, ierr);
  EXPECT_EQ(ierr, -1);
  mode = 1;
  DBANGAU(a, b, 0.0, 0, 1, 1, 0, mode, ierr);
  EXPECT_EQ(ierr, -1);
  // A pivot lost to cancellation: [[1, 1], [1, 1 + 1e-12]].
  a = {1.0, 1.0 + 1e-12, 1.0, 0.0};
  mode = 1;
  DBANGAU(a, b, 5.0e-10, 2, 2, 1, 0, mode, ierr);
  EXPECT_EQ(ierr, -3);
}

TEST(BandEquations, NumberingAndBandwidth) {
  const std::vector<std::int32_t> codes = {0, 1, 0, -2, 5};
  // Code 5 assigns nothing, so the 77 must survive.
  std::vector<std::int32_t> eqn = {0, 0, 0, 0, 77};
  std::int32_t neq = 0, nneg = 0, nsup = 0;
  GENMFA(codes, 5, eqn, neq, nneg, nsup);
  EXPECT_EQ(eqn, (std::vector<std::int32_t>{1, 0, 2, -2, 77}));
  EXPECT_EQ(neq, 2);
  EXPECT_EQ(nneg, 1);
  EXPECT_EQ(nsup, 1);
  GENMFA(codes, 0, eqn, neq, nneg, nsup);
  EXPECT_EQ(neq + nneg + nsup, 0);

  std::int32_t mb = 0;
  BANEL(std::vector<std::int32_t>{4, 0, 7, 5}, 4, mb);
  EXPECT_EQ(mb, 4);
  BANEL(std::vector<std::int32_t>{0, -1}, 2, mb);
  EXPECT_EQ(mb, 0);

  // Three nodes of one freedom each, node 2 fixed: elements (1, 2), (2, 3), (3, 1).
  const std::vector<std::int32_t> e3 = {1, 0, 2};
  BANSYS(std::vector<std::int32_t>{1, 2, 2, 3, 3, 1}, 3, e3, 2, 2, mb);
  // The fixed node leaves the first two elements one equation each, width 1; element (3, 1) joins
  // equations 2 and 1, width 2 - 1 + 1 = 2.
  EXPECT_EQ(mb, 2);
  BANSYS(std::vector<std::int32_t>{}, 0, e3, 2, 2, mb);
  EXPECT_EQ(mb, 0);
}

TEST(BandEquations, AssemblyReadsTheUpperTriangleAndSkipsMissingEquations) {
  // Two equations, list (2, 0, 1): E(1,3) lands at a(1,2) from row list(3) = 1.
  const std::vector<std::int32_t> list = {2, 0, 1};
  // The unsymmetric values show which entry is read: row 3 has equation 1 and column 1 equation 2,
  // so E(3, 1) = 3 reaches a(1, 2) while E(1, 3) = 7 is skipped.
  const std::vector<double> e = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // column-major 3 x 3
  std::vector<double> a(4, 0.0);
  std::vector<double> r(2, 0.0);
  DADESF(list, 3, 2, e, a, std::vector<double>{10, 20, 30}, r);
  EXPECT_EQ(a, (std::vector<double>{9, 1, 3, 0}));  // a11 = E33, a22 = E11, a12 = E13
  EXPECT_EQ(r, (std::vector<double>{30, 10}));

  std::vector<double> x = {1, 1, 1};
  DUPCO(3, list, x, std::vector<double>{0.5, 2.0});
  EXPECT_EQ(x, (std::vector<double>{3, 1, 1.5}));
}

// A random symmetric band of n equations and semi-bandwidth m, in both storages: ours (column k
// the k-th diagonal) and the upper band of the reference library.
struct RandomBand {
  RandomBand(int n, int m, double shift, unsigned seed) : n(n), m(m), ours(n * m, 0.0) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    full.assign(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) {
      for (int k = 0; k < m && i + k < n; ++k) {
        const double v = k == 0 ? shift + u(gen) : u(gen);
        ours[static_cast<std::size_t>(k * n + i)] = v;
        full[static_cast<std::size_t>((i + k) * n + i)] = v;
        full[static_cast<std::size_t>(i * n + i + k)] = v;
      }
    }
    // Column j of ab has its diagonal in the last row, m - 1, and the entries above it move up one
    // row per step away from the diagonal.
    ab.assign(static_cast<std::size_t>(m) * n, 0.0);
    for (int j = 0; j < n; ++j)
      for (int i = std::max(0, j - m + 1); i <= j; ++i)
        ab[static_cast<std::size_t>(j * m + (m - 1 + i - j))] =
            full[static_cast<std::size_t>(j * n + i)];
  }
  int n, m;
  std::vector<double> ours, full, ab;
};

TEST(BandEquations, MatchesTheReferenceLibrary) {
  const int n = 500;
  const int m = 9;
  // The diagonal is at least 18 - 1 = 17, and the up to 16 off-diagonal entries of a row sum to at
  // most 16 in magnitude, so the matrix is positive definite, as dpbsv requires.
  const RandomBand band(n, m, 2.0 * m, 7);
  std::vector<double> rhs(n);
  for (int i = 0; i < n; ++i) rhs[static_cast<std::size_t>(i)] = std::sin(0.1 * i) + 0.5;
  std::vector<double> a = band.ours;
  std::vector<double> b = rhs;
  std::int32_t mode = 2;
  std::int32_t ierr = 0;
  DBANGAU(a, b, 5.0e-10, n, m, 1, 0, mode, ierr);
  ASSERT_EQ(ierr, 0);

  std::vector<double> ab = band.ab;
  std::vector<double> ref = rhs;
  const int kd = m - 1;
  const int one = 1;
  int info = 0;
  lapack::dpbsv_("U", &n, &kd, &one, ab.data(), &m, ref.data(), &n, &info, 1);
  ASSERT_EQ(info, 0);
  for (int i = 0; i < n; ++i)
    EXPECT_NEAR(b[static_cast<std::size_t>(i)], ref[static_cast<std::size_t>(i)],
                1e-12 * std::fabs(ref[static_cast<std::size_t>(i)]))
        << i;
}

TEST(BandEquations, NegativePivotsCountNegativeEigenvalues) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    const int n = 60;
    const int m = 5;
    const RandomBand band(n, m, 0.3, seed);
    std::vector<double> a = band.ours;
    std::vector<double> b(n, 0.0);
    std::int32_t mode = -1;
    std::int32_t ierr = 0;
    // An eps of 0 turns off the relative pivot test, so only an exact zero would stop the
    // factorisation.
    DBANGAU(a, b, 0.0, n, m, 1, 0, mode, ierr);
    ASSERT_EQ(ierr, 0) << seed;

    std::vector<double> full = band.full;
    std::vector<double> eig(n);
    // An lwork of -1 makes the first call return just the best workspace size in query.
    int lwork = -1;
    int info = 0;
    double query = 0.0;
    lapack::dsyev_("N", "U", &n, full.data(), &n, eig.data(), &query, &lwork, &info, 1, 1);
    lwork = static_cast<int>(query);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    lapack::dsyev_("N", "U", &n, full.data(), &n, eig.data(), work.data(), &lwork, &info, 1, 1);
    ASSERT_EQ(info, 0);
    const auto negative = std::count_if(eig.begin(), eig.end(), [](double v) { return v < 0; });
    EXPECT_GT(negative, 0);
    // By Sylvester's law L D L' has as many negative pivots as the matrix has negative
    // eigenvalues.
    EXPECT_EQ(mode, negative) << seed;
  }
}

TEST(CableVectors, OperationsAndEmptyCounts) {
  std::vector<double> v = {1.0, -2.0, 3.0};
  EXPECT_DOUBLE_EQ(DVECDOT(v, v, 3), 14.0);
  EXPECT_DOUBLE_EQ(DAVVEC(v, 3), 2.0 / 3.0);
  EXPECT_EQ(DVECDOT(v, v, 0), 0.0);
  EXPECT_EQ(DAVVEC(v, -1), 0.0);
  // A count of 0 adds nothing, and the scaling covers the first two entries, so the 3 stays.
  DADSVEC(0, v, 5.0);
  DSCALVC(v, 2, 2.0);
  EXPECT_EQ(v, (std::vector<double>{2.0, -4.0, 3.0}));
  std::vector<double> z = {-0.0};
  DABSVEC(z, 1);
  EXPECT_FALSE(std::signbit(z[0]));
  std::vector<float> f(2);
  // -1e300 is beyond the range of float and must come out as minus infinity.
  DATORA(std::vector<double>{-1e300, 1.5}, f, 2);
  EXPECT_TRUE(std::isinf(f[0]) && f[0] < 0);
  std::vector<std::int32_t> g(2);
  RTRIND(std::vector<std::int32_t>{10, 20, 30}, g, 2, std::vector<std::int32_t>{3, 1});
  EXPECT_EQ(g, (std::vector<std::int32_t>{30, 10}));
}

}  // namespace
}  // namespace orva::band_equations_test
