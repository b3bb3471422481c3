/*
 * Computes the slowly varying drift loads of one body: the masked mean drift, and two damping
 * forms driven by the velocity between the body and the current. Both damping forms fetch the
 * surface current through one helper, which reports its own failure, so they simply return when it
 * gives false. Since ierr is written only on failure, a caller has to clear it beforehand.
 */
#include "forces/drift_force.h"

#include <array>
#include <cmath>
#include <string_view>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/units.h"
#include "base/views.h"
#include "fields/felkor.h"
#include "numerics/vector_helpers.h"

namespace orva {
namespace {

using I32 = std::int32_t;

// The current at the body's horizontal position at the surface; false after a reported failure.
bool surface_current(I32 icur, double time, const View1<const double>& state, float& uc, float& vc,
                     std::string_view name, I32 label, I32 LPU, I32& ierr) {
  // Zeroed before the switch is tested, so ICUR of 0 or less means still water without a query.
  uc = vc = 0.0f;
  if (icur <= 0) return true;
  float wc = 0.0f;
  I32 status = 0;
  FELKOR::GET_CURRENT(static_cast<float>(state(1)), static_cast<float>(state(2)), 0.0f,
                      static_cast<float>(time), uc, vc, wc, status);
  if (status >= 0) return true;
  FixedText err(80), hint(80);
  FELKOR::GET_FELKOR_ERROR(err, hint, status);
  write_line(LPU, " ");
  write_line(LPU, "     " + err.str());
  write_line(LPU, "     " + hint.str());
  ierr = -1;
  ERRMES(name, label, LPU, ierr);
  return false;
}

}  // namespace

void FOWA2(I32 METHOD, std::span<const I32> MASK, std::span<const float> F0,
           std::span<const float> DF, float PSI, float PSI0, std::span<double> D) {
  const View1 mask{MASK};
  const View1 f0{F0}, df{DF};
  const View1 d{D};
  for (I32 j = 1; j <= 6; ++j) {
    float x = 0.0f;
    if (mask(j) == 1) {
      x = f0(j);
      if (METHOD > 1) x += df(j) * (PSI - PSI0);
    }
    d(j) = x;
  }
}

void FOWADD(I32 ICUR, double TIME, std::span<const double> D, std::span<const double> STATE,
            float BETA, std::span<const float> C, std::span<float> B, I32 LPU, I32& ierr) {
  const View1 state{STATE};
  float uc = 0.0f, vc = 0.0f;
  if (!surface_current(ICUR, TIME, state, uc, vc, "FOWADD", 100, LPU, ierr)) return;
  // Without current, a body moving at 2 along BETA gives u = -2, so D1 = 100 and C1 = 0.1 yield B1
  // = -20.
  const float ur = uc - static_cast<float>(state(7));
  const float vr = vc - static_cast<float>(state(8));
  const float u = ur * std::cos(BETA) + vr * std::sin(BETA);
  const View1 d{D};
  const View1 c{C};
  const View1 b{B};
  for (I32 j = 1; j <= 6; ++j) b(j) = 0.0f;
  for (I32 j : {1, 2, 6}) b(j) = static_cast<float>(d(j)) * c(j) * u;
}

void FOWAD2(I32 ICUR, double TIME, std::span<const double> STATE, I32 MODE,
            std::span<const float> VR, std::span<const float> B, std::span<float> F,
            std::span<const double> R, I32 LPU, I32& ierr) {
  const View1 f{F};
  // Read before F is overwritten, since the final loop replaces all six values, F3 to F5 included.
  std::array<float, 3> load{f(1), f(2), f(6)};
  if (MODE == 1) {
    const View1 state{STATE};
    float uc = 0.0f, vc = 0.0f;
    if (!surface_current(ICUR, TIME, state, uc, vc, "FOWAD2", 150, LPU, ierr)) return;
    const float psi = static_cast<float>(state(6));
    const float cp = std::cos(psi), sp = std::sin(psi);
    const View1 vr{VR};
    // At a heading of 90 degrees a current (1, 0) becomes (0, -1) in body axes, so the sway entry
    // is vr(2) + 1.
    const std::array<float, 3> rel{vr(1) - (uc * cp + vc * sp), vr(2) - (vc * cp - uc * sp),
                                   vr(6)};
    const Matrix1<const float> b(B, 3, 3);
    for (I32 i = 1; i <= 3; ++i) {
      float s = 0.0f;
      for (I32 k = 1; k <= 3; ++k) s += b(i, k) * View1{rel}(k);
      View1{load}(i) = -s;
    }
  }
  // The third load is yaw and belongs in slot 6.
  std::array<double, 6> g{load[0], load[1], 0.0, 0.0, 0.0, load[2]};
  TTV6(g, R);
  for (I32 j = 1; j <= 6; ++j) f(j) = static_cast<float>(View1{g}(j));
}

}  // namespace orva
