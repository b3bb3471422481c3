/*
 * Turns the forces of the system data base into co-simulation objects, sends their first values
 * and looks up the forces that other federates compute. The data base arrives as one integer
 * array, which Forces opens as typed views; walk then visits the specified forces, thrusters and
 * external forces in a fixed order and hands each record to a callback. Registration stores object
 * handles in tables by body and ordinal, and the first-value functions read those tables, so
 * registration has to come first. The thruster scale sums gathered by hla_first_values_forces are
 * kept in module state until hla_first_values_manual_dp sends them. A refused call ends the walk
 * and leaves ierr nonzero.
 */
#include "cosim/hla_forces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/constants.h"
#include "base/module_state.h"
#include "base/views.h"
#include "cosim/hla_setup.h"
#include "extlink/ext_states.h"
#include "extlink/hla_federate.h"
#include "extlink/hla_objects.h"
#include "extlink/user_libraries.h"
#include "numerics/coordinate_transforms.h"
#include "numerics/matrix_products.h"
#include "runadmin/dp_records.h"
#include "runadmin/dynamic_arrays.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "store/dms.h"

namespace orva {
namespace {

using I32 = std::int32_t;
namespace ip = sysdb::ipdms;
namespace sy = sysdb::isys;
namespace sr = sysdb::isys_reader;
namespace kb = sysdb::kbdy;
namespace bt = sysdb::body_texts;
namespace ks = sysdb::kspf;
namespace rs = sysdb::rspf;
namespace kt = sysdb::kthr;
namespace rt = sysdb::rthr;
namespace kx = sysdb::kxfo;
namespace rx = sysdb::rxfo;
namespace es = EXTSTATES;

constexpr I32 kTextWords = 30;
// Characters in each input string, used both to space the strings in their buffer and as the
// length argument of the library call. It equals 30 text words of 4 bytes.
constexpr std::size_t kStringLength = 120;
using Vec3 = std::array<float, 3>;
using Six = std::array<float, 6>;

// The thrusters' scale pairs summed per body while their first values go out; the manual-DP
// objects send them.
struct HlaForceSetup {
  // Entry b - 1 belongs to body b. The list stays empty until hla_first_values_forces has run; the
  // manual-DP objects then go out with dInfo zero.
  std::vector<std::array<double, 2>> thruster_pairs;
};
// Declared ahead of force_setup because the two refer to each other: the accessor passes the reset
// to module_instance, and the reset assigns through the accessor.
void reset_hla_force_setup();
HlaForceSetup& force_setup() { return module_instance<HlaForceSetup>(reset_hla_force_setup); }
void reset_hla_force_setup() { force_setup() = {}; }

// The system data base as the force blocks read it.
struct Forces {
  // Writable, because walk hands out writable real records and hla_discover_forces stores attack
  // points through them.
  std::span<I32> iwa;
  // Must stay ahead of lists and the counts below: members are initialised in the order of
  // declaration, and those are computed from isys.
  layout::RecordOf<sy::kLayout, const I32> isys;
  View1<const I32> kbdy_all, irbdy_all, texts;
  // Finds the words in a body record that point to its force records. The positions depend on the
  // maximum counts of the data base, so they can't be constants.
  kb::Lists lists;
  I32 nbdy, nikbdy, nirbdy;

  explicit Forces(std::span<I32> IWA)
      : iwa(IWA),
        isys(layout::record_view(sy::kLayout, dms::array_view<const I32>(IWA, ip::ISYS))),
        kbdy_all(dms::array_view<const I32>(IWA, ip::KBDY)),
        irbdy_all(dms::array_view<const I32>(IWA, ip::IRBDY)),
        texts(dms::array_view<const I32>(IWA, ip::kTexts)),
        lists{isys(sy::NFIXBD), isys(sy::MAXELM), isys(sy::MAXTHR), isys(sy::MAXSPF),
              isys(sy::MAXCPL), isys(sy::MAXJNT), isys(sy::MAXXFO)},
        nbdy(isys(sy::NBDY)),
        nikbdy(isys(sy::NIKBDY)),
        nirbdy(isys(sy::NIRBDY)) {}

