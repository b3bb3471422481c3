#include "forces/turbine_loads.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/format.h"
#include "base/machine_constants.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "fields/lutrava.h"
#include "numerics/vector_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_turbines_lines.h"
#include "store/dms.h"
#include "turbines/hawt_setup.h"
#include "turbines/rotor_models.h"
#include "turbines/turbine_control.h"
#include "turbines/turbine_results.h"
#include "turbines/vawt_description.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace bs = body_state;
constexpr I32 kDynamicProgram = 3;
constexpr I32 kFieldModels = 10; // wind models from here on are wind fields
constexpr double kRpm = 60.0 / kTwoPi;
constexpr std::array<double, 9> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// What the adapters keep between calls: the generator torque in force, the one saved before a
// controller step, and the controllers' last outputs for the result rows.
struct TurbineAdapters {
  struct {
    double torque = 0, saved = 0, slope = 0, generator_rpm = 0, shaft_torque = 0;
    std::vector<double> exchange, output;  // of the external controller
  } hawt;
  struct {
    double torque = 0, saved = 0, control2 = 0;
    double last_control_time = -1.0e30;  // time of the controller's last step (none yet)
    double filtered_speed = 0;           // its last filtered rotor speed
  } vawt;
};
void reset_turbine_adapters();
TurbineAdapters& adapters() { return module_instance<TurbineAdapters>(reset_turbine_adapters); }
void reset_turbine_adapters() { adapters() = {}; }

// The wind at each of N elements, whose positions (body axes) POSITION(e) gives and whose winds
// (body axes, single precision as the look-up gives them) STORE(e, wind) takes: the body's own
// (models below 10) or the field's at the element.
template <class Position, class Store>
void element_winds(std::string_view name, double TIME, std::span<const double> STATEW,
                   std::span<const double> GAMMA, std::span<const double> GAMMA2, I32 MODEL,
                   std::span<const float> VEL, I32 N, Position&& POSITION, Store&& STORE, I32 LPU,
                   I32& ierr) {
  auto single = [](const std::array<double, 3>& w) {
    return std::array<double, 3>{static_cast<float>(w[0]), static_cast<float>(w[1]),
                                 static_cast<float>(w[2])};
  };
  if (MODEL < kFieldModels) {
    std::array<double, 3> w = {VEL[0], VEL[1], VEL[2]};
    TTV3(w, GAMMA2);
    for (I32 e = 1; e <= N; ++e) STORE(e, single(w));
    return;
  }
  for (I32 e = 1; e <= N; ++e) {
    std::array<double, 3> x = POSITION(e);
    TV3(x, GAMMA);
    for (std::size_t c = 0; c < 3; ++c) x[c] += STATEW[c];
    std::array<float, 3> v{};
    I32 status = 0;
    LUTRAVA_GET_WIND(TIME, x, v, status);
    if (status < 0) {
      ierr = -1;
      return ERRMES(name, 100, LPU, ierr);
    }
    std::array<double, 3> w = {v[0], v[1], v[2]};
    TTV3(w, GAMMA2);
    STORE(e, single(w));
  }
}

// The rotor frame's axes are the body's y, z and x axes: an element position in body axes, and
// a wind from body axes into the rotor frame.
std::array<double, 3> body_position(std::span<const double> rotor) {
  const View1<const double> p(rotor);
  return {p(3), p(1), p(2)};
}
void rotor_wind(const std::array<double, 3>& body, std::span<double> rotor) {
  const View1<double> w(rotor);
  w(1) = body[1], w(2) = body[2], w(3) = body[0];
}

void failed(std::string_view routine, I32 status, I32 LPU, I32& ierr) {
  write_line(LPU, "");
  write_line(LPU, std::string("     ERROR RETURN FROM ROUTINE: ") + std::string(routine));
  ierr = status;
}

// One result row: a blank and the values in F12.3.
void write_row(I32 unit, std::span<const double> values) {
  Line row;
  row.x(1);
  for (const double v : values) row.f(v, 12, 3);
  write_line(unit, row.str());
}

}  // namespace

