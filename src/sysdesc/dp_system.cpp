// The dynamic-positioning system group in both formats and its PID and velocity controllers.
#include "sysdesc/dp_system.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/keyed_records.h"
#include "records/print_helpers.h"
#include "runadmin/card_helpers.h"
#include "runadmin/dp_records.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "runadmin/sysdb_positioning.h"
#include "sysdesc/body_reader.h"
#include "sysdesc/external_users.h"
#include "sysdesc/kalman_filter.h"

namespace orva {

namespace {

namespace bt = sysdb::body_texts;
namespace rb = sysdb::irbdy;
namespace kd = sysdb::kdyn;
namespace rd = sysdb::rdyn;
namespace kg = sysdb::kgui;
namespace rw = sysdb::rway;

constexpr std::int32_t kLineChars = 60;
// In the body's text block: TXDYN 30 words after TXPOS, and the DP text slot of two
// 120-character texts.
constexpr std::int32_t kTxdynAfterTxpos = 30;
constexpr auto kDpSlot = bt::kPositioningText2;
constexpr std::int32_t kNameChars = 120;
// The sizing pass refuses a larger count and the reading pass clamps to it.
constexpr std::int32_t kMaxControlled = 100;
constexpr std::int32_t kGuideWords = kg::kWords;
constexpr std::int32_t kWaypointWords = rw::kWords;
constexpr std::int32_t kThrusterBlock = rd::kThrusterBlockWords;
// RDYN word after which the controlled thrusters' blocks begin (second format).
constexpr std::int32_t kThrusterBlocksAfter = rd::kThrusterBlocks.position();

// The order must match the Controller values: FINDID gives the 1-based place of the keyword in
// this table, and sub_groups compares it directly with the controller number from the type card.
const std::array<std::string, 5> kControllers = {"PID CONTDATA", "KALMFILTDATA", "EXTEDYNAPOSI",
                                                 "TOLBDYNAPOSI", "VELOCONTDATA"};
enum Controller : std::int32_t { kPid = 1, kKalman, kExternal, kKril, kVelocity };

// Writes `blank` empty lines and then the given lines, whatever the echo setting; callers count
// the error themselves.
void message(std::int32_t lpu, std::initializer_list<std::string_view> lines,
             std::int32_t blank = 1) {
  PRILFD(blank, lpu);
  for (const std::string_view l : lines) write_line(lpu, l);
}

// Values without a default of their own keep what the previous group gave (reset per reading).
struct HeldValues {
  // These live outside DpRead because a new DpRead is made for each group and pass, while an item
  // a card leaves out must still find the earlier value.
  float poslpt = 0, amaxx = 0, amaxy = 0;
  std::int32_t igtyp = 0, nwayp = 0, iwptyp = 0, ihrtyp = 0;
  std::array<float, 7> waypoint{};
  struct Controlled {
    std::int32_t itype = 0;
    std::array<float, 8> values{};  // XTHR YTHR ZTHR DIR FMIN FMAX FRATE ARATE
  } controlled;
};
// Declared ahead of held(), which passes it on as the reset routine, while its own body calls
// held().
void reset_held();
HeldValues& held() { return module_instance<HeldValues>(reset_held); }
void reset_held() { held() = HeldValues{}; }

// One controlled thruster of the second format, waiting for the end of the group.
struct ControlledThruster {
  std::int32_t itype = 0, number = 0;
  std::array<float, kThrusterBlock> block{};
};

// One pass over one positioning group. The steps that return bool give false once the group has to
// end, and their callers then return at once; errors that need not end the group are just counted.
// Results go back through the call object: word counts, waypoint count and filled records.
class DpRead {
 public:
  DpRead(PositioningCall& c, std::int32_t format)
      : c_(c), ctx_(c.body.ctx), scan_(c.body.ctx.scan), lpu_(c.body.ctx.lpu),
        show_(c.body.ctx.ifile > 1), format_(format) {}
  void run();

 private:
  bool decoded() const { return FRSTAT() == 0; }
  void error() { ctx_.count_error(); }
  // Ends the group through ERRMES with the label in force.
  void finish() { ERRMES("REDYNP", label_, lpu_, ctx_.nerr); }
  // A card error: one error, the group's remaining cards passed over; reported unless `quiet`.
  void card_error(bool quiet = false) {
    // The error is counted before finish(), so the count that ERRMES is given includes it.
    // Skipping to the next keyword card keeps the group's unread cards from being taken for
    // keywords.
    error();
    FRSKIP(0);
    if (!quiet) finish();
  }
  // "value = NAME  --- Not allowed ---" with one error and the group's end at `label`.
  void not_allowed(std::int32_t value, std::string_view tail, std::int32_t label) {
    // Unlike card_error, this leaves the cards where they are and sets its own label, which tells
    // the refused items apart in the ERRMES report.
    message(lpu_, {Line().x(1).i(value, 5).a(tail).str()});
    error();
    label_ = label;
    finish();
  }
  bool sizing();
  bool reading();
  bool description();
  bool controlled_thrusters();
  bool type_card();
  bool allocation();
  bool reference();
  bool external_reference(const std::string& chref);
  bool guidance();
  bool current_points(layout::word_t<kd::kLayout> word);
  bool wind_and_forces();
  void sub_groups();
  bool external_controller();
  void store_thrusters();
  void lengths(std::int32_t idp);
  bool text_line(std::string& text, std::int32_t length);
  // Packs a 120-character text into the body's DP text slot from word offset + 1.
  void pack(const std::string& text, std::int32_t offset) {
    // Offset 0 addresses the first 120-character text and offset 30 the second, at four characters
    // a word. With no room for the slot the text is left out and nothing is counted.
    const View1<std::int32_t> slot = c_.body.text_at(kDpSlot, 30, offset);
    if (!slot.empty()) CHAHOL(text, slot.all(), kNameChars);
  }
  rd::pid::Record<float> controller_block() const;

