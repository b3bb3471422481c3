// Directional spreading of a short-crested sea: the continuous cos-power law over the sector
// around the main direction, the split of that sector into intervals inside [0, 2 pi], and the
// choice of transfer-function directions that a spread sea needs. Radians, single precision.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Room of the sector interval table LIM: four lower bounds, then four upper bounds.
inline constexpr std::int32_t kSectorIntervals = 4;

// The sector theta0 -+ HW (theta0 = DIRPAR(1)) as M intervals (2, 3 or 4) inside [0, 2 pi]:
// LIM(m) is the lower and LIM(4 + m) the upper bound of interval m.
void DIR_ZOZ_LIMITS(std::int32_t& M, std::span<const float> DIRPAR, float HW, std::span<float> LIM);

// C(n) = Gamma(n/2 + 1) / (sqrt(pi) Gamma(n/2 + 1/2)), which makes C(n) cos^n integrate to 1
// over the half-width pi/2 sector.
float spreading_constant(float n);

// The weight D(theta) = CN cos^n(theta - theta0) of the direction theta in [0, 2 pi) for the
// direction pair DIRPAR (theta0, n) when theta lies in one of the M sector intervals LIM (bounds
// included, tested from the first), else 0. The cosine is clamped at 0 before the power, so a
// direction on the sector edge weighs 0 (never NaN) for any exponent.
float spreading_weight(float theta, std::span<const float> DIRPAR, float CN, std::int32_t M,
                       std::span<const float> LIM);

// The body headings for which a quantity must be pre-generated so that a body turning up to HW
// from its heading HEAD in a sea from WDIR can be interpolated between them: of the NTF
// ascending body-relative directions TFDIR, those inside the sector of relative wave
// directions (also through the wrap at 0 and 2 pi) and the nearest one beyond each edge
// (within pi/2 of it), each as the heading WDIR - direction taken in the turn around HEAD,
// ascending, near-duplicates (closer than 0.05) dropped; when the sector reaches round behind
// the body, the first heading once more a turn on closes the list. NSEL returns their number
// and SEL the first min(NSEL, its size) of them: a caller whose list is shorter than NSEL must
// refuse the sea.
void DIRFFT(std::int32_t NTF, std::span<const float> TFDIR, float HEAD, float HW, float WDIR,
            std::int32_t& NSEL, std::span<float> SEL);

}  // namespace orva
