// Mooring optimisation: the positioning elements of chosen bodies are re-tensioned so that the
// mooring holds each body where it is. The horizontal force a body lacks for equilibrium in
// surge, sway and yaw (the static force sum without elements and thrusters) is shared among its
// adjustable elements by weighted least squares, and each element is then adjusted to its new
// horizontal tension (anchor moved or winch run).
#pragma once

#include <cstdint>
#include <span>

#include "statics/static_solver.h"

namespace orva {

// The optimisation over the bodies of IWA at their body state (array 661, set from the static
// positions by the caller). Interactive runs ask for every body with positioning elements
// whether to optimise it; batch runs optimise nothing. A chosen body is taken level (roll and
// pitch 0) while its elements are adjusted and gets its roll and pitch back afterwards, also on a
// failure. ierr 0, or -1 after ERRMES "ADMOPT" with the label (100 the questions, 600 the
// general lines, 1000 the body's identifier, 2000 the force sum, 3000 OPTINI, 4000 ALLOCA,
// 5000 ADJELM) and the line "*** ERROR during mooring system optimization ***" on the screen.
void ADMOPT(std::span<std::int32_t> IWA, const StaticDialogue& DIA, const TestPrint& TP,
            std::int32_t ITERM, std::int32_t LPU, std::int32_t& ierr);

// The allocation data of the N elements of one body (real records at RELM(IPR(k))) whose IOPT(k)
// is not 0, at the body's STATE (x, y, z, three angles): A (3 x NE, column k the horizontal unit
// vector from the fairlead towards the anchor in body axes and its yaw moment arm; zero for an
// anchor more than 100 times as deep as it is far), W (NE weights 1.4142135 (C - B), not below
// 0, C a third of the breaking strength or, without one, the allowed tension asked for) and B
// (NE horizontal pretensions). A failing question: ierr -1, ERRMES "OPTINI" 500.
void OPTINI(std::span<const std::int32_t> IOPT, std::span<const float> RELM,
            std::span<const std::int32_t> IPR, std::int32_t N, std::int32_t NE,
            std::span<const double> STATE, std::span<float> A, std::span<float> W,
            std::span<float> B, const StaticDialogue& DIA, const TestPrint& TP, std::int32_t LPU,
            std::int32_t& ierr);

}  // namespace orva
