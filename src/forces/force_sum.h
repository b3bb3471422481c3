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

namespace orva {

// Test print: the run's table of routine names and amounts.
struct ForceSumPrint {
  std::int32_t nrpri = 0;
  std::span<const std::string> prinam;
  std::span<const std::int32_t> ipramt;
};

// Heading sectors of the pre-generated series of every body: per body and series kind 1..7
// (1 first-order wave force, 3 and 6 drift of wave systems 1 and 2, 4 QTF force, 5 and 7 drift
// damping of systems 1 and 2) the number of sectors in `counts` (7 per body) and their headings
// in `headings` (`room` per body and kind, radians, ascending).
struct SeriesSectors {
  std::span<const std::int32_t> counts;
  std::span<const float> headings;
  std::int32_t room = 0;
};

// One evaluation as the dynamic core hands it to the force sum. The data base, the run's
// channel tables and buffers, the body state arrays and the force-component table are the
// arrays of the work array IWA; the per-body data below are not kept there (an empty span:
// zero).
struct ForceSumCall {
  std::span<std::int32_t> iwa;
  double time = 0.0;
  double dt = 0.0;
  std::int32_t nsub = 1;         // sub-steps of the time step
  std::int32_t k = 1;            // the sub-step, 1..nsub
  std::int32_t istep = 1;        // the step, 1 at the first
  std::int32_t it = 1;           // the step's slot in the result buffers
  std::int32_t iter = 0;         // 0 in the evaluation that commits state
  std::int32_t nclutch = 0;      // steps of the load ramp
  std::int32_t store = 0;        // bit 0: this evaluation stores its results
  std::int32_t force_print = 0;  // 1 forces print amount 4
  std::int32_t lpu = 0;
  ForceSumPrint print;
  std::span<const float> drift;          // 18 per body: mean drift force, its heading derivative
  std::span<const float> drift_damping;  // 6 per body: the older drift damping coefficients
  SeriesSectors sectors;
  std::span<const float> line_forces;  // 6 per body: the general lines' totals, body axes
};

// The force sum of body IBDY: FORCE (18 doubles, F1, F2, F3 in body axes) and AMDHF (36 singles,
// the distributed elements' added mass), both cleared first. A failing model ends the sum: the
// components added so far stay, ierr -1 and ERRMES "FORES " with the stage label, then the line
// "     IENTER =" with the entry counter.
void FORES(const ForceSumCall& call, std::int32_t IBDY, std::span<double> FORCE,
           std::span<float> AMDHF, std::int32_t& ierr);

// The entry counter IENTER (0 at program start, counted modulo 10000).
std::int32_t fores_entries();

}  // namespace orva
