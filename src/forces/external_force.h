// External force of a body: a force vector from a user library routine (gfexfo_), from an input
// series stored in the result buffers before the run, or from the co-simulation link.
#pragma once

#include <cstdint>
#include <span>

namespace orva {

// The evaluation an external force belongs to.
struct ExternalForceCall {
  std::int32_t iprog = 3;    // 2 static, 3 dynamic program
  double dt = 0.0;           // time step
  double dtsub = 0.0;        // sub-step length
  std::int32_t it = 1;       // slot of the step in the result buffers
  std::int32_t isub = 1;     // sub-step, from 1
  std::int32_t istep = 1;    // step of the run
  std::int32_t icosim = 0;   // 1: the system is linked to the co-simulation
  std::int32_t iexpall = 0;  // 1: every force is published (visualisation)
  std::int32_t lpu = 0;      // print unit
};

// External force J of body IBODY, its records reached through the data base in IWA: F, six
// doubles in body axes about the body origin, and the output record X (ten values: the magnitude
// of the force, six components by the force's kind, then zeros). The kinds (KXFO word 1):
//  1 the user routine gfexfo_ of the force's library (dynamic program; the static program takes
//    the vector last kept in RXFO words 4-9), 2 the input series of channel group 25 (codes
//    10J+1..10J+6; within a step the parabola through three stored steps), both given in global
//    (frame 0) or body axes (frame 1) at the attack point; 3 and 4 the co-simulated force (4 also
//    its attack point), global axes. Kinds 1 and 2 are published to the force's co-simulation
//    object in the dynamic program when the system is linked and the force exported, or when
//    every force is. ierr -1 after ERRMES "FOEXT " at the stage's label: 300 the input strings,
//    400 the user routine, 500-542 the input series, 600 the co-simulated force, 700 the
//    publication, 800 records outside the data base or an unknown kind.
void FOEXT(std::span<std::int32_t> IWA, std::int32_t IBODY, std::int32_t J,
           const ExternalForceCall& CALL, std::span<double> F, std::span<float> X,
           std::int32_t& ierr);

}  // namespace orva
