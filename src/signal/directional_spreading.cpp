#include "signal/directional_spreading.h"

#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/views.h"
#include "records/messages.h"
#include "signal/integration.h"

namespace orva {

void SIRFAC(std::int32_t ISPR, std::span<const float> DIRPAR, std::int32_t& NDIR,
            std::span<float> DIRS, std::span<float> FAC, std::int32_t IMETH, std::int32_t IPRINT,
            std::int32_t LUNIT, std::int32_t& ierr) {
  ierr = 0;
  const View1<const float> par(DIRPAR);
  const View1<float> dirs(DIRS), fac(FAC);
  const float theta0 = par(1);
  if (ISPR == 0) {
    NDIR = 1;
    dirs(1) = theta0;
    dirs(2) = std::sin(theta0);
    dirs(3) = std::cos(theta0);
    fac(1) = 1.0f;
    return;
  }
  if (ISPR < 0) return;
  const float n = par(2);
  if (NDIR < 1) NDIR = 1;
  const float step = kPiF / static_cast<float>(NDIR + 1);
  for (std::int32_t i = 1; i <= NDIR; ++i) {
    const float a = -kPiF / 2.0f + static_cast<float>(i) * step;
    const float theta = theta0 + a;
    dirs(i) = theta;
    dirs(NDIR + i) = std::sin(theta);
    dirs(2 * NDIR + i) = std::cos(theta);
    fac(i) = std::pow(std::fabs(std::cos(a)), n);
  }
  float norm = 0.0f;
  if (IMETH == 2) {
    // One direction has nothing to integrate over: it carries the whole sea with weight 1.
    if (NDIR == 1) return;
    const std::array<std::int32_t, 1> count = {NDIR};
    NUMINT(1, count, dirs.span(1, NDIR), fac.span(1, NDIR), norm, 1, IPRINT, LUNIT, ierr);
    if (ierr != 0) {
      ERRORM("SIRFAC", 230, LUNIT, ierr);
      return;
    }
  } else {
    for (std::int32_t i = 1; i <= NDIR; ++i) norm += fac(i);
  }
  if (!(norm > 0.0f) || !std::isfinite(norm)) {
    // Weights that all underflow (a very large exponent) cannot be normalised.
    ierr = -1;
    ERRORM("SIRFAC", 230, LUNIT, ierr);
    return;
  }
  for (std::int32_t i = 1; i <= NDIR; ++i) fac(i) /= norm;
}

}  // namespace orva
