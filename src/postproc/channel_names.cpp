/*
 * Turns a response type and channel code into the response text, the channel's name and its unit,
 * and tells which scaling a channel's values need. CHANID resolves the type to a channel group,
 * lets a Namer built for that one call decode the code, and pads the result to fixed widths.
 * Decoding depends on the group: most codes carry a component in the last digit and an element,
 * direction or motion mode in front of it, while some groups use the whole code. A code that
 * cannot be resolved travels back as an empty optional, and CHANID alone turns it into an error.
 * The unit tables and channel_scale describe the same channels and have to agree.
 */
#include "postproc/channel_names.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/views.h"
#include "runadmin/channel_groups.h"
#include "runadmin/dp_records.h"
#include "runadmin/id_map.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_couplings.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/unit_texts.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using std::string_view;
namespace sy = sysdb::isys;

// Width of the two texts when the caller passes an empty string; a string that already has a
// length keeps it.
constexpr I32 kTextLength = 60;
constexpr I32 kUnitLength = 12;
// Direction blocks stored for a body. The code below reads block 1 for first-order wave force, 2
// for wave frequency motion, 3 and 6 for wave drift, 4 for QTF force, and 5 and 7 for wave drift
// damping.
constexpr I32 kBlocksPerBody = 7;
constexpr I32 kCouplingNamespace = 10;
// The word of a body's KBDY record that holds the offset of its positioning record in KDYN.
constexpr auto kDpWordOfBody = sysdb::kbdy::kDpRecord;
constexpr I32 kMomentCoupling = sysdb::kcpl::kMoment;

// Generic unit texts.
constexpr string_view kL = "(L)", kLT = "(L/T)", kLTT = "(L/T*T)", kF = "(F)", kFL = "(FL)",
                      kDeg = "(deg)", kDegT = "(deg/T)", kDegTT = "(deg/T*T)", kPerT = "(1/T)",
                      kBlank = "";

// A row of the name tables. Both views refer to string literals, so rows can be copied freely and
// outlive the call.
struct Entry {
  string_view text;
  string_view unit;
};

// c = 1..6 of the force set and of the totals.
constexpr std::array<Entry, 6> kForceSet = {{{"XR force", kF},
                                             {"YR force", kF},
                                             {"ZR force", kF},
                                             {"Moment - XR axis", kFL},
                                             {"Moment - YR axis", kFL},
                                             {"Moment - ZR axis", kFL}}};
// Shared by the coupling, external and thruster forces for codes below 10, where no single element
// is meant.
constexpr std::array<Entry, 6> kTotals = {{{"XB force - total", kF},
                                           {"YB force - total", kF},
                                           {"ZB force - total", kF},
                                           {"Moment - XB axis - total", kFL},
                                           {"Moment - YB axis - total", kFL},
                                           {"Moment - ZB axis - total", kFL}}};
// c = 1..7 of the wave particle motion (7: types 4 and 5 only).
constexpr std::array<Entry, 7> kParticle = {{{"Part. vel. in XG-dir.", kLT},
                                             {"Part. vel. in YG-dir.", kLT},
                                             {"Part. vel. in ZG-dir.", kLT},
                                             {"Part. acc. in XG-dir.", kLTT},
                                             {"Part. acc. in YG-dir.", kLTT},
                                             {"Part. acc. in ZG-dir.", kLTT},
                                             {"Wave elevation", kL}}};
// Used for codes 1 to 6, the sums over the general lines; codes from 10 on take their text from
// kGenLineParts.
constexpr std::array<Entry, 6> kGenLineTotals = {{{"Gen_line XB force - total", kF},
                                                  {"Gen_line YB force - total", kF},
                                                  {"Gen_line ZB force - total", kF},
                                                  {"Gen_line Moment - XB axis - total", kFL},
                                                  {"Gen_line Moment - YB axis - total", kFL},
                                                  {"Gen_line Moment - ZB axis - total", kFL}}};
constexpr std::array<string_view, 7> kGenLineParts = {
    " Total force", " XG force", " YG force", " ZG force", " XB force", " YB force", " ZB force"};
