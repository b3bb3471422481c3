// The slender-element forces of one body: 20 elements of 10 strips each, inclined through the
// surface, with pre-generated particle velocities and elevations per strip, a sheared current
// asked at every strip and volume forces, in the dynamic program. The "allocations" counter must
// read 0.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/views.h"
#include "fields/felkor.h"
#include "forces/force_sum_test_system.h"
#include "forces/slender_elements.h"
#include "store/dms.h"

namespace {

using orva::ChannelGroup;
using orva::View1;
using orva::force_test::Channels;
using orva::force_test::ForceSumSystem;
using I32 = std::int32_t;
namespace ip = orva::sysdb::ipdms;
namespace sy = orva::sysdb::isys;
namespace kb = orva::sysdb::kbdy;
namespace kd = orva::sysdb::kdhf;
namespace rd = orva::sysdb::rdhf;
namespace probe = orva::allocation_probe;

// Fills a test system with the records, wave channels and current that FODHF needs, then times
// repeated FODHF calls on it. The build goes from the channel table to the extra arrays, then to
// the element records and the channel values, because each stage writes into storage the one
// before has set up. The call record holds spans into that system, so the system must be built
// first and must outlive the calls. One checked evaluation comes before the timing.
constexpr I32 kElements = 20, kStrips = 10;

// Returns false if an array cannot be allocated or the current is refused.
bool build(ForceSumSystem& sys) {
  std::vector<I32> codes;
  for (I32 e = 1; e <= kElements; ++e) {
    for (I32 s = 1; s <= kStrips; ++s) {
      // A code packs element, strip and component: element 3, strip 7, component 2 gives 30072.
      // The loop that fills the channels must form the same codes, 800 in all.
      for (I32 c : {1, 2, 3, 7}) codes.push_back(10000 * e + 10 * s + c);
    }
  }
  I32 ierr = 0;
  sys.build(1, {Channels{{4, codes}}}, ierr);
  // These arrays are allocated by number before any view of them is taken below. Sizes are words
  // per record times 20 elements, so the frames take 9 * 20 = 180 words.
  for (const auto [number, n] :
       {std::array<I32, 2>{ip::KDHF, kd::kWords * kElements},
        std::array<I32, 2>{ip::RDHF, rd::kWords * kElements},
        std::array<I32, 2>{ip::kElementFrames, 9 * kElements},
        std::array<I32, 2>{ip::kSlenderGroups, 2}, std::array<I32, 2>{ip::KDDC, 3},
        std::array<I32, 2>{ip::RDDC, 1}, std::array<I32, 2>{ip::KDWA, 1}}) {
    I32 iptr = 0;
    orva::DEFAL1(sys.iwa(), number, n, 1, iptr, number, ierr);
  }
  if (ierr != 0) return false;
  const auto isys = orva::layout::record_view(sy::kLayout, sys.array<I32>(ip::ISYS));
  // The record lengths stored here must equal the strides used to address the element records
  // below.
  isys(sy::NIKDHF) = kd::kWords;
  isys(sy::NIRDHF) = rd::kWords;
  isys(sy::kSlenderGroupRoom) = 1;
  const auto k = orva::layout::record_view(kb::kLayout, sys.kbdy(1));
  // Start positions count from 1, so this body's elements begin at the first record of each array.
  for (const auto w : {kb::kSlenderStart, kb::kRdhfStart, kb::kElementMatrixStart,
                       kb::kDepthHeaderStart, kb::kDepthTableStart}) {
    k(w) = 1;
  }
  k(kb::kSlenderGroups) = 1;
  sys.array<I32>(ip::kSlenderGroups)(1) = kElements;
  const View1<I32> kdhf = sys.array<I32>(ip::KDHF);
  const View1<float> rdhf = sys.array<float>(ip::RDHF);
  const View1<float> frames = sys.array<float>(ip::kElementFrames);
  for (I32 e = 1; e <= kElements; ++e) {
    const auto ke = orva::sysdb::record(kd::kLayout, kdhf, e, kd::kWords);
    const auto re = orva::sysdb::record(rd::kLayout, rdhf, e, rd::kWords);
    ke(kd::NSTRIP) = kStrips;
    ke(kd::IFOADD) = 1;
    ke(kd::IVOL) = 1;
    ke(kd::IWDHF) = 1;
    re(rd::SPEVOL) = 0.8f;
    re(rd::DSTMAS) = 0.5f;
    // Element 1 runs from (4, 0, -12) to (7, 1, 6), so it crosses z = 0, and each next element
    // lies 4 further along x.
    const float x = 4.0f * static_cast<float>(e);
    re(rd::XEL1) = x;
    re.at(rd::XEL1, 2) = -12.0f;
    re(rd::XEL2) = x + 3.0f;
    re.at(rd::XEL2, 1) = 1.0f;
    re.at(rd::XEL2, 2) = 6.0f;
    for (I32 i = 0; i < 3; ++i) {
      re.at(rd::C2X, i) = 0.6f;
      re.at(rd::C1X, i) = 0.1f;
      re.at(rd::AMX, i) = 0.9f;
    }
    // Puts ones on the diagonal of each element's 3 x 3 frame: words 1, 5, 9 for element 1 and 10,
    // 14, 18 for element 2.
    for (I32 i = 0; i < 3; ++i) frames(9 * (e - 1) + 4 * i + 1) = 1.0f;
  }
  for (I32 e = 1; e <= kElements; ++e) {
    for (I32 s = 1; s <= kStrips; ++s) {
      // The phase varies from strip to strip, so neighbouring strips get different values. All go
      // into slot 1, the slot the call record selects.
      const float a = 0.3f * static_cast<float>(e + s);
      const I32 base = 10000 * e + 10 * s;
      sys.set_channel(1, ChannelGroup::kElementWaveKinematics, base + 1, 1, std::cos(a));
      sys.set_channel(1, ChannelGroup::kElementWaveKinematics, base + 2, 1, 0.2f * std::sin(a));
      sys.set_channel(1, ChannelGroup::kElementWaveKinematics, base + 3, 1, std::sin(a));
      sys.set_channel(1, ChannelGroup::kElementWaveKinematics, base + 7, 1, 1.5f * std::cos(a));
    }
  }
  // A sheared current of 20 levels.
  constexpr I32 n = 20;
  // The profile is stored as three blocks of n values, not as triples. Level index 2 has its
  // depth, -10, in prof[2], its 0.92 in prof[22] and its 0.04 in prof[42].
  std::vector<float> prof(3 * n);
  for (I32 l = 0; l < n; ++l) {
    prof[static_cast<std::size_t>(l)] = -5.0f * static_cast<float>(l);
    prof[static_cast<std::size_t>(n + l)] = 1.0f - 0.04f * static_cast<float>(l);
    prof[static_cast<std::size_t>(2 * n + l)] = 0.02f * static_cast<float>(l);
  }
  orva::FELKOR::SET_CURRENT(1, n, prof, 0, {}, {}, {}, {}, {}, ierr);
  // The surge speed is set in both places because FODHF is given the state and the local
  // velocities separately.
  sys.state(1)(orva::body_state::kXDot) = 0.4;
  sys.velloc(1)(1) = 0.4;
  sys.velloc(1)(6) = 0.01;
  return ierr == 0;
}

void BM_SlenderElements(benchmark::State& state) {
  ForceSumSystem sys;
  if (!build(sys)) {
    state.SkipWithError("the elements could not be laid out");
    return;
  }
  orva::SlenderCall c;
  c.iwa = sys.iwa();
  c.kinematics = 1;
  c.icur = 1;
  c.slot = 1;
  c.nblk = ForceSumSystem::kNblk;
  c.ngrp = ForceSumSystem::kNgrp;
  c.ichan = sys.array<I32>(orva::dynarr::kChannelTable).all();
  c.icomp = sys.array<I32>(orva::dynarr::kComponentCodes).all();
  c.buffer = sys.array<float>(orva::dynarr::kResultBuffers).all();
  std::array<float, 6> wind{}, slam{}, wave{}, vol{}, total{};
  std::array<float, 36> amdhf{}, bodyam{};
  const std::span<const double> gamma =
      orva::sysdb::record(sys.array<double>(orva::dynarr::BODTRA), 1, 9).all();
  I32 ierr = 0;
  // Captures by reference, so every call reuses the same output arrays and ierr.
  const auto evaluate = [&] {
    orva::FODHF(c, 1, wind, slam, amdhf, wave, vol, bodyam, sys.state(1).words().all(), gamma, total,
                sys.velloc(1).all(), ierr);
  };
  evaluate();
  // The outputs start at zero, so a component still exactly zero means that the wave or volume
  // part did not act and the timing would cover too little work.
  if (ierr != 0 || wave[0] == 0.0f || vol[2] == 0.0f) {
    state.SkipWithError("the element forces failed or are zero");
    return;
  }
  // Read after the checked call, so that anything allocated on first use is left out of the count.
  const std::int64_t before = probe::allocations;
  for (auto _ : state) {
    evaluate();
    benchmark::DoNotOptimize(total.data());
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before);
  if (ierr != 0) state.SkipWithError("the element forces failed");
}
BENCHMARK(BM_SlenderElements)->Unit(benchmark::kMicrosecond);

}  // namespace
