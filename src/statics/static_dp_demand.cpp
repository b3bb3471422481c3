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
#include "runadmin/sysdb_layout.h"
#include "stationkeeping/dp_reference.h"
#include "stationkeeping/thrust_allocation.h"

namespace orva {

namespace {

using I32 = std::int32_t;

constexpr std::string_view kName = "STADP";

namespace kd = sysdb::kdyn;
namespace rd = sysdb::rdyn;

// Words of the DP records (from word 1). Mooring treatment: 0 the element and coupling forces
// go into the integral start, 1 they come off the demand, 2 the controller's mooring stiffness
// acts on the error. Wind treatment: 1 into the integral start, 2 or more off the demand.
constexpr I32 kKind = kd::word(kd::kController);
constexpr I32 kMooring = kd::word(kd::kMode);
constexpr I32 kWind = kd::word(kd::kWindMode);
constexpr I32 kStoreIntegral = kd::word(kd::kStoreIntegral);
constexpr I32 kReferenceKey = kd::word(kd::kReference);
constexpr I32 kThrusterTable = kd::word(kd::kContLayoutCount);  // second kind
constexpr I32 kMode = kd::word(kd::kListCount);                 // second kind: the selected mode m
constexpr I32 kSetPoint = rd::word(rd::kReference);
constexpr I32 kPoint = rd::word(rd::kReferencePoint);
constexpr I32 kIntegralStart = rd::word(rd::kIntegralStart);
constexpr I32 kFirstKindBlock = rd::word(rd::kControllerBlock);  // first kind only
// The words a DP record must hold for this routine.
constexpr I32 kIntWords = kReferenceKey + 1;
constexpr I32 kRealWords = kIntegralStart + 2;

// Controller kinds whose static force this routine knows.
constexpr I32 kPid = 1, kKalman = 2, kVelocity = 5;

// Controller-block words: gains, integral flags and the mooring stiffness rows.
constexpr I32 kPidGains = 1, kPidIntegral = 7, kStiffness = 7, kKalmanGains = 19,
              kKalmanIntegral = 31;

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
std::int64_t controller_block(View1<const I32> kdyn, bool second) {
  if (!second) return kFirstKindBlock;
  const std::int64_t m = kdyn.get_or(kMode, -1);
  if (m < 0) return 0;
  const std::int64_t ih = kd::hawser_count(m);
  const std::int64_t a = kd::word(ih + kd::thruster_count(kdyn.get_or(kd::word(ih), 0)));
  const std::int64_t s =
      std::int64_t{kdyn.get_or(a, 0)} * kdyn.get_or(a + 1, 0) + kdyn.get_or(kThrusterTable, 0);
  return s >= 0 ? s + 1 : 0;
}

void demand(bool second, std::span<I32> KDYN, std::span<float> RDYN, std::span<const double> STATEW,
            std::span<const double> GAMMA, float AMASS, float AINER, std::span<const double> WIND,
            std::span<const double> DRIFT, std::span<const double> CURR,
            std::span<const double> ELEM, std::span<const double> CPL, std::span<I32> KTHR,
            std::span<float> RTHR, std::span<const I32> IKTHR, std::span<const I32> IRTHR, I32 NTHR,
            I32 MAXTH2, std::span<float> SCRATCH, I32 LPU, I32& ierr) {
  const View1<I32> kdyn(KDYN);
  const View1<float> rdyn(RDYN);
  // A record shorter than the words read here is not a DP record.
  if (kdyn.size() < kIntWords || rdyn.size() < kRealWords) {
    ierr = -1;
    return ERRMES(kName, 0, LPU, ierr);
  }

  std::string key(8, ' ');
  const I32 nw = 8 / ISETMC(mc::kCharsPerWord);
  HOLCHA(key, kdyn.span(kReferenceKey, nw), nw);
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
  std::array<double, 3> ref = {rdyn(kSetPoint), rdyn(kSetPoint + 1), 0.0};
  TTV3(body, GAMMA);
  TTV3(ref, GAMMA);
  const float a = rdyn(kPoint), b = rdyn(kPoint + 1);
  const std::array<float, 3> e = {static_cast<float>(body[0]) + a - static_cast<float>(ref[0]),
                                  static_cast<float>(body[1]) + b - static_cast<float>(ref[1]),
                                  PIPI(static_cast<float>(STATEW[5]) - rdyn(kSetPoint + 2))};

  const I32 kind = kdyn(kKind);
  if (kind == kVelocity) return;
  const std::int64_t block = controller_block(kdyn, second);
  const auto c = [&](I32 w) { return block > 0 ? rdyn.get_or(block + w - 1, 0.0f) : 0.0f; };

  std::array<float, 3> f{};
  bool integral = true;
  if (kind == kPid) {
    const float c1 = c(kPidGains), c2 = c(kPidGains + 1), c3 = c(kPidGains + 2);
    // J is 0 only with a = b = 0 and no mass, where the coupling terms vanish too.
    const float j = (a * a + b * b) * AMASS + AINER;
    const float kx = (j != 0.0f ? b * AMASS * c3 / j : 0.0f) + c1;
    const float ky = (j != 0.0f ? AMASS * a * c3 / j : 0.0f) + c2;
    const float kpsi = b * c1 + c3 + a * c2;
    f = {-kx * e[0], -ky * e[1], -kpsi * e[2]};
    integral = c(kPidIntegral) > 0.0f || c(kPidIntegral + 1) > 0.0f || c(kPidIntegral + 2) > 0.0f;
  } else if (kind == kKalman) {
    f = {c(kKalmanGains) * e[0], c(kKalmanGains + 1) * e[1], c(kKalmanGains + 2) * e[2]};
    integral =
        c(kKalmanIntegral) > 0.0f || c(kKalmanIntegral + 1) > 0.0f || c(kKalmanIntegral + 2) > 0.0f;
  }

  const std::array<float, 3> wind = planar(WIND), drift = planar(DRIFT), current = planar(CURR),
                             elements = planar(ELEM), couplings = planar(CPL);
  const I32 mooring = kdyn(kMooring), wind_mode = kdyn(kWind);
  std::array<float, 3> d{};
  for (std::size_t i = 0; i < 3; ++i) {
    d[i] = f[i] - drift[i] - current[i];
    if (wind_mode >= 2) d[i] -= wind[i];
    if (mooring == 1) d[i] = d[i] - elements[i] - couplings[i];
  }
  if (mooring == 2) {
    for (std::size_t i = 0; i < 3; ++i) {
      const I32 row = kStiffness + 3 * static_cast<I32>(i);
      d[i] -= c(row) * e[0] + c(row + 1) * e[1] + c(row + 2) * e[2];
    }
  }

  // The words hold the initial DP force, as the system file gives it and the dynamic set-up
  // reproduces it: the force that balances the load, so minus the load.
  if (integral && kdyn(kStoreIntegral) == 1) {
    for (std::size_t i = 0; i < 3; ++i) {
      float s = drift[i] + current[i];
      if (mooring == 0) s = s + elements[i] + couplings[i];
      if (wind_mode == 1) s += wind[i];
      rdyn(kIntegralStart + static_cast<I32>(i)) = -s;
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
