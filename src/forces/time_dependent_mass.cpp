/*
 * Moves each tabulated mass to the requested time, turns it into a 6 x 6 contribution about the
 * body origin, and later turns the same stored state into weight. TDMASS drives the sequence per
 * entry: update_mass, then for tanks GETCOG, then CAMASS; ballast entries go to the body object
 * instead. The running mass, its time stamp, the interval cache and the liquid centre live in the
 * caller's KTDM and RTDM tables, so calls depend on the ones before. FOTDM only reads that state,
 * so it must follow TDMASS for the same step.
 */
#include "forces/time_dependent_mass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "bodysystem/body_system.h"
#include "lines/interpolation.h"
#include "numerics/array_numerics.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/matrix_products.h"
#include "numerics/vector_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/sysdb_body.h"
#include "tanks/tank_entry.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace kt = sysdb::ktdm;
namespace rt = sysdb::rtdm;
namespace kb = sysdb::kbdy;
namespace mr = mass_record;
namespace bs = body_state;

using Ktdm = layout::RecordOf<kt::kLayout, I32>;
using Rtdm = layout::RecordOf<rt::kLayout, double>;
using ConstKtdm = layout::RecordOf<kt::kLayout, const I32>;
using ConstRtdm = layout::RecordOf<rt::kLayout, const double>;

// The entry's table: N time values, then N rates; the current mass moved to TIME.
// False when the time lies before the first time value.
bool update_mass(Ktdm k, Rtdm r, double time) {
  // This word holds the time of the previous update. The early return keeps repeated evaluations
  // within one time step from filling twice.
  const double last = r(rt::kZero);
  if (time == last) return true;
  const I32 n = k(kt::NTTDM);
  double d = 0.0;
  if (n == 1) {
    // A single rate holds for any time, even before its own time value, so neither the table
    // search nor the interval cache is used.
    d = r(rt::rate_word(1, n)) * (time - last);
  } else {
    // Tables of up to 64 times stay on the stack; longer ones go to the vector. The values are
    // copied because LOCATE searches in single precision, while the integration below keeps the
    // doubles.
    std::array<float, 64> small{};
    std::vector<float> large;
    std::span<float> times = small;
    if (n > static_cast<I32>(small.size())) {
      large.resize(static_cast<std::size_t>(n));
      times = large;
    }
    for (I32 i = 1; i <= n; ++i) View1{times}(i) = static_cast<float>(r(rt::time_word(i)));
    I32 j = 0;
    LOCATE(times, n, static_cast<float>(time), j);
    // Nothing has been written yet, so a failed update leaves mass, time stamp and cache as they
    // were.
    if (j < 1) return false;
    // The interval cache (0 after a clip): one boundary is accounted for per update.
    const I32 c = k(kt::kTankOne);
    // The cached interval lies behind the new one: its rate runs up to the start of interval j,
    // and rate j from there. With times 0, 10, 20 and rates 1, 2, -1, going from 4 to 12 gives 1 *
    // 6 + 2 * 2 = 10. After a clip the cache is 0, so the first part drops out and rate j counts
    // from the start of its interval, not from the last update.
    if (c < j) {
      const double rc = c >= 1 ? r(rt::rate_word(c, n)) : 0.0;
      const double tj = r(rt::time_word(j));
      d = rc * (tj - last) + r(rt::rate_word(j, n)) * (time - tj);
    } else {
      // Same interval, or a step back in time: the difference may be negative and then takes mass
      // away again.
      d = r(rt::rate_word(j, n)) * (time - last);
    }
    k(kt::kTankOne) = j;
  }
  // The rates are volumes per time, hence the density. Despite its name, kInitialMass is the
  // running mass: it is overwritten below at each update.
  double m = r(rt::kInitialMass) + d * r(rt::kDensity);
  if (m < r(rt::kMinimum)) {
    m = r(rt::kMinimum);
    k(kt::kTankOne) = 0;
  } else if (m > r(rt::kMaximum)) {
    m = r(rt::kMaximum);
    k(kt::kTankOne) = 0;
  }
  // The time stamp advances even when the mass was clipped, so mass beyond a limit is dropped and
  // not carried over.
  r(rt::kZero) = time;
  r(rt::kInitialMass) = m;
  return true;
}

