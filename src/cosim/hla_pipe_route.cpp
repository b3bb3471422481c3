/*
 * Trades data with another federate through one co-simulation object: positions of the soil bodies
 * go out, vertical increments come back into RSML. Registration picks the bodies and sizes the
 * buffers, the first values fill and send them, and UPD_HLA_SOIL then repeats the exchange. The
 * three share the module state and must run in that order, since the later two rely on its count,
 * body list and buffers. With a count of 0 they return at once with ierr 0.
 */
#include "cosim/hla_pipe_route.h"

#include <algorithm>
#include <string>

#include "base/machine_constants.h"
#include "base/module_state.h"
#include "cosim/hla_setup.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "records/keyed_records.h"
#include "runadmin/body_records.h"
#include "runadmin/sysdb_body.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace bs = body_state;

void reset_pipe_route_state() { hla_pipe_route_state() = HlaPipeRouteState{}; }

constexpr I32 kFederateText = 241;  // the federate name, 120 characters
constexpr I32 kSmallBody = 3;       // "SMALL VOLUME, 3 DOF"
constexpr I32 kIncrementWord = 11;  // from the body's place in RSML

bool soil_body(View1<const I32> kbdy, I32 nikbdy, I32 b) {
  return hla_word(kbdy, b, nikbdy, kb::IBDTYP) == kSmallBody &&
         hla_word(kbdy, b, nikbdy, kb::kSoilWord) == 1;
}

}  // namespace

HlaPipeRouteState& hla_pipe_route_state() {
  return module_instance<HlaPipeRouteState>(reset_pipe_route_state);
}

void hla_register_pipe_route(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  HlaPipeRouteState& r = hla_pipe_route_state();
  const I32 nbdy = s.isys(sy::NBDY), nikbdy = s.isys(sy::NIKBDY);
  I32 n = 0;
  for (I32 b = 1; b <= nbdy; ++b) n += soil_body(s.kbdy, nikbdy, b) ? 1 : 0;
  // Clearing before the early return drops the bodies of an earlier registration, so a model
  // without soil bodies leaves the count at 0.
  r = HlaPipeRouteState{};
  r.count = n;
  if (n < 1) return;
  // Sized once: the per-step exchange allocates nothing.
  for (I32 b = 1; b <= nbdy; ++b) {
    if (soil_body(s.kbdy, nikbdy, b)) r.bodies.push_back(b);
  }
  r.xy.assign(static_cast<std::size_t>(2 * n), 0.0);
  r.increments.assign(static_cast<std::size_t>(4 * n), 0.0);
  std::string name(120, ' ');
  const I32 words = 120 / ISETMC(8);
  if (kFederateText + words - 1 <= s.texts.size()) {
    HOLCHA(name, s.texts.span(kFederateText, words), words);
  }
  // The suffix follows the full 120-character field, blanks included: a name of 6 characters is
  // followed by 114 blanks, then the suffix.
  name += "_soil";
  // Lengths in the order of the handles h[0] to h[3] used below; they must match the buffers.
  // Three soil bodies give 3, 6, 12 and 1.
  const std::array<I32, 4> sizes{3, 2 * n, 4 * n, 1};
  hla_register(name, HlaClass::ActivePipeRoute, sizes, hla_objects().pipe_route, LPU, ierr);
}

void hla_first_values_pipe_route(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  HlaPipeRouteState& r = hla_pipe_route_state();
  const I32 object = hla_objects().pipe_route;
  if (r.count < 1 || object < 0) return;
  // The counter is 1 for this send; UPD_HLA_SOIL raises it before sending, so its first message
  // carries 2.
  r.system_info = {r.count, r.count, 1};
  std::fill(r.increments.begin(), r.increments.end(), 0.0);
  const View1<const I32> bodies(r.bodies);
  const View1<double> xy(r.xy);
  for (I32 k = 1; k <= r.count; ++k) {
    for (I32 d = 1; d <= 2; ++d) {
      // Rounded to single precision here, whereas UPD_HLA_SOIL sends the full double.
      xy(2 * (k - 1) + d) = static_cast<float>(
          layout::word_or(s.state, bs::first_word(bodies(k)), bs::kX, 0.0, d - 1));
    }
  }
  const auto h = hla_objects().class_attribute_handles(HlaClass::ActivePipeRoute);
  const std::array<I32, 1> info{r.increment_info};
  UPDATE_INTEGER_ATTRIBUTE(object, h[0], r.system_info, ierr);
  if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, h[1], r.xy, ierr);
  if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, h[2], r.increments, ierr);
  if (ierr == 0) UPDATE_INTEGER_ATTRIBUTE(object, h[3], info, ierr);
  if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
  // Ownership is given up only after the zeros have gone out, because a federate may update just
  // the attributes it owns.
  if (ierr == 0) DIVEST_ATTRIBUTE_OWNERSHIP(object, h[2], 1, ierr);
  if (ierr == 0) DIVEST_ATTRIBUTE_OWNERSHIP(object, h[3], 1, ierr);
  if (ierr != 0) hla_bridge_failure(120, LPU, ierr);
}

void UPD_HLA_SOIL(I32 NIKBDY, std::span<const I32> KBDY, I32 NBDY,
                  std::span<const double> STATEW, std::span<float> RSML, I32 LPU, I32& ierr) {
  (void)NBDY;
  ierr = 0;
  HlaPipeRouteState& r = hla_pipe_route_state();
  if (r.count < 1) return;
  const I32 object = hla_objects().pipe_route;
  const auto h = hla_objects().class_attribute_handles(HlaClass::ActivePipeRoute);
  const View1<const I32> kbdy(KBDY);
  const View1<const double> state(STATEW);
  const View1<float> rsml(RSML);
  const View1<const I32> bodies(r.bodies);
  const View1<double> xy(r.xy);
  I32 updated = 0;
  IS_ATTRIBUTE_UPDATED(object, h[2], updated, ierr);
  // Without a newly received value, RSML keeps the increments it already holds.
  if (ierr == 0 && updated != 0) {
    GET_DP_ATTRIBUTE(object, h[2], r.increments, ierr);
    if (ierr == 0) {
      const View1<const double> z(r.increments);
      for (I32 k = 1; k <= r.count; ++k) {
        // The start word counts from 1 in RSML: a start of 61 puts the increment in element 72.
        // The second soil body (k = 2) takes its value from z(5).
        const I32 at = hla_word(kbdy, bodies(k), NIKBDY, kb::kRsmlStart) + kIncrementWord;
        rsml(at) = static_cast<float>(z(4 * (k - 1) + 1));
      }
    }
  }
  // A failed query or read ends the call before the counter moves or anything is sent.
  if (ierr != 0) return hla_bridge_failure(100, LPU, ierr);
  ++r.system_info[2];
  for (I32 k = 1; k <= r.count; ++k) {
    const bs::Record<const double> s = bs::of(state, bodies(k));
    for (I32 d = 1; d <= 2; ++d) xy(2 * (k - 1) + d) = s.at(bs::kX, d - 1);
  }
  UPDATE_INTEGER_ATTRIBUTE(object, h[0], r.system_info, ierr);
  if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, h[1], r.xy, ierr);
  if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
  if (ierr != 0) hla_bridge_failure(100, LPU, ierr);
}

}  // namespace orva
