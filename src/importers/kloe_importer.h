// The importer of KLOE result files into the body storage of the input program.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Opens a KLOE result file (default "kloe.bin"), reads its header and asks which kinds to read,
// settles the wave drift damping method (IDRIFT: the body menu's method word, 1 simplified, 2
// Newman's method; read and written), reads the data sections, registers the groups read and
// ends with the tail dialogues of the importer frame: centre of gravity, mass (defaults moved to
// the body origin), initial position, the file's hydrostatic stiffness and external damping.
// `iwa`: the input program's work array. IFILE, IRESU: dialogue switches; IBATCH: batch flag;
// ITERM: terminal; NRPRI, PRINAM, IPRAMT: test print; IUNIT: print unit. ierr: 0, or -1 after a
// reported error (the kinds whose arrays were released are then marked absent).
void RKLOE(std::span<std::int32_t> iwa, std::int32_t& IDRIFT, std::int32_t& IFILE,
           std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
           std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
           std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
