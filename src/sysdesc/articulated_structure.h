// Articulated structures: the member data of a type-4 body that moves relative to its master in
// one mode (REAST), and the ordering of the joint records masters first (SORTAST).
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Reads the articulated-structure data of body IBDY, the cards after its type card.
// KJNT: the joint table of MAXJNT rows and seven columns (column by column); RJNT: NIRJNT reals.
// NJNT, NEXT: joints read so far and the next free word of RJNT in this scan.
// LOCFLG: the body's location read flag. MODE 1 counts (MAXJNT + 1, NIRJNT + the joint's words:
// 11, 12 with HLA control, 11 + 7 NRUN with sequence control); MODE 2 stores joint NJNT + 1 at
// NEXT and advances both by the same amounts, also after an error, so that a later joint never
// shares a block. Any other MODE returns at once.
// The card reader is left on the member's last card (or, after an error, on the last card that
// tells the joint's size); the caller passes over the cards up to the next keyword card.
// An error lowers ierr by one and is reported through ERRMES ("REAST ").
void REAST(std::int32_t IBDY, std::span<std::int32_t> KJNT, std::span<float> RJNT,
           std::int32_t& NJNT, std::int32_t& NEXT, std::int32_t& LOCFLG, std::int32_t& MAXJNT,
           std::int32_t& NIRJNT, std::int32_t MODE, std::int32_t IFILE, std::int32_t lpu,
           std::int32_t& ierr);

// Reorders the NJNT rows of KJNT so that every joint follows the joint that places its master,
// chain by chain from joints whose master is the member of no joint. A chain whose first master
// is not a body, or masters that form a closed loop, leave KJNT as read and lower ierr by one.
void SORTAST(std::span<std::int32_t> KJNT, std::int32_t NJNT, std::int32_t lpu,
             std::int32_t& ierr);

}  // namespace orva
