// The coupling dispatcher FOCPL, which the force sums call for every coupling of a body, and the
// moment coupling FOCP10 (a nonlinear rotational spring and damper about an axis of the first
// body).
//
// A coupling between two bodies is visited once for each of them in one evaluation, the
// lower-numbered body first. The fixed-elongation and moment couplings are computed in the call
// for the lower-numbered body, which keeps the other body's share in the coupling's real record;
// the call for the higher-numbered body returns that share. The callers therefore evaluate the
// bodies of one evaluation in increasing body number.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "stationkeeping/coupling_model.h"

namespace orva {

// What one evaluation hands to every coupling.
struct CouplingCall {
  std::span<std::int32_t> iwa;  // the work array with the system data base
  std::int32_t iter = 0;        // 0 commits state
  double time = 0.0;
  double dt = 0.0;
  std::int32_t module = 3;  // 2 static, 3 dynamic
  std::int32_t store = 0;   // bit 0: this evaluation stores (and publishes) results
  std::int32_t cosim = 0;   // co-simulation export switch
  std::int32_t visual = 0;  // visualisation switch
  std::int32_t lpu = 0;
  // The force sum's own body-axis velocities (6 per body), when the motion handed to FOCPL is
  // another state set (the total motion); empty: the VELLOC handed to FOCPL.
  std::span<const double> own_velloc;
};

// The force of coupling ICPL on body IBODY: RESULT (at least 12 doubles; see coupling_model.h,
// the fender coupling adds values 11 and 12), its components added to group 18 of the body's
// row of the force-component table FTAB (6 x NSLOT doubles per body) and, with at least one
// generic external control system, to the coupling's values of the coupling measurement array.
// IPRI positive: the coupling's identifier in CHID. STATE, VELLOC and GAMMA hold every body's
// state, body-axis velocities and transformation matrix: the dynamic force sum hands the total
// motion (the low-frequency motion plus any wave-frequency motion). A coupling type outside
// 1..10, or a failing model, gives ierr -1 with a report under "FOCPL ".
void FOCPL(const CouplingCall& call, std::int32_t IBODY, std::int32_t ICPL,
           std::span<const double> STATE, std::span<const double> VELLOC,
           std::span<const double> GAMMA, std::span<double> RESULT, std::int32_t NSLOT,
           std::span<double> FTAB, std::int32_t IPRI, std::string& CHID, std::int32_t& ierr);

// The moment coupling for body m.ibody. Its state moves on only in committing evaluations
// (m.iter <= 0) and in the call for the lower-numbered body; every other call returns the
// moment of the last update. No failure path.
void FOCP10(const CouplingModel& m);

}  // namespace orva
