/*
 * Lets the user pick one stored channel of a response type from a numbered list and returns its
 * series number, names and units. GCH finds the menu that serves the response type and hands over
 * to an OldMenu object, which looks up how many channels the body has and where they start, turns
 * each channel code into a row, shows the rows and asks for a number. The same code-to-row
 * decoding serves the list and the final choice, so what is shown and what is returned agree.
 * Failures come back as labels, which GCH prints under the menu's name.
 */
#include "postproc/channel_menus.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/menus.h"
#include "dialogue/text_questions.h"
#include "dialogue/value_questions.h"
#include "postproc/channel_names.h"
#include "runadmin/channel_groups.h"
#include "runadmin/dp_records.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "runadmin/test_print_frame.h"

namespace orva {
namespace {

using I32 = std::int32_t;
using I64 = std::int64_t;
using std::string_view;

constexpr I32 kBodyNamespace = 1;
constexpr I32 kRowsPerPage = 13;
// The direction table holds this many blocks for each body, each block with one entry per wave
// direction; heading() relies on it for its index.
constexpr I32 kBlocksPerBody = 7;

// One menu: its name, the name its test print goes by, and whether it pauses every 13 rows.
struct Menu {
  ChannelGroup group;
  string_view name;
  string_view trace_name;
  bool pauses;
};
// A group that is neither listed here nor redirected in menu_of has no menu, and GCH then fails
// with label 10. GCH4 shares its trace name with GCH3, while its errors are still printed as GCH4.
constexpr std::array<Menu, 10> kMenus = {
    {{ChannelGroup::kWindVelocity, "GCH1", "GCH1", false},
     {ChannelGroup::kWaveElevation, "GCH2", "GCH2", false},
     {ChannelGroup::kWaveParticleMotion, "GCH3", "GCH3", false},
     {ChannelGroup::kElementWaveKinematics, "GCH4", "GCH3", false},
     {ChannelGroup::kTotalForce, "GCH7", "GCH7", false},
     {ChannelGroup::kPositioningForce, "GCH20", "GCH20", true},
     {ChannelGroup::kCouplingForce, "GCH21", "GCH21", true},
     {ChannelGroup::kDpEstimators, "GCH23", "GCH23", true},
     {ChannelGroup::kExternalForce, "GCH25", "GCH25", true},
     {ChannelGroup::kThrusterForce, "GCH26", "GCH26", true}}};

// The menu that serves a response type.
std::optional<Menu> menu_of(I32 iresp) {
  // A response type that belongs to no channel group ends here; the later tests work on a known
  // group.
  const std::optional<ChannelGroup> group = channel_group(iresp);
  if (!group) return std::nullopt;
  ChannelGroup shown = *group;
  // The body forces, retardation force to small-body force, with the distributed force and the
  // wave drift damping, go by the total force's menu; the specified forces by the estimators'.
  if ((iresp >= group_number(ChannelGroup::kRetardationForce) &&
       iresp <= group_number(ChannelGroup::kSmallBodyForce)) ||
      shown == ChannelGroup::kDistributedForce || shown == ChannelGroup::kWaveDriftDamping) {
    shown = ChannelGroup::kTotalForce;
  }
  if (shown == ChannelGroup::kSpecifiedForce) shown = ChannelGroup::kDpEstimators;
  for (const Menu& m : kMenus) {
    if (m.group == shown) return m;
  }
  return std::nullopt;
}

// One channel as a menu shows it.
struct Row {
  std::string name;    // the channel's name
  std::string detail;  // what follows it in the row: direction, element, force, thruster
  // These are views, not copies, so they must point at text that outlives the row; the rows built
  // here use string literals.
  string_view unit, spectral_unit;
};

// The last digit of a code selects the name, counted from 1: digits 1 to 3 are velocities, 4 to 6
// accelerations. The unit choice in row() depends on this order.
constexpr std::array<string_view, 6> kParticle = {
    "Part. velocity in XG - dir.", "Part. velocity in YG - dir.", "Part. velocity in ZG - dir.",
    "Part. accel.   in XG - dir.", "Part. accel.   in YG - dir.", "Part. accel.   in ZG - dir."};
constexpr std::array<string_view, 6> kBodyForce = {"XB force",         "YB force",
                                                   "ZB force",         "Moment - XB axis",
                                                   "Moment - YB axis", "Moment - ZB axis"};
constexpr std::array<string_view, 6> kTotals = {
    "XB force - total",         "YB force - total",         "ZB force - total",
    "Moment - XB axis - total", "Moment - YB axis - total", "Moment - ZB axis - total"};
// Here digit 0 is a valid channel, the total, so the table is read with the digit plus 1; the same
// holds for the coupling and external force tables below.
constexpr std::array<string_view, 7> kElementForce = {
    "Total force", "XB force", "YB force", "ZB force", "Moment - XB axis", "Moment - yb axis",
    "moment - zb axis"};
constexpr std::array<string_view, 7> kCouplingForce = {"Total force", "XG force", "YG force",
                                                       "ZG force",    "XB force", "YB force",
                                                       "ZB force"};
constexpr std::array<string_view, 10> kExternalForce = {
    "Abs.  value", "X-component", "Y-component", "Z-component", "Parameter 1",
    "Parameter 2", "Parameter 3", "Parameter 4", "Parameter 5", "Parameter 6"};

// The estimators and their unit kinds: L length, A angle, W angular velocity, V velocity,
// M moment, F frequency.
struct Estimator {
  string_view name;
  char kind;
};
// The position in the table is the channel code, starting at 1, so entries cannot be reordered
// without renaming stored channels.
constexpr std::array<Estimator, 12> kPidEstimators = {{{"Local noisy LF surge", 'L'},
                                                       {"Local estimated LF surge", 'L'},
                                                       {"Local est. LF surge vel.", 'V'},
                                                       {"Local noisy LF sway", 'L'},
                                                       {"Local estimated LF sway", 'L'},
                                                       {"Local est. LF sway vel.", 'V'},
                                                       {"Noisy LF yaw", 'A'},
                                                       {"Estimated LF yaw", 'A'},
                                                       {"Estimated LF yaw velocity", 'W'},
                                                       {"Integrated surge pos. error", 'L'},
                                                       {"Integrated sway pos. error", 'L'},
                                                       {"Integrated yaw pos. error", 'A'}}};
constexpr std::array<Estimator, 24> kKalmanEstimators = {{{"Global LF X position", 'L'},
                                                          {"Global LF Y position", 'L'},
                                                          {"LF heading", 'A'},
                                                          {"Global LF X velocity", 'V'},
                                                          {"Global LF Y velocity", 'V'},
                                                          {"LF heading velocity", 'W'},
                                                          {"Global X current", 'V'},
                                                          {"Global Y current", 'V'},
                                                          {"Bias moment", 'M'},
                                                          {"HF surge position", 'L'},
                                                          {"HF sway position", 'L'},
                                                          {"HF yaw", 'A'},
                                                          {"HF surge velocity", 'V'},
                                                          {"HF sway velocity", 'V'},
                                                          {"HF yaw velocity", 'W'},
                                                          {"HF surge frequency", 'F'},
                                                          {"HF sway frequency", 'F'},
                                                          {"HF yaw frequency", 'F'},
                                                          {"Surge positioning error", 'L'},
                                                          {"Sway positioning error", 'L'},
                                                          {"Heading error", 'A'},
                                                          {"Surge estimation error", 'L'},
                                                          {"Sway estimation error", 'L'},
                                                          {"Heading estimation error", 'A'}}};

Row estimator_row(const Estimator& e) {
  switch (e.kind) {
    case 'L': return {std::string(e.name), "", " L", " L2 T "};
    case 'A': return {std::string(e.name), "", " rad", " rad2 T"};
    case 'W': return {std::string(e.name), "", " rad/T", " rad2/T"};
    case 'V': return {std::string(e.name), "", " V", " V2 T "};
    case 'M': return {std::string(e.name), "", " F*L", " (FL)2 T"};
    // Kind F comes here, as would any letter without a case of its own.
    default: return {std::string(e.name), "", " 1/T", " 1/T "};
  }
}

// Looks a name up by its 1-based number. A number outside the table gives no name, which row()
// passes on as an unknown channel; a code ending in 0 is rejected this way wherever the digit is
// used without adding 1.
template <std::size_t N>
std::optional<string_view> pick(const std::array<string_view, N>& names, I32 k) {
  if (k < 1 || k > static_cast<I32>(N)) return std::nullopt;
  return View1{names}(k);
}

// The dialogue of one menu for one body and response type. It keeps references to the menu, the
// tables and the caller's input settings, so these must outlive it, and changes the dialogue
// routines make to IFILE and IRESU reach the caller.
class OldMenu {
 public:
  OldMenu(const Menu& menu, I32 ibdy, I32 iresp, const ChannelTables& t, I32 nbdy, I32& ifile,
          I32& iresu, I32 lpu)
      : menu_(menu), ibdy_(ibdy), iresp_(iresp), t_(t), nbdy_(nbdy), ifile_(ifile),
        iresu_(iresu), lpu_(lpu) {}

