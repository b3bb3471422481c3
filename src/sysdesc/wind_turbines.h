// Wind turbines carried by a body: WIND TURB SPEC (horizontal axis, REWITU) and VERT AXIS TURB
// (vertical axis, RETURV), read into an integer and a real record for the rotor model.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Reads WIND TURB SPEC after its keyword card. MODE 1 sizes (the cards passed over), any other
// value reads and stores. NIWORDS, NRWORDS: n + 12 and 3n + 2 for n elements per blade, in both
// passes. KWT, RWT: the integer and real records (word 1 of KWT is the caller's); WICO: the
// body's wind-coefficient words, of which words 1 and 2 take WIAREA and ZCOEF. IFILE above 1
// echoes. CLASSNAME: the external controller's class name (blank unless EXTC). The named files
// must exist; nothing is opened. A failure ends the group at the card in hand: its code is
// reported through ERRORM and the shared error count ierr goes down by one.
void REWITU(std::int32_t MODE, std::int32_t& NIWORDS, std::int32_t& NRWORDS,
            std::span<std::int32_t> KWT, std::span<float> RWT, std::span<float> WICO,
            std::int32_t IFILE, std::string& CLASSNAME, std::int32_t lpu, std::int32_t& ierr);

// Reads VERT AXIS TURB likewise: n + 10 integer and 5n + 4 real words for n rows of elements;
// WICO word 1 takes WIAREA. Only internal control (INTC) is accepted.
void RETURV(std::int32_t MODE, std::int32_t& NIWORDS, std::int32_t& NRWORDS,
            std::span<std::int32_t> KVT, std::span<float> RVT, std::span<float> WICO,
            std::int32_t IFILE, std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
