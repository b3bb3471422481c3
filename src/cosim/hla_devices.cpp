/*
 * Announces to an HLA federation the points and devices that other federates steer, publishes
 * their starting state, and then trades commands for feedback before a step. Registration must
 * come first: it stores object handles in the tables of hla_objects(), keyed by body, coupling
 * point or running mass number, and the later functions find their objects there. The first-value
 * functions send the attributes and then hand over ownership of the commanded ones. The UPD_
 * functions write the received commands into RTDM and RCPT. A refused bridge call ends the walk
 * with ierr nonzero.
 */
#include "cosim/hla_devices.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>

#include "base/machine_constants.h"
#include "cosim/hla_setup.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "records/keyed_records.h"
#include "runadmin/dp_records.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace kb = sysdb::kbdy;
namespace kp = sysdb::kcpt;
namespace rp = sysdb::rcpt;
namespace tb = sysdb::rcpt::tensioner_block;
namespace kt = sysdb::ktdm;
namespace rt = sysdb::rtdm;
namespace bt = sysdb::body_texts;

// Device kinds, element 2 of `iInfo`: winch, mass point, tank (the time-dependent mass kind + 1)
// and pipe tensioner.
constexpr I32 kWinchKind = 1;
constexpr I32 kTensionerKind = 4;
// Goes out as the second dInfo value of a tensioner, after a lower value of 0.0. It is a fixed
// number, not taken from the coupling point's records.
constexpr double kTensionerRange = 10000000.0;

// The body text `k` words after `word` of body b's block.
std::string_view body_text(const HlaRecords& s, I32 b, layout::word_t<bt::kLayout> word,
                           std::array<char, 120>& buf, I32 k = 0) {
  // The body blocks follow the system texts, so the start depends on the system text word count as
  // well as on NTXBDY words per body. Callers reuse one buf through a loop, so the returned text
  // should be used before the next call.
  const std::int64_t first = layout::word_index(
      bt::start(s.isys(sysdb::isys_reader::kSystemTextWordCount), s.isys(sy::NTXBDY), b), word, k);
  return hla_text(s.texts, first, buf);
}

// Whether body b carries DP data whose reference keyword is "HLAREF".
bool hla_reference(const HlaRecords& s, I32 b) {
  const I32 nikbdy = s.isys(sy::NIKBDY);
  // Without a DP group the body's DP record number has no meaning here, so this test comes before
  // KDYN is touched.
  if (hla_word(s.irbdy, b, s.isys(sy::NIRBDY), sysdb::irbdy::kDpGroup) < 1) return false;
  const auto first = static_cast<I32>(
      layout::word_index(hla_word(s.kbdy, b, nikbdy, kb::kDpRecord), sysdb::kdyn::kReference));
  // The keyword is eight characters long; with four characters to a word it takes two words.
  const I32 words = 8 / ISETMC(1);
  // A keyword that would start before the first word or run past the end of KDYN counts as no
  // reference, which keeps the span below within bounds.
  if (first < 1 || first + words - 1 > s.kdyn.size()) return false;
  std::string key(8, ' ');
  HOLCHA(key, s.kdyn.span(first, words), words);
  // HOLCHA fills the full eight characters, so the comparison needs the two trailing blanks.
  return key == "HLAREF  ";
}

// Handles of the OneAxisControllable attributes. The members stand in the order in which the class
// lists its attributes, since device_attributes() fills them by position; reordering either side
// would send values to the wrong attribute.
struct DeviceAttributes {
  I32 value, feedback, description, d_info, i_info;
};
DeviceAttributes device_attributes() {
  const auto h = hla_objects().class_attribute_handles(HlaClass::OneAxisControllable);
  return {h[0], h[1], h[2], h[3], h[4]};
}

// The first values of one device, then `value` given to the federation.
void send_device(I32 object, double value, std::array<double, 2> feedback,
                 std::array<double, 4> d_info, I32 kind, I32 LPU, I32& ierr) {
  const DeviceAttributes a = device_attributes();
  // The description is sent as 128 blanks, the element count the attribute is registered with.
  std::array<char, 128> description{};
  description.fill(' ');
  const std::array<double, 1> v{value};
  // The second element is the device kind.
  const std::array<I32, 2> i_info{1, kind};
  UPDATE_DP_ATTRIBUTE(object, a.value, v, ierr);
  if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, a.feedback, feedback, ierr);
  if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, a.d_info, d_info, ierr);
  if (ierr == 0) UPDATE_CHARACTER_ATTRIBUTE(object, a.description, description, ierr);
  if (ierr == 0) UPDATE_INTEGER_ATTRIBUTE(object, a.i_info, i_info, ierr);
  // The updates are sent before `value` is given away, because an attribute can be updated only by
  // the federate that owns it. `feedback` stays owned here, as the UPD_ functions go on updating
  // it at the steps.
  if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
  if (ierr == 0) DIVEST_ATTRIBUTE_OWNERSHIP(object, a.value, 1, ierr);
  // One exit serves the whole chain: the first refused call skips the rest and its code arrives
  // here.
  if (ierr != 0) hla_bridge_failure(120, LPU, ierr);
}

