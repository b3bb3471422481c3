// The load ramp with which force models fade their forces in at the start of a simulation, and
// a three-sample extrapolation of six components.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Ramp factor at time T of a ramp of duration TRAMP: 0 for T <= 0, 1 from T >= TRAMP on, else
// the polynomial of order IORDER (1..8, smooth in rising degree; order 4 is
// x^3 (6x^2 - 15x + 10)) of x = T / TRAMP, clipped to 0..1. An order outside 1..8 gives 0 inside
// the ramp. Single precision.
float CLUTSP(float TRAMP, float T, std::int32_t IORDER);

// Unless ISKIP is nonzero: C1 = (XNEXT - XCUR) / DT and C2 = (XPREV + XNEXT - 2 XCUR) / (2 DT^2)
// from the samples before the shift, then XPREV := XCUR and XCUR := XNEXT. Six components each.
void UPEXTR(float DT, std::int32_t ISKIP, std::span<float> XPREV, std::span<float> XCUR,
            std::span<float> C1, std::span<float> C2, std::span<const float> XNEXT);

}  // namespace orva
