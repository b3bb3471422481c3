// External forces: one EXTE FORC sub-group of a body, a force taken from a user library, an
// input file or the co-simulation, with its parameters, attack point and initial value.
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"

namespace orva {

// Reads one EXTE FORC sub-group after its keyword card. KXFO, RXFO: the force's records (10 +
// NINT + NSTR and 9 + NREA words; empty in the sizing pass). NUSERS, DRLF: the count of
// external-function users and the table of their current-velocity points (the table only in
// the reading pass); a kind-1 force registers as one user. TXXFO: the two description lines
// (30 words); CHXFO: the library, file or co-simulation name (30 words). FLAG: -1 from the
// start of the reading pass, 1 once the name was read. NINT, NREA, NSTO, NSTR: the counts, in
// both passes (a refused negative count comes back 0). IPASS 1 sizes, any other value reads,
// stores and echoes (IFILE 2 or more; a refused value at any print amount). ierr is lowered by
// one per input error; -999 at the end of the file.
void REXFO(std::span<std::int32_t> KXFO, std::span<float> RXFO, std::int32_t& NUSERS,
           View1<std::int32_t> DRLF, std::span<std::int32_t> TXXFO, std::int32_t& FLAG,
           std::span<std::int32_t> CHXFO, std::int32_t& NINT, std::int32_t& NREA,
           std::int32_t& NSTO, std::int32_t& NSTR, std::int32_t IPASS, std::int32_t IFILE,
           std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
