// The importer of PERVAK export files into the body storage of the input program.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Opens a PERVAK export file (default "pervak_to_orva.dat"), echoes its heading while the first
// pass runs, asks only for the kinds the file holds, reads them (added mass, damping, excitation
// and drift scaled by 0.001), registers the groups read and ends with the tail dialogues: the
// mass data and centre of gravity of the file's mass matrix offered as defaults, the initial
// position, and the file's whole stiffness matrix times 0.001 (no question; a file without one
// keeps the stiffness group as it was). `iwa`: the input program's work array; IFILE, IRESU:
// dialogue switches; IBATCH: batch flag; ITERM: terminal; NRPRI, PRINAM, IPRAMT: test print;
// IUNIT: print unit. ierr: 0, or -1 after a reported error (a file that is no PERVAK export file
// is one, and changes nothing).
void REPERV(std::span<std::int32_t> iwa, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
