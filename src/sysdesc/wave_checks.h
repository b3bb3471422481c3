// Checks of the bodies' wave data after reading: the diffracted-wave applications of small
// bodies and slender elements, and drift damping by Newman's method.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Diffracted-wave application of small-volume body IBDY: the source body must be another body
// with diffracted-wave transfer functions holding all components at the one reference point.
// The source body's number is written into the application record. Stops at the first fault:
// ierr -1 (a failing identifier lookup: the map's status) and ERRMES "CKDWAA".
void CKDWAA(std::int32_t IBDY, std::int32_t NBDY, std::int32_t NIKBDY,
            std::span<const std::int32_t> IKBDY, std::span<std::int32_t> KDWA, std::int32_t NIKDWT,
            std::span<const std::int32_t> KDWT, std::int32_t lpu, std::int32_t& ierr);

// The same for every slender element of body IBDY (not a small-volume body), with any number
// of reference points. Every fault is reported and lowers ierr by one; ERRMES "CKEWAA" with the
// last fault's label at the end. A failing identifier lookup ends the check with ierr -1.
void CKEWAA(std::int32_t IBDY, std::int32_t NBDY, std::int32_t NIKBDY,
            std::span<const std::int32_t> IKBDY, std::span<std::int32_t> KDWA, std::int32_t NIKDWT,
            std::span<const std::int32_t> KDWT, std::int32_t NIKDHF,
            std::span<const std::int32_t> KDHF, std::int32_t lpu, std::int32_t& ierr);

// Every body with wave drift damping by Newman's method must have wave drift force
// coefficients; each body that has not is reported and ierr is -1.
void CKDRDA(std::int32_t NBDY, std::int32_t NIRBDY, std::span<const std::int32_t> IRBDY,
            std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
