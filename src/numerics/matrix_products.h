// Congruence products of small matrices, the cross product and the strips of a straight line.
// Single precision; matrices column by column with a leading dimension (element (i, j) of a
// matrix with leading dimension LD is entry (j-1) LD + i, from 1). Every element is one sum of
// products accumulated in single precision in the order of the inner index; both triangles of
// the result are computed. N <= 0 computes nothing; M <= 0 gives a zero result.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// C (N x N) = A diag(B) A^T, A being N x M and B a vector of M.
void ABATD(std::span<const float> A, std::span<const float> B, std::span<float> C, std::int32_t N,
           std::int32_t M, std::int32_t LDA, std::int32_t LDC);

// C (N x N) = A B A^T, A N x M, B M x M.
void ABAT(std::span<const float> A, std::span<const float> B, std::span<float> C, std::int32_t N,
          std::int32_t M, std::int32_t LDA, std::int32_t LDB, std::int32_t LDC);

// C (N x N) = A^T B A, A M x N, B M x M.
void ATBA(std::span<const float> A, std::span<const float> B, std::span<float> C, std::int32_t N,
          std::int32_t M, std::int32_t LDA, std::int32_t LDB, std::int32_t LDC);

// C = A x B for 3-vectors.
void CRSPRD(std::span<const float> A, std::span<const float> B, std::span<float> C);

// Centre XS(1..3), start XS(4..6) and end XS(7..9) of strip K of the line P1-P2 divided into
// NSTRIP equal strips. A line of zero length puts all three at P1; NSTRIP < 1 is taken as 1.
void CSTCOO(std::span<float> XS, std::int32_t NSTRIP, std::int32_t K, std::span<const float> P1,
            std::span<const float> P2);

}  // namespace orva
