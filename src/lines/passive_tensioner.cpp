#include "lines/passive_tensioner.h"

#include <algorithm>

#include "base/errmes.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"

namespace orva {
namespace {

void reset_ptcha1_stand_in() { ptcha1_stand_in() = Ptcha1StandIn{}; }

}  // namespace

Ptcha1StandIn& ptcha1_stand_in() { return module_instance<Ptcha1StandIn>(reset_ptcha1_stand_in); }

void PTCHA1(std::int32_t n, std::span<const double> dist0, std::span<const double> force0,
            std::span<const double> damp0, float& PT_F, float& PT_K, float& STROKE,
            std::int32_t ntab, std::span<double> dist, std::span<double> force,
            std::span<double> damp, std::span<double> stroke, [[maybe_unused]] std::int32_t NRPRI,
            [[maybe_unused]] std::span<const std::string> PRINAM,
            [[maybe_unused]] std::span<const std::int32_t> IPRAMT, std::int32_t lpu,
            std::int32_t& ierr) {
  Ptcha1StandIn& state = ptcha1_stand_in();
  state.calls.push_back(
      {n, dist0, force0, damp0, PT_F, PT_K, STROKE, ntab, dist, force, damp, stroke, lpu});
  if (!state.answer) {
    option_not_yet_implemented("PTCHA1", lpu, ierr);
    return;
  }
  const std::span<double> out[4] = {dist, force, damp, stroke};
  for (int t = 0; t < 4; ++t) {
    const std::size_t m = std::min(out[t].size(), state.tables[t].size());
    std::copy_n(state.tables[t].begin(), m, out[t].begin());
  }
  ierr = *state.answer;
}

}  // namespace orva
