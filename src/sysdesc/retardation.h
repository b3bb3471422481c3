// Retardation functions: sampled kernels of the memory part of the hydrodynamic force, per
// element (i, j) of a body (RETA FUNC) or of a pair of bodies (COUP RETA FUNC).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orva {

namespace retardation_mode {
inline constexpr std::int32_t kBody = 0;
inline constexpr std::int32_t kCoupling = 1;
}  // namespace retardation_mode

// Word of a hydrodynamic coupling's integer record that holds the number of values of element
// (i, j); the position of its first value follows it.
constexpr std::int32_t coupled_element_word(std::int32_t i, std::int32_t j) {
  return 12 * j + 2 * i + 3;
}

// Reads one RETA FUNC (MODE kBody) or COUP RETA FUNC (MODE kCoupling) group, its keyword card
// read, in scan IPASS. CHBDY1, CHBDY2: the body identifiers (a coupling prints both; a body's
// time step warning names CHBDY1).
// Body mode: KRETF holds four words per element (i, j, values, word of RETF with its first
// value); RETF word 1 the time step, the values from word 2; TXRETF the 30 description words.
// Coupling mode: KRETF is the coupling's integer record (values and absolute position of the
// first value per element, coupled_element_word); RETF the coupling's real data from its word
// 1, which lies at position IPOS of its array (time step at word 37, values from word 38).
// The spans are empty in the first scan. IRETFL: the body's flag (0 not read or passed over, -1
// begun, 1 read). Results: NRETMX, the largest element; NRWORD, the real words (1 + values);
// NIWORD, the integer words (4 per element); NELEM, the elements; the sizes are the same in
// both scans. TIMSYS, IRRET: the system time step and its set-flag; the first body's step is
// the system's, a later body with another step adds a warning to NWARN. PASSOV: the group is
// read without echo or storing (only the description is kept). The status is the shared error
// count.
void RERETF(std::int32_t MODE, std::string_view CHBDY1, std::string_view CHBDY2,
            std::span<std::int32_t> KRETF, std::int32_t IPOS, std::span<float> RETF,
            std::span<std::int32_t> TXRETF, std::int32_t& IRETFL, std::int32_t& NRETMX,
            std::int32_t& NRWORD, std::int32_t& NIWORD, std::int32_t& NELEM, float& TIMSYS,
            std::int32_t& IRRET, std::int32_t IPASS, bool PASSOV, std::int32_t IFILE,
            std::int32_t& NWARN, std::int32_t IUNIT, std::int32_t& ierr);

}  // namespace orva
