// Checks of the couplings and of the dynamic-positioning systems after reading: the references
// the readers stored by name resolved into numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Resolves the NCPL couplings (KCPL, NIKCPL words each; their reals in RCPL): the bodies and
// coupling points at their ends (recorded in the body records too), the guide points of simple
// wires, the branches of multiple wires (KBRA, NCPL + 6 words each, room for max(1, ISYS word
// 82) branches; the count goes to ISYS word 81 when there is one) and the moment couplings the
// wind turbines name (KWTURB, KVTURB); then checks the turbine links, the branches and the HLA
// connections of lines, empties the coupling-point references and builds the tensioner
// characteristics of fixed elongation couplings (PTCHA1 may correct a tensioner's pretension
// and stiffness in RCPT). Runs with no coupling too, so that a turbine
// naming a coupling that was never read is reported. Stops at the first fault: its message on
// lpu, ierr -1 and ERRMES "CHCKCP" at the label then set; the records stay partly resolved.
void CHCKCP(std::span<std::int32_t> ISYS, std::int32_t NIKBDY, std::span<std::int32_t> IKBDY,
            std::int32_t NIRBDY, std::span<std::int32_t> IRBDY, std::span<const float> POSINI,
            std::int32_t NIKCPL, std::span<std::int32_t> KCPL, std::span<double> RCPL,
            std::int32_t NIKCPT, std::span<std::int32_t> KCPT, std::span<float> RCPT,
            std::int32_t NCPL, std::span<std::int32_t> KBRA, std::span<std::int32_t> KWTURB,
            std::span<std::int32_t> KVTURB, std::int32_t NRPRI, std::span<const std::string> PRINAM,
            std::span<const std::int32_t> IPRAMT, std::int32_t lpu, std::int32_t& ierr);

// Resolves, for every body with a positioning system other than the external link's, the
// reference body (KDYN word 11; 0 for GLOBAL, EXTREF, HLAREF, GUIDANCE, GBCIRCLE) and, for a
// controller positioning against hawsers, each hawser's coupling number, sign and attachment
// X, Y on the body (RDYN). A missing reference body is reported and the checks go on; a hawser
// fault ends them. ierr 0, or -1 with one ERRMES "CHCKDP" at label 0.
void CHCKDP(std::span<const std::int32_t> ISYS, std::int32_t NIKBDY,
            std::span<const std::int32_t> IKBDY, std::int32_t NIRBDY,
            std::span<const std::int32_t> IRBDY, std::span<std::int32_t> KDYN,
            std::span<float> RDYN, std::span<const std::int32_t> KCPL, std::span<const double> RCPL,
            std::span<const std::int32_t> KCPT, std::span<const float> RCPT, std::int32_t lpu,
            std::int32_t& ierr);

}  // namespace orva
