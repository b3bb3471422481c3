// The importer of DUNSTE result listings into the body storage of the input program.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Opens a DUNSTE listing (default "dunste.out"), asks which kinds to read and the counts the
// listing does not carry (wave directions, wave frequencies, dimensioning length, added-mass
// elements), reads it, registers the groups read and ends with the tail dialogues of the
// importer frame. `iwa`: the input program's work array, holding the body storage. IFILE,
// IRESU: dialogue switches; IBATCH: batch flag; ITERM: terminal; NRPRI, PRINAM, IPRAMT: test
// print; IUNIT: print unit. ierr: 0, or -1 after a reported error (the kinds whose arrays were
// released are then marked absent). A listing holding fewer frequencies or directions than
// typed is such an error.
void RDUNSTE(std::span<std::int32_t> iwa, std::int32_t& IFILE, std::int32_t& IRESU,
             std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
             std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
             std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
