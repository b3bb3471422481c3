// The initial state of the dynamic-positioning controllers: per body with a positioning system a
// block of DPSTAT with the thrust at start, the wind-force filter, the gain matrices scaled by the
// horizontal-plane mass, the integral state of the initial force, the discrete filter
// coefficients and the filter states at the initial position.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Block words of DPSTAT by controller type (KDYN word 2).
std::int32_t dp_block_length(std::int32_t type);

// The six coefficients of a discrete second-order filter of natural frequency W over DT, damped
// at 0.7 W: a wave filter (WAVE, strength SW) or a low-pass filter. Single precision.
void dp_filter_set(float W, float DT, bool WAVE, float SW, std::span<float> OUT);

// Fills the blocks (ISYS the system control array; RBDY the body real records read as
// integers; RTHR the thruster reals; IPDPST and DPSTAT out). A singular gain matrix: ierr -1
// from M3INV; a block past DPSTAT's end or a refused wind-force filter: ierr -1 and ERRMES
// "INIDYN".
void INIDYN(std::span<const std::int32_t> ISYS, std::int32_t NIKBDY, std::span<const std::int32_t> KBDY,
            std::int32_t NIRBDY, std::span<const std::int32_t> RBDY, std::span<const double> STATE,
            std::span<const float> RMAS, std::span<const float> AMAS, std::span<const float> COG,
            std::span<const std::int32_t> KDYN, std::span<const float> RDYN, float DT,
            std::int32_t NBDY, std::span<const float> RTHR, std::span<std::int32_t> IPDPST,
            std::span<float> DPSTAT, std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
