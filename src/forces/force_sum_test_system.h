// Test and benchmark helper (header only; not part of any program): the store of the dynamic
// force sum (test_store::ForceSumStore) with the calls of the force sum itself. Bodies start upright
// at the origin (identity rotations), with every switch off; a test sets what it needs through
// the views.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "forces/force_sum.h"
#include "runadmin/run_views.h"
#include "runadmin/test_store_fixture.h"

namespace orva::force_test {

using I32 = std::int32_t;
using Channels = test_store::Channels;

class ForceSumSystem : public test_store::ForceSumStore {
 public:
  using ForceSumStore::ForceSumStore;

  // One evaluation as the dynamic core hands it to the force sum: the context and the run's
  // views, which a test may point at data of its own (drift records, heading sectors).
  struct Call {
    EvaluationContext ctx;
    RunViews views;
    // NSUB sub-steps of the time step.
    void sub_steps(I32 nsub) {
      ctx.nextra = nsub;
      ctx.dtsub = static_cast<double>(ctx.dt) / nsub;
    }
    // The context with its views, as FORES takes it.
    const EvaluationContext& context() {
      ctx.views = &views;
      return ctx;
    }
  };
  // A call for step ISTEP, sub-step K of one, slot IT.
  Call call(I32 istep = 1, I32 it = 1, I32 k = 1, I32 store = 1) {
    Call c;
    c.ctx.iwa = iwa();
    c.ctx.dt = 1.0f;
    c.sub_steps(1);
    c.ctx.substep = k;
    c.ctx.step = istep;
    c.ctx.block_index = it;
    c.ctx.time = istep - 1;
    c.ctx.store_flag = store;
    c.ctx.lpu = 6;
    c.views = make_run_views(iwa());
    return c;
  }
  // Every body in order, as the dynamic core calls them; FORCE 18 per body.
  void evaluate(Call c, std::vector<double>& force, I32& ierr) {
    force.assign(static_cast<std::size_t>(18 * nbdy_), 0.0);
    std::array<float, 36> amdhf{};
    for (I32 b = 1; b <= nbdy_ && ierr >= 0; ++b) {
      FORES(c.context(), b, std::span(force).subspan(static_cast<std::size_t>(18 * (b - 1)), 18),
            amdhf, ierr);
    }
  }
};

// The total motion of every body (STATOT, VELTOT, TRATOT) set to its low-frequency motion, as
// the motion prediction leaves it for bodies without wave-frequency motion.
inline void total_as_low_frequency(ForceSumSystem& sys) {
  const std::array<std::array<I32, 2>, 3> pairs = {{{dynarr::STATE, dynarr::STATOT},
                                                    {dynarr::VELLOC, dynarr::VELTOT},
                                                    {dynarr::BODTRA, dynarr::TRATOT}}};
  for (const auto& [from, to] : pairs) {
    const View1<double> a = sys.array<double>(from), b = sys.array<double>(to);
    std::copy(a.begin(), a.end(), b.begin());
  }
}

}  // namespace orva::force_test
