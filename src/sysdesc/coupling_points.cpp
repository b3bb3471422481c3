// RECOPO: one coupling point of a body.
#include "sysdesc/coupling_points.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "runadmin/card_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_couplings.h"
#include "sysdesc/external_users.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {

namespace kc = sysdb::kcpt;
namespace rc = sysdb::rcpt;
namespace ns = ORVA_NAMESPACE;

constexpr std::int32_t kNameLength = 32;
constexpr std::int32_t kLongName = 120;
constexpr float kMissing = 9999.0f;  // preset of the guide-hole vector's third component
constexpr std::int32_t kFixedWords = 3, kGuideWords = 19, kWinchBlock = 9;
constexpr std::int32_t kCompensatorWords = 30, kTailWords = 8;

// The next item of the card, at most n characters, without trailing blanks.
std::string item(std::int32_t n) {
  // DECC1 writes into the text it is given, so the text must already be n characters long; the
  // unused blanks are cut off afterwards.
  std::string text(static_cast<std::size_t>(n), ' ');
  DECC1(text, n);
  return std::string(rtrim(text));
}

// A keyword or control word as compared: upper-cased, its first four characters.
std::string key(std::string_view word) {
  std::string k(word.substr(0, std::min<std::size_t>(word.size(), 4)));
  // Short words are padded to four characters, so the words compared with must be four long too,
  // as in "EXT " and "HLA ". "Guide" becomes "GUID".
  k.resize(4, ' ');
  return to_upper(k);
}

// Decodes the card again from column 1; an end of the file stays seen.
void rewind_card() {
  // Rewinding is left out at the end of the file, so that later FREOF tests still see it.
  if (!FREOF()) FRRWND();
}

// Whether the card's first two items are the keyword w1 w2 (w2 blank: only the first item
// counts); the card is decoded again after.
bool card_is(std::string_view w1, std::string_view w2 = "    ") {
  // False at the end of the file, which also ends the keyword loop in run. "Coupling Winch"
  // matches COUP WINC. The card is rewound before and after, so several keywords can be tried on
  // one card.
  if (FREOF()) return false;
  FRRWND();
  const std::string a = key(item(frctrl::kColumns));
  const std::string b = w2 == "    " ? std::string("    ") : key(item(frctrl::kColumns));
  FRRWND();
  return a == key(w1) && b == key(w2);
}

// An error printed after a blank line, one column in.
void line(std::initializer_list<std::string_view> texts, std::int32_t lpu) {
  PRILFD(1, lpu);
  for (const std::string_view t : texts) write_line(lpu, " " + std::string(t));
}

// The error banner and its message.
void banner(std::initializer_list<std::string_view> texts, std::int32_t lpu) {
  PRILFD(1, lpu);
  PRITEX("*** ERROR ***", lpu);
  for (const std::string_view t : texts) PRITEX(t, lpu);
}

// Reads one coupling point in either of two passes over the same cards. With iread 2 the words are
// stored and echoed; otherwise they are counted so that the caller can size the record. Both
// passes must consume the same cards and add the same counts. The object keeps references to the
// caller's variables, so it must not outlive the call that made it.
class PointRead {
 public:
  PointRead(std::int32_t iread, View1<std::int32_t> kcop, View1<float> rcop, std::string& chcopo,
            std::string& chpcon, std::string& chwinc, std::int32_t& nusers,
            View1<std::int32_t> iusers, std::int32_t ifile, std::int32_t lpu, std::int32_t& ierr)
      : store_(iread == 2),
        kcop_(layout::record_view(kc::kLayout, View1<std::int32_t>(kcop))),
        rcop_(rcop),
        chcopo_(chcopo),
        chpcon_(chpcon),
        chwinc_(chwinc),
        nusers_(nusers),
        iusers_(iusers),
        echo_(iread == 2 && ifile >= 2),
        lpu_(lpu),
        ierr_(ierr) {}

  // The real words counted so far.
  std::int32_t count() const { return count_; }
  void run();