  sysdb::kbdy::Record<const I32> body(I32 b) const {
    return sysdb::record(sysdb::kbdy::kLayout, kbdy_all, b, nikbdy);
  }
  I32 body_option(I32 b, sysdb::irbdy::Word word) const {
    return sysdb::record(sysdb::irbdy::kLayout, irbdy_all, b, nirbdy).get_or(word, 0);
  }
  // Word `w` of body b's record, a named word or a list word (0 outside it).
  I32 word(I32 b, sysdb::kbdy::Word w) const { return body(b).get_or(w, 0); }
  // Start of object text block k (30 words each, behind the system and body texts).
  std::int64_t object_text(std::int64_t k) const {
    // Positions count from 1. With 60 system words, 2 bodies of 90 text words and k = 3, the block
    // starts at 60 + 180 + 60 + 1 = 301. The sum is made in 64 bits so that large models don't
    // overflow it.
    return static_cast<std::int64_t>(isys(sr::kSystemTextWordCount)) +
           static_cast<std::int64_t>(isys(sy::NTXBDY)) * nbdy + (k - 1) * kTextWords + 1;
  }
  std::int64_t body_text(I32 b, layout::word_t<bt::kLayout> offset) const {
    return layout::word_index(bt::start(isys(sr::kSystemTextWordCount), isys(sy::NTXBDY), b),
                              offset);
  }
  // Body b's transformation matrix (body to global, column by column) in single precision.
  std::array<float, 9> matrix(I32 b) const {
    // Nine values per body, one body after another: body 2 has values 10 to 18. A value outside
    // the array is read as zero.
    const View1<const double> t = dms::array_view<const double>(iwa, dynarr::BODTRA);
    std::array<float, 9> m{};
    for (I32 i = 1; i <= 9; ++i)
      View1<float>{m}(i) = static_cast<float>(t.get_or(9 * (b - 1) + i, 0.0));
    return m;
  }
};

// Record `pos` of `n` words of a data-base array, or an empty view when it lies outside.
template <class T>
View1<T> record_at(View1<T> all, I32 pos, I32 n) {
  // A negative status from subview means the words don't fit; callers test the result with empty()
  // and pass the record over.
  I32 status = 0;
  const View1<T> r = all.subview(pos, n, status);
  return status < 0 ? View1<T>() : r;
}

using SpfRecord = layout::RecordOf<ks::kLayout, const I32>;
using XfoRecord = layout::RecordOf<kx::kLayout, const I32>;
using XfoReals = layout::RecordOf<rx::kLayout, float>;

float length(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Force and moment of a body-axis six-vector each turned to global axes.
Six to_global(const std::array<float, 9>& t, const Six& body) {
  // The same matrix turns both halves separately; no moment is added for a shift of the reference
  // point, so the moment stays about the point it was given for.
  Six g{};
  TRGLOB(t, std::span(body).first(3), std::span(g).first(3));
  TRGLOB(t, std::span(body).subspan(3), std::span(g).subspan(3));
  return g;
}

// The first values of one force object.
struct FirstValues {
  // Sent in the order the members are filled by fill: attack point as stored in the record, force
  // and moment after the force factor, and two scales for dInfo.
  std::array<double, 3> attack{};
  std::array<double, 6> force{};
  std::array<double, 2> info{};
};

// Only the six force components are multiplied by u here. The attack point is not scaled, and s1
// and s2 must come in already multiplied by u.
void fill(FirstValues& v, const Vec3& p, const Six& global, float u, float s1, float s2) {
  for (std::size_t i = 0; i < 3; ++i) v.attack[i] = p[i];
  for (std::size_t i = 0; i < 6; ++i) v.force[i] = static_cast<double>(u * global[i]);
  v.info = {static_cast<double>(s1), static_cast<double>(s2)};
}

// cInfo: the body's export name without trailing blanks, then zero bytes to 120.
std::array<char, 120> body_info(const Forces& f, I32 b) {
  std::array<char, 120> buf{}, info{};
  const std::string_view name = hla_text(f.texts, f.body_text(b, bt::kExportNameText), buf);
  std::copy(name.begin(), name.end(), info.begin());
  return info;
}

// The body's identifier (8 characters, trimmed); a lookup the map refuses takes the failure
// exit with the bridge's texts.
std::string body_identifier(I32 b, I32 LPU, I32& ierr) {
  // On a refused lookup the result is an empty string and ierr is nonzero, so callers must test
  // ierr and not the text.
  FixedText id(8);
  GET_CHID(b, id, ORVA_NAMESPACE::kBodies, ierr);
  if (ierr != 0) {
    hla_bridge_failure(120, LPU, ierr);
    return {};
  }
  return std::string(id.trimmed());
}

// A number as (I4), left-adjusted and trimmed.
std::string trimmed_number(I32 j) {
  const std::string n = std::to_string(j);
  // A number wider than the four-character field becomes asterisks, as in Fortran: 12 gives "12",
  // 12345 gives "****".
  return n.size() <= 4 ? n : "****";
}

// The visualisation's cInfo: the body's identifier, then zero bytes to 120.
std::array<char, 120> identifier_info(const std::string& id) {
  std::array<char, 120> info{};
  // An identifier longer than 120 characters would be cut, which keeps the copy inside the array;
  // shorter ones leave the zero bytes behind them.
  std::copy_n(id.begin(), std::min(id.size(), info.size()), info.begin());
  return info;
}

void register_force(std::string_view name, HlaObjectTable& table, I32 row, I32 column, I32 LPU,
                    I32& ierr) {
  HlaObjects& o = hla_objects();
  I32 object = -1;
  REGISTER_OBJECT(name, o.class_handle(HlaClass::ExternalForce), object, ierr);
  if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
  // The table entry is how the first-value functions find the object again; they take a negative
  // entry to mean that the force has no object.
  table.set(row, column, object);
  const auto handles = o.class_attribute_handles(HlaClass::ExternalForce);
  INITIALIZE_OBJECT_ATTRIBUTES(object, handles, hla_element_counts(HlaClass::ExternalForce),
                               static_cast<I32>(handles.size()), ierr);
  if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
}

// iInfo, dInfo, cInfo, attackPoint, force, then the send.
void send_first(I32 object, const FirstValues& v, const std::array<char, 120>& info, I32 LPU,
                I32& ierr) {
  const HlaObjects& o = hla_objects();
  const auto a = [&](std::string_view name) {
    return o.attribute_handle(HlaClass::ExternalForce, name);
  };
  // The value of iInfo is the length of the cInfo array, which is sent at full length with its
  // zero bytes.
  const std::array<I32, 1> count{120};
  UPDATE_INTEGER_ATTRIBUTE(object, a("iInfo"), count, ierr);
  // Each step runs only while ierr is zero, so the first refusal skips the rest, including the
  // send, and reaches the single failure exit below.
  if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, a("dInfo"), v.info, ierr);
  if (ierr == 0) UPDATE_CHARACTER_ATTRIBUTE(object, a("cInfo"), info, ierr);
  if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, a("attackPoint"), v.attack, ierr);
  if (ierr == 0) UPDATE_DP_ATTRIBUTE(object, a("force"), v.force, ierr);
  if (ierr == 0) SEND_OBJECT_UPDATES(object, ierr);
  if (ierr != 0) hla_bridge_failure(120, LPU, ierr);
}

// Specified force: its sum s at t of the components that have started and not ended, and the
// sum a of all amplitudes.
FirstValues specified_force(SpfRecord k, View1<const float> words, const std::array<float, 9>& t,
                            float time, float u) {
  const auto r = layout::record_view(rs::kLayout, words);
  const I32 n = k(ks::NCOMP), mode = k(ks::IMETH), d = k(ks::IDOF);
  float s = 0.0f, a = 0.0f;
  for (I32 j = 1; j <= n; ++j) {
    const auto w = [&](I32 block) { return r.get_or(rs::component_word(block, n, j), 0.0f); };
    const float amplitude = w(3), period = w(4), phase = w(5);
    // Summed before the time window is tested, so the scale covers components that are not active
    // at this time and doesn't change with the start time.
    a += std::fabs(amplitude);
    // The start belongs to the window and the end does not: a component from 0 to 10 counts at
    // time 0 but no longer at time 10.
    if (!(w(1) <= time && time < w(2))) continue;
    // Type 1 is constant and type 2 harmonic; any other type adds nothing to s. For a harmonic
    // part with period 10 and phase 0, time 2.5 gives cos(pi/2), so nearly nothing.
    const I32 kind = layout::get_or(k, ks::kComponentTypes, j - 1, 0);
    if (kind == 1) s += amplitude;
    // A component without a period has no time term: its value is that of its phase.
    if (kind == 2)
      s += amplitude * std::cos((period != 0.0f ? 2.0f * kPiF * time / period : 0.0f) + phase);
  }
  const Vec3 p{r(rs::kAttackPoint), r.at(rs::kAttackPoint, 1), r.at(rs::kAttackPoint, 2)};
  const float dist = length(p);
  // Replaces a zero lever arm by 1, because the moment case below divides by it.
  const float rr = dist == 0.0f ? 1.0f : dist;
  Six body{}, global{};
  FirstValues v;
  if (mode == 1) {
    // Mode 1 acts along or about one body axis, numbered 1 to 3 for force and 4 to 6 for moment. A
    // number outside 1 to 6 leaves the six components zero.
    if (d >= 1 && d <= 6) View1<float>{body}(d) = s;
    global = to_global(t, body);
    // The scales are always a force and then a moment, linked by the lever arm. With amplitude sum
    // 100, attack point (3, 4, 0) and u = 1 the arm is 5: a force component sends 100 and 500, a
    // moment component 20 and 100.
    if (d >= 4 && d <= 6) {
      fill(v, p, global, u, u * a / rr, u * a);
    } else {
      fill(v, p, global, u, u * a, u * a * rr);
    }
    return v;
  }
  Vec3 dir{r(rs::kDirection), r.at(rs::kDirection, 1), r.at(rs::kDirection, 2)};
  // In mode 3 the stored direction is in global axes and is first turned to body axes, since the
  // code below works in body axes and turns the result back. In the other modes it is used as
  // stored.
  if (mode == 3) {
    const Vec3 g = dir;
    TRLOC(t, g, dir);
  }
  const Vec3 vec{s * dir[0], s * dir[1], s * dir[2]};
  // Here the vector is a pure moment about the direction: the force half stays zero, so the force
  // scale is zero too, and the attack point adds no moment.
  if (d == 1) {
    Vec3 m{};
    TRGLOB(t, vec, m);
    global = {0.0f, 0.0f, 0.0f, m[0], m[1], m[2]};
    fill(v, p, global, u, 0.0f, u * a);
    return v;
  }
  Vec3 m{};
  // The force acts at the attack point, so its moment about the body's origin is the cross product
  // of the two. It has to be formed while both are in body axes, before the six components are
  // turned.
  CRSPRD(p, vec, m);
  body = {vec[0], vec[1], vec[2], m[0], m[1], m[2]};
  fill(v, p, to_global(t, body), u, u * a, u * a * rr);
  return v;
}

// Thruster: its initial thrust while it has not failed (failure-mode flag 1 and failure time
// after t), else none.
FirstValues thruster(layout::RecordOf<kt::kLayout, const I32> k,
                     layout::RecordOf<rt::kLayout, const float> r, const std::array<float, 9>& t,
                     float time, float u) {
  // The comparison is strict: a thruster whose failure time equals the start time already gives no
  // thrust.
  const float thrust =
      k(kt::kFailureMode) == 1 && r(rt::kFailureTime) > time ? r(rt::kThrust) : 0.0f;
  const float alpha = r(rt::kDirection);
  const Vec3 p{r.at(rt::kPosition, 0), r.at(rt::kPosition, 1), r.at(rt::kPosition, 2)};
  // The thrust lies in the body's x-y plane at angle alpha from the x axis. A thrust of 10 at
  // alpha 0 is (10, 0, 0).
  const Vec3 f{thrust * std::cos(alpha), thrust * std::sin(alpha), 0.0f};
  Vec3 m{};
  CRSPRD(p, f, m);
  const Six body{f[0], f[1], f[2], m[0], m[1], m[2]};
  // The scale is the allocation factor picked by the record's limit set, not the present thrust,
  // so a failed thruster can still send a nonzero scale. A factor outside the record counts as
  // zero.
  const float scale = r.get_or(rt::allocation_factor(k.get_or(kt::kLimitSet, 0)), 0.0f);
  FirstValues v;
  // The lever arm is used as it is, unlike in specified_force: a thruster at the body's origin
  // sends a moment scale of zero.
  fill(v, p, to_global(t, body), u, u * scale, u * scale * length(p));
  return v;
}

// External force of kind 1 or 2: its initial vector, in global axes or turned from body axes.
FirstValues external_force(XfoRecord k, layout::RecordOf<rx::kLayout, const float> r,
                           const std::array<float, 9>& t, float u) {
  const Vec3 p{r(rx::XLXF), r(rx::YLXF), r(rx::ZLXF)};
  Six given{};
  for (I32 c = 1; c <= 6; ++c) View1<float>{given}(c) = r.at(rx::FX, c - 1);
  // Frame 1 means the six stored components are in body axes. With any other value they go out
  // unturned. The stored moment is used as given, with nothing added for the attack point.
  const Six global = k(kx::kFrame) == 1 ? to_global(t, given) : given;
  // Taken from the force half only. A force (3, 4, 0) at point (0, 0, 2) with u = 1 gives the
  // scales 5 and 10.
  const float magnitude = length({global[0], global[1], global[2]});
  FirstValues v;
  fill(v, p, global, u, u * magnitude, u * magnitude * length(p));
  return v;
}

// The words of each kind's records the set-up reads (whole records where the counts say so).
I32 spf_real_words(SpfRecord k) {
  // Five words per component: start, end, amplitude, period and phase. Three components add 15
  // words to the fixed part, and a negative count adds none.
  return rs::kFixedWords + 5 * std::max(k.get_or(ks::NCOMP, 0), 0);
}

// The specified forces, thrusters and external forces with their records (records that do not
// fit the arrays are passed over: the readers checked them).
template <class Spf, class Thr, class Xfo>
bool walk(const Forces& f, Spf spf, Thr thr, Xfo xfo) {
  const View1<const I32> kspf = dms::array_view<const I32>(f.iwa, ip::KSPF);
  const View1<float> rspf = dms::array_view<float>(f.iwa, ip::RSPF);
  // Runs over the bodies without a break and starts again for each kind. It is raised before a
  // record is tested, so a record that is passed over still uses up its number and the text blocks
  // found by number stay in step.
  I32 number = 0;
  for (I32 b = 1; b <= f.nbdy; ++b) {
    for (I32 j = 1; j <= f.word(b, kb::kSpecifiedForceCount); ++j) {
      ++number;
      const I32 kpos = f.word(b, f.lists.spf_int(j));
      // Read in two steps: the fixed part holds the component count, which gives the length of the
      // whole record.
      const auto head = layout::record_view(ks::kLayout, record_at(kspf, kpos, ks::kFixedWords));
      if (head.empty()) continue;
      const auto k = layout::record_view(
          ks::kLayout, record_at(kspf, kpos, ks::kFixedWords + std::max(head(ks::NCOMP), 0)));
      const View1<float> r =
          record_at(rspf, f.word(b, f.lists.spf_real(j)), spf_real_words(head));
      if (k.empty() || r.empty()) continue;
      // A callback that returns false ends the whole walk, including the kinds still to come; true
      // goes on to the next force.
      if (!spf(b, j, number, k, r)) return false;
    }
  }
  const View1<const I32> kthr = dms::array_view<const I32>(f.iwa, ip::KTHR);
  const View1<float> rthr = dms::array_view<float>(f.iwa, ip::RTHR);
  number = 0;
  for (I32 b = 1; b <= f.nbdy; ++b) {
    for (I32 j = 1; j <= f.word(b, kb::kThrusterCount); ++j) {
      ++number;
      // Forces::word gives 0 for a word outside the body record, so the test below also turns away
      // positions that could not be found.
      const I32 kpos = f.word(b, f.lists.thruster_int(j)),
                rpos = f.word(b, f.lists.thruster_real(j));
      // Each record runs to the array's end, as the thruster models read it.
      if (kpos < 1 || kpos > kthr.size() || rpos < 1 || rpos > rthr.size()) continue;
      const View1<const I32> k = kthr.from(kpos);
      const View1<float> r = rthr.from(rpos);
      // The views run to the end of the arrays, so their size says nothing about the record
      // itself; a rest too short to reach the export flag or the thrust is passed over.
      if (k.size() < kt::kHlaExport.position() || r.size() < rt::kThrust.position()) continue;
      if (!thr(b, j, number, layout::record_view(kt::kLayout, k),
               layout::record_view(rt::kLayout, r))) {
        return false;
      }
    }
  }
  const View1<const I32> kxfo = dms::array_view<const I32>(f.iwa, ip::KXFO);
  const View1<float> rxfo = dms::array_view<float>(f.iwa, ip::RXFO);
  number = 0;
  for (I32 b = 1; b <= f.nbdy; ++b) {
    for (I32 j = 1; j <= f.word(b, kb::kExternalForceCount); ++j) {
      ++number;
      const auto k = layout::record_view(
          kx::kLayout, record_at(kxfo, f.word(b, f.lists.xfo_int(j)), kx::kFixedWords));
      const auto r = layout::record_view(
          rx::kLayout, record_at(rxfo, f.word(b, f.lists.xfo_real(j)), rx::kFixedWords));
      if (k.empty() || r.empty()) continue;
      if (!xfo(b, j, number, k, r)) return false;
    }
  }
  return true;
}

bool exported_xfo(XfoRecord k) {
  // Only forces computed here, by a library or from an input file, are exported. Kinds 3 and 4
  // come from other federates and are handled by hla_discover_forces.
  const I32 kind = k(kx::kKind);
  return (kind == kx::kUserLibrary || kind == kx::kInputFile) && k(kx::kExport) == 1;
}

// The manual-DP code IMADP of body b's DP system; 0 without one.
I32 manual_dp(const Forces& f, I32 b) {
  // The group is tested first so that the DP record position is read only for a body that has a DP
  // system.
  if (f.body_option(b, sysdb::irbdy::kDpGroup) < 1) return 0;
  const View1<const I32> kdyn = dms::array_view<const I32>(f.iwa, ip::KDYN);
  return layout::word_or(kdyn, f.word(b, kb::kDpRecord), sysdb::kdyn::kManualDp, 0);
}

}  // namespace

