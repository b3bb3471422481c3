#include "geometry/matrix_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "base/test_support.h"
#include "base/views.h"
#include "geometry/panel_integration.h"

namespace orva::matrix_operations_test {
namespace {

using MatrixOperations = test_support::FolderConsoleTest;

using cd = std::complex<double>;
const Mat3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

DMatrix matrix(std::int32_t rows, std::int32_t cols, std::initializer_list<double> by_rows) {
  DMatrix a(rows, cols);
  auto it = by_rows.begin();
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = 1; j <= cols; ++j) a(i, j) = *it++;
  return a;
}

TEST_F(MatrixOperations, VectorHelpers) {
  Vec3 c;
  CROSS_V3DIM({1, 0, 0}, {0, 1, 0}, c);
  EXPECT_EQ(c, (Vec3{0, 0, 1}));
  CROSS_V3DIM({1, 2, 3}, {4, 5, 6}, c);
  EXPECT_EQ(c, (Vec3{-3, 6, -3}));
  Vec3 a = {1, 2, 3};
  CROSS_V3DIM(a, {4, 5, 6}, a);  // the result may overwrite an argument
  EXPECT_EQ(a, (Vec3{-3, 6, -3}));
  EXPECT_DOUBLE_EQ(EUC_NORM_3D({3, 4, 12}), 13.0);
  Mat3 M;
  OUTERPRODUCT_3DIM({1, 2, 3}, {4, 5, 6}, M);
  EXPECT_EQ(m3(M, 2, 3), 12.0);
  EXPECT_EQ(m3(M, 3, 1), 12.0);
  EXPECT_EQ(m3(M, 1, 2), 5.0);
}

TEST_F(MatrixOperations, MatrixTimesVector) {
  DMatrix I(6, 6);
  for (int i = 1; i <= 6; ++i) I(i, i) = 1.0;
  const std::vector<double> x = {1, -2, 3, -4, 5, -6};
  std::vector<double> y(6, 99.0);
  D_MULTV(I, x, y);
  EXPECT_EQ(y, x);
  const DMatrix A = matrix(2, 3, {1, 2, 3, 4, 5, 6});
  std::vector<double> y2(2);
  D_MULTV(A, std::vector<double>{1, 0, -1}, y2);
  EXPECT_EQ(y2, (std::vector<double>{-2, -2}));
  clear_output();
  D_MULTV(A, std::vector<double>{1, 0}, y2);
  EXPECT_NE(output().find("Error in D_MULTV"), std::string::npos);
  EXPECT_EQ(y2, (std::vector<double>{-2, -2}));
}

TEST_F(MatrixOperations, Products) {
  const DMatrix A = matrix(2, 3, {1, 2, 3, 4, 5, 6});
  const DMatrix B = matrix(3, 2, {7, 8, 9, 10, 11, 12});
  DMatrix C = matrix(1, 1, {5});
  D_MULT(A, B, C);
  EXPECT_EQ(C, matrix(2, 2, {58, 64, 139, 154}));
  ZMatrix Z(2, 2);
  Z(1, 1) = cd(1, 1);
  Z(1, 2) = cd(0, 2);
  Z(2, 1) = cd(3, 0);
  Z(2, 2) = cd(1, -1);
  ZMatrix W;
  C_MULT(Z, Z, W);
  EXPECT_EQ(W(1, 1), cd(1, 1) * cd(1, 1) + cd(0, 2) * cd(3, 0));
  EXPECT_EQ(W(2, 2), cd(3, 0) * cd(0, 2) + cd(1, -1) * cd(1, -1));
  ZMatrix H;
  C_TRANS(Z, H);
  EXPECT_EQ(H(2, 1), cd(0, -2));
  EXPECT_EQ(H(1, 2), cd(3, 0));
  C_TRANS(H, H);
  EXPECT_EQ(H, Z);
  clear_output();
  D_MULT(A, A, C);
  EXPECT_NE(output().find("Error in D_MULT"), std::string::npos);
}

TEST_F(MatrixOperations, Inverses) {
  const DMatrix A = matrix(3, 3, {4, 1, 2, 1, 5, 3, 2, 3, 6});
  DMatrix B;
  DSY_INV(A, B);
  DMatrix P;
  D_MULT(A, B, P);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(P(i, j), i == j ? 1.0 : 0.0, 1e-14);

  ZMatrix Z(2, 2);
  Z(1, 1) = cd(2, 1);
  Z(1, 2) = cd(0, 1);
  Z(2, 1) = cd(1, 0);
  Z(2, 2) = cd(3, -2);
  ZMatrix Zi;
  C_INV(Z, Zi);
  ZMatrix Q;
  C_MULT(Z, Zi, Q);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_NEAR(std::abs(Q(i, j) - cd(i == j ? 1 : 0, 0)), 0, 1e-14);

  clear_output();
  const DMatrix singular = matrix(2, 2, {0, 0, 0, 1});
  DSY_INV(singular, B);
  EXPECT_EQ(output(),
            " Error in DSY_INV routine (matrixoperation_module) : U(           1 ,           1 ) "
            "is exactly zero.  The factorization has been completed, but the block diagonal "
            "matrix D is exactly singular, so the solution could not be computed.\n");
  clear_output();
  ZMatrix zs(2, 2);
  zs(2, 2) = cd(1, 0);
  C_INV(zs, Zi);
  EXPECT_NE(output().find("Error in C_INV routine (matrixoperation_module) : U("),
            std::string::npos);
}

TEST_F(MatrixOperations, SymmetricEigenproblem) {
  const DMatrix A = matrix(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 2});
  DMatrix V;
  std::vector<double> w;
  DSY_EV(A, V, w);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NEAR(w[0], 2 - std::sqrt(2.0), 1e-14);
  EXPECT_NEAR(w[1], 2.0, 1e-14);
  EXPECT_NEAR(w[2], 2 + std::sqrt(2.0), 1e-14);
  for (int j = 1; j <= 3; ++j) {
    for (int i = 1; i <= 3; ++i) {
      double Av = 0;
      for (int k = 1; k <= 3; ++k) Av += A(i, k) * V(k, j);
      EXPECT_NEAR(Av, View1(w)(j) * V(i, j), 1e-14);
    }
  }
  DMatrix upper = matrix(3, 3, {1, 2, 3, 0, 4, 5, 0, 0, 6});
  D_SYMMETRIFYMEFROMUPPERPART(upper);
  EXPECT_EQ(upper, matrix(3, 3, {1, 2, 3, 2, 4, 5, 3, 5, 6}));
  clear_output();
  DMatrix wide = matrix(2, 3, {1, 2, 3, 4, 5, 6});
  const DMatrix before = wide;
  D_SYMMETRIFYMEFROMUPPERPART(wide);
  EXPECT_EQ(output(),
            " Error in D_SymmetrifyMeFromUpperPart (matrixoperation_module) : A should be "
            "square!\n");
  EXPECT_EQ(wide, before);
}

