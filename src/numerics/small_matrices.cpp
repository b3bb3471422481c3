#include "numerics/small_matrices.h"

#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {
namespace {

using FMat = Matrix1<float>;
using CFMat = Matrix1<const float>;
using DMat = Matrix1<double>;
using CDMat = Matrix1<const double>;

// The adjugate of the 3 x 3 matrix a (adj(i, j) = cofactor of a(j, i)) and the determinant,
// in double precision.
double adjugate3(std::span<const float> A, std::array<double, 9>& adj_store) {
  const CFMat a(A, 3, 3);
  const auto e = [&](std::int32_t i, std::int32_t j) { return static_cast<double>(a(i, j)); };
  const DMat adj(adj_store.data(), 3, 3);
  adj(1, 1) = e(2, 2) * e(3, 3) - e(2, 3) * e(3, 2);
  adj(1, 2) = e(1, 3) * e(3, 2) - e(1, 2) * e(3, 3);
  adj(1, 3) = e(1, 2) * e(2, 3) - e(1, 3) * e(2, 2);
  adj(2, 1) = e(2, 3) * e(3, 1) - e(2, 1) * e(3, 3);
  adj(2, 2) = e(1, 1) * e(3, 3) - e(1, 3) * e(3, 1);
  adj(2, 3) = e(1, 3) * e(2, 1) - e(1, 1) * e(2, 3);
  adj(3, 1) = e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1);
  adj(3, 2) = e(1, 2) * e(3, 1) - e(1, 1) * e(3, 2);
  adj(3, 3) = e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1);
  return e(1, 1) * adj(1, 1) + e(1, 2) * adj(2, 1) + e(1, 3) * adj(3, 1);
}

void store_scaled(const std::array<double, 9>& adj, double det, std::span<float> AINV) {
  const View1<float> out(AINV);
  const View1 in(adj);
  for (std::int32_t k = 1; k <= 9; ++k) out(k) = static_cast<float>(in(k) / det);
}

void not_positive_definite(std::int32_t iunit, std::int32_t& ierr) {
  write_line(iunit, " LUDPD: Matrix is not positive definite");
  ierr = -1;
}

}  // namespace

void MULT(std::span<const float> A, std::span<const float> B, std::span<float> C, std::int32_t L,
          std::int32_t M, std::int32_t N, std::int32_t LDA, std::int32_t LDB, std::int32_t LDC) {
  const CFMat a(A, L, M, LDA);
  const CFMat b(B, M, N, LDB);
  const FMat c(C, L, N, LDC);
  for (std::int32_t j = 1; j <= N; ++j) {
    for (std::int32_t i = 1; i <= L; ++i) {
      float s = 0.0f;
      for (std::int32_t k = 1; k <= M; ++k) s += a(i, k) * b(k, j);
      c(i, j) = s;
    }
  }
}

void MULTD(std::span<const float> D, std::span<const float> A, std::span<float> C, std::int32_t N,
           std::int32_t M, std::int32_t LDA, std::int32_t LDC) {
  const View1<const float> d(D);
  const CFMat a(A, N, M, LDA);
  const FMat c(C, N, M, LDC);
  for (std::int32_t j = 1; j <= M; ++j) {
    for (std::int32_t i = 1; i <= N; ++i) c(i, j) = d(i) * a(i, j);
  }
}

void MTRSP(std::span<const float> A, std::span<float> B, std::int32_t M, std::int32_t N,
           std::int32_t LDA, std::int32_t LDB) {
  const CFMat a(A, M, N, LDA);
  const FMat b(B, N, M, LDB);
  for (std::int32_t j = 1; j <= M; ++j) {
    for (std::int32_t i = 1; i <= N; ++i) b(i, j) = a(j, i);
  }
}

void M3INV(std::span<const float> A, std::span<float> AINV, std::int32_t IUNIT,
           std::int32_t& ierr) {
  std::array<double, 9> adj{};
  const double det = adjugate3(A, adj);
  if (det == 0.0) {
    ierr = -1;
    ERRMES("M3INV ", 1000, IUNIT, ierr);
    return;
  }
  ierr = 0;
  store_scaled(adj, det, AINV);
}

void M3INV2(std::span<const float> A, std::span<float> AINV, std::int32_t /*unused*/,
            std::int32_t& ierr) {
  ierr = 0;
  std::array<double, 9> adj{};
  double det = adjugate3(A, adj);
  if (std::fabs(det) < 1e-8) det = 1.0;
  store_scaled(adj, det, AINV);
}

