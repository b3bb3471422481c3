// Hydrostatic restoring force of a body by its restoring matrix: the 6 x 6 stiffness against
// the displacement from the reference position, turned with the current heading.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// STIF: 42 values, the reference position (x0, y0, z0 global, then phi0, theta0, psi0 in
// radians) and the stiffness matrix K column by column. STATE: the body's x, y, z, phi, theta,
// psi (the first six values are read). R: the reference rotation (9 doubles, column by column).
// KOUT receives K (an empty KOUT, for a caller that does not read K, receives nothing); F (6
// doubles, body axes) = -R' K u, with every angle difference brought into [-pi, pi) and the
// horizontal displacement turned into the current heading.
void FOSTIF(std::span<const float> STIF, std::span<const double> STATE, std::span<const double> R,
            std::span<float> KOUT, std::span<double> F);

}  // namespace orva

namespace orva {

// The result buffers a force model reads its stored series from.
struct ResultBuffers {
  std::int32_t nblk = 0;                 // steps per block
  std::span<const std::int32_t> ichan;   // channel table
  std::span<const std::int32_t> icomp;   // component codes
  std::int32_t ngrp = 0;
  std::span<float> buffer;
};

// One body's restoring evaluation beyond the matrix data.
struct RestoringCall {
  std::int32_t ibody = 0;
  std::int32_t method = 0;          // KBDY word 14: 2 hull integration, else the matrix
  std::int32_t correction = 0;      // > 0: the panel correction is on
  std::int32_t nopanel = 0, nowle = 0;
  std::span<float> points;          // 3 per panel, then 3 per water-line element
  std::span<float> elevations;      // one per point
  std::int32_t switch34 = 0;        // 0: still water; else channel group 34 of the body
  ResultBuffers buffers;
  std::int32_t it = 0, k = 1, istep = 1;
  double dt = 0.0, dtsub = 0.0;
};

// The hydrostatic restoring force F (6 doubles, body axes): the body system's hull integration
// (method 2), or FOSTIF with the panel correction when it is on. A failing adapter: its message
// after "*** ERROR ***", ierr -1 and ERRMES "FOSTI1" with the label of the last elevation fetch;
// F keeps the restoring-matrix force.
void FOSTI1(const RestoringCall& call, std::span<const float> STIF, std::span<const double> STATE,
            std::span<const double> R, std::span<float> KOUT, std::span<double> F,
            std::int32_t LPU, std::int32_t& ierr);

}  // namespace orva
