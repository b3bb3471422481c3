/*
 * Evaluates the loads and state rates of a vertical-axis rotor in three stages whose order
 * matters. The induced velocities are first turned into the rotor frame. Ghost blades then
 * interpolate them, find their section loads and add their forces to the two neighbouring
 * stations. Last, each station balances momentum against its summed force, so every ghost blade
 * must be done by then. station_bracket supplies the neighbours and weights for both directions of
 * this exchange. Scratch fields live in the state object, so two evaluations on the same one must
 * not overlap.
 */
#include "turbines/vawt_time_step.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/constants.h"
#include "base/views.h"
#include "turbines/vawt_bem_helpers.h"
#include "turbines/vawt_section_models.h"

namespace orva::vawt_bem {

namespace {

using I32 = std::int32_t;
using Vec3 = std::array<double, 3>;

// y = A x for a 3 x 3 frame.
Vec3 times(Matrix1<const double> A, std::span<const double> x) {
  Vec3 y{};
  MATVECMULT(y, A, x, 3);
  return y;
}

// y = A' x: a frame's vector turned back.
Vec3 transposed_times(Matrix1<const double> A, std::span<const double> x) {
  const View1<const double> v(x);
  Vec3 y{};
  const View1<double> r(y);
  for (I32 i = 1; i <= 3; ++i) r(i) = A(1, i) * v(1) + A(2, i) * v(2) + A(3, i) * v(3);
  return y;
}

}  // namespace

// Stations sit at half spacings, so 0.5 dpsi is added before the azimuth is turned into a station
// count. With NG = 4 and psi_g = pi/2, floor(1.5) + 1 gives kn = 2, kp = 1, psi_p = pi/4 and t =
// 0.5. psi_g must lie within 0 to 2 pi.
StationBracket station_bracket(double psi_g, I32 NG) {
  const double dpsi = kTwoPi / NG;
  StationBracket b;
  if (psi_g > kTwoPi - 0.5 * dpsi || psi_g <= 0.5 * dpsi) {
    b.kn = 1;
    b.kp = NG;
    b.psi_p = kTwoPi - 0.5 * dpsi;
    b.t = psi_g > kTwoPi - 0.5 * dpsi ? (psi_g - kTwoPi + 0.5 * dpsi) / dpsi
                                      : (psi_g + 0.5 * dpsi) / dpsi;
    return b;
  }
  b.kn = static_cast<I32>(std::floor((psi_g + 0.5 * dpsi) / dpsi)) + 1;
  // Reached when psi_g stands exactly on station NG: the count gives NG + 1, which wraps to 1 with
  // t = 0, so station NG gets the full weight.
  if (b.kn > NG) b.kn = 1;
  b.kp = b.kn == 1 ? NG : b.kn - 1;
  b.psi_p = (b.kn - 1.5) * dpsi;
  if (b.psi_p < 0.0) b.psi_p += kTwoPi;
  b.t = (psi_g - b.psi_p) / dpsi;
  return b;
}

void INTERPOLATELONGITUDINAL(double psi_g, double psi_p, double dpsi, I32 e, I32 kn, I32 NG,
                             std::span<const double> ARR, std::span<double> OUT) {
  I32 kp = kn - 1;
  if (kp == 0) kp = NG;
  double t = (psi_g - psi_p) / dpsi;
  // In the gap across azimuth 0, psi_p lies just below 2 pi. For a small psi_g the plain
  // difference would be a whole turn out, so t is formed anew on each side.
  if (psi_g > kTwoPi - 0.5 * dpsi) {
    kn = 1;
    kp = NG;
    t = (psi_g - kTwoPi + 0.5 * dpsi) / dpsi;
  } else if (psi_g <= 0.5 * dpsi) {
    kn = 1;
    kp = NG;
    t = (psi_g + 0.5 * dpsi) / dpsi;
  }
  const I32 ne = static_cast<I32>(ARR.size() / (3 * static_cast<std::size_t>(NG)));
  const Matrix1<const double> field(ARR, 3, ne * NG);
  const View1<const double> p = field.column(e + (kp - 1) * ne), n = field.column(e + (kn - 1) * ne);
  const View1<double> out(OUT);
  Vec3 v{};
  const View1<double> w(v);
  for (I32 c = 1; c <= 3; ++c) w(c) = p(c) + t * (n(c) - p(c));
  const double length = MAGNITUDE(v);
  // Blending alone shortens vectors that stand at an angle: halfway between (2, 0, 0) and (0, 2,
  // 0) it gives (1, 1, 0), which is stretched from length 1.41 to 2. When the two nearly cancel,
  // dividing by the tiny length would blow up, so the plain blend is kept.
  if (length > 0.1) {
    const double mp = MAGNITUDE(p.all()), mn = MAGNITUDE(n.all());
    for (I32 c = 1; c <= 3; ++c) out(c) = w(c) * (mp + t * (mn - mp)) / length;
  } else {
    for (I32 c = 1; c <= 3; ++c) out(c) = w(c);
  }
}

void VAWTBEMTIMESTEPWITHGHOSTBLADES(VawtBemState& s, const VawtStepInput& in,
                                    std::span<double> ELEMLOADS, I32& ierr) {
  const I32 NE = in.NELEMBLADE, NG = in.NGHOST;
  if (NE <= 0 || NG <= 0) return;
  const I32 pairs = NE * NG;
  const std::size_t field = 3 * static_cast<std::size_t>(pairs);
  if (s.WROTOR.size() != field) s.WROTOR.assign(field, 0.0);
  if (s.FSTATION.size() != field) s.FSTATION.assign(field, 0.0);
  // Stage 2 adds into this field, so forces from an earlier call must go first.
  std::fill(s.FSTATION.begin(), s.FSTATION.end(), 0.0);
  const double dpsi = kTwoPi / NG;
  const double share = static_cast<double>(in.NBLADES) / NG;
  auto at = [NE](I32 e, I32 k) { return e + (k - 1) * NE; };
  // One-based starts of the blocks behind the separations: with NE = 1 and NG = 4 the first W
  // starts at 5 and the first intermediate value at 17.
  auto w_at = [&](I32 j) { return pairs + 3 * (j - 1) + 1; };
  auto wint_at = [&](I32 j) { return 4 * pairs + 3 * (j - 1) + 1; };

  const Matrix1<const double> tsection(in.TSECTION, 9, pairs), tstation(in.TSTATION, 9, pairs);
  auto frame = [](const Matrix1<const double>& all, I32 j) {
    return Matrix1<const double>(all.column(j), 3, 3);
  };
  const Matrix1<double> wrotor(s.WROTOR, 3, pairs), fstation(s.FSTATION, 3, pairs);
  const Matrix1<const double> wind(in.WINDVEL, 3, pairs), elemvel(in.ELEMVEL, 3, pairs);
  const Matrix1<const double> pos(in.STATIONPOS, 3, pairs), normal(in.STATIONNORMAL, 3, pairs);
  const Matrix1<const double> limits(s.STALLLIMITS, 2, pairs), slopes(s.LIFTSLOPES, 2, pairs);
  const Matrix1<const double> qsrate(s.INDUCEDVELQSRATE, 3, pairs);
  const Matrix1<double> induced(s.INDUCEDVELQS, 3, pairs), loads(ELEMLOADS, 6, pairs);
  const View1<const double> x(s.VAWTSTATES), alpha0(s.ALPHA0);
  const View1<const double> chord(in.CHORD), length(in.ELEMLENGTH), middle(in.MIDDISTANCE);
  const View1<double> rate(s.STATERATES), aoa(s.AOA), separation(s.SEPARATIONQS);
  const View1<const I32> side(s.STALLSIDE);
  const View1<I32> side_new(s.STALLSIDENEW);
  const AirfoilTables tables = s.tables();

  // Stage 1: the stations' induced velocities in the rotor frame.
  for (I32 j = 1; j <= pairs; ++j) {
    // The states are held in station frames, which may differ between stations, so two of them can
    // be blended only after turning both into one frame.
    const Vec3 w = transposed_times(frame(tstation, j), x.span(w_at(j), 3));
    std::copy(w.begin(), w.end(), wrotor.column(j).begin());
  }

  // Stage 2: the ghost blades.
  for (I32 g = 1; g <= NG; ++g) {
    // One turn of correction is enough for AZIMUTH0 from 0 up to 2 pi.
    double psi = in.AZIMUTH0 - kHalfPi + (g - 1) * dpsi;
    if (psi < 0.0) {
      psi += kTwoPi;
    } else if (psi >= kTwoPi) {
      psi -= kTwoPi;
    }
    const StationBracket b = station_bracket(psi, NG);
    for (I32 e = 1; e <= NE; ++e) {
      const I32 j = at(e, g);
      const Matrix1<const double> T = frame(tsection, j);
      const Vec3 vb = times(T, elemvel.column(j).all());
      Vec3 vw{}, vi{};
      INTERPOLATELONGITUDINAL(psi, b.psi_p, dpsi, e, b.kn, NG, in.WINDVEL, vw);
      INTERPOLATELONGITUDINAL(psi, b.psi_p, dpsi, e, b.kn, NG, s.WROTOR, vi);
      const Vec3 tw = times(T, vw), ti = times(T, vi);
      const Vec3 vrel{tw[0] + ti[0] - vb[0], tw[1] + ti[1] - vb[1], tw[2] + ti[2] - vb[2]};
      const double v = std::sqrt(vrel[0] * vrel[0] + vrel[1] * vrel[1]);
      // In nearly still air atan2 gives no useful direction, so the angle is put one degree above
      // the first stall limit.
      aoa(j) = v < 0.1 ? limits(1, j) + 1.0 : std::atan2(vrel[1], vrel[0]) * kDegreesPerRadian;
      const double c = chord(e);
      const double re = in.RHO * v * c / in.VISCOSITY;
      double cl = 0.0, cd = 0.0, cm = 0.0;
      INTERPOLATECOEFFICIENTSVAWT(1, re, aoa(j), tables.element(e), cl, cd, cm, ierr);
      // Elements handled before the failure keep their new loads and rates, so the outputs are
      // then partly new and partly old.
      if (ierr < 0) {
        LOGERROR(vawt_error_log(), kInterpolation);
        return;
      }
      if (ierr > 0) return;
      const double q = 0.5 * in.RHO * v * v;
      double lift = cl * q * c;
      const double drag = cd * q * c, moment = cm * q * c * c;
      // The floor keeps the divisions by qm and vm finite. lift / qm equals cl from v = 0.1
      // upwards; at v = 0.05 it is a quarter of cl.
      const double vm = std::max(v, 0.1);
      const double qm = 0.5 * in.RHO * c * vm * vm;
      double cl_dyn = 0.0, xqs = 0.0, xrate = 0.0;
      I32 flag = 0;
      OYEVAWT(side(j), x(j), aoa(j), lift / qm, alpha0(j), slopes.column(j), limits.column(j),
              3.7 * c / vm, cl_dyn, xqs, flag, xrate);
      separation(j) = xqs;
      rate(j) = xrate;
      // The new flag goes to a separate array, so repeating the evaluation from the same states
      // starts from the same flags.
      side_new(j) = flag;
      lift = cl_dyn * qm;
      const double a = aoa(j) * kPi / 180.0, len = length(e);
      // Lift acts across the flow and drag along it: at a = 0 the force is (drag, lift), at 90
      // degrees (-lift, drag).
      const Vec3 fs{len * (drag * std::cos(a) - lift * std::sin(a)),
                    len * (lift * std::cos(a) + drag * std::sin(a)), 0.0};
      const Vec3 ms{0.0, 0.0, -moment * len};
      const Vec3 f = transposed_times(T, fs), m = transposed_times(T, ms);
      const View1<double> out = loads.column(j);
      for (I32 i = 1; i <= 3; ++i) {
        out(i) = View1<const double>(f)(i);
        out(i + 3) = View1<const double>(m)(i);
      }
      const View1<double> next = fstation.column(at(e, b.kn)), prev = fstation.column(at(e, b.kp));
      for (I32 i = 1; i <= 3; ++i) {
        // The weights are those of the interpolation and add up to one, so the two stations
        // together receive share times the element's force.
        next(i) += b.t * share * out(i);
        prev(i) += (1.0 - b.t) * share * out(i);
      }
    }
  }

  // Stage 3: momentum balance and inflow lag per station.
  for (I32 k = 1; k <= NG; ++k) {
    for (I32 e = 1; e <= NE; ++e) {
      const I32 j = at(e, k);
      const Matrix1<const double> T = frame(tstation, j);
      const Vec3 fs = times(T, fstation.column(j).all());
      const Vec3 ws = times(T, wind.column(j).all());
      const Vec3 wi = times(T, wrotor.column(j).all());
      const double px = pos(1, j), py = pos(2, j);
      const double r = std::sqrt(px * px + py * py);
      double F = in.TIPLOSSFACTOR;
      if (F < 0.0) {
        const double theta = std::atan2(py, px);
        const Vec3 u{-r * in.OMEGA * std::sin(theta), r * in.OMEGA * std::cos(theta), 0.0};
        Vec3 vr{};
        const View1<double> relative(vr);
        const View1<const double> own(u);
        for (I32 i = 1; i <= 3; ++i) relative(i) = wind(i, j) + wrotor(i, j) - own(i);
        PRANDTL(in.NBLADES, 0.5 * in.BLADELENGTH, middle(e), vr, normal.column(j).all(), F);
        F = std::max(F, 0.1);
      }
      const double Q = 2.0 * in.RHO * F * length(e) * r * dpsi *
                       std::max(std::abs(ws[2] + F * wi[2]), 0.1);
      const View1<double> wqs = induced.column(j);
      for (I32 c = 1; c <= 3; ++c) {
        const double wc = View1<const double>(ws)(c);
        const double sc = wc < 0.0 ? -std::max(std::abs(wc), 0.1) : std::max(std::abs(wc), 0.1);
        // With Q = 4.81, wind 10 and a force of 7.66 along it, a = -0.159 and the induced velocity
        // is -1.59. A force of 91.9 would give a = -1.91, which is clipped to -0.5. The induction
        // therefore opposes sc and takes at most half of it.
        double a = -View1<const double>(fs)(c) / (Q * sc);
        if (a < -0.5) a = -0.5;
        if (a > 0.0) a = 0.0;
        wqs(c) = a * sc;
      }
      INFLOWDELAYVAWT(wqs.all(), qsrate.column(j).all(), x.span(w_at(j), 3),
                      x.span(wint_at(j), 3), in.ROTORRADIUS, ws, rate.span(w_at(j), 3),
                      rate.span(wint_at(j), 3));
    }
  }
}

}  // namespace orva::vawt_bem
