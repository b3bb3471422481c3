// Body mass data: the centre of gravity, mass and inertia, added mass at zero or infinite
// frequency and the gravity flag of one body.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "runadmin/body_records.h"

namespace orva {

// BODY MASS DATA's sub-keywords (12 characters, three words of four), in table order.
std::span<const std::string> body_mass_keyword_table();

// Reads BODY MASS DATA (its keyword card read) for the body CHBDY of type IBDTYP.
// COG: the body's three words; RMAS: its seven mass and inertia words; AMAS: its 36 added-mass
// words (four 3 x 3 blocks, each column by column); TXMASS: the 30 description words. The first
// scan passes empty spans and stores nothing.
// Flags: MASFLG (0 not read, -1 begun or without MASS COEF, 1 read), IAMFLG (0 none, 1 read,
// -1 failed), ITDMFL (time-dependent mass, 0 on every call). Results: IGRAV (1 with GRAV FORC
// INCL), IAMKND (0 none, 1 zero, 2 infinite frequency; cleared when the second scan begins the
// group) and NAMAS (0 or 36, the same in both scans). TIME DEPE MASS sub-groups go to
// `time_dependent_mass`, which leaves the next keyword card current. The status is the shared
// error count; a group without MASS COEF adds one warning to NWARN.
void REMASS(std::string_view CHBDY, std::span<float> COG, std::span<float> RMAS,
            std::span<float> AMAS, std::span<std::int32_t> TXMASS, std::int32_t& IGRAV,
            std::int32_t& MASFLG, std::int32_t& IAMFLG, std::int32_t& IAMKND, std::int32_t& NAMAS,
            std::int32_t IPASS, std::int32_t IBDTYP, std::int32_t& ITDMFL,
            const std::function<void()>& time_dependent_mass, std::int32_t IFILE,
            std::int32_t& NWARN, std::int32_t IUNIT, std::int32_t& ierr);

// Word (1..36) of the added-mass array that holds element (i, j) of the 6 x 6 matrix: the
// array keeps the mass record's block order.
constexpr std::int32_t added_mass_word(std::int32_t i, std::int32_t j) {
  return mass_record::element(i, j) + 1;
}

}  // namespace orva
