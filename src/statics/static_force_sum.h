// The static force sum of one body: every slowly varying force at the body's present position
// and velocity, in body axes, as three six-component partial sums whose sum is the total. It
// runs the body force models and the couplings, positioning elements and thrusters of the
// dynamic force sum in a fixed order of its own, without the oscillating wave excitation, and
// adds the static terms: critical damping, static retardation, the characteristic wave period
// and, for a body under active positioning, its static demand.
//
// One evaluation pass visits the bodies 1..NBDY in order when the pass flag is above 0: body 1
// clears the force-component table, fixes the wave period and spectrum and evaluates every
// coupling of every body.
#pragma once

#include <cstdint>
#include <span>

#include "dynamics/force_sum_hooks.h"
#include "forces/force_sum.h"

namespace orva {

// Force modes.
namespace static_mode {
inline constexpr std::int32_t kStatic = 1;        // no velocity-dependent terms
inline constexpr std::int32_t kWithVelocity = 2;  // with critical damping, retardation, damping
inline constexpr std::int32_t kNoPositioning = 3; // elements and thrusters kept out of FORCE
inline constexpr std::int32_t kNoConnections = 4; // and the couplings too
}  // namespace static_mode

// One evaluation as the callers hand it over. The data base, the body state arrays (661 state,
// 664 transformation, 667 body-axis velocities, 662 mass records), the force-component table
// (150) and the element results (151 index, 152 records) are arrays of IWA; the static arrays
// below are handed over (an empty or short span counts as zeros, or as no such data).
struct StaticForceCall {
  std::span<std::int32_t> iwa;
  std::int32_t force_print = 0;  // 1 forces print amount 4
  double time = 0.0;
  double dt = 0.0;               // used in single precision
  std::int32_t iter = 0;         // 0 on the first evaluation of a step or state
  std::int32_t pass = 0;         // > 0: a pass visits bodies 1..NBDY; <= 0: every call a pass
  std::int32_t mode = static_mode::kStatic;
  std::int32_t coupling_print = 0;  // >= 1: the coupling models print (test-print word 1)
  ForceSumPrint print;
  std::int32_t lpu = 0;
  std::span<const float> damping;            // 6 per body: the added critical damping
  std::span<float> drift;                    // 18 per body: the wave-drift records
  std::span<const std::int32_t> dp_active;   // per body: 1 when positioning acts statically
  std::span<float> scratch;                  // the spectrum (1..2000) and the drift work
  std::span<const float> line_forces;        // 6 per body: the general lines' forces
};

// The static force sum of body IBDY: FORCE (18 doubles, three columns of six) and STIFF (the
// body's 6 x 6 hydrostatic stiffness, singles, column by column). A failing model ends the sum
// with what was added so far: ierr -1, ERRMES "FORESS" with the step's label and the line
// "     IENTER =" with the entry counter.
void FORESS(const StaticForceCall& call, std::int32_t IBDY, std::span<double> FORCE,
            std::span<float> STIFF, std::int32_t& ierr);

// The entry counter IENTER (0 at program start, counted modulo 10000).
std::int32_t foress_entries();

// The call the force-sum hook makes for one equilibrium step of body IBODY: mode 2, the pass
// flag NBDY, time ctx.time, DT ctx.h, ITER ctx.evaluation; the static arrays from the store
// (critical damping, drift records, 153 positioning flags, 672 scratch).
void static_force_sum(const EvaluationContext& ctx, std::int32_t IBODY, std::span<double> PARTS,
                      std::span<float> MATRIX, std::int32_t& ierr);

// The call of a static program's evaluation from the store: the static arrays as
// static_force_sum takes them (with the general lines' body forces, array 76, as GELIFO left
// them), the rest from the arguments.
StaticForceCall static_force_call(std::span<std::int32_t> IWA, std::int32_t MODE, std::int32_t PASS,
                                  double TIME, double DT, std::int32_t ITER, std::int32_t LPU);

// Puts static_force_sum into the force-sum hook (code 2) with the run's test-print table (kept
// by reference: the table must outlive the run).
void install_static_force_sum(std::int32_t NRPRI = 0, std::span<const std::string> PRINAM = {},
                              std::span<const std::int32_t> IPRAMT = {});

}  // namespace orva
