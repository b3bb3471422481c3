// The input program's "Read body data" entry: the sources the current body's data can be read
// from, and the call of the chosen reader on the body storage.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// Shows the menu "Read body data from:" until 0 (Return) is chosen: 1 the system description
// file (RESYST, which replaces BODYID by the identifier of the body read), 2 PERVAK, 3 WAMIT,
// 5 TORKA interface file, 6 DUNSTE, 7 KLOE, 8 MOSES (the importer drivers; IDRIFT, the body
// menu's drift-damping method word, goes to the TORKA and KLOE drivers); 4 shows the menu again.
// `iwa`: the input program's work array holding the body storage (store arrays 11, 12, 13, 20
// and 21 and the data arrays; every reader looks them up by number). SYSID, INIID: system and
// initial-condition identifiers for RESYST. IFILE, IRESU: dialogue switches; IBATCH: batch flag;
// ITERM: terminal; NRPRI, PRINAM, IPRAMT: test print; IUNIT: print unit. ierr: 0 after Return;
// -1 when the menu or a reader failed (reported under "REABDY" with the alternative's label).
void REABDY(std::span<std::int32_t> iwa, std::string_view SYSID, std::string_view INIID,
            std::string& BODYID, std::int32_t& IDRIFT, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
