// The main analysis parameters of a dynamic run: how waves and wind are simulated, how long and
// how finely the time series run, and the low-pass filter of the added-mass momentum.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Asks the main analysis parameters (or takes their defaults and the run-parameter keys) and
// writes them into A650 (simulation parameters), A657 and A658 (integer and real run control).
// WINDTYPE is the spectrum type of the selected wind state; IIRWAV the irregular sea states;
// IKEY the system control array; A12 the general real data (word 7 the retardation time step,
// word 8 a wave period). IRUNMO 0 shows the heading on ITERM too. ierr: 0, or -1 after a
// failed question (ERRMES "DEFANA" with the section's label); values written stay.
void DEFANA(std::span<std::int32_t> A650, std::int32_t WINDTYPE, std::span<float> A658,
            std::span<std::int32_t> A657, std::span<const std::int32_t> IIRWAV,
            std::span<const std::int32_t> IKEY, std::span<const float> A12, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IRUNMO, std::int32_t ITERM, std::int32_t LPU,
            std::int32_t& ierr);

// Back to the start of a run (the values DEFANA keeps between calls).
void reset_analysis_parameters();

}  // namespace orva
