#include "numerics/matrix_products.h"

#include <cmath>

namespace orva {
namespace {

// Element (i, j), 1-based, of a matrix stored column by column with leading dimension ld.
inline std::size_t el(std::int32_t i, std::int32_t j, std::int32_t ld) {
  return static_cast<std::size_t>(i - 1) +
         static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ld);
}

}  // namespace

void ABATD(std::span<const float> A, std::span<const float> B, std::span<float> C, std::int32_t N,
           std::int32_t M, std::int32_t LDA, std::int32_t LDC) {
  for (std::int32_t k = 1; k <= N; ++k) {
    for (std::int32_t i = 1; i <= N; ++i) {
      float s = 0.0f;
      for (std::int32_t m = 1; m <= M; ++m) {
        s += A[el(i, m, LDA)] * B[static_cast<std::size_t>(m - 1)] * A[el(k, m, LDA)];
      }
      C[el(i, k, LDC)] = s;
    }
  }
}

void ABAT(std::span<const float> A, std::span<const float> B, std::span<float> C, std::int32_t N,
          std::int32_t M, std::int32_t LDA, std::int32_t LDB, std::int32_t LDC) {
  for (std::int32_t j = 1; j <= N; ++j) {
    for (std::int32_t i = 1; i <= N; ++i) {
      float s = 0.0f;
      for (std::int32_t k = 1; k <= M; ++k) {
        float ab = 0.0f;
        for (std::int32_t l = 1; l <= M; ++l) ab += A[el(i, l, LDA)] * B[el(l, k, LDB)];
        s += ab * A[el(j, k, LDA)];
      }
      C[el(i, j, LDC)] = s;
    }
  }
}

void ATBA(std::span<const float> A, std::span<const float> B, std::span<float> C, std::int32_t N,
          std::int32_t M, std::int32_t LDA, std::int32_t LDB, std::int32_t LDC) {
  for (std::int32_t j = 1; j <= N; ++j) {
    for (std::int32_t i = 1; i <= N; ++i) {
      float s = 0.0f;
      for (std::int32_t k = 1; k <= M; ++k) {
        float ab = 0.0f;
        for (std::int32_t l = 1; l <= M; ++l) ab += A[el(l, i, LDA)] * B[el(l, k, LDB)];
        s += ab * A[el(k, j, LDA)];
      }
      C[el(i, j, LDC)] = s;
    }
  }
}

void CRSPRD(std::span<const float> A, std::span<const float> B, std::span<float> C) {
  const float c1 = A[1] * B[2] - A[2] * B[1];
  const float c2 = A[2] * B[0] - A[0] * B[2];
  const float c3 = A[0] * B[1] - A[1] * B[0];
  C[0] = c1;
  C[1] = c2;
  C[2] = c3;
}

void CSTCOO(std::span<float> XS, std::int32_t NSTRIP, std::int32_t K, std::span<const float> P1,
            std::span<const float> P2) {
  float v[3];
  for (int i = 0; i < 3; ++i) v[i] = P2[i] - P1[i];
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length == 0.0f) {
    // No direction to step along: every strip is the one point.
    for (int i = 0; i < 9; ++i) XS[static_cast<std::size_t>(i)] = P1[i % 3];
    return;
  }
  const float d = length / static_cast<float>(NSTRIP < 1 ? 1 : NSTRIP);
  const float h = static_cast<float>(K) * d;
  for (int i = 0; i < 3; ++i) {
    const float u = v[i] / length;
    XS[static_cast<std::size_t>(i)] = P1[i] + (h - d / 2.0f) * u;
    XS[static_cast<std::size_t>(3 + i)] = P1[i] + static_cast<float>(K - 1) * d * u;
    XS[static_cast<std::size_t>(6 + i)] = P1[i] + h * u;
  }
}

}  // namespace orva
