/*
 * Registers controllable points, connection points and wire ends with the federation, and before a
 * step takes in what other federates did to them. Registration sizes the state tables and stores
 * object handles in hla_objects(); the first-values routines then send the starting state.
 * Connection points must be registered before the line ends' first values, which look up their
 * handles. UPD_HLA_CTRLCON copies received motion into the shared state, and HLA_CTRLCON_STEP
 * turns it into coordinates without calling the bridge. UPD_HLA_CON_LINE changes the model tables
 * directly, so that coupling, point and body records follow the requests together.
 */
#include "cosim/hla_connections.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/fixed_text.h"
#include "base/module_state.h"
#include "cosim/hla_setup.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace kp = sysdb::kcpt;
namespace kc = sysdb::kcpl;

void reset_connection_state() { hla_connection_state() = HlaConnectionState{}; }

// Element types of the received tables: six doubles per coupling point.
constexpr I32 kVector = 6;
// The second element of a controllable connection's `iInfo`.
constexpr I32 kConnectionInfo = 3;
// Identifier namespace of the couplings.
constexpr I32 kCouplingNamespace = 10;

// The attribute handles of a class in the model's order.
std::span<const I32> handles(HlaClass c) { return hla_objects().class_attribute_handles(c); }

// One integer attribute written and the object sent.
void send_int(I32 object, I32 attribute, I32 value, I32& ierr) {
  const std::array<I32, 1> v{value};
  UPDATE_INTEGER_ATTRIBUTE(object, attribute, v, ierr);
  if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
}

// The attached-line list of a body record: its length (word 75) and its room and entries.
struct LineList {
  sysdb::kbdy::Record<I32> kbdy;
  sysdb::kbdy::Word first;  // word of the first entry
  I32 room;
  I32& length() const { return kbdy(sysdb::kbdy::kCouplingEnds); }
  I32 find(I32 coupling) const {
    for (I32 i = 1; i <= length(); ++i) {
      if (kbdy.at(first, i - 1) == coupling) return i;
    }
    return 0;
  }
};
// The room is the smaller of MAXCPL and the words left in the record: with nikbdy 100 and the
// first entry in word 98, a MAXCPL of 5 still gives 3. The inner max with 0 keeps the upper bound
// from dropping below the lower one, which std::clamp does not allow.
LineList line_list(layout::RecordOf<sy::kLayout, const I32> isys, View1<I32> kbdy_all, I32 nikbdy,
                   I32 body) {
  const auto k = sysdb::record(sysdb::kbdy::kLayout, kbdy_all, body, nikbdy);
  const auto first = sysdb::kbdy::coupling_word(
      isys(sy::NFIXBD), isys(sy::MAXELM), isys(sy::MAXSPF), isys(sy::MAXTHR), 1);
  // The list may not run past the record, whatever the counts say.
  const I32 room = std::clamp(isys(sy::MAXCPL), 0, std::max(nikbdy - first.position() + 1, 0));
  return {k, first, room};
}

}  // namespace

HlaConnectionState& hla_connection_state() {
  return module_instance<HlaConnectionState>(reset_connection_state);
}

void hla_register_controllable_connections(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  HlaObjects& o = hla_objects();
  HlaConnectionState& c = hla_connection_state();
  const I32 ncpt = s.isys(sy::NCPT), nikcpt = s.isys(sy::NIKCPT);
  // Six doubles for every point, controlled or not, so that point i begins at 6 (i - 1) + 1: with
  // 2 points the tables hold 12 and point 2 uses 7 to 12. The max keeps a negative count from
  // becoming a huge unsigned size.
  c.positions.assign(static_cast<std::size_t>(kVector * std::max(ncpt, 0)), 0.0);
  c.velocities.assign(c.positions.size(), 0.0);
  const auto sizes = hla_element_counts(HlaClass::ControllableConnection);
  std::array<char, 120> buf{};
  for (I32 i = 1; i <= ncpt; ++i) {
    const auto k = sysdb::record(kp::kLayout, View1<const I32>(s.kcpt), i, nikcpt);
    if (k(kp::kPointControl) != 1) continue;
    const std::string_view name = hla_name(k(kp::kPointControlName), buf, LPU, ierr);
    if (ierr != 0) return;
    I32 object = -1;
    hla_register(name, HlaClass::ControllableConnection, sizes, object, LPU, ierr);
    if (ierr != 0) return;
    o.controllable_connections.set(i, 1, object);
  }
}

