#include "stationkeeping/coupling_ends.h"

#include "numerics/vector_helpers.h"
#include "runadmin/sysdb_layout.h"

namespace orva {

namespace {
using I32 = std::int32_t;
namespace kc = sysdb::kcpl;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
}  // namespace

CouplingVector cross(const CouplingVector& a, const CouplingVector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

std::span<const double> body_matrix(const CouplingModel& m, I32 b) {
  return sysdb::record(View1<const double>(m.gamma), b, 9).all();
}

bool coupling_end(const CouplingModel& m, I32 j, I32 local_word, bool with_points,
                  CouplingEnd& end) {
  end = CouplingEnd{};
  end.body = m.kcpl(kc::kBody1 + j - 1);
  end.local = {m.rcpl(local_word), m.rcpl(local_word + 1), m.rcpl(local_word + 2)};
  if (!with_points) return true;
  end.point = m.kcpl(kc::kPoint1 + j - 1);
  if (end.point == 0) return true;
  I32 status = 0;
  end.kpt = sysdb::record(m.kcpt, end.point, m.nikcpt, status);
  if (status < 0) return false;
  end.body = end.kpt(kp::kBody);
  end.s = end.kpt(kp::kRealStart);
  const View1<const float> xyz = m.rcpt.subview(end.s + rp::kX, 3, status);
  if (status < 0) return false;
  end.local = {xyz(1), xyz(2), xyz(3)};
  return true;
}

void place_end(const CouplingModel& m, CouplingEnd& end, bool velocity) {
  const View1<const double> s = sysdb::record(View1<const double>(m.state), end.body, 12);
  const std::span<const double> g = body_matrix(m, end.body);
  end.arm = end.local;
  TV3(end.arm, g);
  for (std::size_t i = 0; i < 3; ++i) end.pos[i] = s(static_cast<I32>(i) + 1) + end.arm[i];
  if (!velocity) return;
  const View1<const double> v = sysdb::record(View1<const double>(m.velloc), end.body, 6);
  CouplingVector w = {v(4), v(5), v(6)};
  TV3(w, g);
  const CouplingVector spin = cross(w, end.arm);
  for (std::size_t i = 0; i < 3; ++i) end.vel[i] = s(static_cast<I32>(i) + 7) + spin[i];
}

void end_result(const CouplingModel& m, const CouplingEnd& end, CouplingVector f) {
  const View1<double> res(m.result);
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