void hla_register_forces(std::span<I32> IWA, I32 LPU, I32& ierr, bool VISUALISATION) {
  ierr = 0;
  const Forces f(IWA);
  HlaObjects& o = hla_objects();
  std::array<char, 120> buf{};
  // The visualisation's objects: every force, named from its kind, place and body.
  const auto vis = [&](std::string_view kind, HlaObjectTable& table, I32 b, I32 j) {
    // Force 2 on body SHIP1 becomes "SpecifiedForce_2_SHIP1". The false returned on failure stops
    // the walk, with ierr already set by the failure exit.
    const std::string id = body_identifier(b, LPU, ierr);
    if (ierr != 0) return false;
    register_force(std::string(kind) + trimmed_number(j) + "_" + id, table, b, j, LPU, ierr);
    return ierr == 0;
  };
  const std::int64_t nnspf = f.isys(sy::NNSPF), nxfo = f.isys(sr::kExternalForceTotal);
  // Number of object text blocks ahead of the thrusters' export names. With 1 coupling, 2
  // specified forces and 3 external forces it is 3 + 4 + 6 = 13, so thruster 1 has block 14. The
  // specified forces' names begin after the first nnspf blocks.
  const std::int64_t c0 = 3 * static_cast<std::int64_t>(f.isys(sy::NCPL)) + 2 * nnspf + 2 * nxfo;
  const bool ok = walk(
      f,
      [&](I32 b, I32 j, I32 number, SpfRecord k, View1<float>) {
        if (VISUALISATION) return vis("SpecifiedForce_", o.specified_forces, b, j);
        if (k(ks::EHLA) != 1) return true;
        register_force(hla_text(f.texts, f.object_text(nnspf + number), buf), o.specified_forces, b,
                       j, LPU, ierr);
        return ierr == 0;
      },
      [&](I32 b, I32 j, I32 number, layout::RecordOf<kt::kLayout, const I32> k,
          layout::RecordOf<rt::kLayout, float>) {
        if (VISUALISATION) return vis("Thruster_", o.thrusters, b, j);
        if (k(kt::kHlaExport) != 1) return true;
        register_force(hla_text(f.texts, f.object_text(c0 + number), buf), o.thrusters, b, j, LPU,
                       ierr);
        return ierr == 0;
      },
      [&](I32 b, I32 j, I32, XfoRecord k, XfoReals) {
        if (VISUALISATION) {
          const I32 kind = k(kx::kKind);
          if (kind != kx::kUserLibrary && kind != kx::kInputFile) return true;
          return vis("ExtFor_", o.external_forces, b, j);
        }
        if (!exported_xfo(k)) return true;
        FixedText id(120);
        GET_CHID(b, id, ORVA_NAMESPACE::kBodies, ierr);
        if (ierr != 0) {
          hla_bridge_failure(120, LPU, ierr);
          return false;
        }
        // The blanks are a four-character field at indices 6 to 9 in which the ordinal is
        // right-adjusted: force 12 gives "ExtFor  12_" and then the body's identifier. These
        // blanks are part of the name, unlike in the visualisation's form; a longer number leaves
        // the field blank.
        std::string name = "ExtFor    _";
        const std::string digits = std::to_string(j);
        if (digits.size() <= 4) name.replace(10 - digits.size(), digits.size(), digits);
        name += id.trimmed();
        register_force(name, o.external_forces, b, j, LPU, ierr);
        return ierr == 0;
      });
  // Needed before the library phase, which sets ierr to zero on entry and would wipe out the
  // status of a failed registration.
  if (!ok) return;
  hla_force_library_phase(IWA, 1, LPU, ierr, VISUALISATION);
}

