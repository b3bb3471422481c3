// The before-step exchange of what other federates command: ballast, pipe tensioners,
// controllable connections, connectable line ends and the active pipe route, in this order.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Runs UPD_HLA_BALLAST_CON, UPD_HLA_PTENS_CON, UPD_HLA_CTRLCON, UPD_HLA_CON_LINE and
// UPD_HLA_SOIL on the data base in IWA until one fails. ierr: 0, or the failed routine's -1;
// the answer is then its label (1003 .. 1007), else 0.
std::int32_t hla_command_updates(std::span<std::int32_t> IWA, std::int32_t LPU,
                                 std::int32_t& ierr);

}  // namespace orva