  PositioningCall& c_;
  ReaderContext& ctx_;
  const std::int32_t scan_, lpu_;
  const bool show_;
  const std::int32_t format_;
  // Set at the start of each step and passed to ERRMES by finish(), so it must be changed before a
  // fault of the next step can be reported.
  std::int32_t label_ = 0;
  // nthrc_ stays 0 in the first format, which has no controlled thrusters. flag_ becomes 1 when
  // controller data have been taken; a second set is then refused, and a group that ends with 0 is
  // reported as incomplete.
  std::int32_t idp_ = 1, nthrc_ = 0, flag_ = 0;
  // Kept until the group ends, because the place of the thruster words in KDYN depends on the line
  // and hawser counts that a Kalman filter may still bring.
  std::vector<ControlledThruster> thrusters_;
};

// A text line read whole; -1 counts one error, the end of the file ends all reading.
bool DpRead::text_line(std::string& text, std::int32_t length) {
  const std::int32_t status = ctx_.read_text(text, length);
  if (status == -999) {
    ctx_.nerr = -999;
    finish();
    return false;
  }
  if (status != 0) {
    error();
    // Cleared so that a line that failed to read does not pass on partial text. The function still
    // returns true, so a caller that must know about the failure has to compare error counts.
    text.clear();
  }
  return true;
}

void DpRead::lengths(std::int32_t idp) {
  // The frame depends on the format and the thruster count. PID and velocity controllers add their
  // block of gains and filters to the real words; the Kalman filter's extra words are worked out
  // in sub_groups.
  const std::int64_t n = nthrc_;
  c_.nik = dp_int_words(format_, n);
  c_.nir = dp_real_words(format_, n) + (idp == kPid || idp == kVelocity ? kDpControllerWords : 0);
}

rd::pid::Record<float> DpRead::controller_block() const {
  // The block starts one word after the frame that dp_real_words gives: a frame of 200 words puts
  // it at word 201. Without real storage, or without room for the block, the result is empty, and
  // controller() then stores nothing.
  if (c_.rdyn.empty()) return {};
  const std::int32_t start =
      static_cast<std::int32_t>(dp_real_words(format_, nthrc_)) + 1;
  std::int32_t status = 0;
  const View1<float> block = c_.rdyn.words().subview(start, kDpControllerWords, status);
  return layout::record_view(rd::pid::kLayout, status == 0 ? block : View1<float>());
}

bool DpRead::description() {
  label_ = scan_ == 1 ? 400 : 500;
  for (std::int32_t i = 1; i <= 2; ++i) {
    std::string line;
    const std::int32_t status = ctx_.read_text(line, kLineChars);
    if (status == -999) {
      ctx_.nerr = -999;
      finish();
      return false;
    }
    if (status != 0) {
      // A bad first line costs one error and the second line is still read, which keeps the card
      // position in step with the cards that follow.
      error();
      continue;
    }
    if (scan_ == 1) continue;
    // The two lines go 30 and 45 words into the text block, 15 words for 60 characters each.
    const View1<std::int32_t> txdyn =
        c_.body.text_at(bt::kPositioningText, 15, kTxdynAfterTxpos + 15 * (i - 1));
    if (!txdyn.empty()) CHAHOL(line, txdyn.all(), kLineChars);
    if (show_) PRITEX(line, lpu_);
  }
  return true;
}

// Sizing pass: the word counts, the waypoints and the external-function users.
bool DpRead::sizing() {
  if (!description()) return false;
  if (format_ == 2) {
    // The card before the thruster count is passed over undecoded, as controlled_thrusters does
    // too.
    FRCARD();
    FRCARD();
    label_ = 400;
    FRINT1(nthrc_);
    if (!decoded()) {
      card_error();
      return false;
    }
    // Zero gets through here, because a KRIL controller may have no controlled thrusters and the
    // controller type is known only further on.
    if (nthrc_ < 0 || nthrc_ > kMaxControlled) {
      if (nthrc_ < 0) {
        PRITEX("*** ERROR *** NTHRC, number of thrusters to regulate", lpu_);
        PRITEX("must be greater than 0.", lpu_);
      } else {
        PRITEX("*** ERROR *** NTHRC, maximum number of controlled", lpu_);
        PRITEX("thrusters is 100.", lpu_);
      }
      card_error();
      return false;
    }
    // A file cut among the controlled thrusters ends the reading here, not at the card
    // reader's end-of-file limit.
    for (std::int32_t k = 0; k <= nthrc_ && !FREOF(); ++k) FRCARD();
    if (FREOF()) {
      ctx_.nerr = -999;
      finish();
      return false;
    }
  }
  // The loop above took one card more than there are thrusters: with three thrusters four cards,
  // the last being the one between the thruster data and this type card. controlled_thrusters
  // consumes the same number.
  FRCARD();
  idp_ = 1;
  FRINT1(idp_);
  if (!decoded()) {
    card_error();
    return false;
  }
  // The frame is written whatever controller data follow.
  lengths(idp_);
  // This type has no allocation, reference or force cards, so the frame is all it needs.
  if (idp_ == kKril) {
    FRCARD();
    return true;
  }
  if (format_ == 2 && nthrc_ == 0) {
    PRITEX("*** ERROR *** NTHRC, number of thrusters to regulate", lpu_);
    PRITEX("must be greater than 0 when control system type is not KRIL.", lpu_);
    error();
  }
  FRCARD();
  // The defaults equal those of allocation(). Values are not checked for range in this pass; IMADP
  // alone matters, since it decides whether one more card follows.
  std::int32_t ifo[3] = {1, 1, 1}, idpmod = 1, italoc = 1, imadp = 0;
  FRINT3(ifo[0], ifo[1], ifo[2]);
  FRINT3(idpmod, italoc, imadp);
  if (!decoded()) {
    card_error();
    return false;
  }
  // A positive IMADP brings a card with the commanded force name. Were it not passed over, it
  // would be decoded as the reference card.
  if (imadp > 0) FRCARD();
  FRCARD();
  float ref[5] = {};
  FRREA5(ref[0], ref[1], ref[2], ref[3], ref[4]);
  FixedText chref(8);
  DECC1(chref, 8);
  const std::string name(chref.trimmed());
  std::string text;
  if (name == "EXTREF") {
    if (!text_line(text, kNameChars)) return false;
    label_ = 310;
    FRCARD();
    // The start values show what the card really held. A second integer means that the next data
    // card stands where the NPCUR line belongs, and a count still at -1 falls under the test for
    // less than 1.
    std::int32_t npcur = -1, second = -100;
    FRINT2(npcur, second);
    const bool bad = !decoded();
    if (second != -100 || bad || npcur < 1) {
      if (second != -100) {
        message(lpu_, {" *** ERROR *** Line with NPCUR is missing"});
      } else if (bad) {
        message(lpu_, {" NPCUR not given"});
      } else {
        PRIINT("*** ERROR *** NPCUR", "NPCUR", npcur, 1, "", lpu_);
      }
      PRITEX("DP REFERENCE LIBRARY NAME", lpu_);
      PRITEX(text, lpu_);
      finish();
      // The reading pass counts the card; this pass goes on at the next keyword.
      FRSKIP(0);
      sub_groups();
      return true;
    }
    register_external_user(ctx_, npcur);
  } else if (name == "HLAREF") {
    if (!text_line(text, kNameChars)) return false;
  } else if (name == "GUIDANCE") {
    // The guidance type card is passed over, and the waypoint count comes from the one after it.
    FRCARD();
    FRCARD();
    std::int32_t nwayp = 0, iwptyp = 0, ihrtyp = 0;
    FRINT3(nwayp, iwptyp, ihrtyp);
    if (!decoded()) {
      card_error(true);
      return false;
    }
    // A negative count asks for no waypoint storage instead of lowering the total.
    c_.waypoints = std::max(nwayp, 0);
  }
  // The cards not needed for sizing are skipped up to the controller keyword. sub_groups then
  // replaces the word counts by those of the controller sub-group it actually finds.
  FRSKIP(0);
  sub_groups();
  return true;
}

bool DpRead::controlled_thrusters() {
  FRCARD();
  label_ = 545;
  FRCARD();
  FRINT1(nthrc_);
  if (!decoded()) {
    card_error();
    return false;
  }
  // The sizing pass refused a count outside the tables.
  nthrc_ = std::clamp(nthrc_, 0, kMaxControlled);
  // The decode target is the held block, so an item left out of a card keeps the value of the
  // thruster before it, including one from an earlier group.
  HeldValues::Controlled& v = held().controlled;
  for (std::int32_t k = 1; k <= nthrc_; ++k) {
    FRCARD();
    FixedText chthr(8);
    DECC1(chthr, 8);
    // Here and in the two identifier checks below the count is set to -999, the value that ends
    // all reading, instead of being lowered by one.
    if (!decoded()) {
      ctx_.nerr = -999;
      finish();
      return false;
    }
    // Thrusters are looked up among the identifiers registered so far, so they must be defined
    // before the group that controls them.
    if (!CHID_EXISTS(chthr.str(), ORVA_NAMESPACE::kThrusters)) {
      message(lpu_, {" *** ERROR ***  THRUSTER NOT FOUND : " + chthr.str()}, 2);
      ctx_.nerr = -999;
      label_ = 8050;
      finish();
      return false;
    }
    ControlledThruster t;
    t.number = GET_ID(chthr.str(), ORVA_NAMESPACE::kThrusters);
    // Duplicates are found by the registered number, and one thruster may appear once in the
    // group. The list holds completed thrusters, so the current one cannot match itself.
    for (const ControlledThruster& earlier : thrusters_) {
      if (earlier.number != t.number) continue;
      FixedText name(8);
      std::int32_t status = 0;
      GET_CHID(earlier.number, name, ORVA_NAMESPACE::kThrusters, status);
      message(lpu_, {" *** ERROR ***  THRUSTER ALREADY DEFINED IN DP-SYSTEM : " + name.str()}, 2);
      ctx_.nerr = -999;
      label_ = 8050;
      finish();
      return false;
    }
    if (show_) {
      PRILFD(2, lpu_);
      PRITEX("==============================", lpu_);
      PRITEX("== CONTROLLED THRUSTER DATA ==", lpu_);
      PRITEX("==============================", lpu_);
      PRILFD(1, lpu_);
      PRILFD(2, lpu_);
      write_line(lpu_, "     THRUSTER IDENTIFIER. . . . . . . . - CHTHR  = " + chthr.str());
    }
    FRINT1(v.itype);
    if (!decoded()) {
      card_error();
      return false;
    }
    // A readable but unacceptable item ends the group with one error under label 546. The thruster
    // is not added to the list.
    const auto refuse = [&](std::string_view text) {
      PRITEX(text, lpu_);
      error();
      label_ = 546;
      finish();
      return false;
    };
    if (v.itype != 1 && v.itype != 2) return refuse("*** ERROR, ITYPE should be equal to 1 or 2");
    if (show_) {
      PRILFD(1, lpu_);
      PRIINT("THRUSTER TYPE", "ITYPE", v.itype, 0,
             v.itype == 1 ? "FIXED DIRECTION" : "ROTATABLE", lpu_);
    }
    auto& x = v.values;
    FRREA4(x[0], x[1], x[2], x[3]);
    FRREA2(x[4], x[5]);
    if (!decoded()) {
      card_error();
      return false;
    }
    // Equal limits are accepted: FMIN 50 with FMAX 50 passes.
    if (x[4] > x[5]) return refuse("*** ERROR, FMIN should be lower than FMAX");
    // A thruster of fixed direction may have a negative minimum; a rotatable one may go down to
    // zero.
    if (v.itype == 2 && x[4] < 0) {
      return refuse("*** ERROR, FMIN should be positive for azimuth thrusters");
    }
    if (show_) {
      PRIREA("X-COORDINATE", "XTHR", x[0], 0, "(L)", lpu_);
      PRIREA("Y-COORDINATE", "YTHR", x[1], 0, "(L)", lpu_);
      PRIREA("Z-COORDINATE", "ZTHR", x[2], 0, "(L)", lpu_);
      PRIREA("THRUSTER DIRECTION", "DIR", x[3], 0, "(DEG)", lpu_);
      PRIREA("MAXIMUM THRUSTER FORCE", "FMAX", x[5], 0, "(F)", lpu_);
      PRIREA("MINIMUM THRUSTER FORCE", "FMIN", x[4], 0, "(F)", lpu_);
    }
    FRREA1(x[6]);
    if (!decoded()) {
      card_error();
      return false;
    }
    if (x[6] < 0.01f) return refuse("*** ERROR, FRATE should be greater than 0.01");
    if (show_) PRIREA("MAXIMUM RATE OF FORCE", "FRATE", x[6], 0, "(F/T)", lpu_);
    // A fixed thruster has no azimuth rate: ARATE is not decoded for it and zero is stored,
    // whatever the held value is.
    float arate = 0;
    if (v.itype == 2) {
      FRREA1(x[7]);
      if (!decoded()) {
        card_error();
        return false;
      }
      if (x[7] < 0) return refuse("*** ERROR, ARATE CANNOT BE NEGATIVE");
      if (show_) PRIREA("MAXIMUM AZIMUTH ANGLE RATE", "ARATE", x[7], 0, "(DEG/T)", lpu_);
      arate = RAD(x[7]);
    }
    t.itype = v.itype;
    // The order here is the word order of the stored block: position, direction, FMIN, FMAX, two
    // zeros, FRATE, ARATE and a final 1. Angles change to radians at this point, so 180 degrees is
    // stored as about 3.142, while the held values stay in degrees for the next card.
    t.block = {x[0], x[1], x[2], RAD(x[3]), x[4], x[5], 0.0f, 0.0f, x[6], arate, 1.0f};
    thrusters_.push_back(t);
  }
  FRCARD();
  return true;
}

bool DpRead::type_card() {
  label_ = 550;
  FRCARD();
  idp_ = 1;
  FRINT1(idp_);
  if (!decoded()) {
    card_error();
    return false;
  }
  static constexpr std::array<std::string_view, 5> kTypes = {
      "PID CONTROLLER", "KALMAN FILTER", "EXTERNAL DP FUNCTION", "KRIL CONTROLLER",
      "VELOCITY CONTROLLER"};
  // A number outside 1 to 5 is counted but does not end the step. It must be kept away from the
  // name table, hence the tests on `bad` before each lookup.
  const bool bad = idp_ < 1 || idp_ > 5;
  if (bad) error();
  // The system-wide flag is set by an accepted type other than KRIL and is not cleared here, so
  // one such body is enough to raise it.
  if (idp_ != kKril && !bad) {
    layout::record_view(sysdb::isys::kLayout, ctx_.isys())(sysdb::isys_reader::kDpInUse) = 1;
  }
  if (show_ || bad) {
    if (format_ == 2) {
      PRILFD(2, lpu_);
      PRITEX("========================", lpu_);
      PRITEX("== DP CONTROLLER DATA ==", lpu_);
      PRITEX("========================", lpu_);
    }
    PRILFD(1, lpu_);
    PRIINT("TYPE OF DP-CONTROLLER", "IDP", idp_, bad ? 1 : 0,
           bad ? "" : View1{kTypes}(idp_), lpu_);
  }
  // The sizes are worked out again from this pass's own cards and compared with the storage given.
  // The test has to come before the first write to the records, which follows it.
  lengths(idp_);
  // The sizing pass laid out at least the frame of the records.
  if (c_.kdyn.size() < c_.nik || c_.rdyn.size() < c_.nir) {
    card_error();
    return false;
  }
  c_.kdyn(kd::kController) = idp_;
  return true;
}

bool DpRead::allocation() {
  label_ = 600;
  FRCARD();
  std::int32_t ifo[3] = {1, 1, 1};
  FRINT3(ifo[0], ifo[1], ifo[2]);
  if (!decoded()) {
    card_error();
    return false;
  }
  static constexpr std::array<std::string_view, 3> kNames = {"IFO1", "IFO2", "IFO6"};
  static constexpr std::array<std::string_view, 3> kOn = {
      "DP-force allocation in SURGE", "DP-force allocation in SWAY", "DP-moment allocation in YAW"};
  static constexpr std::array<std::string_view, 3> kOff = {"No DP-force allocation in SURGE",
                                                           "No DP-force allocation in SWAY",
                                                           "No DP-moment allocation in YAW"};
  if (show_) PRILFD(1, lpu_);
  // Each flag must be 0 or 1. The label tells which one failed: 610 for IFO1, 620 for IFO2 and 630
  // for IFO6.
  for (std::int32_t j = 1; j <= 3; ++j) {
    const std::int32_t v = View1{std::span(ifo)}(j);
    if (v != 0 && v != 1) {
      not_allowed(v, " = " + std::string(View1{kNames}(j)) + ".   --- Not allowed ---",
                  600 + 10 * j);
      return false;
    }
    if (show_) PRIINT(v == 1 ? View1{kOn}(j) : View1{kOff}(j), View1{kNames}(j), v, 0, "", lpu_);
    c_.kdyn.at(kd::kAllocationFlags, j - 1) = v;
  }
  // With all three flags 0 the controller would have no direction to act in, so at least one must
  // be 1.
  if (ifo[0] + ifo[1] + ifo[2] == 0) {
    message(lpu_, {" ERROR - DP force has to be alloc. in 1 DOF"});
    error();
    label_ = 640;
    finish();
    return false;
  }
  label_ = 650;
  // Items left out mean: system on, allocation method 1 and no manual operation.
  std::int32_t idpmod = 1, italoc = 1, imadp = 0;
  FRINT3(idpmod, italoc, imadp);
  if (!decoded()) {
    card_error();
    return false;
  }
  if (idpmod < 0 || idpmod > 2) {
    not_allowed(idpmod, " = IDPMOD  --- Not allowed ---", 660);
    return false;
  }
  if (italoc < 1 || italoc > 2) {
    not_allowed(italoc, " = ITALOC  --- Not allowed ---", 670);
    return false;
  }
  if (imadp < 0 || imadp > 2) {
    not_allowed(imadp, " = IMADP  --- Not allowed ---", 680);
    return false;
  }
  if (show_) {
    static constexpr std::array<std::string_view, 3> kManual = {
        "Manual DP may NOT be run", "Manual DP may be run, OFF", "Manual DP may be run, ON"};
    PRILFD(1, lpu_);
    PRIINT(idpmod == 0 ? "DP-system is OFF" : "DP-system is ON", "IDPMOD", idpmod, 0, "", lpu_);
    PRIINT("Allocation method no.", "ITALOC", italoc, 0, "", lpu_);
    // IMADP runs from 0 while the view counts from 1, so 0 picks the first text and 2 the third.
    PRIINT(View1{kManual}(imadp + 1), "IMADP", imadp, 0, "", lpu_);
  }
  c_.kdyn(kd::kState) = idpmod;
  c_.kdyn(kd::kAllocationSwitch) = italoc;
  c_.kdyn(kd::kManualDp) = imadp;
  // The name card is present just in this case. It goes into the first text slot; reference names
  // use the second.
  if (imadp > 0) {
    std::string txhdp;
    if (!text_line(txhdp, kNameChars)) return false;
    pack(txhdp, 0);
    if (show_) {
      PRILFD(1, lpu_);
      PRITEX("HLA COMMANDED FORCE NAME - TXHDP", lpu_);
      PRITEX(txhdp, lpu_);
    }
  }
  return true;
}

bool DpRead::reference() {
  FRCARD();
  float xref = 0, yref = 0, dref = 0, xloc = 0, yloc = 0;
  FRREA5(xref, yref, dref, xloc, yloc);
  FixedText chref(8);
  DECC1(chref, 8);
  if (!decoded()) {
    card_error(true);
    return false;
  }
  std::string name(chref.trimmed());
  // A blank reference name stands for GLOBAL and is stored as that word, so later users of the
  // record need no blank case.
  if (name.empty()) name = "GLOBAL";
  const bool global = name == "GLOBAL", ext = name == "EXTREF", hla = name == "HLAREF";
  const bool circle = name == "GBCIRCLE", guide = name == "GUIDANCE";
  // A name that is none of the five keywords is taken as a body identifier. Whether that body
  // exists is not tested here; CHCKDP reports an undefined one.
  const bool body = !global && !ext && !hla && !circle && !guide;
  std::int32_t irefxy = 1, irefhd = 1;
  HeldValues& h = held();
  // A reference to a body has one more card, with the position and heading flags and the filter
  // time. Other references leave both flags at 1.
  if (body) {
    FRCARD();
    FRINT2(irefxy, irefhd);
    FRREA1(h.poslpt);
    if (!decoded()) {
      card_error(true);
      return false;
    }
  }
  if (show_) {
    PRILFD(2, lpu_);
    if (body) {
      PRITEX("REFERENCE POSITION GIVEN RELATIVE TO BODY " + name, lpu_);
      PRITEX("FOR ONE OR MORE DEGREES OF FREEDOM", lpu_);
      PRILFD(1, lpu_);
    }
    const auto text = [&](std::string_view rel, std::string_view initial, std::string_view round,
                          std::string_view plain, bool relative) -> std::string {
      // Flag value 1 means that the item is relative to the named body. With value 2 the same item
      // is printed as a plain global one.
      if (body && relative) return std::string(rel) + name;
      if (ext || hla) return std::string(initial);
      if (circle) return std::string(round);
      return std::string(plain);
    };
    PRIREA(text("X-REFERENCE AT BODY ", "INITIAL GLOBAL X-REFERENCE",
                "GLB. X-COORD. OF REF. CIRCLE CENTER", "GLOBAL X-REFERENCE", irefxy == 1),
           "XREF", xref, 0, "(L)", lpu_);
    PRIREA(text("Y-REFERENCE AT BODY ", "INITIAL GLOBAL Y-REFERENCE",
                "GLB. Y-COORD. OF REF. CIRCLE CENTER", "GLOBAL Y-REFERENCE", irefxy == 1),
           "YREF", yref, 0, "(L)", lpu_);
    PRIREA(text("HEADING REF. REL. TO BODY ", "INITIAL GLOBAL HEADING REFERENCE",
                "RADIUS REF. CIRCLE CENTER", "GLOBAL HEADING REFERENCE", irefhd == 1),
           "DREF", dref, 0, circle ? "(L)" : "(DEG)", lpu_);
    if (body) PRIREA("POSITION LP-FILTER CUT OFF TIME", "POSLPT", h.poslpt, 0, "(T)", lpu_);
    PRIREA("X-REF. AT BODY TO BE POSITIONED", "XLOC", xloc, 0, "(L)", lpu_);
    PRIREA("Y-REF. AT BODY TO BE POSITIONED", "YLOC", yloc, 0, "(L)", lpu_);
  }
  const rd::Record<float> r = c_.rdyn;
  if (circle) {
    // For a circle the reference itself starts at zero. The centre goes into the offset words and
    // the radius into the heading offset, without conversion to radians because it is a length.
    r(rd::kReference) = r.at(rd::kReference, 1) = r.at(rd::kReference, 2) = 0;
    r(rd::kOffset) = xref;
    r.at(rd::kOffset, 1) = yref;
    r(rd::kHeadingOffset) = dref;
  } else {
    r(rd::kReference) = xref;
    r.at(rd::kReference, 1) = yref;
    r.at(rd::kReference, 2) = RAD(dref);
  }
  r(rd::kReferencePoint) = xloc;
  r.at(rd::kReferencePoint, 1) = yloc;
  // The name is stored as eight characters in the record's reference words; CHCKDP later reads it
  // from there to find the body.
  CHAHOL(name, c_.kdyn.part(kd::kReference, kd::kReferenceWords).all(), 8);
  c_.kdyn(kd::kRelativePosition) = irefxy;
  c_.kdyn(kd::kRelativeHeading) = irefhd;
  if (body) {
    r(rd::kFilterPeriod) = h.poslpt;
    // An item given globally against a body is stored twice, as the reference and as the offset.
    // With a heading flag of 2 and DREF 90, both words hold about 1.571.
    if (irefxy == 2) {
      r(rd::kOffset) = xref;
      r.at(rd::kOffset, 1) = yref;
    }
    if (irefhd == 2) r(rd::kHeadingOffset) = RAD(dref);
  }
  // These references have cards of their own before the wind card, so they must be read here to
  // keep the card order.
  if (ext || hla) return external_reference(name);
  if (guide) return guidance();
  return true;
}

bool DpRead::external_reference(const std::string& chref) {
  std::string text;
  if (!text_line(text, kNameChars)) return false;
  // The second text slot, 30 words in, so that a commanded force name or controller library name
  // in the first slot is kept.
  pack(text, 30);
  if (show_) {
    PRILFD(1, lpu_);
    PRITEX(chref == "EXTREF" ? "EXTERNAL DP-REF. LIBRARY NAME - EXTRNA"
                             : "HLA DP-REFERENCE NAME - HLARNA",
           lpu_);
    PRITEX(text, lpu_);
  }
  // An HLA reference ends with its name; a library also needs the number of points at which it
  // wants the current velocity.
  if (chref != "EXTREF") return true;
  return current_points(kd::user_word(kd::users::kReferenceUser));
}

// The library's current-velocity points (NPCUR), registered as one more user of the table;
// the user number goes to KDYN word `word`.
bool DpRead::current_points(layout::word_t<kd::kLayout> word) {
  label_ = 1315;
  FRCARD();
  std::int32_t npcur = 0;
  FRINT1(npcur);
  if (!decoded()) {
    card_error();
    return false;
  }
  if (show_ || npcur < 1) PRIINT("Number of points. Current velocity", "NPCUR", npcur, 0, "", lpu_);
  // The count is printed before the message even with echo off, so the refused number is visible.
  if (npcur < 1) {
    PRITEX("NPCUR must be larger than 0", lpu_);
    card_error();
    return false;
  }
  // The user number is stored in the word the caller chose, which keeps a reference library and a
  // controller library apart in the same record.
  c_.kdyn(word) = register_external_user(ctx_, npcur);
  return true;
}

bool DpRead::guidance() {
  HeldValues& h = held();
  const auto refuse = [&](std::string_view text, std::int32_t label) {
    message(lpu_, {text});
    error();
    label_ = label;
    finish();
    return false;
  };
  FRCARD();
  FRINT1(h.igtyp);
  if (!decoded()) {
    card_error(true);
    return false;
  }
  if (h.igtyp != 1 && h.igtyp != 2) {
    return refuse(" *** ERROR, INCONSISTENCY IN GUIDANCE TYPE, IGTYP", 8320);
  }
  FRCARD();
  FRINT3(h.nwayp, h.iwptyp, h.ihrtyp);
  if (!decoded()) {
    card_error(true);
    return false;
  }
  // Set as soon as the card is decoded, with the same floor of zero as in the sizing pass.
  c_.waypoints = std::max(h.nwayp, 0);
  if (h.iwptyp != 1 && h.iwptyp != 2) {
    return refuse(" *** ERROR, INCONSISTENCY IN WAYPOINT TYPE, IWPTYP", 8340);
  }
  if (h.ihrtyp != 1 && h.ihrtyp != 2) {
    return refuse(" *** ERROR, INCONSISTENCY IN HEADING REF. TYPE, IHRTYP", 8360);
  }
  // The start time has a default of 200, set afresh for each group. The two acceleration limits
  // have none and keep their held values.
  float tstart = 200;
  FRCARD();
  FRREA3(tstart, h.amaxx, h.amaxy);
  if (!decoded()) {
    card_error(true);
    return false;
  }
  // Pads each label to 38 characters so that the texts behind the labels line up.
  const auto padded = [](std::string text) {
    text.resize(38, ' ');
    return text;
  };
  if (show_) {
    PRILFD(2, lpu_);
    PRITEX(padded("TYPE OF GUIDANCE SYSYEM: ") +
               (h.igtyp == 1 ? "Lines and circ. arcs" : "Line of sight (LOS)"),
           lpu_);
    PRILFD(1, lpu_);
    PRIINT("NUMBER OF WAYPOINTS ", "NWAYP", h.nwayp, 0, "", lpu_);
    PRITEX(padded("WAYPOINT TYPE: ") +
               (h.iwptyp == 1 ? "Locally rel. to body" : "Globally defined"),
           lpu_);
    PRITEX(padded("HEADING REFERENCE TYPE: ") +
               (h.ihrtyp == 1 ? "Tangential to path" : "Globally fixed"),
           lpu_);
    PRIREA("START TIME FOR GUIDANCE SYSTEM ", "TSTART", tstart, 0, "(T)", lpu_);
    PRIREA("MAX. ACC. IN LOCAL X-DIRECTION ", "AMAXX", h.amaxx, 0, "(L/T*T)", lpu_);
    PRIREA("MAX. ACC. IN LOCAL Y-DIRECTION ", "AMAXY", h.amaxy, 0, "(L/T*T)", lpu_);
  }
  // Waypoints of all bodies share one array, and this is the number taken by the bodies before.
  // With 3 before, this body's first waypoint is number 4 and starts at word 3 * kWaypointWords +
  // 1.
  const std::int32_t before = c_.body.running.positioning.waypoints;
  const View1<float> rwaypt = ctx_.reals(sysdb::ipdms::RWAYPT);
  auto& w = h.waypoint;  // XP YP ZP VREF PSI RADT|RADA LOSLEN
  for (std::int32_t i = 1; i <= h.nwayp; ++i) {
    FRCARD();
    FRREA6(w[0], w[1], w[2], w[3], w[4], w[5]);
    // The seventh item, the line-of-sight length, is decoded for guidance type 2 alone. The held
    // array lets an item left out repeat the value of the waypoint before.
    if (h.igtyp == 2) FRREA1(w[6]);
    if (!decoded()) {
      card_error(true);
      return false;
    }
    // The first value that is not above zero ends the group, and each fault has its own label. The
    // waypoints accepted so far are already stored by then.
    if (w[3] <= 0) return refuse(" *** ERROR, VREF MUST BE > 0.", 8410);
    if (h.igtyp == 1 && w[5] <= 0) return refuse(" *** ERROR, RADT MUST BE > 0.", 8420);
    if (h.igtyp == 2 && w[5] <= 0) return refuse(" *** ERROR, RADA MUST BE > 0.", 8430);
    if (h.igtyp == 2 && w[6] <= 0) return refuse(" *** ERROR, LOSLEN MUST BE > 0.", 8440);
    if (show_) {
      PRILFD(1, lpu_);
      PRIINT("WAYPOINT NUMBER: ", "IWAYP", i, 0, "", lpu_);
      PRIREA("X-COORDINATE OF WAYPOINT ", "XP", w[0], 0, "(L)", lpu_);
      PRIREA("Y-COORDINATE OF WAYPOINT ", "YP", w[1], 0, "(L)", lpu_);
      PRIREA("Z-COORDINATE OF WAYPOINT (dummy) ", "ZP", w[2], 0, "(L)", lpu_);
      PRIREA("VELOCITY TOWARDS NEXT WAYPOINT ", "VREF", w[3], 0, "(L/T)", lpu_);
      PRIREA("HEADING TOWARDS NEXT WAYPOINT ", "PSI", w[4], 0, "(DEG)", lpu_);
      if (h.igtyp == 1) {
        PRIREA("TURNING RADIUS AT WAYPOINT ", "RADT", w[5], 0, "(L)", lpu_);
      } else {
        PRIREA("RADIUS OF ACCEPTANCE ", "RADA", w[5], 0, "(L)", lpu_);
        PRIREA("LINE-OF-SIGHT LENGTH ", "LOSLEN", w[6], 0, "(L)", lpu_);
        PRILFD(1, lpu_);
      }
    }
    std::int32_t status = 0;
    const auto p = layout::record_view(
        rw::kLayout, rwaypt.subview((before + i - 1) * kWaypointWords + 1, kWaypointWords, status));
    // The bounds check comes before the first write; a waypoint that does not fit ends the group
    // as a card error.
    if (status != 0) {
      card_error();
      return false;
    }
    p(rw::kPosition) = w[0];
    p.at(rw::kPosition, 1) = w[1];
    p.at(rw::kPosition, 2) = w[2];
    p(rw::kSpeed) = w[3];
    p(rw::kHeading) = RAD(w[4]);
    // The sixth item is a turning radius for lines and arcs but an acceptance radius for line of
    // sight, so the guidance type also chooses the word it goes to.
    p(h.igtyp == 1 ? rw::kTurnRadius : rw::kAcceptance) = w[5];
    if (h.igtyp == 2) p(rw::kLookAhead) = w[6];
  }
  std::int32_t status = 0;
  const auto guide = layout::record_view(
      kg::kLayout, ctx_.ints(sysdb::ipdms::KGUIDE)
                       .subview((c_.body.ibdy - 1) * kGuideWords + 1, kGuideWords, status));
  // Besides the card values, the body's guidance record gets its starting state: first leg, not in
  // a turn, not started. The waypoint number is counted over all bodies, from 1.
  if (status == 0) {
    guide(kg::kType) = h.igtyp;
    guide(kg::kWaypoints) = h.nwayp;
    guide(kg::kWaypointType) = h.iwptyp;
    guide(kg::kHeadingType) = h.ihrtyp;
    guide(kg::kLeg) = 1;
    guide(kg::kFirstWaypoint) = before + 1;
    guide(kg::kInTurn) = 0;
    guide(kg::kStarted) = 0;
  }
  // The start time takes the first offset word, which the circle and body references use for x. A
  // group has one kind of reference, so the two uses do not meet.
  c_.rdyn(rd::kOffset) = tstart;
  c_.rdyn(rd::kGuidanceAcceleration) = h.amaxx;
  c_.rdyn.at(rd::kGuidanceAcceleration, 1) = h.amaxy;
  return true;
}

bool DpRead::wind_and_forces() {
  FRCARD();
  std::int32_t iwind = 1, imaxth = 0;
  float wiplt = 0, thrmax = 0;
  FRINT1(iwind);
  // Each decode depends on the one before, so a failure leaves the remaining items of the card
  // alone and is handled in one place below.
  if (decoded()) FRREA1(wiplt);
  if (decoded()) FRINT1(imaxth);
  if (decoded()) FRREA1(thrmax);
  if (!decoded()) {
    card_error(true);
    return false;
  }
  static constexpr std::array<std::string_view, 3> kWind = {"NO WIND", "ORIGINAL WIND",
                                                            "LOW PASS FILTERED"};
  const bool wind_bad = iwind < 1 || iwind > 3;
  // Range faults on this card are counted and the step goes on, unlike those in allocation(), so
  // several can be reported in one run.
  if (wind_bad) error();
  if (show_ || wind_bad) {
    PRILFD(2, lpu_);
    PRIINT("WIND FORCE MEASUREMENT FLAG", "IWIND", iwind, wind_bad ? 1 : 0,
           wind_bad ? "" : View1{kWind}(iwind), lpu_);
  }
  // The filter period is checked only when filtered wind is chosen, and the thrust limit below
  // only when limitation is on. Both are stored in either case.
  if (iwind == 3) {
    const bool bad = wiplt <= 0;
    if (bad) error();
    if (show_ || bad) PRIREA("WIND FILTER CUT OFF TIME", "WIPLT", wiplt, bad ? 1 : 0, "(T)", lpu_);
  }
  const bool max_bad = imaxth != 0 && imaxth != 1;
  if (max_bad) {
    error();
    message(lpu_, {" *** ERROR, IMAXTH must be 0 or 1"});
  }
  if (show_ || max_bad) {
    PRILFD(2, lpu_);
    PRIINT("TOTAL THRUST LIMITATION", "IMAXTH", imaxth, max_bad ? 1 : 0,
           imaxth == 1 ? "INCLUDED" : "NOT INCLUDED", lpu_);
  }
  if (imaxth == 1) {
    const bool bad = thrmax <= 0;
    if (bad) {
      error();
      message(lpu_, {" *** ERROR, THRMAX must be positive"});
    }
    if (show_ || bad) PRIREA("TOTAL THRUST LIMITATION", "THRMAX", thrmax, bad ? 1 : 0, "(F)", lpu_);
  }
  c_.kdyn(kd::kThrustLimitation) = imaxth;
  c_.kdyn(kd::kWindMode) = iwind;
  c_.rdyn(rd::kThrustLimit) = thrmax;
  c_.rdyn(rd::kWindFilterPeriod) = wiplt;
  FRCARD();
  float f[3] = {};
  FRREA3(f[0], f[1], f[2]);
  if (!decoded()) {
    card_error(true);
    return false;
  }
  if (show_) {
    PRILFD(1, lpu_);
    PRIREA("INITIAL LONGITUDINAL FORCE", "FSTAX", f[0], 0, "(F)", lpu_);
    PRIREA("INITIAL TRANSVERSE FORCE", "FSTAY", f[1], 0, "(F)", lpu_);
    PRIREA("INITIAL YAWING MOMENT", "FSTAM", f[2], 0, "(FL)", lpu_);
  }
  c_.rdyn(rd::kIntegralStart) = f[0];
  c_.rdyn.at(rd::kIntegralStart, 1) = f[1];
  c_.rdyn.at(rd::kIntegralStart, 2) = f[2];
  // -0.0 counts as zero.
  c_.kdyn(kd::kStoreIntegral) = f[0] == 0.0f && f[1] == 0.0f && f[2] == 0.0f ? 1 : 0;
  // Moves on to the first controller keyword, which sub_groups expects as the current card.
  FRCARD();
  return true;
}

bool DpRead::external_controller() {
  if (scan_ == 1) {
    std::string text;
    if (!text_line(text, kNameChars)) return false;
    label_ = 3010;
    FRCARD();
    std::int32_t npcur = -1;
    FRINT1(npcur);
    if (!decoded() || npcur < 1) {
      if (!decoded()) {
        message(lpu_, {" NPCUR not given"});
      } else {
        PRIINT("*** ERROR *** NPCUR", "NPCUR", npcur, 1, "", lpu_);
      }
      PRITEX("EXTERNAL DP-CONTROLLER LIBRARY NAME - TXXDP", lpu_);
      PRITEX(text, lpu_);
      finish();
      // As for the reference: this pass goes on at the next keyword.
      FRSKIP(0);
      return true;
    }
    register_external_user(ctx_, npcur);
    FRCARD();
    return true;
  }
  PRILFD(2, lpu_);
  PRITEX("=================================", lpu_);
  PRITEX("== EXTERNAL DP-CONTROLLER DATA ==", lpu_);
  PRITEX("=================================", lpu_);
  // A second external controller for the group is refused. Its name and NPCUR cards are passed
  // over first, so that the reading does not stop in the middle of the sub-group.
  if (flag_ != 0) {
    FRCARD();
    FRCARD();
    message(lpu_, {" *** ERROR, DYN.POS. DATA HAS ALREADY BEEN READ FOR THIS BODY"});
    error();
    label_ = 8200;
    finish();
    return false;
  }
  flag_ = 1;
  std::string text;
  // text_line returns true after a bad line, so the drop in the error count is what reveals it.
  // The sub-group is then left without storing a name or registering a user.
  const std::int32_t before = ctx_.nerr;
  if (!text_line(text, kNameChars)) return false;
  if (ctx_.nerr < before) {
    FRCARD();
    return true;
  }
  pack(text, 0);
  if (show_) {
    PRILFD(1, lpu_);
    PRITEX("EXTERNAL DP-CONTROLLER LIBRARY NAME - TXXDP", lpu_);
    PRITEX(text, lpu_);
  }
  if (!current_points(kd::user_word(kd::users::kControllerUser))) return false;
  FRCARD();
  return true;
}

// The controller sub-groups until a keyword that is not theirs ends the group.
void DpRead::sub_groups() {
  IdWords words;
  while (true) {
    // The current card was already fetched by the step before; rewinding lets the keyword be
    // decoded from its start.
    FRRWND();
    std::int32_t e = 0, status = 0;
    FINDID(kControllers, words, 5, e, scan_, ctx_.ifile, ctx_.irunmo, ctx_.iterm, lpu_, status);
    if (status == findid::kEndOfFile) {
      label_ = 950;
      ctx_.nerr = -999;
      finish();
      return;
    }
    // An empty card costs one error and the search goes on with the next card.
    if (status == findid::kEmptyCard) {
      error();
      FRCARD();
      continue;
    }
    if (status < 0) {
      // A foreign keyword is the normal end of the group. The sizing pass has its counts by now
      // and needs nothing more, while the reading pass must still check that controller data came
      // and finish the records.
      if (scan_ == 1) return;
      label_ = 7000;
      if (flag_ == 0) {
        message(lpu_, {" *** ERROR, DP-SYSTEM DATA HAVE NOT BEEN READ"});
        error();
        return;
      }
      // The body's mark goes from -1, reading begun, to 1, reading complete. This line is reached
      // with controller data present, so a group cut short by an error keeps -1.
      c_.body.rbdy(rb::kDpGroup) = 1;
      if (format_ == 2) store_thrusters();
      return;
    }
    // The controller keyword must be the one the type card announced: IDP 1 followed by KALM FILT
    // DATA ends the group here. The sizing pass makes no such test.
    if (scan_ == 2 && e != idp_) {
      message(lpu_, {" *** ERROR, INCONSISTENCY IN CHOICE OF DP-CONTROLLER"});
      error();
      label_ = 8300;
      finish();
      return;
    }
    switch (e) {
      case kPid:
      case kVelocity: {
        label_ = e == kPid ? 1000 : 5000;
        // In the sizing pass this record may be empty; the controller reader then skips its cards
        // and does not touch it.
        const rd::pid::Record<float> block = controller_block();
        (e == kPid ? REPID : REVPID)(c_.kdyn, block, flag_, ctx_);
        lengths(e);
        break;
      }
      case kExternal:
        label_ = 3000;
        lengths(e);
        if (!external_controller()) return;
        break;
      case kKalman: {
        label_ = 2000;
        // The line and hawser counts start afresh with each filter.
        KalmanCounts counts;
        // First real word behind the frame, where the filter's own data begin.
        const auto ip = static_cast<std::int32_t>(dp_real_words(format_, nthrc_) + 1);
        REKALM(c_.kdyn, c_.rdyn, ip, flag_, ctx_, counts, format_);
        // The integer words cannot be known from the frame alone: REKALM fills in the line and
        // hawser counts, and the total follows from them.
        c_.nik = kalman_int_words(dp_int_words(format_, nthrc_) + (format_ == 1 ? 2 : 0), counts);
        c_.nir = kalman_real_words(ip, counts);
        break;
      }
      default:
        // No reader takes the KRIL controller's keyword; the card is left to the callers.
        ERRMES("REDYNP", label_, lpu_, ctx_.nerr);
        return;
    }
    // A count of -999 or lower means the end of all reading, so the search for further keywords
    // stops.
    if (ctx_.nerr <= -999) return;
  }
}

void DpRead::store_thrusters() {
  // Only the Kalman filter's lines and hawsers come before the controlled thrusters.
  const bool kalman = c_.kdyn(kd::kController) == kKalman;
  // The filter stores its lines and hawsers ahead of the thruster words. Other controllers count
  // as having none, and the thruster words then take the first possible place.
  const std::int32_t nl = kalman ? c_.kdyn(kd::kListCount) : 0;
  const auto ih = kd::hawser_block(nl);
  const std::int32_t nhaw = kalman ? c_.kdyn(ih) : 0;
  const auto n = static_cast<std::int32_t>(thrusters_.size());
  c_.kdyn(kd::kContLayoutCount) = kThrusterBlocksAfter;
  c_.kdyn.at(ih, kd::thruster_count(nhaw)) = n;
  c_.kdyn.at(ih, kd::layout_factor(nhaw, 2)) = kThrusterBlock;
  for (std::int32_t l = 1; l <= n; ++l) {
    const ControlledThruster& t = View1{thrusters_}(l);
    c_.kdyn.at(ih, kd::thruster_mode(nhaw, l)) = t.itype;
    c_.kdyn.at(ih, kd::thruster_number(nhaw, l)) = t.number;
    // The real blocks lie one behind the other, kThrusterBlock words each, in the order of the
    // cards. Their place does not depend on the line or hawser counts, unlike that of the integer
    // words above.
    for (std::int32_t j = 0; j < kThrusterBlock; ++j) {
      c_.rdyn.at(rd::kThrusterBlocks, kThrusterBlock * (l - 1) + j) = View1{t.block}(j + 1);
    }
  }
}

bool DpRead::reading() {
  PRILFD(2, lpu_);
  PRITEX("================================", lpu_);
  PRITEX("== DYNAMIC POSITIONING SYSTEM ==", lpu_);
  PRITEX("================================", lpu_);
  std::int32_t& read_flag = c_.body.rbdy(rb::kDpGroup);
  // Any value but 0 means that this body already had a group, complete or not, so a second one is
  // skipped even after a failed first.
  if (read_flag != 0) {
    FRSKIP(0);
    message(lpu_, {" *** ERROR, DYN.POS. DATA HAS ALREADY BEEN READ FOR THIS BODY"});
    error();
    label_ = 8200;
    finish();
    return false;
  }
  // Marks the group as begun before a card is read; sub_groups sets 1 at a proper end.
  read_flag = -1;
  flag_ = 0;
  if (show_) {
    PRILFD(2, lpu_);
    PRITEX("DYNAMIC POSITIONING SYSTEM DESCRIPTION - TXDYN", lpu_);
    PRITEX(std::string(46, '-'), lpu_);
    PRILFD(1, lpu_);
  }
  if (!description()) return false;
  if (format_ == 2 && !controlled_thrusters()) return false;
  if (!type_card()) return false;
  // No controller sub-group follows for this type. Setting the flag here keeps sub_groups from
  // reporting that controller data are missing.
  if (idp_ == kKril) {
    label_ = 4000;
    PRITEX("=====================", lpu_);
    PRITEX("== KRIL CONTROLLER ==", lpu_);
    PRITEX("=====================", lpu_);
    flag_ = 1;
    FRCARD();
  } else if (!allocation() || !reference() || !wind_and_forces()) {
    return false;
  }
  sub_groups();
  return true;
}

// Entry for both passes. The scan number picks the pass, and its result is not returned: callers
// see the outcome in the error count and in the call object.
void DpRead::run() {
  // Values without defaults start afresh with each reading of the file.
  if (scan_ == 1 && c_.body.running.positioning.dp_groups == 1) reset_held();
  // Cleared first, so a group that fails before its size is known asks for no storage.
  c_.nik = c_.nir = 0;
  c_.waypoints = 0;
  if (scan_ == 1) {
    sizing();
  } else {
    reading();
  }
}

// The PID and velocity controllers: the same cards but the first, the same block.
void controller(kd::Record<std::int32_t> kdyn, rd::pid::Record<float> block, std::int32_t& flag,
                ReaderContext& ctx, bool pid) {
  const std::string routine = pid ? "REPID " : "REVPID";
  const std::int32_t lpu = ctx.lpu;
  const bool show = ctx.ifile > 1;
  // Nothing is decoded in the sizing pass, because lengths() already knows the fixed size of the
  // block.
  if (ctx.scan == 1) {
    FRSKIP(0);
    return;
  }
  const std::string title = pid ? "== PID CONTROLLER DATA ==" : "== VELOCITY CONTROLLER DATA ==";
  PRILFD(2, lpu);
  PRITEX(std::string(title.size(), '='), lpu);
  PRITEX(title, lpu);
  PRITEX(std::string(title.size(), '='), lpu);
  // The flag belongs to the caller and covers the whole group, so a second controller of either
  // kind is refused and its cards skipped.
  if (flag != 0) {
    FRSKIP(0);
    message(lpu, {" *** ERROR, DP-FILTER DATA HAS ALREADY BEEN READ FOR THIS BODY"});
    ctx.count_error();
    ERRMES(routine, 8200, lpu, ctx.nerr);
    return;
  }
  flag = 1;
  kdyn(kd::kController) = pid ? kPid : kVelocity;
  struct Item {
    std::string_view text, name, unit;
  };
  static constexpr std::array<Item, 9> kGains = {{
      {"POSITION FEEDBACK IN SURGE", "RKPOSX", "(F/L)"},
      {"POSITION FEEDBACK IN SWAY", "RKPOSY", "(F/L)"},
      {"POSITION FEEDBACK IN YAW", "RKPOSM", "(FL)"},
      {"VELOCITY FEEDBACK IN SURGE", "RKVELX", "(FT/L)"},
      {"VELOCITY FEEDBACK IN SWAY", "RKVELY", "(FT/L)"},
      {"VELOCITY FEEDBACK IN YAW", "RKVELM", "(FLT)"},
      {"INTEGRAL FEEDBACK IN SURGE", "RKINTX", "(F/LT)"},
      {"INTEGRAL FEEDBACK IN SWAY", "RKINTY", "(F/LT)"},
      {"INTEGRAL FEEDBACK IN YAW", "RKINTM", "(FL/T)"},
  }};
  // Unlike DpRead::card_error, this makes no ERRMES call. It counts, skips to the next keyword
  // card and lets the routine return, so the block is left unfilled.
  const auto failed_card = [&]() {
    if (FRSTAT() == 0) return false;
    ctx.count_error();
    FRSKIP(0);
    return true;
  };
  // The gain cards: position, velocity, integral (the velocity controller has no position card).
  std::array<float, 9> gains{};
  // Card numbers 0, 1 and 2 stand for position, velocity and integral, and gain j of a card goes
  // to index 3 * card + j: RKVELY is 3 * 1 + 1 = 4. The velocity controller starts at card 1, so
  // its first three gains stay zero.
  for (std::int32_t card = pid ? 0 : 1; card < 3; ++card) {
    float g[3] = {0, 0, 0};
    FRCARD();
    FRREA3(g[0], g[1], g[2]);
    if (failed_card()) return;
    bool first = true;
    for (std::int32_t j = 0; j < 3; ++j) {
      const std::size_t at = static_cast<std::size_t>(3 * card + j);
      const float v = View1{std::span(g)}(j + 1);
      // Zero gains are accepted. A negative one is counted and printed but still kept, and the
      // remaining cards are read on.
      const bool bad = v < 0;
      if (bad) ctx.count_error();
      if (show || bad) {
        if (first) PRILFD(1, lpu);
        first = false;
        const Item& item = kGains.at(at);
        PRIREA(item.text, item.name, v, bad ? 1 : 0, item.unit, lpu);
      }
      gains.at(at) = v;
    }
  }
  // Defaults for items the card leaves out; each lies inside the limits tested below.
  float tcwf = 10, etawf = 1, tfiltx = 2.5f, tfilty = 2.5f, tfiltm = 2.5f;
  FRCARD();
  FRREA5(tcwf, etawf, tfiltx, tfilty, tfiltm);
  if (failed_card()) return;
  const auto line = [&](std::string_view text, std::string_view name, float v, bool bad,
                        std::string_view unit, bool blank) {
    if (bad) ctx.count_error();
    if (!show && !bad) return;
    if (blank) PRILFD(1, lpu);
    PRIREA(text, name, v, bad ? 1 : 0, unit, lpu);
  };
  line("CENTRE PERIOD OF WAVE FILTER", "TCWF", tcwf, tcwf <= 0, "(T)", true);
  // Both ends are allowed: a strength of 0 or 1 passes.
  line("STRENGTH OF WAVE FILTER", "ETAWF", etawf, etawf < 0 || etawf > 1, "( )", true);
  line("FILTER PERIOD SURGE", "TFILTX", tfiltx, tfiltx <= 0, "(T)", true);
  line("FILTER PERIOD SWAY", "TFILTY", tfilty, tfilty <= 0, "(T)", false);
  // A zero yaw period is refused like the others: its reciprocal would be infinite.
  line("FILTER PERIOD YAW", "TFILTM", tfiltm, tfiltm <= 0, "(T)", false);
  // A refused period stores no infinite frequency.
  const auto frequency = [](float period) { return period != 0 ? 1.0f / period : 0.0f; };
  if (!block.empty()) {
    namespace bp = rd::pid;
    // The position, velocity and integral gains in turn; the velocity controller's velocity
    // gains take the position gains' words.
    if (pid) {
      // The nine words from the position gains on hold position, velocity and integral gains
      // without a gap, so one loop fills all three groups.
      for (std::int32_t k = 1; k <= 9; ++k) block.at(bp::kPositionGain, k - 1) = View1{gains}(k);
    } else {
      for (std::int32_t k = 1; k <= 3; ++k) {
        block.at(bp::kPositionGain, k - 1) = View1{gains}(k + 3);
        // Written explicitly, since this controller reads no value for these words.
        block.at(bp::kVelocityGain, k - 1) = 0;
        block.at(bp::kIntegralGain, k - 1) = View1{gains}(k + 6);
      }
    }
    // Periods are stored as their reciprocals: the default wave period of 10 becomes 0.1 and a
    // filter period of 2.5 becomes 0.4.
    block(bp::kWaveFilterFrequency) = frequency(tcwf);
    block(bp::kFilterFrequency) = frequency(tfiltx);
    block.at(bp::kFilterFrequency, 1) = frequency(tfilty);
    block.at(bp::kFilterFrequency, 2) = frequency(tfiltm);
    block(bp::kWaveFilterStrength) = etawf;
  }
  flag = 1;
  // Leaves the next keyword card current, as the search in sub_groups requires.
  FRCARD();
}

}  // namespace

std::span<const std::string> dp_controller_table() { return kControllers; }

// A DpRead lives for one call, so nothing but the held values passes from the sizing to the
// reading pass inside this code.
void REDYNP(PositioningCall& call) { DpRead(call, 1).run(); }
void REDYNP2(PositioningCall& call) { DpRead(call, 2).run(); }

void REPID(sysdb::kdyn::Record<std::int32_t> kdyn, sysdb::rdyn::pid::Record<float> block,
           std::int32_t& flag, ReaderContext& ctx) {
  controller(kdyn, block, flag, ctx, true);
}
void REVPID(sysdb::kdyn::Record<std::int32_t> kdyn, sysdb::rdyn::pid::Record<float> block,
            std::int32_t& flag, ReaderContext& ctx) {
  controller(kdyn, block, flag, ctx, false);
}

}  // namespace orva