// The co-simulated time-dependent masses in running order over the bodies: f(n, kbdy record,
// tdm record, its reals); a false answer stops the walk.
using TdmRecord = layout::RecordOf<kt::kLayout, const I32>;
using TdmReals = layout::RecordOf<rt::kLayout, double>;
template <class F>
void for_each_tdm(I32 nbdy, I32 nikbdy, View1<const I32> kbdy_all, View1<const I32> ktdm,
                  View1<double> rtdm, F&& f) {
  I32 n = 0;
  for (I32 b = 1; b <= nbdy; ++b) {
    const auto kbdy = sysdb::record(sysdb::kbdy::kLayout, kbdy_all, b, nikbdy);
    for (I32 i = 1; i <= kbdy(kb::kTdmGroups); ++i) {
      // The number rises before the IHLA test, so masses outside the co-simulation use up a number
      // too. With two masses on body 1 and one on body 2, the latter is n = 3 even if the second
      // is skipped. The ballast table is indexed by this n, so registration and the steps must
      // count alike.
      ++n;
      // kTdmStart is the one-based word of the body's first record and the records lie kWords
      // apart.
      const auto k = layout::record_view(
          kt::kLayout, ktdm.part(kbdy(kb::kTdmStart) + kt::kWords * (i - 1), kt::kWords));
      if (k(kt::IHLA) != 1) continue;
      // Leaves both loops, so no later body is visited after a failure.
      if (!f(n, k, layout::record_view(rt::kLayout, rtdm.from(k(kt::kRealStart))))) return;
    }
  }
}

}  // namespace

// The reference point table is filled but not sized here; it must already hold NBDY entries.
// Bodies that are passed over keep the entry they had.
void hla_register_reference_points(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  HlaObjects& o = hla_objects();
  const auto sizes = hla_element_counts(HlaClass::ReferencePoint);
  std::array<char, 120> buf{};
  for (I32 b = 1; b <= s.isys(sy::NBDY); ++b) {
    if (!hla_reference(s, b)) continue;
    I32 object = -1;
    // The object's name begins 30 words into the second positioning text.
    hla_register(body_text(s, b, bt::kPositioningText2, buf, 30), HlaClass::ReferencePoint, sizes,
                 object, LPU, ierr);
    if (ierr != 0) return;
    o.reference_points.set(b, 1, object);
  }
}

void hla_first_values_reference_points(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  const HlaObjects& o = hla_objects();
  const auto h = o.class_attribute_handles(HlaClass::ReferencePoint);
  const I32 nikbdy = s.isys(sy::NIKBDY);
  std::array<char, 120> buf{};
  for (I32 b = 1; b <= s.isys(sy::NBDY); ++b) {
    const I32 object = o.reference_points.at(b);
    // A negative handle marks a body for which no reference point was registered.
    if (object < 0) continue;
    namespace rd = sysdb::rdyn;
    // kDpRealRecord is one-based while record_at takes an offset from zero, hence the - 1.
    const auto r =
        layout::record_at(rd::kLayout, s.rdyn, hla_word(s.kbdy, b, nikbdy, kb::kDpRealRecord) - 1);
    // The three stored reals are spread over six components: the first two lead, the third goes
    // last, and the three between are zero. A reference of 100, -50, 1.5708 becomes 100, -50, 0,
    // 0, 0, 1.5708.
    const std::array<double, 6> position{
        r(rd::kReference), r.at(rd::kReference, 1), 0.0, 0.0, 0.0, r.at(rd::kReference, 2)};
    const std::array<double, 6> velocity{};
    // Characters behind the name stay null, not blank; an empty name sends 120 nulls.
    std::array<char, 120> info{};
    const std::string_view name = body_text(s, b, bt::kExportNameText, buf);
    std::copy(name.begin(), name.end(), info.begin());
    UPDATE_DP_ATTRIBUTE(object, h[0], position, ierr);
    if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, h[1], velocity, ierr);
    if (ierr == 0) UPDATE_CHARACTER_ATTRIBUTE(object, h[2], info, ierr);
    if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
    // Ownership goes last, after the values have been sent, since the owner alone may update them.
    if (ierr == 0) DIVEST_ATTRIBUTE_OWNERSHIP(object, h[0], 1, ierr);
    if (ierr == 0) DIVEST_ATTRIBUTE_OWNERSHIP(object, h[1], 1, ierr);
    if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
  }
}

