// The ends of a coupling between two bodies, which the coupling models of two-body kinds share:
// where each end sits (on its body, or at a coupling point), its global position and velocity,
// and the result record of the higher-numbered body, which takes what the lower-numbered
// body's call kept.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/views.h"
#include "stationkeeping/coupling_model.h"

namespace orva {

using CouplingVector = std::array<double, 3>;

struct CouplingEnd {
  std::int32_t body = 0;
  std::int32_t point = 0;         // its coupling point, 0 none
  View1<const std::int32_t> kpt;  // the point's integer record (point != 0)
  std::int32_t s = 0;             // first of the point's reals in RCPT
  CouplingVector local{};         // body axes
  CouplingVector arm{};           // body origin to the end, global axes
  CouplingVector pos{};           // global
  CouplingVector vel{};           // global
};

CouplingVector cross(const CouplingVector& a, const CouplingVector& b);

// The body-to-global matrix of body b (9 values, column by column).
std::span<const double> body_matrix(const CouplingModel& m, std::int32_t b);

// End j (1 or 2) of the coupling: on the body of KCPL word kBody1 + j - 1 at the local point of
// RCPL words local_word..+2; with WITH_POINTS and a coupling point in KCPL word kPoint1 + j - 1,
// that point's body and position. False when the point lies outside the point records.
bool coupling_end(const CouplingModel& m, std::int32_t j, std::int32_t local_word,
                  bool with_points, CouplingEnd& end);

// The end's arm, global position and (with VELOCITY) global velocity from its body's motion.
void place_end(const CouplingModel& m, CouplingEnd& end, bool velocity = true);

// Results 5-10 of the body at END for the global force F: F in body axes and its moment about
// the body origin.
void end_result(const CouplingModel& m, const CouplingEnd& end, CouplingVector f);

// The whole result record of the higher-numbered body: MAGNITUDE, the kept global force F and
// results 5-10 from it.
void kept_result(const CouplingModel& m, const CouplingEnd& end, double magnitude,
                 const CouplingVector& f);

}  // namespace orva
