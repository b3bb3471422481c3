// Simulated measurement of the hawser forces that a DP controller takes as feed-forward: each
// listed hawser's present coupling force with white measurement noise, in the body's horizontal
// axes, summed to surge force, sway force and yaw moment.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// STATE the body's 12 state values (word 6 its heading); KDYN, RDYN its DP records from their
// first words (KDYN holds the hawsers' noise seeds, advanced here); KCPL, RCPL all couplings'
// records, NIKCPL words per KCPL record; RESULT (surge, sway, yaw). MEHAF reads the hawsers'
// reals of the DYNA POSI SYST layout, MEHAF2 those of DYNA POSI CONT. Each hawser draws its own
// noise pair from its own seed, so equal seeds give equal noise whoever else draws numbers.
void MEHAF(std::span<const float> STATE, std::span<std::int32_t> KDYN, std::span<const float> RDYN,
           std::span<const std::int32_t> KCPL, std::span<const double> RCPL, std::int32_t NIKCPL,
           std::span<float> RESULT);
void MEHAF2(std::span<const float> STATE, std::span<std::int32_t> KDYN,
            std::span<const float> RDYN, std::span<const std::int32_t> KCPL,
            std::span<const double> RCPL, std::int32_t NIKCPL, std::span<float> RESULT);

}  // namespace orva
