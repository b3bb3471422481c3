/*
 * Turns the flow met by a lift surface into a force and moment on its body. FOLSU adds up current,
 * own motion and slip stream in body axes and projects the sum onto the surface's axes. The flow
 * angle, counted from the surface's set angle, goes to DRAGFN, which interpolates three
 * coefficients in the table behind the fixed real words. Multiplied by the squared speed, they are
 * turned back to body axes, and the moment is taken to the body origin.
 */
#include "stationkeeping/lift_surface_force.h"

#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "fields/felkor.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/matrix_products.h"
#include "records/array_helpers.h"
#include "runadmin/sysdb_positioning.h"
#include "signal/interpolation.h"

namespace orva {

namespace {
using I32 = std::int32_t;
namespace kl = sysdb::klsu;
namespace rl = sysdb::rlsu;
}  // namespace

void DRAGFN(float ALPHA, I32 NC, I32 N, std::span<const float> TAB, I32 IMETH,
            std::span<float> C, std::span<float> WORK, I32 NWORK, I32 LPU, I32& ierr) {
  const View1<const float> tab(TAB);
  const View1<float> c(C);
  std::array<float, 1> x{ALPHA}, y{};
  std::int32_t label = 0;
  I32 status = 0;
  if (IMETH == 1) {
    // The status test comes before label changes, so after a failure label still names the column
    // at fault: 1102 for the second.
    for (I32 i = 1; i <= NC && status >= 0; ++i) {
      label = 1100 + i;
      I32 ichk = 0;
      // Column i follows the N angles and i - 1 earlier columns. With N = 5, column 2 is words 11
      // to 15.
      LININT(tab.span(N * i + 1, N), y, tab.span(1, N), x, N, 1, ichk, LPU, status);
      c(i) = y[0];
    }
  } else if (IMETH == 2) {
    // Both the stated and the real size must hold 2 N values. The negative status set here also
    // keeps the loop below from running.
    if (NWORK < 2 * N || static_cast<I32>(WORK.size()) < 2 * N) {
      if (LPU > 0) {
        write_line(LPU, "");
        write_line(LPU, "");
        write_line(LPU, Line().x(1).a("*** ERROR, Dimension of help array is ").i(NWORK, 6)
                            .a(" required ").i(2 * N, 6).str());
      }
      status = -1;
      label = 2000;
    }
    for (I32 i = 1; i <= NC && status >= 0; ++i) {
      label = 2100 + i;
      float ypp1 = 0.0f, yppn = 0.0f;
      std::array<float, 2> dy{};
      SPLIN3(N, N, tab.span(1, N), tab.span(N * i + 1, N), WORK.first(static_cast<std::size_t>(2 * N)),
             ypp1, yppn, 2, 0.0f, 0.0f, -1, 1, 1, x, y, dy, LPU, status);
      c(i) = y[0];
    }
  } else {
    status = -1;
    label = 3000;
  }
  // ierr is written only on failure, so the caller must set it beforehand, as FOLSU does with its
  // own status.
  if (status < 0) {
    ierr = -1;
    ERRMES("DRAGFN", label, LPU, ierr);
  }
}

void FOLSU(I32 ICUR, float TIME, std::span<const double> GAMMA, std::span<const I32> KLSU,
           std::span<const float> RLSU, I32 NIRLSU, std::span<const float> VSLIP,
           std::span<const double> POS, std::span<const double> VEL, I32 NWORK,
           std::span<float> WORK, std::span<double> F, I32 LPU, I32& ierr) {
  const auto k = layout::record_view(kl::kLayout, View1<const I32>(KLSU));
  const auto r = layout::record_view(rl::kLayout, View1<const float>(RLSU));
  const View1<const double> pos(POS), vel(VEL);
  // The result is cleared first and filled only at the very end, so an early return leaves zero
  // force and moment.
  std::fill(F.begin(), F.end(), 0.0);
  std::array<float, 9> t{};
  for (I32 i = 1; i <= 9; ++i) View1{t}(i) = static_cast<float>(View1{GAMMA}(i));
  const std::span<const float> rs = r.span(rl::XP1, 3);
  // The surface point in global axes.
  std::array<float, 3> xs{};
  TRGLOB(t, rs, xs);
  for (I32 i = 1; i <= 3; ++i) View1{xs}(i) += static_cast<float>(pos(i));

  std::array<float, 3> uc{};
  if (ICUR >= 1) {
    std::array<float, 3> g{};
    I32 status = 0;
    FELKOR::GET_CURRENT(xs[0], xs[1], xs[2], TIME, g[0], g[1], g[2], status);
    if (status < 0) {
      FixedText err(80), hint(80);
      FELKOR::GET_FELKOR_ERROR(err, hint, status);
      if (LPU > 0) {
        write_line(LPU, "");
        write_line(LPU, "     " + err.str());
        write_line(LPU, "     " + hint.str());
      }
      ierr = -1;
      return ERRMES("FOLSU", 100, LPU, ierr);
    }
    // The current arrives in global axes and is turned to body axes before its factor, so it can
    // be added to the other velocities.
    TRLOC(t, g, uc);
    for (float& v : uc) v *= r(rl::CURFAC);
  }
  // The surface point's own velocity in body axes.
  const std::array<float, 3> vb{static_cast<float>(vel(1)), static_cast<float>(vel(2)),
                                static_cast<float>(vel(3))};
  const std::array<float, 3> om{static_cast<float>(vel(4)), static_cast<float>(vel(5)),
                                static_cast<float>(vel(6))};
  std::array<float, 3> up{};
  // Rotation adds the cross product of angular velocity and lever arm to the body's own velocity.
  CRSPRD(om, rs, up);
  const View1<const float> slip(VSLIP);
  std::array<float, 3> u{};
  for (I32 i = 1; i <= 3; ++i) {
    // This is the flow relative to the surface, hence the minus before its motion. A factor of
    // zero takes that contribution out.
    View1{u}(i) = View1{uc}(i) - r(rl::VESFAC) * (View1{vb}(i) + View1{up}(i)) +
                  r(rl::THRFAC) * slip(i);
  }
  // Into surface axes: its axes are the columns of the surface-to-body matrix.
  const Matrix1<const float> axes(r.span(rl::kXAxis, 9), 3, 3);
  std::array<float, 3> us{};
  for (I32 j = 1; j <= 3; ++j) {
    float s = 0.0f;
    // Summing over i multiplies by the transpose, which undoes the surface-to-body turn only if
    // the three axes are unit vectors at right angles.
    for (I32 i = 1; i <= 3; ++i) s += axes(i, j) * View1{u}(i);
    View1{us}(j) = s;
  }
  const float delta = r(rl::ANGLSU);
  float alpha = std::fmod(ARCTAN(us[1], us[0]), kTwoPiF) - delta;
  // Flow at 10 degrees on a surface set at 30 gives -20, which becomes 340 for the table lookup.
  if (alpha < 0.0f) alpha += kTwoPiF;
  const float v2 = us[0] * us[0] + us[1] * us[1];

  const I32 n = k(kl::kDirections);
  std::array<float, 3> c{};
  I32 status = 0;
  // The 4 n words are n angles and three columns of n coefficients.
  DRAGFN(alpha, 3, n, r.words().span(NIRLSU + 1, 4 * n), k(kl::kInterpolation), c, WORK, NWORK, LPU,
         status);
  if (status < 0) {
    ierr = -1;
    return ERRMES("FOLSU", 500, LPU, ierr);
  }
  const float cd = std::cos(delta), sd = std::sin(delta);
  // The vertical drag takes the surface's own coefficient in its z direction.
  const std::array<float, 3> fs{c[0] * v2 * cd - c[1] * v2 * sd, c[0] * v2 * sd + c[1] * v2 * cd,
                                r(rl::ZDRAG) * us[2] * std::abs(us[2])};
  std::array<float, 3> fb{}, mb{}, arm{};
  TRGLOB(r.span(rl::kXAxis, 9), fs, fb);
  const std::array<float, 3> ms{0.0f, 0.0f, c[2] * v2};
  TRGLOB(r.span(rl::kXAxis, 9), ms, mb);
  // The force acts at the surface point, so its moment about the body origin is added to the
  // surface's own moment below.
  CRSPRD(rs, fb, arm);
  const View1<double> f(F);
  for (I32 i = 1; i <= 3; ++i) {
    f(i) = View1{fb}(i);
    f(i + 3) = View1{mb}(i) + View1{arm}(i);
  }
}

}  // namespace orva