// c = 0..8 of types 20 and 21.
constexpr std::array<Entry, 9> kPositioning = {{{"Total force", kF},
                                                {"XB force", kF},
                                                {"YB force", kF},
                                                {"ZB force", kF},
                                                {"Moment - XB axis", kFL},
                                                {"Moment - YB axis", kFL},
                                                {"Moment - ZB axis", kFL},
                                                {"Fender f_norm", kF},
                                                {"Fender f_tang", kF}}};
// Texts without units, because the coupling's type decides between force and moment. This list
// reaches c = 8 and the moment list stops at 6, so code 17 has a name for a force coupling and
// none for a moment coupling.
constexpr std::array<string_view, 9> kCouplingForces = {
    "Total force", "XG force", "YG force",        "ZG force",       "XB force",
    "YB force",    "ZB force", "Fend_cpl f_norm", "Fend_cpl f_tang"};
constexpr std::array<string_view, 7> kCouplingMoments = {
    "Total moment", "XG moment", "YG moment", "ZG moment", "XB moment", "YB moment", "ZB moment"};
// Looked up with the whole code, 1 to 12, so the order of the rows is the meaning of the codes.
// The rows in degrees, 7, 8, 9 and 12, are the ones channel_scale converts for kind 1; a change
// here needs the same change there.
constexpr std::array<Entry, 12> kEstimators1 = {{{"Local noisy LF surge est.", kL},
                                                 {"Local estimated LF surge est.", kL},
                                                 {"Local est. LF surge vel. est.", kLT},
                                                 {"Local noisy LF sway est.", kL},
                                                 {"Local estimated LF sway est.", kL},
                                                 {"Local est. LF sway vel. est.", kLT},
                                                 {"Noisy LF yaw est.", kDeg},
                                                 {"Estimated LF yaw est.", kDeg},
                                                 {"Estimated LF yaw velocity est.", kDeg},
                                                 {"Integrated surge pos. error est.", kL},
                                                 {"Integrated sway pos. error est.", kL},
                                                 {"Integrated yaw pos. error est.", kDeg}}};
// Looked up with the whole code, 1 to 24. channel_scale repeats the degree rows (3, 6, 12, 15, 21,
// 24) and the frequency rows (16 to 18) for kind 2, so moving a row means changing both.
constexpr std::array<Entry, 24> kEstimators2 = {{{"Global LF X position est.", kL},
                                                 {"Global LF Y position est.", kL},
                                                 {"LF heading est.", kDeg},
                                                 {"Global LF X velocity est.", kLT},
                                                 {"Global LF Y velocity est.", kLT},
                                                 {"LF heading velocity est.", kDegT},
                                                 {"Global X current est.", kLT},
                                                 {"Global Y current est.", kLT},
                                                 {"Bias moment est.", kFL},
                                                 {"HF surge position est.", kL},
                                                 {"HF sway position est.", kL},
                                                 {"HF yaw est.", kDeg},
                                                 {"HF surge velocity est.", kLT},
                                                 {"HF sway velocity est.", kLT},
                                                 {"HF yaw velocity est.", kDegT},
                                                 {"HF surge frequency est.", kPerT},
                                                 {"HF sway frequency est.", kPerT},
                                                 {"HF yaw frequency est.", kPerT},
                                                 {"Surge positioning error est.", kL},
                                                 {"Sway positioning error est.", kL},
                                                 {"Heading error est.", kDeg},
                                                 {"Surge estimation error est.", kL},
                                                 {"Sway estimation error est.", kL},
                                                 {"Heading estimation error est.", kDeg}}};
// Indexed from c = 0 for a single force. The parameters have no fixed dimension here, so their
// unit is blank: code 17 is "Parameter 1" of force 1.
constexpr std::array<Entry, 10> kExternal = {{{"Abs.  value", kF},
                                              {"FX component", kF},
                                              {"FY component", kF},
                                              {"FZ component", kF},
                                              {"MX component", kFL},
                                              {"MY component", kFL},
                                              {"MZ component", kFL},
                                              {"Parameter 1", kBlank},
                                              {"Parameter 2", kBlank},
                                              {"Parameter 3", kBlank}}};
// Runs down the columns of a 3 by 3 matrix over the components 1, 2 and 6, so c = 4 starts the
// second column with B12_. damping() appends 1 or 2 to the underscore.
constexpr std::array<string_view, 9> kDampingCoefficients = {"B11_", "B21_", "B61_", "B12_", "B22_",
                                                             "B62_", "B16_", "B26_", "B66_"};
