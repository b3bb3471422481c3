// Quasi-static solution of every general line system for the bodies' present states, and the
// forces the lines exert on the bodies. The node coordinates, element end forces and bottom
// flags of each system stay in the work areas and start the next solution.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// MODE 0 static, 1 dynamic analysis; IOPT the program (2 static, 3 dynamic: the time TIME is
// used for the current, and the systems may be exported). DT divides the node displacement
// since the previous call. I5 1 and I6 0 open the export gate; ISYS138 1 exports the systems
// whose export flag is set, ISPARE(1) 1 every system. ISYS92 above 0: the system has a current.
// IALLOC(1) 1 makes the node coordinates the previous ones after the current pass. NWIDTH is
// the width of a key block of KEYS; BSTATE holds 12 doubles per body, IKBDY NIKBDY words per
// body. Out: FBODY six line forces per body (body axes), RATT ten results per connection, FOUT
// seven channel values per connection. ierr 0, or negative at the first failure (ERRMES
// "DP_CABLE_SOLVER" with the pass's label).
void DP_CABLE_SOLVER(std::int32_t MODE, std::int32_t IOPT, float TIME, float DT, std::int32_t I5,
                     std::int32_t I6, std::int32_t ISYS92, std::int32_t ISYS138, std::int32_t NL,
                     std::int32_t ISYS200, std::int32_t NHEAD, std::int32_t ISYS199,
                     std::int32_t NWIDTH, std::int32_t NBDY, std::int32_t NATT,
                     std::span<double> BSTATE, std::span<std::int32_t> IALLOC,
                     std::span<std::int32_t> IKBDY, std::int32_t NIKBDY,
                     std::span<std::int32_t> LINREC, std::span<std::int32_t> A7,
                     std::span<std::int32_t> A8, std::span<float> B1, std::span<float> B3,
                     std::span<float> B4, std::span<float> B8, std::span<std::int32_t> KEYS,
                     std::span<std::int32_t> IWORK, std::span<float> RWORK, std::span<double> DWORK,
                     std::span<std::int32_t> IATT, std::span<float> RATT, std::span<float> FBODY,
                     std::span<std::int32_t> IPELFO, std::span<float> FOUT,
                     std::span<std::int32_t> ISPARE, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
