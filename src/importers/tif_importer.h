// The importer of TORKA interface files into the body storage of the input program.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Opens a TORKA interface file (default "G1.TIF"), dumps its heading, reads the counts and the
// kinds to read of the body chosen, reads them into the body storage, registers the groups read
// and ends with the tail dialogues of the importer frame, offering the file's mass data, centre
// of gravity, position and restoring coefficients. IDRIFT: the body menu's drift-damping method
// word, set to 2 when wave drift damping was read. The other arguments as for every importer
// driver. ierr: 0, or -1 after a reported error.
void RTIF(std::span<std::int32_t> iwa, std::int32_t& IDRIFT, std::int32_t& IFILE,
          std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
          std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
          std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
