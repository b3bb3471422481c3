// Test helper (header only; not part of any program): the coupling records, coupling points,
// generic-control record and coupling measurements the coupling dispatcher reads, in a store of
// their own (test_store::TestStore), with the motion of a few bodies and their force-component
// table. Bodies start upright at the origin and at rest; a test moves them through the setters.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/views.h"
#include "extlink/gec_data.h"
#include "numerics/rotations.h"
#include "runadmin/body_records.h"
#include "runadmin/force_slots.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/test_store_fixture.h"
#include "stationkeeping/coupling_forces.h"

namespace orva::coupling_test {

using I32 = std::int32_t;
using Three = std::array<double, 3>;

// A force-elongation characteristic as read: distances, forces, damping coefficients.
struct Table {
  std::vector<double> d, f, c;
};

class CouplingSystem : public test_store::TestStore {
 public:
  static constexpr I32 kNslot = 29, kRealRoom = 200, kNikcpt = 30, kPointReals = 40;
  // The coupling measurements (six per coupling).
  static constexpr I32 kMeasurements = 172;

  CouplingSystem(I32 nbdy, I32 ncpl, I32 npoints = 0, I32 ngec = 0)
      : TestStore(200'000), nbdy_(nbdy) {
    namespace ip = sysdb::ipdms;
    namespace sy = sysdb::isys;
    I32 ierr = 0;
    open(ierr);
    couplings(ncpl, sysdb::kcpl::kRecordWords, kRealRoom, ierr);
    define({test_store::ints(ip::KCPT, kNikcpt * std::max(npoints, 1)),
            test_store::reals(ip::RCPT, kPointReals * std::max(npoints, 1)),
            test_store::doubles(kMeasurements, 6 * ncpl)},
           ierr);
    if (ngec > 0) layout::record_view(kgec::kLayout, define<I32>(ip::KGEC, 20, ierr))(kgec::NGEC) = ngec;
    if (ierr < 0) throw std::runtime_error("coupling test system");
    const auto counters = layout::record_view(sy::kLayout, isys());
    counters(sy::NBDY) = nbdy;
    counters(sy::NIKCPT) = kNikcpt;
    for (I32 p = 1; p <= npoints; ++p) {
      layout::record_view(sysdb::kcpt::kLayout, kcpt(p))(sysdb::kcpt::kRealStart) =
          (p - 1) * kPointReals + 1;
    }
    state_.assign(body_state::kWords * static_cast<std::size_t>(nbdy), 0.0);
    velloc_.assign(6 * static_cast<std::size_t>(nbdy), 0.0);
    gamma_.assign(9 * static_cast<std::size_t>(nbdy), 0.0);
    ftab_.assign(6 * static_cast<std::size_t>(kNslot * nbdy), 0.0);
    for (I32 b = 1; b <= nbdy; ++b) place(b, {0, 0, 0}, {0, 0, 0});
    call.iwa = iwa();
    call.time = 10.0;
    call.dt = 0.1;
    call.lpu = 6;
  }

  View1<I32> kcpl(I32 c) {
    return sysdb::record(array<I32>(sysdb::ipdms::KCPL), c, sysdb::kcpl::kRecordWords);
  }
  // The coupling's real record from its first word.
  View1<double> rcpl(I32 c) {
    return sysdb::record(array<double>(sysdb::ipdms::RCPL), c, kRealRoom);
  }
  View1<I32> kcpt(I32 p) {
    return sysdb::record(array<I32>(sysdb::ipdms::KCPT), p, kNikcpt);
  }
  // The same records as views of their kind.
  layout::RecordOf<sysdb::kcpl::kLayout, I32> kcpl_record(I32 c) {
    return layout::record_view(sysdb::kcpl::kLayout, kcpl(c));
  }
  layout::RecordOf<sysdb::rcpl::words::kCommonLayout, double> rcpl_record(I32 c) {
    return layout::record_view(sysdb::rcpl::words::kCommonLayout, rcpl(c));
  }
  layout::RecordOf<sysdb::kcpt::kLayout, I32> kcpt_record(I32 p) {
    return layout::record_view(sysdb::kcpt::kLayout, kcpt(p));
  }
  // Real word `offset` of point p (offset 0 its local x).
  float& rcpt(I32 p, I32 offset) {
    return array<float>(sysdb::ipdms::RCPT)((p - 1) * kPointReals + 1 + offset);
  }
  // The tensioner block of point p, M = m.
  layout::RecordOf<sysdb::rcpt::tensioner_block::kLayout, float> tensioner(I32 p, I32 m) {
    return sysdb::rcpt::tensioner_block::of(array<float>(sysdb::ipdms::RCPT),
                                            (p - 1) * kPointReals + 1, m);
  }
  // Word k (from 0) of what the simple wire keeps of guide point p from its word w.
  float& rcpt(I32 p, layout::word_t<sysdb::rcpt::kLayout> w, I32 k = 0) {
    return layout::record_at(sysdb::rcpt::kLayout, array<float>(sysdb::ipdms::RCPT),
                             (p - 1) * kPointReals)
        .at(w, k);
  }
  View1<double> measurements(I32 c) {
    return sysdb::record(array<double>(kMeasurements), c, 6);
  }
  // Group 18 of the body's row of the force-component table.
  View1<double> coupling_row(I32 b) {
    return sysdb::record(View1<double>(ftab_), b, 6 * kNslot)
        .part(6 * (force_slot::kCouplings - 1) + 1, 6);
  }

