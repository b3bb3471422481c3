/*
 * MUWIFO turns a trial position of the branch point into wire lengths, directions and tensions and
 * sums the pull. It reads the damping state from the coupling records without changing it, so a
 * solver can try many points within one time step and store the state once at the end.
 */
#include "stationkeeping/multi_wire.h"

#include <cmath>

#include "base/views.h"
#include "runadmin/sysdb_couplings.h"

namespace orva {

using I32 = std::int32_t;

void MUWIFO(I32 NW, std::span<const I32> KBRA, I32 NIKCPL, std::span<const I32> KCPL,
            std::span<const double> RCPL, std::span<const I32> SKIP, std::span<const float> X,
            std::span<const float> P, std::span<const float> K, std::span<const float> L,
            double TIME, std::span<float> R, float& TMAX, I32& NTAUT, std::span<float> S,
            std::span<float> U, std::span<float> T, float& RABS) {
  const View1<float> r(R), s(S), u(U), t(T);
  const View1<const float> x(X), p(P), k(K), l(L);
  const auto kbra = layout::record_view(sysdb::kbra::kLayout, View1<const I32>(KBRA));
  const View1<const I32> kcpl(KCPL), skip(SKIP);
  const View1<const double> rcpl(RCPL);
  r(1) = r(2) = r(3) = 0.0f;
  TMAX = 0.0f;
  NTAUT = 0;
  RABS = 0.0f;
  // Words of a wire's reals, from 1 at its first: the damping coefficient and the time,
  // elongation and force of its last damping update.
  constexpr I32 kDamping = 11, kTime = 15, kElongation = 16, kForce = 17;
  for (I32 i = 1; i <= NW; ++i) {
    const auto unit_up = [&] {
      u(3 * i - 2) = 0.0f;
      u(3 * i - 1) = 0.0f;
      u(3 * i) = 1.0f;
    };
    t(i) = 0.0f;
    if (skip(i) != 0) {
      s(i) = 0.0f;
      unit_up();
      continue;
    }
    float v[3];
    float len2 = 0.0f;
    for (I32 j = 1; j <= 3; ++j) {
      View1{std::span(v)}(j) = x(j) - p(3 * (i - 1) + j);
      len2 += View1{std::span(v)}(j) * View1{std::span(v)}(j);
    }
    const float len = std::sqrt(len2);
    s(i) = len;
    if (len == 0.0f) {
      unit_up();
      continue;
    }
    for (I32 j = 1; j <= 3; ++j) u(3 * (i - 1) + j) = View1{std::span(v)}(j) / len;
    const float te = k(i) * (len - l(i));
    float b = 0.0f;
    // Damping acts only on a wire clearly in tension. For a time later than the last update it
    // follows the elongation rate: coefficient 1000, L = 10 and an elongation grown from 0.10 to
    // 0.15 in 0.5 give 1000 × 0.05 / (10 × 0.5) = 10. At the same time the interval would be zero,
    // so the stored force is used again.
    if (te > 1.0f) {
      const auto c =
          sysdb::record(sysdb::kcpl::kLayout, kcpl, kbra.at(sysdb::kbra::kFirstWire, i - 1), NIKCPL);
      const View1<const double> w = rcpl.from(c(sysdb::kcpl::kRealStart));
      const double tr = w(kTime);
      if (TIME > tr) {
        if (l(i) != 0.0f) {
          b = static_cast<float>(w(kDamping) * (len - l(i) - w(kElongation)) /
                                 (l(i) * (TIME - tr)));
        }
      } else {
        b = static_cast<float>(w(kForce));
      }
    }
    const float tension = te + b;
    // A fast shortening can make the damping outweigh the elastic part; the wire then counts as
    // slack, with T left at 0.
    if (tension < 0.0f) continue;
    t(i) = tension;
    ++NTAUT;
    if (tension > TMAX) TMAX = tension;
    for (I32 j = 1; j <= 3; ++j) r(j) -= tension * u(3 * (i - 1) + j);
  }
  RABS = std::sqrt(r(1) * r(1) + r(2) * r(2) + r(3) * r(3));
}

}  // namespace orva