  // 0, or the label of the failure.
  I32 run(OldChannelChoice& choice) {
    const View1<const I32, I64> irstor(t_.irstor);
    // The index table holds a pair for each body and response type: the channel count, then the
    // first series number. With t_.l = 30, body 2 and response type 3 the pair starts at 2 * (30 +
    // 3) - 1 = 65, so the count is entry 65 and the first series entry 66. The index is 64 bits
    // wide so that the product does not overflow.
    const I64 at = 2 * ((static_cast<I64>(ibdy_) - 1) * t_.l + iresp_) - 1;
    const I32 nch = irstor.get_or(at, 0), first = irstor.get_or(at + 1, 0);
    // Number NBDY + 1 is accepted besides the bodies; identification() prints it as ORIGO. A count
    // of zero or less means there is nothing to choose from and gives the same label as a bad body
    // number.
    if (ibdy_ < 1 || ibdy_ > nbdy_ + 1 || nch <= 0) return 100;
    show(1, 1, "The following channels are stored :");
    show(0, 0,
         menu_.group == ChannelGroup::kCouplingForce
             ? "Ch no       channel      coupling identifier"
             : "Ch no         channel");
    std::array<I32, 2> idword = {0, 0};
    for (I32 k = 1; k <= nch; ++k) {
      const std::optional<Row> r = row(code_of(first + k - 1));
      // One code that cannot be decoded ends the whole menu before the question is asked, with
      // choice left untouched.
      if (!r) return 100;
      // DISTEX puts the blank before each row.
      show(0, 0, Line().i(k, 4).x(2).a(shown(*r)).str());
      // The last test prevents a pause after the final row: 26 channels pause once, after row 13,
      // while 27 pause after rows 13 and 26.
      if (menu_.pauses && k % kRowsPerPage == 0 && k < nch) {
        I32 st = 0;
        RETCON(ifile_, iresu_, idword, 1, st);
        if (st < 0) return 200;
      }
    }
    I32 ichan = 1;
    if (!ask_channel(nch, ichan)) return 200;
    const I32 series = first + ichan - 1;
    const I32 code = code_of(series);
    // The row is taken without a test because the loop above has already decoded all nch codes and
    // ask_channel keeps ichan within 1 to nch.
    const Row r = *row(code);
    choice.series = series;
    // The code is split at its last digit: code 123 gives idof 3 and motion 12. This holds for all
    // menus, also those whose rows use the whole code as one number.
    choice.idof = code % 10;
    choice.motion = code / 10;
    choice.label = "TS-" + r.name;
    std::string text = std::string(rtrim(listing_response_name(iresp_))) + ", " + r.name;
    // The detail carries padding meant for the list, so it is trimmed before it is joined to the
    // name with a single blank.
    if (!r.detail.empty()) text += " " + std::string(trim(r.detail));
    choice.text = text;
    choice.unit = std::string(r.unit);
    choice.spectral_unit = std::string(r.spectral_unit);
    if (ifile_ >= 2) identification(ichan, choice.idof, r);
    return 0;
  }