// In this and the three motion tables below, rows 4 to 6 are angular and have degree units, which
// matches the c = 4 to 6 test in channel_scale.
constexpr std::array<Entry, 6> kGlobalPosition = {{{"XG translation", kL},
                                                   {"YG translation", kL},
                                                   {"ZG translation", kL},
                                                   {"XL rotation", kDeg},
                                                   {"YL rotation", kDeg},
                                                   {"ZG rotation", kDeg}}};
constexpr std::array<Entry, 6> kGlobalAcceleration = {{{"XG acceleration", kLTT},
                                                       {"YG acceleration", kLTT},
                                                       {"ZG acceleration", kLTT},
                                                       {"DDt_Euler_Xang", kDegTT},
                                                       {"DDt_Euler_Yang", kDegTT},
                                                       {"DDt_Euler_Zang", kDegTT}}};
constexpr std::array<Entry, 6> kLocalPosition = {{{"XL translation", kL},
                                                  {"YL translation", kL},
                                                  {"ZL translation", kL},
                                                  {"XL rotation", kDeg},
                                                  {"YL rotation", kDeg},
                                                  {"ZL rotation", kDeg}}};
constexpr std::array<Entry, 6> kLocalVelocity = {{{"XL velocity", kLT},
                                                  {"YL velocity", kLT},
                                                  {"ZL velocity", kLT},
                                                  {"XL ang. vel.", kDegT},
                                                  {"YL ang. vel.", kDegT},
                                                  {"ZL ang. vel.", kDegT}}};
constexpr std::array<string_view, 4> kThrusterWave = {
    "Wave elevation at thruster no. ", "X-vel of part. at thruster no. ",
    "Y-vel of part. at thruster no. ", "Z-vel of part. at thruster no. "};

std::string i3(I32 n) { return fmt_i(n, 3); }

// Entry `k` (from `first`) of a table, or nothing outside it.
template <class T, std::size_t N>
std::optional<T> pick(const std::array<T, N>& table, I32 k, I32 first = 1) {
  // The lower bound is tested first, so the subtraction cannot go negative. With six rows counted
  // from 1, k = 7 gives 6 and is refused. A negative code has a zero or negative last digit in
  // C++, so tables counted from 1 refuse it here; those counted from 0 would accept -10 (c = 0),
  // which is why their callers also test n.
  if (k < first || k - first >= static_cast<I32>(N)) return std::nullopt;
  return table[static_cast<std::size_t>(k - first)];
}

// The 15-character suffix of a motion mode.
std::optional<std::string> motion_suffix(I32 n) {
  // Modes count from 0, so code 13 of a motion type is component 3 with "LF motion", and a mode of
  // 3 or more has no name.
  constexpr std::array<string_view, 3> kModes = {"Total motion", "LF motion", "HF motion"};
  const auto mode = pick(kModes, n, 0);
  if (!mode) return std::nullopt;
  return pad(*mode, 15);
}

// What one channel is called; nullopt for a code the type does not know.
struct Named {
  // The text is owned because most names are assembled, while the unit still refers to one of the
  // generic unit constants and is translated later by CHANID.
  std::string text;
  string_view unit;
};

// Decodes channel codes for one body. It keeps spans on the caller's tables and copies none of
// them, so it must not outlive the call that supplies them.
class Namer {
 public:
  Namer(bool xy, std::span<const I32> isys, I32 nwbdy, std::span<const I32> kbdy, I32 nwcpl,
        std::span<const I32> kcpl, I32 ibdy, I32 ndir, std::span<const float> dirs,
        std::span<const I32> kdyn)
      : xy_(xy),
        isys_(isys),
        nwbdy_(nwbdy),
        kbdy_(kbdy),
        nwcpl_(nwcpl),
        kcpl_(kcpl),
        ibdy_(ibdy),
        ndir_(ndir),
        dirs_(dirs),
        kdyn_(kdyn) {}

