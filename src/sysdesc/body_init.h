// Preparing the body records of the system data base: presets before the filling pass, the
// nonlinear buoyancy check, the placing of articulated structures' slave bodies and the layout
// of the force-output records.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Presets the 26 words of every body's KBDY record (NIKBDY words each) that the readers count
// from 1.
void INIBDY(std::span<std::int32_t> IKBDY, std::int32_t NIKBDY, std::int32_t NBDY);

// Every body with nonlinear buoyancy correction data (NBCBDY, one word per body, positive) must
// have hydrostatic stiffness data (IRBDY word 6 nonzero). NCOUNT: the bodies that have both, or
// the count so far when a body fails; that body is reported and ierr is -1.
void CKNBC(std::int32_t NIRBDY, std::int32_t NBDY, std::span<const std::int32_t> IRBDY,
           std::span<const std::int32_t> NBCBDY, std::int32_t& NCOUNT, std::int32_t lpu,
           std::int32_t& ierr);

// Places the slave body of each of the NART articulated structures from its master's POSINI
// and the joint geometry (IART: seven blocks of NART integers; RART: NRART reals). A structure
// whose master or slave is not a body, or whose joint data lie outside RART, ends the routine
// before any of its POSINI words is read or written: ierr -1 (or the identifier map's status)
// and ERRMES "INI_AR" with label 100 (master) or 200 (slave). Structures before it keep their
// placed slaves.
void INI_ARTSTR(std::span<const std::int32_t> IART, std::span<const float> RART, std::int32_t NART,
                std::int32_t NRART, std::span<float> POSINI, std::int32_t lpu, std::int32_t& ierr);

// Seven words per body in IPELFO: the body's first position in the force-output array and its
// counts of couplings, positioning elements, KBDY word 80 items, general-line ends, KBDY word
// 74 items and external forces; each counted item takes seven words. NTOTAL: the words of all
// bodies.
void INI_IPELFO(std::span<std::int32_t> IPELFO, std::int32_t NIKBDY,
                std::span<const std::int32_t> IKBDY, std::int32_t NBDY, std::int32_t& NTOTAL);

}  // namespace orva
