#include "lines/line_system_standins.h"

#include <algorithm>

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

void DP_CABLE_SOLVER(std::int32_t MODE, std::int32_t IOPT, std::int32_t I3, std::int32_t I4,
                     std::int32_t I5, std::int32_t I6, std::int32_t ISYS92, std::int32_t ISYS138,
                     std::int32_t NL, std::int32_t ISYS200, std::int32_t NHEAD,
                     std::int32_t ISYS199, std::int32_t NWIDTH, std::int32_t NBDY,
                     std::int32_t NATT, std::span<double> BSTATE, std::span<std::int32_t> IALLOC,
                     std::span<std::int32_t>, std::int32_t NIKBDY, std::span<std::int32_t>,
                     std::span<std::int32_t>, std::span<std::int32_t>, std::span<float>,
                     std::span<float>, std::span<float>, std::span<float>,
                     std::span<std::int32_t> KEYS, std::span<std::int32_t>, std::span<float>,
                     std::span<double>, std::span<std::int32_t>, std::span<float>,
                     std::span<float> FBODY, std::span<std::int32_t>, std::span<float>,
                     std::span<std::int32_t> ISPARE, std::int32_t lpu, std::int32_t& ierr) {
  if (NL <= 0) {
    const std::size_t n =
        std::min<std::size_t>(FBODY.size(), 6 * static_cast<std::size_t>(NBDY > 0 ? NBDY : 0));
    std::fill_n(FBODY.begin(), n, 0.0f);
    ierr = 0;
    return;
  }
  LineStandins& s = line_standins();
  LineStandins::CableSolverCall call;
  call.scalars = {MODE, IOPT,    I3,    I4,      I5,     I6,   ISYS92, ISYS138,
                  NL,   ISYS200, NHEAD, ISYS199, NWIDTH, NBDY, NATT};
  call.body_states.assign(BSTATE.begin(), BSTATE.end());
  std::copy_n(IALLOC.begin(), std::min<std::size_t>(2, IALLOC.size()), call.allocation.begin());
  call.nikbdy = NIKBDY;
  call.key_words = KEYS.size();
  std::copy_n(ISPARE.begin(), std::min<std::size_t>(4, ISPARE.size()), call.spare.begin());
  s.cable_solver_calls.push_back(std::move(call));
  if (!s.cable_solver_status) return option_not_yet_implemented("DP_CABLE_SOLVER", lpu, ierr);
  ierr = *s.cable_solver_status;
}

}  // namespace orva
