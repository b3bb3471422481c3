/*
 * Computes the wind velocity at a point and turns a wind velocity into a six-component force on a
 * body. GETWIND_RG takes the velocity from the wind field or builds it from a mean speed or stored
 * gusts along and across the wind direction, then rotates it to global axes. FOWIFO works from the
 * speed and heading-relative angle of the velocity it is given. Both zero their output first and
 * set ierr only on failure, so a success leaves an earlier error code standing.
 */
#include "forces/wind_force.h"

#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/units.h"
#include "base/views.h"
#include "bodysystem/body_system.h"
#include "fields/lutrava.h"
#include "forces/current_force.h"
#include "records/array_helpers.h"
#include "records/print_helpers.h"
#include "runadmin/result_buffers.h"

namespace orva {

using I32 = std::int32_t;

void GETWIND_RG(I32 IBODY, double TIME, std::span<const double> POINT, I32 MODEL, I32 METHOD,
                const WindChannels& CH, I32 ISTORE, float Z, std::span<const float> WSTATE,
                std::span<float> VEL, I32 LPU, I32& ierr) {
  const View1 vel{VEL};
  for (I32 j = 1; j <= 3; ++j) vel(j) = 0.0f;
  const View1 ws{WSTATE};
  const float c = std::cos(ws(1)), s = std::sin(ws(1));
  std::array<float, 2> axes{};
  if (MODEL >= 10) {
    std::array<float, 3> v{};
    const View1 point{POINT};
    const std::array<double, 3> pos{point(1), point(2), point(3)};
    I32 status = 0;
    LUTRAVA_GET_WIND(TIME, pos, v, status);
    if (status < 0) {
      ierr = -1;
      ERRMES("GETWIND_RG", 100, LPU, ierr);
      return;
    }
    for (I32 j = 1; j <= 3; ++j) vel(j) = View1{v}(j);
    // Only bit 0 counts: ISTORE 3 stores, 2 does not. The components are turned into along-wind
    // and cross-wind axes, the inverse of the rotation that ends this function.
    if ((ISTORE & 1) != 0 && CH.n > 0) {
      axes = {c * v[0] + s * v[1], c * v[1] - s * v[0]};
      IOBUFF(1, axes, CH.n, CH.codes, ChannelGroup::kWindVelocity, IBODY, CH.slot, CH.nblk,
             CH.ichan, CH.icomp, CH.ngrp, CH.buffer);
    }
    return;
  }
  const float zref = ws(2), alpha = ws(3), mean = ws(4);
  // A reference height below 0.1 switches the profile off, which also avoids dividing by zero.
  // With Z 40, zref 10 and alpha 0.5 the factor is 2.
  const float f = zref < 0.1f ? 1.0f : std::pow(Z / zref, alpha);
  if (METHOD == 1) {
    axes = {f * mean, 0.0f};
  } else if (CH.n > 0) {
    // Without channels this read is skipped and the wind stays zero.
    IOBUFF(2, axes, CH.n, CH.codes, ChannelGroup::kWindVelocity, IBODY, CH.slot, CH.nblk, CH.ichan,
           CH.icomp, CH.ngrp, CH.buffer);
    axes = {axes[0] * f, axes[1] * f};
  }
  vel(1) = axes[0] * c - axes[1] * s;
  vel(2) = axes[0] * s + axes[1] * c;
}

void FOWIFO(I32 IBODY, std::span<const float> VEL, I32 NDIR, std::span<const float> TABLE,
            I32 IFORM, std::span<const double> STATEW, std::span<const I32> METHOD,
            std::span<float> WORK, I32 NWORK, std::span<float> F, I32 LPU, I32& ierr) {
  const View1 f{F};
  for (I32 j = 1; j <= 6; ++j) f(j) = 0.0f;
  const View1 vel{VEL};
  const View1 state{STATEW};
  const View1 method{METHOD};
  float u = vel(1), v = vel(2);
  if (method(1) == 3) {
    u -= static_cast<float>(state(7));
    v -= static_cast<float>(state(8));
  }
  const float beta = ARCTAN(v, u);
  const float speed = std::sqrt(u * u + v * v);
  const float two_pi = 2.0f * RAD(180.0f);
  float psi = std::fmod(beta - static_cast<float>(state(6)), two_pi);
  // fmod keeps the sign of its first argument: beta 0.5 at heading 1.0 gives -0.5, shifted here to
  // about 5.78.
  if (psi < 0.0f) psi += two_pi;
  if (IFORM == 0) {
    I32 status = 0;
    DRAGFO(psi, speed, NDIR, TABLE, method(2), 2, F, WORK, NWORK, LPU, status);
    if (status < 0) {
      ierr = -1;
      ERRMES("FOWIFO", 500, LPU, ierr);
    }
    return;
  }
  if (IFORM == 1) {
    KVORLIN_ENTITY_BODY& body = KVORLIN_NEWORVA_MODULE::bodySystem().body(IBODY);
    body.SETPOSITION({state(1), state(2), state(3), state(4), state(5), state(6)});
    Force6 force{};
    body.GET_WINDFORCE_STATIC(psi, speed, force);
    for (I32 j = 1; j <= 6; ++j) f(j) = static_cast<float>(View1{force}(j));
    return;
  }
  // Reached for any IFORM other than 0 or 1, with F still zero.
  write_line(LPU, "");
  write_line(LPU, " *** ERROR, ILLEGAL VALUE OF WIND COEFFICIENT FORMAT");
  ierr = -1;
  ERRMES("FOWIFO", 500, LPU, ierr);
}

}  // namespace orva