 private:
  // Ends the group: the error counted and reported with `label`.
  void fail(std::int32_t label) {
    // Errors count downwards, so ierr_ becomes more negative with each one. It is lowered before
    // ERRMES, which gets the new count.
    --ierr_;
    ERRMES("RECOPO", label, lpu_, ierr_);
  }
  // Does nothing in the counting pass, so callers need not test store_ themselves.
  void set(layout::word_t<kc::kLayout> word, std::int32_t value) {
    if (store_) kcop_(word) = value;
  }
  // Real word `word` of the point. The first scan sized the point from the same cards; a word
  // beyond its room is refused all the same.
  bool put(std::int64_t word, float value) {
    // True in the counting pass, where there is no room to test against. Otherwise word counts
    // from 1 and has to lie within rcop_.
    if (!store_) return true;
    if (word < 1 || word > rcop_.size()) {
      PRITEX("*** ERROR ***  COUPLING POINT DATA EXCEED THEIR ROOM", lpu_);
      return false;
    }
    rcop_(static_cast<std::int32_t>(word)) = value;
    return true;
  }
  // Real word k on from `word`: the point's real words count as offsets from its first word.
  template <class Kind>
  bool put(layout::WordOf<Kind> word, std::int64_t k, float value) {
    return put(layout::word_index(1, word, k), value);
  }
  void reserve_winch_block() {
    // Winch, compensator and tensioner share one block. A point that has both a winch and a
    // tensioner adds the nine words once.
    if (winch_block_) return;
    winch_block_ = true;
    count_ += kWinchBlock;
  }
  // A card whose items failed: one error, on to the next keyword card.
  bool card_error() { return card_failed(ierr_); }
  // A co-simulation name line, refused when namespace 19 holds it already; its number in `id`.
  bool cosim_name(std::string& name, std::int32_t label, std::int32_t& id);
  bool register_name(std::string_view name, std::int32_t ins, std::int32_t label,
                     std::int32_t& id);

  bool header();
  bool guide();
  void point_control();
  bool winch();
  bool compensator();
  bool built_in();
  bool library();
  bool tensioner();
  bool connectable();

  const bool store_;
  layout::RecordOf<kc::kLayout, std::int32_t> kcop_;
  View1<float> rcop_;
  std::string& chcopo_;
  std::string& chpcon_;
  std::string& chwinc_;
  std::int32_t& nusers_;
  View1<std::int32_t> iusers_;
  const bool echo_;
  const std::int32_t lpu_;
  std::int32_t& ierr_;

  // Grows in both passes as groups are met, and is handed back as NWORDS even when reading stopped
  // early.
  std::int32_t count_ = 0;
  bool fixed_ = true, winch_block_ = false;
  // Collected while reading and written to the record at the end of run. They stay 0 for a point
  // without these groups. nrun_ also fixes where the compensator and tensioner words begin.
  std::int32_t point_control_ = 0, winch_control_ = 0, nrun_ = 0;
  // The built-in compensator's eleven reals, stored after the run intervals.
  bool built_in_ = false;
  std::array<float, 11> compensator_{};
};

// Enters the name in namespace ins and gets its number in id. A non-zero status of ADD_ID is
// reported under the caller's label.
bool PointRead::register_name(std::string_view name, std::int32_t ins, std::int32_t label,
                              std::int32_t& id) {
  std::int32_t status = 0;
  ADD_ID(name, id, ins, status);
  if (status == 0) return true;
  fail(label);
  return false;
}

bool PointRead::cosim_name(std::string& name, std::int32_t label, std::int32_t& id) {
  if (!read_description_line(name, kLongName, "RECOPO", label, lpu_, ierr_)) return false;
  // The counting pass has now passed over the name line and must not register the name, or the
  // storing pass would find it in use and refuse it.
  if (!store_) return true;
  if (CHID_EXISTS(name, ns::kCosimulationNames)) {
    PRILFD(2, lpu_);
    write_line(lpu_, " *** ERROR ***  Multiple use of name: " + std::string(trim(name)));
    fail(label);
    return false;
  }
  return register_name(name, ns::kCosimulationNames, label, id);
}

