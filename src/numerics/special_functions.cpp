#include "numerics/special_functions.h"

#include <array>
#include <cmath>

#include "base/constants.h"
#include "numerics/machine_parameters.h"

namespace orva {
namespace {

// Cody's coefficients: numerator and denominator of the rational approximation of gamma on
// [1, 2], and the asymptotic (Stirling) correction series for large arguments.
constexpr std::array<float, 8> kP = {-1.71618513886549492533811e+0f, 2.47656508055759199108314e+1f,
                                     -3.79804256470945635097577e+2f, 6.29331155312818442661052e+2f,
                                     8.66966202790413211295064e+2f,  -3.14512729688483675254357e+4f,
                                     -3.61444134186911729807069e+4f, 6.64561438202405440627855e+4f};
constexpr std::array<float, 8> kQ = {
    -3.08402300119738975254353e+1f, 3.15350626979604161529144e+2f, -1.01515636749021914166146e+3f,
    -3.10777167157231109440444e+3f, 2.25381184209801510330112e+4f, 4.75584627752788110767815e+3f,
    -1.34659959864969306392456e+5f, -1.15132259675553483497211e+5f};
// C(1)..C(6) in the order the series adds them, then C(7), where the series starts.
constexpr std::array<float, 6> kC = {
    -1.910444077728e-03f,     8.4171387781295e-04f,          -5.952379913043012e-04f,
    7.93650793500350248e-04f, -2.777777777777681622553e-03f, 8.333333333333333331554247e-02f};
constexpr float kC7 = 5.7083835261e-03f;
constexpr float kHalfLogTwoPi = 0.9189385332046727417803297f;
constexpr float kXbig = 35.040f;

}  // namespace

float SGAMMA(float X) {
  const float eps = R1MACH(4), xminin = R1MACH(1), xinf = R1MACH(2);
  bool negative = false;
  float fact = 1.0f;
  float y = X;
  float res;
  if (y <= 0.0f) {
    // Reflection: gamma(x) = -pi / (sin(pi r) * gamma(1 - x)), with the sign of the whole
    // turns taken separately so that the sine sees only the fraction r.
    y = -X;
    const float whole = std::trunc(y);
    const float r = y - whole;
    if (r == 0.0f) return xinf;
    negative = whole != 2.0f * std::trunc(whole * 0.5f);
    fact = -kPiF / std::sin(kPiF * r);
    y = 1.0f - X;
  }
  if (y < eps) {
    if (y < xminin) return xinf;
    res = 1.0f / y;
  } else if (y < 12.0f) {
    const float y1 = y;
    float z;
    int k = 0;
    if (y < 1.0f) {
      z = y;
      y = y + 1.0f;
    } else {
      k = static_cast<int>(y) - 1;
      y = y - static_cast<float>(k);
      z = y - 1.0f;
    }
    float xnum = 0.0f, xden = 1.0f;
    for (std::size_t i = 0; i < kP.size(); ++i) {
      xnum = (xnum + kP[i]) * z;
      xden = xden * z + kQ[i];
    }
    res = xnum / xden + 1.0f;
    if (y1 < y) {
      res = res / y1;
    } else if (y1 > y) {
      for (int i = 0; i < k; ++i) {
        res = res * y;
        y = y + 1.0f;
      }
    }
  } else if (y <= kXbig) {
    const float ysq = y * y;
    float sum = kC7;
    for (float c : kC) sum = sum / ysq + c;
    sum = sum / y - y + kHalfLogTwoPi;
    sum = sum + (y - 0.5f) * std::log(y);
    res = std::exp(sum);
  } else {
    res = xinf;
  }
  if (negative) res = -res;
  if (fact != 1.0f) res = fact / res;
  return res;
}

}  // namespace orva