void LUDPD(std::span<float> A, std::int32_t N, std::int32_t LDA, std::int32_t IUNIT,
           std::int32_t& ierr) {
  if (N < 1) return;
  const FMat a(A, N, N, LDA);
  // Written as "not above 0" so that a NaN pivot is rejected too.
  if (!(a(1, 1) > 0.0f)) {
    not_positive_definite(IUNIT, ierr);
    return;
  }
  const float s = std::sqrt(a(1, 1));
  for (std::int32_t i = 1; i <= N; ++i) a(i, 1) /= s;
  for (std::int32_t i = 2; i <= N; ++i) {
    float h = a(i, i);
    for (std::int32_t k = 1; k < i; ++k) h -= a(i, k) * a(i, k);
    if (!(h > 0.0f)) {
      not_positive_definite(IUNIT, ierr);
      return;
    }
    a(i, i) = std::sqrt(h);
    for (std::int32_t r = i + 1; r <= N; ++r) {
      float x = a(r, i);
      for (std::int32_t k = 1; k < i; ++k) x -= a(r, k) * a(i, k);
      a(r, i) = x / a(i, i);
    }
  }
}

void MINPD(std::span<float> A, std::int32_t N, std::int32_t LDA, std::int32_t IUNIT,
           std::int32_t& ierr) {
  if (N < 1) return;
  const FMat a(A, N, N, LDA);
  if (N == 1) {
    if (a(1, 1) == 0.0f) {
      not_positive_definite(IUNIT, ierr);
      ERRMES(" MINPD", 0, IUNIT, ierr);
      return;
    }
    a(1, 1) = 1.0f / a(1, 1);
    return;
  }
  LUDPD(A, N, LDA, IUNIT, ierr);
  if (ierr < 0) {
    ERRMES(" MINPD", 0, IUNIT, ierr);
    return;
  }
  // L^-1 in place, column by column; the diagonal of the rows not yet reached is still L's.
  for (std::int32_t c = 1; c <= N - 1; ++c) {
    a(c, c) = 1.0f / a(c, c);
    for (std::int32_t r = c + 1; r <= N; ++r) {
      float s = 0.0f;
      for (std::int32_t m = c; m <= r - 1; ++m) s += a(r, m) * a(m, c);
      a(r, c) = -s / a(r, r);
    }
  }
  a(N, N) = 1.0f / a(N, N);
  // A^-1 = L^-T L^-1; going down column i from the diagonal never overwrites a value still needed.
  for (std::int32_t i = 1; i <= N; ++i) {
    for (std::int32_t j = i; j <= N; ++j) {
      float x = 0.0f;
      for (std::int32_t m = j; m <= N; ++m) x += a(m, i) * a(m, j);
      a(j, i) = x;
      a(i, j) = x;
    }
  }
}

namespace {

// Element (r, c), 0-based, of a symmetric matrix that upper(r, c) gives for r <= c.
template <class Upper>
[[gnu::always_inline]] inline double symmetric(const Upper& upper, std::int32_t r, std::int32_t c) {
  return r <= c ? upper(r, c) : upper(c, r);
}

// COSYM6 on a 6 x 6 matrix read from its upper triangle by upper(r, c) (0-based, r <= c): the
// symmetric matrix block by block T^T B T. B T is formed once per block (the upper-left,
// upper-right and lower-right blocks, which hold the upper triangle) and each element then sums
// T^T times a column of it, as an element-by-element form does: the same products in the same
// order. store(i, j, x), i <= j, takes element (i, j) of the result, which is also (j, i); every
// read comes before the first store, so both may work on one matrix. Inlined and unrolled
// where it is used, so that the reads and stores go straight to the caller's layout.
template <class Upper, class Store>
[[gnu::always_inline]] inline void cosym6_core(const Upper& upper, const double (&tt)[3][3],
                                               const Store& store) {
  constexpr std::int32_t kOffsets[3][2] = {{0, 0}, {0, 3}, {3, 3}};
  double bt[3][3][3];  // bt[block][q][k] = (B T)(k, q), 0-based
#pragma GCC unroll 3
  for (std::int32_t b = 0; b < 3; ++b) {
    const std::int32_t oi = kOffsets[b][0], oj = kOffsets[b][1];
#pragma GCC unroll 3
    for (std::int32_t q = 0; q < 3; ++q) {
#pragma GCC unroll 3
      for (std::int32_t k = 0; k < 3; ++k) {
        double s = 0.0;
        s += symmetric(upper, oi + k, oj) * tt[q][0];
        s += symmetric(upper, oi + k, oj + 1) * tt[q][1];
        s += symmetric(upper, oi + k, oj + 2) * tt[q][2];
        bt[b][q][k] = s;
      }
    }
  }
#pragma GCC unroll 6
  for (std::int32_t j = 0; j < 6; ++j) {
    const std::int32_t oj = j < 3 ? 0 : 3;
    const std::int32_t q = j - oj;
#pragma GCC unroll 6
    for (std::int32_t i = 0; i <= j; ++i) {
      const std::int32_t oi = i < 3 ? 0 : 3;
      const std::int32_t p = i - oi;
      const double(&col)[3] = bt[oi == 0 ? oj / 3 : 2][q];
      double x = 0.0;
      x += tt[p][0] * col[0];
      x += tt[p][1] * col[1];
      x += tt[p][2] * col[2];
      store(i, j, x);
    }
  }
}

// tt[q][l] = T(l, q), 0-based.
void transform_columns(std::span<const double> T, double (&tt)[3][3]) {
  const CDMat t(T, 3, 3);
  for (std::int32_t q = 0; q < 3; ++q) {
    for (std::int32_t l = 0; l < 3; ++l) tt[q][l] = t(l + 1, q + 1);
  }
}

}  // namespace

