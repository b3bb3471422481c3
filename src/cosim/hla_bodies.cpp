/*
 * Exchanges body motion with the federation through object handles and buffers shared in
 * hla_objects(). Registration has to come before the first values, which find a body only through
 * its stored handle; discovery then pulls the start positions of the driven bodies. Each step runs
 * UPD_HLA_BODY, which writes received motion into the state arrays before it sends, so a driven
 * body that is also sent goes out with the velocity just received. Both passes reuse one buffer
 * set, whose content is good only until the next body.
 */
#include "cosim/hla_bodies.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/views.h"
#include "cosim/hla_setup.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/rotations.h"
#include "numerics/vector_helpers.h"
#include "runadmin/body_records.h"
#include "runadmin/sysdb_body.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace kb = sysdb::kbdy;
namespace bt = sysdb::body_texts;
namespace sy = sysdb::isys;
namespace bs = body_state;

// Motion-input code of a body whose motion comes from the federation.
constexpr I32 kMotionFromFederation = 2;
// "LARGE VOLUME, SEPARATED 6 DOF": its position is the separated-motion one.
constexpr I32 kSeparatedBody = 2;
constexpr std::size_t kAttributes = 5;

// Bodies count from 1 and nikbdy is the length of one record in words, so both must come from the
// same data base as kbdy.
I32 body_word(View1<const I32> kbdy, I32 nikbdy, I32 b, layout::word_t<kb::kLayout> word) {
  return sysdb::record(kb::kLayout, kbdy, b, nikbdy)(word);
}

// The text of body b at `offset` in its text block.
std::string_view body_text(layout::RecordOf<sy::kLayout, const I32> isys, View1<const I32> texts,
                           I32 b, layout::word_t<bt::kLayout> offset, std::array<char, 120>& buf) {
  // The system texts ahead of the body blocks shift the start, and NTXBDY enters it too, so a
  // change of either count moves the names of the bodies. The caller lends buf: use up one name
  // before asking for the next with the same buffer.
  const std::int64_t before = isys(sysdb::isys_reader::kSystemTextWordCount);
  const std::int64_t first = layout::word_index(bt::start(before, isys(sy::NTXBDY), b), offset);
  return hla_text(texts, first, buf);
}

struct BodyAttributes {
  I32 position, velocity, acceleration, est_position, est_velocity;
};
// The handles are taken by place: 0 position, 1 velocity, 2 acceleration, 3 and 4 the estimates. A
// new order in the class's attribute list would swap quantities without any error, so this list
// has to follow it.
BodyAttributes body_attributes() {
  const HlaObjects& o = hla_objects();
  const auto h = o.class_attribute_handles(HlaClass::Body);
  return {h[0], h[1], h[2], h[3], h[4]};
}

// Reads a driven body's motion: false after a refused required read (ierr the call's status).
// P and V: the estimates when both arrived, else the plain values; A zero when it is missing.
bool read_driven(I32 object, HlaBodyBuffers& b, I32& ierr) {
  // Optional reads report into the local st, so a missing estimate or acceleration does not reach
  // ierr; the reads through ierr are the required ones.
  const BodyAttributes a = body_attributes();
  I32 st = 0;
  GET_DP_ATTRIBUTE(object, a.est_position, b.est_position, st);
  bool estimates = st == 0;
  if (estimates) {
    GET_DP_ATTRIBUTE(object, a.est_velocity, b.est_velocity, st);
    estimates = st == 0;
  }
  // The plain pair is required even when both estimates came: a body with estimates but no
  // position still fails.
  GET_DP_ATTRIBUTE(object, a.position, b.position, ierr);
  if (ierr != 0) return false;
  GET_DP_ATTRIBUTE(object, a.velocity, b.velocity, ierr);
  if (ierr != 0) return false;
  GET_DP_ATTRIBUTE(object, a.acceleration, b.acceleration, st);
  // The buffer serves all bodies in turn, so without this fill a body that sends no acceleration
  // could take over the previous body's.
  if (st != 0) b.acceleration.fill(0.0);
  if (estimates) {
    b.position = b.est_position;
    b.velocity = b.est_velocity;
  }
  return true;
}

}  // namespace

