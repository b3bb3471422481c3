/*
 * Measures how far an iteration has moved and supplies artificial stiffness that fades as
 * iterations proceed. Vector and matrix norms and the largest relative ratio do the measuring. The
 * fading factor feeds a scaled stiffness, which is either returned or added to every entry of a
 * vector, while separate routines add fixed values at listed equations. Exponential and polynomial
 * ramps complete the set, the first also serving as one of the fading laws. No state is kept here,
 * so the caller carries the first iteration's mean to later calls.
 */
#include "lines/convergence_control.h"

#include <algorithm>
#include <cmath>

#include "base/views.h"
#include "geometry/list_output.h"

namespace orva {
namespace {

// e - 1 and e as the single-precision constants of the curve.
constexpr float kEm1 = 1.7182817f;
constexpr float kE = 2.7182817f;

// Rises from c at x = 0 to 1 at x = 1, since (a - 1) / (a - e) reduces to c. c must not be 1,
// which would divide by zero.
template <class R>
R exred(R x, R c, R e) {
  const R a = R{1} - static_cast<R>(kEm1) * c / (R{1} - c);
  const R v = (a - std::exp(std::pow(x, e))) / (a - static_cast<R>(kE));
  // The rounded constants can push the end value slightly past 1 in double precision, and x above
  // 1 overshoots; both are cut back here.
  return std::clamp(v, R{0}, R{1});
}

// Evaluates 1 - (1 - c)^x, so c = 0.5 and x = 2 give 0.75.
template <class R>
R exred2(R x, R& c) {
  // Keeps the logarithm's argument above zero; the capped c also goes back to the caller.
  c = std::min(c, static_cast<R>(0.9999999f));
  return R{1} - std::exp(x * std::log(R{1} - c));
}

// Every polynomial runs from 0 to 1 with zero slope at both ends; order 4 gives 0.5 at x = 0.5.
template <class R>
R ramp_polynomial(R x, std::int32_t order) {
  switch (order) {
    case 1:
      return x * x * (R{3} - R{2} * x);
    case 2:
      return x * x * (R{3} * x * x - R{8} * x + R{6});
    case 3:
      return x * x * (((R{-4} * x + R{15}) * x - R{20}) * x + R{10});
    case 4:
      return x * x * x * ((R{6} * x - R{15}) * x + R{10});
    case 5:
      return x * x * x * (((R{-10} * x + R{36}) * x - R{45}) * x + R{20});
    case 6:
      return x * x * x * x * (((R{-20} * x + R{70}) * x - R{84}) * x + R{35});
    case 7:
      return x * x * x * x * x * ((R{15} * x - R{35}) * x + R{21});
    case 8:
      return x * x * x * x * x * x * ((R{21} * x - R{48}) * x + R{28});
    default:
      return R{0};
  }
}

template <class R>
R clutch(R T, R t, std::int32_t order) {
  if (order < 1 || order > 8) return R{0};
  // Testing t before T means T = 0 never reaches the division: t = 0 gives 0 and a positive t
  // gives 1.
  if (t <= R{0}) return R{0};
  if (t >= T) return R{1};
  return std::clamp(ramp_polynomial(t / T, order), R{0}, R{1});
}

// The fading factor r(it).
double fading(double pred, std::int32_t ipred, std::int32_t it, std::int32_t maxit) {
  // Full strength at the first iteration under every law, so the power law below starts at 1, not
  // 1 / pred.
  if (it == 1) return 1.0;
  const bool small = std::log(static_cast<double>(it)) * std::log(pred) < 20.0;
  // With pred = 2, iteration 4 gives 1/16 here, while the law for ipred 2 gives 1 / 2^4, also
  // 1/16; at iteration 3 they differ, 1/9 against 1/8.
  if (ipred == 1) return small ? 1.0 / std::pow(static_cast<double>(it), pred) : 0.0;
  if (ipred == 2) {
    if (!small) return 0.0;
    double p = 1.0;
    for (std::int32_t k = 1; k <= it; ++k) p *= pred;
    return 1.0 / p;
  }
  // Any other ipred fades with the used share of maxit, reaching 0 at it = maxit for positive
  // pred.
  const float q = static_cast<float>(it) / static_cast<float>(std::max(maxit, 1));
  return DEXRED(1.0 - q, 0.0, pred);
}

// A zero x(i) leaves the numerator unscaled. Ties keep the first position, and index stays
// untouched when no ratio exceeds zero, so the caller must preset it.
template <class Pick>
double largest_ratio(std::span<const double> x, std::span<const double> y, std::int32_t n,
                     std::int32_t& index, Pick pick) {
  const View1<const double> xv(x);
  const View1<const double> yv(y);
  double best = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double num = std::fabs(pick(xv(i), yv(i)));
    const double v = xv(i) != 0.0 ? num / std::fabs(xv(i)) : num;
    if (v > best) {
      best = v;
      index = i;
    }
  }
  return best;
}

}  // namespace