void GETWIND_WT(double TIME, std::span<const double> STATEW, std::span<const double> GAMMA,
                I32 MODEL, std::span<const float> VEL, I32 LPU, I32& ierr) {
  Orva2BemVariables& v = ORVA2BEM_VARIABLES();
  const I32 n = static_cast<I32>(
      std::min({v.POSITION.size(), v.WINDVEL.size(),
                static_cast<std::size_t>(std::max(v.NELEMENTS, 0)) * 3}) / 3);
  const Matrix1<const double> position(v.POSITION, 3, n);
  const Matrix1<double> winds(v.WINDVEL, 3, n);
  element_winds(
      "GETWIND_WT", TIME, STATEW, GAMMA, GAMMA, MODEL, VEL, n,
      [&](I32 e) { return body_position(position.column(e).all()); },
      [&](I32 e, const std::array<double, 3>& w) { rotor_wind(w, winds.column(e).all()); }, LPU,
      ierr);
}

void GETWIND_VWT(double TIME, std::span<const double> STATEW, std::span<const double> GAMMA,
                 std::span<const double> GAMMA2, I32 MODEL, std::span<const float> VEL, I32 LPU,
                 I32& ierr) {
  // The wind at every element at every station; the rotor evaluation replaces it from the hub
  // wind.
  Orva2VawtBemVariables& v = ORVA2VAWTBEM_VARIABLES();
  const I32 n = static_cast<I32>(std::min(v.STATIONPOS.size(), v.WINDVEL.size()) / 3);
  const Matrix1<const double> position(v.STATIONPOS, 3, n);
  const Matrix1<double> winds(v.WINDVEL, 3, n);
  element_winds(
      "GETWIND_VWT", TIME, STATEW, GAMMA, GAMMA2, MODEL, VEL, n,
      [&](I32 e) {
        const View1<const double> p = position.column(e);
        return std::array<double, 3>{p(1), p(2), p(3)};
      },
      [&](I32 e, const std::array<double, 3>& w) {
        std::copy(w.begin(), w.end(), winds.column(e).begin());
      },
      LPU, ierr);
}

