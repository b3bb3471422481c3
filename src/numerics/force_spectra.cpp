#include "numerics/force_spectra.h"

#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/complex_interpolation.h"
#include "numerics/rotations.h"
#include "signal/directional_spreading.h"
#include "signal/integration.h"
#include "signal/interpolation.h"

namespace orva {
namespace {

using Complex = std::complex<float>;

constexpr float kBandTolerance = 1e-5f;

// x^k by repeated multiplication, as an integer power is computed.
float integer_power(float x, std::int32_t k) {
  float r = 1.0f;
  for (std::int32_t i = 0; i < (k < 0 ? -k : k); ++i) r *= x;
  return k < 0 ? 1.0f / r : r;
}

float squared_modulus(Complex c) { return c.real() * c.real() + c.imag() * c.imag(); }

void write_ndir_report(std::int32_t ndir, std::int32_t lunit) {
  write_line(lunit, Line().x(5).a("NO OF DIRECTIONS FOR WHICH SPREADING FUNCTION ARE TO ").str());
  write_line(lunit, Line().x(5).a("BE CALCULATED, NDIR = ").i(ndir, 5).str());
  write_line(lunit, Line().x(5).a("OUT OF RANGE, ALLOWED VALUES:  NDIR > 0 ").str());
}

void write_direction_report(float tried, float first, float last, std::int32_t lunit) {
  write_line(lunit, Line()
                        .x(5)
                        .a("Calculations for wave direction: ")
                        .e((tried + kBandTolerance) * kNearestDegreesPerRadianF, 11, 4)
                        .a(" deg.")
                        .str());
  write_line(lunit, Line()
                        .x(5)
                        .a("Coefficients given from ")
                        .e(first * kNearestDegreesPerRadianF, 11, 4)
                        .a(" to ")
                        .e(last * kNearestDegreesPerRadianF, 11, 4)
                        .a(" degrees")
                        .str());
}

}  // namespace

void UNDIR(std::int32_t ISPR, std::int32_t& NDIR, std::span<const float> DIRPAR, std::int32_t K1,
           std::int32_t NF, std::int32_t NB, std::span<const float> BETA,
           std::span<const float> COEF, std::int32_t K2, std::span<float> RESULT, std::int32_t IORD,
           std::span<float> WORK, std::int32_t LUNIT, std::int32_t& ierr) {
  const auto fail = [&](std::int32_t label) {
    ierr = -1;
    ERRMES("UNDIR ", label, LUNIT, ierr);
  };
  if (NDIR < 1) {
    write_ndir_report(NDIR, LUNIT);
    fail(10);
    return;
  }
  ierr = 0;
  // The parts of WORK are sized by the count given; the spreading may lower it to 1.
  const std::int32_t room = NDIR;
  const View1<float> work(WORK);
  const View1<float> dirs = work.part(1, 3 * room);
  const View1<float> weights = work.part(3 * room + 1, room);
  const View1<float> integrand = work.part(4 * room + 1, room);
  std::int32_t status = 0;
  SIRFAC(ISPR, DIRPAR, NDIR, dirs.all(), weights.all(), 2, 0, LUNIT, status);
  // A negative code gives no spreading at all: there is nothing to average over.
  if (status != 0 || ISPR < 0) {
    fail(100);
    return;
  }
  if (NB < 1) {
    fail(420);
    return;
  }
  const View1<const float> beta(BETA);
  const float first = beta(1), last = beta(NB);
  const auto in_table = [&](float d) {
    return d >= first - kBandTolerance && d <= last + kBandTolerance;
  };
  for (std::int32_t i = 1; i <= NDIR; ++i) {
    const float d = RAD2PI(dirs(i));
    dirs(i) = d;
    if (in_table(d)) continue;
    const float tried = d < first - kBandTolerance ? d + kTwoPiF : d - kTwoPiF;
    if (in_table(tried)) continue;
    fail(100);
    write_direction_report(tried, first, last, LUNIT);
    return;
  }
  if (NF < 1) return;

  const Matrix1<const float> coef(COEF, NB, NF);
  const View1<float> result(RESULT);
  const std::array<std::int32_t, 1> count = {NDIR};
  for (std::int32_t k = 1; k <= NF; ++k) {
    for (std::int32_t i = 1; i <= NDIR; ++i) {
      // A direction that fits the table only a whole turn away is interpolated there.
      float& d = dirs(i);
      if (d > last) {
        if (d - kTwoPiF > first) d -= kTwoPiF;
      } else if (d < first) {
        if (d + kTwoPiF < last) d += kTwoPiF;
      }
      float c = 0.0f, slope = 0.0f;
      LINT1(BETA, coef.column(k).all(), NB, NB, d, c, slope, LUNIT, status);
      if (status != 0) {
        fail(420);
        return;
      }
      integrand(i) = integer_power(weights(i), K1) * integer_power(c, K2);
    }
    if (NDIR == 1) {
      result(k) = integrand(1);
      continue;
    }
    for (std::int32_t i = 2; i <= NDIR; ++i) {
      if (dirs(i) < dirs(i - 1)) dirs(i) += kTwoPiF;
    }
    NUMINT(1, count, dirs.span(1, NDIR), integrand.span(1, NDIR), result(k), IORD, 0, LUNIT,
           status);
    if (status != 0) {
      fail(420);
      return;
    }
  }
}

void MUCOVI(std::int32_t ICODE, std::int32_t N, std::span<const float> W, std::span<const float> V,
            std::span<const Complex> A, std::int32_t NV, std::span<const float> VTAB,
            std::int32_t NF, std::span<const float> FTAB, std::span<const Complex> H,
            std::span<const float> G, std::span<Complex> B, std::int32_t LUNIT,
            std::int32_t& ierr) {
  if (ICODE < 1 || ICODE > 7) {
    write_line(LUNIT, Line().x(5).a("COMPUTATION CODE OUT OF RANGE, ICODE = ").i(ICODE, 5).str());
    ierr = -1;
    ERRMES("MUCOVI", 10, LUNIT, ierr);
    return;
  }
  if (ICODE >= 3 && NV <= 0) {
    ierr = -1;
    ERRMES("MUCOVI", 50, LUNIT, ierr);
    return;
  }
  ierr = 0;
  const View1<const float> w(W), v(V);
  const View1<const Complex> a(A);
  const View1<Complex> b(B);
  const bool one = NV == 1;
  // The label of a failing interpolation, by code 3..7, for one row and for a table of rows.
  constexpr std::array<std::int32_t, 5> kLabelOne = {3200, 4200, 5200, 6200, 7200};
  constexpr std::array<std::int32_t, 5> kLabelTable = {3400, 4400, 5400, 6400, 7500};
  const auto fail = [&] {
    const auto& labels = one ? kLabelOne : kLabelTable;
    ierr = -1;
    ERRMES("MUCOVI", View1(labels)(ICODE - 2), LUNIT, ierr);
  };
  // Interval over the second variable and over the frequencies; the frequency search goes
  // forwards from the previous point.
  std::int32_t ix = 1, iy = 1;
  const auto complex_coefficient = [&](std::int32_t j, Complex& h) {
    std::int32_t status = 0;
    Complex dhdx, dhdy;
    if (one) {
      if (ICODE == 4) ix = -1;
      LINTC1(FTAB, H, NF, 0, w(j), ix, h, dhdx, LUNIT, status);
    } else {
      ix = -1;
      LINTC2(VTAB, FTAB, H, NV, NV, NF, 0, v(j), w(j), ix, iy, h, dhdx, dhdy, LUNIT, status);
    }
    return status == 0;
  };
  const auto real_coefficient = [&](std::int32_t j, float& g) {
    std::int32_t status = 0;
    float dgdx = 0.0f, dgdy = 0.0f;
    if (one) {
      LINT1(FTAB, G, NF, NF, w(j), g, dgdx, LUNIT, status);
    } else {
      LINT2(VTAB, FTAB, G, NV, NV, NF, v(j), w(j), g, dgdx, dgdy, LUNIT, status);
    }
    return status == 0;
  };

  for (std::int32_t j = 1; j <= N; ++j) {
    Complex h;
    float g = 0.0f;
    if ((ICODE == 3 || ICODE == 4) && !complex_coefficient(j, h)) return fail();
    if (ICODE >= 5 && !real_coefficient(j, g)) return fail();
    switch (ICODE) {
      case 1:
        b(j) = a(j);
        break;
      case 2:
        b(j) = squared_modulus(a(j));
        break;
      case 3:
        b(j) = h * a(j);
        break;
      case 4:
        b(j) = squared_modulus(h * a(j));
        break;
      case 5:
        b(j) = g * squared_modulus(a(j));
        break;
      case 6:
        if (g >= 0.0f) {
          b(j) = std::sqrt(g) * a(j);
          b(N + j) = 0.0f;
        } else {
          b(j) = 0.0f;
          b(N + j) = std::sqrt(-g) * a(j);
        }
        break;
      default: {
        if (g >= 0.0f) {
          b(j) = std::sqrt(g) * a(j);
        } else {
          const float s = std::sqrt(-g);
          b(j) = Complex(-s * a(j).imag(), s * a(j).real());
        }
        break;
      }
    }
  }
}

}  // namespace orva