// Handles the groups in the order they must stand on the cards. Each group method leaves the next
// unread card current, and card_is then decides what that card is. A false result from a group has
// been reported already, so run just returns.
void PointRead::run() {
  if (store_) {
    PRILFD(2, lpu_);
    PRITEX("== COUPLING POINT ==", lpu_);
  }
  if (!header()) return;
  if (!fixed_) {
    // A guide point has one extra card, for the hole. The winch, compensator, tensioner and
    // connectable groups further down are looked for at fixed points alone.
    if (!guide()) return;
  }
  FRCARD();
  point_control();
  if (fixed_) {
    set(kc::kControl, 0);
    // Winch and compensator may come in either order; the loop ends at the first card that is
    // neither.
    for (;;) {
      bool go_on = true;
      if (card_is("COUP", "WINC")) {
        go_on = winch();
      } else if (card_is("MOTI", "COMP")) {
        go_on = compensator();
      } else {
        break;
      }
      if (!go_on) return;
    }
    if (built_in_) {
      // Stored after the loop because the place depends on nrun_, and a winch card may follow the
      // compensator. The offset counts from 0 and put from 1, hence the + 1.
      const std::int64_t m = rc::tensioner(nrun_) + 1;
      for (std::size_t k = 0; k < compensator_.size(); ++k) {
        if (!put(m + static_cast<std::int64_t>(k), compensator_[k])) return fail(1107);
      }
    }
    // Added for a fixed point whether or not a tensioner follows. A point with a winch of two run
    // intervals and a built-in compensator counts 3 + 9 + 6 + 30 + 8 = 56 words.
    count_ += kTailWords;
    // The order is fixed here: a tensioner card that comes after the HLA connectable group is not
    // read by this function.
    if (card_is("TENS") && !tensioner()) return;
    if (card_is("HLA", "CONN") && !connectable()) return;
  }
  if (store_) {
    PRILFD(1, lpu_);
    set(kc::kPointControl, point_control_);
    // The winch word's list names it apart from the record's.
    layout::record_view(kc::kDeviceLayout, kcop_.words())(kc::kWinch) = winch_control_;
    set(kc::kTensionerPlace, nrun_);
    set(kc::kCoupling, 0);
    set(kc::kCouplingEnd, 0);
  }
}

// Reads two description lines, then the card with identifier, type and local coordinates. It sets
// fixed_, which decides the groups run looks for, and starts the word count.
bool PointRead::header() {
  if (echo_) {
    PRILFD(2, lpu_);
    PRITEX("TEXT DESCRIBING COUPLING", lpu_);
    PRITEX("-----------------------------", lpu_);
    PRILFD(1, lpu_);
  }
  std::string text;
  for (int k = 0; k < 2; ++k) {
    // The label tells the passes apart in the error listing: 1010 when storing, 310 when counting.
    if (!read_description_line(text, 60, "RECOPO", store_ ? 1010 : 310, lpu_, ierr_)) return false;
    if (echo_) PRITEX(text, lpu_);
  }
  FRCARD();
  const std::string name = item(kNameLength);
  const std::string type = item(frctrl::kColumns);
  float x = 0.0f, y = 0.0f, z = 0.0f;
  // The counting pass leaves the coordinates undecoded, so a bad number there is reported when
  // storing.
  if (store_) FRREA3(x, y, z);
  if (card_error()) return false;
  if (key(type) == "FIXE") {
    count_ = kFixedWords;
  } else if (key(type) == "GUID") {
    fixed_ = false;
    count_ = kGuideWords;
  } else {
    if (store_) {
      line({"*** ERROR, Wrong coupling type", "  Neither FIXEd nor GUIDe found"}, lpu_);
      fail(1020);
    } else {
      line({"*** ERROR, Coupling type FIXEd or GUIDe has to be given"}, lpu_);
      fail(8050);
    }
    return false;
  }
  // Set ahead of the return below, so the caller gets the identifier from the counting pass too.
  chcopo_ = name;
  if (!store_) return true;
  set(kc::kPointType, fixed_ ? kc::kFixed : kc::kGuide);
  put(rc::kX, 0, x);
  put(rc::kY, 0, y);
  put(rc::kZ, 0, z);
  if (echo_) {
    PRILFD(1, lpu_);
    PRITEX("Coupling Point identifier: " + name, lpu_);
    PRITEX(fixed_ ? "Type of Coupling Point   : FIXED" : "Type of Coupling Point   : GUIDE", lpu_);
    PRILFD(2, lpu_);
    PRITEX("POSITION OF COUPLING POINT", lpu_);
    PRITEX("==========================", lpu_);
    PRIREA("Local X coordinate", "XCPL", x, 0, "(L)", lpu_);
    PRIREA("Local Y coordinate", "YCPL", y, 0, "(L)", lpu_);
    PRIREA("Local Z coordinate", "ZCPL", z, 0, "(L)", lpu_);
  }
  return true;
}

