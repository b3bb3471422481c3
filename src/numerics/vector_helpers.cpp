/*
 * Does small fixed-size matrix and vector arithmetic in place on the spans handed in. The four
 * exported transforms pick an instantiation of one template, and the element frames are built from
 * two cross products. Nothing is kept between calls, so no order of calls is needed. Inputs that a
 * result overwrites are copied to locals first.
 */
#include "numerics/vector_helpers.h"

#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {
namespace {

// v = T v (or T^T v) for the 3 x 3 matrix T, column by column. The transposition is a template
// argument so that the time step's many small transforms run without a branch per product; each
// component is summed from 0 in k order, as always.
template <bool kTransposed>
inline void times(std::span<double> v, std::span<const double> T) {
  const Matrix1<const double> t(T, 3, 3);
  const View1<double> w(v);
  // All three components are read before the first is written, because v is both operand and
  // result; writing w(1) earlier would spoil rows 2 and 3.
  const double b1 = w(1), b2 = w(2), b3 = w(3);
  const auto row = [&](std::int32_t i) {
    const auto e = [&](std::int32_t k) { return kTransposed ? t(k, i) : t(i, k); };
    double s = 0.0;
    s += e(1) * b1;
    s += e(2) * b2;
    s += e(3) * b3;
    return s;
  };
  w(1) = row(1);
  w(2) = row(2);
  w(3) = row(3);
}

// The two 3-blocks are turned independently by the same T, with no coupling between them.
template <bool kTransposed>
inline void times6(std::span<double> v, std::span<const double> T) {
  times<kTransposed>(v.subspan(0, 3), T);
  times<kTransposed>(v.subspan(3, 3), T);
}

}  // namespace

void TV3(std::span<double> v, std::span<const double> T) { times<false>(v, T); }
void TTV3(std::span<double> v, std::span<const double> T) { times<true>(v, T); }
void TV6(std::span<double> v, std::span<const double> T) { times6<false>(v, T); }
void TTV6(std::span<double> v, std::span<const double> T) { times6<true>(v, T); }

void STTAT3(std::span<float> A, std::span<const float> T) {
  const Matrix1<float> a(A, 3, 3);
  const Matrix1<const float> t(T, 3, 3);
  float s[3][3];  // the symmetric input from its upper triangle
  for (std::int32_t i = 1; i <= 3; ++i) {
    // The mirrored copy also frees A for the result, which overwrites it below while the old
    // values are still needed.
    for (std::int32_t j = 1; j <= 3; ++j) s[i - 1][j - 1] = i <= j ? a(i, j) : a(j, i);
  }
  float at[3][3];  // A T
  for (std::int32_t i = 0; i < 3; ++i) {
    for (std::int32_t j = 1; j <= 3; ++j) {
      at[i][j - 1] = s[i][0] * t(1, j) + s[i][1] * t(2, j) + s[i][2] * t(3, j);
    }
  }
  for (std::int32_t i = 1; i <= 3; ++i) {
    for (std::int32_t j = 1; j <= 3; ++j) {
      // T' (A T) with T(k, i) as the transposed factor. For A = diag(1, 2, 3) and a quarter turn
      // about z this gives diag(2, 1, 3).
      a(i, j) = t(1, i) * at[0][j - 1] + t(2, i) * at[1][j - 1] + t(3, i) * at[2][j - 1];
    }
  }
}

void DP_XVECPR(std::span<const double> a, std::span<const double> b, std::span<double> c) {
  const View1<const double> x(a), y(b);
  // The products go to locals so that c may share storage with a or b.
  const double c1 = x(2) * y(3) - x(3) * y(2);
  const double c2 = x(3) * y(1) - x(1) * y(3);
  const double c3 = x(1) * y(2) - x(2) * y(1);
  const View1<double> z(c);
  z(1) = c1;
  z(2) = c2;
  z(3) = c3;
}

void DZERO(std::span<double> A, std::int32_t N, std::int32_t M) {
  // The product is formed in 64 bits, since two large 32-bit factors could overflow.
  const std::int64_t n = std::int64_t{N} * M;
  if (n <= 0) return;
  for (double& v : View1<double, std::int64_t>(A).span(1, n)) v = 0.0;
}

double DP_ARCTAN(double y, double x) {
  // The origin is caught first because atan2 gives pi or -pi there when x is a negative zero.
  if (x == 0.0 && y == 0.0) return 0.0;
  return std::atan2(y, x);
}

