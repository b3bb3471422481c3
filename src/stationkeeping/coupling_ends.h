// What the coupling models share: their opening (the result record cleared, the coupling's
// records, its failure mode and the failure report) and, for the two-body kinds, the ends of
// the coupling: where each end sits (on its body, or at a coupling point), its global position
// and velocity, and the result record of the higher-numbered body, which takes what the
// lower-numbered body's call kept.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/views.h"
#include "stationkeeping/coupling_model.h"

namespace orva {

using CouplingVector = std::array<double, 3>;

// The opening of a coupling model's call: the result record cleared, the coupling's records,
// and the report of a failure under the model's name.
struct CouplingStart {
  CouplingStart(const CouplingModel& model, std::string_view name, std::int32_t& status);

  // Status -1 and ERRMES under the model's name with LABEL.
  void fail(std::int32_t label) const;
  // The coupling is of kind TYPE; otherwise false after the report with LABEL.
  bool of_kind(std::int32_t type, std::int32_t label) const;
  // The failure mode: 0 none, kBreaks, kActivates.
  std::int32_t mode() const;
  // Broken for good: it carries nothing for the rest of the run.
  bool broken() const;
  // Failure mode kActivates before the coupling's activation time.
  bool before_activation() const;
  // The dynamic program publishes the coupling to the co-simulation: its export flag on in a
  // linked run, or every object published; STORING: only in an evaluation that stores.
  bool published(bool storing) const;
  // The coupling's co-simulation object; below 0 after "option not yet implemented" and the
  // report with LABEL.
  std::int32_t object(std::int32_t label) const;

  static constexpr std::int32_t kBreaks = 1;     // fails for good above its strength
  static constexpr std::int32_t kActivates = 2;  // acts only once activated

  const CouplingModel& m;
  View1<double> res;        // the result record
  layout::RecordOf<sysdb::kcpl::kLayout, std::int32_t> k;  // KCPL
  layout::RecordOf<sysdb::rcpl::words::kCommonLayout, double> r;  // RCPL
  std::string_view name;
  std::int32_t& ierr;
};

struct CouplingEnd {
  std::int32_t body = 0;
  std::int32_t point = 0;         // its coupling point, 0 none
  layout::RecordOf<sysdb::kcpt::kLayout, const std::int32_t> kpt;  // the point's integer record
                                                                   // (point != 0)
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
bool coupling_end(const CouplingModel& m, std::int32_t j,
                  layout::word_t<sysdb::rcpl::words::kCommonLayout> local_word,
                  bool with_points, CouplingEnd& end);

// Ends 1 and 2 by coupling_end, their local points at RCPL words LOCAL1 and LOCAL2; false as
// soon as one lies outside the point records.
bool coupling_ends(const CouplingModel& m, layout::word_t<sysdb::rcpl::words::kCommonLayout> local1,
                   layout::word_t<sysdb::rcpl::words::kCommonLayout> local2,
                   bool with_points, std::array<CouplingEnd, 2>& ends);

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