void hla_register_one_axis_devices(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  HlaObjects& o = hla_objects();
  const DeviceAttributes a = device_attributes();
  // The winch handles are kept in the shared object table, so its users need no lookup of their
  // own.
  o.attributes.winch_value = a.value;
  o.attributes.winch_feedback = a.feedback;
  const auto sizes = hla_element_counts(HlaClass::OneAxisControllable);
  std::array<char, 120> buf{};
  const I32 ncpt = s.isys(sy::NCPT), nikcpt = s.isys(sy::NIKCPT);
  for (I32 j = 1; j <= ncpt; ++j) {
    const auto k = sysdb::record(kp::kLayout, View1<const I32>(s.kcpt), j, nikcpt);
    // Both device types of a point pass through the same steps; the order of the tuples fixes the
    // order of registration. The winch flag is read through a second layout laid over the same
    // words of the point's record.
    for (const auto& [on, name_word, table] :
         {std::tuple{layout::record_view(kp::kDeviceLayout, k.words())(kp::kWinch) ==
                         kp::kWinchCosimulation,
                     kp::kWinchName, &o.winches},
          std::tuple{k(kp::kTensionerHla) == 1, kp::kTensionerName, &o.pipe_tensioners}}) {
      if (!on) continue;
      const std::string_view name = hla_name(k(name_word), buf, LPU, ierr);
      if (ierr != 0) return;
      I32 object = -1;
      hla_register(name, HlaClass::OneAxisControllable, sizes, object, LPU, ierr);
      if (ierr != 0) return;
      table->set(j, 1, object);
    }
  }
  // The ballast table has one entry per time-dependent mass of the system.
  const I32 nbdy = s.isys(sy::NBDY), nikbdy = s.isys(sy::NIKBDY);
  // Counts the masses without IHLA as well, because for_each_tdm numbers them too; a table sized
  // for the co-simulated ones alone would be too short for n.
  I32 count = 0;
  for (I32 b = 1; b <= nbdy; ++b) count += hla_word(s.kbdy, b, nikbdy, kb::kTdmGroups);
  o.ballast.size(count);
  for_each_tdm(nbdy, nikbdy, s.kbdy, s.ktdm, s.rtdm, [&](I32 n, TdmRecord k, TdmReals) {
    const std::string_view name = hla_name(k(kt::kHlaName), buf, LPU, ierr);
    I32 object = -1;
    if (ierr == 0) {
      hla_register(name, HlaClass::OneAxisControllable, sizes, object, LPU, ierr);
    }
    // On a failed name lookup or registration this stores the handle as it stands, -1 if it was
    // not assigned, and the false answer below ends the walk.
    o.ballast.set(n, 1, object);
    return ierr == 0;
  });
}

void hla_first_values_one_axis_devices(const HlaRecords& s, I32 LPU, I32& ierr) {
  ierr = 0;
  const HlaObjects& o = hla_objects();
  const float factor = o.HLA_FORCE_FACTOR;
  const I32 ncpt = s.isys(sy::NCPT), nikcpt = s.isys(sy::NIKCPT);
  for (I32 j = 1; j <= ncpt; ++j) {
    const auto k = sysdb::record(kp::kLayout, View1<const I32>(s.kcpt), j, nikcpt);
    const I32 ip = k(kp::kRealStart);
    if (const I32 winch = o.winches.at(j); winch >= 0) {
      const auto w = layout::record_at(rp::kWinchLayout, s.rcpt, ip - 1);  // ip: its first word
      const double a = w(rp::kWinchVelocity), b = w(rp::kDrumAdd);
      const double c = w(rp::kDrumLength);
      // A winch starts with zero command and feedback. Velocity 0.5, drum add 10 and drum length
      // 30 give dInfo -0.5, 0.5, -10, 30: a symmetric velocity range, then the length limits.
      send_device(winch, 0.0, {0.0, 0.0}, {-a, a, -b, c}, kWinchKind, LPU, ierr);
      if (ierr != 0) return;
    }
    if (const I32 tensioner = o.pipe_tensioners.at(j); tensioner >= 0) {
      const auto block = tb::of(s.rcpt, ip, k(kp::kTensionerPlace));
      // Command and both feedback values start from the same pretension, so the exchange begins
      // without a jump: 50 with a factor of 1000 is sent as 50000 three times.
      const double f0 = block(tb::kPretension) * factor;
      const double w8 = block(tb::kStrokePosition);
      send_device(tensioner, f0, {f0, f0}, {0.0, kTensionerRange, 0.0, w8}, kTensionerKind, LPU,
                  ierr);
      if (ierr != 0) return;
    }
  }
  for_each_tdm(s.isys(sy::NBDY), s.isys(sy::NIKBDY), s.kbdy, s.ktdm, s.rtdm,
               [&](I32 n, TdmRecord k, TdmReals r) {
                 // The force factor applies to mass points; tank figures go out unscaled.
                 const float scale = k(kt::kType) == kt::kPointMass ? factor : 1.0f;
                 // Narrows to single precision before multiplying. The divisions by density below
                 // are still done in double, so the rounding comes after them.
                 const auto single = [&](double x) -> double {
                   return static_cast<float>(x) * scale;
                 };
                 const double density = r(rt::kDensity);
                 send_device(o.ballast.at(n), 0.0, {0.0, static_cast<float>(r(rt::kInitial))},
                             {single(r(rt::kRateMin)), single(r(rt::kRateMax)),
                              single(r(rt::kMinimum) / density), single(r(rt::kMaximum) / density)},
                             k(kt::kType) + 1, LPU, ierr);
                 return ierr == 0;
               });
}

