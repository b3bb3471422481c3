// The group readers of the current input file. Each reads its cards through the card reader,
// already positioned on the file, into tables the caller has sized from the group's first cards
// (column major, npoints rows); ierr: -10 for a bad card or an early end of the file, 10 a
// warning.
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"

namespace orva::FELKOR {

// n cards of z, Ux, Uy, Uz; a profile given from the bottom up is turned top level first.
void READ_STAT_SHEAR(Matrix1<float> velo, Matrix1<float> points, std::int32_t n,
                     std::int32_t& ierr);
// n cards of x, y, z, Ux, Uy, Uz.
void READ_STAT_SPAT(std::int32_t n, Matrix1<float> points, Matrix1<float> velo,
                    std::int32_t& ierr);
// n level cards, the periods card and four cards of nper values for each level: speeds,
// directions (degrees, stored in radians), amplitudes and phases (degrees).
void READ_FLUCT_HARM(Matrix1<float> points, std::int32_t n, std::int32_t nper, float pi,
                     std::span<float> periods, Matrix1<float> uconst, Matrix1<float> theta,
                     Matrix1<float> uamp, Matrix1<float> phi, std::int32_t& ierr);
// The file-name card, then that file on `unit` in place of the current input file: n level cards
// and, for each of the ntsteps steps, n cards of t, level number, Ux, Uy, Uz. velts holds
// n x 3 x ntsteps values; a level number outside 1..n (or absent) is refused with -10. -99 for a
// blank name, -1 when the file does not open. The unit is closed on return.
void READ_FLUCT_FILE(std::span<float> velts, Matrix1<float> points, std::int32_t n,
                     std::int32_t ntsteps, std::span<float> ttab, std::int32_t unit,
                     std::int32_t& ierr);

}  // namespace orva::FELKOR
