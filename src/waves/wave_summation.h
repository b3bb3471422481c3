// Wave elevation and water-particle kinematics at one point and one time by direct summation over
// the wave components already rotated to that time: the time-domain twin of the FFT kinematics.
//
// Linear waves, time dependence exp(+i w t), a component of direction beta travels toward beta
// with phase -k (x cos beta + y sin beta) at (x, y); z up from the mean surface. A point above
// z = 0.001 is taken at the surface (z = 0, the depth factors of z = 0), as the FFT kinematics
// take it, so both methods give the same values there.
//
// Channel codes: elevation 0 the total, n >= 1 direction n alone; particle motion 10 n + c,
// c = 1..3 velocity along global x, y, z, 4..6 acceleration, n = 0 the total. A first motion
// code above 10000 marks a slender strip: the motion outputs are then the totals u, v, w, a_x,
// a_y, a_z in this order and elevation output 1 the total elevation. A code that matches no
// direction or component gives 0.
#pragma once

#include <complex>
#include <cstdint>
#include <span>

namespace orva {

// Status of a call: ierr 0, 1 (warning: no channels, nothing computed) or -1 after a report on
// LPU and ERRMES "WTDEVA" (or "WVIEVA") label 110: DEPTH <= 0, a sea with frequencies and no
// directions, a point more than 1.05 DEPTH below the surface.
//
// Components: the irregular sea state when ISYS word 91 (IIRW) >= 1, else the regular set of
// IREWAV (the set's 7-word record: word 5 its n components, word 6 its start in RREWAV, where n
// amplitudes, n periods, n phases and n directions lie) when ISYS word 90 (IREW) >= 1. Wind sea:
// NWSTD1 frequencies FREQ(2) + (j - 1) FREQ(1), wave numbers WK1, NDIR1 directions in the table
// DIR1 (three columns of NDIR1 rows: beta, sin beta, cos beta), rotated amplitudes A1 (direction
// fastest). Swell: NWSTD2 frequencies FREQ(4) + (j - 1) FREQ(6), WK2, NDIR2, DIR2, A2. A regular
// set uses row k of DIR1 (n rows), WK1(k), A1(k) and w = 2 pi / T_k.
// Flags (odd = set): IFL1 per-direction elevation, IFL2 total elevation, IFL3 per-direction
// motion, IFL4 total motion. WEL and WVA (NROW complex each at least NCHEL and NCHVA) are the
// per-channel partial sums; they are cleared at each call. OUTEL(NCHEL), OUTVA(NCHVA) are
// cleared first.
void WTDEVA(float DEPTH, float X, float Y, float Z, std::span<const std::int32_t> ISYS,
            std::span<const std::int32_t> IREWAV, std::span<const float> RREWAV,
            std::span<const float> WK1, std::span<const float> WK2, std::int32_t NROW,
            std::int32_t NWSTD1, std::int32_t NWSTD2, std::int32_t NDIR1, std::int32_t NDIR2,
            std::span<const float> DIR1, std::span<const float> DIR2,
            std::span<const std::complex<float>> A1, std::span<const std::complex<float>> A2,
            std::span<const float> FREQ, std::int32_t NCHEL, std::int32_t NCHVA,
            std::int32_t IFL1, std::int32_t IFL2, std::int32_t IFL3, std::int32_t IFL4,
            std::span<const std::int32_t> ICHEL, std::span<const std::int32_t> ICHVA,
            std::span<std::complex<float>> WEL, std::span<std::complex<float>> WVA,
            std::span<float> OUTEL, std::span<float> OUTVA, std::int32_t LPU, std::int32_t& ierr);

// The same over one list of NC components, each with its own angular frequency W, rotated
// amplitude A, wave-number components KX = k cos beta and KY = k sin beta, wave number K and
// direction table DIRT (three blocks of NC: beta, cos beta, sin beta). Only the total codes and
// the strip rule are served. Errors: DEPTH <= 0, a point below 1.05 DEPTH; no channels: warning.
void WVIEVA(float DEPTH, float X, float Y, float Z, std::int32_t NC, std::span<const float> W,
            std::span<const std::complex<float>> A, std::span<const float> KX,
            std::span<const float> KY, std::span<const float> K, std::span<const float> DIRT,
            std::int32_t NCHEL, std::int32_t NCHVA, std::int32_t IFL1, std::int32_t IFL2,
            std::int32_t IFL3, std::int32_t IFL4, std::span<const std::int32_t> ICHEL,
            std::span<const std::int32_t> ICHVA, std::span<std::complex<float>> WEL,
            std::span<std::complex<float>> WVA, std::span<float> OUTEL, std::span<float> OUTVA,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
