#include "numerics/matrix_products.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/views.h"

namespace orva::matrix_products_test {
namespace {

// Column-by-column dense matrix in double for the reference products.
struct Mat {
  int rows, cols, ld;
  std::vector<float> v;
  Mat(int r, int c, int l, unsigned seed) : rows(r), cols(c), ld(l), v(static_cast<std::size_t>(l * c)) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-2.0f, 2.0f);
    for (float& x : v) x = dist(gen);
  }
  // Element (i, j), from 1.
  double at(int i, int j) const { return Matrix1<const float>(v, rows, cols, ld)(i, j); }
};

TEST(CongruenceProducts, MatchDoublePrecisionReferenceInBothTriangles) {
  for (int n : {1, 3, 6}) {
    for (int m : {1, 2, 6}) {
      const int lda = n + 2, ldc = n + 1, ldb = m + 3;
      const Mat a(n, m, lda, 1 + n * m), b(m, m, ldb, 7 + n), vec(m, 1, m, 3);
      const Mat at(m, n, m + 1, 11 + m);  // for ATBA: A is M x N
      std::vector<float> c1(static_cast<std::size_t>(ldc * n), -99.0f), c2 = c1, c3 = c1;
      ABATD(a.v, vec.v, c1, n, m, lda, ldc);
      ABAT(a.v, b.v, c2, n, m, lda, ldb, ldc);
      ATBA(at.v, b.v, c3, n, m, at.ld, ldb, ldc);
      const Matrix1<const float> got1(c1, ldc, n), got2(c2, ldc, n), got3(c3, ldc, n);
      for (int i = 1; i <= n; ++i) {
        for (int k = 1; k <= n; ++k) {
          double r1 = 0, r2 = 0, r3 = 0;
          for (int p = 1; p <= m; ++p) {
            r1 += a.at(i, p) * vec.at(p, 1) * a.at(k, p);
            for (int q = 1; q <= m; ++q) {
              r2 += a.at(i, p) * b.at(p, q) * a.at(k, q);
              r3 += at.at(p, i) * b.at(p, q) * at.at(q, k);
            }
          }
          EXPECT_NEAR(got1(i, k), r1, 1e-4) << n << m << i << k;
          EXPECT_NEAR(got2(i, k), r2, 1e-4) << n << m << i << k;
          EXPECT_NEAR(got3(i, k), r3, 1e-4) << n << m << i << k;
        }
      }
      EXPECT_EQ(got1(n + 1, 1), -99.0f);  // padding row untouched
    }
  }
}

TEST(CongruenceProducts, EmptyDimensions) {
  std::vector<float> a(4, 1.0f), b(4, 1.0f), c(4, 5.0f);
  ABAT(a, b, c, 2, 0, 2, 2, 2);
  EXPECT_EQ(c, std::vector<float>(4, 0.0f));
  std::fill(c.begin(), c.end(), 5.0f);
  ATBA(a, b, c, 0, 2, 2, 2, 2);
  ABATD(a, b, c, -1, 2, 2, 2);
  EXPECT_EQ(c, std::vector<float>(4, 5.0f));
}

TEST(Crsprd, CrossProductAlsoInPlace) {
  std::vector<float> e1 = {1, 0, 0}, e2 = {0, 1, 0}, c(3);
  CRSPRD(e1, e2, c);
  EXPECT_EQ(c, (std::vector<float>{0, 0, 1}));
  std::vector<float> a = {1, 2, 3}, b = {4, 5, 6};
  CRSPRD(a, b, a);
  EXPECT_EQ(a, (std::vector<float>{-3, 6, -3}));
}

TEST(Cstcoo, StripCentreStartAndEnd) {
  const std::vector<float> p1 = {1, 2, 0}, p2 = {1, 2, 10};
  std::vector<float> xs(9);
  CSTCOO(xs, 5, 2, p1, p2);
  EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 1, 2, 2, 1, 2, 4}));
  CSTCOO(xs, 4, 3, p1, p1);  // no length: every point is P1
  EXPECT_EQ(xs, (std::vector<float>{1, 2, 0, 1, 2, 0, 1, 2, 0}));
}

}  // namespace
}  // namespace orva::matrix_products_test