// A tank's centre is the one GETCOG last stored in its entry, so GETCOG has to run first; a point
// mass stays at its fixed position.
std::array<float, 3> centre_of(ConstKtdm k, ConstRtdm r) {
  if (k(kt::kType) == kt::kTank) {
    const I32 n = k(kt::NTTDM);
    const auto w = rt::centre_word(n);
    return {static_cast<float>(r(w)), static_cast<float>(r.at(w, 1)),
            static_cast<float>(r.at(w, 2))};
  }
  return {static_cast<float>(r(rt::XTDM)), static_cast<float>(r(rt::YTDM)),
          static_cast<float>(r(rt::ZTDM))};
}

std::array<float, 9> single(std::span<const double> GAMMA) {
  std::array<float, 9> t{};
  for (std::size_t i = 0; i < 9; ++i) t[i] = static_cast<float>(GAMMA[i]);
  return t;
}

// The printed volume is the tank's capacity, maximum mass over density, and not its present
// filling.
void print_tank(I32 IBODY, I32 entry, ConstRtdm r, I32 n, I32 unit) {
  const auto w = rt::centre_word(n);
  write_line(unit, "");
  write_line(unit, "     Body" + fmt_i(IBODY, 3) + "  Total volume of TDM      (ballast system excluded)" +
                       fmt_i(entry, 3) + " = " +
                       fmt_f(static_cast<float>(r(rt::kMaximum) / r(rt::kDensity)), 10, 3));
  write_line(unit, "     Calculated COG of liquid in BODY system");
  write_line(unit, "     Xb, Yb, Zb : " + fmt_f(static_cast<float>(r(w)), 12, 5) +
                       fmt_f(static_cast<float>(r.at(w, 1)), 12, 5) +
                       fmt_f(static_cast<float>(r.at(w, 2)), 12, 5));
}

}  // namespace

// The matrix is first built for a unit mass, then scaled by XM and added, so AM is untouched if
// the scaling fails. For mass 4 at (2, -1, 3), element (4, 4) gains 4 * (1 + 9) = 40 and element
// (4, 5) gains -4 * 2 * -1 = 8.
void CAMASS(float X, float Y, float Z, float XM, std::span<float> AM, I32 LPU, I32& ierr) {
  std::array<float, 36> u{};
  const View1<float> m{std::span(u)};
  // element() counts from 0 and the view from 1, hence the + 1.
  const auto set = [&](I32 i, I32 j, float v) { m(mr::element(i, j) + 1) = v; };
  const std::array<float, 3> p = {X, Y, Z};
  const View1<const float> r{std::span(p)};
  for (I32 i = 1; i <= 3; ++i) set(i, i, 1.0f);
  // Rotation-translation: the cross-product matrix of r; translation-rotation its negative.
  const std::array<std::array<float, 3>, 3> cross = {{{0.0f, -Z, Y}, {Z, 0.0f, -X}, {-Y, X, 0.0f}}};
  for (I32 i = 1; i <= 3; ++i) {
    for (I32 j = 1; j <= 3; ++j) {
      const float c = View1{std::span(View1{std::span(cross)}(i))}(j);
      set(3 + i, j, c);
      set(i, 3 + j, -c);
      set(3 + i, 3 + j, i == j ? (r(1) * r(1) + r(2) * r(2) + r(3) * r(3)) - r(i) * r(i)
                               : -r(i) * r(j));
    }
  }
  I32 status = 0;
  CONMUL(u, 36, XM, LPU, status);
  if (status < 0) {
    ierr = -1;
    return ERRMES("CAMASS", 100, LPU, ierr);
  }
  for (std::size_t i = 0; i < 36; ++i) AM[i] += u[i];
}