bool PointRead::guide() {
  // The hole's card is consumed in both passes, but its items are decoded in the storing pass
  // alone.
  FRCARD();
  if (!store_) return true;
  float diameter = 0.0f, ux = 0.0f, uy = 0.0f, uz = kMissing;
  FRREA4(diameter, ux, uy, uz);
  if (card_error()) return false;
  // FRREA4 leaves an item that is not on the card at its preset, so an unchanged third component
  // means the vector is incomplete. A component given as exactly 9999 would be taken as missing.
  if (uz == kMissing) {
    line({"*** ERROR, Diameter of guide hole and vector normal to hole must be given"}, lpu_);
    fail(8210);
    return false;
  }
  // A negative diameter is taken as 0 without an error. The record holds the radius, so a diameter
  // of 0.4 is stored as 0.2.
  diameter = std::max(diameter, 0.0f);
  put(rc::kGuideRadius, 0, 0.5f * diameter);
  const double length2 = static_cast<double>(ux) * ux + static_cast<double>(uy) * uy +
                         static_cast<double>(uz) * uz;
  // The limit applies to the squared length, so vectors shorter than about 1.0e-5 are refused
  // before the division below.
  if (length2 < 1.0e-10) {
    line({"*** ERROR, Vector normal to hole has \"length\" = 0."}, lpu_);
    fail(8220);
    return false;
  }
  // The vector may be given at any scale above the limit: (0, 3, 4) has length 5 and is stored as
  // (0, 0.6, 0.8).
  const double length = std::sqrt(length2);
  const std::array<float, 3> unit = {static_cast<float>(ux / length),
                                     static_cast<float>(uy / length),
                                     static_cast<float>(uz / length)};
  // View1 counts from 1 while k is an offset from 0, hence k + 1.
  for (std::int32_t k = 0; k < 3; ++k) put(rc::kGuideNormal, k, View1{std::span(unit)}(k + 1));
  if (echo_) {
    PRIREA("Diameter of guide hole", "DGUIDE", diameter, 0, "(L)", lpu_);
    PRITEX("Local unit vector normal to hole", lpu_);
    PRIREA("X-component", "UVX", unit[0], 0, "", lpu_);
    PRIREA("Y-component", "UVY", unit[1], 0, "", lpu_);
    PRIREA("Z-component", "UVZ", unit[2], 0, "", lpu_);
  }
  return true;
}

// An optional group. Without its keyword the card stays current, and chpcon_ and point_control_
// keep their values.
void PointRead::point_control() {
  if (!card_is("POIN", "CONT")) return;
  FRCARD();
  const std::string name = item(kNameLength);
  const std::string type = item(frctrl::kColumns);
  chpcon_ = name;
  // Any type other than HLA gives 0, and no error is raised for an unknown word.
  point_control_ = key(type) == "HLA " ? 1 : 0;
  if (echo_) {
    PRILFD(1, lpu_);
    PRITEX("Point Control type   : " + type, lpu_);
    PRITEX("Name of point control: " + name, lpu_);
  }
  FRCARD();
}

