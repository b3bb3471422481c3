/*
 * Evaluates the frame changes as written-out sums over one-based views, keeping no state between
 * calls. TRAN6G and TRAN6L hand each half of a 6-vector to TRGLOB and TRLOC, which copy their
 * input first and so can work in place. The two TRANGV versions share one template, TRDEUL is its
 * algebraic inverse, and TRDDEU is the time derivative of that inverse. TRAST adds to its outputs,
 * whereas the other routines overwrite theirs.
 */
#include "numerics/coordinate_transforms.h"

#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/views.h"

namespace orva {

void TRGLOB(std::span<const float> T, std::span<const float> VB, std::span<float> VG) {
  const Matrix1<const float> t(T, 3, 3);
  const View1<const float> vb(VB);
  const View1<float> vg(VG);
  // Read the input whole first: VG may be the same vector as VB.
  const float b1 = vb(1), b2 = vb(2), b3 = vb(3);
  for (std::int32_t i = 1; i <= 3; ++i) vg(i) = t(i, 1) * b1 + t(i, 2) * b2 + t(i, 3) * b3;
}

// The swapped indices of t give the transposed product. This undoes TRGLOB only if T is a
// rotation, whose transpose is its inverse.
void TRLOC(std::span<const float> T, std::span<const float> VG, std::span<float> VB) {
  const Matrix1<const float> t(T, 3, 3);
  const View1<const float> vg(VG);
  const View1<float> vb(VB);
  // Copied because TRAN6L passes the same three words as VG and VB.
  const float g1 = vg(1), g2 = vg(2), g3 = vg(3);
  for (std::int32_t i = 1; i <= 3; ++i) vb(i) = t(1, i) * g1 + t(2, i) * g2 + t(3, i) * g3;
}

namespace {

template <class T>
void angular_velocity(std::span<const T> E, std::span<const T> EDOT, std::span<T> W) {
  const View1<const T> e(E), ed(EDOT);
  const View1<T> w(W);
  const T sphi = std::sin(e(1)), cphi = std::cos(e(1));
  const T sth = std::sin(e(2)), cth = std::cos(e(2));
  // With the sines, cosines and rates all held in locals before the first write, W may share
  // storage with EDOT.
  const T phid = ed(1), thd = ed(2), psid = ed(3);
  w(1) = phid - psid * sth;
  w(2) = thd * cphi + psid * sphi * cth;
  w(3) = psid * cphi * cth - thd * sphi;
}

// Sum of x(k) y(k), k = 1..3, from 0 in order: one row of a 3 x 3 product.
double dot3(const Matrix1<const double>& a, std::int32_t row, const View1<const double>& x) {
  double s = 0.0;
  for (std::int32_t k = 1; k <= 3; ++k) s += a(row, k) * x(k);
  return s;
}

}  // namespace

void TRAN6G(std::span<float> V, std::span<const float> T) {
  TRGLOB(T, V.first(3), V.first(3));
  TRGLOB(T, V.subspan(3, 3), V.subspan(3, 3));
}

void TRAN6L(std::span<float> V, std::span<const float> T) {
  TRLOC(T, V.first(3), V.first(3));
  TRLOC(T, V.subspan(3, 3), V.subspan(3, 3));
}

void TRANGV(std::span<const float> E, std::span<const float> EDOT, std::span<float> W) {
  angular_velocity(E, EDOT, W);
}

void D_TRANGV(std::span<const double> E, std::span<const double> EDOT, std::span<double> W) {
  angular_velocity(E, EDOT, W);
}

void TRDEUL(std::span<const float> E, std::span<const float> W, std::span<float> EDOT,
            std::int32_t IUNIT, std::int32_t& ierr) {
  const View1<const float> e(E), w(W);
  const View1<float> ed(EDOT);
  const float sphi = std::sin(e(1)), cphi = std::cos(e(1));
  const float sth = std::sin(e(2)), cth = std::cos(e(2));
  // Compared with exactly 0, before anything is stored, so a refused call leaves EDOT as it was.
  if (cth == 0.0f) {
    ierr = -1;
    ERRMES("TRDEUL", 1000, IUNIT, ierr);
    return;
  }
  // Inserting the formulas of angular_velocity, the pitch rate cancels and s = yaw rate *
  // cos(pitch), hence the division by cth.
  const float s = w(2) * sphi + w(3) * cphi;
  ed(3) = s / cth;
  ed(1) = w(1) + sth * s / cth;
  // w(3) is read here after ed(3) has been stored, so W and EDOT must not share storage.
  ed(2) = w(2) * cphi - w(3) * sphi;
}

void TRDDEU(std::span<const double> E, std::span<const double> W, std::span<const double> WDOT,
            std::span<const double> EDOT, std::span<double> EDDOT) {
  const View1<const double> e(E), w(W), wd(WDOT), ed(EDOT);
  const View1<double> edd(EDDOT);
  const double sphi = std::sin(e(1)), cphi = std::cos(e(1));
  double c = std::cos(e(2));
  // Only the divisor is held, the sine below is not adjusted: at c = 0 and sin = 1, t becomes 1e8.
  if (std::fabs(c) < 1e-8) c = c < 0.0 ? -1e-8 : 1e-8;
  const double t = std::sin(e(2)) / c;
  const double s = w(2) * sphi + w(3) * cphi;
  // s is yaw rate * cos(pitch) and m is the pitch rate, both taken from W. The derivative of s is
  // m * phid + turn, that of m is the wd terms less phid * s; the three results follow by the
  // product and quotient rules.
  const double m = w(2) * cphi - w(3) * sphi;
  const double phid = ed(1), thd = ed(2);
  const double turn = wd(2) * sphi + wd(3) * cphi;
  edd(1) = wd(1) + s * thd / (c * c) + t * (m * phid + turn);
  edd(2) = wd(2) * cphi - wd(3) * sphi - phid * s;
  edd(3) = (m * phid + s * t * thd + turn) / c;
}

void TRAST(std::span<double> X, std::span<double> V, std::int32_t LDX, std::span<const double> B,
           std::span<const double> F, std::int32_t LDB, std::span<const double> A,
           std::span<const double> C) {
  const Matrix1<const double> a(A, 6, 6), c(C, 6, 6), b(B, 6, 6, LDB);
  const Matrix1<double> x(X, 6, 6, LDX);
  const View1<const double> f(F);
  const View1<double> v(V);
  std::array<double, 36> hs{}, ws{};
  const Matrix1<double> h(hs, 6, 6), hb(ws, 6, 6);
  for (std::int32_t j = 1; j <= 6; ++j) {
    for (std::int32_t i = 1; i <= 6; ++i) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= 6; ++k) s += c(k, i) * a(k, j);
      // c(k, i) runs down a column of C, which makes this C-transposed times A without forming the
      // transpose.
      h(i, j) = s;
    }
  }
  for (std::int32_t j = 1; j <= 6; ++j) {
    for (std::int32_t i = 1; i <= 6; ++i) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= 6; ++k) s += h(i, k) * b(k, j);
      hb(i, j) = s;
    }
  }
  for (std::int32_t j = 1; j <= 6; ++j) {
    for (std::int32_t i = 1; i <= 6; ++i) {
      double s = 0.0;
      for (std::int32_t k = 1; k <= 6; ++k) s += hb(i, k) * h(j, k);
      // Accumulates, so several contributions can be summed into one block; the caller sets the
      // starting values of X and V.
      x(i, j) += s;
    }
  }
  for (std::int32_t i = 1; i <= 6; ++i) {
    double s = 0.0;
    for (std::int32_t k = 1; k <= 6; ++k) s += h(i, k) * f(k);
    // V must not overlap F: row 1 is stored before F is read again for row 2.
    v(i) += s;
  }
}

void D_AMNTUM(std::span<const double> P, std::span<const double> Q, std::span<const double> R,
              std::span<const double> S, std::span<const double> B, std::span<const double> C3,
              std::span<double> OUT1, std::span<double> OUT2) {
  const Matrix1<const double> p(P, 3, 3), q(Q, 3, 3), r(R, 3, 3), s(S, 3, 3);
  const View1<const double> b(B), c(C3);
  const View1<double> o1(OUT1), o2(OUT2);
  // The outputs are only written after both inputs are read: they may not share storage.
  std::array<double, 3> lin_s{}, ang_s{};
  const View1<double> lin(lin_s), ang(ang_s);
  for (std::int32_t i = 1; i <= 3; ++i) {
    lin(i) = dot3(p, i, b);
    // The second product is summed in full before it is added, so rounding can differ from one
    // running sum over six terms.
    lin(i) += dot3(r, i, c);
    ang(i) = dot3(q, i, b);
    ang(i) += dot3(s, i, c);
  }
  for (std::int32_t i = 1; i <= 3; ++i) {
    o1(i) = lin(i);
    o2(i) = ang(i);
  }
}

}  // namespace orva