void GETCOG(std::span<const float> POS, I32 NTANK, I32 MAXPOR, std::span<const float> T,
            std::span<const I32> KTDM, std::span<double> RTDM, I32 LPU, I32& ierr) {
  const auto k = layout::record_view(kt::kLayout, View1<const I32>(KTDM));
  const auto r = layout::record_view(rt::kLayout, View1<double>(RTDM));
  const View1<const float> pos(POS);
  const I32 n = k(kt::NTTDM);
  // Codes -1 to -4 take heel and trim straight from the body's roll and pitch, with signs and
  // roles swapped for each orientation. With any other code the angles come from the stored tank
  // axes and T.
  const auto code = static_cast<I32>(r(rt::orientation_word(n)));
  const float roll = pos(4) * kDegreesPerRadianF, pitch = pos(5) * kDegreesPerRadianF;
  float heel = 0.0f, trim = 0.0f;
  switch (code) {
    case -1: heel = roll; trim = -pitch; break;
    case -2: heel = pitch; trim = roll; break;
    case -3: heel = -roll; trim = pitch; break;
    case -4: heel = -pitch; trim = -roll; break;
    default: {
      // Global z components of the tank's X, Y and Z axes.
      std::array<float, 3> zc{};
      for (I32 a = 1; a <= 3; ++a) {
        std::array<float, 3> axis{}, g{};
        for (I32 c = 1; c <= 3; ++c)
          View1{std::span(axis)}(c) = static_cast<float>(r(rt::axis_word(a, c, n)));
        TRGLOB(T, axis, g);
        View1{std::span(zc)}(a) = g[2];
      }
      const auto phi = static_cast<float>(DP_ARCTAN(zc[1], zc[2]));
      // Recovers the length of the (Y, Z) part from whichever of cosine and sine is not close to
      // zero. At a heel of 90 degrees zc is (0, 1, 0), and the sine branch gives 1 where the
      // cosine would divide by nearly 0.
      const float rr = std::abs(std::cos(phi)) > 0.1f ? zc[2] / std::cos(phi) : zc[1] / std::sin(phi);
      trim = kDegreesPerRadianF * static_cast<float>(DP_ARCTAN(zc[0], rr));
      heel = kDegreesPerRadianF * phi;
    }
  }
  if (std::abs(trim) > 89.001f) {
    write_line(LPU, "");
    write_line(LPU, "     *** ERROR ***");
    write_line(LPU, "     Abs. value of TRIM of TDM-tank can not exceed" + fmt_f(89.001, 7, 2) +
                        " degrees.");
    // The message shows trim with its sign reversed: for code -1 that is the body's pitch, so a
    // pitch of -89.5 prints as -89.50.
    write_line(LPU, "     Current trim of TDM-tank" + fmt_i(k(kt::kTankNumber), 3) + " is" +
                        fmt_f(-trim, 7, 2) + " degrees.");
    write_line(LPU, "");
    write_line(LPU, "     Modify orientation of TANK x-axis");
    ierr = -1;
    return ERRMES("GETCOG", 100, LPU, ierr);
  }
  // The geometry cannot take a heel of a right angle.
  if (heel > 89.95f && heel < 90.05f) heel = heel <= 90.0f ? 89.95f : 90.05f;
  // Mirror of the line above: -89.98 becomes -89.95 and -90.02 becomes -90.05, so the heel stays
  // on its side of the right angle.
  if (heel > -90.05f && heel < -89.95f) heel = heel >= -90.0f ? -89.95f : -90.05f;

  const I32 np = k(kt::NPORT);
  // At most five portions reach the model; more are refused there (NPORT).
  constexpr I32 kPortions = 5;
  std::array<I32, kPortions> type{}, add{};
  std::array<float, 7 * kPortions> posdim{};
  const Matrix1<float> d(posdim.data(), 7, kPortions);
  // The bound protects the fixed arrays; the full count np is still passed on, so that the model
  // can refuse it.
  for (I32 i = 1; i <= std::min(np, kPortions); ++i) {
    // A portion takes nine consecutive words: type, sign, x, y, z, axis, then three dimensions.
    const auto w = rt::portion_word(i, n);
    const auto t = static_cast<I32>(r(w));
    View1{type}(i) = t;
    View1{add}(i) = static_cast<I32>(r.at(w, 1));
    const auto x = static_cast<float>(r.at(w, 2)), y = static_cast<float>(r.at(w, 3)),
               z = static_cast<float>(r.at(w, 4));
    const auto ax = static_cast<I32>(r.at(w, 5));
    const auto a = static_cast<float>(r.at(w, 6)), b = static_cast<float>(r.at(w, 7)),
               c = static_cast<float>(r.at(w, 8));
    if (t != 1 && t != 2) {
      ierr = -1;
      return ERRMES("GETCOG", 200, LPU, ierr);
    }
    const std::array<float, 7> v = tank_portion_posdim(t, x, y, z, ax, a, b, c);
    for (I32 q = 1; q <= 7; ++q) d(q, i) = View1{v}(q);
  }
  std::array<float, 3> cog{};
  float vol = 1.0e12f;
  I32 status = 0;
  CALCCOG5(k(kt::kTankNumber), NTANK, k(kt::kTankZero), kPortions, np,
           static_cast<float>(r(rt::kInitialMass)), static_cast<float>(r(rt::kDensity)), MAXPOR,
           trim, heel, type, add, posdim, cog, vol, LPU, status);
  if (status < 0) {
    ierr = -1;
    return ERRMES("GETCOG", 300, LPU, ierr);
  }
  // Done only until the caller sets the flag, which it does after a successful call. A 2 x 3 x 4
  // box at density 1 with a limit of 100 is capped at 24. update_mass applies the lowered limit
  // from its next run.
  if (k(kt::kTankZero) == 0)
    r(rt::kMaximum) = std::min(r(rt::kMaximum), static_cast<double>(vol) * r(rt::kDensity));
  // The geometry's y axis runs opposite to the tank's, so the sign is turned before the tank axes
  // are applied.
  cog[1] = -cog[1];
  const auto out = rt::centre_word(n);
  for (I32 c = 1; c <= 3; ++c) {
    float s = 0.0f;
    // Sums the tank axes weighted by the liquid centre, which gives body axes; adding the tank
    // position then gives the centre from the body origin.
    for (I32 a = 1; a <= 3; ++a)
      s += static_cast<float>(r(rt::axis_word(a, c, n))) * View1{std::span(cog)}(a);
    r.at(out, c - 1) = s + r.at(rt::XTDM, c - 1);
  }
}