void ORVA2_SENKIL(I32 IPROG, I32 IENTER, double TIME, std::span<const float> VEL, double DTSUB,
                  I32 IBODY, std::span<const double> GAMMA_ALL, std::span<const double> VEL_ALL,
                  std::span<const double> STATE_ALL, std::span<double> W, std::span<double> RCPL,
                  I32 ICTRL, I32 ISTORE, I32 LPU, I32& ierr) {
  constexpr std::string_view kName = "orva2_senkil";
  auto& a = adapters().hawt;
  const std::span<const double> T = sysdb::record(View1<const double>(GAMMA_ALL), IBODY, 9).all();
  const View1<const double> vel = sysdb::record(View1<const double>(VEL_ALL), IBODY, 6);
  const bs::Record<const double> state =
      sysdb::record(bs::kLayout, View1<const double>(STATE_ALL), IBODY, bs::kWords);
  const std::array<double, 3> wind = {VEL[0], VEL[1], VEL[2]};
  const double speed = vel(4);
  I32 status = 0;
  WindturbineControl& control = WINDTURBINE_CONTROL();
  rotor_models().hawt(control.PITCHNOW, wind, T, DTSUB, vel.all(), W, IENTER, LPU, status);
  if (status < 0) return failed(kName, status, LPU, ierr);

  const bool dynamic = IPROG == kDynamicProgram;
  if (dynamic && ICTRL == 0) {
    if (IENTER != 0) {
      a.saved = a.torque;
    } else {
      a.torque = a.saved;
      double generator_speed = 0.0;
      rotor_models().torque(DTSUB, speed, control.PITCHNOW, a.torque, a.slope, generator_speed,
                            a.shaft_torque);
      rotor_models().pitch(speed, DTSUB, control.PITCHNOW, a.torque);
      std::copy_n(control.PITCHNEW.begin(),
                  std::min(control.PITCHNEW.size(), control.PITCHNOW.size()),
                  control.PITCHNOW.begin());
      a.generator_rpm = generator_speed * kRpm;
      a.saved = a.torque;
    }
  } else if (dynamic && IENTER == 0) {
    // The external controller: rotor speed, pitches, position and attitude, velocities, six
    // zeros and the wind at the body in; torque, pitches, generator speed and one value out.
    const std::size_t nb = static_cast<std::size_t>(std::max(ORVA2BEM_VARIABLES().NBLADES, 0));
    a.exchange.assign(nb + 22, 0.0);
    a.output.assign(nb + 3, 0.0);
    const View1<double> x(a.exchange);
    x(1) = speed;
    for (std::size_t b = 0; b < std::min(nb, control.PITCHNOW.size()); ++b) {
      a.exchange[1 + b] = control.PITCHNOW[b];
    }
    const I32 at = static_cast<I32>(nb) + 1;
    for (I32 c = 1; c <= 6; ++c) {
      x(at + c) = state.at(bs::kX, c - 1);
      x(at + 6 + c) = vel(c);
    }
    for (I32 c = 1; c <= 3; ++c) x(at + 18 + c) = View1{std::span(wind)}(c);
    rotor_models().external(TIME, a.exchange, a.output, status);
    if (status < 0) return failed(kName, status, LPU, ierr);
    const View1<const double> out(a.output);
    a.torque = out(1);
    a.saved = a.torque;
    for (std::size_t b = 0; b < std::min(nb, control.PITCHNOW.size()); ++b) {
      control.PITCHNOW[b] = a.output[1 + b];
    }
    a.generator_rpm = out(at + 1) * kRpm;
    a.shaft_torque = out(at + 2);
  }

  // The force model's columns; the rotor evaluation has filled its own.
  SenkilResults& res = ORVA_SENKIL_RESULTS();
  const View1<double> c(res.values);
  c(senkil_column::kTime) = TIME;
  c(senkil_column::kOmegaGs) = a.generator_rpm;
  c(senkil_column::kPitchAngle) =
      control.PITCHNOW.empty() ? 0.0 : control.PITCHNOW.front() * kDegreesPerRadian;
  c(senkil_column::kElecTorque) = a.torque;
  c(senkil_column::kGenPwr) = a.shaft_torque;
  if ((ISTORE & 1) != 0) write_row(res.unit, res.values);
  if (dynamic && RCPL.size() >= 5) {
    View1<double>{RCPL}(4) = -a.torque;
    View1<double>{RCPL}(5) = 0.0;
  }
}

