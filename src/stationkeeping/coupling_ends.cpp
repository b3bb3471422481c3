/*
 * Locates the ends of a coupling in space and turns a global force into one body's result record.
 * A CouplingEnd is filled in stages: coupling_end sets its body and local point, place_end derives
 * arm, position and velocity from them, and end_result needs just the first stage. Vectors are
 * turned in place, by TV3 from body to global axes and by TTV3 back. Failures come back as false
 * or through the status reference that CouplingStart holds.
 */
#include "stationkeeping/coupling_ends.h"

#include <algorithm>

#include "base/errmes.h"
#include "extlink/hla_objects.h"
#include "numerics/vector_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/sysdb_couplings.h"

namespace orva {

namespace {
using I32 = std::int32_t;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace rc = sysdb::rcpl::words;
namespace bs = body_state;
}  // namespace

// The model and the status are kept by reference, so both must outlive this object.
CouplingStart::CouplingStart(const CouplingModel& model, std::string_view model_name,
                             I32& status)
    : m(model), res(model.result), k(model.kcpl), r(model.rcpl), name(model_name), ierr(status) {
  // Clearing comes first, so a model that returns early leaves zeros rather than an earlier call's
  // values.
  std::fill(res.begin(), res.end(), 0.0);
}

void CouplingStart::fail(I32 label) const {
  ierr = -1;
  ERRMES(name, label, m.lpu, ierr);
}

bool CouplingStart::of_kind(I32 type, I32 label) const {
  if (k(kc::kType) == type) return true;
  fail(label);
  return false;
}

I32 CouplingStart::mode() const { return k(kc::kFailureMode); }

// A zero in kActiveAtStart counts as broken in mode kBreaks alone; the other modes ignore it here.
bool CouplingStart::broken() const { return mode() == kBreaks && k(kc::kActiveAtStart) == 0; }

bool CouplingStart::before_activation() const {
  return mode() == kActivates && m.time < r(rc::kFailureTime);
}

bool CouplingStart::published(bool storing) const {
  return m.module == 3 && (!storing || (m.store & 1) != 0) &&
         ((m.cosim == 1 && k(kc::kHlaExport) == 1) || m.visual == 1);
}

I32 CouplingStart::object(I32 label) const {
  const I32 object = hla_objects().couplings.at(m.icpl);
  if (object < 0) fail(label);
  return object;
}

CouplingVector cross(const CouplingVector& a, const CouplingVector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

std::span<const double> body_matrix(const CouplingModel& m, I32 b) {
  return sysdb::record(View1<const double>(m.gamma), b, 9).all();
}

bool coupling_end(const CouplingModel& m, I32 j,
                  layout::word_t<sysdb::rcpl::words::kCommonLayout> local_word, bool with_points,
                  CouplingEnd& end) {
  end = CouplingEnd{};
  end.body = m.kcpl.at(kc::kBody1, j - 1);
  end.local = {m.rcpl.at(local_word, 0), m.rcpl.at(local_word, 1), m.rcpl.at(local_word, 2)};
  if (!with_points) return true;
  end.point = m.kcpl.at(kc::kPoint1, j - 1);
  // Point number 0 keeps the body and local point read above from the coupling's own records.
  if (end.point == 0) return true;
  I32 status = 0;
  end.kpt = sysdb::record(kp::kLayout, m.kcpt, end.point, m.nikcpt, status);
  // On false the end is partly filled, so the caller must not go on to place it.
  if (status < 0) return false;
  end.body = end.kpt(kp::kBody);
  end.s = end.kpt(kp::kRealStart);
  const auto xyz = layout::record_view(rp::kLayout, m.rcpt.subview(end.s, 3, status));
  if (status < 0) return false;
  end.local = {xyz(rp::kX), xyz(rp::kY), xyz(rp::kZ)};
  return true;
}

bool coupling_ends(const CouplingModel& m, layout::word_t<rc::kCommonLayout> local1,
                   layout::word_t<rc::kCommonLayout> local2, bool with_points,
                   std::array<CouplingEnd, 2>& ends) {
  for (I32 j = 1; j <= 2; ++j) {
    if (!coupling_end(m, j, j == 1 ? local1 : local2, with_points, View1{std::span(ends)}(j))) {
      return false;
    }
  }
  return true;
}

void place_end(const CouplingModel& m, CouplingEnd& end, bool velocity) {
  const bs::Record<const double> s =
      sysdb::record(bs::kLayout, View1<const double>(m.state), end.body, bs::kWords);
  const std::span<const double> g = body_matrix(m, end.body);
  end.arm = end.local;
  TV3(end.arm, g);
  for (std::size_t i = 0; i < 3; ++i) end.pos[i] = s.at(bs::kX, static_cast<I32>(i)) + end.arm[i];
  if (!velocity) return;
  const View1<const double> v = sysdb::record(View1<const double>(m.velloc), end.body, 6);
  CouplingVector w = {v(4), v(5), v(6)};
  TV3(w, g);
  // Rate and arm are both in global axes by now, and the order matters: a rate (0, 0, 0.1) with
  // arm (2, 0, 0) adds the velocity (0, 0.2, 0).
  const CouplingVector spin = cross(w, end.arm);
  for (std::size_t i = 0; i < 3; ++i) end.vel[i] = s.at(bs::kXDot, static_cast<I32>(i)) + spin[i];
}

void end_result(const CouplingModel& m, const CouplingEnd& end, CouplingVector f) {
  const View1<double> res(m.result);
  // F arrives by value because it is turned in place. The moment then uses the local point, also
  // in body axes, so place_end need not have run: local (1, 0, 0) with body force (0, 5, 0) puts 5
  // in result 10.
  TTV3(f, body_matrix(m, end.body));
  const CouplingVector mom = cross(end.local, f);
  for (I32 i = 0; i < 3; ++i) {
    res(5 + i) = f[static_cast<std::size_t>(i)];
    res(8 + i) = mom[static_cast<std::size_t>(i)];
  }
}

void kept_result(const CouplingModel& m, const CouplingEnd& end, double magnitude,
                 const CouplingVector& f) {
  const View1<double> res(m.result);
  res(1) = magnitude;
  for (I32 i = 0; i < 3; ++i) res(2 + i) = f[static_cast<std::size_t>(i)];
  end_result(m, end, f);
}

}  // namespace orva