void hla_register_bodies(const HlaBodySystem& s, I32 LPU, I32& ierr) {
  HlaObjects& o = hla_objects();
  const I32 nbdy = s.isys(sy::NBDY), nikbdy = s.isys(sy::NIKBDY);
  const auto handles = o.class_attribute_handles(HlaClass::Body);
  const auto sizes = hla_element_counts(HlaClass::Body);
  std::array<char, 120> buf{};
  for (I32 b = 1; b <= nbdy; ++b) {
    if (body_word(s.kbdy, nikbdy, b, kb::kHlaExport) != 1) continue;
    const std::string_view name = body_text(s.isys, s.texts, b, bt::kExportNameText, buf);
    I32 object = -1;
    REGISTER_OBJECT(name, o.class_handle(HlaClass::Body), object, ierr);
    if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
    // Stored before the attributes are declared. This entry is what later marks the body as one to
    // send, and the send pass takes its handle from here.
    o.exported_bodies.set(b, 1, object);
    // One element count belongs to each handle at the same place, so both lists must keep the
    // class's order.
    INITIALIZE_OBJECT_ATTRIBUTES(object, handles, sizes, static_cast<I32>(handles.size()), ierr);
    if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
  }
}

void hla_first_values_bodies(const HlaBodySystem& s, I32 LPU, I32& ierr) {
  HlaObjects& o = hla_objects();
  const I32 nbdy = s.isys(sy::NBDY);
  const BodyAttributes a = body_attributes();
  // With zero velocity and acceleration a one-step estimate equals the position itself, which is
  // why p also serves as est_position.
  const std::array<double, 6> zeros{};
  for (I32 b = 1; b <= nbdy; ++b) {
    const I32 object = o.exported_bodies.at(b);
    if (object < 0) continue;
    std::array<double, 6> state{};
    std::copy_n(bs::of(s.state, b).ptr(bs::kX), 6, state.begin());
    const std::array<double, 6>& p = state;
    // The pairs hold pointers and copy nothing, so the arrays they name must live until the loop
    // ends.
    for (const auto& [attribute, values] :
         {std::pair{a.position, &p}, std::pair{a.velocity, &zeros},
          std::pair{a.acceleration, &zeros}, std::pair{a.est_position, &p},
          std::pair{a.est_velocity, &zeros}}) {
      UPDATE_DP_ATTRIBUTE(object, attribute, *values, ierr);
      if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
    }
    // One send follows the five updates; a refusal among them returns before it, and the later
    // bodies get no first values.
    SEND_OBJECT_UPDATES(object, ierr);
    if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
  }
}

void hla_discover_bodies(const HlaBodySystem& s, I32 LPU, I32& ierr) {
  HlaObjects& o = hla_objects();
  const I32 nbdy = s.isys(sy::NBDY), nikbdy = s.isys(sy::NIKBDY);
  std::array<char, 120> buf{};
  for (I32 b = 1; b <= nbdy; ++b) {
    if (body_word(s.kbdy, nikbdy, b, kb::IMOTIN) != kMotionFromFederation) continue;
    const std::string_view name = body_text(s.isys, s.texts, b, bt::kImportNameText, buf);
    I32 object = -1;
    GET_OBJECT(name, o.class_handle(HlaClass::Body), object, ierr);
    if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
    o.driven_bodies.set(b, 1, object);
    // Only the position is used here, yet read_driven also demands a velocity, so an object that
    // offers positions alone fails the set-up.
    if (!read_driven(object, o.body, ierr)) return hla_bridge_failure(120, LPU, ierr);
    // The step rebuilds the working state from the held one, and never writes a driven body
    // back: the received start goes into both, or the first step would start from the old one.
    const View1<const double> position(o.body.position);
    for (I32 i = 1; i <= 6; ++i) {
      const double p = position(i);
      // For body 2 and i = 3 this is word 15 of the state, at twelve words per body, while posini
      // takes word 9, at six per body. posini holds single precision, so the states are filled
      // from p and not from posini.
      const auto at = static_cast<I32>(layout::word_index(bs::first_word(b), bs::kX, i - 1));
      s.posini(6 * (b - 1) + i) = static_cast<float>(p);
      s.state(at) = p;
      // The held state may be shorter than the working one; words past its end are left out.
      if (at <= s.held.size()) s.held(at) = p;
    }
  }
}

