/*
 * Forms matrix and cross products through 1-based views and keeps no state. Each product checks
 * the sizes before it computes; on a mismatch it zeroes the part of the result that exists, so a
 * caller that ignores the false answer works with zeros and not with old values.
 */
#include "turbines/rotor_vectors.h"

#include <algorithm>

namespace orva::rotor_vectors {

namespace {
using I32 = std::int32_t;
void clear(std::span<double> v) { std::fill(v.begin(), v.end(), 0.0); }
}  // namespace

bool matrix_times_vector(std::span<double> y, Matrix1<const double> A, std::span<const double> x,
                         I32 n) {
  const std::span<double> out = View1<double>(y).clip(1, n);
  if (A.cols() != static_cast<I32>(x.size()) || n != A.rows() ||
      out.size() != static_cast<std::size_t>(std::max(n, 0))) {
    clear(out);
    return false;
  }
  const View1<const double> v(x);
  const View1<double> r(out);
  // Each r(i) is stored while later rows still read x, so y must not share storage with x.
  for (I32 i = 1; i <= n; ++i) {
    double s = 0.0;
    for (I32 j = 1; j <= A.cols(); ++j) s += A(i, j) * v(j);
    r(i) = s;
  }
  return true;
}

bool matrix_times_matrix(Matrix1<double> C, Matrix1<const double> A, Matrix1<const double> B,
                         I32 m, I32 n) {
  // The block is cut to what C holds: m = 4 with 3 rows gives rows = 3, which is zeroed and
  // refused.
  const I32 rows = std::min(std::max(m, 0), C.rows()), cols = std::min(std::max(n, 0), C.cols());
  if (A.cols() != B.rows() || m != A.rows() || n != B.cols() || rows != m || cols != n) {
    for (I32 j = 1; j <= cols; ++j) {
      for (I32 i = 1; i <= rows; ++i) C(i, j) = 0.0;
    }
    return false;
  }
  for (I32 j = 1; j <= n; ++j) {
    for (I32 i = 1; i <= m; ++i) {
      double s = 0.0;
      for (I32 l = 1; l <= A.cols(); ++l) s += A(i, l) * B(l, j);
      C(i, j) = s;
    }
  }
  return true;
}

bool cross_product(std::span<double> c, std::span<const double> a, std::span<const double> b) {
  if (a.size() != 3 || b.size() != 3 || c.size() != 3) {
    clear(c);
    return false;
  }
  const View1<const double> x(a), y(b);
  const View1<double> z(c);
  // All three components are formed before any is stored, so c may be the same storage as a or b.
  const double c1 = x(2) * y(3) - x(3) * y(2);
  const double c2 = x(3) * y(1) - x(1) * y(3);
  const double c3 = x(1) * y(2) - x(2) * y(1);
  z(1) = c1;
  z(2) = c2;
  z(3) = c3;
  return true;
}

}  // namespace orva::rotor_vectors