  // Body b at position x with Euler angles (roll, pitch, yaw), at rest.
  void place(I32 b, const Three& x, const Three& angles) {
    const auto s = sysdb::record(body_state::kLayout, View1<double>(state_), b, body_state::kWords);
    std::copy(x.begin(), x.end(), s.span(body_state::kX, 3).begin());
    std::copy(angles.begin(), angles.end(), s.span(body_state::kRoll, 3).begin());
    D_TRAMAT(angles, sysdb::record(View1<double>(gamma_), b, 9).all());
  }
  // Translational velocity (global axes) and angular velocity (body axes) of body b.
  void move(I32 b, const Three& v, const Three& w) {
    const auto s = sysdb::record(body_state::kLayout, View1<double>(state_), b, body_state::kWords);
    const View1<double> l = sysdb::record(View1<double>(velloc_), b, 6);
    std::copy(v.begin(), v.end(), s.span(body_state::kXDot, 3).begin());
    for (I32 i = 1; i <= 3; ++i) l(3 + i) = View1{std::span(w)}(i);
  }
  View1<double> gamma(I32 b) { return sysdb::record(View1<double>(gamma_), b, 9); }

  // A fixed-elongation coupling as its reader leaves it: intact, no failure mode, the extended
  // tables built in single precision, the fourth (stroke) table STROKE when given.
  void fixed(I32 c, I32 b1, I32 b2, const Three& end1, const Three& end2, const Table& t,
             I32 method = 1, double exponent = 1.0, double vemic = 0.0,
             const std::vector<double>& stroke = {}) {
    namespace kc = sysdb::kcpl;
    namespace rw = sysdb::rcpl::words::elongation;
    const auto k = layout::record_view(kc::kLayout, kcpl(c));
    const auto r = layout::record_view(rw::kLayout, rcpl(c));
    const I32 n = static_cast<I32>(t.d.size());
    k(kc::kType) = kc::kFixedElongation;
    k(kc::kBody1) = b1;
    k(kc::kBody2) = b2;
    k(kc::kPoints) = n;
    k(kc::kFailureMode) = 0;
    k(kc::kActiveAtStart) = 1;
    k(kc::elongation::kInterpolation) = method;
    r(rw::kDampingExponent) = exponent;
    r(rw::kMinimumVelocity) = vemic;
    for (I32 i = 0; i < 3; ++i) {
      r.at(rw::kEnd1, i) = end1[static_cast<std::size_t>(i)];
      r.at(rw::kEnd2, i) = end2[static_cast<std::size_t>(i)];
    }
    const auto at = [&](const std::vector<double>& v, I32 i) {
      return static_cast<float>(View1{std::span(v)}(i));
    };
    const auto ext = [&](I32 col, I32 j) -> double& { return r(rw::extended_word(n, col, j)); };
    for (I32 i = 1; i <= n; ++i) {
      const std::array<const std::vector<double>*, 3> cols = {&t.d, &t.f, &t.c};
      for (I32 col = 1; col <= 3; ++col) {
        r(rw::table_word(n, col, i)) = at(*View1{std::span(cols)}(col), i);
        ext(col, i + 2) = at(*View1{std::span(cols)}(col), i);
      }
    }
    const float d1 = at(t.d, 1), d2 = at(t.d, 2), dm = at(t.d, n - 1), dn = at(t.d, n);
    const float a = (at(t.f, 2) - at(t.f, 1)) / (d2 - d1);
    const float b = (at(t.f, n) - at(t.f, n - 1)) / (dn - dm);
    const float g = (at(t.c, 2) - at(t.c, 1)) / (d2 - d1);
    const float h = (at(t.c, n) - at(t.c, n - 1)) / (dn - dm);
    const float c0 = std::max(0.0f, at(t.c, 1) - g);
    ext(1, 1) = d1 - 2.0f;
    ext(1, 2) = d1 - 1.0f;
    ext(1, n + 3) = dn + 1.0f;
    ext(2, 1) = at(t.f, 1) - 2.0f * a;
    ext(2, 2) = at(t.f, 1) - a;
    ext(2, n + 3) = at(t.f, n) + b;
    ext(3, 1) = std::max(0.0f, c0 - g);
    ext(3, 2) = c0;
    ext(3, n + 3) = std::max(0.0f, at(t.c, n) + h);
    for (I32 j = 1; j <= static_cast<I32>(stroke.size()); ++j) {
      ext(4, j) = View1{std::span(stroke)}(j);
    }
  }

