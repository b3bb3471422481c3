/*
 * Fills caller-owned arrays before and after a cable solve and keeps no state between calls; what
 * has to last from one step to the next, such as xprev, comes in as an argument. Node, element and
 * record numbers count from 1. CABLE_CURRENT and CABLE_RUNPARAM prepare the input of a solve,
 * while FEBODY runs on both sides of it: mode 1 writes a node position the solve starts from, mode
 * 2 reads the end forces it leaves. Only CABLE_CURRENT reports a failure.
 */
#include "lines/line_system_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "fields/felkor.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "runadmin/sysdb_turbines_lines.h"

namespace orva {
namespace {

namespace gl = sysdb::gline;

// Floor of the variable increment range; it takes effect once the largest count passes 10000.
constexpr float kSmallestIncrement = 1.0e-4f;
constexpr float kElementAccuracy = 1.0e-16f;
constexpr std::int32_t kMaximumNorm = 3;
constexpr std::int32_t kCorrectionNorm = 1;

}  // namespace

void CABLE_CURRENT(std::int32_t imode, std::int32_t irelv, float time, float dt,
                   std::int32_t iupd, std::int32_t icur, std::span<const double> x,
                   std::span<double> xprev, std::int32_t nnod, std::int32_t& LCUR,
                   std::int32_t& NCUR, std::span<float> zlev, std::span<float> ux,
                   std::span<float> uy, std::span<float> uz, std::int32_t iunit,
                   std::int32_t& ierr) {
  ierr = 0;
  const auto n = static_cast<std::size_t>(std::max(nnod, 0));
  // Cleared first because the paths without a current return early, and because the relative path
  // with icur below 1 subtracts the node velocity from these zeros.
  std::fill_n(zlev.begin(), n, 0.0f);
  std::fill_n(ux.begin(), n, 0.0f);
  std::fill_n(uy.begin(), n, 0.0f);
  std::fill_n(uz.begin(), n, 0.0f);
  if (imode == 0 || irelv == 0) {
    // The depth profile (label 1000).
    if (icur < 1) {
      LCUR = 0;
      NCUR = 0;
      return;
    }
    std::int32_t nlev = 0;
    std::int32_t st = 0;
    FELKOR::GET_NUMBEROF_ZLEVELS(nnod, nlev, st);
    if (st >= 0) {
      NCUR = std::max(nlev, 2);
      FELKOR::GET_PROFILE(time, 0.0f, 0.0f, NCUR, ux, uy, uz, zlev, st);
    }
    // Catches a failure of either field call: a failed level count skips the profile and arrives
    // here with its own status.
    if (st < 0) {
      ierr = -1;
      ERRMES("CABLE_CURRENT", 1000, iunit, ierr);
      return;
    }
    LCUR = 1;
    return;
  }
  // Set before the mode test and the node loop, so an unsupported mode pair and a failed lookup
  // both leave with zero rows reported.
  LCUR = 0;
  NCUR = 0;
  if (imode != 1 || irelv != 1) return;
  // The current relative to the moving nodes (label 2000).
  const View1<const double> xv(x);
  const View1<double> xp(xprev);
  const View1<float> u(ux), v(uy), w(uz);
  if (icur > 0) {
    for (std::int32_t k = 1; k <= nnod; ++k) {
      std::int32_t st = 0;
      FELKOR::GET_CURRENT(static_cast<float>(xv(3 * k - 2)), static_cast<float>(xv(3 * k - 1)),
                  static_cast<float>(xv(3 * k)), time, u(k), v(k), w(k), st);
      if (st < 0) {
        FixedText text(80), hint(80);
        FELKOR::GET_FELKOR_ERROR(text, hint, st);
        if (iunit >= 1) {
          write_line(iunit, "");
          write_line(iunit, Line().x(5).a(text.view()).str());
          write_line(iunit, Line().x(5).a(hint.view()).str());
        }
        ierr = -1;
        ERRMES("CABLE_CURRENT", 2000, iunit, ierr);
        return;
      }
    }
  }
  // dt must not be zero on this path. Coordinates are subtracted in double and only the result is
  // narrowed: a node going from 0.9 to 1.0 in 0.1 s without a current gets u = 0 - 0.1 / 0.1 = -1.
  const double step = dt;
  for (std::int32_t k = 1; k <= nnod; ++k) {
    u(k) = static_cast<float>(u(k) - (xv(3 * k - 2) - xp(3 * k - 2)) / step);
    v(k) = static_cast<float>(v(k) - (xv(3 * k - 1) - xp(3 * k - 1)) / step);
    w(k) = static_cast<float>(w(k) - (xv(3 * k) - xp(3 * k)) / step);
  }
  NCUR = nnod;
  LCUR = -1;
  // Copied only after the loop has used the old values. With iupd other than 1, a repeated call
  // measures the velocity from the same earlier position.
  if (iupd == 1 && nnod >= 1) std::copy_n(x.begin(), 3 * n, xprev.begin());
}

void CABLE_RUNPARAM(std::int32_t imode, std::int32_t ibot, std::span<const std::int32_t> irec,
                    std::span<const float> bottom, std::span<const float> tolpair,
                    std::span<float> rincr, std::span<std::int32_t> istage,
                    std::span<float> rstage, float& tolnor, float& acc, std::int32_t& inorm,
                    std::int32_t& icon, std::int32_t& iconst, float& rlfac0, float& rlfacf,
                    std::int32_t& maxlump) {
  const auto rec = layout::record_view(gl::kRecordLayout, View1<const std::int32_t>(irec));
  const auto tol = layout::record_view(gl::kToleranceLayout, View1<const float>(tolpair));
  const bool dynamic = imode != 0;
  const std::int32_t method = rec(dynamic ? gl::INCMET_DYN : gl::INCMET_STA);
  // A count below one (never written by the reader) counts as one, so no increment is infinite.
  const std::int32_t largest = std::max(rec(dynamic ? gl::MAXINC_DYN : gl::MAXINC_STA), 1);
  const std::int32_t smallest = std::max(rec(dynamic ? gl::MINNC_DYN : gl::MININC_STA), 1);
  const std::int32_t maxit = rec(gl::kIterationLimit);
  // For method 1 idiag is one less than the number of increments: 100 gives 99. A single increment
  // gives 0 and takes the variable branch below, though iconst stays 1.
  const std::int32_t idiag = method == 1 ? largest - 1 : 0;
  iconst = method == 1 ? 1 : 0;
  float ds = 0, dsmin = 0, dsmax = 0;
  if (idiag != 0) {
    ds = dsmin = dsmax = 1.0f / static_cast<float>(largest);
  } else {
    // The largest count gives the smallest step. Counts 100 and 5 give a range of 0.01 to 0.2 and
    // a start of max(0.01, 0.2 / 5) = 0.04.
    dsmin = std::max(1.0f / static_cast<float>(largest), kSmallestIncrement);
    dsmax = std::min(1.0f / static_cast<float>(smallest), 1.0f);
    ds = std::max(dsmin, dsmax / 5.0f);
  }
  for (std::size_t s = 0; s < 2; ++s) {
    const auto ints = layout::record_view(
        gl::kStageIntegerLayout,
        View1<std::int32_t>(istage.subspan(gl::kStageIntegerWords * s, gl::kStageIntegerWords)));
    ints(gl::MAXIT) = maxit;
    ints(gl::IDIAG) = idiag;
    ints(gl::INCMET) = method;
    const auto incr = layout::record_view(
        gl::kStageIncrementLayout,
        View1<float>(rincr.subspan(gl::kStageIncrementWords * s, gl::kStageIncrementWords)));
    incr(gl::kIncrementStart) = ds;
    incr(gl::kIncrementTolerance) = tol(gl::TOLINC);
    incr(gl::kIncrementMin) = dsmin;
    incr(gl::kIncrementMax) = dsmax;
    const auto ctrl = layout::record_view(
        gl::kStageControlLayout,
        View1<float>(rstage.subspan(gl::kStageControlWords * s, gl::kStageControlWords)));
    ctrl(gl::COFAC) = idiag >= 1 ? 1.0f : 0.0f;
    ctrl(gl::VAFAC) = 0.0f;
    ctrl(gl::IPRED) = 3.0f;
    ctrl(gl::PRED) = 0.0f;
    ctrl(gl::ASTIF) = -1.0f;
  }
  tolnor = tol(gl::TOLNOR);
  acc = kElementAccuracy;
  inorm = kMaximumNorm;
  icon = kCorrectionNorm;
  // Without a bottom these three outputs keep what the caller put in them, so it must set them
  // beforehand. lround takes halves away from zero.
  if (ibot > 0) {
    const auto b = layout::record_view(gl::kBottomLayout, View1<const float>(bottom));
    rlfac0 = b(gl::RLFAC0);
    rlfacf = b(gl::RLFACF);
    maxlump = static_cast<std::int32_t>(std::lround(b(gl::MAXLUMP)));
  }
}

void FEBODY(std::int32_t mode, std::span<const float> pos, std::span<const std::int32_t> iconn,
            std::span<float> rres, std::span<float> fbody, std::span<double> x,
            std::span<const double> fel, std::span<float> chan, std::int32_t /*iunit*/,
            std::int32_t& /*ierr*/) {
  const View1<const float> p(pos);
  const auto conn = layout::record_view(gl::kConnectionLayout, View1<const std::int32_t>(iconn));
  const auto res = layout::record_view(gl::kConnectionResultLayout, View1<float>(rres));
  std::array<float, 9> T{};
  TRAMAT(pos.subspan(3, 3), T);
  // The arm from the body's reference point to the line end, in body axes; both modes read it from
  // the result record.
  const std::array<float, 3> r{res.at(gl::kAttachmentPoint, 0), res.at(gl::kAttachmentPoint, 1),
                               res.at(gl::kAttachmentPoint, 2)};
  if (mode == 1) {
    std::array<float, 3> g{};
    TRGLOB(T, r, g);
    const View1<double> xv(x);
    const std::int32_t node = conn(gl::kConnectedNode);
    for (std::int32_t i = 1; i <= 3; ++i)
      xv(3 * (node - 1) + i) = static_cast<double>(p(i) + View1<const float>{std::span(g)}(i));
  } else if (mode == 2) {
    const View1<const double> fv(fel);
    // Each element has six values, three per end: element 2, end 1 is read from fel(7) to fel(9).
    const std::int32_t first =
        6 * (conn(gl::kConnectedElement) - 1) + 3 * (conn(gl::kConnectedEnd) - 1);
    std::array<float, 3> F{};
    const View1<float> Fv{std::span(F)};
    // The minus sign turns the force at the element's end into the opposite one acting on the
    // body.
    for (std::int32_t i = 1; i <= 3; ++i) Fv(i) = -static_cast<float>(fv(first + i));
    std::array<float, 3> f{};
    TRLOC(T, F, f);
    const std::array<float, 3> m{r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2],
                                 r[0] * f[1] - r[1] * f[0]};
    // A rotation keeps the length, so the global components serve as well as the body ones: (-300,
    // 400, 0) gives 500.
    const float tension = std::sqrt(F[0] * F[0] + F[1] * F[1] + F[2] * F[2]);
    const View1<float> c(chan), fb(fbody);
    const View1<const float> fl{std::span(std::as_const(f))}, ml{std::span(m)};
    const View1<const float> Fl{std::span(std::as_const(F))};
    res(gl::kEndTension) = tension;
    c(1) = tension;
    for (std::int32_t i = 1; i <= 3; ++i) {
      res.at(gl::kGlobalEndForce, i - 1) = Fl(i);
      res.at(gl::kBodyEndForce, i - 1) = fl(i);
      c(1 + i) = fl(i);
      c(4 + i) = ml(i);
      // Added, not set, so that several line ends can share one body; the caller has to clear
      // fbody before the first.
      fb(i) += fl(i);
      fb(3 + i) += ml(i);
    }
  }
}

}  // namespace orva