void UPD_HLA_BALLAST_CON(I32 NBDY, I32 NIKBDY, std::span<const I32> KBDY,
                         std::span<const I32> KTDM, std::span<double> RTDM, I32 LPU, I32& ierr) {
  ierr = 0;
  const HlaObjects& o = hla_objects();
  const DeviceAttributes a = device_attributes();
  const float factor = o.HLA_FORCE_FACTOR;
  for_each_tdm(NBDY, NIKBDY, View1<const I32>(KBDY), View1<const I32>(KTDM), View1<double>(RTDM),
               [&](I32 n, TdmRecord k, TdmReals r) {
                 const bool point = k(kt::kType) == kt::kPointMass;
                 const float scale = point ? factor : 1.0f;
                 // The first rate follows the NTTDM times.
                 double& rate = r.at(rt::kTimes, k(kt::NTTDM));
                 // Built before the command is read, because `rate` refers to the word in RTDM
                 // that the command overwrites. For a mass point with rate 0.25, mass 8, density 1
                 // and factor 1000 this holds 250 and 8000; a tank of density 2 gives 0.25 and 4.
                 const std::array<double, 2> feedback{
                     static_cast<float>(rate) * scale,
                     static_cast<float>(r(rt::kInitialMass) / r(rt::kDensity)) * scale};
                 const I32 object = o.ballast.at(n);
                 std::array<double, 1> value{};
                 GET_DP_ATTRIBUTE(object, a.value, value, ierr);
                 if (ierr == 0) {
                   // Reached only after a successful read, so a refused read leaves the old rate
                   // in place. A refusal further on does not undo the new rate. For a mass point
                   // 2000 over a factor of 1000 is stored as 2.
                   rate = point ? value[0] / factor : value[0];
                   UPDATE_DP_ATTRIBUTE(object, a.feedback, feedback, ierr);
                 }
                 if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
                 if (ierr != 0) hla_bridge_failure(100, LPU, ierr);
                 return ierr == 0;
               });
}

void UPD_HLA_PTENS_CON(I32 NCPT, I32 NIKCPT, std::span<const I32> KCPT, std::span<float> RCPT,
                       I32 LPU, I32& ierr) {
  ierr = 0;
  const HlaObjects& o = hla_objects();
  const DeviceAttributes a = device_attributes();
  const float factor = o.HLA_FORCE_FACTOR;
  const View1<float> r(RCPT);
  for (I32 j = 1; j <= NCPT; ++j) {
    const auto k = sysdb::record(kp::kLayout, View1<const I32>(KCPT), j, NIKCPT);
    // Registration looks at the import flag alone, so a point can own a handle and still be passed
    // over here.
    if (k(kp::kTensioner) < 1 || k(kp::kTensionerHla) != 1) continue;
    const auto block = tb::of(r, k(kp::kRealStart), k(kp::kTensionerPlace));
    const I32 object = o.pipe_tensioners.at(j);
    std::array<double, 1> value{};
    GET_DP_ATTRIBUTE(object, a.value, value, ierr);
    if (ierr == 0) {
      // The command is narrowed to single precision before the division, to match RCPT: 60000 over
      // 1000 becomes a target of 60.
      block(tb::kTarget) = static_cast<float>(value[0]) / factor;
      // Reports the current pretension, a different word from the target just written, so the new
      // command does not show in this feedback.
      const std::array<double, 2> feedback{block(tb::kCurrent) * factor,
                                           block(tb::kStrokePosition)};
      UPDATE_DP_ATTRIBUTE(object, a.feedback, feedback, ierr);
    }
    if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
    if (ierr != 0) return hla_bridge_failure(100, LPU, ierr);
  }
}

}  // namespace orva