// Reads the name and control type, the four limits and, for NRUN, one card per run interval. The
// counting pass adds three words per interval and steps over those cards; the storing pass also
// tests the values and stores them.
bool PointRead::winch() {
  reserve_winch_block();
  FRCARD();
  const std::string name = item(kNameLength);
  const std::string word = key(item(frctrl::kColumns));
  if (card_error()) return false;
  FRCARD();
  float accel = 0.0f, velocity = 0.0f, drum_add = 0.0f, drum_length = 0.0f;
  std::int32_t nrun = 0;
  FRREA4(accel, velocity, drum_add, drum_length);
  const bool running = word == "NRUN";
  // The interval count is decoded for NRUN control alone; with the other types it stays 0 and no
  // interval cards are expected.
  if (running) FRINT1(nrun);
  if (card_error()) return false;
  chwinc_ = name;
  // A word other than NRUN or EXT is taken as co-simulation control, without an error.
  const std::int32_t control =
      running ? kc::kWinchRunning : word == "EXT " ? kc::kWinchExternal : kc::kWinchCosimulation;
  // A negative count must not shrink the record; the storing pass reports it under label 750.
  count_ += 3 * std::max(nrun, 0);
  if (!store_) {
    // A file cut among the running cards ends the reading, not the card reader's limit.
    for (std::int32_t i = 0; i < nrun && !FREOF(); ++i) FRCARD();
    if (FREOF()) {
      // The end of the file sets -999 outright instead of lowering the count by one.
      ierr_ = -999;
      ERRMES("RECOPO", 8230, lpu_, ierr_);
      return false;
    }
    FRCARD();
    return true;
  }
  const std::array<float, 4> values = {accel, velocity, drum_add, drum_length};
  // The four limits take consecutive words from kWinchAcceleration on, in the order of the card.
  for (std::int32_t k = 0; k < 4; ++k) {
    put(rc::kWinchAcceleration, k, View1{std::span(values)}(k + 1));
  }
  set(kc::kCoupling, 0);
  if (echo_) {
    PRILFD(1, lpu_);
    PRITEX("Coupling Winch identifier: " + name, lpu_);
    PRITEX(control == kc::kWinchRunning       ? "Type of Winch control    : Predefined running"
           : control == kc::kWinchExternal ? "Type of Winch control    : External Java controller"
                                           : "Type of Winch control    : HLA controlled",
           lpu_);
    PRILFD(1, lpu_);
    PRIREA("Max. winch run acceleration", "WACCM", accel, 0, "(L/T*T)", lpu_);
    PRIREA("Max. winch run velocity", "WVELM", velocity, 0, "(L/T)", lpu_);
    PRIREA("Max. wire that can be added to drum", "DRUMA", drum_add, 0, "(L)", lpu_);
    PRIREA("Initial wire length at drum", "DRUML", drum_length, 0, "(L)", lpu_);
    PRIINT("Number of winch run intervals", "NRUN", nrun, 0, "", lpu_);
  }
  struct Check {
    bool bad;
    std::initializer_list<std::string_view> message;
    std::int32_t label;
  };
  // Tested after the echo, so the refused values stand in the listing. The loop returns at the
  // first bad entry, and the order of this table therefore decides which message is printed.
  const Check checks[] = {
      {accel < 0.0f, {"Max. run accel. for winch cannot be negative"}, 710},
      {velocity < 0.0f, {"Max. run vel. for winch cannot be negative"}, 720},
      {drum_add < 0.0f, {"Max. wire length that can be added", "to drum cannot be negative"}, 730},
      {drum_length < 0.0f, {"Initial wire length at drum cannot be negative"}, 740},
      {nrun < 0, {"Number of winch run intervals cannot be negative"}, 750}};
  for (const Check& c : checks) {
    if (!c.bad) continue;
    banner(c.message, lpu_);
    fail(c.label);
    return false;
  }
  for (std::int32_t k = 0; k < rc::kWinchStateWords; ++k) put(rc::kWinchState, k, 0.0f);
  winch_control_ = control;
  // Kept for run, which needs it to place the compensator and tensioner words behind the
  // intervals.
  nrun_ = nrun;
  if (nrun > 0 && echo_) {
    PRILFD(1, lpu_);
    PRITEX("Winch run intervals", lpu_);
    PRITEX("-------------------", lpu_);
    PRITEX("Tstart         Tstop        Runvel", lpu_);
    PRITEX(" (T)            (T)         (L/T)", lpu_);
  }
  float last_start = 0.0f, last_stop = 0.0f;
  for (std::int32_t i = 1; i <= nrun; ++i) {
    FRCARD();
    // A stop time left off the card stays at this preset and a speed left off stays 0.
    float start = 0.0f, stop = 999999.0f, speed = 0.0f;
    FRREA3(start, stop, speed);
    if (card_error()) return false;
    // Errors lower ierr_, so a smaller value further down means this row is at fault; the row is
    // then printed even without echo.
    const std::int32_t before = ierr_;
    if (start < 0.0f) {
      line({"*** ERROR, Start time can NOT be negative"}, lpu_);
      --ierr_;
    }
    // A start before the previous start gets the order message, and otherwise one before the
    // previous stop gets the overlap message. After 0 to 10, a start of 10 is accepted and one of
    // 5 overlaps. These faults are counted and the remaining rows are still read.
    if (i > 1 && start < last_start) {
      line({"*** ERROR, Winch run intervals must be given in incr. order"}, lpu_);
      --ierr_;
    } else if (i > 1 && start < last_stop) {
      line({"*** ERROR, Winch run intervals must NOT overlap"}, lpu_);
      --ierr_;
    }
    if (start > stop) {
      line({"*** ERROR, TSTOP must be greater than TSTART"}, lpu_);
      --ierr_;
    }
    if (echo_ || ierr_ < before) {
      write_line(lpu_, Line()
                           .x(1)
                           .x(3)
                           .e(start, 11, 4)
                           .x(3)
                           .e(stop, 11, 4)
                           .x(3)
                           .e(speed, 11, 4)
                           .str());
    }
    // The starts come first, then the stops, then the speeds, nrun of each. For nrun = 3 the
    // second interval goes to offsets 1, 4 and 7. The 2LL keeps the product in 64 bits.
    if (!put(rc::kRunIntervals, i - 1, start) || !put(rc::kRunIntervals, nrun + i - 1, stop) ||
        !put(rc::kRunIntervals, 2LL * nrun + i - 1, speed)) {
      fail(750);
      return false;
    }
    last_start = start;
    last_stop = stop;
  }
  FRCARD();
  return true;
}

