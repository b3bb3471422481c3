// The listing's order and axes turned into the suite's, checked against permutation and sign
// matrices built here, and the restoring coefficients put into a stiffness matrix.
#include "importers/dunste_axes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>

#include "base/views.h"
#include "importers/restoring_coefficients.h"

namespace orva::dunste_axes_test {
namespace {

using Mat = std::array<float, 36>;

Mat product(const Mat& a, const Mat& b) {
  Mat c{};
  const Matrix1<const float> av(a, 6, 6), bv(b, 6, 6);
  const Matrix1<float> cv(c, 6, 6);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j)
      for (int k = 1; k <= 6; ++k) cv(i, j) += av(i, k) * bv(k, j);
  return c;
}

TEST(DunsteAxes, ReorderAndResignEqualSPMPS) {
  // A full non-symmetric matrix of distinct values: element (i, j) = 10 i + j.
  Mat m{};
  const Matrix1<float> mv(m, 6, 6);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) mv(i, j) = static_cast<float>(10 * i + j);
  Mat p{}, s{};
  const Matrix1<float> pv(p, 6, 6), sv(s, 6, 6);
  const std::array<std::pair<int, int>, 6> perm = {{{1, 1}, {2, 3}, {3, 2}, {4, 4}, {5, 6}, {6, 5}}};
  for (const auto& [i, j] : perm) pv(i, j) = 1.0f;
  for (int i = 1; i <= 6; ++i) sv(i, i) = (i == 2 || i == 5) ? -1.0f : 1.0f;
  const Mat expected = product(product(product(product(s, p), m), p), s);

  Mat out{}, work{};
  DUNORVA(6, 6, m, out, work);
  DUNSIGN(out);
  EXPECT_EQ(out, expected);
  // In place, as the parser calls it.
  Mat same = m;
  DUNORVA(6, 6, same, same, work);
  DUNSIGN(same);
  EXPECT_EQ(same, expected);
}

TEST(DunsteAxes, VectorAndSymmetrisation) {
  const std::array<float, 6> v = {1, 2, 3, 4, 5, 6};
  std::array<float, 6> out{}, work{};
  DUNORVA(1, 6, v, out, work);
  EXPECT_EQ(out, (std::array<float, 6>{1, 3, 2, 4, 6, 5}));

  Mat m{};
  const Matrix1<float> mv(m, 6, 6);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) mv(i, j) = static_cast<float>(10 * i + j);
  DUNSYM(m);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      // The mean of 10 i + j and 10 j + i is 5.5 (i + j); the diagonal 11 i stays.
      const float want = i == j ? 11.0f * i : 5.5f * (i + j);
      EXPECT_EQ(mv(i, j), want) << i << "," << j;
    }
}

TEST(RestoringCoefficients, WritesExactlyThirteenTerms) {
  Mat m{};
  const Matrix1<float> mv(m, 6, 6);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) mv(i, j) = static_cast<float>(100 + 10 * i + j);
  const Mat before = m;
  const std::array<float, 8> c = {-1, -2, -3, -4, -5, -6, -7, -8};
  PUSTIF(m, c);
  // (row, column) -> coefficient number, both mirror places.
  const std::array<std::array<int, 3>, 13> set = {{{3, 3, 1},
                                                   {3, 4, 2},
                                                   {4, 3, 2},
                                                   {3, 5, 3},
                                                   {5, 3, 3},
                                                   {4, 4, 4},
                                                   {4, 5, 5},
                                                   {5, 4, 5},
                                                   {4, 6, 6},
                                                   {6, 4, 6},
                                                   {5, 5, 7},
                                                   {5, 6, 8},
                                                   {6, 5, 8}}};
  std::set<std::pair<int, int>> written;
  for (const auto& t : set) {
    EXPECT_EQ(mv(t[0], t[1]), static_cast<float>(-t[2])) << t[0] << "," << t[1];
    written.insert({t[0], t[1]});
  }
  const Matrix1<const float> bv(before, 6, 6);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      if (written.count({i, j}) == 0) {
        EXPECT_EQ(mv(i, j), bv(i, j)) << i << "," << j;
      }
    }
}

}  // namespace
}  // namespace orva::dunste_axes_test
