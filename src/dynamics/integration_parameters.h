// The integration parameters of a run asked for and printed: the simulated steps, the method,
// the Newmark parameters and the load-ramp steps, into store records 657 and 658.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// IP650, IP657 and RP658 are store records 650, 657 and 658. With a run-parameter file every
// question is asked with the file's value as its default; a file value outside its question's
// limits fails. Otherwise the user may take the defaults at once. IQUIET nonzero keeps the banner
// off the terminal unit ITERM. A failure: ierr -1 and ERRMES "INTPAR" with the stage (110 the
// first question, 120 simulation time, 130 method, 140 Newmark parameters, 150 ramp steps).
void INTPAR(std::span<const std::int32_t> IP650, std::span<std::int32_t> IP657,
            std::span<float> RP658, std::int32_t& IFILE, std::int32_t& IRESU,
            std::span<std::int32_t, 2> IDWORD, std::int32_t IQUIET, std::int32_t ITERM,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