// Reads the type word and passes on to the reader for that type. Both types share the winch block,
// which is reserved here first.
bool PointRead::compensator() {
  reserve_winch_block();
  FRCARD();
  const std::string word = item(frctrl::kColumns);
  if (key(word) == "HC_S") return built_in();
  if (key(word) == "HC_D") return library();
  // An unknown type is an error in the storing pass. The counting pass prints a message, moves to
  // the next card and lets run go on, without changing ierr_.
  if (store_) {
    line({"*** ERROR, Wrong type, Motion compensator", "  Neither HC_S nor HC_D found"}, lpu_);
    fail(701);
    return false;
  }
  PRILFD(1, lpu_);
  PRITEX("*** ERROR *** ORVA Heave Comp.", lpu_);
  PRITEX("Heave Comp. type must be HC_D or HC_S", lpu_);
  PRITEX("Given input: " + word, lpu_);
  FRCARD();
  return true;
}

bool PointRead::built_in() {
  set(kc::kControl, kc::kBuiltInControl);
  set(kc::kCompensatorMode, 0);
  if (echo_) {
    PRILFD(1, lpu_);
    PRITEX("Motion Control type   : HC ORVA", lpu_);
    PRITEX("===============================", lpu_);
  }
  FRCARD();
  // The preset makes a missing model number fail like a wrong one; 1 is the sole model accepted.
  std::int32_t itype = -1;
  FRINT1(itype);
  if (FRSTAT() < 0 || itype != 1) {
    PRIINT("*** ERROR *** ORVA Heave Comp.", "ITYPE", itype, 0, "", lpu_);
    fail(store_ ? 1100 : 330);
    return false;
  }
  // Each group of items is checked as read, so a failure names its place. The counting pass
  // only passes over them.
  const auto failed = [&](std::int32_t label) {
    // A status of 0 or above is accepted here, so a group of items fails on a negative status
    // alone.
    if (!store_ || FRSTAT() >= 0) return false;
    fail(label);
    return true;
  };
  std::int32_t limod = 0, ihla = 0, nwire = 0, nwirec = 0;
  float factor = 0.0f, ampmax = 0.0f, stroke = 0.0f, acyl = 0.0f;
  float hckp = 0.0f, hctd = 0.0f, hckf = 0.0f, hctfd = 0.0f, hckq = 0.0f, hctq = 0.0f,
        hctf1 = 0.0f;
  FRCARD();
  FRINT1(limod);
  if (failed(1101)) return false;
  if (store_ && (limod < 1 || limod > 3)) {
    line({"*** ERROR *** LIMOD must be 1, 2 or 3"}, lpu_);
    fail(1101);
    return false;
  }
  FRREA2(factor, ampmax);
  if (failed(1102)) return false;
  FRINT1(ihla);
  if (failed(1103)) return false;
  FRCARD();
  FRINT2(nwire, nwirec);
  if (failed(1104)) return false;
  FRREA2(stroke, acyl);
  if (failed(1105)) return false;
  FRCARD();
  FRREA4(hckp, hctd, hckf, hctfd);
  if (failed(1106)) return false;
  FRREA3(hckq, hctq, hctf1);
  if (failed(1107)) return false;
  // Counted in both passes. Eleven of these words get their values from compensator_, which run
  // stores once the interval count is final.
  count_ += kCompensatorWords;
  built_in_ = true;
  // The stored order is not the card order: hctf1 comes last on the card but fifth in the record.
  // Reordering this list changes which word each value lands in.
  compensator_ = {factor, ampmax, stroke, acyl, hctf1, hckp, hctd, hckf, hctfd, hckq, hctq};
  set(kc::kCompensatorModel, itype);
  set(kc::kLimitMode, limod);
  set(kc::kCompensatorHla, ihla);
  set(kc::kWireParts, nwire);
  set(kc::kCylinderWires, nwirec);
  if (echo_) {
    PRITEX("ITYPE=1 => Generic model", lpu_);
    PRITEX(limod == 1   ? "LIMOD=1 => FACTOR is active"
           : limod == 2 ? "LIMOD=2 => FACTOR is active. Amp. limit"
                        : "LIMOD=3 => Limitation AMPMAX",
           lpu_);
    PRIREA("Reduction factor at high sea states", "FACTOR", factor, 0, "", lpu_);
    PRIREA("Clipping level", "AMPMAX", ampmax, 0, "(L)", lpu_);
    PRIINT("Number of wire parts, CRANE to HOOK", "NWIRE", nwire, 0, "", lpu_);
    PRIINT("Number of wires around cylinder", "NWIREC", nwirec, 0, "", lpu_);
    PRIREA("Stroke length", "STROKE", stroke, 0, "(L)", lpu_);
    PRIREA("Cylinder cross section area", "ACYL", acyl, 0, "(L*L)", lpu_);
    PRIREA("Time constant - LP-filter", "HCTF1", hctf1, 0, "(T)", lpu_);
    PRIREA("Amplification in feedback", "HCKP", hckp, 0, "", lpu_);
    PRIREA("Time derivative in feedback", "HCTD", hctd, 0, "(1/T)", lpu_);
    PRIREA("Amplification in feedforward", "HCKF", hckf, 0, "", lpu_);
    PRIREA("Time derivative in feedforward", "HCTFD", hctfd, 0, "(1/T)", lpu_);
    PRIREA("Characteristics of valve", "HCKQ", hckq, 0, "", lpu_);
    PRIREA("Valve time constant", "HCTQ", hctq, 0, "(T)", lpu_);
  }
  // The name line is present when IHLA is 1. cosim_name consumes it in both passes, which keeps
  // them on the same card.
  if (ihla == 1) {
    std::string name;
    std::int32_t id = 0;
    if (!cosim_name(name, 420, id)) return false;
    set(kc::kCompensatorName, id);
    if (echo_) {
      PRITEX("HLA-name - Heave compensator:", lpu_);
      PRITEX(name, lpu_);
    }
  }
  FRCARD();
  return true;
}