void COSYM6(std::span<double> M, std::span<const double> T) {
  const DMat m(M, 6, 6);
  double tt[3][3];
  transform_columns(T, tt);
  cosym6_core([&](std::int32_t r, std::int32_t c) { return m(r + 1, c + 1); }, tt,
              [&](std::int32_t i, std::int32_t j, double x) {
                m(i + 1, j + 1) = x;
                m(j + 1, i + 1) = x;
              });
}

void MBFIX(std::span<float> A, std::span<const double> T) {
  // Block b (0..3) of the block layout holds rows 1-3 (b even) or 4-6 (b odd) of columns 1-3
  // (b <= 1) or 4-6, column by column: element (r, c), 0-based, is word
  // 9 b + 3 (c mod 3) + (r mod 3) + 1.
  const View1<float> words = View1<float>(A).part(1, 36);
  const auto word = [](std::int32_t r, std::int32_t c) {
    return 9 * (r / 3) + 18 * (c / 3) + 3 * (c % 3) + r % 3 + 1;
  };
  double tt[3][3];
  transform_columns(T, tt);
  cosym6_core(
      [&](std::int32_t r, std::int32_t c) { return static_cast<double>(words(word(r, c))); }, tt,
      [&](std::int32_t i, std::int32_t j, double x) {
        const float v = static_cast<float>(x);
        words(word(i, j)) = v;
        words(word(j, i)) = v;
      });
}

void MBFIX2(std::span<const double> T, std::span<double> M, std::span<const double> S) {
  const CDMat t(T, 3, 3);
  const CDMat s(S, 3, 3);
  const DMat m(M, 6, 6);
  // Y = M diag(S, S): each 3-column block of M times S.
  std::array<double, 36> y_store{};
  const DMat y(y_store.data(), 6, 6);
  for (std::int32_t j = 1; j <= 6; ++j) {
    const std::int32_t oj = j <= 3 ? 0 : 3;
    for (std::int32_t i = 1; i <= 6; ++i) {
      double x = 0.0;
      for (std::int32_t k = 1; k <= 3; ++k) x += m(i, oj + k) * s(k, j - oj);
      y(i, j) = x;
    }
  }
  // M = diag(T, T)^T Y: each 3-row block of Y times T^T.
  for (std::int32_t j = 1; j <= 6; ++j) {
    for (std::int32_t i = 1; i <= 6; ++i) {
      const std::int32_t oi = i <= 3 ? 0 : 3;
      double x = 0.0;
      for (std::int32_t k = 1; k <= 3; ++k) x += t(k, i - oi) * y(oi + k, j);
      m(i, j) = x;
    }
  }
}

float VECLEN(std::span<const float> V, std::int32_t N) {
  if (N <= 0) return 0.0f;
  float s = 0.0f;
  for (const float x : View1<const float>(V).part(1, N)) s += x * x;
  return std::sqrt(s);
}

void LIPLAC(std::span<const double> P1, std::span<const double> P2, std::span<const double> P0,
            std::span<const double> XN, std::span<double> X, double& DX, double& D1,
            std::int32_t& ISIDE) {
  const View1<const double> p1(P1), p2(P2), p0(P0), n(XN);
  const View1<double> x(X);
  double h1 = 0.0, h2 = 0.0;
  for (std::int32_t k = 1; k <= 3; ++k) {
    h1 += n(k) * (p1(k) - p0(k));
    h2 += n(k) * (p2(k) - p0(k));
  }
  std::array<double, 3> q1_store{}, q2_store{};
  const View1<double> q1(q1_store), q2(q2_store);
  for (std::int32_t k = 1; k <= 3; ++k) {
    q1(k) = p1(k) - h1 * n(k);
    q2(k) = p2(k) - h2 * n(k);
  }
  if (h1 * h2 > 0.0) {
    ISIDE = 0;
    h1 = -h1;
  } else {
    ISIDE = 1;
  }
  const double d = h2 - h1;
  for (std::int32_t k = 1; k <= 3; ++k) {
    x(k) = std::fabs(d) < 1e-5f ? (q1(k) + q2(k)) / 2.0 : q1(k) - (q2(k) - q1(k)) * h1 / d;
  }
  const auto distance = [&](const View1<const double>& p) {
    double s = 0.0;
    for (std::int32_t k = 1; k <= 3; ++k) s += (p(k) - p0(k)) * (p(k) - p0(k));
    return s < 1e-8f ? 0.0 : std::sqrt(s);
  };
  DX = distance(x);
  D1 = distance(p1);
}

}  // namespace orva
