#include "numerics/table_interpolation.h"

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"

namespace orva {
namespace {

float line_through(float x1, float y1, float x2, float y2, float x) {
  return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

}  // namespace

void PARAB(std::int32_t LIN, float X1, float Y1, float X2, float Y2, float X3, float Y3, float X,
           float& Y) {
  const float h2 = X2 - X1;
  const float h3 = X3 - X1;
  const float xi = X - X1;
  const float a = Y1 / (h2 * h3) - Y2 / ((h3 - h2) * h2) + Y3 / ((h3 - h2) * h3);
  const float b =
      h3 * Y2 / ((h3 - h2) * h2) - (h2 + h3) * Y1 / (h2 * h3) - h2 * Y3 / ((h3 - h2) * h3);
  if (LIN != 1 && b < 0.0f) {
    Y = X < X2 ? line_through(X1, Y1, X2, Y2, X) : line_through(X2, Y2, X3, Y3, X);
    return;
  }
  Y = (a * xi + b) * xi + Y1;
}

namespace {

// The one body of PARINT and D_PARINT: the arithmetic is single precision whatever the table
// holds, so both entries give the same value for the same table.
template <class T>
void parint(float X, std::int32_t N, std::span<const T> XTAB, std::span<const T> YTAB, float& Y,
            std::int32_t lpu, std::int32_t& ierr) {
  if (N < 2 || static_cast<std::size_t>(N) > XTAB.size() ||
      static_cast<std::size_t>(N) > YTAB.size()) {
    ierr = -1;
    write_line(lpu, " *** ERROR in routine PARINT");
    write_line(lpu, "");
    write_line(lpu, Line().a("  NLIDAT =").i(N, 8).str());
    ERRMES("PARINT", 100, lpu, ierr);
    return;
  }
  const View1<const T> xt(XTAB), yt(YTAB);
  const auto x = [&](std::int32_t i) { return static_cast<float>(xt(i)); };
  const auto y = [&](std::int32_t i) { return static_cast<float>(yt(i)); };
  if (N == 2 || X < x(1)) {
    Y = line_through(x(1), y(1), x(2), y(2), X);
    return;
  }
  std::int32_t i = 1;
  while (i <= N && x(i) < X) ++i;
  if (i > N) {
    Y = line_through(x(N - 1), y(N - 1), x(N), y(N), X);
    return;
  }
  // The three points around X: i - 1, i, i + 1, kept inside the table.
  const std::int32_t k = i == 1 ? 1 : (i == N ? N - 2 : i - 1);
  PARAB(0, x(k), y(k), x(k + 1), y(k + 1), x(k + 2), y(k + 2), X, Y);
}

}  // namespace

void PARINT(float X, std::int32_t N, std::span<const float> XTAB, std::span<const float> YTAB,
            float& Y, std::int32_t lpu, std::int32_t& ierr) {
  parint(X, N, XTAB, YTAB, Y, lpu, ierr);
}

void D_PARINT(double X, std::int32_t N, std::span<const double> XTAB,
              std::span<const double> YTAB, double& Y, std::int32_t lpu, std::int32_t& ierr) {
  float y = 0.0f;
  std::int32_t status = 0;
  parint(static_cast<float>(X), N, XTAB, YTAB, y, lpu, status);
  if (status < 0) {
    ierr = -1;
    return;
  }
  Y = y;
}

}  // namespace orva
