// The echo print of the system after reading: the summary box, the main counts, the key data
// and initial positions of the bodies, the force models read for each body, the couplings, the
// positioning elements and the thrusters. The echo reads the data base and writes nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

// The whole echo from the data base held by IWA. The tables print whatever IFILE is; the
// summary box needs IFILE above 0. ierr: 0, or the first failure of a table routine.
void PRTSYS(std::span<std::int32_t> IWA, std::span<const std::int32_t> ISYS, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr);

void PRTKEY(std::span<const std::int32_t> ISYS, std::int32_t IUNIT);
// RMAS: seven reals per body. The type line and the error report go to IUNIT2.
void PRTBDY(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::span<const float> RMAS, std::int32_t IUNIT, std::int32_t IUNIT2,
            std::int32_t& ierr);
// POSINI: six reals per body (X, Y, Z and three angles in radians).
void PRTINI(std::int32_t NBDY, std::span<const float> POSINI, std::int32_t IUNIT,
            std::int32_t& ierr);
// KHCMAT: the NBDY x NBDY hydrodynamic-coupling table, column by column.
void PRTMOD(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KHCMAT,
            std::span<const std::int32_t> KBDY, std::int32_t NIRBDY,
            std::span<const std::int32_t> RBDY, std::int32_t IUNIT, std::int32_t& ierr);
void PRTCPL(std::int32_t NCPL, std::int32_t NIKCPL, std::span<const std::int32_t> KCPL,
            std::span<const double> RCPL, std::int32_t IUNIT, std::int32_t IUNIT2,
            std::int32_t& ierr);
void PRTELM(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::int32_t NFIXBD, std::int32_t MAXELM, std::span<const std::int32_t> KELM,
            std::span<const float> RELM, std::int32_t IUNIT, std::int32_t& ierr);
void PRTTHR(std::int32_t NBDY, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::int32_t NFIXBD, std::int32_t MAXELM, std::int32_t MAXTHR,
            std::span<const std::int32_t> KTHR, std::span<const float> RTHR, std::int32_t IUNIT,
            std::int32_t& ierr);

// One line: 7 blanks, the 6-character name, " : " and the value (1PE19.10).
void VARD1(std::string_view NAME, double VALUE, std::int32_t IUNIT);

}  // namespace orva
