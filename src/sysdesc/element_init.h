// Completing the positioning elements after reading: each element's far end placed in global
// axes from its body's initial position, its fairlead and its pretension or given distance;
// catenary and cable lines first get their force-distance characteristic from the line statics.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// What INIELM did: the line characteristics it computed (a line whose inputs equal an earlier
// line's of the same call takes that line's table instead).
struct ElementInitState {
  std::int64_t characteristics_computed = 0;
};
ElementInitState& element_init_state();

// Every element of bodies 1..NBDY in order (KBDY records of NIKBDY words: word 71 the element
// count, words NFIXBD + i and NFIXBD + MAXELM + i the positions of element i's records in KELM
// and RELM, of ISYS words 46 and 47 each). RLCHAR: the line-characteristics array; RSYS: the
// system constants; IWORK, RWORK: scratch of the line statics; lscr: the screen unit for the
// progress lines; IPASS is handed to the line statics. ierr: 0, or -1 at the first failing
// element, reported with its number; later elements are left as read.
void INIELM(std::int32_t NBDY, std::int32_t NIKBDY, std::int32_t NFIXBD, std::int32_t MAXELM,
            std::span<float> RLCHAR, std::span<const std::int32_t> IKBDY,
            std::span<const float> POSINI, std::span<std::int32_t> KELM, std::span<float> RELM,
            std::span<const std::int32_t> ISYS, std::span<const float> RSYS,
            std::span<std::int32_t> IWORK, std::span<float> RWORK, std::int32_t lscr,
            std::int32_t IPASS, std::int32_t lpu, std::int32_t& ierr);

// One element (integer record K, real record R) of the body at POS (x, y, z, roll, pitch, yaw):
// INIEL1 a force-elongation element (and every kind without a branch of its own), INIEL3 a
// catenary line with a tabulated characteristic whose anchor lies on the sea floor at DEPTH,
// INIEL4 a line whose characteristic the line statics built and whose anchor depth is given.
// A mode out of range or a failed interpolation gives ierr -1 with ERRMES under the routine's
// name; the record keeps what was written before.
void INIEL1(std::span<const std::int32_t> K, std::span<float> R, std::span<const float> POS,
            std::int32_t lpu, std::int32_t& ierr);
void INIEL3(std::span<const std::int32_t> K, std::span<float> R, std::span<const float> POS,
            float DEPTH, std::int32_t lpu, std::int32_t& ierr);
void INIEL4(std::span<const std::int32_t> K, std::span<float> R, std::span<const float> POS,
            std::int32_t lpu, std::int32_t& ierr);

}  // namespace orva
