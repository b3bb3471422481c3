// The importer of MOSES hydrodynamic files into the body storage of the input program.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Opens a MOSES hydrodynamic file (default "hydro.hyd"), scans it (periods, headings, the kinds
// it holds, and which to read), reads the kinds chosen (frequency-dependent added mass and
// damping, first-order wave excitation, mean wave drift), registers them and ends with the tail
// dialogues: the "I_TOTAL" mass as the default body mass, the initial position, the restoring
// coefficients (reference position: the initial position) and the external linear damping
// matrix (zeros when none is defined; an existing one is kept). Word 4 of the constants array
// becomes 9999.0 (infinite depth). `iwa`: the input program's work array; IFILE, IRESU:
// dialogue switches; IBATCH: batch flag (keeps the reader's messages off the terminal); ITERM:
// terminal; IUNIT: print unit. ierr: 0, or -1 after a reported error.
void RMOSES(std::span<std::int32_t> iwa, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IBATCH, std::int32_t ITERM, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
