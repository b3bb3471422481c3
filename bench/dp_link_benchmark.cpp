// One step of the external positioning link with a fake peer (two served bodies, each with a
// catenary system of eight lines and twenty thrusters) and four winch runs. The
// "allocations" counter, taken after the first step, must read 0.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/allocation_probe_new.h"
#include "base/fixed_text.h"
#include "base/views.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/kril_link.h"
#include "stationkeeping/winch_run.h"

namespace {

using I32 = std::int32_t;
using orva::View1;
namespace kb = orva::sysdb::kbdy;
namespace sy = orva::sysdb::isys;
namespace kp = orva::sysdb::kcpt;
namespace probe = orva::allocation_probe;

constexpr I32 kNfix = kb::kFixedWords, kMaxelm = 10, kMaxthr = 25;
// After its fixed words a body record has four pointer blocks: 10 integer and 10 real starts for
// lines, then 25 integer and 25 real starts for thrusters. The blocks keep their full size
// although only 8 and 20 places are used.
constexpr I32 kNikbdy = kNfix + 2 * kMaxelm + 2 * kMaxthr, kNgrp = 40;
constexpr I32 kBodies = 2, kLines = 8, kThrusters = 20;

// Holds the records of all bodies in flat arrays that refer to each other by one-based start
// positions.
struct System {
  std::vector<I32> isys = std::vector<I32>(300, 0), kbdy, kelm, kdyn, kthr, groups;
  std::vector<float> relm, rthr, buffers = std::vector<float>(8, 0.0f), wind{0.0f};
  std::vector<I32> chan = std::vector<I32>(2 * kNgrp * kBodies, 0), comp{0};
  std::vector<double> statew = std::vector<double>(12 * kBodies, 1.0);
  System() {
    const auto s = orva::layout::record_view(sy::kLayout, View1<I32>(isys));
    s(sy::NBDY) = kBodies;
    s(sy::NIKBDY) = kNikbdy;
    s(sy::NFIXBD) = kNfix;
    s(sy::MAXELM) = kMaxelm;
    s(sy::MAXTHR) = kMaxthr;
    // The unit name takes eight characters in two words, so the second is filled with blanks.
    s(orva::sysdb::isys_reader::kMassUnitName) = orva::pack4("MG  ");
    s.at(orva::sysdb::isys_reader::kMassUnitName, 1) = orva::pack4("    ");
    kbdy.assign(kBodies * kNikbdy, 0);
    groups.assign(kBodies * kNgrp, 0);
    for (I32 b = 1; b <= kBodies; ++b) {
      const auto kr = orva::sysdb::record(kb::kLayout, View1<I32>(kbdy), b, kNikbdy);
      const View1<I32> k = kr.words();
      k(6) = 1;
      kr(kb::kDpGroupKind) = 1;
      // The start is taken before the record is appended, hence size plus one: body 1 gets 1 and
      // body 2 gets 3, as each record has two words. The line and thruster starts below follow the
      // same rule.
      kr(kb::kDpRecord) = static_cast<I32>(kdyn.size()) + 1;
      kdyn.insert(kdyn.end(), {1, 4});
      // Each body has its own block of 40 group words, so this sets word 23 for body 1 and word 63
      // for body 2.
      View1{groups}((b - 1) * kNgrp + 23) = 1;
      k(147) = 1;
      k(148) = kLines;
      for (I32 l = 1; l <= kLines; ++l) {
        // Each line takes 3 integer and 6 real words, so the first line of body 2 starts at 25 in
        // kelm and 49 in relm.
        k(kNfix + l) = static_cast<I32>(kelm.size()) + 1;
        kelm.insert(kelm.end(), {4, 0, 0});
        k(kNfix + kMaxelm + l) = static_cast<I32>(relm.size()) + 1;
        relm.insert(relm.end(), {0.0f, 0.0f, 0.0f, 1234.5f, 0.7f, 0.2f});
      }
      k(80) = kThrusters;
      for (I32 j = 1; j <= kThrusters; ++j) {
        // The thruster pointers begin after both line blocks, 20 words past the fixed part. With 3
        // integer and 24 real words each, the first thruster of body 2 starts at 61 in kthr and
        // 481 in rthr.
        k(kNfix + 2 * kMaxelm + j) = static_cast<I32>(kthr.size()) + 1;
        kthr.insert(kthr.end(), {4, 0, 1});
        k(kNfix + 2 * kMaxelm + kMaxthr + j) = static_cast<I32>(rthr.size()) + 1;
        rthr.insert(rthr.end(), 24, 0.0f);
      }
    }
  }
  // The two record lengths go along with the arrays, since the block of a given body can only be
  // found with them.
  orva::KrilArrays arrays() {
    orva::KrilArrays a;
    a.counters = isys;
    a.kbdy = kbdy;
    a.kelm = kelm;
    a.kdyn = kdyn;
    a.kthr = kthr;
    a.relm = relm;
    a.rthr = rthr;
    a.wind = wind;
    a.groups = groups;
    a.group_channels = chan;
    a.components = comp;
    a.buffers = buffers;
    a.statew = statew;
    a.ngrp = kNgrp;
    a.nikbdy = kNikbdy;
    return a;
  }
};

// The fake peer answers every served body with twenty thrust commands of the step.
I32 peer_step = 0;
// Writes one sentence per body, joined by a comma: body number, step number, then twenty pairs of
// values. At a one-digit step the reply is 250 + 251 = 501 characters, and the buffer needs one
// more for the closing null.
void fake_peer(std::span<char> /*message*/, std::span<char> reply, I32, I32& ierr) {
  std::size_t at = 0;
  for (I32 b = 1; b <= kBodies && at < reply.size(); ++b) {
    // snprintf returns the length the full text would need, so at can pass the end of the buffer.
    // Both loops test it before the next write, because the unsigned difference would otherwise
    // wrap to a huge size.
    at += static_cast<std::size_t>(std::snprintf(reply.data() + at, reply.size() - at,
                                                 "%s$NEPMD,%d,%d", b > 1 ? "," : "", b,
                                                 peer_step));
    for (I32 j = 0; j < kThrusters && at < reply.size(); ++j) {
      at += static_cast<std::size_t>(
          std::snprintf(reply.data() + at, reply.size() - at, ",1500.0,45.0"));
    }
  }
  ierr = 0;
}

// Four coupling points with a predefined winch run each.
struct Winches {
  static constexpr I32 nikcpt = 30, n = 4;
  std::vector<I32> kcpt = std::vector<I32>(nikcpt * n, 0), iwa = std::vector<I32>(8, 0);
  std::vector<float> rcpt = std::vector<float>(n * 20, 0.0f);
  std::vector<double> state = std::vector<double>(12, 0.0);
  std::vector<double> trans = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  Winches() {
    for (I32 w = 1; w <= n; ++w) {
      const auto k = orva::sysdb::record(kp::kLayout, View1<I32>(kcpt), w, nikcpt);
      // Each point has 20 words in rcpt, so the four start at 1, 21, 41 and 61.
      const I32 ip = (w - 1) * 20 + 1;
      k(kp::kRealStart) = ip;
      k(kp::kBody) = 1;
      k(kp::kWinch) = kp::kWinchRunning;
      k(kp::kTensionerPlace) = 1;
      const View1<float> r(rcpt);
      r(ip + 3) = 0.1f;
      r(ip + 4) = 1.0f;
      r(ip + 5) = 100.0f;
      r(ip + 6) = 100.0f;
      r(ip + 12) = 1.0f;
      r(ip + 13) = 1.0e6f;
      // The one real value that differs between the winches: 0.5, 1.0, 1.5 and 2.0.
      r(ip + 14) = 0.5f * static_cast<float>(w);
    }
  }
};

void BM_DpLinkStep(benchmark::State& state) {
  System sys;
  Winches winches;
  const orva::KrilArrays a = sys.arrays();
  // Must come before the first step, so that KRILCO exchanges its messages with the function above
  // instead of a real peer.
  orva::KRILCOMMUNICATION_MOD::set_transport(fake_peer);
  I32 istep = 0;
  I32 ierr = 0;
  const auto one_step = [&] {
    // The peer puts this number in its reply, so it is advanced before the exchange to match the
    // step passed to KRILCO.
    peer_step = ++istep;
    orva::KRILCOMMUNICATION_MOD::KRILCO(istep, 1, 1, 1, a, 6, ierr);
    // The winches run at the time of the same step, 0.1 per step: step 5 is at 0.5.
    orva::RUNWI(winches.iwa, 1, 0.1 * istep, 1, 0, Winches::nikcpt, Winches::n, winches.kcpt,
                winches.rcpt, winches.state, winches.trans, false, 6, ierr);
  };
  one_step();
  if (ierr != 0) {
    state.SkipWithError("the first step failed");
    return;
  }
  const std::int64_t before = probe::allocations;
  for (auto _ : state) {
    one_step();
    benchmark::DoNotOptimize(sys.rthr.data());
  }
  // This is the total over all timed steps, not a mean, so a single allocation in a long run still
  // shows.
  state.counters["allocations"] = static_cast<double>(probe::allocations - before);
  if (ierr != 0) state.SkipWithError("a step failed");
}
BENCHMARK(BM_DpLinkStep)->Unit(benchmark::kMicrosecond);

}  // namespace

