#include "statics/static_dp_demand.h"

#include <array>
#include <string>
#include <string_view>

#include "base/errmes.h"
#include "base/machine_constants.h"
#include "base/views.h"
#include "numerics/rotations.h"
#include "numerics/vector_helpers.h"
#include "records/keyed_records.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_positioning.h"
#include "stationkeeping/dp_reference.h"
#include "stationkeeping/thrust_allocation.h"

namespace orva {

namespace {

using I32 = std::int32_t;

constexpr std::string_view kName = "STADP";

namespace kd = sysdb::kdyn;
namespace rd = sysdb::rdyn;

namespace rp = sysdb::rdyn::pid;
namespace rk = sysdb::rdyn::kalman;

// Mooring treatment (KDYN kMode): 0 the element and coupling forces go into the integral start,
// 1 they come off the demand, 2 the controller's mooring stiffness acts on the error. Wind
// treatment (kWindMode): 1 into the integral start, 2 or more off the demand.
constexpr I32 kFirstKindBlock = rd::word(rd::kControllerBlock.position());  // first kind only
// The words a DP record must hold for this routine.
constexpr I32 kIntWords = kd::word(kd::kReference.position()) + 1;
constexpr I32 kRealWords = rd::word(rd::kIntegralStart.position()) + 2;

// Controller kinds whose static force this routine knows.
constexpr I32 kPid = 1, kKalman = 2, kVelocity = 5;

// In the Kalman filter's block: the gains whose sign flags the integral action (the bias or
// current gains, the third of the filter's gain kinds).
constexpr I32 kKalmanIntegral = 6;

// Components 1, 2 and 6 of a six-component force, single precision.
std::array<float, 3> planar(std::span<const double> f) {
  const View1<const double> v(f);
  return {static_cast<float>(v(1)), static_cast<float>(v(2)), static_cast<float>(v(6))};
}

// The body's present x, y and heading handed to the reference as the point to place it against.
void circle_reference(std::span<I32> KDYN, std::span<float> RDYN, std::span<const double> STATEW,
                      std::span<const double> GAMMA, I32 LPU, I32& ierr) {
  std::array<float, 12> state{};
  std::array<float, 9> tbody{};
  for (std::size_t i = 0; i < state.size(); ++i) state[i] = static_cast<float>(STATEW[i]);
  for (std::size_t i = 0; i < tbody.size(); ++i) tbody[i] = static_cast<float>(GAMMA[i]);
  const std::array<float, 3> xb = {state[0], state[1], state[5]};
  // A static reference has no history: the filters of a relative reference are stepped (not
  // started) with zero coefficients, and the circle then sets all three set-point words.
  std::array<float, 9> xf{}, yf{}, af{};
  std::array<float, 6> bf{}, xrefb{};
  std::array<float, 9> tref{};
  std::array<float, 3> vref{};
  REFDP({}, xf, yf, af, bf, 0, 2, 0, KDYN, RDYN, xb, {}, {}, state, tbody, xrefb, tref, 1.0f, vref,
        LPU, ierr);
}

// First word of the controller block in RDYN: in the second kind behind the controlled
// thrusters' table, whose count and entry length follow the mode's lists and hawsers. 0 when
// the counts that place it are not there.
std::int64_t controller_block(kd::Record<I32> kdyn, bool second) {
  if (!second) return kFirstKindBlock;
  // Counted from the list count in 64 bits: the counts come from the record.
  const std::int64_t m = kdyn.get_or(kd::kListCount, -1);
  if (m < 0) return 0;
  const std::int64_t ih = kd::hawser_count_from_list(m);
  const std::int64_t a = ih + kd::thruster_count(layout::get_or(kdyn, kd::kListCount, ih, 0));
  const std::int64_t s = std::int64_t{layout::get_or(kdyn, kd::kListCount, a, 0)} *
                             layout::get_or(kdyn, kd::kListCount, a + 1, 0) +
                         kdyn.get_or(kd::kContLayoutCount, 0);
  return s >= 0 ? s + 1 : 0;
}

void demand(bool second, std::span<I32> KDYN, std::span<float> RDYN, std::span<const double> STATEW,
            std::span<const double> GAMMA, float AMASS, float AINER, std::span<const double> WIND,
            std::span<const double> DRIFT, std::span<const double> CURR,
            std::span<const double> ELEM, std::span<const double> CPL, std::span<I32> KTHR,
            std::span<float> RTHR, std::span<const I32> IKTHR, std::span<const I32> IRTHR, I32 NTHR,
            I32 MAXTH2, std::span<float> SCRATCH, I32 LPU, I32& ierr) {
  const auto kdyn = layout::record_view(kd::kLayout, View1<I32>(KDYN));
  const auto rdyn = layout::record_view(rd::kLayout, View1<float>(RDYN));
  // A record shorter than the words read here is not a DP record.
  if (kdyn.size() < kIntWords || rdyn.size() < kRealWords) {
    ierr = -1;
    return ERRMES(kName, 0, LPU, ierr);
  }

  std::string key(8, ' ');
  const I32 nw = 8 / ISETMC(mc::kCharsPerWord);
  HOLCHA(key, kdyn.span(kd::kReference, nw), nw);
  if (key == "GBCIRCLE") {
    I32 status = 0;
    circle_reference(KDYN, RDYN, STATEW, GAMMA, LPU, status);
    if (status < 0) {
      ierr = -1;
      return ERRMES(kName, 0, LPU, ierr);
    }
  }

  // Position error of the controlled point in body axes.
  std::array<double, 3> body = {STATEW[0], STATEW[1], STATEW[2]};
  std::array<double, 3> ref = {rdyn(rd::kReference), rdyn.at(rd::kReference, 1), 0.0};
  TTV3(body, GAMMA);
  TTV3(ref, GAMMA);
  const float a = rdyn(rd::kReferencePoint), b = rdyn.at(rd::kReferencePoint, 1);
  const std::array<float, 3> e = {static_cast<float>(body[0]) + a - static_cast<float>(ref[0]),
                                  static_cast<float>(body[1]) + b - static_cast<float>(ref[1]),
                                  PIPI(static_cast<float>(STATEW[5]) - rdyn.at(rd::kReference, 2))};

  const I32 kind = kdyn(kd::kController);
  if (kind == kVelocity) return;
  // The controller's block from RDYN word `block` (0: none), read as the PID or the Kalman
  // filter's block; a word outside the record reads 0.
  const std::int64_t block = controller_block(kdyn, second);
  const bool placed = block > 0 && block <= std::int64_t{rdyn.size()} + 1;
  const rp::Record<float> pid =
      placed ? layout::record_at(rp::kLayout, rdyn.words(), block - 1) : rp::Record<float>();
  const rk::Record<float> kalman =
      placed ? layout::record_at(rk::kLayout, rdyn.words(), block - 1) : rk::Record<float>();
  const auto cp = [&](layout::word_t<rp::kLayout> w, std::int64_t k) {
    return layout::get_or(pid, w, k, 0.0f);
  };
  const auto ck = [&](layout::word_t<rk::kLayout> w, std::int64_t k) {
    return layout::get_or(kalman, w, k, 0.0f);
  };

  std::array<float, 3> f{};
  bool integral = true;
  if (kind == kPid) {
    const float c1 = cp(rp::kPositionGain, 0), c2 = cp(rp::kPositionGain, 1),
                c3 = cp(rp::kPositionGain, 2);
    // J is 0 only with a = b = 0 and no mass, where the coupling terms vanish too.
    const float j = (a * a + b * b) * AMASS + AINER;
    const float kx = (j != 0.0f ? b * AMASS * c3 / j : 0.0f) + c1;
    const float ky = (j != 0.0f ? AMASS * a * c3 / j : 0.0f) + c2;
    const float kpsi = b * c1 + c3 + a * c2;
    f = {-kx * e[0], -ky * e[1], -kpsi * e[2]};
    integral = cp(rp::kIntegralGain, 0) > 0.0f || cp(rp::kIntegralGain, 1) > 0.0f ||
               cp(rp::kIntegralGain, 2) > 0.0f;
  } else if (kind == kKalman) {
    f = {ck(rk::kControlGains, 0) * e[0], ck(rk::kControlGains, 1) * e[1],
         ck(rk::kControlGains, 2) * e[2]};
    integral = ck(rk::kFilterGains, kKalmanIntegral) > 0.0f ||
               ck(rk::kFilterGains, kKalmanIntegral + 1) > 0.0f ||
               ck(rk::kFilterGains, kKalmanIntegral + 2) > 0.0f;
  }

  const std::array<float, 3> wind = planar(WIND), drift = planar(DRIFT), current = planar(CURR),
                             elements = planar(ELEM), couplings = planar(CPL);
  const I32 mooring = kdyn(kd::kMode), wind_mode = kdyn(kd::kWindMode);
  std::array<float, 3> d{};
  for (std::size_t i = 0; i < 3; ++i) {
    d[i] = f[i] - drift[i] - current[i];
    if (wind_mode >= 2) d[i] -= wind[i];
    if (mooring == 1) d[i] = d[i] - elements[i] - couplings[i];
  }
  // The stiffness rows of the Kalman filter's block (whatever the controller kind).
  if (mooring == 2) {
    for (std::size_t i = 0; i < 3; ++i) {
      const I32 row = 3 * static_cast<I32>(i);
      d[i] -= ck(rk::kStiffness, row) * e[0] + ck(rk::kStiffness, row + 1) * e[1] +
              ck(rk::kStiffness, row + 2) * e[2];
    }
  }

  // The words hold the initial DP force, as the system file gives it and the dynamic set-up
  // reproduces it: the force that balances the load, so minus the load.
  if (integral && kdyn(kd::kStoreIntegral) == 1) {
    for (std::size_t i = 0; i < 3; ++i) {
      float s = drift[i] + current[i];
      if (mooring == 0) s = s + elements[i] + couplings[i];
      if (wind_mode == 1) s += wind[i];
      rdyn.at(rd::kIntegralStart, static_cast<I32>(i)) = -s;
    }
  }

  I32 status = 0;
  if (second) {
    ADMALO2(KTHR, RTHR, IKTHR, IRTHR, KDYN, RDYN, d, NTHR, MAXTH2, SCRATCH, LPU, status);
  } else {
    ADMALO(KTHR, RTHR, IKTHR, IRTHR, KDYN, d, NTHR, MAXTH2, SCRATCH, LPU, status);
  }
  if (status < 0) {
    ierr = -1;
    ERRMES(kName, 0, LPU, ierr);
  }
}

}  // namespace

void STADP(std::span<I32> KDYN, std::span<float> RDYN, std::span<const double> STATEW,
           std::span<const double> GAMMA, float AMASS, float AINER, std::span<const double> WIND,
           std::span<const double> DRIFT, std::span<const double> CURR,
           std::span<const double> ELEM, std::span<const double> CPL, std::span<I32> KTHR,
           std::span<float> RTHR, std::span<const I32> IKTHR, std::span<const I32> IRTHR, I32 NTHR,
           I32 MAXTH2, std::span<float> SCRATCH, I32 LPU, I32& ierr) {
  demand(false, KDYN, RDYN, STATEW, GAMMA, AMASS, AINER, WIND, DRIFT, CURR, ELEM, CPL, KTHR, RTHR,
         IKTHR, IRTHR, NTHR, MAXTH2, SCRATCH, LPU, ierr);
}

void STADP2(std::span<I32> KDYN, std::span<float> RDYN, std::span<const double> STATEW,
            std::span<const double> GAMMA, float AMASS, float AINER, std::span<const double> WIND,
            std::span<const double> DRIFT, std::span<const double> CURR,
            std::span<const double> ELEM, std::span<const double> CPL, std::span<I32> KTHR,
            std::span<float> RTHR, std::span<const I32> IKTHR, std::span<const I32> IRTHR, I32 NTHR,
            I32 MAXTH2, std::span<float> SCRATCH, I32 LPU, I32& ierr) {
  demand(true, KDYN, RDYN, STATEW, GAMMA, AMASS, AINER, WIND, DRIFT, CURR, ELEM, CPL, KTHR, RTHR,
         IKTHR, IRTHR, NTHR, MAXTH2, SCRATCH, LPU, ierr);
}

}  // namespace orva
