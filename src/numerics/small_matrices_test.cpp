#include "numerics/small_matrices.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "numerics/rotations.h"

namespace orva::small_matrices_test {
namespace {

using test_support::FolderConsoleTest;
using SmallMatricesTest = FolderConsoleTest;

// The ERRMES lines of routine `name` at `label` with status -1.
std::string errmes_lines(const std::string& name, const std::string& label) {
  return " *** ERROR RETURN FROM ROUTINE - " + name + "\n *** AT OR NEAR LABEL " + label +
         ", IERR =   -1   ***\n";
}

TEST(SmallMatrices, ProductsAndTransposeHonourLeadingDimensions) {
  // A 2 x 3 in a leading dimension of 3, B 3 x 2 in 4, C 2 x 2 in 3: padding stays untouched.
  const std::vector<float> A = {1, 4, 99, 2, 5, 99, 3, 6, 99};
  const std::vector<float> B = {7, 9, 11, 99, 8, 10, 12, 99};
  std::vector<float> C(6, -1.0f);
  MULT(A, B, C, 2, 3, 2, 3, 4, 3);
  EXPECT_EQ(C, (std::vector<float>{58, 139, -1, 64, 154, -1}));
  MULT(A, B, C, 2, 0, 2, 3, 4, 3);
  EXPECT_EQ(C, (std::vector<float>{0, 0, -1, 0, 0, -1}));

  std::vector<float> D = {2, -1}, E(9, -1.0f);
  MULTD(D, A, E, 2, 3, 3, 3);
  EXPECT_EQ(E, (std::vector<float>{2, -4, -1, 4, -5, -1, 6, -6, -1}));

  std::vector<float> T(12, -1.0f);  // 3 x 2 in a leading dimension of 4
  MTRSP(A, T, 2, 3, 3, 4);
  EXPECT_EQ(T, (std::vector<float>{1, 2, 3, -1, 4, 5, 6, -1, -1, -1, -1, -1}));
}

TEST_F(SmallMatricesTest, M3invInvertsAndRefusesAZeroDeterminant) {
  const std::vector<float> A = {2, 1, 0.5f, 1, 2, 1, 0.5f, 1, 2};  // determinant 4.5
  // The true inverse: adjugate / 4.5.
  const std::vector<double> inv = {3.0 / 4.5,  -1.5 / 4.5, 0.0,        -1.5 / 4.5, 3.75 / 4.5,
                                   -1.5 / 4.5, 0.0,        -1.5 / 4.5, 3.0 / 4.5};
  std::vector<float> B(9, 0.0f);
  std::int32_t ierr = 5;
  M3INV(A, B, 6, ierr);
  EXPECT_EQ(ierr, 0);
  for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(B[k], static_cast<float>(inv[k])) << k;
  // In place.
  std::vector<float> C = A;
  M3INV(C, C, 6, ierr);
  EXPECT_EQ(C, B);
  EXPECT_EQ(output(), "");

  const std::vector<float> zero_column = {1, 2, 3, 0, 0, 0, 4, 5, 7};
  std::vector<float> kept(9, 42.0f);
  M3INV(zero_column, kept, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(kept, std::vector<float>(9, 42.0f));
  EXPECT_EQ(output(), "\n" + errmes_lines("M3INV ", "1000") + "\n");
}

TEST_F(SmallMatricesTest, M3inv2GivesTheAdjugateOfASingularMatrixSilently) {
  const std::vector<float> singular = {1, 4, 7, 2, 5, 8, 3, 6, 9};
  std::vector<float> B(9, 42.0f);
  std::int32_t ierr = -3;
  M3INV2(singular, B, 123, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(B, (std::vector<float>{-3, 6, -3, 6, -12, 6, -3, 6, -3}));
  M3INV2(std::vector<float>(9, 0.0f), B, 0, ierr);
  EXPECT_EQ(B, std::vector<float>(9, 0.0f));
  const std::vector<float> diag = {2, 0, 0, 0, 4, 0, 0, 0, 0.5f};
  M3INV2(diag, B, 0, ierr);
  EXPECT_EQ(B, (std::vector<float>{0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 2}));
  EXPECT_EQ(output(), "");
}

TEST_F(SmallMatricesTest, MinpdInvertsSymmetricPositiveDefiniteMatrices) {
  std::vector<float> A = {4, 2, 2, 3};
  std::int32_t ierr = 0;
  MINPD(A, 2, 2, 6, ierr);
  EXPECT_EQ(ierr, 0);
  const std::vector<float> expected = {0.375f, -0.25f, -0.25f, 0.5f};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(A[k], expected[k]) << k;

  for (const float a : {4.0f, -4.0f}) {
    std::vector<float> one = {a};
    MINPD(one, 1, 1, 6, ierr);
    EXPECT_EQ(one[0], 1.0f / a);
  }
  EXPECT_EQ(output(), "");

  // A 4 x 4 matrix in a leading dimension of 5: A A^-1 = I, both triangles written.
  const std::int32_t n = 4, ld = 5;
  std::vector<float> S(static_cast<std::size_t>(ld * n), 99.0f);
  const Matrix1<float> s(S, n, n, ld);
  for (std::int32_t j = 1; j <= n; ++j) {
    for (std::int32_t i = 1; i <= n; ++i)
      s(i, j) = i == j ? 10.0f + static_cast<float>(i) : 1.0f / static_cast<float>(i + j);
  }
  std::vector<float> Sinv = S;
  MINPD(Sinv, n, ld, 6, ierr);
  ASSERT_EQ(ierr, 0);
  const Matrix1<float> si(Sinv, n, n, ld);
  const Matrix1<float> whole(Sinv, ld, n);
  for (std::int32_t i = 1; i <= n; ++i) {
    EXPECT_EQ(whole(n + 1, i), 99.0f) << "padding";
    for (std::int32_t j = 1; j <= n; ++j) {
      EXPECT_EQ(si(i, j), si(j, i));
      double x = 0.0;
      for (std::int32_t k = 1; k <= n; ++k) x += static_cast<double>(s(i, k)) * si(k, j);
      EXPECT_NEAR(x, i == j ? 1.0 : 0.0, 1e-6) << i << "," << j;
    }
  }
}

TEST_F(SmallMatricesTest, LudpdFactorsTheLowerTriangleOnly) {
  // A = L L^T with L = (2, 0, 0; 1, 3, 0; -1, 2, 1); the strict upper triangle holds junk.
  std::vector<float> A = {4, 2, -2, 77, 10, 5, 77, 77, 6};
  std::int32_t ierr = 3;  // kept on success
  LUDPD(A, 3, 3, 6, ierr);
  EXPECT_EQ(ierr, 3);
  EXPECT_EQ(A, (std::vector<float>{2, 1, -1, 77, 3, 2, 77, 77, 1}));
}

TEST_F(SmallMatricesTest, NonPositivePivotsAreRefused) {
  const std::string ludpd = " LUDPD: Matrix is not positive definite\n";
  // A first pivot of 0 leaves A untouched.
  std::vector<float> A = {0, 1, 1, 2};
  const std::vector<float> A0 = A;
  std::int32_t ierr = 0;
  LUDPD(A, 2, 2, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(A, A0);
  EXPECT_EQ(output(), ludpd);

  // MINPD adds its own report, for a later pivot and for a 1 x 1 zero alike.
  clear_output();
  std::vector<float> B = {1, 2, 2, 1};
  ierr = 0;
  MINPD(B, 2, 2, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(output(), ludpd + "\n" + errmes_lines(" MINPD", "   0") + "\n");

  clear_output();
  std::vector<float> zero = {0.0f};
  ierr = 0;
  MINPD(zero, 1, 1, 6, ierr);
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(zero[0], 0.0f);
  EXPECT_EQ(output(), ludpd + "\n" + errmes_lines(" MINPD", "   0") + "\n");
}

// The 6 x 6 product diag(T, T)^T M diag(S, S), written out directly.
std::array<double, 36> congruence(const std::array<double, 9>& T, const std::array<double, 36>& M,
                                  const std::array<double, 9>& S) {
  std::array<double, 36> dt{}, ds{}, out{};
  const Matrix1<double> DT(dt.data(), 6, 6), DS(ds.data(), 6, 6), R(out.data(), 6, 6);
  const Matrix1<const double> t(T.data(), 3, 3), s(S.data(), 3, 3), m(M.data(), 6, 6);
  for (std::int32_t o : {0, 3}) {
    for (std::int32_t j = 1; j <= 3; ++j) {
      for (std::int32_t i = 1; i <= 3; ++i) {
        DT(o + i, o + j) = t(i, j);
        DS(o + i, o + j) = s(i, j);
      }
    }
  }
  for (std::int32_t i = 1; i <= 6; ++i) {
    for (std::int32_t j = 1; j <= 6; ++j) {
      for (std::int32_t k = 1; k <= 6; ++k) {
        for (std::int32_t l = 1; l <= 6; ++l) R(i, j) += DT(k, i) * m(k, l) * DS(l, j);
      }
    }
  }
  return out;
}

TEST(SmallMatrices, BodyMatrixTransformations) {
  std::array<double, 9> T{};
  D_TRAMAT(std::array<double, 3>{0.3, -0.2, 1.1}, T);
  std::array<double, 9> S{};
  D_TRAMAT(std::array<double, 3>{-0.4, 0.1, 0.5}, S);
  std::array<double, 36> general{}, sym{};
  const Matrix1<double> g(general.data(), 6, 6), y(sym.data(), 6, 6);
  for (std::int32_t j = 1; j <= 6; ++j) {
    for (std::int32_t i = 1; i <= 6; ++i) {
      g(i, j) = std::sin(1.0 + i + 7.0 * j);
      y(i, j) = i == j ? 5.0 + i : 1.0 / (i + j);
    }
  }
  // MBFIX2 on a general matrix, with S != T and with S = T.
  for (const auto* right : {&S, &T}) {
    std::array<double, 36> M = general;
    MBFIX2(T, M, *right);
    const auto expected = congruence(T, general, *right);
    for (std::size_t k = 0; k < 36; ++k) EXPECT_NEAR(M[k], expected[k], 1e-13) << k;
  }

  // COSYM6 reads the upper triangle only and writes the symmetric result.
  const auto expected = congruence(T, sym, T);
  std::array<double, 36> M = sym;
  for (std::int32_t j = 1; j <= 6; ++j) {
    for (std::int32_t i = j + 1; i <= 6; ++i) Matrix1<double>(M.data(), 6, 6)(i, j) = 1e6;
  }
  std::array<double, 36> junk_lower = M;
  COSYM6(M, T);
  for (std::size_t k = 0; k < 36; ++k) EXPECT_NEAR(M[k], expected[k], 1e-13) << k;
  const std::array<double, 9> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  COSYM6(junk_lower, identity);
  EXPECT_EQ(junk_lower, sym);

  // MBFIX: the same in single precision, in block layout.
  std::vector<float> blocks(36);
  const auto block_of = [](std::int32_t i, std::int32_t j) {
    return (i <= 3 ? 0 : 1) + (j <= 3 ? 0 : 2);
  };
  const auto place = [&](std::int32_t i, std::int32_t j) -> float& {
    const View1<float> all(blocks);
    return Matrix1<float>(all.part(9 * block_of(i, j) + 1, 9), 3, 3)((i - 1) % 3 + 1,
                                                                     (j - 1) % 3 + 1);
  };
  for (std::int32_t j = 1; j <= 6; ++j) {
    for (std::int32_t i = 1; i <= 6; ++i) place(i, j) = static_cast<float>(y(i, j));
  }
  MBFIX(blocks, T);
  const Matrix1<const double> e(expected.data(), 6, 6);
  for (std::int32_t j = 1; j <= 6; ++j) {
    for (std::int32_t i = 1; i <= 6; ++i) {
      EXPECT_NEAR(place(i, j), e(i, j), 2e-6 * (1.0 + std::fabs(e(i, j)))) << i << "," << j;
    }
  }
}

TEST(SmallMatrices, Veclen) {
  const std::vector<float> v = {3, 4, 12};
  EXPECT_EQ(VECLEN(v, 2), 5.0f);
  EXPECT_EQ(VECLEN(v, 3), 13.0f);
  EXPECT_EQ(VECLEN(v, 0), 0.0f);
  EXPECT_EQ(VECLEN(v, -2), 0.0f);
}

TEST(SmallMatrices, LiplacCrossesOrMirrors) {
  const std::array<double, 3> p0 = {0, 0, 0}, n = {0, 0, 1};
  struct Case {
    std::array<double, 3> p1, p2, x;
    std::int32_t side;
    double dx, d1;
  };
  const Case cases[] = {
      {{0, 0, 1}, {2, 0, -1}, {1, 0, 0}, 1, 1.0, 1.0},  // segment crosses the plane
      {{0, 0, 1}, {2, 0, 1}, {1, 0, 0}, 0, 1.0, 1.0},   // by way of the plane
      {{1, 2, 0}, {3, 4, 0}, {2, 3, 0}, 1, std::sqrt(13.0), std::sqrt(5.0)},  // both on it
      {{0, 0, 1e-5}, {0, 0, -1e-5}, {0, 0, 0}, 1, 0.0, 0.0},  // distances below 1e-4 are 0
  };
  for (const Case& c : cases) {
    std::array<double, 3> x{};
    double dx = -1.0, d1 = -1.0;
    std::int32_t side = -1;
    LIPLAC(c.p1, c.p2, p0, n, x, dx, d1, side);
    EXPECT_EQ(side, c.side);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(x[k], c.x[k], 1e-12);
    EXPECT_NEAR(dx, c.dx, 1e-12);
    EXPECT_NEAR(d1, c.d1, 1e-12);
  }
}

}  // namespace
}  // namespace orva::small_matrices_test
