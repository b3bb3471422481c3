// The one-line summaries of the environment conditions in the environment editor's work file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Lists on ITERM the conditions of the work file on LUNENV: IOPT 0 the description text and
// every kind, 1 regular waves, 2 irregular waves, 3 wind, 4 current. KEYS: the editor's key
// table of NKEYS entries. Pauses when a page is full. ierr -1 on failure (under LSTENV).
void LSTENV(std::int32_t LUNENV, std::span<const std::string> KEYS, std::int32_t NKEYS,
            std::int32_t IOPT, std::int32_t ITERM, std::int32_t NRPRI,
            std::span<const std::string> PRINAM, std::span<const std::int32_t> IPRAMT,
            std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
