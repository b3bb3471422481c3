// One load evaluation of the vertical-axis rotor on its body (ORVA2VAWTBEM).
//
// The azimuth stations stand still in the nacelle; the rotor model works in the wind frame, the
// nacelle's axes turned about the rotor axis so that the relative wind blows along the first
// axis: the upwind half of the stations then faces the wind whatever its direction. The ghost
// blades, section frames and lever arms stand at the rotor azimuth less the wind direction; the
// load is turned back into the nacelle's axes and handed over in the rotor body's.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "turbines/rotor_models.h"
#include "turbines/turbine_control.h"
#include "turbines/turbine_results.h"
#include "turbines/vawt_bem_helpers.h"
#include "turbines/vawt_bem_state.h"
#include "turbines/vawt_description.h"
#include "turbines/vawt_section_frames.h"
#include "turbines/vawt_stall_parameters.h"
#include "turbines/vawt_time_step.h"

namespace orva {

namespace {

using I32 = std::int32_t;
using Vec3 = std::array<double, 3>;

// A x and A' x for a 3 x 3 matrix stored column by column.
Vec3 times(const Matrix1<const double>& A, const Vec3& x) {
  Vec3 y{};
  const View1<double> out(y);
  for (I32 i = 1; i <= 3; ++i) out(i) = A(i, 1) * x[0] + A(i, 2) * x[1] + A(i, 3) * x[2];
  return y;
}
Vec3 transposed_times(const Matrix1<const double>& A, const Vec3& x) {
  Vec3 y{};
  const View1<double> out(y);
  for (I32 i = 1; i <= 3; ++i) out(i) = A(1, i) * x[0] + A(2, i) * x[1] + A(3, i) * x[2];
  return y;
}
// Turned by `angle` about the third axis.
Vec3 about_third(const Vec3& x, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * x[0] - s * x[1], s * x[0] + c * x[1], x[2]};
}
double magnitude(const Vec3& x) { return std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]); }

// The characteristic rotor speed at wind speed U from the regulator's wind speed - rotor speed
// table: the first speed at or below the first wind speed, the last above the last.
double characteristic_speed(double U) {
  const VawtControl& c = VAWT_CONTROL();
  const I32 n = std::clamp<I32>(c.SWNUMBER, 0, kRegulatorTablePoints);
  if (n < 1) return 0.0;
  const Matrix1<const double> t = c.WSROTTABLE.view();
  if (U <= t(1, 1)) return t(2, 1);
  for (I32 j = 1; j < n; ++j) {
    if (U > t(1, j) && U <= t(1, j + 1)) {
      return t(2, j + 1) + (t(2, j + 1) - t(2, j)) * (U - t(1, j + 1)) / (t(1, j + 1) - t(1, j));
    }
  }
  return t(2, n);
}

// The rotor load of the nacelle's axes in the rotor body's: T_R' T_N, force and moment.
void to_rotor_body(const Matrix1<const double>& TR, const Matrix1<const double>& TN,
                   View1<const double> nacelle, std::span<double> LOADS) {
  const View1<double> out(LOADS);
  for (I32 part = 0; part < 2; ++part) {
    const Vec3 x{nacelle(3 * part + 1), nacelle(3 * part + 2), nacelle(3 * part + 3)};
    const Vec3 y = transposed_times(TR, times(TN, x));
    for (I32 c = 1; c <= 3; ++c) out(3 * part + c) = View1<const double>(y)(c);
  }
}

}  // namespace

