// Piecewise-parabolic interpolation in force-elongation tables: a parabola through three
// neighbouring points, replaced by straight lines where it would fall at its first point.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Y at X on the parabola through (X1, Y1), (X2, Y2), (X3, Y3). Unless LIN is 1, a parabola
// that falls at X1 gives way to the straight line through points 1 and 2 (X < X2) or 2 and 3.
// The abscissae must differ.
void PARAB(std::int32_t LIN, float X1, float Y1, float X2, float Y2, float X3, float Y3, float X,
           float& Y);

// Y at X in the table XTAB, YTAB of N points (ascending abscissae): straight through the first
// two points for N = 2 or below the table, through the last two beyond it, otherwise PARAB
// through the neighbouring three. N < 2 (or a table shorter than N) gives ierr -1 with its
// report on lpu and leaves Y unchanged; success leaves ierr as it was.
void PARINT(float X, std::int32_t N, std::span<const float> XTAB, std::span<const float> YTAB,
            float& Y, std::int32_t lpu, std::int32_t& ierr);
// The same for a double-precision table, argument and result; the interpolation itself is done
// in single precision (argument and table values rounded), as PARINT does it.
void D_PARINT(double X, std::int32_t N, std::span<const double> XTAB,
              std::span<const double> YTAB, double& Y, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
