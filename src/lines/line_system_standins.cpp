#include "lines/line_system_standins.h"

#include <algorithm>

#include "base/errmes.h"
#include "base/module_state.h"

namespace orva {
namespace {

void reset_line_standins() { line_standins() = LineStandins{}; }

// Copies a preset answer into an output; false (status -1) when the output has no room for it.
template <class T>
bool give(const std::vector<T>& answer, std::span<T> out, std::int32_t& ierr) {
  if (answer.size() > out.size()) {
    ierr = -1;
    return false;
  }
  std::copy(answer.begin(), answer.end(), out.begin());
  return true;
}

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

void ASM_NNOD(std::int32_t, std::int32_t, std::span<const std::int32_t>,
              std::span<const std::int32_t>, std::int32_t& NNOD, std::span<std::int32_t>,
              std::int32_t lpu, std::int32_t& ierr) {
  const LineStandins& s = line_standins();
  if (!s.nnod) return option_not_yet_implemented("ASM_NNOD", lpu, ierr);
  NNOD = *s.nnod;
  ierr = 0;
}

void ASM_MNPCLIN(std::int32_t, std::int32_t, std::span<const std::int32_t>,
                 std::span<const std::int32_t>, std::span<std::int32_t> MNPC,
                 std::span<std::int32_t> MPMNPC, std::int32_t& NNOD, std::int32_t,
                 std::span<std::int32_t> LNMAP, std::int32_t, std::int32_t, std::int32_t,
                 std::int32_t, std::int32_t lpu, std::int32_t& ierr) {
  const LineStandins& s = line_standins();
  if (!s.mnpc || !s.nnod) return option_not_yet_implemented("ASM_MNPCLIN", lpu, ierr);
  ierr = 0;
  if (!give(*s.mnpc, MNPC, ierr) || !give(s.mpmnpc, MPMNPC, ierr) ||
      !give(s.line_node_map, LNMAP, ierr))
    return;
  NNOD = *s.nnod;
}

void ASM_GLDDEF(std::span<const std::int32_t>, std::span<const std::int32_t>,
                std::span<const std::int32_t>, std::span<const std::int32_t>,
                std::span<const std::int32_t>, std::span<const std::int32_t>,
                std::span<const std::int32_t>, std::span<std::int32_t>, std::span<float>,
                std::span<double>, std::int32_t, std::int32_t, std::int32_t lpu,
                std::int32_t& ierr) {
  const LineStandins& s = line_standins();
  if (!s.glddef_status) return option_not_yet_implemented("ASM_GLDDEF", lpu, ierr);
  ierr = *s.glddef_status;
}

void GENICOR(std::int32_t, std::span<const std::int32_t>, std::span<const float>,
             std::span<const std::int32_t>, std::span<const std::int32_t>, std::span<double> X,
             std::int32_t lpu, std::int32_t& ierr) {
  const LineStandins& s = line_standins();
  if (!s.coordinates) return option_not_yet_implemented("GENICOR", lpu, ierr);
  ierr = 0;
  give(*s.coordinates, X, ierr);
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
