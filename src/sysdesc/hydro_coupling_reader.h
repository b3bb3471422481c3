// The hydrodynamic coupling group: coupled added mass and retardation functions between two
// bodies read earlier in the file.
#pragma once

#include <cstdint>
#include <span>

#include "sysdesc/reader_context.h"

namespace orva {

// Reads one HYDR COUP DATA group (its keyword card read) as coupling ICPL. KHCMAT: the body-pair
// table (NBDY x NBDY, column by column; both (A, B) and (B, A) receive the coupling number).
// KHCPL: the coupling integer records of NIKHCP words (words 13, 14 the bodies, 15 the position
// of the real data, the retardation elements from word 17). IPOS: where this coupling's real
// data lie in their array; RHCPL: those data from their word 1 (the coupled added mass column
// by column, stored as read, then the retardation functions). The tables and data are empty in
// the first scan. NRWORD: the real words the coupling needs, 36 plus the retardation words.
// The status is the shared error count: each error lowers it by one, a coupling identifier used
// twice sets -999.
void REHCPL(std::span<std::int32_t> KHCMAT, std::int32_t NBDY, std::int32_t ICPL,
            std::int32_t NIKHCP, std::span<std::int32_t> KHCPL, std::int32_t IPOS,
            std::span<float> RHCPL, std::int32_t& NRWORD, std::int32_t IPASS, std::int32_t IFILE,
            std::int32_t IRESU, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

// The top-level reader's entry for HYDR COUP DATA: `number` is the coupling, `size` returns its
// real words; the position of its data is the context's hcpl_position.
void read_hydro_coupling_group(ReaderContext& ctx, std::int32_t number, std::int32_t& size);

}  // namespace orva
