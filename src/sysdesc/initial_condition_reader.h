// Reading the initial-condition file: the state the static program saved is brought back into
// the program's work array, with the body system, the identifier map and the nonlinear panel
// correction rebuilt around it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/views.h"
#include "sysdesc/body_system_reload.h"

namespace orva {

namespace REAINI_MOD {

// Opens the initial-condition file of SYSID and INIID on its unit (FILADM with naming mode
// NAMOPT; NAMOPT 0 opens the name FILNAM holds) unless IOPEN says it is open already, loads the
// store's book-keeping into the NWIWA words of IWA and arrays 11-99 and 150-649 from the file,
// and fills the start-index table IPDMS (at least 649 entries). Then the bodies of array 11 become
// the run's BATCH_NBODY, a saved body system is reloaded (reload_body_system), the identifier map
// is rebuilt from array 15, the nonlinear panel correction started (INIT_NBC), the file name
// stored in array 14, and the description texts and a framed confirmation printed on LPU and,
// when IBATCH is 0, on ITERM. FILNAM receives the first 23 characters of the file's name. The
// file stays open. ierr: 0; -10 when the saving run had failed (reported on both units); -1
// after any other failure, reported by ERRMES "REAINI" with the label of the failing step
// (99 an error handed in, 100 open, 200 book-keeping, 210 arrays, 250 array 11, 300 table,
// 400 body system, 416 identifier map and panel correction).
void REAINI(std::string_view SYSID, std::string_view INIID, IntView IWA, RealView RWA,
            std::span<std::int32_t> IPDMS, std::int32_t NWIWA, std::int32_t NAMOPT,
            std::int32_t IOPEN, std::int32_t IDUM, std::string& FILNAM, std::int32_t& IFILE,
            std::int32_t& IRESU, std::int32_t IBATCH, std::int32_t ITERM, std::int32_t LPU,
            std::int32_t& ierr,
            const BodySystemServices& services = default_body_system_services());

}  // namespace REAINI_MOD

using REAINI_MOD::REAINI;

}  // namespace orva