// Reads the library name and the number of current-velocity points of a compensator run by a user
// library. It adds no real words of its own beyond the block reserved by compensator.
bool PointRead::library() {
  set(kc::kControl, kc::kUserControl);
  set(kc::kCompensatorMode, 0);
  FRCARD();
  // A path may begin with "/": the name is taken as written.
  std::string name(static_cast<std::size_t>(kLongName), ' ');
  read_verbatim_item(name, kLongName);
  name = std::string(rtrim(name));
  // Registering is left to the storing pass, so the name is entered once.
  if (store_) {
    std::int32_t id = 0;
    if (!register_name(name, ns::kHeaveCompensatorLibraries, 1315, id)) return false;
    set(kc::kLibraryName, id);
    if (echo_) {
      PRILFD(1, lpu_);
      PRITEX("Motion Control type      : HC DLL", lpu_);
      PRITEX("HC DLL name: " + name, lpu_);
      PRILFD(1, lpu_);
    }
  }
  FRCARD();
  // A missing NPCUR stays 0 and is refused with the values below 1.
  std::int32_t npcur = 0;
  FRINT1(npcur);
  const bool unreadable = FRSTAT() < 0;
  if (unreadable || npcur < 1) {
    if (store_) {
      if (!unreadable) {
        PRIINT("Number of points. Current velocity", "NPCUR", npcur, 1, "", lpu_);
        PRITEX("NPCUR must be larger than 0", lpu_);
      }
      FRSKIP(0);
      fail(1316);
    } else {
      if (unreadable) {
        PRITEX("NPCUR not given", lpu_);
      } else {
        PRIINT("*** ERROR *** NPCUR", "NPCUR", npcur, 0, "", lpu_);
      }
      PRITEX("EXTERNAL FORCE LIBRARY NAME", lpu_);
      PRITEX(name, lpu_);
      fail(310);
    }
    return false;
  }
  if (echo_) PRIINT("Number of points. Current velocity", "NPCUR", npcur, 0, "", lpu_);
  // Called in both passes, as in the external coupling's readers; the place returned reaches the
  // record in the storing pass alone.
  const std::int32_t k = register_external_user(nusers_, iusers_, npcur, ierr_);
  set(kc::kLibraryUser, k);
  FRCARD();
  return true;
}