TEST_F(MatrixOperations, GeneralEigenproblemWithAComplexPair) {
  // A rotation by 90 degrees in the first two coordinates and a stretch in the third.
  const DMatrix A = matrix(3, 3, {0, -1, 0, 1, 0, 0, 0, 0, 2});
  DMatrix VR;
  DMatrix VI;
  std::vector<double> wr;
  std::vector<double> wi;
  clear_output();
  DGE_EV(A, VR, VI, wr, wi);
  EXPECT_EQ(output(), " eigenvalue complex!\n");
  for (int j = 1; j <= 3; ++j) {
    const cd lambda{View1(wr)(j), View1(wi)(j)};
    double norm = 0;
    for (int i = 1; i <= 3; ++i) {
      cd Av = 0;
      for (int k = 1; k <= 3; ++k) Av += A(i, k) * cd(VR(k, j), VI(k, j));
      EXPECT_NEAR(std::abs(Av - lambda * cd(VR(i, j), VI(i, j))), 0.0, 1e-14) << j;
      norm += std::norm(cd(VR(i, j), VI(i, j)));
    }
    EXPECT_GT(norm, 0.5);
  }
  // The pair's vectors are conjugates; the real eigenvector has no imaginary part.
  int real_column = 0;
  for (int j = 1; j <= 3; ++j) {
    if (View1(wi)(j) == 0.0) real_column = j;
  }
  ASSERT_NE(real_column, 0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(VI(i, real_column), 0.0);
}

TEST_F(MatrixOperations, InertiaTransformation) {
  const Mat3 I = {5, -1, 0.5, -1, 4, 0.25, 0.5, 0.25, 3};
  const Vec3 c = {1, 2, -0.5};
  const double m = 2.0;
  // R = E, p = c: the inertia about the centre, I - m (|c|^2 E - c c^T).
  Mat3 J;
  TRANSFORMINERTIAMOMENTS(m, I, c, kIdentity, c, J);
  const double cc = 1 + 4 + 0.25;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      const double shift = (i == j ? cc : 0.0) - View1(c)(i) * View1(c)(j);
      EXPECT_NEAR(m3(J, i, j), m3(I, i, j) - m * shift, 1e-14);
    }
  }
  // R = E, c = 0: I + m (|p|^2 E - p p^T).
  const Vec3 p = {-2, 0.5, 3};
  TRANSFORMINERTIAMOMENTS(m, I, p, kIdentity, {0, 0, 0}, J);
  const double pp = 4 + 0.25 + 9;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      const double shift = (i == j ? pp : 0.0) - View1(p)(i) * View1(p)(j);
      EXPECT_NEAR(m3(J, i, j), m3(I, i, j) + m * shift, 1e-14);
    }
  }
  // With a rotation and p = c: R^T (I about the centre) R.
  Mat3 R;
  TRAMATD({0.4, -0.3, 1.2}, R);
  Mat3 about_centre;
  TRANSFORMINERTIAMOMENTS(m, I, c, kIdentity, c, about_centre);
  TRANSFORMINERTIAMOMENTS(m, I, c, R, c, J);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      double s = 0;
      for (int k = 1; k <= 3; ++k)
        for (int l = 1; l <= 3; ++l) s += m3(R, k, i) * m3(about_centre, k, l) * m3(R, l, j);
      EXPECT_NEAR(m3(J, i, j), s, 1e-13);
    }
  }
}

}  // namespace
}  // namespace orva::matrix_operations_test
