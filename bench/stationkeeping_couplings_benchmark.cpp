// One evaluation of the couplings of three bodies as the force sum runs them: a four-wire bridle
// (two legs from each of bodies 1 and 2 to one branch point, solved in every evaluation) and a
// simple wire from body 1 to body 3 over a guide hole on body 2. The bodies sway a little from
// one evaluation to the next. The "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "base/allocation_probe_new.h"
#include "records/keyed_records.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_test_system.h"

namespace {

using I32 = std::int32_t;
using orva::View1;
using orva::coupling_test::CouplingSystem;
namespace probe = orva::allocation_probe;
namespace kc = orva::sysdb::kcpl;
namespace kp = orva::sysdb::kcpt;
namespace rp = orva::sysdb::rcpt;
namespace kr = orva::sysdb::kbra;

constexpr I32 kBodies = 3, kWires = 4, kCouplings = kWires + 1;

struct Couplings {
  CouplingSystem sys{kBodies, kCouplings, 1};
  double time = 10.0;

  Couplings() {
    namespace rb = orva::sysdb::rcpl::words::branch;
    namespace rw = orva::sysdb::rcpl::words::wire;
    sys.branches(1);
    const auto br = orva::layout::record_view(kr::kLayout, sys.kbra(1));
    orva::CHAHOL("BRIDLE", br.span(kr::kName, kr::kNameWords), 8);
    br(kr::kWires) = kWires;
    br(kr::kChecked) = 1;
    // Legs from (0, +-8, 0) of body 1 and (0, +-8, 0) of body 2, which lies 60 ahead.
    for (I32 c = 1; c <= kWires; ++c) {
      const auto k = sys.kcpl_record(c);
      const auto r = sys.rcpl_record(c);
      k(kc::kType) = kc::kMultipleWire;
      k(kc::kBody1) = 1;
      k(kc::kBody2) = c <= 2 ? 1 : 2;
      k(kc::kActiveAtStart) = 1;
      r.at(rb::kEnd, 1) = c % 2 == 0 ? 8.0 : -8.0;
      r(rb::kStiffness) = 2.0e4;
      r(rb::kLength) = 30.5;
      r(rb::kDamping) = 100.0;
      r(rb::kMarker) = -1.0;
      br.at(kr::kFirstWire, c - 1) = c;
    }
    sys.kcpl_record(1)(kc::kReferenceWire) = 1;
    // The simple wire over the guide of body 2, at its origin with the plane across y.
    const auto k = sys.kcpl_record(kCouplings);
    const auto r = sys.rcpl_record(kCouplings);
    k(kc::kType) = kc::kSimpleWire;
    k(kc::kBody1) = 1;
    k(kc::kBody2) = 3;
    k(kc::kConnection1) = kc::kConnectedToBody;
    k(kc::kConnection2) = kc::kConnectedToBody;
    k(kc::kActiveAtStart) = 1;
    k(kc::kGuidePoints) = 1;
    r(rw::kStiffness) = 1.0e5;
    r(rw::kLength) = 95.0;
    r(rw::kDamping) = 50.0;
    r(rw::kDampingTime) = -1.0;
    // Guide 1, the first two words from kGuides: its point number and state.
    r.at(rw::kGuides, 0) = 1;
    r.at(rw::kGuides, 1) = 2.0;
    sys.kcpt_record(1)(kp::kBody) = 2;
    sys.kcpt_record(1)(kp::kPointType) = kp::kGuide;
    sys.rcpt(1, rp::kGuideRadius) = 0.2f;
    sys.rcpt(1, rp::kGuideNormal, 1) = 1.0f;
    sys.kcpl_record(kCouplings)(kc::kGuidesCounted) = 1;
    place();
  }

  void place() {
    const double sway = std::sin(0.3 * time);
    sys.place(1, {0, 0, 0}, {0, 0, 0.01 * sway});
    sys.place(2, {60.0 + 0.5 * sway, 0.2 * sway, 0}, {0, 0, 0});
    sys.place(3, {60.0, 40.0 + 0.3 * sway, 0}, {0, 0, 0});
  }

  // Every body's couplings in body order, as the force sum visits them.
  I32 evaluate() {
    time += 0.1;
    sys.call.time = time;
    place();
    I32 ierr = 0;
    for (I32 b = 1; b <= kBodies; ++b) {
      for (I32 c = 1; c <= kCouplings; ++c) {
        const auto k = sys.kcpl_record(c);
        const bool on_body = k(kc::kBody2) == b || (k(kc::kType) == kc::kSimpleWire && k(kc::kBody1) == b);
        if (on_body) sys.focpl(b, c, ierr);
        if (ierr != 0) return ierr;
      }
    }
    return 0;
  }
};

void BM_BridleAndGuidedWire(benchmark::State& state) {
  Couplings couplings;
  if (couplings.evaluate() != 0) {
    state.SkipWithError("the couplings failed");
    return;
  }
  const std::int64_t in_100 = probe::count([&] {
    for (int i = 0; i < 100; ++i) couplings.evaluate();
  });
  const std::int64_t before = probe::allocations;
  I32 ierr = 0;
  for (auto _ : state) {
    ierr = couplings.evaluate();
    benchmark::ClobberMemory();
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before + in_100);
  if (ierr != 0) state.SkipWithError("the couplings failed");
}
BENCHMARK(BM_BridleAndGuidedWire)->Unit(benchmark::kMicrosecond);

}  // namespace