// Reads pretension, its rate limit, stiffness, stroke and the HLA flag, with a name line when the
// flag is 1. The eight reals are not counted here, because run adds kTailWords for every fixed
// point.
bool PointRead::tensioner() {
  reserve_winch_block();
  FRCARD();
  float f0 = 0.0f, fdt = 0.0f, k0 = 0.0f, stroke = 0.0f;
  std::int32_t ihla = 0;
  FRREA4(f0, fdt, k0, stroke);
  FRINT1(ihla);
  if (card_error()) return false;
  std::string name;
  std::int32_t id = 0;
  // Has to run in the counting pass too, since the name line must be consumed before the next card
  // is fetched.
  if (ihla == 1 && !cosim_name(name, 320, id)) return false;
  if (!store_) {
    FRCARD();
    return true;
  }
  // The tensioner's words lie over the built-in compensator's: the two cannot share a point.
  if (built_in_) {
    banner({"Tensioner and built-in heave compensator cannot share a coupling point:",
            "Coupling point " + chcopo_},
           lpu_);
    FRSKIP(0);
    fail(800);
    return false;
  }
  set(kc::kTensioner, kc::kTensionerOn);
  set(kc::kTensionerHla, ihla);
  if (ihla == 1) set(kc::kTensionerName, id);
  const std::int64_t m = rc::tensioner(nrun_) + 1;
  // The pretension also fills words five and six, and the last two begin at zero.
  const std::array<float, 8> block = {f0, fdt, k0, stroke, f0, f0, 0.0f, 0.0f};
  for (std::size_t k = 0; k < block.size(); ++k) {
    if (!put(m + static_cast<std::int64_t>(k), block[k])) {
      fail(800);
      return false;
    }
  }
  if (echo_) {
    PRILFD(1, lpu_);
    PRITEX("TENSIONER", lpu_);
    PRITEX("---------", lpu_);
    PRIREA("Pretension in Pipe Tensioner", "PT_F0", f0, 0, "(F)", lpu_);
    PRIREA("Max. rate of change in PT_F", "PT_FDT", fdt, 0, "(F/T)", lpu_);
    PRIREA("Initial stiffness in tensioner", "PT_K0", k0, 0, "(F/L)", lpu_);
    PRIREA("Stroke length of tensioner", "STROKE", stroke, 0, "(L)", lpu_);
    PRIINT("HLA import flag: TENSIONER", "IHLA", ihla, 0, "", lpu_);
    if (ihla == 1) {
      PRITEX("HLA - Tensioner - CPTHLA:", lpu_);
      PRITEX(name, lpu_);
      PRILFD(1, lpu_);
    }
  }
  struct Check {
    bool bad;
    std::string_view message;
  };
  // Tested after storing and echo; the first bad entry ends the group. Zero is accepted for
  // stiffness and stroke but not for pretension and rate. The last entry needs tension left after
  // half the stroke: with k0 = 50 and stroke 4, f0 = 100 gives 100 - 100 = 0 and is refused, while
  // stroke 3 leaves 25.
  const Check checks[] = {
      {f0 <= 0.0f, "Pretension in tensioner must be positive"},
      {fdt <= 0.0f, "Rate of change, PT_FDT must be positive"},
      {k0 < 0.0f, "Tensioner stiffness, PT_K0 must be positive"},
      {stroke < 0.0f, "Tensioner stroke must be positive"},
      {f0 - k0 * stroke * 0.5f <= 0.0f, "Pretension in tensioner too low"}};
  for (const Check& c : checks) {
    if (!c.bad) continue;
    banner({c.message}, lpu_);
    // Passes over the rest of the group to the next keyword card before the error is reported.
    FRSKIP(0);
    fail(800);
    return false;
  }
  FRCARD();
  return true;
}

// Reads the name of an HLA connectable point. It goes into the same namespace as the compensator
// and tensioner names, so one name cannot serve two of them.
bool PointRead::connectable() {
  FRCARD();
  const std::string name = item(kNameLength);
  // Moves on before the name is tested, so both passes end on the card after the group. The name
  // has been copied by then.
  FRCARD();
  if (!store_) return true;
  if (CHID_EXISTS(name, ns::kCosimulationNames)) {
    PRILFD(2, lpu_);
    write_line(lpu_, " *** ERROR ***  Multiple use of name: " + name);
    fail(1400);
    return false;
  }
  std::int32_t id = 0;
  if (!register_name(name, ns::kCosimulationNames, 1400, id)) return false;
  set(kc::kConnectableName, id);
  set(kc::kHlaConnectable, 1);
  if (echo_) {
    PRILFD(1, lpu_);
    PRITEX("HLA Connectable Point: " + name, lpu_);
    PRILFD(1, lpu_);
  }
  return true;
}

}  // namespace

// Errors come back through ierr alone. CHCOPO, CHPCON and CHWINC are changed when their cards are
// met and otherwise keep what the caller passed in.
void RECOPO(std::int32_t IREAD, View1<std::int32_t> KCOP, View1<float> RCOP,
            std::int32_t& NWORDS, std::string& CHCOPO, std::string& CHPCON, std::string& CHWINC,
            std::int32_t& NUSERS, View1<std::int32_t> IUSERS, std::int32_t IFILE,
            std::int32_t IUNIT, std::int32_t& ierr) {
  PointRead read(IREAD, KCOP, RCOP, CHCOPO, CHPCON, CHWINC, NUSERS, IUSERS, IFILE, IUNIT, ierr);
  read.run();
  // Set after a failure as well; it then holds just the words counted up to that point.
  NWORDS = read.count();
  // Leaves the current card to be decoded from column 1, so the caller can test it for its own
  // keywords.
  rewind_card();
}

}  // namespace orva