void hla_first_values_forces(std::span<I32> IWA, float TSTART, I32 LPU, I32& ierr,
                             bool VISUALISATION) {
  ierr = 0;
  const Forces f(IWA);
  HlaObjects& o = hla_objects();
  const float u = o.HLA_FORCE_FACTOR;
  auto& pairs = force_setup().thruster_pairs;
  // Starts from zero on each call, so a repeated set-up doesn't add to old sums. At least one
  // entry is kept even without bodies.
  pairs.assign(static_cast<std::size_t>(std::max(f.nbdy, 1)), {0.0, 0.0});
  // cInfo: the export name, or for the visualisation the body's identifier.
  const auto info = [&](I32 b, std::array<char, 120>& out) {
    // Fills out and tells whether to go on; only the identifier lookup can fail, since the export
    // name is read straight from the text words.
    if (!VISUALISATION) {
      out = body_info(f, b);
      return true;
    }
    const std::string id = body_identifier(b, LPU, ierr);
    out = identifier_info(id);
    return ierr == 0;
  };
  std::array<char, 120> text{};
  const bool ok = walk(
      f,
      [&](I32 b, I32 j, I32, SpfRecord k, View1<float> r) {
        const I32 object = o.specified_forces.at(b, j);
        if (object < 0) return true;
        if (!info(b, text)) return false;
        send_first(object, specified_force(k, r, f.matrix(b), TSTART, u), text, LPU, ierr);
        return ierr == 0;
      },
      [&](I32 b, I32 j, I32, layout::RecordOf<kt::kLayout, const I32> k,
          layout::RecordOf<rt::kLayout, float> r) {
        const I32 object = o.thrusters.at(b, j);
        if (object < 0) return true;
        const FirstValues v = thruster(k, r, f.matrix(b), TSTART, u);
        if (!info(b, text)) return false;
        send_first(object, v, text, LPU, ierr);
        // Thrusters without an object have returned above and don't count. Two thrusters on a body
        // with scales (2, 10) and (3, 6) leave (5, 16).
        std::array<double, 2>& pair = View1<std::array<double, 2>>(pairs)(b);
        pair[0] += v.info[0];
        pair[1] += v.info[1];
        return ierr == 0;
      },
      [&](I32 b, I32 j, I32, XfoRecord k, XfoReals r) {
        const I32 object = o.external_forces.at(b, j);
        // The table also holds the handles of other federates' forces once hla_discover_forces has
        // run. The export test keeps this function from sending values for those.
        if (object < 0 || (!VISUALISATION && !exported_xfo(k))) return true;
        if (!info(b, text)) return false;
        send_first(object, external_force(k, r, f.matrix(b), u), text, LPU, ierr);
        return ierr == 0;
      });
  if (!ok) return;
  hla_force_library_phase(IWA, 2, LPU, ierr, VISUALISATION);
}