void TDMASS(I32 IBODY, I32 NTANK, I32 MAXPOR, double TIME, std::span<const double> GAMMA,
            std::span<float> MASS, std::span<const I32> KBDY, I32 ITDM,
            std::span<const double> STATEW, std::span<I32> KTDM, std::span<double> RTDM,
            I32 ISECU, I32 IPRINT, I32 LSECU, I32 LPU, I32& ierr) {
  const auto kbdy = layout::record_view(kb::kLayout, View1<const I32>(KBDY));
  const I32 count = kbdy(kb::kTdmGroups);
  if (ITDM < 1 || count <= 0) return;
  const auto mass = layout::record_view(mr::kLayout, View1<float>(MASS));
  const std::span<float> structural = mass.span(mr::kStructural, mr::kMatrixWords);
  // Starting again from the fixed part keeps contributions of earlier calls from piling up. If an
  // entry fails later, the matrix holds only the entries handled before it.
  std::copy_n(mass.ptr(mr::kStructuralCopy), mr::kMatrixWords, structural.begin());
  const std::array<float, 9> t = single(GAMMA);
  // Position and attitude.
  const std::span<const double> place =
      layout::record_view(bs::kLayout, View1<const double>(STATEW)).span(bs::kX, 6);
  std::array<float, 6> pos{};
  for (std::size_t i = 0; i < 6; ++i) pos[i] = static_cast<float>(place[i]);
  const View1<I32> ktdm(KTDM);
  const View1<double> rtdm(RTDM);
  // The label tells where a failure happened: the first point mass or tank reports 1100 from its
  // update or geometry and 1101 from CAMASS, the second 1201 and 1202. Ballast entries do not move
  // it.
  I32 label = 1000;
  I32 status = 0;
  for (I32 e = 1; e <= count; ++e) {
    const auto k = layout::record_view(
        kt::kLayout, ktdm.subview(kbdy(kb::kTdmStart) + kt::kWords * (e - 1), kt::kWords, status));
    if (status < 0) break;
    const I32 type = k(kt::kType);
    if (type == kt::kPointMass || type == kt::kTank) {
      label += 100;
      // The view runs to the end of the real table because an entry's length depends on its counts
      // of times and portions.
      const auto r = layout::record_view(
          rt::kLayout,
          rtdm.subview(k(kt::kRealStart),
                       RTDM.size() - static_cast<std::size_t>(k(kt::kRealStart)) + 1, status));
      if (status < 0 || !update_mass(k, r, TIME)) {
        status = -1;
        break;
      }
      if (type == kt::kTank) {
        // Must follow update_mass, since the liquid centre depends on the mass just stored.
        GETCOG(pos, NTANK, MAXPOR, t, k.words().all(), r.words().all(), LPU, status);
        if (status < 0) break;
        k(kt::kTankZero) = 1;
        if (IPRINT == 1) {
          print_tank(IBODY, e, r, k(kt::NTTDM), LPU);
          if (ISECU == 0) print_tank(IBODY, e, r, k(kt::NTTDM), LSECU);
        }
      }
      ++label;
      const std::array<float, 3> c = centre_of(k, r);
      CAMASS(c[0], c[1], c[2], static_cast<float>(r(rt::kInitialMass)), structural, LPU, status);
      if (status < 0) break;
    } else if (type == kt::kBallast) {
      KVORLIN_ENTITY_BODY& body = KVORLIN_NEWORVA_MODULE::bodySystem().body(IBODY);
      Pose p{};
      std::copy(place.begin(), place.end(), p.begin());
      // The body object needs the current pose before it computes its properties, and those before
      // the mass matrix is fetched.
      body.SETPOSITION(p);
      body.COMPUTE_TDMFORCE_PROPERTIES(2);
      Matrix6 m{};
      Vector3 cog{};
      body.GET_TDMFORCE_MASSPROPERTIES(m, cog);
      // The object's matrix is a plain 6 x 6 stored by columns, while MASS is stored in 3 x 3
      // blocks: element (4, 1) is word 4 there but word 10 here.
      for (I32 j = 1; j <= 6; ++j)
        for (I32 i = 1; i <= 6; ++i)
          mass.at(mr::kStructural, mr::element(i, j)) += static_cast<float>(View1{std::span(m)}(6 * (j - 1) + i));
    }
  }
  if (status < 0) {
    ierr = -1;
    ERRMES("TDMASS", label, LPU, ierr);
  }
}

