// Total motion of the bodies (the integrated low-frequency motion plus the pregenerated
// wave-frequency motion, ramped in over the load ramp) and the static program's attitude update.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

struct RunViews;

// The total motion (STATOT, TRATOT, VELTOT, ACCTOT) of every body at sub-step ISUB of NSUB of
// step N, whose slot in the result buffers is K; NTCL ramp steps of DT. STORE nonzero stores
// the ramped wave-frequency motion. V: the run's views of the arrays. A failed fetch or
// interpolation: ierr -1 and ERRMES "PREMO1" (520 to 523).
void PREMO1(const RunViews& V, float DT, std::int32_t K, std::int32_t N,
            std::int32_t ISUB, std::int32_t NSUB, std::int32_t NTCL, std::int32_t STORE,
            std::int32_t LPU, std::int32_t& ierr);

// Adds the wave-frequency motion of one body to its copies (STATOT 12, VELTOT 6, ACCTOT 6,
// TRATOT 9, taken over from the low-frequency state): VALUES and RATES are the six ramped
// values and velocities along body axes, ACC the six accelerations; T is BODTRA.
void add_wave_frequency_motion(std::span<const float> VALUES, std::span<const float> RATES,
                               std::span<const float> ACC, std::span<const double> T,
                               std::span<double> STATOT, std::span<double> VELTOT,
                               std::span<double> ACCTOT, std::span<double> TRATOT);

// For every body: BODTRA and the angular VELLOC from STATE (six-freedom bodies only), then the
// translational VELLOC = BODTRA-transposed times the global velocity.
void PREPAC(std::int32_t NBDY, std::span<const std::int32_t> MOTMOD, std::span<const double> STATE,
            std::span<double> BODTRA, std::span<double> VELLOC);

}  // namespace orva
