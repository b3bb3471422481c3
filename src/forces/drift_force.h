// Slowly varying second-order wave loads of a body: the mean wave drift force and the two forms
// of wave drift damping.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// D (6 doubles) = the mean drift force F0 on the degrees of freedom whose MASK entry is 1; with
// METHOD above 1 corrected by its heading derivative DF times (PSI - PSI0).
void FOWA2(std::int32_t METHOD, std::span<const std::int32_t> MASK, std::span<const float> F0,
           std::span<const float> DF, float PSI, float PSI0, std::span<double> D);

// The older drift damping B (6 singles): the drift force D scaled by the coefficients C and by
// the current velocity relative to the body along the wave direction BETA (surge, sway, yaw
// only). A failing current query: ierr -1, ERRMES "FOWADD" label 100.
void FOWADD(std::int32_t ICUR, double TIME, std::span<const double> D,
            std::span<const double> STATE, float BETA, std::span<const float> C,
            std::span<float> B, std::int32_t LPU, std::int32_t& ierr);

// The newer drift damping F (6 singles, body axes): MODE 1 computes -B (u, v, r) from the
// reference-axis velocities VR relative to the current turned into the heading; any other mode
// takes F1, F2, F6 as the caller placed them. Both are turned with the transpose of R. A failing
// current query: ierr -1, ERRMES "FOWAD2" label 150.
void FOWAD2(std::int32_t ICUR, double TIME, std::span<const double> STATE, std::int32_t MODE,
            std::span<const float> VR, std::span<const float> B, std::span<float> F,
            std::span<const double> R, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