  // Splits the code once into c and n, for example 23 into c = 3 and n = 2, and leaves each group
  // to use those parts or the whole code. An empty result means the code has no name in this group
  // or that a table it needs does not reach that far.
  std::optional<Named> name(ChannelGroup group, I32 code) const {
    const I32 c = code % 10;
    const I32 n = code / 10;
    switch (group) {
      case ChannelGroup::kWindVelocity: {
        constexpr std::array<Entry, 2> kWind = {
            {{"Velocity in main direction", kLT}, {"Velocity normal to main dir.", kLT}}};
        // The whole code is looked up, so 11 is refused instead of being read as component 1.
        return plain(pick(kWind, code));
      }
      case ChannelGroup::kWaveElevation:
        if (code == 0) return Named{"Total wave elevation", kL};
        return Named{"Wave elevation in direction " + i3(code), kL};
      case ChannelGroup::kWaveParticleMotion: {
        const auto e = pick(kParticle, c);
        // Row 7 of the shared table is the wave elevation, which this type does not have, so it is
        // excluded by hand.
        if (!e || c == 7) return std::nullopt;
        return Named{
            pad(e->text, 26) + (n == 0 ? std::string("Total motion") : "Wave dir. " + i3(n)),
            e->unit};
      }
      case ChannelGroup::kElementWaveKinematics: {
        const auto e = pick(kParticle, c);
        if (!e || code < 0) return std::nullopt;
        // The code packs element * 10000 + strip * 10 + c: 20035 is element 2, strip 3, component
        // 5, the acceleration in YG.
        const std::string head = pad(e->text, 19) + "El. " + i3(code / 10000);
        return Named{pad(head, 26) + "Strip " + i3((code % 10000) / 10), e->unit};
      }
      case ChannelGroup::kDiffractedWave: {
        const auto e = pick(kParticle, c);
        if (!e) return std::nullopt;
        return Named{pad(e->text, 20) + "Point " + i3(n), e->unit};
      }
      case ChannelGroup::kGeneralLineForce:
        if (n == 0) return plain(pick(kGenLineTotals, c));
        // This test has to precede the .at() below: c can be 7 to 9, which lies outside the parts
        // table and would throw.
        if (n < 0 || c > 6) return std::nullopt;
        return Named{
            "Gen_line" + fmt_i(n, 2) + std::string(kGenLineParts.at(static_cast<std::size_t>(c))),
            kF};
      case ChannelGroup::kTotalForce:
      case ChannelGroup::kRetardationForce:
      case ChannelGroup::kRestoringForce:
      case ChannelGroup::kLinearDampingForce:
      case ChannelGroup::kQuadraticDampingForce:
      case ChannelGroup::kWindForce:
      case ChannelGroup::kLinearCurrentForce:
      case ChannelGroup::kQuadraticCurrentForce:
      case ChannelGroup::kLowFrequencyDampingForce:
      case ChannelGroup::kSmallBodyForce:
      case ChannelGroup::kDistributedForce:
        // These types store one set of six components, so the whole code is the component and
        // anything above 6 is refused.
        return plain(pick(kForceSet, code));
      case ChannelGroup::kFirstOrderWaveForce:
        return directional_force(code, 1);
      case ChannelGroup::kQtfForce:
        return directional_force(code, 4);
      case ChannelGroup::kWaveDriftForce: {
        // Codes above 10000 form a second set with its own headings in block 6. Code 10023 is
        // "ZR_2 force" in direction (10023 - 10000) / 10 = 2. Unlike the first set it has no form
        // without a direction: 10003 gives direction 0, which direction() refuses.
        if (code <= 10000) return directional_force(code, 3);
        constexpr std::array<Entry, 6> kSecond = {{{"XR_2 force", kF},
                                                   {"YR_2 force", kF},
                                                   {"ZR_2 force", kF},
                                                   {"Mom_2 - XR axis", kFL},
                                                   {"Mom_2 - YR axis", kFL},
                                                   {"Mom_2 - ZR axis", kFL}}};
        const auto e = pick(kSecond, c);
        const auto dir = direction(6, (code - 10000) / 10);
        if (!e || !dir) return std::nullopt;
        return Named{pad(e->text, 17) + *dir, e->unit};
      }
      case ChannelGroup::kPositioningForce: {
        // Counted from 0, because c = 0 is the total force here; n = 0 stands for the sum over the
        // elements, so code 0 is the total force of all elements.
        const auto e = pick(kPositioning, c, 0);
        if (!e || n < 0) return std::nullopt;
        return Named{pad(e->text, 17) + (n >= 1 ? "Element " + i3(n) : std::string("All elements")),
                     e->unit};
      }
      case ChannelGroup::kCouplingForce:
        return coupling(code);
      case ChannelGroup::kDpEstimators:
        return estimator(code);
      case ChannelGroup::kSpecifiedForce: {
        if (code < 0) return std::nullopt;
        // Thousands mark a moment and the remainder is the number: 3 is "Specified force" 3 and
        // 1003 is "Specified moment" 3.
        const bool moment = code / 1000 >= 1;
        return Named{pad(moment ? "Specified moment" : "Specified force", 16) + i3(code % 1000),
                     moment ? kFL : kF};
      }
      case ChannelGroup::kExternalForce: {
        // Codes below 10 use the totals, counted from 1, while those from 10 on use a table
        // counted from 0. Code 0 therefore has no name, but code 10 is the absolute value of force
        // 1.
        if (n == 0) return plain(pick(kTotals, c));
        const auto e = pick(kExternal, c, 0);
        if (!e || n < 0) return std::nullopt;
        return Named{std::string(rtrim(e->text)) + " Force no. " + i3(n), e->unit};
      }
      case ChannelGroup::kThrusterForce:
        if (n == 0) return plain(pick(kTotals, c));
        if (n < 0) return std::nullopt;
        // A single thruster has just a force and a direction: 11 is the force of thruster 1 and 12
        // its direction in degrees. channel_scale relies on the same split.
        if (c == 1) return Named{"Force thruster no. " + i3(n), kF};
        if (c == 2) return Named{"Direction thruster no. " + i3(n), kDeg};
        return std::nullopt;
      case ChannelGroup::kWaveDriftDamping:
        return damping(code);
      case ChannelGroup::kGlobalPosition:
      case ChannelGroup::kTotalPosition: {
        auto e = pick(kGlobalPosition, c);
        // Changes the local copy that pick returned, so the shared table keeps "XG translation"
        // for the next call.
        if (e && c == 1 && xy_) e->text = "XY translation";
        return motion(e, 15, n);
      }
      case ChannelGroup::kGlobalAcceleration:
        return motion(pick(kGlobalAcceleration, c), 21, n);
      case ChannelGroup::kWaveFrequencyMotion: {
        const auto e = pick(kLocalPosition, c);
        if (!e || n < 0) return std::nullopt;
        // The motion is high-frequency whatever n is. Here n is a wave direction, looked up in
        // block 2, and not a motion mode as in the neighbouring groups; n = 0 leaves the heading
        // off.
        const std::string text = pad(e->text, 15) + pad("HF motion", 15);
        if (n == 0) return Named{text, e->unit};
        const auto dir = direction(2, n);
        if (!dir) return std::nullopt;
        return Named{pad(text, 25) + *dir, e->unit};
      }
      case ChannelGroup::kLocalVelocity:
        return motion(pick(kLocalVelocity, c), 14, n);
      case ChannelGroup::kPanelWaveElevation:
        if (code < 0 || ibdy_ < 0) return std::nullopt;
        // The code has no component digit here; it is used whole, next to the body number. The
        // test above keeps minus signs out of the name.
        return Named{"Wave_B" + fmt_i(ibdy_, 2, 2) + "_P" + fmt_i(code, 4, 4), kL};
      case ChannelGroup::kThrusterWaveKinematics: {
        const auto e = pick(kThrusterWave, c, 0);
        if (!e || n < 0) return std::nullopt;
        // Component 0 is the elevation, a length; 1 to 3 are particle velocities.
        return Named{std::string(*e) + i3(n), c == 0 ? kL : kLT};
      }
      default:
        // A group without a naming rule ends as an unknown code. The joint force does not get this
        // far from CHANID, which refuses it beforehand.
        return std::nullopt;
    }
  }

