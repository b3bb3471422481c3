// The force of one catenary anchor line on its body from the line's characteristic (fairlead
// tension and angle over the horizontal and vertical distances to the anchor), optionally with a
// one-degree-of-freedom model of the line's dynamics; in the dynamic program the lines of a body
// are also collected and published as one co-simulation object.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// Words of a catenary line's state record, kept between calls.
inline constexpr std::int32_t kLineStateWords = 10;

// Line IELM of the body (records KELM, RELM from their first words) with the body at POS
// (global) and transformation matrix GAMMA, at TIME: F (6 doubles, body axes) and the fairlead
// tension TENS. LINOPT 2 adds the line dynamics (state record LSTATE of kLineStateWords, advanced
// by DTSUB when ITER is 0; initialised at step ISTEP 1). KCAT counts the body's catenary lines
// including this one, NCAT is their number: the body's lines are published together, after the
// last, on the object (IBODY, NOBJ) when MODULE is 3 and IHLA is 1 with the line's export flag
// 1, or IVIS is 1. PROFIL is the store of the lines' saved profiles. A failure: ierr -1, ERRMES
// "FOCAT" with the stage label and the lines naming the element, zero force.
void FOCAT(float TIME, std::int32_t IELM, std::span<std::int32_t> KELM, std::span<float> RELM,
           std::span<const double> POS, std::span<const double> GAMMA, std::span<double> F,
           double& TENS, float DTSUB, std::span<float> LSTATE, std::int32_t LINOPT,
           std::int32_t ISTEP, std::int32_t ITER, std::int32_t MODULE, std::int32_t IBODY,
           std::int32_t NOBJ, std::int32_t NCAT, std::int32_t KCAT, std::int32_t IHLA,
           std::int32_t IVIS, std::span<const float> PROFIL, std::int32_t LPU,
           std::int32_t& ierr);

}  // namespace orva
