// Mean wave drift force of a body in one degree of freedom, at its heading and, on request,
// with its derivative with respect to the heading; and the wave drift damping at a period.
// Both force sums call WAVF2A at every evaluation: it allocates nothing.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The mean drift force F of the regular-wave set (IREW >= 1; RREWAV holds NREW amplitudes,
// periods, phases and global directions) or of one component of the irregular sea IIRW >= 1
// (ISEL = 1 the swell, else the wind sea; IIRWAV the sea's record, WAVSP its spectrum block,
// WADRP its main direction and spreading exponent), from the coefficient table of NDIRT
// ascending body-relative directions DIRT, NFRT frequencies FRT and COEF (direction fastest; a
// coefficient is force per squared amplitude) at the heading HEAD.
//  ICODE 0: nothing (ierr = 0, outputs untouched); 1: F; 2: also DFDH by a forward difference
//  over DHEAD; 3: by a central difference.
//  A parametric spectrum is integrated on its own band of step DW, at most NFREQ points, with
//  the coefficients averaged over its spreading; a numeric spectrum (code 100) direction by
//  direction; codes above 100 give F = 0.
//  IMETH: the integration method (1 trapezoid). WORK1: 2 NFREQ reals; WORK2: 5 reals per
//  spreading direction; WORK3: NFRT reals. G: gravity.
//  TP: the period of the largest regular amplitude or spectral ordinate (not written when none
//  is positive).
// No waves: F = DFDH = 0. Errors (ierr = -1, ERRMES "WAVF2A" with the label, then the line
// "Calculation of WAVE DRIFT FORCE"; F, DFDH and TP keep their values): ICODE outside 0..3
// (8010), a zero DHEAD with ICODE 2 or 3 (8060), both wave kinds or no directions or no
// frequencies (110), a regular wave outside the table after wrapping (200), a failing spreading
// average, spectrum or integration (300), or the same with a numeric spectrum (400).
void WAVF2A(std::int32_t ICODE, std::int32_t IMETH, std::int32_t IREW, std::int32_t IIRW,
            std::int32_t ISEL, std::int32_t NREW, std::span<const float> RREWAV,
            std::span<const std::int32_t> IIRWAV, std::span<const float> WAVSP,
            std::span<const float> WADRP, std::int32_t NFREQ, std::span<float> WORK1, float DW,
            std::span<float> WORK2, std::span<float> WORK3, std::int32_t NDIRT, std::int32_t NFRT,
            std::span<const float> DIRT, std::span<const float> FRT, std::span<const float> COEF,
            float G, float HEAD, float DHEAD, float& F, float& DFDH, float& TP, std::int32_t LUNIT,
            std::int32_t& ierr);

// The directions WAVF2A's WORK2 must serve (5 reals each): the spreading directions of either
// sea of the wave record IIRWAV (empty: none), and no fewer than the table's NDIRT.
std::int32_t drift_work_directions(std::span<const std::int32_t> IIRWAV, std::int32_t NDIRT);

// COEF(k), k = 1..6: the drift damping of degree of freedom k at period T, from the table of N
// periods followed by six columns of N coefficients (7 N reals), interpolated linearly and
// extrapolated from the end intervals (one period: its values everywhere). The periods must
// increase. A failing interpolation gives ierr = -1 with ERRMES "INWADD" at label 1100.
void INWADD(std::int32_t N, std::span<const float> TABLE, float T, std::span<float> COEF,
            std::int32_t LUNIT, std::int32_t& ierr);

}  // namespace orva