// inorm 1 sums magnitudes, 2 gives the Euclidean length, and any other value the largest
// magnitude.
double DVNORM(std::span<const double> v, std::int32_t n, std::int32_t inorm) {
  const View1<const double> x(v);
  double s = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double a = std::fabs(x(i));
    if (inorm == 1)
      s += a;
    else if (inorm == 2)
      s += a * a;
    else
      s = std::max(s, a);
  }
  return inorm == 2 ? std::sqrt(s) : s;
}

// Type 2 is the Frobenius norm, type 1 the largest column sum and anything else the largest row
// sum. For rows (1, -2) and (3, 4) these are sqrt(30), 6 and 7.
double DANORM(std::span<const double> a, std::int32_t n, std::int32_t type) {
  if (n <= 0) return 0.0;
  const Matrix1<const double> m(a, n, n);
  double best = 0.0;
  if (type == 2) {
    for (std::int32_t j = 1; j <= n; ++j)
      for (std::int32_t i = 1; i <= n; ++i) best += m(i, j) * m(i, j);
    return std::sqrt(best);
  }
  for (std::int32_t k = 1; k <= n; ++k) {
    double s = 0.0;
    for (std::int32_t l = 1; l <= n; ++l) s += std::fabs(type == 1 ? m(l, k) : m(k, l));
    best = std::max(best, s);
  }
  return best;
}

// Takes y as the change itself: x = (2, 0), y = (1, 3) gives ratios 0.5 and 3, hence 3 with index
// 2.
double DRELER1(std::span<const double> x, std::span<const double> y, std::int32_t n,
               std::int32_t& index) {
  return largest_ratio(x, y, n, index, [](double, double b) { return b; });
}

// Takes y as a second state and measures its difference from x, relative to x.
double DRELER2(std::span<const double> x, std::span<const double> y, std::int32_t n,
               std::int32_t& index) {
  return largest_ratio(x, y, n, index, [](double a, double b) { return a - b; });
}

// cofac is the lasting part and vafac the fading part: 0.1 and 0.5 with a factor of 1/4 scale
// astif by 0.225.
double DCOASP(double cofac, double vafac, double pred, std::int32_t ipred, std::int32_t it,
              std::int32_t maxit, double astif) {
  return (fading(pred, ipred, it, maxit) * vafac + cofac) * astif;
}

void DCOGEI(std::int32_t n, std::int32_t /*unused*/, std::span<double> v, double cofac,
            double vafac, double pred, std::int32_t ipred, std::int32_t it, std::int32_t maxit,
            double& sini) {
  // The mean is taken before anything is added to v, and later iterations reuse it, so the caller
  // must start at it = 1 and preserve sini.
  if (it == 1) {
    double s = 0.0;
    const View1<const double> x(v);
    for (std::int32_t i = 1; i <= n; ++i) s += x(i);
    sini = n > 0 ? s / n : 0.0;
    write_stdout(ListOut().a("sini =").r(sini).str());
  }
  const double add = (fading(pred, ipred, it, maxit) * vafac + cofac) * sini;
  const View1<double> x(v);
  for (std::int32_t i = 1; i <= n; ++i) x(i) += add;
}

void ADASP(std::int32_t unused, std::span<double> v, double value,
           std::span<const std::int32_t> eqs, std::int32_t nitems,
           std::span<const std::int32_t> flags, std::int32_t neq) {
  ADASP2(unused, v, 0.0, value, eqs, nitems, flags, neq);
}

// Flag 0 selects value0 and flag 1 value1; items with other flags are skipped.
void ADASP2(std::int32_t /*unused*/, std::span<double> v, double value0, double value1,
            std::span<const std::int32_t> eqs, std::int32_t nitems,
            std::span<const std::int32_t> flags, std::int32_t neq) {
  const View1<double> x(v);
  const View1<const std::int32_t> e(eqs);
  const View1<const std::int32_t> f(flags);
  for (std::int32_t i = 1; i <= nitems; ++i) {
    if (f(i) != 0 && f(i) != 1) continue;
    const double add = f(i) == 0 ? value0 : value1;
    for (std::int32_t k = 1; k <= neq; ++k) {
      // Each item owns neq consecutive equation numbers, so with neq = 6 item 2 starts at entry 7.
      // Numbers of zero or below are passed over, and an equation listed twice receives both
      // additions.
      const std::int32_t q = e((i - 1) * neq + k);
      if (q > 0) x(q) += add;
    }
  }
}

float EXRED(float x, float c, float e) { return exred(x, c, e); }
double DEXRED(double x, double c, double e) { return exred(x, c, e); }
float EXRED2(float x, float& c) { return exred2(x, c); }
double DEXRED2(double x, double& c) { return exred2(x, c); }
float CLUTCH(float T, float t, std::int32_t order) { return clutch(T, t, order); }
double DCLUTCH(double T, double t, std::int32_t order) { return clutch(T, t, order); }
// Fixed to order 4, 6x^5 - 15x^4 + 10x^3 with x = t / T, whose curvature also vanishes at both
// ends.
float CLUT22(float T, float t) { return clutch(T, t, 4); }
double DCLUT22(double T, double t) { return clutch(T, t, 4); }

}  // namespace orva