 private:
  static void show(I32 before, I32 after, std::string_view line) {
    const std::array<std::string, 1> lines = {std::string(line)};
    DISTEX(before, after, 1, lines);
  }
  // A series outside the table yields -1, which row() rejects, so a bad start index ends in label
  // 100.
  I32 code_of(I32 series) const { return View1<const I32, I64>(t_.ichst).get_or(series, -1); }

  // The row text after the channel number: the name, then its detail in a column of its own.
  std::string shown(const Row& r) const {
    if (r.detail.empty()) return r.name;
    // Pads the name to the column width but never cuts it: a name as long as the width or longer
    // is followed directly by the detail.
    const auto column = [&](std::size_t width) {
      return r.name.size() >= width ? r.name : r.name + std::string(width - r.name.size(), ' ');
    };
    switch (menu_.group) {
      case ChannelGroup::kWaveElevation:
        return r.name + r.detail;
      case ChannelGroup::kTotalForce:
        return column(20) + r.detail;
      case ChannelGroup::kExternalForce:
        return column(11) + r.detail;
      case ChannelGroup::kThrusterForce:
        return column(14) + r.detail;
      case ChannelGroup::kCouplingForce:
        return column(20) + " " + r.detail;
      default: return column(28) + r.detail;
    }
  }

  // The wave heading (degrees) of direction d of block `block` of the body.
  float heading(I32 block, I32 d) const {
    // Bodies come first, then blocks, then directions. With 8 directions, body 2, block 3,
    // direction 5 is entry 1 * 7 * 8 + 2 * 8 + 5 = 77.
    const I64 at = (static_cast<I64>(ibdy_) - 1) * kBlocksPerBody * t_.ndir +
                   static_cast<I64>(block - 1) * t_.ndir + d;
    // Without this test a direction number above t_.ndir would read the heading of the next block.
    if (d < 1 || d > t_.ndir) return 0.0f;
    return View1<const float, I64>(t_.dirs).get_or(at, 0.0f) * 180.0f / kPiF;
  }