 private:
  static std::optional<Named> plain(const std::optional<Entry>& e) {
    if (!e) return std::nullopt;
    return Named{std::string(e->text), e->unit};
  }

  // Needs both a known component and a known mode. Code 13 of the global position gives "ZG
  // translation" followed by "LF motion".
  static std::optional<Named> motion(const std::optional<Entry>& e, I32 width, I32 n) {
    const auto suffix = motion_suffix(n);
    if (!e || !suffix) return std::nullopt;
    return Named{pad(e->text, static_cast<std::size_t>(width)) + *suffix, e->unit};
  }

  // F6.1 of direction d of block k of the body, in degrees, and " deg"; nothing for a
  // direction the table does not hold.
  std::optional<std::string> direction(I32 block, I32 d) const {
    // Also covers tables without directions: with ndir_ = 0 no d passes, so nothing below is read.
    if (d < 1 || d > ndir_ || ibdy_ < 1) return std::nullopt;
    // One-based position with the direction running fastest, then the block, then the body. For
    // body 2, three directions, block 4 and direction 2 it is 1 * 7 * 3 + 3 * 3 + 2 = 32. The
    // product is formed in 64 bits so that large tables do not overflow before the size test.
    const std::int64_t at = (static_cast<std::int64_t>(ibdy_) - 1) * kBlocksPerBody * ndir_ +
                            static_cast<std::int64_t>(block - 1) * ndir_ + d;
    if (at > static_cast<std::int64_t>(dirs_.size())) return std::nullopt;
    const float rad = View1<const float, std::int64_t>(dirs_)(at);
    // The table is in radians and the text in degrees: 1.0 becomes 57.3.
    return fmt_f(rad * 180.0f / kPiF, 6, 1) + " deg";
  }