void hla_register_manual_dp(std::span<I32> IWA, I32 LPU, I32& ierr) {
  ierr = 0;
  const Forces f(IWA);
  std::array<char, 120> buf{};
  for (I32 b = 1; b <= f.nbdy; ++b) {
    const I32 mode = manual_dp(f, b);
    // Other bodies get no entry in the manual-DP table, which is how hla_first_values_manual_dp
    // knows to skip them.
    if (mode != 1 && mode != 2) continue;
    register_force(hla_text(f.texts, f.body_text(b, bt::kPositioningText2), buf),
                   hla_objects().manual_dp, b, 1, LPU, ierr);
    if (ierr != 0) return;
  }
}

void hla_first_values_manual_dp(std::span<I32> IWA, I32 LPU, I32& ierr) {
  ierr = 0;
  const Forces f(IWA);
  const HlaObjects& o = hla_objects();
  const auto& pairs = force_setup().thruster_pairs;
  for (I32 b = 1; b <= f.nbdy; ++b) {
    const I32 object = o.manual_dp.at(b);
    if (object < 0) continue;
    FirstValues v;
    // The attack point carries the manual-DP code in its first component here, not a position;
    // code 2 goes out as (2, 0, 0).
    v.attack = {static_cast<double>(manual_dp(f, b)), 0.0, 0.0};
    // The commanding federate takes the force over at once: it starts from none.
    if (static_cast<std::size_t>(b) <= pairs.size()) {
      v.info = View1<const std::array<double, 2>>(pairs)(b);
    }
    send_first(object, v, body_info(f, b), LPU, ierr);
    if (ierr != 0) return;
    // Has to follow the send, because under HLA a federate may update only attributes it owns.
    // iInfo and cInfo stay with this federate.
    for (const std::string_view name : {"dInfo", "attackPoint", "force"}) {
      DIVEST_ATTRIBUTE_OWNERSHIP(object, o.attribute_handle(HlaClass::ExternalForce, name), 1,
                                 ierr);
      if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
    }
  }
}

