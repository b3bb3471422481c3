/*
 * Forms a body's hydrostatic restoring force, either from the stiffness matrix and the
 * displacement from the reference position or from the body system's hull integration. FOSTI1
 * chooses the way; on the matrix way it runs FOSTIF first and can then add a panel correction
 * built from the panel and water-line points and the wave elevation there. Elevations come
 * straight from the result buffers or through FOINT's parabola. The module state carries the last
 * fetch label and the adapters' message to the failure report.
 */
#include "forces/restoring_force.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "bodysystem/body_system.h"
#include "forces/nmrwf_adapters.h"
#include "forces/sample_interpolation.h"
#include "runadmin/body_records.h"
#include "runadmin/result_buffers.h"
#include "numerics/lanes.h"
#include "numerics/vector_helpers.h"

namespace orva {

void FOSTIF(std::span<const float> STIF, std::span<const double> STATE, std::span<const double> R,
            std::span<float> KOUT, std::span<double> F) {
  const View1 stif{STIF};
  const View1 state{STATE};
  std::array<float, 6> u{};
  const View1 disp{u};
  for (std::int32_t j = 1; j <= 6; ++j) disp(j) = static_cast<float>(state(j)) - stif(j);
  // One turn either way: the angles of a state are already near their reference.
  for (std::int32_t j = 4; j <= 6; ++j) {
    // State yaw 3.1 against reference -3.1 differs by 6.2 and becomes about -0.083, so crossing
    // the half turn gives no large false moment.
    if (disp(j) < -kPiF) {
      disp(j) += 2.0f * kPiF;
    } else if (disp(j) >= kPiF) {
      disp(j) -= 2.0f * kPiF;
    }
  }
  // The heading is the state's own yaw, not the difference just wrapped. With psi = pi/2 a global
  // displacement (1, 0) becomes (0, -1). Both components are saved first because each result needs
  // both.
  const float psi = static_cast<float>(state(6));
  const float c = std::cos(psi), s = std::sin(psi);
  const float u1 = disp(1), u2 = disp(2);
  disp(1) = c * u1 + s * u2;
  disp(2) = -s * u1 + c * u2;
  // q = K u, each row summed from zero in column order, as MULT forms it.
  std::array<float, 6> q{};
  const auto k = stif.span(stiffness_record::kMatrix, column_matrix::kWords);
  // Rows 1-4 and rows 5-6 side by side, one row in each lane (K is stored by columns).
  using lanes::F4;
  // Column j starts at word 6 j. The low rows take a two-value load, since four values from word
  // 34 would run past the 36 of the matrix.
  const float* const kc = k.data();
  F4 top = F4::zero(), low = F4::zero();
  for (std::size_t j = 0; j < 6; ++j) {
    const F4 uj = F4::splat(u[j]);
    top = top + F4::load(kc + 6 * j) * uj;
    low = low + F4::load_two(kc + 6 * j + 4) * uj;
  }
  top.store(q.data());
  low.store_two(q.data() + 4);
  if (!KOUT.empty()) std::copy(k.begin(), k.end(), View1{KOUT}.span(1, 36).begin());
  const View1 f{F};
  for (std::int32_t j = 1; j <= 6; ++j) f(j) = -static_cast<double>(View1{q}(j));
  TTV6(F, R);
}

namespace {

// The label of the last elevation fetch, kept for the failure report.
struct RestoringState {
  std::int32_t label = 0;
  std::string message;
};
// Declared ahead because the accessor passes its address while its body calls the accessor.
void reset_restoring();
RestoringState& restoring_state() { return module_instance<RestoringState>(&reset_restoring); }
void reset_restoring() { restoring_state() = RestoringState{}; }

}  // namespace

void FOSTI1(const RestoringCall& call, std::span<const float> STIF, std::span<const double> STATE,
            std::span<const double> R, std::span<float> KOUT, std::span<double> F,
            std::int32_t LPU, std::int32_t& ierr) {
  const View1 state{STATE};
  // The hull integration needs the position set first. This way ends here: no panel correction,
  // and KOUT stays as the caller left it.
  if (call.method == 2) {
    KVORLIN_ENTITY_BODY& body = KVORLIN_NEWORVA_MODULE::bodySystem().body(call.ibody);
    body.SETPOSITION({state(1), state(2), state(3), state(4), state(5), state(6)});
    Force6 force{};
    body.GET_HYDROSTATICFORCE_STATIC(force);
    const View1 f{F};
    for (std::int32_t j = 1; j <= 6; ++j) f(j) = View1{force}(j);
    return;
  }
  FOSTIF(STIF, STATE, R, KOUT, F);
  if (call.correction <= 0) return;
  RestoringState& rs = restoring_state();
  std::array<float, 6> p{};
  for (std::int32_t j = 1; j <= 6; ++j) View1{p}(j) = static_cast<float>(state(j));
  const View1 points{call.points};
  const std::int32_t np = call.nopanel, nw = call.nowle, n = np + nw;
  auto failed = [&](std::int32_t code) {
    if (code == 0) return false;
    write_line(LPU, "");
    write_line(LPU, "     *** ERROR ***");
    // The message ends at its NUL.
    const std::string text = rs.message.substr(0, rs.message.find('\0'));
    // A text of blanks alone gives npos, and npos + 1 is 0, so an empty line is written.
    write_line(LPU, " " + text.substr(0, text.find_last_not_of(' ') + 1));
    ierr = -1;
    // The position calls run before this call's fetches, so their failures show the label already
    // in the state.
    ERRMES("FOSTI1", rs.label, LPU, ierr);
    return true;
  };
  std::int32_t code = 0;
  PANEL_POSITION_NMRWF_ORVA(call.ibody, np, p, points.span(1, 3 * np), code, rs.message);
  if (failed(code)) return;
  WLE_POSITION_NMRWF_ORVA(call.ibody, nw, p, points.span(3 * np + 1, 3 * nw), code,
                          rs.message);
  if (failed(code)) return;
  const View1 elev{call.elevations};
  const ResultBuffers& b = call.buffers;
  // Point i is a panel up to np and a water-line element after it, the same order as in the points
  // array.
  for (std::int32_t i = 1; i <= n; ++i) {
    elev(i) = 0.0f;
    if (call.switch34 == 0) continue;
    const std::array<std::int32_t, 1> codes{i};
    if (call.k == 1) {
      rs.label = 1720;
      IOBUFF(2, elev.span(i, 1), 1, codes, ChannelGroup::kPanelWaveElevation, call.ibody, call.it,
             b.nblk, b.ichan, b.icomp, b.ngrp, b.buffer);
      continue;
    }
    // The first step has no earlier sample, so it takes 1, 2, 3 about the first; later steps take
    // it - 1, it, it + 1 about the middle, for instance 6, 7, 8 at it = 7.
    const bool first = call.istep == 1;
    std::array<float, 3> s{};
    for (std::int32_t m = 1; m <= 3; ++m) {
      rs.label = 1720 + m;
      IOBUFF(2, View1{s}.span(m, 1), 1, codes, ChannelGroup::kPanelWaveElevation, call.ibody,
             first ? m : call.it - 2 + m, b.nblk, b.ichan, b.icomp, b.ngrp, b.buffer);
    }
    std::array<float, 1> value{}, rate{};
    std::int32_t status = 0;
    FOINT(1, call.dt, call.dtsub, call.k, first ? 1 : 2, View1{s}.span(1, 1), View1{s}.span(2, 1),
          View1{s}.span(3, 1), value, rate, LPU, status);
    if (status < 0) {
      ierr = -1;
      ERRMES("FOSTI1", rs.label, LPU, ierr);
      return;
    }
    elev(i) = value[0];
  }
  std::array<float, 6> fc{};
  NMFORCE_NMRWF_ORVA(call.ibody, np, nw, points.span(1, 3 * np), elev.span(1, np),
                     points.span(3 * np + 1, 3 * nw), elev.span(np + 1, nw), fc, code, rs.message);
  if (failed(code)) return;
  const View1 f{F};
  // F is touched after the last check, so an early return leaves the matrix force whole.
  for (std::int32_t j = 1; j <= 6; ++j) f(j) += View1{fc}(j);
}

}  // namespace orva
