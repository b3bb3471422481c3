// The WAMIT importer: a body's data from a WAMIT output file (and its second-order files)
// through the importer frame.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

void RWAMIT(std::span<std::int32_t> iwa, std::int32_t& IFILE, std::int32_t& IRESU,
            std::int32_t IBATCH, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
