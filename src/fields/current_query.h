// The evaluators behind the current field's query, one per kind of current. Each writes the
// velocity (x, y, vertical) into `result` and only error codes into ierr (the uniform current
// sets 0); on an error `result` is left as it was. Tables are those of the current field (column
// major, levels from the top down); `pairs` and `later` are work room of npoints values that the
// caller sizes once.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

#include "base/views.h"

namespace orva {

// The one row of a uniform current.
void UNIF(Matrix1<const float> velo, std::span<float, 3> result, std::int32_t& ierr);

// A depth profile: the top level's vector at or above it, the deepest one's at or below it, and
// between them the horizontal velocity interpolated in z (speed linear, direction that of the
// linear components) with no vertical speed. -51 when the interpolation fails.
void STAT_SHEAR(std::int32_t npoints, float z, Matrix1<const float> points,
                Matrix1<const float> velo, std::span<float, 3> result,
                std::span<std::complex<float>> pairs, std::int32_t& ierr);

// Harmonic components: at each level the sum over the periods of
// (uconst + uamp sin(2 pi t / T + phi)) along theta, interpolated (or extrapolated) in z.
void FLUCT_CURR_HARM(std::int32_t nper, std::int32_t npoints, float z, float t,
                     Matrix1<const float> points, std::span<const float> periods,
                     Matrix1<const float> uconst, Matrix1<const float> theta,
                     Matrix1<const float> uamp, Matrix1<const float> phi,
                     std::span<float, 3> result, std::span<std::complex<float>> pairs,
                     std::int32_t& ierr);

// A current from time records: the records velo (at tpair(1)) and velwk (at tpair(2)) are each
// taken at depth z (held at the end levels, compared by magnitude) and interpolated linearly in
// time at `time`, extrapolating outside tpair.
void FLUCT_CURR_FILE(std::int32_t npoints, float z, Matrix1<const float> points,
                     std::span<const float, 2> tpair, float time, Matrix1<const float> velo,
                     Matrix1<const float> velwk, std::span<float, 3> result,
                     std::span<std::complex<float>> pairs, std::span<std::complex<float>> later,
                     std::int32_t& ierr);

// Ekman veering of kind 2 with ekpar = surface speed, direction, eddy viscosity, latitude (radians,
// inside a sine) and depth offset; -1 for any other kind.
void EKMAN(std::int32_t iekman, std::span<float, 3> result, float z,
           std::span<const float> ekpar, std::int32_t& ierr);

// The spatially varying current of interpolation kind 1: no current.
void STAT_SPAT(std::int32_t npoints, Matrix1<const float> points, Matrix1<const float> velo,
               float x, float y, float z, std::span<float, 3> result, std::int32_t& ierr);

}  // namespace orva
