// Specified forces: one SPEC FORC sub-group of a body, a sum of constant, harmonic and ramp
// components acting in one degree of freedom or along a direction.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Reads one SPEC FORC sub-group after its keyword card. KSPF, RSPF: the force's records (5 +
// NCOMP and 6 + 5 NCOMP words needed); TXSPF: its two description lines (30 words); CHSHLA: its
// co-simulation name (30 words, written when exported). FLAG: the body's read flag of the group,
// -1 while the storing pass reads and 1 after the last component. NCOMP: the number of
// components, in both passes. IPASS 1 only counts; 2 reads, stores and echoes (IFILE 2 or more;
// a refused value also at 1). A too short direction is also shown on ITERM when IRESU is above 3.
// ierr is lowered by one per input error; -999 at the end of the file.
void RESPFO(std::span<std::int32_t> KSPF, std::span<float> RSPF, std::span<std::int32_t> TXSPF,
            std::span<std::int32_t> CHSHLA, std::int32_t& FLAG, std::int32_t& NCOMP,
            std::int32_t IPASS, std::int32_t IFILE, std::int32_t IRESU, std::int32_t ITERM,
            std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
