// A thruster of the second format.
#include "sysdesc/thruster_second_format.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "records/keyed_records.h"
#include "records/print_helpers.h"
#include "runadmin/card_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_positioning.h"
#include "sysdesc/thruster_first_format.h"

namespace orva {

namespace {

namespace kt = sysdb::kthr2;
namespace rt = sysdb::rthr2;

// Prints `blank` empty lines before the texts; counting the error is left to the caller.
void message(std::int32_t lpu, std::initializer_list<std::string_view> lines,
             std::int32_t blank = 1) {
  PRILFD(blank, lpu);
  for (const std::string_view l : lines) write_line(lpu, l);
}

std::string_view type_text(std::int32_t type) {
  if (type <= 3) return "FIXED";
  if (type <= 5) return "ROTATABLE";
  if (type <= 7) return "MAIN SCREW + RUDDER";
  return "UNKNOWN";
}

// Decides two things that both passes must agree on: whether there is an azimuth card, and whether
// directions are allowed.
bool turnable(std::int32_t type) { return type == 4 || type == 5; }

// Serves one thruster in one pass, either sizing() or reading(). The table counts kept in the
// fields give the offsets of the tables, which lie one after another behind the fixed words, so
// each count must be known before the next table is placed.
class Thruster2Read {
 public:
  explicit Thruster2Read(PositioningCall& c)
      : c_(c), ctx_(c.body.ctx), lpu_(c.body.ctx.lpu), show_(c.body.ctx.ifile >= 2) {}
  void sizing();
  void reading();

 private:
  bool decoded() const { return FRSTAT() == 0; }
  void error() { ctx_.count_error(); }
  // Ends the thruster: `skip` passes over the group's remaining cards first.
  bool fail(std::int32_t label, bool skip) {
    // Returns false so that a card function can report and stop in one return statement. It does
    // not count the error.
    if (skip) FRSKIP(0);
    ERRMES("RETHR", label, lpu_, ctx_.nerr);
    return false;
  }
  // A decoding error: one error, skip.
  bool undecoded(std::int32_t label) {
    // Also used for values that decode but are refused, wherever the remaining cards are to be
    // passed over.
    error();
    return fail(label, true);
  }
  // A value check: the message and one error when it fails.
  bool refused(bool fails, std::string_view text) {
    // Leaves the decision to stop to the caller: limits() follows it with fail(), while losses()
    // lets a negative coefficient go by after counting it.
    if (!fails) return false;
    message(lpu_, {text});
    error();
    return true;
  }
  bool card1();
  bool position_cards();
  bool limits();
  bool coefficients();
  bool table(std::int32_t first, std::int32_t n, std::string_view kind);
  bool losses();
  bool directions();
  bool last_card();

