/*
 * Evaluates stored three-sample series between their step times, and forms a body's weight and its
 * moment in body axes; the two functions share no state.
 */
#include "forces/sample_interpolation.h"

#include <array>

#include "base/errmes.h"
#include "base/views.h"
#include "numerics/vector_helpers.h"

namespace orva {

void FOINT(std::int32_t N, double DT, double H, std::int32_t ISUB, std::int32_t OPTION,
           std::span<const float> XL, std::span<const float> XM, std::span<const float> XU,
           std::span<float> VALUE, std::span<float> DERIV, std::int32_t LPU, std::int32_t& ierr) {
  const View1 s1{XL}, s2{XM}, s3{XU};
  const View1 value{VALUE}, deriv{DERIV};
  const double u = static_cast<double>(ISUB - 1) * H;
  const double d = DT;
  for (std::int32_t i = 1; i <= N; ++i) {
    double y0 = 0.0, slope = 0.0;
    // The numerators in single precision, as the samples are stored.
    switch (OPTION) {
      case 1:
        y0 = s1(i);
        // Slope of the parabola at the reference sample. Samples 0, 1, 4 with DT = 1 give 0, 2 and
        // 4 for options 1, 2 and 3.
        slope = static_cast<double>(4.0f * s2(i) - 3.0f * s1(i) - s3(i)) / (2.0 * d);
        break;
      case 2:
        y0 = s2(i);
        slope = static_cast<double>(s3(i) - s1(i)) / (2.0 * d);
        break;
      case 3:
        y0 = s3(i);
        slope = static_cast<double>(s1(i) - 4.0f * s2(i) + 3.0f * s3(i)) / (2.0 * d);
        break;
      default:
        ierr = -1;
        ERRMES("FOINT ", 8000, LPU, ierr);
        return;
    }
    // The curvature term is the same for all three options. For samples 0, 1, 4, DT = 1, option 2
    // and u = 0.5: c = 1, value 0.25 + 1 + 1 = 2.25, derivative 3.
    const double c = static_cast<double>(s1(i) - 2.0f * s2(i) + s3(i)) / (2.0 * d * d);
    value(i) = static_cast<float>(c * u * u + slope * u + y0);
    deriv(i) = static_cast<float>(2.0 * c * u + slope);
  }
}

void FOGRAV(std::span<const float> COG, std::span<const float> RMAS, float G,
            std::span<const double> GAMMA, std::span<double> F) {
  const View1 rmas{RMAS}, cog{COG};
  const View1 f{F};
  const double w = static_cast<double>(-(rmas(1) * G));
  std::array<double, 3> force{0.0, 0.0, w};
  TTV3(force, GAMMA);
  const std::array<double, 3> r{cog(1), cog(2), cog(3)};
  std::array<double, 3> moment{};
  // The arm is in body axes, so the product must wait until TTV3 has turned the force in place.
  DP_XVECPR(r, force, moment);
  for (std::int32_t j = 1; j <= 3; ++j) {
    f(j) = View1{force}(j);
    f(j + 3) = View1{moment}(j);
  }
}

}  // namespace orva