double DP_PIPI(double a) {
  // Whole turns go first, which leaves a1 within -2 pi..2 pi with the sign of a. The second step
  // then removes one more turn if a1 is at least half a turn away: 1.5 pi gives trunc(1.5) = 1 and
  // so -0.5 pi.
  const double a1 = a - 2.0 * kPi * std::trunc(a / (2.0 * kPi));
  return a1 - 2.0 * kPi * std::trunc(a1 / kPi);
}

void TRASTR(std::span<float> T, std::int32_t L, std::span<const float> table, std::int32_t N,
            std::int32_t LUNPRI, std::int32_t& ierr) {
  ierr = 0;
  if (N < 1) return;
  const View1<float, std::int64_t> t(T);
  // Clearing all frames before the loop is what leaves zeros from the refused element onwards.
  for (float& v : t.span(1, std::int64_t{9} * N)) v = 0.0f;
  const View1<const float, std::int64_t> rows(table);
  for (std::int32_t i = 1; i <= N; ++i) {
    const auto row = rows.part(std::int64_t{L} * (i - 1) + 1, 11);
    double e1[3], r[3];
    for (std::int32_t k = 0; k < 3; ++k) {
      // Widening to double before subtracting keeps the difference of close single-precision
      // coordinates from being rounded again.
      e1[k] = double{row(6 + k)} - row(3 + k);
      r[k] = double{row(9 + k)} - row(3 + k);
    }
    const double length = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
    double e3[3] = {0, 0, 0};
    // Coinciding ends skip the division, and e3 stays 0.
    if (length > 0.0) {
      for (double& v : e1) v /= length;
      DP_XVECPR(e1, r, e3);
    }
    // With e1 of unit length this is the squared distance of the reference point from the element
    // axis, so the limit 1e-8 refuses points nearer than 1e-4 in the table's length unit.
    const double e3sq = e3[0] * e3[0] + e3[1] * e3[1] + e3[2] * e3[2];
    if (length == 0.0 || e3sq < 1e-8) {
      if (LUNPRI > 0) {
        write_line(LUNPRI, "");
        write_line(LUNPRI, "");
        if (length == 0.0) {
          write_line(LUNPRI, Line().x(7).a("Zero length of slender element").str());
          write_line(LUNPRI, Line().x(7).a("Slender element no. :").i(i, 4).a(". ").str());
          write_line(LUNPRI, Line().x(7).a("The two end points coincide.").str());
        } else {
          write_line(LUNPRI,
                     Line().x(7).a("Illegal reference point for local coordinate system").str());
          write_line(LUNPRI, Line().x(7).a("Slender element no. :").i(i, 4).a(". ").str());
          write_line(LUNPRI, Line().x(7).a("The reference point is located").str());
          write_line(LUNPRI, Line().x(7).a("on the local element x-axis.").str());
        }
      }
      ierr = -1;
      ERRMES("TRASTR", 0, LUNPRI, ierr);
      return;
    }
    const double n3 = std::sqrt(e3sq);
    for (double& v : e3) v /= n3;
    double e2[3];
    // e3 and e1 are perpendicular unit vectors, so e2 needs no scaling. It lies in the plane of
    // the axis and the reference point, on that point's side.
    DP_XVECPR(e3, e1, e2);
    const auto frame = t.part(std::int64_t{9} * (i - 1) + 1, 9);
    for (std::int32_t k = 0; k < 3; ++k) {
      // Stepping by 3 puts e1 in places 1, 4 and 7, which is the first row of a matrix stored by
      // columns.
      frame(3 * k + 1) = static_cast<float>(e1[k]);
      frame(3 * k + 2) = static_cast<float>(e2[k]);
      frame(3 * k + 3) = static_cast<float>(e3[k]);
    }
  }
}

void REXPAN(std::int32_t N, std::int32_t /*unused*/, std::span<double> R,
            std::span<const double> X, std::int32_t MODE, std::span<const std::int32_t> code,
            std::span<const double> P) {
  const View1<double> r(R);
  const View1<const double> x(X), p(P);
  const View1<const std::int32_t> eq(code);
  for (std::int32_t i = 1; i <= N; ++i) {
    const std::int32_t k = eq(i);
    // A prescribed value is set whatever MODE is, so it replaces the old R(i) even when the free
    // ones are accumulated: code -2 takes P(2).
    if (k < 0) {
      r(i) = p(-k);
    } else if (k == 0) {
      if (MODE == 0) r(i) = 0.0;
    } else if (MODE == 0) {
      r(i) = x(k);
    } else if (MODE < 0) {
      r(i) -= x(k);
    } else {
      r(i) += x(i);
    }
  }
}

}  // namespace orva
