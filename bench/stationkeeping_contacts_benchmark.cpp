// One evaluation of the contact couplings between two bodies as the force sum runs them: a
// fender with stick-slip friction (a point on body 1 pressing a plane of body 2 while sliding
// along it) and a bumper (a segment of body 1 across a segment of body 2). The bodies sway a
// little from one evaluation to the next. The "allocations" counter must read 0.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "base/allocation_probe_new.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/coupling_test_system.h"

namespace {

using I32 = std::int32_t;
using orva::View1;
using orva::coupling_test::CouplingSystem;
namespace probe = orva::allocation_probe;
namespace kc = orva::sysdb::kcpl;

constexpr I32 kBodies = 2, kCouplings = 2, kPoints = 6;

struct Contacts {
  CouplingSystem sys{kBodies, kCouplings};
  double time = 10.0;

  Contacts() {
    // Compression characteristic: free from 0, 1000 per unit at first, stiffening.
    const std::array<double, kPoints> d = {-2.0, -1.0, -0.5, -0.2, -0.1, 0.0};
    const std::array<double, kPoints> f = {5.0e3, 1.8e3, 7.0e2, 2.2e2, 1.0e2, 0.0};
    const auto table = [&](const auto& r, const auto& first) {
      for (I32 i = 1; i <= kPoints; ++i) {
        r.at(first, i) = View1{d}(i);
        r.at(first, kPoints + i) = View1{f}(i);
        r.at(first, 2 * kPoints + i) = 50.0;
      }
    };
    {
      namespace rf = orva::sysdb::rcpl::words::fender;
      namespace tail = rf::tail;
      const auto k = sys.kcpl_record(1);
      const auto r = sys.rcpl_record(1);
      k(kc::kType) = kc::kFender;
      k(kc::kBody1) = 1;
      k(kc::kBody2) = 2;
      k(kc::kPoints) = kPoints;
      k(kc::elongation::kInterpolation) = 2;
      k(kc::fender::kFenderModel) = 1;
      k(kc::fender::kContactState) = -2;
      r(rf::kDampingExponent) = 0.7;
      r(rf::kVelocityLimit) = 0.1;
      r.at(rf::kFenderPoint, 1) = 10.0;  // on body 1's side
      r.at(rf::kPlanePoint, 1) = -10.0;  // on body 2's side, its normal towards body 1
      table(r, rf::kVelocityLimit);
      // The words behind the compression table are offsets from b, the first at -1 (before b).
      const auto at = [&](orva::layout::word_t<tail::kLayout> w, I32 i = 0) -> double& {
        // The tail's word 1 is the record's word b + 1.
        return r.words()(static_cast<I32>(orva::layout::word_index(rf::b(kPoints) + 1, w, i)));
      };
      at(tail::kSlidingFriction) = 0.3;
      at(tail::kStaticFriction) = 0.4;
      at(tail::kStiffness) = 1.0e4;
      at(tail::kNormal, 1) = -1.0;
      at(tail::kPlaneX) = 1.0;
      at(tail::kPlaneY, 2) = 1.0;
      at(tail::kHalfLengths) = 20.0;
      at(tail::kHalfLengths, 1) = 5.0;
    }
    {
      namespace rb = orva::sysdb::rcpl::words::bumper;
      const auto k = sys.kcpl_record(2);
      const auto r = sys.rcpl_record(2);
      k(kc::kType) = kc::kBumper;
      k(kc::kBody1) = 1;
      k(kc::kBody2) = 2;
      k(kc::kPoints) = kPoints;
      k(kc::elongation::kInterpolation) = 3;
      r(rb::kDampingExponent) = 1.0;
      r(rb::kVelocityLimit) = 0.1;
      // Body 1's segment along x at its side, body 2's across it, 0.15 lower.
      const std::array<double, 12> ends = {-8, 10, 2, 8, 10, 2, 0, -8, 1.85, 0, -12, 1.85};
      for (I32 i = 1; i <= 12; ++i) r.at(rb::kSegment1, i - 1) = View1{ends}(i);
      // The bumper is free beyond 0.2 here.
      const std::array<double, kPoints> bd = {0.0, 0.05, 0.1, 0.15, 0.18, 0.2};
      for (I32 i = 1; i <= kPoints; ++i) {
        r.at(rb::kVelocityLimit, i) = View1{bd}(i);
        r.at(rb::kVelocityLimit, kPoints + i) = View1{f}(i);
        r.at(rb::kVelocityLimit, 2 * kPoints + i) = 20.0;
      }
    }
    place();
  }

  // Body 1 slides along x, pressed against body 2, which lies 19.7 to its side.
  void place() {
    const double sway = std::sin(0.3 * time);
    sys.place(1, {2.0 * sway, 0, 0}, {0, 0, 0.002 * sway});
    sys.move(1, {0.6 * std::cos(0.3 * time), 0.05 * sway, 0}, {0, 0, 0.0006});
    sys.place(2, {0, 19.7 + 0.1 * sway, 0}, {0, 0, 0});
  }

  // Both bodies' calls of both couplings, in body order.
  I32 evaluate() {
    time += 0.1;
    sys.call.time = time;
    place();
    I32 ierr = 0;
    for (I32 b = 1; b <= kBodies; ++b) {
      for (I32 c = 1; c <= kCouplings; ++c) {
        sys.focpl(b, c, ierr);
        if (ierr != 0) return ierr;
      }
    }
    return 0;
  }
};

void BM_FenderAndBumper(benchmark::State& state) {
  Contacts contacts;
  if (contacts.evaluate() != 0) {
    state.SkipWithError("the couplings failed");
    return;
  }
  const std::int64_t in_100 = probe::count([&] {
    for (int i = 0; i < 100; ++i) contacts.evaluate();
  });
  const std::int64_t before = probe::allocations;
  I32 ierr = 0;
  for (auto _ : state) {
    ierr = contacts.evaluate();
    benchmark::ClobberMemory();
  }
  state.counters["allocations"] = static_cast<double>(probe::allocations - before + in_100);
  state.counters["fender"] = contacts.sys.rcpl_record(1)(orva::sysdb::rcpl::words::fender::kKept);
  state.counters["bumper"] = contacts.sys.rcpl_record(2)(orva::sysdb::rcpl::words::bumper::kKeptNormal);
  if (ierr != 0) state.SkipWithError("the couplings failed");
}
BENCHMARK(BM_FenderAndBumper)->Unit(benchmark::kMicrosecond);

}  // namespace
