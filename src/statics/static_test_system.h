// Test and benchmark helper (header only; not part of any program): the data base of rigid
// bodies of test_system::EquationSystem with the static program's work arrays, and a static force
// sum of constant forces and linear springs per freedom that applies the search's damping array.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "dynamics/equation_test_system.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/sysdb_system.h"

namespace orva::test_system {

// Per body the constant force F0 and the stiffness K of each freedom: F = F0 - K x - D v in body
// axes, D the damping array of the search (array kStaticDamping).
struct StaticSprings {
  std::vector<std::array<double, 6>> f0, k;
  std::int32_t calls = 0;
};
inline StaticSprings static_springs;

inline void static_spring_force_sum(const EvaluationContext& ctx, I32 ibody,
                                    std::span<double> parts, std::span<float>, I32&) {
  ++static_springs.calls;
  const View1<const double> state = sysdb::record(
      View1<const double>(dms::array_view<double>(ctx.iwa, dynarr::STATE)), ibody, 12);
  const View1<const double> vel = sysdb::record(
      View1<const double>(dms::array_view<double>(ctx.iwa, dynarr::VELLOC)), ibody, 6);
  const View1<const float> damping = sysdb::record(
      View1<const float>(dms::array_view<float>(ctx.iwa, dynarr::kStaticDamping)), ibody, 6);
  const View1<double> p(parts);
  const View1<const double> f0(View1{static_springs.f0}(ibody));
  const View1<const double> k(View1{static_springs.k}(ibody));
  for (I32 d = 1; d <= 6; ++d) {
    p(d) = f0(d);
    p(6 + d) = -k(d) * state(d);
    p(12 + d) = -static_cast<double>(damping(d)) * vel(d);
  }
}

class StaticSystem : public EquationSystem {
 public:
  using EquationSystem::EquationSystem;

  // The data base of BODIES and COUPLINGS, the static work arrays as the static program's storage
  // set-up defines them, and the spring force sum (no forces) in the hook.
  void build_static(const std::vector<BodySpec>& bodies, const std::vector<Coupling>& couplings,
                    I32& ierr) {
    lay_out_data_base(bodies, couplings, ierr);
    if (ierr < 0) return;
    const I32 n = static_cast<I32>(bodies.size());
    define<double>(dynarr::STATE, 12 * n, ierr);
    define<float>(dynarr::BODMAS, 108 * n, ierr);
    define<double>(dynarr::BODTRA, 9 * n, ierr);
    define<double>(dynarr::kRotationPairs, 18 * n, ierr);
    define<double>(dynarr::ACCGLB, 6 * n, ierr);
    define<double>(dynarr::VELLOC, 6 * n, ierr);
    define<double>(dynarr::VELTOT, 6 * n, ierr);
    define<float>(dynarr::kStaticDamping, 6 * n, ierr);
    define<float>(dynarr::kDriftRecords, 18 * n, ierr);
    define<double>(dynarr::STATOT, 12 * n, ierr);
    define<I32>(dynarr::kSimulationParameters, 25, ierr);
    define<I32>(dynarr::kIntegrationInts, 20, ierr);
    define<double>(dynarr::STATEW, 12 * n, ierr);
    define<double>(dynarr::TRAINT, 9 * n, ierr);
    define<I32>(dynarr::IAUXSY, n, ierr);
    define<float>(dynarr::kStaticScratch, n * (108 * n + 18), ierr);
    if (ierr < 0) return;
    layout::record_view(sysdb::isys::kLayout,
                        array<I32>(sysdb::ipdms::ISYS))(dynarr::isys::kDriftReference) = 1;
    static_springs = StaticSprings{};
    static_springs.f0.assign(bodies.size(), {});
    static_springs.k.assign(bodies.size(), {});
    force_sum_hooks().FORESS = static_spring_force_sum;
  }

  template <class T>
  View1<T> define_array(I32 number, I32 n, I32& ierr) {
    return define<T>(number, n, ierr);
  }
  View1<double> state() { return array<double>(dynarr::STATE); }
  View1<double> accglb() { return array<double>(dynarr::ACCGLB); }
  View1<double> velloc() { return array<double>(dynarr::VELLOC); }
  View1<float> posini() { return array<float>(sysdb::ipdms::POSINI); }
};

}  // namespace orva::test_system
