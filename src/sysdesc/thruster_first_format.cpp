// A thruster of the first format.
#include "sysdesc/thruster_first_format.h"

#include <array>
#include <initializer_list>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "numerics/rotations.h"
#include "records/keyed_records.h"
#include "records/print_helpers.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_positioning.h"

namespace orva {

namespace {

namespace kt = sysdb::kthr;
namespace rt = sysdb::rthr;

// The limit set this format stores its limits and tables under.
constexpr std::int32_t kReaderLimitSet = 2;

// The rudder range of a main screw with rudder leaves two forbidden sectors out to this angle.
constexpr float kRudderSectorLimit = 179.9f;

// Prints one blank line and then each text as given. It counts nothing, so every caller pairs it
// with error().
void message(std::int32_t lpu, std::initializer_list<std::string_view> lines) {
  PRILFD(1, lpu);
  for (const std::string_view l : lines) write_line(lpu, l);
}

// The bounds are upper limits only, so 0 and negative types also read as "FIXED", and anything
// above 7 as "UNKNOWN".
std::string_view type_text(std::int32_t type) {
  if (type <= 3) return "FIXED";
  if (type <= 5) return "ROTATABLE";
  if (type <= 7) return "MAIN SCREW + RUDDER";
  return "UNKNOWN";
}

// Lives for one call and does one of two passes over the same cards. The card functions return
// false once they have reported and ended the thruster. The type and counts found on card 1 stay
// in the fields, because they decide which later cards exist and where their values go.
class ThrusterRead {
 public:
  // The error count is taken here, before any card is read, so that card4() can tell this
  // thruster's errors from those already counted.
  explicit ThrusterRead(PositioningCall& c)
      : c_(c), ctx_(c.body.ctx), scan_(c.body.ctx.scan), lpu_(c.body.ctx.lpu),
        show_(c.body.ctx.ifile >= 2), entry_nerr_(c.body.ctx.nerr) {}
  void run();

 private:
  bool decoded() const { return FRSTAT() == 0; }
  // A counted error; `skip` passes over the group's remaining cards.
  void fail(std::int32_t label, bool skip) {
    // The cards are passed over before the message is printed. fail() counts nothing itself, so
    // callers run error() first or set nerr to -999.
    if (skip) FRSKIP(0);
    ERRMES("RETHR", label, lpu_, ctx_.nerr);
  }
  void error() { ctx_.count_error(); }
  void sizing();
  bool card1();
  bool card2();
  bool card3();
  bool card4();
  bool type_data();
  bool directions();
  bool sectors();
  bool last_card();