  // Gets the identifier of a coupling by letting CHANID describe the channel and cutting
  // characters 18 to 25 out of the explanation, so it depends on that text's layout. Codes below
  // 10 are totals over the couplings and have none. If CHANID fails the result is empty and the
  // row is still shown, only without its identifier.
  std::string coupling_id(I32 code) const {
    if (code / 10 == 0) return "";
    std::string txresp(60, ' '), expl(60, ' '), unit(12, ' ');
    I32 st = 0;
    CHANID(group_number(ChannelGroup::kCouplingForce), code, txresp, expl, unit, false, t_.isys,
           t_.nwbdy, t_.kbdy, t_.nwcpl, t_.kcpl, ibdy_, t_.ndir, t_.dirs, t_.kdyn, lpu_, st);
    return st == 0 ? std::string(rtrim(expl.substr(17, 8))) : std::string();
  }

  I32 estimator_kind() const {
    // Two steps: the body's record gives the start of its DP record, and that record gives the
    // controller kind. If either lookup falls back to 0, the kind matches none of the estimator
    // lists in row() and the menu fails instead of showing wrong names.
    const I32 j = layout::word_or(View1<const I32, I64>(t_.kbdy),
                                  (static_cast<I64>(ibdy_) - 1) * t_.nwbdy + 1,
                                  sysdb::kbdy::kDpRecord, 0);
    return layout::word_or(View1<const I32, I64>(t_.kdyn), j, sysdb::kdyn::kController, 0);
  }