// Sends before it divests, since under HLA only the owner of an attribute may update it. `iInfo`
// is not divested here.
void hla_first_values_controllable_connections(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  const HlaObjects& o = hla_objects();
  HlaConnectionState& c = hla_connection_state();
  const auto h = handles(HlaClass::ControllableConnection);
  const I32 ncpt = s.isys(sy::NCPT), nikcpt = s.isys(sy::NIKCPT);
  for (I32 i = 1; i <= ncpt; ++i) {
    const auto k = sysdb::record(kp::kLayout, View1<const I32>(s.kcpt), i, nikcpt);
    const I32 object = o.controllable_connections.at(i);
    if (k(kp::kPointControl) != 1 || object < 0) continue;
    const std::array<I32, 2> info{o.exported_bodies.at(k(kp::kBody)), kConnectionInfo};
    const View1<double> p = View1<double>(c.positions).part(kVector * (i - 1) + 1, kVector);
    const View1<double> v = View1<double>(c.velocities).part(kVector * (i - 1) + 1, kVector);
    std::fill(p.begin(), p.end(), 0.0);
    std::fill(v.begin(), v.end(), 0.0);
    // Elements 1 to 3 come from RCPT, 4 to 6 stay 0. As p and v are parts of the state tables,
    // HLA_CTRLCON_STEP keeps the point at its input position until something else is received.
    for (I32 d = 1; d <= 3; ++d) p(d) = s.rcpt(k(kp::kRealStart) + d - 1);
    UPDATE_INTEGER_ATTRIBUTE(object, h[0], info, ierr);
    if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, h[1], p.all(), ierr);
    if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, h[2], v.all(), ierr);
    if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
    if (ierr == 0) DIVEST_ATTRIBUTE_OWNERSHIP(object, h[1], 1, ierr);
    if (ierr == 0) DIVEST_ATTRIBUTE_OWNERSHIP(object, h[2], 1, ierr);
    if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
  }
}

void hla_register_connection_points(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  HlaObjects& o = hla_objects();
  const auto sizes = hla_element_counts(HlaClass::ConnectionPoint);
  std::array<char, 120> buf{};
  const I32 ncpt = s.isys(sy::NCPT), nikcpt = s.isys(sy::NIKCPT);
  for (I32 i = 1; i <= ncpt; ++i) {
    const auto k = sysdb::record(kp::kLayout, View1<const I32>(s.kcpt), i, nikcpt);
    if (k(kp::kHlaConnectable) != 1) continue;
    const std::string_view name = hla_name(k(kp::kConnectableName), buf, LPU, ierr);
    if (ierr != 0) return;
    I32 object = -1;
    hla_register(name, HlaClass::ConnectionPoint, sizes, object, LPU, ierr);
    if (ierr != 0) return;
    // UPD_HLA_CON_LINE later compares this handle with a requested `connectedPoint` to find the
    // point meant.
    o.connection_points.set(i, 1, object);
  }
}

void hla_register_line_ends(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  HlaObjects& o = hla_objects();
  const I32 ncpl = s.isys(sy::NCPL), nikcpl = s.isys(sy::NIKCPL);
  hla_connection_state().end_status.assign(static_cast<std::size_t>(2 * std::max(ncpl, 0)), 0);
  const auto sizes = hla_element_counts(HlaClass::ConnectableLineEnd);
  std::array<char, 120> buf{};
  for (I32 e = 1; e <= ncpl; ++e) {
    const auto k = sysdb::record(sysdb::kcpl::kLayout, View1<const I32>(s.kcpl), e, nikcpl);
    // Other kinds of coupling get no object here, even when an end is marked; UPD_HLA_CON_LINE
    // passes over such ends because their handle is negative.
    if (k(kc::kType) != kc::kSimpleWire) continue;
    for (I32 end = 1; end <= 2; ++end) {
      if (k.at(kc::kHlaControl1, end - 1) != 1) continue;
      const std::string_view name = hla_name(k.at(kc::wire::kHlaName1, end - 1), buf, LPU, ierr);
      if (ierr != 0) return;
      I32 object = -1;
      hla_register(name, HlaClass::ConnectableLineEnd, sizes, object, LPU, ierr);
      if (ierr != 0) return;
      o.line_ends.set(end, e, object);
    }
  }
}

