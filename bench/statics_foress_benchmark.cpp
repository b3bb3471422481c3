// The static force sum of one body held by 8 catenary lines of type 3 (characteristics of 30
// horizontal distances by 5 levels), with restoring, wind from a 37-direction table, linear and
// quadratic current in a shear current, and the spectral drift force of a JONSWAP sea on three
// degrees of freedom; one pass of force mode 2, as the equilibrium search calls it. The
// "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/allocation_probe_new.h"
#include "body_tables.h"
#include "fields/felkor.h"
#include "runadmin/dynamic_arrays.h"
#include "statics/static_force_sum.h"
#include "statics/static_force_test_system.h"

namespace {

using I32 = std::int32_t;
using orva::View1;
using orva::positioning_test::catenary_line;
using orva::static_test::StaticForceSystem;
namespace probe = orva::allocation_probe;
namespace ip = orva::sysdb::ipdms;
namespace kb = orva::sysdb::kbdy;
namespace rb = orva::sysdb::irbdy;
constexpr I32 kDirections = 37;

bool build(StaticForceSystem& sys) {
  I32 ierr = 0;
  sys.lay_out_static(1, ierr, 8);
  if (ierr != 0) return false;
  const auto k = orva::layout::record_view(kb::kLayout, sys.kbdy(1));
  const auto r = orva::layout::record_view(rb::kLayout, sys.irbdy(1));
  const auto isys = orva::layout::record_view(orva::sysdb::isys::kLayout, sys.array<I32>(ip::ISYS));
  // Moorings.
  std::vector<float> xs, zs;
  for (I32 i = 0; i < 30; ++i) xs.push_back(500.0f + 10.0f * static_cast<float>(i));
  for (I32 j = 0; j < 5; ++j) zs.push_back(80.0f + 10.0f * static_cast<float>(j));
  const auto tension = [](float x, float z) { return 1.0e3f + (x - 500.0f) * (x - 500.0f) + z; };
  const auto angle = [](float x, float z) { return 0.3f + 1.0e-4f * (800.0f - x) + 1.0e-3f * z; };
  for (I32 i = 0; i < 8; ++i) {
    const float a = 0.7853982f * static_cast<float>(i) + 0.3f;
    const std::array<float, 3> fairlead{40.0f * std::cos(a), 20.0f * std::sin(a), -10.0f};
    const std::array<float, 3> anchor{fairlead[0] + 640.0f * std::cos(a),
                                      fairlead[1] + 640.0f * std::sin(a), -110.0f};
    const auto [ke, re] = catenary_line(fairlead, anchor, xs, zs, tension, angle);
    sys.add_element(1, ke, re);
  }
  k(kb::kCatenaryLines) = 8;
  // Gravity and restoring.
  k(kb::kGravity) = 1;
  sys.array<float>(ip::RMAS)(1) = 1.0e4f;
  r(rb::kStiffnessGiven) = 1;
  const View1<float> stif = sys.array<float>(ip::STIF);
  stif(6 + 6 * 2 + 3) = 3.0e4f;
  stif(6 + 6 * 3 + 4) = 2.0e6f;
  stif(6 + 6 * 4 + 5) = 5.0e7f;
  // Wind: a constant wind of 20 along y at 10 m over a 37-direction table.
  orva::bench_tables::constant_wind(sys, k.words(), r.words(), kDirections);
  // Current: a shear profile and both coefficient tables.
  isys(orva::sysdb::isys::ICUSTA) = 1;
  const std::vector<float> profile = {0.0f, -100.0f, 1.2f, 0.4f, 0.5f, 0.5f};
  orva::FELKOR::SET_CURRENT(1, 2, profile, 0, {}, {}, {}, {}, {}, ierr);
  if (ierr != 0) return false;
  r(rb::kLinearCurrent) = 1;
  r(rb::kQuadraticCurrent) = 1;
  orva::bench_tables::current_tables(sys, k.words(), kDirections);
  // Drift: a JONSWAP sea from 30 degrees, coefficients on surge, sway and yaw.
  isys(orva::sysdb::isys::IIRW) = 1;
  isys(orva::dynarr::isys::kDriftReference) = 1;
  namespace iw = orva::sysdb::iirwav;
  const auto sea = orva::layout::record_view(iw::kLayout, sys.array<I32>(ip::IIRWAV));
  sea(iw::kWindSpectrum) = 23;
  sea(iw::kWindStart) = 1;
  sea(iw::kWindDirections) = 1;
  const View1<float> spectrum = sys.array<float>(ip::WAVSP1);
  spectrum(1) = 4.0f, spectrum(2) = 10.0f, spectrum(3) = 3.3f;
  sys.array<float>(ip::WADRP1)(1) = 0.5235988f;
  constexpr I32 kDirs = 13, kFreqs = 20;
  k(kb::kDriftDirections) = kDirs;
  k(kb::kDriftFrequencies) = kFreqs;
  k(kb::kWadrStart) = 1;
  const View1<float> wadr = sys.array<float>(ip::WADR);
  for (I32 i = 1; i <= kFreqs; ++i) wadr(i) = 0.1f * static_cast<float>(i);
  for (I32 i = 1; i <= kDirs; ++i) wadr(kFreqs + i) = static_cast<float>(i - 1) * 0.5235988f;
  for (const I32 d : {1, 2, 6}) {
    const I32 block = kFreqs + kDirs + 1 + (d == 6 ? 2 : d - 1) * kDirs * kFreqs;
    k.at(kb::kDriftDofs, d - 1) = block;
    for (I32 i = 0; i < kDirs * kFreqs; ++i) wadr(block + i) = 1.0f + 0.01f * static_cast<float>(i % 7);
    r.words()(28 + d - 1) = 1;
  }
  r(rb::kDriftForces) = 1;
  sys.state(1)(orva::body_state::kX) = 3.0;
  sys.state(1)(orva::body_state::kY) = -2.0;
  sys.state(1)(orva::body_state::kZ) = -0.5;
  sys.state(1)(orva::body_state::kYaw) = 0.05;
  sys.velloc(1)(1) = 0.05;
  return true;
}

void BM_Foress(benchmark::State& state) {
  StaticForceSystem sys;
  if (!build(sys)) {
    state.SkipWithError("the body could not be laid out");
    return;
  }
  orva::StaticForceCall call = sys.static_call(orva::static_mode::kWithVelocity);
  call.lpu = 0;
  std::array<double, 18> force{};
  std::array<float, 36> stiff{};
  I32 ierr = 0;
  orva::FORESS(call, 1, force, stiff, ierr);  // the first call sizes what is kept between calls
  if (ierr != 0) {
    state.SkipWithError("the force sum failed");
    return;
  }
  // Every component the body is given acts: gravity, restoring, wind, both currents, drift and
  // the lines.
  for (const I32 g : {1, 4, 9, 10, 11, 15, 21}) {
    const View1<double> f = sys.table(1, g);
    if (std::all_of(f.begin(), f.end(), [](double v) { return v == 0.0; })) {
      state.SkipWithError(
          ("a force component of the body is zero: slot " + std::to_string(g)).c_str());
      return;
    }
  }
  const std::int64_t before = probe::allocations;
  for (auto _ : state) {
    orva::FORESS(call, 1, force, stiff, ierr);
    benchmark::DoNotOptimize(force.data());
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before);
  if (ierr != 0) state.SkipWithError("the force sum failed");
}
BENCHMARK(BM_Foress)->Unit(benchmark::kMicrosecond);

}  // namespace
