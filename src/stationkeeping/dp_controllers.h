// The program's own DP controllers: PIDSIM (position, velocity and integral feedback) and VELPID
// (velocity and integral feedback). Both filter the measured position and heading through a
// two-stage wave filter and three state observers, whose matrices, states and gains lie in the
// controller block of the body's DP work block (from its word 60; W(i) below is word i of that
// block); every filter is s := A s + B u with the mean of the current and previous input as u.
// Single precision; the heading error is not wrapped.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// XM the measured x, y, heading; REF RDYN words 1-3 (the reference); XR RDYN words 4-5 (the
// positioned point on the body); G1, G2, G3 the 3 x 3 gains (W1, W10, W19); then A1 (W28),
// B1 (W32), A2 (W34), B2 (W38), A3 (W40), B3 (W44), A4 (W46), B4 (W50), A5 (W52), B5 (W56), the
// previous measurement (W58), filter-1 states (W61), first-stage outputs (W67), filter-2 states
// (W70), the surge, sway and heading observers (W76, W79, W82) and the integrals (W85); DT;
// VREF the reference velocity; F the demanded surge force, sway force and yaw moment.
void PIDSIM(std::span<const float> XM, std::span<const float> REF, std::span<const float> XR,
            std::span<const float> G1, std::span<const float> G2, std::span<const float> G3,
            std::span<const float> A1, std::span<const float> B1, std::span<const float> A2,
            std::span<const float> B2, std::span<const float> A3, std::span<const float> B3,
            std::span<const float> A4, std::span<const float> B4, std::span<const float> A5,
            std::span<const float> B5, std::span<float> PREV, std::span<float> S1,
            std::span<float> H, std::span<float> S2, std::span<float> OBSU,
            std::span<float> OBSV, std::span<float> OBSR, std::span<float> INTEG, float DT,
            std::span<const float> VREF, std::span<float> F);

// The same without position feedback: G1 on the velocity errors, G2 on their integrals.
void VELPID(std::span<const float> XM, std::span<const float> REF, std::span<const float> XR,
            std::span<const float> G1, std::span<const float> G2, std::span<const float> A1,
            std::span<const float> B1, std::span<const float> A2, std::span<const float> B2,
            std::span<const float> A3, std::span<const float> B3, std::span<const float> A4,
            std::span<const float> B4, std::span<const float> A5, std::span<const float> B5,
            std::span<float> PREV, std::span<float> S1, std::span<float> H, std::span<float> S2,
            std::span<float> OBSU, std::span<float> OBSV, std::span<float> OBSR,
            std::span<float> INTEG, float DT, std::span<const float> VREF, std::span<float> F);

}  // namespace orva