  PositioningCall& c_;
  ReaderContext& ctx_;
  const std::int32_t scan_, lpu_;
  const bool show_;
  const std::int32_t entry_nerr_;
  layout::RecordOf<kt::kLayout, std::int32_t> k_;
  layout::RecordOf<rt::kLayout, float> r_;
  std::int32_t type_ = 0, ndir_ = 0, nsec_ = 0, ehla_ = 0;
};

// Finds the record lengths without storing any data. Every early return leaves the status -1 that
// run() has set, so only a thruster that gets through to the end is given room.
void ThrusterRead::sizing() {
  FRCARD();
  FRINT1(type_);
  if (type_ == 4 || type_ == 5) {
    FRINT2(ndir_, nsec_);
    bool bad = false;
    if (ndir_ < 0) {
      PRIINT("NUMBER OF DIRECTIONS", "NDIR", ndir_, 1, "", lpu_);
      error();
      bad = true;
    }
    if (nsec_ < 0) {
      PRIINT("NUMBER OF FORBIDDEN SECTORS", "NSEC", nsec_, 1, "", lpu_);
      error();
      bad = true;
    }
    // Both counts are tested before stopping, so a card with two negative counts gets both
    // messages.
    if (bad) {
      fail(100, true);
      return;
    }
    if (nsec_ > 0) {
      message(lpu_, {"     *** ERROR: Forbidden sectors is currently ***",
                     "     ***        not available in ORVA.         ***"});
      error();
      fail(100, false);
      return;
    }
  }
  // The two rudder sectors are worked out later from one maximum angle, so the count is fixed here
  // and not read. With no directions the record takes 27 + 0 + 4 = 31 words.
  if (type_ == 6 || type_ == 7) nsec_ = 2;
  FRCARD();
  // These six values are read only to reach the seventh number on the card, the export flag;
  // card2() reads them again and stores them.
  float v[6] = {};
  FRREA6(v[0], v[1], v[2], v[3], v[4], v[5]);
  FRINT1(ehla_);
  if (!decoded()) {
    error();
    fail(200, true);
    return;
  }
  // A fixed thruster has one efficiency factor, kept as a table of one row: 27 + 3 = 30 words.
  if (type_ < 4) ndir_ = 1;
  // The name card is there only when the flag is 1. It is passed on its own before FRSKIP takes
  // the rest of the group.
  if (ehla_ == 1) FRCARD();
  c_.nik = kThrusterIntWords;
  // Must give the same length as card1() asks for in the reading pass. Three directions and no
  // sectors give 27 + 9 + 0 = 36 words.
  c_.nir = thruster_real_words(ndir_, nsec_);
  c_.status = 1;
  FRSKIP(0);
}

// Settles the type and both counts, then opens the two records. It has to run first, since the
// later cards write through k_ and r_ and branch on type_.
bool ThrusterRead::card1() {
  FRCARD();
  FRINT1(type_);
  if (!decoded()) {
    error();
    fail(100, true);
    return false;
  }
  // Done in this pass only, so that the two passes together count a thruster once. Types up to 3
  // add one, the others two.
  c_.thruster_dofs += type_ <= 3 ? 1 : 2;
  if (show_) {
    PRILFD(2, lpu_);
    PRIINT("THRUSTER TYPE", "ITRTYP", type_, 0, type_text(type_), lpu_);
  }
  if (type_ == 4 || type_ == 5) {
    FRINT2(ndir_, nsec_);
    if (!decoded()) {
      error();
      fail(100, true);
      return false;
    }
    if (ndir_ < 0) {
      PRIINT("NUMBER OF DIRECTIONS", "NDIR", ndir_, 1, "", lpu_);
      error();
      error();
      fail(100, true);
      return false;
    }
    if (nsec_ < 0) {
      PRIINT("NUMBER FORBIDDEN SECTORS", "NSEC", nsec_, 1, "", lpu_);
      error();
      fail(100, true);
      return false;
    }
    if (show_) {
      PRIINT("NUMBER OF DIRECTIONS", "NDIR", ndir_, 0, "", lpu_);
      PRIINT("NUMBER FORBIDDEN SECTORS", "NSEC", nsec_, 0, "", lpu_);
    }
  }
  if (type_ == 6 || type_ == 7) nsec_ = 2;
  if (type_ < 4) ndir_ = 1;
  // The records take exactly the words the sizing pass reserved.
  std::int32_t status = 0;
  // The views come after ndir_ and nsec_ have their final values, because the real record's length
  // depends on both. One status variable serves both calls and is tested once below.
  k_ = layout::record_view(kt::kLayout, c_.ints.subview(1, kThrusterIntWords, status));
  r_ = layout::record_view(
      rt::kLayout,
      c_.reals.subview(1, static_cast<std::int32_t>(thruster_real_words(ndir_, nsec_)), status));
  if (status != 0) {
    error();
    fail(100, true);
    return false;
  }
  return true;
}

// Reads position, direction, thrust, weight and the export flag from one card, and stores them
// only after both the decoding and the flag have been accepted.
bool ThrusterRead::card2() {
  FRCARD();
  float x = 0, y = 0, z = 0, dir = 0, force = 0, facall = 1;
  ehla_ = 0;
  FRREA6(x, y, z, dir, force, facall);
  FRINT1(ehla_);
  const bool bad = !decoded();
  // A card that does not decode is echoed even at a low print amount, so the user can see what was
  // made of it.
  if (show_ || bad) {
    PRILFD(1, lpu_);
    PRIREA("X-COORDINATE", "XTHR", x, 0, "(L)", lpu_);
    PRIREA("Y-COORDINATE", "YTHR", y, 0, "(L)", lpu_);
    PRIREA("Z-COORDINATE", "ZTHR", z, 0, "(L)", lpu_);
    PRIREA(type_ < 4 ? "THRUSTER FORCE DIRECTION" : "INITIAL FORCE DIRECTION", "DIRTHR", dir, 0,
           "(DEG)", lpu_);
    PRIREA("INITIAL THRUST", "FORCE", force, 0, "(F)", lpu_);
    PRIREA("ALLOCATION WEIGHT FUNCTION", "FACALL", facall, 0, "", lpu_);
  }
  if (bad) {
    error();
    fail(200, true);
    return false;
  }
  if (ehla_ != 0 && ehla_ != 1) {
    message(lpu_, {" *** ERROR, EHLA IS NOT VALID"});
    error();
    fail(200, false);
    return false;
  }
  r_.at(rt::kPosition, 0) = x;
  r_.at(rt::kPosition, 1) = y;
  r_.at(rt::kPosition, 2) = z;
  // Angles are entered and echoed in degrees but stored in radians, here and in the other cards.
  r_(rt::kDirection) = RAD(dir);
  r_(rt::kThrust) = force;
  r_(rt::kThrustState) = facall;
  // The name card comes straight after this one. Only end of file stops the thruster here; an
  // unreadable name is counted, returns 0, and is caught by the error check in card4().
  if (read_thruster_hla_name(c_, ehla_, show_) == -999) {
    ctx_.nerr = -999;
    fail(250, false);
    return false;
  }
  return true;
}

// Reads the thrust timing and, for types from 3 up, the turning limits that stand further along
// the same card. A negative value ends the thruster.
bool ThrusterRead::card3() {
  FRCARD();
  float tmima = 0, dband = 0.01f;
  FRREA2(tmima, dband);
  if (!decoded()) {
    error();
    fail(300, true);
    return false;
  }
  if (show_) {
    PRILFD(1, lpu_);
    PRIREA("TIME MIN-MAX THRUST", "TMIMA", tmima, tmima < 0 ? 1 : 0, "(T)", lpu_);
  }
  if (tmima < 0) {
    error();
    fail(300, false);
    return false;
  }
  if (show_) PRIREA("RELATIVE DEAD BAND THRUST", "DBAND", dband, dband < 0 ? 1 : 0, "", lpu_);
  if (dband < 0) {
    error();
    fail(300, false);
    return false;
  }
  r_(rt::kRiseTime) = tmima;
  r_(rt::kDeadBand) = dband;
  // Both turning values are cleared first, so types below 3, which do not read them, store zero.
  r_(rt::kMinTurn) = 0;
  r_(rt::kTurnRate) = 0;
  if (type_ >= 3) {
    float angl = 0, angh = 10;
    FRREA2(angl, angh);
    if (!decoded()) {
      error();
      fail(300, true);
      return false;
    }
    if (show_) {
      PRIREA("MINIMUM DIRECTION CHANGE", "ANGL", angl, angl < 0 ? 1 : 0, "(DEG)", lpu_);
      PRIREA("MAX REVOLVING SPEED", "ANGH", angh, angh < 0 ? 1 : 0, "(DEG/T)", lpu_);
    }
    if (angl < 0 || angh < 0) {
      error();
      fail(300, false);
      return false;
    }
    r_(rt::kMinTurn) = RAD(angl);
    r_(rt::kTurnRate) = RAD(angh);
  }
  return true;
}

// Reads the thrust limits and two thrust characteristics, and is the point where errors that did
// not stop the earlier cards take effect.
bool ThrusterRead::card4() {
  FRCARD();
  float fmin = 0, fmax = 0, diam = 1, ktneg = 0, ktpos = 0;
  FRREA3(fmin, fmax, diam);
  if (!decoded()) {
    error();
    fail(400, true);
    return false;
  }
  if (type_ == 6 || type_ == 7) {
    if (show_) PRIREA("Thruster diameter", "DIAM", diam, 0, "(L)", lpu_);
    // A small diameter is only counted here. The error check just below then ends the thruster and
    // passes over its cards, so 0.005 is reported but goes no further.
    if (diam < 0.01f) {
      message(lpu_, {"     *** ERROR ***", Line().x(5).a("Too small thruster diam.").f(diam, 10, 2).str()});
      error();
    }
    r_(rt::kReferenceLength) = diam;
  }
  // An error anywhere earlier in this thruster stops it here.
  if (ctx_.nerr < entry_nerr_) {
    error();
    fail(400, true);
    return false;
  }
  if (show_) {
    PRILFD(1, lpu_);
    PRIREA("MINIMUM THRUST", "FMIN", fmin, 0, "(F)", lpu_);
    PRIREA("MAXIMUM THRUST", "FMAX", fmax, 0, "(F)", lpu_);
  }
  if (type_ >= 4 && fmax < 0) {
    error();
    fail(400, false);
    return false;
  }
  // Equal limits are refused too: -10 and 100 pass, 100 and 100 do not. Type 7 is exempt from this
  // ordering.
  if (type_ <= 6 && fmax <= fmin) {
    message(lpu_, {" *** ERROR, FMIN MUST BE SMALLER THAN FMAX"});
    error();
    fail(400, false);
    return false;
  }
  r_(rt::min_thrust(kReaderLimitSet)) = fmin;
  r_(rt::max_thrust(kReaderLimitSet)) = fmax;
  // No new card is fetched, so these are the fourth and fifth numbers on the limits card.
  FRREA2(ktneg, ktpos);
  if (!decoded()) {
    error();
    fail(400, true);
    return false;
  }
  if (show_ && (ktneg != 0 || ktpos != 0)) PRILFD(1, lpu_);
  if (show_ && ktneg != 0) PRIREA("THRUST FORCE CHARACTERISTICS", "KTNEG", ktneg, 0, "(F/TT)", lpu_);
  if (show_ && ktpos != 0) {
    PRIREA("THRUST FORCE MOMENT CHARACTERISTICS", "KTPOS", ktpos, 0, "(FL/TT)", lpu_);
  }
  r_(rt::KTNEG) = ktneg;
  r_(rt::KTPOS) = ktpos;
  return true;
}

// Reads one card per direction into three columns of ndir_ words each. With three directions,
// words 27 to 29 hold the directions, 30 to 32 the efficiencies and 33 to 35 the deviations.
bool ThrusterRead::directions() {
  if (show_ && ndir_ > 0) print_direction_table_heading(lpu_);
  for (std::int32_t i = 1; i <= ndir_; ++i) {
    FRCARD();
    float dir = 0, eff = 1, dev = 0;
    FRREA3(dir, eff, dev);
    if (!decoded()) {
      error();
      fail(600, true);
      return false;
    }
    // This format accepts no deviation other than zero, so the third column holds zeros.
    if (dev != 0) {
      error();
      fail(600, false);
      return false;
    }
    if (show_) {
      write_line(lpu_, Line().x(4).e(dir, 11, 4).x(3).e(eff, 11, 4).x(3).e(dev, 11, 4).str());
    }
    constexpr std::int32_t s = kReaderLimitSet;
    r_(rt::table_direction(s, i)) = RAD(dir);
    r_(rt::table_efficiency(s, ndir_, i)) = eff;
    r_(rt::table_deviation(s, ndir_, i)) = RAD(dev);
    // The new direction is stored before this test, which compares the radians of two neighbouring
    // rows. Equal directions fail as well, so 0, 90, 90 stops at the third card.
    const bool order = i > 1 && r_(rt::table_direction(s, i)) <= r_(rt::table_direction(s, i - 1));
    const bool range = eff <= 0 || eff > 1;
    if (order) message(lpu_, {" *** ERROR, DIRECTIONS SHOULD  BE INCREASING"});
    if (range) message(lpu_, {" *** ERROR, FACT IS OUTSIDE ALLOWABLE RANGE"});
    // Both messages can appear for one card, but it counts as a single error.
    if (order || range) {
      error();
      fail(600, false);
      return false;
    }
  }
  return sectors();
}

bool ThrusterRead::sectors() {
  if (show_ && nsec_ > 0) {
    PRILFD(2, lpu_);
    PRITEX("FORBIDDEN SECTORS", lpu_);
    PRITEX("---------------", lpu_);
    PRILFD(1, lpu_);
    PRITEX("START         STOP", lpu_);
    PRITEX("(DEG)         (DEG)", lpu_);
    PRILFD(1, lpu_);
  }
  const auto start = [&](std::int32_t j) { return rt::sector_start(kReaderLimitSet, ndir_, j); };
  const auto stop = [&](std::int32_t j) {
    return rt::sector_stop(kReaderLimitSet, ndir_, nsec_, j);
  };
  for (std::int32_t j = 1; j <= nsec_; ++j) {
    FRCARD();
    float sec1 = 0, sec2 = 0;
    FRREA2(sec1, sec2);
    if (!decoded()) {
      error();
      fail(650, true);
      return false;
    }
    if (show_) write_line(lpu_, Line().x(4).e(sec1, 11, 4).x(3).e(sec2, 11, 4).str());
    // Reports, counts and ends the thruster in one step, returning true on failure. Chained with
    // || below, the first failing test is the only one reported for a card.
    const auto check = [&](bool fails, std::string_view text) {
      if (!fails) return false;
      message(lpu_, {text});
      error();
      fail(650, false);
      return true;
    };
    // A sector across zero has to be entered with a negative start: -10 to 10 passes, while 350 to
    // 10 fails the last test.
    if (check(sec1 < -360 || sec1 > 360, " *** ERROR, SEC1 OUTSIDE ALLOWABLE RANGE") ||
        check(sec2 < -360 || sec2 > 360, " *** ERROR, SEC2 OUTSIDE ALLOWABLE RANGE") ||
        check(sec1 >= sec2, " *** ERROR, SEC1 MUST BE SMALLER THAN SEC2")) {
      return false;
    }
    r_(start(j)) = RAD(sec1);
    r_(stop(j)) = RAD(sec2);
    // Each new sector is held against all those before it, by testing whether its start or its
    // stop lies inside one of them. The nearest value returned is not used.
    for (std::int32_t m = 1; m < j; ++m) {
      std::int32_t in1 = 0, in2 = 0;
      float nearest = 0;
      INSECTOR(r_(start(j)), r_(start(m)), r_(stop(m)), in1, nearest);
      INSECTOR(r_(stop(j)), r_(start(m)), r_(stop(m)), in2, nearest);
      if (check(in1 != 0 || in2 != 0, " *** ERROR, Forbidden sectorss are OVERLAPPING")) {
        return false;
      }
    }
  }
  return true;
}

// Reads the cards whose form depends on the type: one factor below type 4, a table for 4 and 5,
// rudder data for 6 and 7. A type above 7 reads no card here.
bool ThrusterRead::type_data() {
  if (type_ < 4) {
    FRCARD();
    float fact = 1;
    FRREA1(fact);
    if (!decoded()) {
      error();
      fail(500, true);
      return false;
    }
    const bool bad = fact <= 0 || fact > 1;
    // A factor outside 0 < FACT <= 1 is printed at any print amount and counted, and reading
    // carries on.
    if (show_ || bad) PRIREA("THRUSTER EFFICIENCY FACTOR", "FACT", fact, bad ? 1 : 0, "", lpu_);
    if (bad) error();
    // This is word 28, the place where a table of one row has its efficiency.
    r_(rt::single_efficiency(kReaderLimitSet)) = fact;
    return true;
  }
  if (type_ <= 5) return directions();
  if (type_ <= 7) {
    FRCARD();
    float rucoef = 0, rudmax = 0;
    FRREA2(rucoef, rudmax);
    if (!decoded()) {
      error();
      fail(700, true);
      return false;
    }
    if (show_ || rucoef <= 0) {
      PRILFD(1, lpu_);
      PRIREA("RUDDER COEFFICIENT", "RUCOEF", rucoef, rucoef <= 0 ? 1 : 0, "1/DEG", lpu_);
    }
    if (show_ || rudmax <= 0) {
      PRIREA("MAX RUDDER ANGLE", "RUDMAX", rudmax, rudmax <= 0 ? 1 : 0, "DEG", lpu_);
    }
    // Counted separately, so a card with both values wrong gives two errors.
    if (rucoef <= 0) error();
    if (rudmax <= 0) error();
    // The rudder's two sectors, behind a table of no directions.
    constexpr std::int32_t s = kReaderLimitSet;
    // For a maximum of 35 degrees the sectors run from -179.9 to -35 and from 35 to 179.9, leaving
    // -35 to 35 open. Both starts are stored before both stops, in words 27 to 30.
    r_(rt::sector_start(s, ndir_, 1)) = RAD(-kRudderSectorLimit);
    r_(rt::sector_start(s, ndir_, 2)) = RAD(rudmax);
    r_(rt::sector_stop(s, ndir_, nsec_, 1)) = RAD(-rudmax);
    r_(rt::sector_stop(s, ndir_, nsec_, 2)) = RAD(kRudderSectorLimit);
    // The coefficient is per degree on the card and per radian in the record: 0.01 times 57.29578
    // gives 0.5729578.
    r_(rt::rudder_coefficient(s, ndir_, nsec_)) = rucoef * DEG(1.0f);
  }
  return true;
}

// Reads the failure flag and, only when it is 1, a failure time from the same card. Without a
// failure the time is stored as zero.
bool ThrusterRead::last_card() {
  FRCARD();
  std::int32_t ifmoth = 0;
  FRINT1(ifmoth);
  if (!decoded()) {
    error();
    fail(800, true);
    return false;
  }
  const bool bad = ifmoth != 0 && ifmoth != 1;
  if (show_ || bad) {
    PRILFD(1, lpu_);
    PRIINT("FAILURE MODE FLAG", "IFMOTH", ifmoth, bad ? 1 : 0,
           ifmoth == 1 ? "ENABLED" : "NO FAILURE", lpu_);
  }
  if (bad) {
    error();
    error();
    fail(800, true);
    return false;
  }
  float ftime = 0;
  if (ifmoth == 1) {
    FRREA1(ftime);
    if (!decoded()) {
      error();
      fail(800, true);
      return false;
    }
    if (show_) PRIREA("TIME FOR FAILURE", "FTIME", ftime, 0, "(T)", lpu_);
  }
  r_(rt::kFailureTime) = ftime;
  k_(kt::kFailureMode) = ifmoth;
  return true;
}

// The sizing pass must come first, as the reading pass writes into the space it asked for. Status
// is -1 from the start of either pass, so a card function that gives up needs only to return.
void ThrusterRead::run() {
  if (scan_ == 1) {
    c_.status = -1;
    sizing();
    return;
  }
  c_.status = -1;
  PRILFD(2, lpu_);
  PRITEX("===================", lpu_);
  PRITEX("== THRUSTER DATA ==", lpu_);
  PRITEX("===================", lpu_);
  // The || chain stops at the first refusal. The order is that of the cards, and each function
  // starts by fetching its own.
  if (!card1() || !card2() || !card3() || !card4() || !type_data() || !last_card()) return;
  k_(kt::kType) = type_;
  k_(kt::kWorking) = 1;
  k_(kt::kLimitSet) = kReaderLimitSet;
  // A fixed thruster reports its single row, types 4 and 5 their direction count, and the rest
  // none.
  k_(kt::kTablePoints) = type_ <= 3 ? 1 : (type_ <= 5 ? ndir_ : 0);
  k_(kt::kSectors) = nsec_;
  k_(kt::kHlaExport) = ehla_;
  c_.nik = kThrusterIntWords;
  c_.nir = r_.size();
  c_.status = 1;
  // Moves on to the card after this group, so that it is current when the caller goes on.
  FRCARD();
}

}  // namespace

void RETHR(PositioningCall& call) { ThrusterRead(call).run(); }

void print_direction_table_heading(std::int32_t lpu) {
  PRILFD(2, lpu);
  PRITEX("DIRECTION DEPENDENT THRUSTER EFFICIENCY", lpu);
  PRITEX("---------------------------------------", lpu);
  PRILFD(1, lpu);
  PRITEX("DIRECTION     EFFICIENCY    DEVIATION", lpu);
  PRITEX(" (DEG)                        (DEG)", lpu);
  PRILFD(1, lpu);
}

// Reads nothing unless the flag is exactly 1, so callers can call it without a test of their own.
std::int32_t read_thruster_hla_name(PositioningCall& c, std::int32_t ehla, bool show) {
  if (ehla != 1) return 0;
  ReaderContext& ctx = c.body.ctx;
  if (show) {
    PRILFD(2, ctx.lpu);
    PRIINT("HLA EXPORT FLAG FOR THRUSTER", "EHLA", ehla, 0, "", ctx.lpu);
  }
  std::string name;
  const std::int32_t status = ctx.read_text(name, 120);
  if (status == -999) return -999;
  // A bad card is counted but still returns 0, which leaves the caller reading; only end of file
  // asks it to stop.
  if (status == -1) {
    ctx.count_error();
    return 0;
  }
  // The name is packed only when the caller has given a text slot.
  if (!c.text.empty()) CHAHOL(name, c.text.all(), 120);
  if (show) {
    PRITEX("HLA THRUSTER FORCE NAME - CHTHLA:", ctx.lpu);
    PRITEX(name, ctx.lpu);
    PRILFD(1, ctx.lpu);
  }
  return 0;
}

}  // namespace orva
