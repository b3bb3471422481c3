// Test and benchmark helper (header only; not part of any program): the positioning test system
// with what the static force sum reads besides it: coupling records, retardation terms, drift
// damping tables, the element result index and records, and the static arrays of the callers
// (critical damping, drift records, positioning flags, a scratch of its own).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "records/store_shorthands.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "stationkeeping/positioning_test_system.h"
#include "statics/static_force_sum.h"

namespace orva::static_test {

using I32 = std::int32_t;

class StaticForceSystem : public positioning_test::PositioningSystem {
 public:
  static constexpr I32 kNikcpl = 30, kRcplRoom = 200, kCouplings = 2, kResultRoom = 7 * 40;
  // The coupling measurements (six per coupling).
  static constexpr I32 kMeasurements = 172;

  // NBDY bodies without stored channels; every body's result block has room for RECORDS
  // records of each kind (couplings, elements, thrusters, -, specified, external).
  void lay_out_static(I32 nbdy, I32& ierr, I32 records = 4) {
    namespace ip = sysdb::ipdms;
    lay_out(nbdy, {}, ierr);
    if (ierr < 0) return;
    using test_store::ints, test_store::reals;
    define_missing({reals(ip::RCPL, 2 * kRcplRoom * kCouplings), ints(ip::KRETF, 400),
                    reals(ip::RETF, 400), reals(ip::WADD, 400), reals(ip::WADR, 4000),
                    ints(ip::IPELFO, 7 * nbdy), reals(ip::kForceOutput, kResultRoom * nbdy),
                    reals(kMeasurements, 12)},
                   ierr);
    coupling_records(kCouplings, kNikcpl, kRcplRoom);
    const View1<I32> index = array<I32>(ip::IPELFO);
    for (I32 b = 1; b <= nbdy; ++b) {
      const View1<I32> idx = sysdb::record(index, b, 7);
      idx(1) = (b - 1) * kResultRoom + 1;
      for (I32 k = 2; k <= 7; ++k) idx(k) = records;
    }
    damping.assign(6 * static_cast<std::size_t>(nbdy), 0.0f);
    drift.assign(18 * static_cast<std::size_t>(nbdy), 0.0f);
    dp.assign(static_cast<std::size_t>(nbdy), 0);
    scratch.assign(4000, 0.0f);
    nbdy_static_ = nbdy;
  }

  layout::RecordOf<sysdb::kcpl::kLayout, I32> kcpl(I32 c) {
    return sysdb::record(sysdb::kcpl::kLayout, array<I32>(sysdb::ipdms::KCPL), c, kNikcpl);
  }
  layout::RecordOf<sysdb::rcpl::words::kCommonLayout, double> rcpl(I32 c) {
    return sysdb::record(sysdb::rcpl::words::kCommonLayout, array<double>(sysdb::ipdms::RCPL), c,
                         kRcplRoom);
  }
  // Body b's records, viewed by their kinds.
  sysdb::kbdy::Record<I32> body_words(I32 b) {
    return sysdb::record(sysdb::kbdy::kLayout, array<I32>(sysdb::ipdms::KBDY), b,
                         counters()(sysdb::isys::NIKBDY));
  }
  sysdb::irbdy::Record<I32> body_options(I32 b) {
    return sysdb::record(sysdb::irbdy::kLayout, array<I32>(sysdb::ipdms::IRBDY), b,
                         counters()(sysdb::isys::NIRBDY));
  }
  layout::RecordOf<sysdb::isys::kLayout, I32> counters() {
    return layout::record_view(sysdb::isys::kLayout, array<I32>(sysdb::ipdms::ISYS));
  }
  // A moment coupling between B1 and B2 about z with the constant moment M0, in the coupling
  // list of each body named in ON.
  void moment_coupling(I32 c, I32 b1, I32 b2, double m0, std::initializer_list<I32> on) {
    namespace kc = sysdb::kcpl;
    kcpl(c)(kc::kType) = kc::kMoment;
    kcpl(c)(kc::kBody1) = b1;
    kcpl(c)(kc::kBody2) = b2;
    namespace mw = sysdb::rcpl::words::moment;
    rcpl(c).at(mw::kAxis, 2) = 1.0;
    rcpl(c)(mw::kInitialMoment) = m0;
    for (const I32 b : on) {
      const auto k = body_words(b);
      const I32 n = ++k(sysdb::kbdy::kCouplingEnds);
      k(sysdb::kbdy::coupling_word(sysdb::kbdy::kFixedWords, kMaxelm, 0, kMaxthr, n)) = c;
      body_options(b)(sysdb::irbdy::kCouplingAttached) = 1;
    }
  }
  // Record R of kind K of body B in the element results.
  View1<float> result(I32 b, I32 k, I32 r) {
    const View1<I32> idx = sysdb::record(array<I32>(sysdb::ipdms::IPELFO), b, 7);
    I32 before = 0;
    for (I32 j = 2; j <= k; ++j) before += idx(j);
    return array<float>(sysdb::ipdms::kForceOutput).part(idx(1) + 7 * (before + r - 1), 7);
  }

  StaticForceCall static_call(I32 mode = static_mode::kStatic, I32 pass = 1) {
    StaticForceCall c;
    c.iwa = iwa();
    c.mode = mode;
    c.pass = pass > 0 ? nbdy_static_ : pass;
    c.time = 0.0;
    c.dt = 1000.0;
    c.lpu = 6;
    c.damping = damping;
    c.drift = drift;
    c.dp_active = dp;
    c.scratch = scratch;
    return c;
  }
  // One pass over every body; FORCE 18 per body.
  void pass(const StaticForceCall& c, std::vector<double>& force, I32& ierr) {
    force.assign(18 * static_cast<std::size_t>(nbdy_static_), 0.0);
    std::array<float, 36> stiff{};
    for (I32 b = 1; b <= nbdy_static_ && ierr >= 0; ++b) {
      FORESS(c, b, std::span(force).subspan(18 * static_cast<std::size_t>(b - 1), 18), stiff,
             ierr);
    }
  }

  std::vector<float> damping, drift, scratch;
  std::vector<I32> dp;

 private:
  I32 nbdy_static_ = 0;
};

}  // namespace orva::static_test