  // Names a force set whose codes are direction * 10 + component, with `block` choosing the type's
  // own headings. Codes 1 to 6 carry no direction and get the bare name; code 23 is "ZR force"
  // with the heading of direction 2.
  std::optional<Named> directional_force(I32 code, I32 block) const {
    const auto e = pick(kForceSet, code % 10);
    if (!e || code < 0) return std::nullopt;
    if (code / 10 == 0) return Named{std::string(e->text), e->unit};
    const auto dir = direction(block, code / 10);
    if (!dir) return std::nullopt;
    return Named{pad(e->text, 17) + *dir, e->unit};
  }

  std::optional<Named> damping(I32 code) const {
    // These three are forces and not coefficients. They must be caught before the general
    // decoding, which would read them as direction 0 of the second set and refuse them.
    if (code == 10001) return Named{"XR force", kF};
    if (code == 10002) return Named{"YR force", kF};
    if (code == 10006) return Named{"Moment - ZR axis", kFL};
    if (code < 0) return std::nullopt;
    const bool second = code > 10000;
    // In the first set, codes below 10 belong to direction 1, so 5 and 15 get the same name. The
    // second set has no such default. Code 10025 is direction 2, coefficient 5: "B22_2 coeff" with
    // a heading from block 7.
    const I32 d = second ? (code - 10000) / 10 : std::max<I32>(code / 10, 1);
    const auto coefficient = pick(kDampingCoefficients, code % 10);
    const auto dir = direction(second ? 7 : 5, d);
    if (!coefficient || !dir) return std::nullopt;
    return Named{pad(std::string(*coefficient) + (second ? "2" : "1") + " coeff", 17) + *dir,
                 kBlank};
  }

  // Word w of the body's record, nothing outside the stored records.
  std::optional<I32> body_word(layout::word_t<sysdb::kbdy::kLayout> w) const {
    return body_word(std::int64_t{w.position()});
  }
  // The same for a word the record's counts place (a list entry behind the fixed words).
  std::optional<I32> body_word(std::int64_t w) const {
    // The upper limit is the record length, not just the size of the table; without it a large w
    // would silently read the next body's record.
    if (ibdy_ < 1 || nwbdy_ < 1 || w < 1 || w > nwbdy_) return std::nullopt;
    const std::int64_t at = (static_cast<std::int64_t>(ibdy_) - 1) * nwbdy_ + w;
    if (at > static_cast<std::int64_t>(kbdy_.size())) return std::nullopt;
    return View1<const I32, std::int64_t>(kbdy_)(at);
  }

