// The lifting-line coupling (kind 7): an elastic line with weight, axial damping and current
// drag on its submerged part between two bodies, say a crane tip and a hanging load. Either end
// may sit on a coupling point whose winch, tensioner or heave compensator changes the length of
// line in use.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/views.h"
#include "stationkeeping/coupling_model.h"

namespace orva {

// One end of a line: position, velocity and acceleration, global axes.
struct LineEnd {
  std::array<double, 3> x{}, v{}, a{};
};

// The line between ends A and B with the length S in use. RCPL is the coupling's real record
// from its first word (properties as read; the damping state in words 27-29 is kept here);
// ISTART (KCPL word 22) is 0 until the first call. ICUR >= 1: the current at each submerged
// element's mid-point from the current field; NEL elements share the submerged length. TR is
// the period that bounds how deep the drag reaches. Out: FA and FB, the force on each end's body
// (its magnitude, then three global components). A failing current query: two message lines,
// ierr -1 and ERRMES "LIFTL" label 1010.
void LIFTL(const LineEnd& A, const LineEnd& B, std::int32_t ICUR, std::int32_t& ISTART,
           std::int32_t NEL,
           layout::RecordOf<sysdb::rcpl::words::line::kModelLayout, double> RCPL, double TIME, double GRAV, double RHOW, double TR,
           double S, std::span<double, 4> FA, std::span<double, 4> FB, std::int32_t LPU,
           std::int32_t& ierr);

// The coupling's force on body m.ibody. The line is computed in the call for the lower-numbered
// body, which keeps both end forces in RCPL words 9-16; the other body's call returns its end's.
// An end not yet connected (KCPL words 27, 28: 0 loose, 1 waiting, 2 connected) gives no force;
// a waiting end connects once the ends are within the length in use. Failures: ierr -1 and
// ERRMES "FOCPL7" (100 wrong kind, 110 both ends on one body, 200 two heave compensators, 210 a
// compensator at the lower end, 300 ends too close in height, 500 the line model, 1000 the
// publication), the three texts first.
void FOCPL7(const CouplingModel& m, std::int32_t& ierr);

}  // namespace orva