void hla_first_values_connection_points(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  const HlaObjects& o = hla_objects();
  const I32 status = handles(HlaClass::ConnectionPoint)[0];
  const I32 ncpt = s.isys(sy::NCPT), nikcpt = s.isys(sy::NIKCPT);
  for (I32 i = 1; i <= ncpt; ++i) {
    const auto k = sysdb::record(kp::kLayout, View1<const I32>(s.kcpt), i, nikcpt);
    const I32 object = o.connection_points.at(i);
    if (k(kp::kHlaConnectable) != 1 || object < 0) continue;
    // As during the run: the end number of the line at the point, 0 when it is free.
    send_int(object, status, k(kp::kCoupling) == 0 ? 0 : k(kp::kCouplingEnd), ierr);
    if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
  }
}

void hla_first_values_line_ends(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  const HlaObjects& o = hla_objects();
  const View1<I32> end_status(hla_connection_state().end_status);
  const auto h = handles(HlaClass::ConnectableLineEnd);
  const I32 ncpl = s.isys(sy::NCPL), nikcpl = s.isys(sy::NIKCPL);
  for (I32 e = 1; e <= ncpl; ++e) {
    const auto k = sysdb::record(sysdb::kcpl::kLayout, View1<const I32>(s.kcpl), e, nikcpl);
    if (k(kc::kType) != kc::kSimpleWire) continue;
    for (I32 end = 1; end <= 2; ++end) {
      const I32 object = o.line_ends.at(end, e);
      if (k.at(kc::kHlaControl1, end - 1) != 1 || object < 0) continue;
      // An end fixed directly to a body has a positive code but no point, so it reports -1 just as
      // a free end does; its `iStatus` tells the two apart.
      const I32 code = k.at(kc::kConnection1, end - 1), point = k.at(kc::kPoint1, end - 1);
      const std::array<I32, 1> connected{code > 0 && point >= 1 ? o.connection_points.at(point)
                                                                : -1};
      const std::array<I32, 1> status{code};
      // Remembers what is sent: coupling 2, end 1 goes to 2 * 1 + 1 = 3. An end that starts with
      // code 2 is stored as 2, so UPD_HLA_CON_LINE does not report it as newly active.
      end_status(2 * (e - 1) + end) = code;
      UPDATE_INTEGER_ATTRIBUTE(object, h[0], connected, ierr);
      if (ierr == 0) UPDATE_INTEGER_ATTRIBUTE(object, h[1], status, ierr);
      if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
      if (ierr == 0) DIVEST_ATTRIBUTE_OWNERSHIP(object, h[0], 1, ierr);
      if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
    }
  }
}

// Overwrites the state in place, so the registration must have sized it first. A refused read ends
// the loop, and the points after it keep their earlier values.
void UPD_HLA_CTRLCON(I32 NIKCPT, std::span<const I32> KCPT, std::span<const I32> ISYS, I32 LPU,
                     I32& ierr) {
  ierr = 0;
  const HlaObjects& o = hla_objects();
  HlaConnectionState& c = hla_connection_state();
  const auto h = handles(HlaClass::ControllableConnection);
  const I32 ncpt = layout::record_view(sy::kLayout, View1<const I32>(ISYS))(sy::NCPT);
  for (I32 i = 1; i <= ncpt; ++i) {
    const auto k = sysdb::record(kp::kLayout, View1<const I32>(KCPT), i, NIKCPT);
    if (k(kp::kPointControl) != 1) continue;
    const I32 object = o.controllable_connections.at(i);
    const I32 at = kVector * (i - 1) + 1;
    GET_DP_ATTRIBUTE(object, h[1], View1<double>(c.positions).span(at, kVector), ierr);
    if (ierr == 0) {
      GET_DP_ATTRIBUTE(object, h[2], View1<double>(c.velocities).span(at, kVector), ierr);
    }
    if (ierr != 0) return hla_bridge_failure(100, LPU, ierr);
  }
}