  std::optional<Named> coupling(I32 code) const {
    const I32 c = code % 10;
    const I32 n = code / 10;
    // Totals need no coupling record, so they are named before the tables are touched.
    if (n == 0) return plain(pick(kTotals, c));
    if (n < 0 || c < 0) return std::nullopt;
    const auto isys = layout::record_view(sy::kLayout, View1<const I32>(isys_));
    // The coupling list lies behind the fixed words and two words for each slot of three other
    // lists, counted by their capacity and not by their use. With 50 fixed words and capacities 4,
    // 3 and 2 it starts after word 50 + 2 * 9 = 68, and code 23 reads word 70. This has to follow
    // the layout of the body record.
    const std::int64_t p = static_cast<std::int64_t>(isys.get_or(sy::NFIXBD, 0)) +
                           2 * (static_cast<std::int64_t>(isys.get_or(sy::MAXELM, 0)) +
                                isys.get_or(sy::MAXSPF, 0) + isys.get_or(sy::MAXTHR, 0));
    const auto icpl = body_word(p + n);
    // A list entry below 1 refers to no coupling, and going on with it would give a position
    // before the start of KCPL.
    if (!icpl || *icpl < 1 || nwcpl_ < 1) return std::nullopt;
    const std::int64_t at = layout::word_index(
        (static_cast<std::int64_t>(*icpl) - 1) * nwcpl_ + 1, sysdb::kcpl::kType);
    if (at > static_cast<std::int64_t>(kcpl_.size())) return std::nullopt;
    // The type word of the coupling's own record decides both the text table and the unit, so one
    // code can mean a force for one coupling and a moment for another.
    const bool moment = View1<const I32, std::int64_t>(kcpl_)(at) == kMomentCoupling;
    const auto text = moment ? pick(kCouplingMoments, c, 0) : pick(kCouplingForces, c, 0);
    if (!text) return std::nullopt;
    FixedText id(8);
    I32 status = 0;
    // Looks up the identifier by the coupling's number, not by its place n in the body's list.
    GET_CHID(*icpl, id, kCouplingNamespace, status);
    return Named{pad(*text, 17) + id.str(), moment ? kFL : kF};
  }

  // Follows the body's offset into KDYN and reads the controller kind there. An offset of 0 is
  // valid and points to the start of KDYN; a negative one, or one whose kind word lies past the
  // end, gives no name.
  std::optional<Named> estimator(I32 code) const {
    const auto j = body_word(kDpWordOfBody);
    namespace kd = sysdb::kdyn;
    if (!j || *j < 0 || layout::word_index(*j, kd::kController) > static_cast<I32>(kdyn_.size())) {
      return std::nullopt;
    }
    // The kind decides what a code means: 9 is the yaw velocity estimate for kind 1 and the bias
    // moment for kind 2. Kind 3 has no table, so its variables are just numbered and have no unit.
    switch (View1<const I32>(kdyn_)(static_cast<I32>(layout::word_index(*j, kd::kController)))) {
      case 1:
        return plain(pick(kEstimators1, code));
      case 2:
        return plain(pick(kEstimators2, code));
      case 3:
        return Named{"DP variable no. " + i3(code), kBlank};
      default:
        return std::nullopt;
    }
  }

  // Affects one name: component 1 of the global and total position reads "XY translation" when
  // set.
  bool xy_;
  std::span<const I32> isys_;
  // Words in one body's record, the stride of kbdy_; nwcpl_ does the same for kcpl_.
  I32 nwbdy_;
  std::span<const I32> kbdy_;
  I32 nwcpl_;
  std::span<const I32> kcpl_;
  // Body number counted from 1. Lookups in the direction and body tables refuse smaller values.
  I32 ibdy_;
  // Directions in one block, and so part of the stride of dirs_; a wrong value shifts the headings
  // instead of failing.
  I32 ndir_;
  std::span<const float> dirs_;
  std::span<const I32> kdyn_;
};

}  // namespace

