// The riser program's RAO file: the current body's first-order motion transfer functions, with
// roll, pitch and yaw per wave height, for the sibling riser program.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// iwa: the input program's work array (its body storage); SYSID, INIID the run's identifiers;
// BODYID the body's identifier; IFILE, IRESU the dialogue amounts; IBATCH the batch switch;
// ITERM the terminal; NRPRI, PRINAM, IPRAMT the test-print table; IUNIT the print unit.
// ierr -1 on failure (reported under WRGORV); kept otherwise. The file is closed on every path
// and removed when nothing was written to it.
void WRGORV(std::span<std::int32_t> iwa, std::string_view SYSID, std::string_view INIID,
            std::string_view BODYID, std::int32_t& IFILE, std::int32_t& IRESU, std::int32_t IBATCH,
            std::int32_t ITERM, std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
