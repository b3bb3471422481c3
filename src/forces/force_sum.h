// The dynamic program's force sum of one body: every switched-on force component in a fixed
// order, turned into body axes and added into the body's force record (three six-component
// vectors F1, F2, F3 whose sum is the body's total), a copy of each in the force-component table
// (store array 150, 6 x NSLOT doubles per body), the stored channels of a storing evaluation and
// the load ramp on the wave forces.
//
// The calls of one evaluation belong together and come in body order 1..NBDY: the call for body
// 1 clears the table, moves the retardation histories on (first sub-step of a committing
// evaluation) and evaluates every coupling of every body.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "forces/evaluation_context.h"

namespace orva {

// Test print: the run's table of routine names and amounts.
struct ForceSumPrint {
  std::int32_t nrpri = 0;
  std::span<const std::string> prinam;
  std::span<const std::int32_t> ipramt;
};

// The run's test-print table, which the force sum asks for its print amount (the dynamic
// program's installer sets it; the table must outlive the run).
ForceSumPrint& fores_print();

// The force sum of body IBDY in the evaluation CTX: FORCE (18 doubles, F1, F2, F3 in body axes)
// and AMDHF (36 singles, the distributed elements' added mass), both cleared first. The time,
// step, sub-step, flags and time step come from CTX; the data base, the run's channel tables and
// buffers, the body state arrays, the force-component table, the mean drift records (store
// array 677), the older drift damping coefficients (893), the heading sectors of the
// pre-generated series (685, 686), the general lines' body forces of the evaluation (76) and the
// load ramp's steps from the run's views (CTX.views; made from CTX.iwa when it carries none). A
// failing model ends the sum: the components added so far stay, ierr -1 and ERRMES "FORES " with
// the stage label, then the line "     IENTER =" with the entry counter.
void FORES(const EvaluationContext& CTX, std::int32_t IBDY, std::span<double> FORCE,
           std::span<float> AMDHF, std::int32_t& ierr);

// The entry counter IENTER (0 at program start, counted modulo 10000).
std::int32_t fores_entries();

}  // namespace orva
