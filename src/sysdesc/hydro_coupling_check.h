// Check of the hydrodynamic couplings after reading, with the equalised retardation step counts
// and the number of groups of coupled bodies.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Checks the NHCPL hydrodynamic couplings (KHCPL, NIKHCPL words each; their reals in RHCPL)
// between the NBDY bodies: no articulated structure (IART, seven blocks of NART words) in a
// coupling, body types 1 or 4, retardation functions with the coupling's time step where the
// coupling has them, and every body of a group coupled to every other (KHCMAT). Raises the
// retardation step counts (KBDY word 12) of each group to the largest, writes each coupling's
// largest step count into its record and returns the number of groups in NGROUP (a body alone
// is a group). Stops at the first fault with ierr -1 and ERRMES "CKHCPL"; NGROUP is then kept.
void CKHCPL(std::int32_t NHCPL, std::int32_t NBDY, std::int32_t& NGROUP, std::int32_t NIKBDY,
            std::span<std::int32_t> IKBDY, std::span<const float> RETF,
            std::span<const std::int32_t> KHCMAT, std::int32_t NIKHCPL,
            std::span<std::int32_t> KHCPL, std::span<const float> RHCPL, std::int32_t NART,
            std::span<const std::int32_t> IART, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