  // Turns a channel code into its row, or nothing if the code does not belong to this menu. Most
  // menus read the last digit as the component and the rest as the direction, element, coupling or
  // force number, with 0 there for the total; wind, elevation and estimator channels use the code
  // as a plain number.
  std::optional<Row> row(I32 code) const {
    if (code < 0) return std::nullopt;
    const I32 c = code % 10, n = code / 10;
    // Joins a looked-up name with its detail and units, and passes a failed lookup on, so the
    // cases below need no test of their own.
    const auto named = [](std::optional<string_view> name, std::string detail, string_view unit,
                          string_view sunit) -> std::optional<Row> {
      if (!name) return std::nullopt;
      return Row{std::string(*name), std::move(detail), unit, sunit};
    };
    switch (menu_.group) {
      case ChannelGroup::kWindVelocity:
        return named(code == 1   ? std::optional<string_view>("Velocity in main direction")
                     : code == 2 ? std::optional<string_view>("Velocity normal to main direction")
                                 : std::nullopt,
                     "", " L/T ", " L2/T ");
      case ChannelGroup::kWaveElevation:
        // The whole code is the wave direction here, with 0 for the sum of the directions.
        if (code == 0) return Row{"Total wave elevation", "", " L ", " L2 T "};
        return Row{"Elevation. waves in direction", fmt_i(code, 3), " L ", " L2 T "};
      case ChannelGroup::kWaveParticleMotion:
      case ChannelGroup::kElementWaveKinematics: {
        std::string detail;
        if (menu_.group == ChannelGroup::kWaveParticleMotion) {
          detail = n == 0 ? "Total motion" : "Wave dir" + fmt_i(n, 3);
        } else {
          // Element menus pack three numbers into the code: 20153 is element 2, strip 15,
          // component 3, the velocity in ZG. Element and strip both 0 mean the total motion.
          const I32 e = code / 10000, s = (code % 10000) / 10;
          detail = e == 0 && s == 0 ? "Total particle motion"
                                    : "Element no." + fmt_i(e, 4) + " Strip no." + fmt_i(s, 4);
        }
        return named(pick(kParticle, c), detail, c <= 3 ? " L/T " : " L/T2 ",
                     c <= 3 ? " L2 T " : " L2/T3 ");
      }
      case ChannelGroup::kTotalForce: {
        // Codes 1 to 6 are the force components without a heading; code 0 fails in pick. From 11
        // on, the part before the last digit is a wave direction.
        if (code <= 6) {
          return named(pick(kBodyForce, code), "", code <= 3 ? " F " : " F L ",
                       code <= 3 ? " F2 T " : " M2 T ");
        }
        float deg = 0.0f;
        if (iresp_ == group_number(ChannelGroup::kFirstOrderWaveForce)) deg = heading(1, n);
        if (iresp_ == group_number(ChannelGroup::kQtfForce)) deg = heading(4, n);
        // Wave drift codes above 10000 take their heading from another block: 10023 is direction 2
        // of block 6, whereas 23 is direction 2 of block 3. The offset must come off before
        // dividing by 10, or the direction number would be 1000 too high.
        if (iresp_ == group_number(ChannelGroup::kWaveDriftForce))
          deg = code > 10000 ? heading(6, (code - 10000) / 10) : heading(3, n);
        return named(pick(kBodyForce, c), " Heading " + fmt_f(deg, 6, 1) + " deg",
                     c <= 3 ? " F " : " F L ", c <= 3 ? " F2 T " : " M2 T ");
      }
      case ChannelGroup::kPositioningForce:
        return named(pick(kElementForce, c + 1), n == 0 ? " Total" : " Element" + fmt_i(n, 4),
                     c <= 3 ? " F " : " F T ", c <= 3 ? " F2 T " : " F2 T3 ");
      case ChannelGroup::kCouplingForce:
        return named(pick(kCouplingForce, c + 1), coupling_id(code), " F ", " F2 T ");
      case ChannelGroup::kDpEstimators: {
        // Specified forces share this menu but not its estimators, so they are handled before the
        // controller kind is looked up.
        if (iresp_ == group_number(ChannelGroup::kSpecifiedForce)) {
          return Row{"Specified force" + fmt_i(code % 1000, 3), "", " F ", " F2 T "};
        }
        // The same code means a different quantity for each controller kind, and each kind has its
        // own upper limit: 12, 24 or 36. Variables of kind 3 are only numbered and have no units.
        const I32 kind = estimator_kind();
        if (kind == 1 && code >= 1 && code <= 12) return estimator_row(View1{kPidEstimators}(code));
        if (kind == 2 && code >= 1 && code <= 24) {
          return estimator_row(View1{kKalmanEstimators}(code));
        }
        if (kind == 3 && code >= 1 && code <= 36) {
          return Row{"DP help variable no. " + fmt_i(code, 2, 2), "", "", ""};
        }
        return std::nullopt;
      }
      case ChannelGroup::kExternalForce:
      case ChannelGroup::kThrusterForce:
        // Both menus show their totals alike, from codes 1 to 6; only codes from 11 on, with a
        // force or thruster number, are told apart below.
        if (n == 0) {
          return named(pick(kTotals, c), "", c <= 3 ? " F " : " FL ", c <= 3 ? " F2 T " : " M2 T ");
        }
        if (menu_.group == ChannelGroup::kExternalForce) {
          // Digits 0 to 3 are the absolute value and the components, in force units; digits 4 to 9
          // are parameters and have none. Code 25 is force 2, parameter 2.
          return named(pick(kExternalForce, c + 1), " FORCE NO " + fmt_i(n, 3),
                       c <= 3 ? "F " : "", c <= 3 ? " F2 T " : "");
        }
        // A thruster has two channels, force and direction; other digits are unknown.
        if (c == 1) return Row{"Force thruster", fmt_i(n, 4), " F ", " F2 T "};
        if (c == 2) return Row{"Dir.  thruster", fmt_i(n, 4), " rad ", " rad2 T "};
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }

  // Asks for the row number with 1 as the preset answer. It needs nch of at least 1, which run()
  // has checked, since clamp requires its lower bound not to exceed the upper. On failure value is
  // left as it was.
  bool ask_channel(I32 nch, I32& value) {
    std::array<I32, 2> idword = {0, 0};
    const std::array<std::string, 1> prompts = {pad("Channel to be analysed ", 36)};
    const std::array<float, 2> limits = {1.0f, static_cast<float>(nch)};
    std::array<float, 1> rval = {0.0f};
    std::array<I32, 1> ival = {1};
    std::array<std::string, 1> cval = {std::string(16, ' ')};
    I32 st = 0;
    INPUT(ifile_, iresu_, idword, std::string(50, ' '), 1, "I", prompts, limits, rval, ival, cval,
          st);
    if (st < 0) return false;
    // Clamped even though the limits were given to INPUT, because the number is used directly as
    // an offset to the series and must not run into another response type's channels.
    value = std::clamp(View1{std::span(ival)}(1), 1, nch);
    return true;
  }

  void identification(I32 ichan, I32 idof, const Row& r) const {
    PRILFD(3, lpu_);
    PRITEX("Identification of response :", lpu_);
    PRITEX("----------------------------", lpu_);
    PRIINT("Body no", "IBDY", ibdy_, 0, "", lpu_);
    // The number after the last body has no entry among the body names, so GET_CHID is called only
    // for real bodies.
    std::string id = "ORIGO";
    if (ibdy_ <= nbdy_) {
      FixedText name(8);
      I32 st = 0;
      GET_CHID(ibdy_, name, kBodyNamespace, st);
      id = name.str();
    }
    write_line(lpu_, Line()
                         .x(5)
                         .a("Body identifier . . . . . . . . . . - CHBDY  = ")
                         .a(pad(id, 8))
                         .str());
    if (menu_.group == ChannelGroup::kCouplingForce) {
      write_line(lpu_, Line()
                           .x(5)
                           .a("Coupling identifier  . . . . . . . . . - CHBDY  = ")
                           .a(pad(r.detail, 8))
                           .str());
    }
    PRIINT("Channel no", "ICHAN", ichan, 0, "", lpu_);
    PRIINT("Degree of freedom ", "IDOF", idof, 0, "", lpu_);
  }

  const Menu& menu_;
  I32 ibdy_, iresp_;
  const ChannelTables& t_;
  I32 nbdy_;
  I32& ifile_;
  I32& iresu_;
  I32 lpu_;
};

}  // namespace

void GCH(I32 IBDY, I32 IRESP, const ChannelTables& tables, I32 NBDY, OldChannelChoice& choice,
         I32& IFILE, I32& IRESU, const TestPrintTable& test, I32 LPU, I32& ierr) {
  ierr = 0;
  // The menu is a copy held here for the whole call, which the reference kept by OldMenu needs.
  const std::optional<Menu> menu = menu_of(IRESP);
  if (!menu) {
    ierr = -1;
    ERRMES("GCH", 10, LPU, ierr);
    return;
  }
  // A named object, so it lives until GCH returns and spans the dialogue as well as the error
  // print.
  const TestPrintFrame trace(menu->trace_name, test.nrpri, test.names, test.amounts, LPU);
  OldMenu m(*menu, IBDY, IRESP, tables, NBDY, IFILE, IRESU, LPU);
  // Label 100 means no usable channels, 200 a dialogue that was broken off or failed. In both
  // cases choice has not been filled, so the caller must test ierr before using it.
  if (const I32 label = m.run(choice); label != 0) {
    ierr = -1;
    ERRMES(menu->name, label, LPU, ierr);
  }
}

}  // namespace orva
