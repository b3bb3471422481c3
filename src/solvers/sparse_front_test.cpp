#include "solvers/sparse_front.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace orva::sparse_front {
namespace {

using I64 = std::int64_t;
using D = std::vector<double>;

// A symmetric front of order n by columns of its packed lower triangle; `shift` on the diagonal
// makes it definite (large) or indefinite (negative).
D packed_front(I64 n, double shift, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  D f;
  for (I64 j = 0; j < n; ++j) {
    for (I64 r = j; r < n; ++r) f.push_back(r == j ? shift + u(gen) : u(gen));
  }
  return f;
}

// Textbook right-looking L D L-transposed of the first p columns on the full matrix, stored back
// in the packed layout the kernel leaves.
D reference(const D& packed, I64 n, I64 p, std::int32_t& negatives) {
  std::vector<D> a(n, D(n));
  I64 at = 0;
  for (I64 j = 0; j < n; ++j) {
    for (I64 r = j; r < n; ++r) a[r][j] = packed[at++];
  }
  negatives = 0;
  for (I64 k = 0; k < p; ++k) {
    const double d = a[k][k];
    if (d < 0) ++negatives;
    for (I64 r = k + 1; r < n; ++r) a[r][k] /= d;
    for (I64 j = k + 1; j < n; ++j) {
      for (I64 r = j; r < n; ++r) a[r][j] -= a[r][k] * d * a[j][k];
    }
  }
  D out;
  for (I64 j = 0; j < n; ++j) {
    for (I64 r = j; r < n; ++r) out.push_back(a[r][j]);
  }
  return out;
}

D diagonal(const D& packed, I64 n, I64 p) {
  D d;
  I64 at = 0;
  for (I64 j = 0; j < n; ++j) {
    if (j < p) d.push_back(packed[at]);
    at += n - j;
  }
  return d;
}

// Orders and pivot counts around the kernel's block edges: a few pivots of a tall front, panels
// of eight and of sixty-four columns with remainders, row blocks of 128 with a remainder, and a
// front that is all pivots.
struct Shape {
  I64 n, p;
};
const Shape kShapes[] = {{1, 1}, {5, 2}, {13, 13}, {40, 9}, {150, 70}, {300, 139}, {200, 200}};

TEST(FactorFront, MatchesTheTextbookFactorisationAndCountsNegativePivots) {
  for (const Shape& s : kShapes) {
    for (const double shift : {3.0 * static_cast<double>(s.n), -0.5}) {
      const D start = packed_front(s.n, shift, static_cast<unsigned>(s.n + s.p));
      std::int32_t want_negatives = 0;
      const D want = reference(start, s.n, s.p, want_negatives);
      for (const Isa isa : {Isa::Portable, best_isa()}) {
        D f = start;
        D diag = diagonal(start, s.n, s.p);
        PivotState st;
        ASSERT_EQ(factor_front(f.data(), s.n, s.p, diag.data(), st, isa), -1)
            << s.n << " " << s.p;
        EXPECT_EQ(st.negatives, want_negatives) << s.n << " " << s.p << " " << shift;
        double err = 0, scale = 0;
        for (std::size_t i = 0; i < f.size(); ++i) {
          err = std::max(err, std::fabs(f[i] - want[i]));
          scale = std::max(scale, std::fabs(want[i]));
        }
        // The indefinite fronts meet small pivots; their growth is the textbook's too.
        EXPECT_LE(err, (shift > 0 ? 1e-13 : 1e-9) * scale) << s.n << " " << s.p << " " << shift;
        EXPECT_EQ(diag, diagonal(f, s.n, s.p));
      }
    }
  }
}

TEST(FactorFront, BothInstructionSetsGiveTheSameBits) {
  if (best_isa() != Isa::Wide) GTEST_SKIP() << "this processor runs only the portable kernel";
  for (const Shape& s : kShapes) {
    const D start = packed_front(s.n, 2.0 * static_cast<double>(s.n), 7);
    D f1 = start, f2 = start;
    D d1 = diagonal(start, s.n, s.p), d2 = d1;
    PivotState s1, s2;
    factor_front(f1.data(), s.n, s.p, d1.data(), s1, Isa::Portable);
    factor_front(f2.data(), s.n, s.p, d2.data(), s2, Isa::Wide);
    EXPECT_EQ(f1, f2) << s.n << " " << s.p;
    EXPECT_EQ(s1.tol2, s2.tol2);
  }
}

TEST(FactorFront, StopsAtTheFirstPivotThatFailsTheThreshold) {
  // The third pivot of [[4, 2, 2], [2, 2, 1], [2, 1, 1 + 1e-10]] falls to 1e-10: against its
  // assembled diagonal 1 + 1e-10 and a threshold of 1e-8 it fails.
  const I64 n = 3;
  D f = {4, 2, 2, 2, 1, 1 + 1e-10};
  D diag = {4, 2, 1 + 1e-10};
  PivotState st;
  st.tol1 = 1e-8;
  EXPECT_EQ(factor_front(f.data(), n, n, diag.data(), st, best_isa()), 2);
  EXPECT_EQ(st.negatives, 0);
  EXPECT_EQ(diag[0], 4.0);
  EXPECT_EQ(diag[1], 1.0);
}

}  // namespace
}  // namespace orva::sparse_front