void hla_discover_forces(std::span<I32> IWA, I32 LPU, I32& ierr) {
  ierr = 0;
  const Forces f(IWA);
  HlaObjects& o = hla_objects();
  std::array<char, 120> buf{};
  // Text blocks ahead of the names sought here. With 2 specified and 3 external forces it is 7, so
  // external force 1 has block 8. The number counts external forces of every kind, not just kinds
  // 3 and 4.
  const std::int64_t first =
      2 * static_cast<std::int64_t>(f.isys(sy::NNSPF)) + f.isys(sr::kExternalForceTotal);
  const auto none = [](I32, I32, I32, auto, auto) { return true; };
  // Stops at the first refused call (ierr its status).
  walk(f, none, none, [&](I32 b, I32 j, I32 number, XfoRecord k, XfoReals r) {
    const I32 kind = k(kx::kKind);
    // Returning true skips the force and goes on; the kinds computed in this program have nothing
    // to discover.
    if (kind != 3 && kind != 4) return true;
    I32 object = -1;
    GET_OBJECT(hla_text(f.texts, f.object_text(first + number), buf),
               o.class_handle(HlaClass::ExternalForce), object, ierr);
    if (ierr != 0) return false;
    o.external_forces.set(b, j, object);
    std::array<double, 6> force{};
    GET_DP_ATTRIBUTE(object, o.attribute_handle(HlaClass::ExternalForce, "force"), force, ierr);
    if (ierr != 0 || kind != 4) return ierr == 0;
    std::array<double, 3> point{};
    GET_DP_ATTRIBUTE(object, o.attribute_handle(HlaClass::ExternalForce, "attackPoint"), point,
                     ierr);
    if (ierr != 0) return false;
    const View1<const double> p(point);
    // Writes through the record view into the data base itself, so code that reads this external
    // force's record later finds the discovered point.
    for (I32 c = 1; c <= 3; ++c) r.at(rx::XLXF, c - 1) = static_cast<float>(p(c));
    return true;
  });
  // The callback only stops the walk, so the failure is reported once, here, for any of its calls.
  if (ierr != 0) hla_bridge_failure(120, LPU, ierr);
}