  // A moment coupling about the unit AXIS of body b1.
  void moment(I32 c, I32 b1, I32 b2, const Three& axis, double m0, double k, double cpos,
              double expos, double cneg, double exneg) {
    namespace kc = sysdb::kcpl;
    namespace mw = sysdb::rcpl::words::moment;
    const auto kr = layout::record_view(kc::kLayout, kcpl(c));
    kr(kc::kType) = kc::kMoment;
    kr(kc::kBody1) = b1;
    kr(kc::kBody2) = b2;
    const auto r = layout::record_view(mw::kLayout, rcpl(c));
    for (I32 i = 0; i < 3; ++i) r.at(mw::kAxis, i) = axis[static_cast<std::size_t>(i)];
    r(mw::kInitialMoment) = m0;
    r(mw::kStiffness) = k;
    r(mw::kPositiveDamping) = cpos;
    r(mw::kPositiveExponent) = expos;
    r(mw::kNegativeDamping) = cneg;
    r(mw::kNegativeExponent) = exneg;
  }

  // FOCPL of coupling c for body b with `call`; the result record, and ierr in IERR.
  std::array<double, 12> focpl(I32 b, I32 c, I32& ierr, I32 ipri = 0) {
    std::array<double, 12> result{};
    FOCPL(call, b, c, state_, velloc_, gamma_, result, kNslot, ftab_, ipri, chid, ierr);
    return result;
  }

  // The model arguments FOCPL would hand to coupling c's model for body b.
  CouplingModel model(I32 b, I32 c, std::span<double> result) {
    CouplingModel m;
    m.ibody = b;
    m.icpl = c;
    m.kcpl = layout::record_view(sysdb::kcpl::kLayout, kcpl(c));
    m.rcpl = layout::record_view(sysdb::rcpl::words::kCommonLayout, rcpl(c));
    m.state = state_;
    m.velloc = velloc_;
    m.gamma = gamma_;
    m.nikcpt = kNikcpt;
    m.kcpt = array<const I32>(sysdb::ipdms::KCPT);
    m.rcpt = array<float>(sysdb::ipdms::RCPT);
    m.time = call.time;
    m.dt = call.dt;
    m.iter = call.iter;
    m.module = call.module;
    m.store = call.store;
    m.cosim = call.cosim;
    m.visual = call.visual;
    m.lpu = call.lpu;
    m.result = result;
    m.iwa = iwa();
    m.nslot = kNslot;
    m.ftab = ftab_;
    return m;
  }

  // Room for NBRA branches of multiple wires (KBRA) and their positions (RBRA), none placed.
  void branches(I32 nbra) {
    namespace ip = sysdb::ipdms;
    I32 ierr = 0;
    const auto counters = layout::record_view(sysdb::isys::kLayout, isys());
    define<I32>(ip::KBRA, nbra * sysdb::kbra::record_words(counters(sysdb::isys::NCPL)), ierr);
    const View1<float> x = define<float>(ip::RBRA, 3 * nbra, ierr);
    for (I32 b = 1; b <= nbra; ++b) x(3 * b) = -9999.0f;
    counters(sysdb::isys::NBRA) = nbra;
    if (ierr < 0) throw std::runtime_error("coupling test branches");
  }
  View1<I32> kbra(I32 b) {
    const auto counters = layout::record_view(sysdb::isys::kLayout, isys());
    return sysdb::record(array<I32>(sysdb::ipdms::KBRA), b,
                         sysdb::kbra::record_words(counters(sysdb::isys::NCPL)));
  }
  View1<float> rbra(I32 b) { return sysdb::record(array<float>(sysdb::ipdms::RBRA), b, 3); }

  CouplingCall call;
  std::string chid;

 private:
  I32 nbdy_ = 0;
  std::vector<double> state_, velloc_, gamma_, ftab_;
};

}  // namespace orva::coupling_test