// BODTRA serves both directions: TTV6 and TTV3 turn global values into body axes, TV6 turns body
// values into global ones. The first refusal returns at once, so a failed receive pass sends
// nothing, while the bodies before it keep their new motion.
void UPD_HLA_BODY(std::span<const I32> ISYS, I32 NIKBDY, std::span<const I32> KBDY, I32 NBDY,
                  std::span<double> STATE, std::span<double> VELLOC, std::span<double> VELCOPY,
                  std::span<double> ACCGLB, std::span<const double> ACCLOC,
                  std::span<const double> STATOT, std::span<const double> BODTRA,
                  std::span<const I32> TEXTS, double DT, double TIME, I32 IVISUAL, I32 LPU,
                  I32& ierr) {
  ierr = 0;
  HlaObjects& o = hla_objects();
  HlaBodyBuffers& buf = o.body;
  const auto isys = layout::record_view(sy::kLayout, View1<const I32>(ISYS));
  const View1<const I32> kbdy(KBDY), texts(TEXTS);
  const View1<double> state(STATE), velloc(VELLOC), velcopy(VELCOPY), accglb(ACCGLB);
  const View1<const double> accloc(ACCLOC), statot(STATOT), bodtra(BODTRA);
  const I32 body_class = o.class_handle(HlaClass::Body);
  const auto fail = [&] { hla_bridge_failure(100, LPU, ierr); };
  std::array<char, 120> name_buf{};

  for (I32 b = 1; b <= NBDY; ++b) {
    if (body_word(kbdy, NIKBDY, b, kb::IMOTIN) != kMotionFromFederation) continue;
    const std::string_view name = body_text(isys, texts, b, bt::kImportNameText, name_buf);
    I32 object = -1;
    // The object is looked up by name again in each step and the table refreshed, so a handle kept
    // from the set-up is not relied on.
    GET_OBJECT(name, body_class, object, ierr);
    if (ierr != 0) return fail();
    o.driven_bodies.set(b, 1, object);
    if (!read_driven(object, buf, ierr)) return fail();
    const bs::Record<double> st = bs::of(state, b);
    const std::span<const double> t = bodtra.part(9 * (b - 1) + 1, 9).all();
    const View1<const double> position(buf.position), velocity(buf.velocity);
    const View1<const double> acceleration(buf.acceleration);
    for (I32 i = 1; i <= 6; ++i) st.at(bs::kX, i - 1) = position(i);
    // Only the linear parts go straight in. The angular ones must first become rates of the roll,
    // pitch and yaw angles, further down.
    for (I32 i = 1; i <= 3; ++i) {
      st.at(bs::kXDot, i - 1) = velocity(i);
      accglb(6 * (b - 1) + i) = acceleration(i);
    }
    // The body-axis velocities at the body's current matrix (not recomputed from the new angles).
    buf.body_velocity = buf.velocity;
    // Turned in place, hence the copy: buf.velocity stays in global axes for the state.
    TTV6(buf.body_velocity, t);
    const View1<double> vl = velloc.part(6 * (b - 1) + 1, 6);
    const View1<double> vc = velcopy.part(6 * (b - 1) + 1, 6);
    const View1<const double> body_velocity(buf.body_velocity);
    for (I32 i = 1; i <= 6; ++i) vl(i) = vc(i) = body_velocity(i);
    // These angles are the received ones, already written above, while w was turned with the older
    // matrix.
    const std::span<const double> angles = st.span(bs::kRoll, 3);
    const std::span<const double> w{buf.body_velocity.data() + 3, 3};
    D_TRDEUL2(angles, w, st.span(bs::kRollRate, 3));
    // The received angular acceleration in body axes.
    std::array<double, 3> wdot{buf.acceleration[3], buf.acceleration[4], buf.acceleration[5]};
    TTV3(wdot, t);
    std::array<double, 3> eddot{};
    // Reads the angle rates that D_TRDEUL2 has just stored in the state, so the two calls cannot
    // change places.
    TRDDEU(angles, w, wdot, st.span(bs::kRollRate, 3), eddot);
    const View1<const double> angular(eddot);
    for (I32 i = 1; i <= 3; ++i) accglb(6 * (b - 1) + 3 + i) = angular(i);
  }

  const BodyAttributes a = body_attributes();
  for (I32 b = 1; b <= NBDY; ++b) {
    const I32 object = o.exported_bodies.at(b);
    if (IVISUAL != 1 && body_word(kbdy, NIKBDY, b, kb::kHlaExport) != 1) continue;
    // Only the position has a second source; velocity and acceleration come from VELLOC and ACCLOC
    // for either kind of body.
    const bool separated = body_word(kbdy, NIKBDY, b, kb::IBDTYP) == kSeparatedBody;
    const View1<const double> p =
        separated ? bs::of(statot, b).part(bs::kX, 6)
                  : View1<const double>(bs::of(state, b).part(bs::kX, 6).all());
    const std::span<const double> t = bodtra.part(9 * (b - 1) + 1, 9).all();
    for (I32 i = 1; i <= 6; ++i) {
      const auto k = static_cast<std::size_t>(i - 1);
      buf.position[k] = p(i);
      buf.velocity[k] = velloc(6 * (b - 1) + i);
      buf.acceleration[k] = accloc(6 * (b - 1) + i);
    }
    // Both are turned before the estimates are formed, because these add them to a position in
    // global axes.
    TV6(buf.velocity, t);
    TV6(buf.acceleration, t);
    // First order only: velocity 2, acceleration 3 and DT 0.1 move the position by 0.2, with no
    // acceleration term. The three angles advance with the angular velocity itself, not with angle
    // rates.
    for (std::size_t k = 0; k < 6; ++k) {
      buf.est_velocity[k] = buf.velocity[k] + buf.acceleration[k] * DT;
      buf.est_position[k] = buf.position[k] + buf.velocity[k] * DT;
    }
    for (const auto& [attribute, values] :
         {std::pair{a.position, &buf.position}, std::pair{a.velocity, &buf.velocity},
          std::pair{a.acceleration, &buf.acceleration},
          std::pair{a.est_position, &buf.est_position},
          std::pair{a.est_velocity, &buf.est_velocity}}) {
      UPDATE_DP_ATTRIBUTE(object, attribute, *values, ierr);
      if (ierr != 0) return fail();
    }
    SEND_TS_OBJECT_UPDATES(object, TIME, ierr);
    if (ierr != 0) return fail();
  }
}

void hla_copy_driven_bodies(I32 NIKBDY, std::span<const I32> KBDY, I32 NBDY,
                            std::span<const double> STATE, std::span<double> STATEW) {
  const View1<const I32> kbdy(KBDY);
  const View1<const double> state(STATE);
  const View1<double> working(STATEW);
  for (I32 b = 1; b <= NBDY; ++b) {
    if (body_word(kbdy, NIKBDY, b, kb::IMOTIN) != kMotionFromFederation) continue;
    // All 12 words go over, so velocities and angle rates stay consistent with the position. Other
    // bodies keep their working values.
    const View1<const double> from = bs::of(state, b).words();
    std::copy(from.begin(), from.end(), bs::of(working, b).words().begin());
  }
}

}  // namespace orva