void hla_force_library_phase(std::span<I32> IWA, I32 MODE, I32 LPU, I32& ierr,
                             bool VISUALISATION) {
  ierr = 0;
  const Forces f(IWA);
  const View1<I32> kxfo_all = dms::array_view<I32>(IWA, ip::KXFO);
  const View1<float> rxfo_all = dms::array_view<float>(IWA, ip::RXFO);
  const View1<float> xsto_all = dms::array_view<float>(IWA, dynarr::kExternalStorage);
  const View1<const I32> drlf = dms::array_view<const I32>(IWA, ip::DRLF);
  const View1<double> state = dms::array_view<double>(IWA, dynarr::STATE);
  const View1<double> gamma = dms::array_view<double>(IWA, dynarr::BODTRA);
  const View1<double> velloc = dms::array_view<double>(IWA, dynarr::VELLOC);
  const View1<EXTFUNC_HANDLE> handles = es::EXTFUNC_HANDLES();
  // The user-routine slots: one per body, then the external forces of the bodies that hold them.
  I32 slot = f.nbdy;
  for (I32 b = 1; b <= f.nbdy; ++b) {
    if (f.body_option(b, sysdb::irbdy::kExternalForceGroup) != 1) continue;
    for (I32 j = 1; j <= f.word(b, kb::kExternalForceCount); ++j) {
      // Raised before the kind is tested, because forces of other kinds take up a slot as well.
      // Moving it below a continue would pair later forces with the wrong library.
      ++slot;
      const I32 kpos = f.word(b, f.lists.xfo_int(j));
      const auto head =
          layout::record_view(kx::kLayout, record_at(kxfo_all, kpos, kx::kFixedWords));
      if (head.empty() || head(kx::kKind) != kx::kUserLibrary) continue;
      const EXTFUNC_HANDLE handle = handles.get_or(slot, nullptr);
      if (handle == nullptr || es::table_word(es::EXTFUNC_TABLE(), slot, es::table::kHasInit) != 1)
        continue;
      // Counts of integer parameters, real parameters, storage words and input strings. They size
      // the full records that are opened next.
      const I32 nint = head(kx::NINT), nrea = head(kx::NREA), nsto = head(kx::NSTO);
      const I32 nstr = head(kx::NSTR);
      const auto kxfo = layout::record_view(
          kx::kLayout, record_at(kxfo_all, kpos, kx::kFixedWords + nint + nstr));
      const View1<float> rxfo =
          record_at(rxfo_all, f.word(b, f.lists.xfo_real(j)), rx::kFixedWords + nrea);
      if (kxfo.empty() || rxfo.empty()) continue;
      View1<float> xsto;
      if (nsto > 0) xsto = record_at(xsto_all, f.word(b, f.lists.xfo_storage(j)), nsto);

      // The mode word and the selected body are set through the external states rather than passed
      // as arguments, so both must be in place before the library call.
      es::UPD_EXT_IMODE(MODE);
      if (b <= es::allocated().nb) es::UPD_EXT_BODY(b);
      // The input strings, gathered for this call and freed after it.
      std::string strings(kStringLength * static_cast<std::size_t>(std::max(nstr, 1)), ' ');
      for (I32 s = 1; s <= nstr; ++s) {
        // The string identifiers follow the integer parameters in the same record: with 2
        // integers, string 1 is at offset 2 from the first parameter.
        GET_CHID(kxfo.at(kx::kParameters, nint + s - 1),
                 std::span(strings).subspan(kStringLength * static_cast<std::size_t>(s - 1),
                                            kStringLength),
                 ORVA_NAMESPACE::kExternalForceInputs, ierr);
        if (ierr != 0) return hla_bridge_failure(120, LPU, ierr);
      }
      // Element count and number of the first element. DRLF holds running totals, so entries 10
      // and 25 give 15 elements from number 11. Without a valid entry the pair stays at none,
      // starting from 1.
      std::array<I32, 2> nelem = {0, 1};
      const I32 user = kxfo(kx::kLibraryUser);
      if (user >= 1 && user < drlf.size()) {
        nelem[0] = drlf(user + 1) - drlf(user);
        nelem[1] = drlf(user) + 1;
      }
      float none[3] = {0.0f, 0.0f, 0.0f};
      const Matrix1<float> pos = es::EXT_ELEM_POS(), cur = es::EXT_ELEM_CUR();
      // The element arrays are indexed only if the range fits the position columns: 15 elements
      // from number 11 need 25. Each element has three values, so element 11 starts 30 floats in.
      // Otherwise both pointers go to the three zeros.
      const bool placed = nelem[0] > 0 && nelem[1] >= 1 && pos.data() != nullptr &&
                          cur.data() != nullptr && nelem[1] - 1 + nelem[0] <= pos.cols();
      float* elpos = placed ? pos.data() + 3 * static_cast<std::size_t>(nelem[1] - 1) : none;
      float* elcur = placed ? cur.data() + 3 * static_cast<std::size_t>(nelem[1] - 1) : none;
      // The library takes its arguments by address. These are copies, so a library that changes
      // them leaves the record and the loop counters as they were.
      I32 index = j, type = head(kx::kKind), frame = head(kx::kFrame), n_int = nint;
      I32 n_rea = nrea, n_sto = nsto, n_str = nstr, call = 0, user_status = 0;
      float no_storage = 0.0f;
      std::array<float, 6> force{};
      // The data base goes over as one address seen as integers, reals and doubles, so the library
      // can read each array in its own type.
      I32* const ints = IWA.data();
      ORVA_GFEXFO_FPROX(
          handle, call, ints, reinterpret_cast<float*>(ints), reinterpret_cast<double*>(ints), ints,
          es::EXT_ISTATE().data(), es::EXT_RSTATE().data(), nelem.data(), elpos, elcur,
          kxfo.ptr(kx::kParameters), rxfo.ptr(1), xsto.empty() ? &no_storage : xsto.ptr(1), &index,
          &type, &frame, &n_int, &n_rea, &n_sto, &n_str, strings.data(), state.data(), gamma.data(),
          velloc.data(), force.data(), &user_status, kStringLength);
      // Two separate results: call is what the bridge function sets, user_status what comes back
      // through the library's own argument. Either one being negative ends the phase, and later
      // forces are not called.
      if (call < 0 || user_status < 0) {
        // The visualisation names the library; the bridge's texts tell of a bridge failure.
        if (VISUALISATION && user_status != -901) {
          PRITEX("EXTERNAL FORCE DLL FAILED", LPU);
          ierr = -1;
          return;
        }
        return hla_bridge_failure(120, LPU, ierr);
      }
    }
  }
}

}  // namespace orva
