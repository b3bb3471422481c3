// ORVA2BEM: one load evaluation of the horizontal-axis rotor. The blades stand still in the body
// frame (blade m at the body-fixed azimuth (m - 1) 2 pi / NBLADES); the spin enters as the body's
// roll rate.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/constants.h"
#include "base/units.h"
#include "base/views.h"
#include "numerics/vector_helpers.h"
#include "turbines/bem_error_log.h"
#include "turbines/hawt_bem.h"
#include "turbines/hawt_bem_state.h"
#include "turbines/hawt_setup.h"
#include "turbines/rotor_models.h"
#include "turbines/turbine_results.h"

namespace orva {

namespace {
using I32 = std::int32_t;

// Element t's 3 x 3 block of a (3, 3, element) array.
Matrix1<double> block(std::vector<double>& a, I32 t) {
  return Matrix1<double>(View1<double>(a).part(9 * (t - 1) + 1, 9), 3, 3);
}
// Element t's column of a (3, element) array.
View1<double> column(std::vector<double>& a, I32 t) { return View1<double>(a).part(3 * (t - 1) + 1, 3); }
// The run's first evaluation takes the induced velocity the set-up left (none); the rotor's
// steady state is the induced velocity that an evaluation started afresh from it gives back.
// Evaluations started afresh, each from half-way between what the one before took (`entered`)
// and gave, find it; the loads and states left are those of the last one.
void settle(const hawt_bem::RotorInput& in, HawtBemState& s, Orva2BemVariables& v,
            std::vector<double>& entered, I32& status) {
  constexpr int kPasses = 200;
  constexpr double kTolerance = 1.0e-9;
  for (int pass = 1; pass <= kPasses; ++pass) {
    double change = 0.0, size = 1.0;
    for (std::size_t i = 0; i < entered.size(); ++i) {
      change = std::max(change, std::fabs(s.INDUCEDVEL[i] - entered[i]));
      size = std::max(size, std::fabs(s.INDUCEDVEL[i]));
    }
    if (!(change > kTolerance * size)) return;
    for (std::size_t i = 0; i < entered.size(); ++i) {
      entered[i] += 0.5 * (s.INDUCEDVEL[i] - entered[i]);
      s.INDUCEDVEL[i] = entered[i];
    }
    v.FIRSTSTEP = v.FIRSTINFLOW = true;
    hawt_bem::BEMTIMESTEP(in, s, v.FIRSTINFLOW, v.FIRSTSTEP, v.ROTORLOADS, v.ELEMLOADS, status);
    if (status < 0) return;
  }
}

}  // namespace

void ORVA2BEM(std::span<const double> PITCH, std::span<const double> WIND,
              std::span<const double> T, double DTSUB, std::span<const double> VEL,
              std::span<double> LOADS, I32 IENTER, I32 LPU, I32& ierr) {
  Orva2BemVariables& v = ORVA2BEM_VARIABLES();
  HawtBemState& s = hawt_bem_state();

  // Every evaluation of one step starts from the inflow and stall state the step began with.
  // The run's first evaluation makes that state (the rotor's steady state in the first inflow:
  // filter and stall state at their quasi-steady values), so it is saved after that
  // evaluation, not before.
  const bool starting = v.FIRSTSTEP;
  auto save = [&] {
    std::copy_n(s.INFLOWFILTER.begin(), std::min(s.INFLOWFILTER.size(), v.INFLOWFILTERSAVE.size()),
                v.INFLOWFILTERSAVE.begin());
    std::copy_n(s.SEPARATION.begin(), std::min(s.SEPARATION.size(), v.SEPARATIONSAVE.size()),
                v.SEPARATIONSAVE.begin());
  };
  if (!starting && IENTER == 0) {
    save();
  } else if (!starting) {
    std::copy_n(v.INFLOWFILTERSAVE.begin(),
                std::min(s.INFLOWFILTER.size(), v.INFLOWFILTERSAVE.size()), s.INFLOWFILTER.begin());
    std::copy_n(v.SEPARATIONSAVE.begin(), std::min(s.SEPARATION.size(), v.SEPARATIONSAVE.size()),
                s.SEPARATION.begin());
  }

  // Hub wind in body axes, kept in the rotor frame's order.
  std::array<double, 3> w = {WIND[0], WIND[1], WIND[2]};
  TTV3(w, T);
  const std::array<double, 3> hub = {w[1], w[2], w[0]};

  const View1<const double> vel(VEL);
  const std::array<double, 3> lin = {vel(2), vel(3), vel(1)};
  const std::array<double, 3> ang = {vel(5), vel(6), vel(4)};
  const double cg = std::cos(v.CONEANGLE), sg = std::sin(v.CONEANGLE);
  const View1<const double> pitch(PITCH);
  const View1<const double> twist(v.TWIST), radius(v.RADIUS);
  const View1<double> section_pitch(v.SECTIONPITCH), azimuth(s.AZIMUTH);
  for (I32 m = 1; m <= v.NBLADES; ++m) {
    const double psi = (m - 1) * kTwoPi / v.NBLADES;
    const double cp = std::cos(psi), sp = std::sin(psi);
    for (I32 k = 1; k <= v.NELEMBLADE; ++k) {
      const I32 t = (m - 1) * v.NELEMBLADE + k;
      azimuth(t) = psi;
      const double theta = twist(t) + pitch.get_or(m, 0.0);
      section_pitch(t) = theta;
      const double ct = std::cos(theta), st = std::sin(theta);
      const Matrix1<double> ts = block(v.TSECTION, t), tr = block(v.TROTOR, t);
      ts(1, 1) = sp * ct + cp * sg * st;
      ts(1, 2) = sp * sg * st - cp * ct;
      ts(1, 3) = cg * st;
      ts(2, 1) = cp * sg * ct - sp * st;
      ts(2, 2) = cp * st + sp * sg * ct;
      ts(2, 3) = cg * ct;
      ts(3, 1) = -cp * cg;
      ts(3, 2) = -sp * cg;
      ts(3, 3) = sg;
      for (I32 i = 1; i <= 3; ++i) {
        for (I32 j = 1; j <= 3; ++j) tr(i, j) = ts(j, i);
      }
      const View1<double> p = column(v.POSITION, t), e = column(v.ELEMVEL, t);
      p(1) = radius(t) * cp * cg;
      p(2) = radius(t) * sp * cg;
      p(3) = -radius(t) * sg;
      e(1) = lin[0] + ang[1] * p(3) - ang[2] * p(2);
      e(2) = lin[1] + ang[2] * p(1) - ang[0] * p(3);
      e(3) = lin[2] + ang[0] * p(2) - ang[1] * p(1);
    }
  }
  const double omega = vel(4);

  hawt_bem::RotorInput in;
  in.NELEMENTS = v.NELEMENTS;
  in.NBLADES = v.NBLADES;
  in.NELEMBLADE = v.NELEMBLADE;
  in.DT = DTSUB;
  in.RHO = v.RHO;
  in.VISCOSITY = v.VISCOSITY;
  in.RTIP = v.RTIP;
  in.RHUB = v.RHUB;
  in.CHORD = v.CHORD;
  in.RADIUS = v.RADIUS;
  in.ELEMLENGTH = v.ELEMLENGTH;
  in.ANNULUSAREA = v.ANNULUSAREA;
  in.OMEGA = omega;
  in.TSECTION = v.TSECTION;
  in.TROTOR = v.TROTOR;
  in.POSITION = v.POSITION;
  in.WINDVEL = v.WINDVEL;
  in.ELEMVEL = v.ELEMVEL;
  in.PITCHMOMENTSWITCH = 0;
  I32 status = 0;
  std::vector<double> entered;
  if (starting) entered = s.INDUCEDVEL;  // the run's first evaluation only
  hawt_bem::BEMTIMESTEP(in, s, v.FIRSTINFLOW, v.FIRSTSTEP, v.ROTORLOADS, v.ELEMLOADS, status);
  if (starting && status >= 0) {
    settle(in, s, v, entered, status);
    save();
  }
  if (status != 0) WRITEERRORS(LPU);
  if (status < 0) {
    write_line(LPU, "");
    write_line(LPU, "     *** ERROR RETURN FROM orva2bem ***");
    ierr = -1;
    return;
  }

  const View1<const double> r(v.ROTORLOADS);
  const View1<double> out(LOADS);
  out(1) = r(3), out(2) = r(1), out(3) = r(2);
  out(4) = r(6), out(5) = r(4), out(6) = r(5);
  const View1<double> c(ORVA_SENKIL_RESULTS().values);
  c(senkil_column::kOmega) = omega;
  for (I32 i = 1; i <= 3; ++i) c(senkil_column::kWind - 1 + i) = View1<const double>(hub)(i);
  for (I32 i = 1; i <= 6; ++i) c(senkil_column::kLoads - 1 + i) = r(i);
  c(senkil_column::kRotPwr) = r(6) * omega;
}

}  // namespace orva
