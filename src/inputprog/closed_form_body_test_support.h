// The closed-form body of the retardation tests: a damping B(w) = 1000 w^2 exp(-w^2), its
// retardation function K(t) = (2/pi) int B cos(wt) dw and the added mass that function gives back,
// A(w) = 1000 - (1/w) int K(t) sin(wt) dt, by Simpson's rule over 0..40 s.
#pragma once

#include <cmath>

namespace orva::closed_form_body {

inline const double kPi = std::acos(-1.0);

inline double damping(double w) { return 1000.0 * w * w * std::exp(-w * w); }

inline double kernel(double t) {
  return 1000.0 * (1.0 - t * t / 2.0) * std::exp(-t * t / 4.0) / (2.0 * std::sqrt(kPi));
}

inline double added_mass(double w) {
  const int n = 8000;
  const double h = 40.0 / n;
  double s = 0.0;
  for (int k = 0; k <= n; ++k) {
    const double t = k * h;
    const double c = (k == 0 || k == n) ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
    s += c * kernel(t) * std::sin(w * t);
  }
  return 1000.0 - s * h / 3.0 / w;
}

}  // namespace orva::closed_form_body