void ORVA2_VTURB(I32 IPROG, I32 IENTER, double TIME, std::span<const float> VEL, double DTSUB,
                 I32 IBODY, I32 IOTHER, std::span<const double> GAMMA_ALL,
                 std::span<const double> VEL_ALL, std::span<double> W, std::span<double> RCPL,
                 I32 ISTORE, I32 LPU, I32& ierr) {
  constexpr std::string_view kName = "orva2_vturb";
  auto& a = adapters().vawt;
  const View1<const double> gammas(GAMMA_ALL);
  const std::span<const double> T = sysdb::record(gammas, IBODY, 9).all();
  const std::span<const double> T2 =
      IOTHER >= 1 ? sysdb::record(gammas, IOTHER, 9).all() : std::span<const double>(kIdentity);
  const View1<const double> vel = sysdb::record(View1<const double>(VEL_ALL), IBODY, 6);
  const std::array<double, 3> wind = {VEL[0], VEL[1], VEL[2]};
  const double speed = vel(6);
  I32 status = 0;
  // The static program's steps are no time the rotor lives through (1000 s where it only asks
  // for the forces): the rotor's explicit step of its states must not take them, so a static
  // evaluation leaves the states as they stand and gives the loads of those states.
  const bool dynamic = IPROG == kDynamicProgram;
  rotor_models().vawt(wind, T, T2, dynamic ? DTSUB : 0.0, vel.all(), W, TIME, IENTER, LPU,
                      status);
  if (status < 0) return failed(kName, status, LPU, ierr);

  if (dynamic) {
    if (IENTER != 0) {
      a.saved = a.torque;
    } else {
      a.torque = a.saved;
      // The controller samples at its own interval; between samples torque and speed stay.
      if (TIME - a.last_control_time >= VAWT_CONTROL().CONTROLTIMESTEP) {
        double filtered = 0.0;
        rotor_models().vawt_control(TIME, speed, DTSUB, wind, a.torque, a.control2, filtered);
        a.last_control_time = TIME;
        a.filtered_speed = filtered;
        // The torque of this sample holds until the next one, whatever evaluations come between.
        a.saved = a.torque;
        std::vector<double>& pitch = ORVA2VAWTBEM_VARIABLES().GHOSTPITCH;
        std::fill(pitch.begin(), pitch.end(), 0.0);
      }
    }
  }

  // The force model's columns; the rotor evaluation has filled its own.
  VturbResults& res = ORVA_VTURB_RESULTS();
  const View1<double> c(res.values);
  c(senkil_column::kTime) = TIME;
  c(senkil_column::kOmegaGs) = a.filtered_speed * kRpm;
  c(senkil_column::kElecTorque) = a.torque;
  c(senkil_column::kGenPwr) = a.control2;
  if ((ISTORE & 1) != 0) {
    c(vturb_column::kWindFilt) = VAWT_CONTROL().FILTEREDWIND;
    write_row(res.unit, res.values);
  }
  if (dynamic && RCPL.size() >= 5) {
    View1<double>{RCPL}(4) = -a.torque;
    View1<double>{RCPL}(5) = 0.0;
  }
}

TurbineCoupling turbine_coupling(std::span<I32> IWA, I32 IBODY, bool HORIZONTAL, I32 LPU,
                                 I32& ierr) {
  (void)LPU;
  namespace ip = sysdb::ipdms;
  namespace sy = sysdb::isys;
  TurbineCoupling t;
  const auto isys =
      layout::record_view(sysdb::isys::kLayout, dms::array_view<const I32>(IWA, ip::ISYS));
  const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, dms::array_view<const I32>(IWA, ip::KBDY),
                                  IBODY, isys(sy::NIKBDY));
  const I32 q = kbdy(HORIZONTAL ? sysdb::kbdy::kWindTurbine : sysdb::kbdy::kVerticalTurbine);
  const View1<const I32> all =
      dms::array_view<const I32>(IWA, HORIZONTAL ? ip::KWTURB : ip::KVTURB);
  // Word w of the turbine's record, whose first word (offset 0) is word q; 0 outside the array.
  const auto word = [&](const auto& table, auto w) {
    return q >= 1 && q - 1 <= all.size() ? layout::record_at(table, all, q - 1).get_or(w, 0) : 0;
  };
  const I32 c = HORIZONTAL ? word(sysdb::kwturb::kLayout, sysdb::kwturb::kCoupling)
                           : word(sysdb::kvturb::kLayout, sysdb::kvturb::kCoupling);
  if (HORIZONTAL) t.control = word(sysdb::kwturb::kLayout, sysdb::kwturb::kControlCode);
  const I32 ncpl = isys(sy::NCPL);
  if (c < 1 || c > ncpl) {
    ierr = -1;
    return t;
  }
  const auto kcpl = sysdb::record(sysdb::kcpl::kLayout, dms::array_view<const I32>(IWA, ip::KCPL),
                                  c, isys(sy::NIKCPL));
  const I32 b1 = kcpl(sysdb::kcpl::kBody1), b2 = kcpl(sysdb::kcpl::kBody2);
  t.other = b1 == IBODY ? b2 : b1;
  I32 status = 0;
  t.rcpl = dms::array_view<double>(IWA, ip::RCPL).subview(kcpl(sysdb::kcpl::kRealStart), 5, status).all();
  if (status < 0) ierr = -1;
  return t;
}

}  // namespace orva