void FOTDM(I32 IBODY, std::span<const double> GAMMA, std::span<const I32> KBDY, I32 ITDM,
           std::span<const I32> KTDM, std::span<const double> RTDM, float G, std::span<double> F,
           I32 LPU, I32& ierr) {
  std::array<float, 6> sum{};
  const auto kbdy = layout::record_view(kb::kLayout, View1<const I32>(KBDY));
  // Failures are reported as 7000 plus the entry's number. ierr is not cleared here, so it should
  // be 0 on entry.
  I32 label = 7000;
  if (ITDM >= 1) {
    const std::array<float, 9> t = single(GAMMA);
    const View1<const I32> ktdm(KTDM);
    const View1<const double> rtdm(RTDM);
    for (I32 e = 1; e <= kbdy(kb::kTdmGroups); ++e) {
      ++label;
      const auto k = layout::record_view(
          kt::kLayout, ktdm.subview(kbdy(kb::kTdmStart) + kt::kWords * (e - 1), kt::kWords, ierr));
      if (ierr < 0) break;
      const I32 type = k(kt::kType);
      std::array<float, 6> f{};
      if (type == kt::kPointMass || type == kt::kTank) {
        const auto r = layout::record_view(
            rt::kLayout,
            rtdm.subview(k(kt::kRealStart),
                         RTDM.size() - static_cast<std::size_t>(k(kt::kRealStart)) + 1, ierr));
        if (ierr < 0) break;
        // The weight acts along global -z and is turned into body axes before the moment is taken
        // about the body origin. Mass 2 at (1, 0, 0) with G = 10 and no rotation gives force -20
        // in z and moment +20 about y.
        const std::array<float, 3> g = {0.0f, 0.0f, -static_cast<float>(r(rt::kInitialMass)) * G};
        TRLOC(t, g, std::span(f).first(3));
        const std::array<float, 3> c = centre_of(k, r);
        CRSPRD(c, std::span(f).first(3), std::span(f).subspan(3));
      } else if (type == kt::kBallast) {
        Force6 b{};
        KVORLIN_NEWORVA_MODULE::bodySystem().body(IBODY).GET_TDMFORCE_STATIC(b);
        for (std::size_t i = 0; i < 6; ++i) f[i] = static_cast<float>(b[i]);
      }
      for (std::size_t i = 0; i < 6; ++i) sum[i] += f[i];
    }
  }
  // F is overwritten, not added to: it becomes zero when ITDM is below 1, and after a failure it
  // holds the sum of the entries before it.
  for (std::size_t i = 0; i < 6; ++i) F[i] = sum[i];
  if (ierr < 0) ERRMES("FOTDM ", label, LPU, ierr);
}

}  // namespace orva