void ORVA2VAWTBEM(std::span<const double> WIND, std::span<const double> T,
                  std::span<const double> T2, double DTSUB, std::span<const double> VEL,
                  std::span<double> LOADS, double TIME, I32 IENTER, I32 LPU, I32& ierr) {
  Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
  VawtBemState& s = vawt_bem_state();
  // Only a rotor that was set up can be evaluated.
  if (v.ROTORLOADS.size() != 6 || s.created == 0) {
    write_line(LPU, "");
    write_line(LPU, "     *** ERROR RETURN FROM orva2vawtbem ***");
    ierr = -1;
    return;
  }
  const I32 ne = v.NELEMBLADE, ng = v.NGHOST, nb = v.NBLADES;
  const I32 pairs = ne * ng;
  const Matrix1<const double> TR(T, 3, 3), TN(T2, 3, 3);
  const View1<const double> vel(VEL);
  const double omega = vel(6);
  const Vec3 hub{WIND[0], WIND[1], WIND[2]};

  // 1. Rotor azimuth against the nacelle.
  const double p11 = TR(1, 1) * TN(1, 1) + TR(1, 2) * TN(1, 2) + TR(1, 3) * TN(1, 3);
  const double p12 = TR(1, 1) * TN(2, 1) + TR(1, 2) * TN(2, 2) + TR(1, 3) * TN(2, 3);
  double psi = std::atan2(-p12, p11);
  if (psi < 0.0) psi += kTwoPi;
  v.AZIMUTH0 = psi;

  // 2. Relative wind in the nacelle's axes: the hub wind, and the rotor body's translation.
  const Vec3 wind = transposed_times(TN, hub);
  const Vec3 body = transposed_times(TN, times(TR, {vel(1), vel(2), vel(3)}));
  const double dtheta = ng > 0 ? kTwoPi / ng : 0.0;
  const Matrix1<const double> pos(v.STATIONPOS, 3, pairs), normal(s.STATIONNORMAL, 3, pairs);
  auto radius = [&](I32 j) { return std::sqrt(pos(1, j) * pos(1, j) + pos(2, j) * pos(2, j)); };
  Vec3 average = wind;
  const double speed = magnitude(wind);
  if (speed > 0.0) {
    // The projected-area weights; in a calm they are 0 / 0 and the hub wind stands.
    double total = 0.0;
    Vec3 sum{};
    const View1<const double> length(v.ELEMLENGTH);
    for (I32 k = 1; k <= ng / 2; ++k) {
      for (I32 i = 1; i <= ne; ++i) {
        const I32 j = i + (k - 1) * ne;
        const double facing =
            normal(1, j) * wind[0] + normal(2, j) * wind[1] + normal(3, j) * wind[2];
        const double a = radius(j) * length(i) * dtheta * std::abs(facing) / speed;
        total += a;
        for (std::size_t c = 0; c < 3; ++c) sum[c] += a * wind[c];
      }
    }
    if (total > 0.0) average = {sum[0] / total, sum[1] / total, sum[2] / total};
  }
  const Vec3 relative{average[0] - body[0], average[1] - body[1], average[2] - body[2]};

  // 3. Wind direction; the guard acts on the components' sizes, so that a wind from any side
  // turns the frame.
  const double beta = std::abs(relative[0]) >= 0.1 || std::abs(relative[1]) >= 0.1
                          ? std::atan2(relative[1], relative[0])
                          : 0.0;

  // 4. Wind at the stations, wind frame: upwind as it comes, downwind with twice the induced
  // velocity of the paired upwind station (before this call's advance).
  const Vec3 upwind = about_third({wind[0] - body[0], wind[1] - body[1], wind[2] - body[2]}, -beta);
  const Matrix1<double> windvel(v.WINDVEL, 3, pairs);
  const Matrix1<const double> tstation(v.TSTATION, 9, pairs);
  const View1<const double> states(s.VAWTSTATES);
  for (I32 k = 1; k <= ng / 2; ++k) {
    for (I32 i = 1; i <= ne; ++i) {
      std::copy(upwind.begin(), upwind.end(), windvel.column(i + (k - 1) * ne).begin());
    }
  }
  for (I32 k = ng / 2 + 1; k <= ng; ++k) {
    const I32 kp = ng + 1 - k;
    for (I32 i = 1; i <= ne; ++i) {
      const I32 j = i + (kp - 1) * ne;
      const I32 at = pairs + 3 * (j - 1);
      const Vec3 w{states(at + 1), states(at + 2), states(at + 3)};
      const Vec3 induced = transposed_times(Matrix1<const double>(tstation.column(j).all(), 3, 3), w);
      const View1<double> out = windvel.column(i + (k - 1) * ne);
      for (I32 c = 1; c <= 3; ++c) out(c) = windvel(c, j) + 2.0 * View1<const double>(induced)(c);
    }
  }

  // 5. Stall parameters of every element at every station, once.
  const View1<const double> chord(v.CHORD);
  if (s.DSINITDONE == 0) {
    const double U = magnitude(hub);
    const double w = characteristic_speed(U);
    write_line(LPU, "");
    write_line(LPU, "     Characteristic wind speed for Re in dynamic stall:" + fmt_f(U, 10, 3) +
                        " m/s");
    write_line(LPU, "     Characteristic rotor speed for Re in dynamic stall:" + fmt_f(w, 10, 3) +
                        " rad/s");
    const AirfoilTables tables = s.tables();
    const View1<double> alpha0(s.ALPHA0);
    const Matrix1<double> slopes(s.LIFTSLOPES, 2, pairs), limits(s.STALLLIMITS, 2, pairs);
    for (I32 k = 1; k <= ng; ++k) {
      for (I32 i = 1; i <= ne; ++i) {
        const I32 j = i + (k - 1) * ne;
        const double r = radius(j);
        const double re = v.RHO * chord(i) * std::sqrt((r * w) * (r * w) + U * U) / v.VISCOSITY;
        const ElementTables t = tables.element(i);
        vawt_bem::INITIALIZEDYNAMICSTALL(re, t, alpha0(j), slopes.column(j), limits.column(j),
                                         t.STALLPARAMFLAG, ierr);
        if (ierr != 0) return;
      }
    }
    s.DSINITDONE = 1;
  }

  View1<double> results(ORVA_VTURB_RESULTS().values);
  auto publish = [&] {
    to_rotor_body(TR, TN, View1<const double>(v.ROTORLOADS), LOADS);
    results(senkil_column::kOmega) = omega;
    results(senkil_column::kRotPwr) = View1<const double>(v.ROTORLOADS)(6) * omega;
    for (I32 c = 0; c < 3; ++c) results(senkil_column::kWind + c) = hub[static_cast<std::size_t>(c)];
    for (I32 c = 0; c < 6; ++c) results(senkil_column::kLoads + c) = View1<const double>(LOADS)(c + 1);
    results(vturb_column::kPsi) = psi;
  };
  // 6. A later evaluation of the step hands back the step's load.
  if (IENTER != 0) return publish();

  // 7. One explicit step of the states; without a positive step nothing advances.
  const std::size_t field = 3 * static_cast<std::size_t>(std::max(pairs, 0));
  if (DTSUB > 0.0) {
    for (std::size_t n = 0; n < s.VAWTSTATES.size() && n < s.STATERATES.size(); ++n) {
      s.VAWTSTATES[n] += DTSUB * s.STATERATES[n];
    }
    for (std::size_t n = 0; n < field; ++n) {
      s.INDUCEDVELQSRATE[n] = (s.INDUCEDVELQS[n] - s.INDUCEDVELQSOLD[n]) / DTSUB;
    }
    std::copy_n(s.INDUCEDVELQS.begin(), field, s.INDUCEDVELQSOLD.begin());
    s.STALLSIDE = s.STALLSIDENEW;
  } else {
    std::fill_n(s.INDUCEDVELQSRATE.begin(), field, 0.0);
  }

  // 8. Section frames at the rotor's azimuth in the wind frame.
  double inside = psi - beta;
  if (inside < 0.0) inside += kTwoPi;
  if (inside >= kTwoPi) inside -= kTwoPi;
  vawt_bem::PREPVAWTBEMTIMESTEP(ne, ng, inside, v.GHOSTPITCH, v.ELEMTWIST, v.NODECOORD,
                                v.ELEMDIRECTION, v.TSECTION, ierr);

  // 9. Element velocities from the rotation.
  const Matrix1<double> elemvel(v.ELEMVEL, 3, pairs);
  for (I32 k = 1; k <= ng; ++k) {
    const double alpha = inside + (k - 1) * dtheta;
    const double sa = std::sin(alpha), ca = std::cos(alpha);
    for (I32 i = 1; i <= ne; ++i) {
      const I32 j = i + (k - 1) * ne;
      const double r = radius(j);
      elemvel(1, j) = -omega * r * sa;
      elemvel(2, j) = omega * r * ca;
      elemvel(3, j) = 0.0;
    }
  }

  // 10. The model's loads and rates.
  vawt_bem::VawtStepInput in;
  in.NBLADES = nb;
  in.NELEMBLADE = ne;
  in.NGHOST = ng;
  in.BLADELENGTH = v.BLADELENGTH;
  in.ROTORRADIUS = v.ROTORRADIUS;
  in.STATIONPOS = v.STATIONPOS;
  in.STATIONNORMAL = s.STATIONNORMAL;
  in.AZIMUTH0 = inside;
  in.OMEGA = omega;
  in.RHO = v.RHO;
  in.VISCOSITY = v.VISCOSITY;
  in.CHORD = v.CHORD;
  in.ELEMLENGTH = v.ELEMLENGTH;
  in.MIDDISTANCE = v.MIDDISTANCE;
  in.TSECTION = v.TSECTION;
  in.TSTATION = v.TSTATION;
  in.ELEMVEL = v.ELEMVEL;
  in.WINDVEL = v.WINDVEL;
  in.TIPLOSSFACTOR = v.TIPLOSSFACTOR;
  vawt_bem::VAWTBEMTIMESTEPWITHGHOSTBLADES(s, in, v.ELEMLOADS, ierr);

  // 11. At the start the rate of the next step starts from the first computed value.
  if (DTSUB >= TIME) std::copy_n(s.INDUCEDVELQS.begin(), field, s.INDUCEDVELQSOLD.begin());

  // 12. The real blades' loads from the ghost blades at (or just before) their angles, summed
  // in the wind frame and turned back into the nacelle's axes.
  Vec3 force{}, moment{};
  const Matrix1<const double> elemloads(v.ELEMLOADS, 6, pairs);
  const Matrix1<const double> outward(v.ELEMDIRECTION, 3, ne);
  for (I32 b = 1; b <= nb; ++b) {
    const double phi = inside + (b - 1) * kTwoPi / nb;
    const double c = std::cos(phi), sn = std::sin(phi);
    const I32 g = vawt_bem::ghost_of_blade(b, nb, ng);
    for (I32 i = 1; i <= ne; ++i) {
      const View1<const double> e = outward.column(i);
      const Vec3 arm{c * e(1) - sn * e(3), sn * e(1) + c * e(3), e(2)};
      const View1<const double> load = elemloads.column(i + (g - 1) * ne);
      const Vec3 f{load(1), load(2), load(3)};
      Vec3 turn{};
      vawt_bem::CROSS(turn, arm, f);
      for (std::size_t n = 0; n < 3; ++n) {
        force[n] += f[n];
        moment[n] += load(static_cast<I32>(n) + 4) + turn[n];
      }
    }
  }
  force = about_third(force, beta);
  moment = about_third(moment, beta);
  std::copy(force.begin(), force.end(), v.ROTORLOADS.begin());
  std::copy(moment.begin(), moment.end(), v.ROTORLOADS.begin() + 3);

  // 13.
  if (ierr != 0) WRITEERRORS(vawt_bem::vawt_error_log(), LPU);
  if (ierr < 0) {
    write_line(LPU, "");
    write_line(LPU, "     *** ERROR RETURN FROM orva2vawtbem ***");
    ierr = -1;
    return;
  }
  publish();
}

}  // namespace orva
