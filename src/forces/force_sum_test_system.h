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
#include "runadmin/test_store_fixture.h"

namespace orva::force_test {

using I32 = std::int32_t;
using Channels = test_store::Channels;

class ForceSumSystem : public test_store::ForceSumStore {
 public:
  using ForceSumStore::ForceSumStore;

  // A call for step ISTEP, sub-step K of one, slot IT.
  ForceSumCall call(I32 istep = 1, I32 it = 1, I32 k = 1, I32 store = 1) {
    ForceSumCall c;
    c.iwa = iwa();
    c.dt = 1.0;
    c.nsub = 1;
    c.k = k;
    c.istep = istep;
    c.it = it;
    c.time = istep - 1;
    c.store = store;
    c.lpu = 6;
    return c;
  }
  // Every body in order, as the dynamic core calls them; FORCE 18 per body.
  void evaluate(const ForceSumCall& c, std::vector<double>& force, I32& ierr) {
    force.assign(static_cast<std::size_t>(18 * nbdy_), 0.0);
    std::array<float, 36> amdhf{};
    for (I32 b = 1; b <= nbdy_ && ierr >= 0; ++b) {
      FORES(c, b, std::span(force).subspan(static_cast<std::size_t>(18 * (b - 1)), 18), amdhf,
            ierr);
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
