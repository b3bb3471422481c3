// What every coupling model receives from the coupling dispatcher FOCPL for one body at one
// evaluation: the coupling's records, the motion of every body, the coupling points, the run's
// switches, and the result record it fills.
//
// The result record (at least ten doubles): 1 the magnitude (tension, force, or for the moment
// coupling the absolute moment), 2-4 the force on the body in global axes, 5-7 the same in body
// axes, 8-10 its moment about the body origin in body axes (the moment coupling leaves 8-10 and
// returns its moment as 2-4 and 5-7).
#pragma once

#include <cstdint>
#include <span>

#include "base/views.h"
#include "runadmin/sysdb_couplings.h"

namespace orva {

struct CouplingModel {
  std::int32_t ibody = 0;  // the body being evaluated
  std::int32_t icpl = 0;   // the coupling number
  layout::RecordOf<sysdb::kcpl::kLayout, std::int32_t> kcpl;  // the coupling's integer record
  layout::RecordOf<sysdb::rcpl::words::kCommonLayout, double> rcpl;  // its real record: word 1
                                                                     // is RCPL(P), P = KCPL word 6
  // Every body's motion: 12 state values (position, Euler angles, velocities; 7-9 the global
  // translational velocity), 6 body-axis velocities (4-6 angular), 9 of the body-to-global
  // matrix, column by column.
  std::span<const double> state;
  std::span<const double> velloc;
  std::span<const double> gamma;
  // The force sum's own body-axis velocities of every body (the low-frequency motion), 6 each;
  // with wave-frequency motion they differ from `velloc`, which holds the total motion.
  std::span<const double> own_velloc;
  // The coupling points: NIKCPT integer words each, their reals in single precision.
  std::int32_t nikcpt = 0;
  View1<const std::int32_t> kcpt;
  View1<float> rcpt;
  double time = 0.0;
  double dt = 0.0;
  std::int32_t iter = 0;    // 0 (or less) in the evaluation that commits state
  std::int32_t module = 3;  // 2 static, 3 dynamic program
  std::int32_t store = 0;   // bit 0: this evaluation stores results
  std::int32_t cosim = 0;   // 1: objects with their export flag on are published
  std::int32_t visual = 0;  // 1: every object is published
  std::int32_t lpu = 0;
  std::span<double> result;
  // The work array with the system data base (the multiple wire reads its branch and the
  // other wires of the branch there).
  std::span<std::int32_t> iwa;
  // The force-component table, 6 x NSLOT doubles per body (the simple wire adds its forces on
  // guide holes to the coupling group of the guide bodies).
  std::int32_t nslot = 0;
  std::span<double> ftab;
};

}  // namespace orva