void HLA_CTRLCON_STEP(I32 NIKCPT, std::span<const I32> KCPT, std::span<float> RCPT,
                      std::span<const I32> ISYS, std::span<const I32> KCPL,
                      std::span<double> RCPL, double DT, I32 L, I32 NSUB, I32& ierr) {
  ierr = 0;
  const auto isys = layout::record_view(sy::kLayout, View1<const I32>(ISYS));
  if (isys(sysdb::isys_reader::kHlaLinked) != 1) return;
  const HlaConnectionState& c = hla_connection_state();
  const View1<const double> received(c.positions), rates(c.velocities);
  const View1<float> rcpt(RCPT);
  const View1<double> rcpl(RCPL);
  const I32 ncpt = isys(sy::NCPT), nikcpl = isys(sy::NIKCPL);
  // Points the set-up has not received (no tables) stay where they are.
  const I32 points = std::min(ncpt, received.size() / kVector);
  // Measured from the start of the step, so the first sub-step adds nothing and repeating a
  // sub-step gives the same place. With DT 0.1, NSUB 4 and L 3 this is 2 * 0.025 = 0.05; a
  // received position 10 with velocity 1 then gives 10.05. NSUB must not be 0.
  const double elapsed = static_cast<double>(L - 1) * (DT / static_cast<double>(NSUB));
  for (I32 i = 1; i <= points; ++i) {
    const auto k = sysdb::record(kp::kLayout, View1<const I32>(KCPT), i, NIKCPT);
    if (k(kp::kPointControl) != 1) continue;
    const I32 a = k(kp::kCoupling);
    // The test of a comes first so that no KCPL record is looked up for a point without a
    // coupling.
    const bool branch = a >= 1 && hla_word(View1<const I32>(KCPL), a, nikcpl, kc::kType) ==
                                      kc::kMultipleWire;
    const I32 copy =
        branch ? hla_word(View1<const I32>(KCPL), a, nikcpl, kc::kRealStart) + sysdb::rcpl::kBranchEndPoint : 0;
    for (I32 d = 1; d <= 3; ++d) {
      const double p = received(kVector * (i - 1) + d) + rates(kVector * (i - 1) + d) * elapsed;
      rcpt(k(kp::kRealStart) + d - 1) = static_cast<float>(p);
      if (branch) rcpl(copy + d - 1) = p;
    }
  }
}