// The strings are input as well as output: their length on entry sets the width of the text
// returned. ierr is 0 on success, -1 for a response type that is unknown or not handled here, and
// -3 for a code without a name; in both failures the strings come back blank.
void CHANID(I32 IRESP, I32 ICODE, std::string& TXRESP, std::string& TXEXPL, std::string& TXUNIT,
            bool XY, std::span<const I32> ISYS, I32 NWBDY, std::span<const I32> KBDY, I32 NWCPL,
            std::span<const I32> KCPL, I32 IBDY, I32 NDIR, std::span<const float> DIRS,
            std::span<const I32> KDYN, I32 LPU, I32& ierr) {
  // Read before the strings are overwritten, since their size is the only record of the wanted
  // width.
  const std::size_t lresp = TXRESP.empty() ? kTextLength : TXRESP.size();
  const std::size_t lexpl = TXEXPL.empty() ? kTextLength : TXEXPL.size();
  // Blanked before the first possible return, so a caller that ignores ierr does not see the name
  // of an earlier channel.
  TXRESP.assign(lresp, ' ');
  TXEXPL.assign(lexpl, ' ');
  TXUNIT.assign(kUnitLength, ' ');
  ierr = 0;
  const std::optional<ChannelGroup> group = channel_group(IRESP);
  // The joint force is a known group that this routine does not name, so it shares the return
  // value of an unknown type but reports under a message label of its own.
  if (!group || *group == ChannelGroup::kJointForce) {
    ierr = -1;
    ERRMES("CHANID", group ? 2200 : 10, LPU, ierr);
    return;
  }
  const Namer namer(XY, ISYS, NWBDY, KBDY, NWCPL, KCPL, IBDY, NDIR, DIRS, KDYN);
  const std::optional<Named> named = namer.name(*group, ICODE);
  if (!named) {
    ierr = -3;
    // Chooses the message label. Types in this range, and the thruster wave kinematics, report 100
    // times their number, for example 2500 for a type 25 inside it; the others share label 10.
    const bool own_label = (IRESP >= group_number(ChannelGroup::kJointForce) &&
                            IRESP <= group_number(ChannelGroup::kTotalPosition)) ||
                           *group == ChannelGroup::kThrusterWaveKinematics;
    ERRMES("CHANID", own_label ? 100 * IRESP : 10, LPU, ierr);
    return;
  }
  TXRESP = pad(channel_group_row(*group).response_text, lresp);
  TXEXPL = pad(named->text, lexpl);
  // A blank generic unit skips UNITTX and gives a field of blanks, as for the damping coefficients
  // and the parameters of an external force.
  TXUNIT =
      named->unit.empty() ? std::string(kUnitLength, ' ') : pad(UNITTX(named->unit), kUnitLength);
}

// Tells how stored values must be scaled to fit the unit that CHANID names. It does not check the
// code: what it does not recognise counts as stored. KIND matters just for the positioning
// estimators and uses the same numbers as the controller kind in Namer::estimator.
ChannelScale channel_scale(I32 IRESP, I32 ICODE, I32 KIND) {
  const I32 c = ICODE % 10;
  // The motions, global position to total position.
  if (IRESP >= group_number(ChannelGroup::kGlobalPosition) &&
      IRESP <= group_number(ChannelGroup::kTotalPosition)) {
    return c >= 4 && c <= 6 ? ChannelScale::kDegrees : ChannelScale::kAsStored;
  }
  // A thruster's direction; its force (c = 1) and the totals (codes below 10) are no angles.
  if (IRESP == group_number(ChannelGroup::kThrusterForce)) {
    // Code 12 is the direction of thruster 1 and is converted, whereas code 2 is the total YB
    // force and is not, although both end in 2.
    return ICODE >= 10 && c == 2 ? ChannelScale::kDegrees : ChannelScale::kAsStored;
  }
  if (IRESP != group_number(ChannelGroup::kDpEstimators)) return ChannelScale::kAsStored;
  // Compares the whole code, because the estimators are numbered straight through and have no
  // component digit.
  const auto in = [ICODE](std::initializer_list<I32> codes) {
    return std::ranges::find(codes, ICODE) != codes.end();
  };
  if (KIND == 1 && in({7, 8, 9, 12})) return ChannelScale::kDegrees;
  if (KIND == 2 && in({3, 6, 12, 15, 21, 24})) return ChannelScale::kDegrees;
  // The surge, sway and yaw frequencies, which kEstimators2 lists with the unit 1/T.
  if (KIND == 2 && in({16, 17, 18})) return ChannelScale::kPerTwoPi;
  // Reached by the remaining estimators of kinds 1 and 2 and by other kinds, among them the
  // numbered variables of kind 3.
  return ChannelScale::kAsStored;
}

}  // namespace orva