  PositioningCall& c_;
  ReaderContext& ctx_;
  const std::int32_t lpu_;
  const bool show_;
  layout::RecordOf<kt::kLayout, std::int32_t> k_;
  layout::RecordOf<rt::kLayout, float> r_;
  // The record's words by position, for the tables behind the fixed words.
  View1<float> tables() const { return r_.words(); }
  std::int32_t type_ = 0, ehla_ = 0, itmod_ = 0, nkfwd_ = 0, nkrev_ = 0, iloss_ = 0;
  std::int32_t nspls_ = 0, ndir_ = 0;
};

// Sizing pass: the counts that size the record, checked as the reading pass checks them.
void Thruster2Read::sizing() {
  // Passes over n cards; false when the file ends first (a table longer than the file).
  const auto passed = [](std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) {
      FRCARD();
      // Without this test a count larger than the file would keep asking for cards after the end.
      if (FREOF()) return false;
    }
    return true;
  };
  FRCARD();
  FixedText id(8);
  // The name is decoded only to reach the numbers after it. It is registered in card1(), since
  // registering it here would make the reading pass find it as a duplicate.
  DECC1(id, 8);
  FRINT2(type_, ehla_);
  if (!decoded()) {
    undecoded(100);
    return;
  }
  // The name card comes first if the flag is 1. Then follow position, diameter, limits and
  // reduction factors, four cards, with the azimuth card as a fifth for types 4 and 5.
  if ((ehla_ == 1 && !passed(1)) || !passed(turnable(type_) ? 5 : 4)) {
    undecoded(100);
    return;
  }
  FRCARD();
  FRINT1(itmod_);
  if (!decoded() || itmod_ < 0 || itmod_ > 2) {
    PRIINT("THRUST COMPUTATION MODEL", "ITMOD", itmod_, 1, "", lpu_);
    undecoded(800);
    return;
  }
  // Model 0 has a single card with the pitch ratio in place of tables.
  if (itmod_ == 0 && !passed(1)) {
    undecoded(800);
    return;
  }
  // The model number is also the number of tables: 1 reads one, 2 reads a forward and then a
  // reverse one. Each is a count card followed by that many rows.
  for (std::int32_t t = 1; t <= itmod_; ++t) {
    FRCARD();
    std::int32_t n = 0;
    FRINT1(n);
    if (!decoded() || n < 1) {
      PRIINT("LENGTH OF THRUST TABLE", t == 1 ? "NKFWD" : "NKREV", n, 1, "", lpu_);
      undecoded(900);
      return;
    }
    (t == 1 ? nkfwd_ : nkrev_) = n;
    // A table cut off by the end of the file is reported as a wrong length.
    if (!passed(n)) {
      PRIINT("LENGTH OF THRUST TABLE", t == 1 ? "NKFWD" : "NKREV", n, 1, "", lpu_);
      undecoded(900);
      return;
    }
  }
  FRCARD();
  FRINT1(iloss_);
  if (!decoded() || (iloss_ != 0 && iloss_ != 1)) {
    PRIINT("ILOSS MUST BE EQUAL TO 0 OR 1", "ILOSS", iloss_, 1, "", lpu_);
    undecoded(1000);
    return;
  }
  if (iloss_ == 1) {
    FRCARD();
    FRINT1(nspls_);
    if (!decoded() || nspls_ < 1) {
      PRIINT("LENGTH OF LOSS TABLE", "NSPLS", nspls_, 1, "", lpu_);
      undecoded(1000);
      return;
    }
    // The loss table takes two cards whatever its length, one for each column.
    if (!passed(2)) {
      undecoded(1000);
      return;
    }
  }
  // The reading pass reads the direction card of every type, but only types 4 and 5 have room
  // for a table: a table for another type would be written over the next record.
  FRCARD();
  FRINT1(ndir_);
  // This also refuses a positive count for a type that cannot turn, so no such thruster gets past
  // sizing.
  if (!decoded() || ndir_ < 0 || (!turnable(type_) && ndir_ > 0)) {
    PRIINT("NUMBER OF DIRECTIONS", "NDIR", ndir_, 1, "", lpu_);
    undecoded(1100);
    return;
  }
  c_.nik = kt::kWords;
  // The length follows from the four counts just read. reading() works it out again from its own
  // counts, so both passes must accept the same cards.
  c_.nir = rt::words(nkfwd_, nkrev_, ndir_, nspls_);
  c_.status = 1;
  FRSKIP(0);
}

// Registers the name, reads type and flag, and opens the records. The views must be set here, as
// all later cards write through them.
bool Thruster2Read::card1() {
  FRCARD();
  FixedText id(8);
  DECC1(id, 8);
  if (!decoded()) return undecoded(100);
  // Tested before ADD_ID, which would otherwise make the name exist. A duplicate sets nerr
  // straight to -999, where ordinary errors are counted one by one.
  if (CHID_EXISTS(id.str(), ORVA_NAMESPACE::kThrusters)) {
    message(lpu_, {" *** ERROR ***  MULTIPLE USE OF THRUSTER NAME : " + id.str()}, 2);
    ctx_.nerr = -999;
    return fail(100, false);
  }
  std::int32_t number = 0, status = 0;
  ADD_ID(id.str(), number, ORVA_NAMESPACE::kThrusters, status);
  if (status != 0) {
    ctx_.nerr = -999;
    return fail(100, false);
  }
  if (show_) {
    PRILFD(2, lpu_);
    write_line(lpu_, "     THRUSTER IDENTIFIER . . . . . . . . - CTHRST  = " + id.str());
  }
  FRINT1(type_);
  if (!decoded()) return undecoded(100);
  // Left out of sizing(), so that a thruster is not counted in both passes.
  c_.thruster_dofs += type_ <= 3 ? 1 : 2;
  if (show_) PRIINT("THRUSTER TYPE", "ITRTYP", type_, 0, type_text(type_), lpu_);
  ehla_ = 0;
  FRINT1(ehla_);
  if (!decoded()) return undecoded(100);
  if (ehla_ != 0 && ehla_ != 1) {
    message(lpu_, {" *** ERROR, EHLA IS NOT VALID"});
    error();
    return fail(100, false);
  }
  // The records as the sizing pass reserved them.
  status = 0;
  k_ = layout::record_view(kt::kLayout, c_.ints.subview(1, kt::kWords, status));
  // The real view covers all the reserved space, because the table counts are still unknown at
  // card 1. Only the fixed words are checked here; each table checks its own end before writing.
  r_ = layout::record_view(rt::kLayout, c_.reals);
  if (status != 0 || r_.size() < rt::kFixedWords) {
    error();
    return fail(100, true);
  }
  // The record holds the number ADD_ID gave for the name, not the text.
  k_(kt::kName) = number;
  // In this format the name card follows card 1, not the position card. An unreadable name is
  // counted and reading continues; end of file stops it.
  if (read_thruster_hla_name(c_, ehla_, show_) == -999) {
    ctx_.nerr = -999;
    return fail(150, false);
  }
  return true;
}

// Cards 3 and 4: position, diameter, initial thrust and direction.
bool Thruster2Read::position_cards() {
  FRCARD();
  float x = 0, y = 0, z = 0;
  FRREA3(x, y, z);
  bool bad = !decoded();
  // The values are shown at any print amount when the card fails to decode.
  if (show_ || bad) {
    PRILFD(1, lpu_);
    PRIREA("X-COORDINATE", "XTHR", x, 0, "(L)", lpu_);
    PRIREA("Y-COORDINATE", "YTHR", y, 0, "(L)", lpu_);
    PRIREA("Z-COORDINATE", "ZTHR", z, 0, "(L)", lpu_);
  }
  if (bad) return undecoded(200);
  r_.at(rt::XTHR, 0) = x;
  r_.at(rt::XTHR, 1) = y;
  r_.at(rt::XTHR, 2) = z;
  FRCARD();
  float diam = 0, thrust = 0, dir = 0;
  FRREA3(diam, thrust, dir);
  bad = !decoded();
  if (show_ || bad) {
    PRILFD(1, lpu_);
    PRIREA("THRUSTER DIAMETER", "DIAM", diam, 0, "(L)", lpu_);
    PRIREA("INITIAL THRUST", "THRUST", thrust, 0, "(F)", lpu_);
    PRIREA(type_ < 4 ? "THRUSTER FORCE DIRECTION" : "INITIAL FORCE DIRECTION", "DIRTHR", dir, 0,
           "(DEG)", lpu_);
  }
  if (bad) return undecoded(250);
  // Reported whatever the print amount; reading goes on.
  if (diam < 0.01f) {
    message(lpu_,
            {"     *** ERROR ***", Line().x(5).a("Too small thruster diam.").f(diam, 10, 2).str()});
    error();
  }
  // Stored even when too small; the error already counted is what marks the input as bad.
  r_(rt::DIAM) = diam;
  r_(rt::THRUST) = thrust;
  r_(rt::DIRTHR) = RAD(dir);
  return true;
}

// Cards 5 and 6: thrust limits, time constants and, for turnable thrusters, the azimuth ones.
bool Thruster2Read::limits() {
  FRCARD();
  float fmin = 0, fmax = 0;
  FRREA2(fmin, fmax);
  if (!decoded()) return undecoded(300);
  if (show_) {
    PRILFD(1, lpu_);
    PRIREA("MINIMUM THRUST", "FMIN", fmin, 0, "(F)", lpu_);
    PRIREA("MAXIMUM THRUST", "FMAX", fmax, 0, "(F)", lpu_);
  }
  // The tests are chained, so a card gives one message and one error at most. Fixed thrusters may
  // have a negative minimum, such as -10 to 100; types from 4 up may not.
  if (refused(type_ >= 4 && fmax < 0, " *** ERROR, FMAX CANNOT BE NEGATIVE") ||
      refused(type_ <= 6 && fmax <= fmin, " *** ERROR, FMIN MUST BE SMALLER THAN FMAX") ||
      refused(type_ >= 4 && fmin < 0, " *** ERROR, FMIN CANNOT BE NEGATIVE")) {
    return fail(300, false);
  }
  r_(rt::FMIN) = fmin;
  r_(rt::FMAX) = fmax;
  float trise = 10, tcthr = 1;
  // Continues on the limits card, as the third and fourth numbers.
  FRREA2(trise, tcthr);
  if (!decoded()) return undecoded(300);
  if (show_) {
    PRIREA("RISING TIME 10%-90% THRUST", "TRISE", trise, trise < 0 ? 1 : 0, "(T)", lpu_);
    PRIREA("THRUSTER FORCE TIME CONSTANT", "TCTHR", tcthr, tcthr < 0 ? 1 : 0, "(T)", lpu_);
  }
  if (refused(trise < 0, " *** ERROR, TRISE CANNOT BE NEGATIVE") ||
      refused(tcthr < 0, " *** ERROR, TCTHR CANNOT BE NEGATIVE")) {
    return fail(300, false);
  }
  r_(rt::TRISE) = trise;
  r_(rt::TCTHR) = tcthr;
  // Cleared for every type, so a thruster that cannot turn, which leaves just below without
  // reading the azimuth card, stores zeros.
  r_(rt::TCAZ) = 0;
  r_(rt::ANGVMAX) = 0;
  if (!turnable(type_)) return true;
  FRCARD();
  float angvmax = 12, tcaz = 1;
  FRREA2(angvmax, tcaz);
  if (!decoded()) return undecoded(350);
  PRILFD(1, lpu_);
  if (show_) {
    PRIREA("MAX REVOLVING SPEED", "ANGVMA", angvmax, angvmax < 0 ? 1 : 0, "(DEG/T)", lpu_);
    PRIREA("AZIMUTH ANGLE TIME CONSTANT", "TCAZ", tcaz, tcaz < 0 ? 1 : 0, "(T)", lpu_);
  }
  if (refused(angvmax < 0, " *** ERROR, ANGVMAX CANNOT BE NEGATIVE") ||
      refused(tcaz < 0, " *** ERROR, TCAZ CANNOT BE NEGATIVE")) {
    return fail(350, false);
  }
  // Entered in degrees per time unit and stored in radians.
  r_(rt::ANGVMAX) = RAD(angvmax);
  r_(rt::TCAZ) = tcaz;
  return true;
}

// Cards 7 to 9: reduction factors, the thrust computation model and its pitch ratio or tables.
bool Thruster2Read::coefficients() {
  FRCARD();
  float f[4] = {1, 1, 1, 1};
  FRREA4(f[0], f[1], f[2], f[3]);
  if (!decoded()) return undecoded(400);
  if (show_) {
    PRILFD(1, lpu_);
    PRIREA("THRUST REDUCTION FACTOR (FORWARD)", "CTFWD", f[0], 0, "", lpu_);
    PRIREA("TORQUE REDUCTION FACTOR (FORWARD)", "CQFWD", f[1], 0, "", lpu_);
    PRIREA("THRUST REDUCTION FACTOR (REVERSE)", "CTREV", f[2], 0, "", lpu_);
    PRIREA("TORQUE REDUCTION FACTOR (REVERSE)", "CQREV", f[3], 0, "", lpu_);
  }
  // The view numbers the array from 1, hence i + 1. The four factors go into consecutive words
  // beginning at CTFWD.
  for (std::int32_t i = 0; i < 4; ++i) r_.at(rt::CTFWD, i) = View1{std::span(f)}(i + 1);
  FRCARD();
  itmod_ = 0;
  FRINT1(itmod_);
  if (!decoded()) return undecoded(450);
  // A negative model is no model either.
  const bool bad = itmod_ < 0 || itmod_ > 2;
  if (bad) message(lpu_, {" *** ERROR, ITMOD SHOULD BE EQUAL TO 0, 1 OR 2"});
  if (show_ || bad) {
    PRILFD(1, lpu_);
    PRIINT("THRUST COMPUTATION MODEL", "ITMOD", itmod_, bad ? 1 : 0, "", lpu_);
  }
  // Adds the error and passes over the rest of the group, as the message above only prints.
  if (bad) return undecoded(450);
  // With model 0 both counts stay zero, so the next table starts directly behind the fixed words.
  nkfwd_ = nkrev_ = 0;
  if (itmod_ == 0) {
    FRCARD();
    float pdrat = 0;
    FRREA1(pdrat);
    if (!decoded()) return undecoded(500);
    if (show_) PRIREA("PITCH TO DIAMETER RATIO", "PDRAT", pdrat, 0, "", lpu_);
    r_(rt::PDRAT) = pdrat;
    return true;
  }
  for (std::int32_t t = 1; t <= itmod_; ++t) {
    FRCARD();
    std::int32_t n = 0;
    FRINT1(n);
    if (!decoded() || n < 1) return undecoded(550);
    (t == 1 ? nkfwd_ : nkrev_) = n;
    // The reverse table follows the three forward columns, so nkfwd_ must be set before the second
    // turn. With 5 forward rows it starts 15 words further on.
    const std::int32_t first = rt::kFixedWords + (t == 1 ? 0 : 3 * nkfwd_);
    if (!table(first, n, itmod_ == 1 ? "" : (t == 1 ? "FORWARD" : "REVERSE"))) return false;
  }
  return true;
}

// n rows of J, KT, KQ into three columns from word first + 1.
bool Thruster2Read::table(std::int32_t first, std::int32_t n, std::string_view kind) {
  // Tested before the first write, so a table that does not fit the reserved record leaves the
  // words behind it alone.
  if (first + 3 * n > r_.size()) return undecoded(550);
  if (show_) {
    PRILFD(2, lpu_);
    PRITEX("----------THRUST/TORQUE TABLE----------", lpu_);
    if (!kind.empty()) PRITEX("-------------(" + std::string(kind) + ")-----------------", lpu_);
    PRILFD(1, lpu_);
    PRITEX(" J              KT            KQ        ", lpu_);
    PRILFD(1, lpu_);
  }
  for (std::int32_t j = 1; j <= n; ++j) {
    FRCARD();
    // Inside this loop kt is a number from the card and hides the namespace alias of the same
    // name.
    float a = 0, kt = 0, kq = 0;
    FRREA3(a, kt, kq);
    if (!decoded()) return undecoded(550);
    if (show_) write_line(lpu_, Line().x(5).e(a, 10, 4).x(4).e(kt, 10, 4).x(4).e(kq, 10, 4).str());
    // The table is stored by column, not by row. With n = 4, J takes words first + 1 to first + 4,
    // KT the next four and KQ the last four.
    tables()(first + j) = a;
    tables()(first + n + j) = kt;
    tables()(first + 2 * n + j) = kq;
  }
  return true;
}

// Cards 10 and 11: the surface proximity loss table.
bool Thruster2Read::losses() {
  // Reads the option and, when it is 1, a length and two cards of values: the Z/D column first,
  // then the coefficients. The values go into the record as they are read and are checked from
  // there.
  FRCARD();
  iloss_ = 0;
  FRINT1(iloss_);
  if (!decoded()) return undecoded(600);
  const bool bad = iloss_ < 0 || iloss_ > 1;
  if (bad) message(lpu_, {" *** ERROR, ILOSS SHOULD BE EQUAL TO 0 OR 1"});
  if (show_ || bad) {
    PRILFD(2, lpu_);
    PRIINT("OPTION FOR SURFACE PROXIMITY LOSS", "ILOSS", iloss_, bad ? 1 : 0, "", lpu_);
  }
  if (bad) return undecoded(600);
  nspls_ = 0;
  if (iloss_ == 0) return true;
  FRCARD();
  FRINT1(nspls_);
  if (!decoded() || nspls_ < 1) return undecoded(650);
  // The loss table lies behind both thrust tables, and this needs the counts left by
  // coefficients().
  const std::int32_t s = rt::kFixedWords + 3 * (nkfwd_ + nkrev_);
  if (s + 2 * nspls_ > r_.size()) return undecoded(650);
  for (std::int32_t column = 0; column < 2; ++column) {
    FRCARD();
    // All values of a column stand on one card and are taken one at a time. Decoding is tested
    // once, after the last.
    for (std::int32_t j = 1; j <= nspls_; ++j) {
      float v = 0;
      FRREA1(v);
      tables()(s + column * nspls_ + j) = v;
    }
    if (!decoded()) return undecoded(650);
  }
  // Monotonic: every difference has the first one's sign, a zero difference counting as rising.
  bool monotonic = true;
  // Two values are always in order. For 0, 1, 0.5 the first step rises and the second falls, so
  // the table is refused. A level step fails only in a falling table: 3, 2, 2 is refused but 2, 2,
  // 3 passes.
  if (nspls_ > 2) {
    const bool rising = tables()(s + 2) - tables()(s + 1) >= 0;
    for (std::int32_t j = 2; j <= nspls_; ++j) {
      if ((tables()(s + j) - tables()(s + j - 1) >= 0) != rising) monotonic = false;
    }
  }
  if (refused(!monotonic, " *** ERROR, ZD ARRAY SHOULD BE MONOTONIC")) return fail(650, true);
  bool negative = false;
  // Any number of negative coefficients makes one error.
  for (std::int32_t j = 1; j <= nspls_; ++j) negative = negative || tables()(s + nspls_ + j) < 0;
  // The result is not used: the error is counted, the table is still echoed and the next card is
  // read.
  refused(negative, " *** ERROR, CSPL CANNOT BE NEGATIVE");
  if (show_) {
    PRILFD(2, lpu_);
    PRITEX("------SURFACE PROXIMITY LOSS TABLE-----", lpu_);
    PRITEX("---------------------------------------", lpu_);
    PRILFD(1, lpu_);
    PRITEX(" Z/D           CSPL", lpu_);
    PRILFD(1, lpu_);
    for (std::int32_t j = 1; j <= nspls_; ++j) {
      write_line(
          lpu_,
          Line().x(5).e(tables()(s + j), 10, 4).x(4).e(tables()(s + nspls_ + j), 10, 4).str());
    }
  }
  return true;
}

// Card 12: the direction-dependent efficiency.
bool Thruster2Read::directions() {
  FRCARD();
  ndir_ = 0;
  FRINT1(ndir_);
  if (!decoded()) return undecoded(700);
  const bool bad = ndir_ < 0;
  if (bad) message(lpu_, {" *** ERROR, NDIR CANNOT BE NEGATIVE"});
  if (show_ || bad) {
    PRILFD(2, lpu_);
    PRIINT("NUMBER OF DIRECTIONS", "NDIR", ndir_, bad ? 1 : 0, "", lpu_);
  }
  if (bad) {
    error();
    return undecoded(700);
  }
  // The direction table comes last. With 4 forward rows, 3 reverse rows and 2 loss values it
  // starts 21 + 4 = 25 words behind the fixed ones.
  const std::int32_t d = rt::kFixedWords + 3 * (nkfwd_ + nkrev_) + 2 * nspls_;
  // The space was set by the sizing pass, so the count is held against it before any row is
  // written.
  if (d + 3 * ndir_ > r_.size()) return undecoded(700);
  if (show_ && ndir_ > 0) print_direction_table_heading(lpu_);
  for (std::int32_t i = 1; i <= ndir_; ++i) {
    FRCARD();
    float dir = 0, tfact = 1, dev = 0;
    FRREA3(dir, tfact, dev);
    if (!decoded()) return undecoded(750);
    if (show_) {
      write_line(lpu_, Line().x(4).e(dir, 11, 4).x(3).e(tfact, 11, 4).x(3).e(dev, 11, 4).str());
    }
    tables()(d + i) = RAD(dir);
    tables()(d + ndir_ + i) = tfact;
    // Unlike the first format, this one accepts a deviation other than zero.
    tables()(d + 2 * ndir_ + i) = RAD(dev);
    // The row is already stored, so neighbours are compared in radians. Equal directions are
    // refused, and the factor is tested only when the order is right.
    if (refused(i > 1 && tables()(d + i) <= tables()(d + i - 1),
                " *** ERROR, DIRECTIONS SHOULD  BE INCREASING") ||
        refused(tfact <= 0 || tfact > 1, " *** ERROR, TFACT SHOULD BE >0 AND <=1")) {
      return fail(750, false);
    }
  }
  return true;
}

// The failure time is on the same card as the flag and is read only when the flag is 1; otherwise
// zero is stored.
bool Thruster2Read::last_card() {
  FRCARD();
  std::int32_t ifmoth = 0;
  FRINT1(ifmoth);
  if (!decoded()) return undecoded(800);
  const bool bad = ifmoth != 0 && ifmoth != 1;
  if (show_ || bad) {
    PRILFD(1, lpu_);
    PRIINT("FAILURE MODE FLAG", "IFMOTH", ifmoth, bad ? 1 : 0,
           ifmoth == 1 ? "ENABLED" : "NO FAILURE", lpu_);
  }
  if (bad) {
    error();
    return undecoded(800);
  }
  float ftime = 0;
  if (ifmoth == 1) {
    FRREA1(ftime);
    if (!decoded()) return undecoded(800);
    if (show_) PRIREA("TIME FOR FAILURE", "FTIME", ftime, 0, "(T)", lpu_);
  }
  r_(rt::FTIME) = ftime;
  k_(kt::IFMOTH) = ifmoth;
  return true;
}

void Thruster2Read::reading() {
  PRILFD(2, lpu_);
  PRITEX("===================", lpu_);
  PRITEX("== THRUSTER DATA ==", lpu_);
  PRITEX("===================", lpu_);
  // Stops at the first function that returns false, with the status still -1 from RETHR2. The
  // order is fixed by the cards and by the table offsets, which build on earlier counts.
  if (!card1() || !position_cards() || !limits() || !coefficients() || !losses() ||
      !directions() || !last_card()) {
    return;
  }
  // The demanded thrust and direction and the propeller speed start at zero.
  r_.at(sysdb::rthr::kDemand2, 0) = 0;
  r_.at(sysdb::rthr::kDemand2, 1) = 0;
  r_(rt::RPS) = 0;
  // Most integer words are written only now, when every card has been accepted; the name number
  // and failure flag are already in place.
  k_(kt::ITRTYP) = type_;
  k_(kt::kActive) = 1;
  k_(kt::ITMOD) = itmod_;
  k_(kt::NDIR) = ndir_;
  k_(kt::ILOSS) = iloss_;
  k_(kt::EHLA) = ehla_;
  k_(kt::NSPLS) = nspls_;
  k_(kt::NKFWD) = nkfwd_;
  k_(kt::NKREV) = nkrev_;
  // Stored with the counts so that the start of the tables can be found from the record itself.
  k_(kt::kFixedReals) = rt::kFixedWords;
  c_.nik = kt::kWords;
  c_.nir = rt::words(nkfwd_, nkrev_, ndir_, nspls_);
  c_.status = 1;
  // Fetches the card after the group, as the first format does.
  FRCARD();
}

}  // namespace

void RETHR2(PositioningCall& call) {
  // Set before either pass, so each early return means the thruster is not stored.
  call.status = -1;
  Thruster2Read read(call);
  if (call.body.ctx.scan == 1) {
    read.sizing();
  } else {
    read.reading();
  }
}

}  // namespace orva
