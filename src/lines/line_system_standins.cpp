/*
 * Counts each call of CHARL2, then answers with the status preset in line_standins or, without
 * one, refuses through option_not_yet_implemented. The records, profile and position passed in are
 * neither read nor written.
 */
#include "lines/line_system_standins.h"

#include "base/errmes.h"
#include "base/module_state.h"

namespace orva {
namespace {

void reset_line_standins() { line_standins() = LineStandins{}; }

}  // namespace

LineStandins& line_standins() { return module_instance<LineStandins>(reset_line_standins); }

void CHARL2(std::span<std::int32_t>, std::span<float>, std::span<float>, std::span<const float>,
            float, std::int32_t, std::int32_t, std::int32_t lpu, std::int32_t& ierr) {
  LineStandins& s = line_standins();
  ++s.charl2_calls;
  if (s.charl2_status) {
    ierr = *s.charl2_status;
    return;
  }
  option_not_yet_implemented("CHARL2", lpu, ierr);
}

}  // namespace orva