// A new request for an end is handled in a fixed order: unhook it from where it is, find the
// requested point, check it, hook on. Tables change as the loop runs, so later ends and couplings
// see the outcome of earlier ones. A refused bridge call returns at once, with the changes made so
// far kept.
void UPD_HLA_CON_LINE(std::span<const I32> ISYS, I32 NIKBDY, std::span<I32> KBDY, I32 NIKCPL,
                      std::span<I32> KCPL, I32 NIKCPT, std::span<I32> KCPT, I32 LPU, I32& ierr) {
  ierr = 0;
  const auto isys = layout::record_view(sy::kLayout, View1<const I32>(ISYS));
  const I32 ncpl = isys(sy::NCPL), ncpt = isys(sy::NCPT);
  if (ncpl < 1) return;
  const HlaObjects& o = hla_objects();
  const View1<I32> end_status(hla_connection_state().end_status);
  const I32 point_status = handles(HlaClass::ConnectionPoint)[0];
  const auto h = handles(HlaClass::ConnectableLineEnd);
  const I32 connected_point = h[0], line_status = h[1];
  const View1<I32> kcpt_all(KCPT), kbdy_all(KBDY);
  const auto point = [&](I32 j) { return sysdb::record(kp::kLayout, kcpt_all, j, NIKCPT); };
  for (I32 e = 1; e <= ncpl; ++e) {
    const auto k = sysdb::record(sysdb::kcpl::kLayout, View1<I32>(KCPL), e, NIKCPL);
    const I32 type = k(kc::kType);
    const bool connectable =
        type == kc::kFixedElongation || type == kc::kSimpleWire || type == kc::kLiftLine;
    for (I32 end = 1; connectable && end <= 2; ++end) {
      const I32 object = o.line_ends.at(end, e);
      // Only ends the set-up registered have anything to answer.
      if (k.at(kc::kHlaControl1, end - 1) != 1 || object < 0) continue;
      I32& code = k.at(kc::kConnection1, end - 1);
      I32& at = k.at(kc::kPoint1, end - 1);
      I32& status = end_status(2 * (e - 1) + end);
      I32 updated = 0;
      IS_ATTRIBUTE_UPDATED(object, connected_point, updated, ierr);
      if (ierr != 0) return hla_bridge_failure(100, LPU, ierr);
      if (updated == 0) {
        // The hook-on below sets both to 1. Once the code has been raised to 2 elsewhere, 2 is
        // sent a single time, as status is then no longer 1 at the next call.
        if (code == 2 && status == 1) {
          status = 2;
          send_int(object, line_status, status, ierr);
          if (ierr != 0) return hla_bridge_failure(100, LPU, ierr);
        }
        continue;
      }
      std::array<I32, 1> request{-1};
      GET_INTEGER_ATTRIBUTE(object, connected_point, request, ierr);
      if (ierr != 0) return hla_bridge_failure(100, LPU, ierr);
      // Unhook first, so that one request moves the end from one point to another.
      if (code > 0) {
        if (at >= 1 && at <= ncpt) {
          const auto j = point(at);
          const LineList list = line_list(isys, kbdy_all, NIKBDY, j(kp::kBody));
          if (const I32 place = list.find(e); place > 0) {
            // Closes the gap so that the list stays contiguous: taking 1 out of {7, 1, 9} gives
            // {7, 9} and length 2. For a coupling that is not listed the length is left alone.
            for (I32 i = place; i < list.length(); ++i) {
              list.kbdy.at(list.first, i - 1) = list.kbdy.at(list.first, i);
            }
            --list.length();
          }
          j(kp::kCoupling) = 0;
          j(kp::kCouplingEnd) = 0;
          if (const I32 p = o.connection_points.at(at); p >= 0) {
            send_int(p, point_status, 0, ierr);
            if (ierr != 0) return hla_bridge_failure(100, LPU, ierr);
          }
        }
        // Cleared only now, because the lookups above still need the old point. -1 marks a free
        // end, as distinct from 0 for one fixed to a body; the choice of other_body relies on
        // this.
        at = -1;
        code = 0;
        status = 0;
        send_int(object, line_status, status, ierr);
        if (ierr != 0) return hla_bridge_failure(100, LPU, ierr);
      }
      // A request of -1 asks only for the unhooking, which is done by now; for an end that was
      // already free nothing is sent.
      if (request[0] < 1) continue;
      I32 target = 0;
      for (I32 j = 1; j <= ncpt && target == 0; ++j) {
        if (point(j)(kp::kHlaConnectable) == 1 && o.connection_points.at(j) == request[0]) {
          target = j;
        }
      }
      const I32 other = 3 - end;
      const I32 other_point = k.at(kc::kPoint1, other - 1);
      // The body at the other end: its own body word when it is fixed directly, 0 when it is free,
      // else the body of its point. With the other end on body 2, a request for a point on body 2
      // is refused, as the line would start and finish on the same body.
      const I32 other_body = other_point == 0  ? k.at(kc::kBody1, other - 1)
                             : other_point < 0 ? 0
                                               : point(other_point)(kp::kBody);
      bool accepted = target > 0 && point(target)(kp::kBody) != other_body;
      if (accepted) {
        const LineList list = line_list(isys, kbdy_all, NIKBDY, point(target)(kp::kBody));
        if (list.length() >= list.room) {
          // A full list would be overrun: the end stays free.
          std::array<char, 8> name{};
          name.fill(' ');
          I32 st = 0;
          GET_CHID(e, name, kCouplingNamespace, st);
          PRITEX("*** ERROR, Coupling <" + std::string(rtrim({name.data(), name.size()})) +
                     "> cannot be hooked on: the body's list of attached lines is full",
                 LPU);
          accepted = false;
        } else {
          ++list.length();
          list.kbdy.at(list.first, list.length() - 1) = e;
        }
      }
      if (!accepted) {
        // Answers the refusal with the stored status, which is 0 after an unhooking above, so the
        // requesting side gets a reply even though nothing was hooked on.
        send_int(object, line_status, status, ierr);
        if (ierr != 0) return hla_bridge_failure(100, LPU, ierr);
        continue;
      }
      at = target;
      // 1 stands for hooked on but not yet active; the later change to 2 is reported by the branch
      // for ends without an update.
      code = 1;
      status = 1;
      send_int(object, line_status, status, ierr);
      if (ierr != 0) return hla_bridge_failure(100, LPU, ierr);
      point(target)(kp::kCoupling) = e;
      point(target)(kp::kCouplingEnd) = end;
      send_int(o.connection_points.at(target), point_status, end, ierr);
      if (ierr != 0) return hla_bridge_failure(100, LPU, ierr);
    }
    // Pipe tensioners at both ends of one coupling cannot both hold its line.
    const I32 p1 = k(kc::kPoint1), p2 = k(kc::kPoint2);
    // Checked after both ends are handled, so that a pair formed in this very call is caught, and
    // whatever the kind of coupling. The range tests must come first: a free end holds -1, which
    // may not be used to look up a record.
    if (p1 > 0 && p2 > 0 && p1 <= ncpt && p2 <= ncpt && point(p1)(kp::kTensioner) > 0 &&
        point(p2)(kp::kTensioner) > 0) {
      std::array<char, 8> name{};
      name.fill(' ');
      I32 st = 0;
      GET_CHID(e, name, kCouplingNamespace, st);
      PRILFD(1, LPU);
      PRITEX("*** ERROR, Coupling <" + std::string(rtrim({name.data(), name.size()})) +
                 "> has TENSIONER in both ends",
             LPU);
      ierr = -1;
      return;
    }
  }
}

}  // namespace orva
