/*
 * Reads one time dependent mass sub-group, a point mass, a tank with geometry or a ballast tank
 * system, in two passes over the same cards. The sizing pass checks the type and the counts and
 * returns the words the real record needs; the reading pass checks the values, prints them and
 * fills the integer and real records. A ballast system goes into the body's force model instead
 * and needs no real words. Input errors lower a status shared with the caller, which the common
 * way out reports before it passes over the rest of the cards. Working values live in module state
 * between calls, so the sizing calls must come before the reading calls.
 */
#include "sysdesc/time_dependent_mass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/constants.h"
#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/module_state.h"
#include "base/units.h"
#include "base/views.h"
#include "bodysystem/body_system.h"
#include "bodysystem/compartment_system.h"
#include "cards/card_reader.h"
#include "dialogue/text_helpers.h"
#include "geometry/exception_list.h"
#include "numerics/matrix_products.h"
#include "records/print_helpers.h"
#include "runadmin/card_helpers.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "tanks/tank_entry.h"

namespace orva {
namespace {

namespace kt = sysdb::ktdm;
namespace rt = sysdb::rtdm;
using RtdmRecord = layout::RecordOf<rt::kLayout, double>;

constexpr std::int32_t kNameChars = 120;
constexpr std::int32_t kLineChars = 60;
constexpr std::int32_t kItemChars = 256;
// Both passes hold NPORT to 1 up to this limit; changing the range in one place changes it for
// both.
constexpr std::int32_t kMaxPortions = 5;

// What the reader keeps between calls: the tanks numbered so far in the reading pass and the
// working values, which an absent item leaves as the previous sub-group had them.
struct TdmState {
  std::int32_t tanks = 0;
  // Number of the step reached, handed to ERRMES with the status so that a report can be traced to
  // its place in the code.
  std::int32_t label = 0;
  std::int32_t nttdm = 0, ihla = 0, nport = 0;
  float x = 0, y = 0, z = 0, initial = 0, maximum = 0, minimum = 0, rate_max = 0, rate_min = 0;
  float densl = 0;
  std::array<float, 3> uvz{}, uvx{};
};
// Declared ahead because the two functions need each other: tdm_state hands the reset to
// module_instance, and the reset assigns through tdm_state.
void reset_tdm_state();
TdmState& tdm_state() { return module_instance<TdmState>(reset_tdm_state); }
void reset_tdm_state() { tdm_state() = TdmState{}; }

void line(std::string_view text, std::int32_t lpu) { write_line(lpu, "     " + std::string(text)); }

// The two-line form of an error: the mark, then the text and the value.
void value_error(std::string_view text, double value, std::int32_t lpu) {
  // Prints and leaves the status alone, so a caller that refuses the value must also call refuse.
  PRILFD(1, lpu);
  line("*** ERROR ***", lpu);
  PRILFD(1, lpu);
  write_line(lpu, "     " + fmt_a(text, 40) + " Value =" + fmt_g(value, 15, 7));
}

// A refused word or vector: the mark and one line, between blank lines.
void marked_error(std::string_view text, std::int32_t lpu) {
  PRILFD(1, lpu);
  line("*** ERROR ***", lpu);
  line(text, lpu);
  PRILFD(1, lpu);
}

std::string vector_text(const std::array<float, 3>& v) {
  return "Illegal vector : " + fmt_g(v[0], 15, 6) + fmt_g(v[1], 15, 6) + fmt_g(v[2], 15, 6);
}

// The word keeps four characters with blanks at the end, which is why a box is compared with "BOX
// " and not "BOX". Upper case is forced, so the cards may use either case.
std::string word_of_card() {
  std::string word(4, ' ');
  DECC1(word, 4);
  BIGCHR(word);
  return word;
}

// Lives for one RETDM call. The counts and the status are references to the caller's variables, so
// they change there at once, and s_ refers to the state that outlasts the object.
class TdmRead {
 public:
  TdmRead(std::int32_t ibdy, std::span<std::int32_t> ktdm, std::span<double> rtdm,
          std::int32_t& nwords, std::int32_t& ntanks, std::int32_t& iball, std::int32_t& maxpor,
          float rhow, std::int32_t ifile, std::int32_t lpu, std::int32_t& ierr)
      : ibdy_(ibdy),
        ktdm_(ktdm),
        rtdm_(rtdm),
        nwords_(nwords),
        ntanks_(ntanks),
        iball_(iball),
        maxpor_(maxpor),
        rhow_(rhow),
        ifile_(ifile),
        lpu_(lpu),
        ierr_(ierr),
        s_(tdm_state()) {}

  void sizing();
  void reading();

 private:
  bool echo() const { return ifile_ > 1; }
  void skip() {
    FRSKIP(0);
    // Tells leave that the cards are already passed over; a second skip would run on into what
    // follows the sub-group.
    skipped_ = true;
  }
  // One input error; the sub-group ends.
  bool refuse(std::int32_t label) {
    // Errors accumulate in the status: starting from 0, three refusals give -3, while -999 is
    // assigned directly for errors that end the reading. The constant false lets a caller refuse
    // and return in one statement.
    s_.label = label;
    --ierr_;
    return false;
  }
  // Checks the items decoded so far with FRSTAT and counts a bad one under the given label. It has
  // to follow the decoding calls and come before their values are used.
  bool card_ok(std::int32_t label) {
    if (FRSTAT() == 0) return true;
    return refuse(label);
  }
  // The common way out: a negative status is reported and its cards passed over.
  void leave() {
    if (ierr_ >= 0) return;
    ERRMES("RETDM", s_.label, lpu_, ierr_);
    if (!skipped_) skip();
  }

  void sizing_ballast();
  bool reading_mass(std::int32_t type);
  bool bounds(bool tank);
  bool tank_card();
  bool portion(std::int32_t k, RtdmRecord r);
  bool table(bool tank, RtdmRecord r);
  // Ballast tank system; false after a fatal error that returns at once.
  bool ballast();
  bool ballast_tank(KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM& system, std::int32_t i);
  // The mark must be taken just before the library calls, so that exceptions raised earlier are
  // not charged to this sub-group.
  void count_library_errors(std::int32_t before) {
    ierr_ -= EXCEPTION_MOD::take_new_exceptions(before);
  }

  std::int32_t ibdy_;
  std::span<std::int32_t> ktdm_;
  std::span<double> rtdm_;
  std::int32_t& nwords_;
  std::int32_t& ntanks_;
  std::int32_t& iball_;
  std::int32_t& maxpor_;
  float rhow_;
  std::int32_t ifile_, lpu_;
  std::int32_t& ierr_;
  TdmState& s_;
  bool skipped_ = false;
};

// --- Sizing pass ---------------------------------------------------------------------------

void TdmRead::sizing() {
  s_.label = 100;
  // Restarts the tank numbers. A sizing call made between two reading calls would therefore give
  // two tanks the same number.
  s_.tanks = 0;
  iball_ = 0;
  nwords_ = 0;
  FRCARD();
  const std::string word = word_of_card();
  if (word == "BALL") {
    iball_ = 1;
    sizing_ballast();
    return;
  }
  if (word != "POIN" && word != "TANK") {
    // The cards are passed over before the message, so the leave below just reports.
    skip();
    marked_error("Illegal input. CTDMTY = " + word, lpu_);
    refuse(210);
    leave();
    return;
  }
  // Cleared so that a count missing from the card is caught by the test for a positive value,
  // instead of passing with the count of the sub-group before.
  s_.nttdm = 0;
  FRINT2(s_.nttdm, s_.ihla);
  const auto skip_group = [&]() {
    skip();
    if (s_.ihla == 1) FRSKIP(0);
  };
  if (FRSTAT() != 0) {
    PRILFD(1, lpu_);
    line("*** ERROR, Input to TIME DEPEndent MASS has changed", lpu_);
    line("Mass POINT or TANK with geometry can be specified", lpu_);
    refuse(100);
    skip_group();
    leave();
    return;
  }
  if (s_.nttdm < 1) {
    PRILFD(1, lpu_);
    line("*** ERROR, Input to TIME DEPEndent MASS", lpu_);
    line("NTTDM must be positive", lpu_);
    refuse(150);
    skip_group();
    leave();
    return;
  }
  if (s_.ihla == 1 && s_.nttdm != 1) {
    PRILFD(1, lpu_);
    line("NTTDM must be 1 for IHLA=1", lpu_);
    // The result is not used: sizing goes on to the end of the sub-group, and the leave at the end
    // reports the lowered status.
    refuse(100);
  }
  // With IHLA 1 a name card stands between the count card and the mass card; it is stepped over
  // here and read in the reading pass.
  if (s_.ihla == 1) FRCARD();
  s_.label = 200;
  if (word == "POIN") {
    nwords_ = static_cast<std::int32_t>(rt::point_mass_words(s_.nttdm));
  } else {
    // The first step reaches the card with position and volumes, the second the tank card, whose
    // first item is NPORT.
    FRCARD();
    FRCARD();
    std::int32_t nport = 0;
    FRINT1(nport);
    if (FRSTAT() != 0) {
      refuse(200);
    } else if (nport < 1 || nport > kMaxPortions) {
      // Refused here as in the reading pass, so no record is laid out with a negative length.
      value_error("Illegal value of NPORT", nport, lpu_);
      refuse(200);
    } else {
      nwords_ = static_cast<std::int32_t>(rt::tank_words(s_.nttdm, nport));
    }
  }
  // Done on success as well, since the portion and time cards have not been looked at. It also
  // keeps leave from skipping again.
  skip();
  leave();
}

// Moves past a ballast system by counting cards, without storing anything; NWORDS stays 0.
void TdmRead::sizing_ballast() {
  FRCARD();
  std::int32_t ntan = 0;
  FRINT1(ntan);
  if (FRSTAT() == 0) {
    // A tank takes twelve cards, so three tanks take 36, and the number must agree with what
    // ballast_tank reads. The product is formed in 64 bits so that a huge count cannot overflow,
    // and the end of the file stops the loop.
    for (std::int64_t k = 0; k < 12LL * std::max(ntan, 0) && !FREOF(); ++k) FRCARD();
    FRCARD();
    // A flag of 1 means that one more card follows, with the file name of the ballast procedure.
    std::int32_t flag = 0;
    FRINT1(flag);
    if (FRSTAT() == 0 && flag == 1) FRCARD();
  }
  // Errors of these cards are counted when the reading pass meets them.
  FRSKIP(0);
}

// --- Reading pass --------------------------------------------------------------------------

void TdmRead::reading() {
  nwords_ = 0;
  PRILFD(2, lpu_);
  PRITEX("=========================", lpu_);
  PRITEX("== TIME DEPENDENT MASS ==", lpu_);
  PRITEX("=========================", lpu_);
  FRCARD();
  const std::string word = word_of_card();
  // Any word other than POIN and TANK is taken as a ballast system. That relies on the sizing pass
  // having refused everything but BALL beside these two.
  const std::int32_t type = word == "POIN"   ? kt::kPointMass
                            : word == "TANK" ? kt::kTank
                                             : kt::kBallast;
  const auto k = layout::record_view(kt::kLayout, View1<std::int32_t>(ktdm_));
  k(kt::kType) = type;
  s_.ihla = 0;
  FRINT2(s_.nttdm, s_.ihla);
  if (FRSTAT() != 0) {
    --ierr_;
    skip();
    if (s_.ihla == 1) FRSKIP(0);
    leave();
    return;
  }
  if (type == kt::kBallast) {
    if (ballast()) leave();
    return;
  }
  // The result is not needed here, because leave decides by the status.
  reading_mass(type);
  leave();
}

// Takes the cards in their fixed order: the optional name, the mass card, the tank card, the
// portions and the time table. The real record is laid out only after the tank card, as its length
// depends on NPORT. A false return leaves the remaining cards to leave.
bool TdmRead::reading_mass(std::int32_t type) {
  const bool tank = type == kt::kTank;
  const auto k = layout::record_view(kt::kLayout, View1<std::int32_t>(ktdm_));
  if (echo()) {
    PRILFD(1, lpu_);
    line(std::string("TDM TYPE    : ") +
             (tank ? "TANK with geometry      " : "POINt mass              "),
         lpu_);
    PRIINT("Number of time values", "NTTDM", s_.nttdm, 0, "", lpu_);
    if (s_.ihla == 1) {
      PRILFD(1, lpu_);
      PRIINT("HLA EXPORT FLAG FOR TIME DEP. MASS", "IHLA", s_.ihla, 0, "", lpu_);
      PRILFD(1, lpu_);
    }
  }
  k(kt::NTTDM) = s_.nttdm;
  k(kt::IHLA) = s_.ihla;
  if (s_.ihla == 1) {
    s_.label = 310;
    std::string name;
    std::int32_t status = 0;
    READTX(name, kNameChars, lpu_, status);
    // A status of -999 from the text reader ends the reading; any other error is counted and the
    // sub-group goes on, so that further errors can show up in the same run.
    if (status == -999) {
      ierr_ = -999;
      return false;
    }
    if (status != 0) --ierr_;
    if (echo()) {
      PRITEX("HLA TIME DEP. MASS - CTDMHLA:", lpu_);
      PRITEX(name, lpu_);
      PRILFD(1, lpu_);
    }
    std::int32_t id = 0;
    ADD_ID(name, id, ORVA_NAMESPACE::kCosimulationNames, status);
    if (status != 0) {
      s_.label = 320;
      ierr_ = -999;
      return false;
    }
    // The record keeps the number of the name in the name list, not its text.
    k(kt::kHlaName) = id;
  }

  // These items may be left out of the card. Without the reset an absent one would keep the value
  // of the sub-group before; now it counts as zero.
  s_.minimum = 0.0f;
  s_.rate_max = 0.0f;
  s_.rate_min = 0.0f;
  FRCARD();
  FRREA6(s_.x, s_.y, s_.z, s_.initial, s_.maximum, s_.minimum);
  if (!card_ok(400)) return false;
  if (s_.ihla == 1) {
    // There is no step to a new card here: the two rates follow the six values on the same card.
    FRREA2(s_.rate_max, s_.rate_min);
    if (!card_ok(420)) return false;
  }
  if (tank && s_.minimum < 0.0f) value_error("Minimum volume must be >= 0.", s_.minimum, lpu_);
  if (!bounds(tank)) return false;
  if (echo()) {
    PRITEX("Position of TDM", lpu_);
    PRIREA("Local X-coord.", "XTDM", s_.x, 0, "(L)", lpu_);
    PRIREA("Local Y-coord.", "YTDM", s_.y, 0, "(L)", lpu_);
    PRIREA("Local Z-coord.", "ZTDM", s_.z, 0, "(L)", lpu_);
    if (tank) {
      PRIREA("Volume at t=0.", "VOL0", s_.initial, 0, "(L**3)", lpu_);
      PRIREA("Maximum allowable volume", "VOLMAX", s_.maximum, 0, "(L**3)", lpu_);
      PRIREA("Minimum allowable volume", "VOLMIN", s_.minimum, 0, "(L**3)", lpu_);
      if (s_.ihla == 1) {
        PRIREA("Maximum allowable volume rate", "VRAMAX", s_.rate_max, 0, "(L**3/T)", lpu_);
        PRIREA("Minimum allowable volume rate", "VRAMIN", s_.rate_min, 0, "(L**3/T)", lpu_);
      }
    } else {
      PRIREA("Mass at t=0.", "RMAS0", s_.initial, 0, "(M)", lpu_);
      PRIREA("Maximum allowable mass", "RMAMAX", s_.maximum, 0, "(M)", lpu_);
      PRIREA("Minumum allowable mass", "RMAMIN", s_.minimum, 0, "(M)", lpu_);
      if (s_.ihla == 1) {
        PRIREA("Maximum allowable mass rate", "RRAMAX", s_.rate_max, 0, "(M/T)", lpu_);
        PRIREA("Minumum allowable mass rate", "RRAMIN", s_.rate_min, 0, "(M/T)", lpu_);
      }
    }
  }

  // A density of 1 lets both types share the formula for the initial mass. A point mass of 50
  // stays 50, while a tank volume of 100 with density 1.025 gives 102.5.
  double density = 1.0;
  if (tank) {
    if (!tank_card()) return false;
    density = s_.densl;
  }
  const std::int64_t n = s_.nttdm;
  const std::int64_t words = tank ? rt::tank_words(n, s_.nport) : rt::point_mass_words(n);
  nwords_ = static_cast<std::int32_t>(words);
  // The record comes from the sizing pass's count: a sub-group that does not fit is refused.
  std::int32_t status = 0;
  View1<double> r;
  // The length is compared in 64 bits before it is narrowed for the subview, so a long table
  // cannot wrap round into a length that seems to fit.
  if (words > static_cast<std::int64_t>(rtdm_.size())) {
    status = -1;
  } else {
    r = View1<double>(rtdm_).subview(1, static_cast<std::int32_t>(words), status);
  }
  if (status != 0) return refuse(s_.label);
  const auto rec = layout::record_view(rt::kLayout, r);

  double minimum = s_.minimum, maximum = s_.maximum;
  if (tank) {
    // The orientation code tells the tank geometry which body axis the tank's X axis follows
    // when its Z axis is the body's z axis.
    const auto& uz = s_.uvz;
    const auto& ux = s_.uvx;
    // Code 0 stands for a tilted tank or an oblique X axis. With Z vertical, X along +x gives -1,
    // +y gives -2, -x gives -3 and -y gives -4; an X axis turned by 30 degrees stays at 0.
    std::int32_t code = 0;
    if (std::abs(uz[0]) <= 1e-6f && std::abs(uz[1]) <= 1e-6f) {
      if (std::abs(ux[1]) < 1e-8f) {
        code = ux[0] > 0.0f ? -1 : -3;
      } else if (std::abs(ux[0]) < 1e-8f) {
        code = ux[1] > 0.0f ? -2 : -4;
      }
    }
    std::array<float, 3> uy{};
    // tank_card left Z and X as perpendicular unit vectors, so their product is already of unit
    // length: Z (0,0,1) and X (1,0,0) give Y (0,1,0).
    CRSPRD(uz, ux, uy);
    for (std::int64_t c = 1; c <= 3; ++c) {
      rec(rt::axis_word(1, c, n)) = View1{s_.uvx}(c);
      rec(rt::axis_word(2, c, n)) = View1{uy}(c);
      rec(rt::axis_word(3, c, n)) = View1{s_.uvz}(c);
    }
    rec(rt::orientation_word(n)) = code;
    // For a tank the limits are given as volumes and stored as masses. The initial value is stored
    // both ways, as read and times the density.
    minimum *= s_.densl;
    maximum *= s_.densl;
    k(kt::kTankOne) = 1;
    k(kt::NPORT) = s_.nport;
    k(kt::kPortionWords) = rt::kPortionWords;
    k(kt::kTankZero) = 0;
    // The number is taken before the portions and the time table are checked, whereas NTANKS goes
    // up only when the whole sub-group has been accepted.
    k(kt::kTankNumber) = ++s_.tanks;
    // A running maximum over the calls; it is never lowered or cleared here, so the caller sets
    // its starting value.
    if (s_.nport > maxpor_) maxpor_ = s_.nport;
  }
  rec(rt::XTDM) = s_.x;
  rec(rt::YTDM) = s_.y;
  rec(rt::ZTDM) = s_.z;
  rec(rt::kInitial) = s_.initial;
  rec(rt::kMinimum) = minimum;
  rec(rt::kMaximum) = maximum;
  rec(rt::kRateMin) = s_.rate_min;
  rec(rt::kRateMax) = s_.rate_max;
  rec(rt::kDensity) = density;
  rec(rt::kZero) = 0.0;
  rec(rt::kInitialMass) = static_cast<double>(s_.initial) * density;

  if (tank) {
    if (echo()) {
      PRILFD(1, lpu_);
      PRITEX("PORTION DATA", lpu_);
    }
    for (std::int32_t p = 1; p <= s_.nport; ++p) {
      if (!portion(p, rec)) return false;
    }
  }
  if (!table(tank, rec)) return false;
  if (tank) ++ntanks_;
  // Moves on to the card after the table, as the caller expects. After an error the skip in leave
  // does this instead.
  FRCARD();
  return true;
}

// Requires minimum <= initial <= maximum, with equality allowed, and stops at the first broken
// pair. Minimum 0, initial 120 and maximum 100 pass the first two tests and fail the third, which
// prints the maximum and the initial value.
bool TdmRead::bounds(bool tank) {
  const char* label_min = "Minimum mass/vol.";
  const char* label_max = "Maximum mass/vol.";
  const char* label_initial = "Mass/Vol. at t=0";
  (void)tank;
  if (s_.minimum > s_.maximum) {
    value_error(label_min, s_.minimum, lpu_);
    value_error(label_max, s_.maximum, lpu_);
    return refuse(s_.label);
  }
  if (s_.minimum > s_.initial) {
    value_error(label_min, s_.minimum, lpu_);
    value_error(label_initial, s_.initial, lpu_);
    return refuse(s_.label);
  }
  if (s_.maximum < s_.initial) {
    value_error(label_max, s_.maximum, lpu_);
    value_error(label_initial, s_.initial, lpu_);
    return refuse(s_.label);
  }
  return true;
}

// Reads the tank card and turns the two given directions into perpendicular unit vectors. NPORT,
// the density and both vectors stand on this one card, so no further card is fetched.
bool TdmRead::tank_card() {
  s_.label = 410;
  // Vector components missing from the card count as zero, not as those of the previous tank. A
  // vector missing altogether then fails the length tests below.
  s_.uvz = {};
  s_.uvx = {};
  FRCARD();
  FRINT1(s_.nport);
  if (!card_ok(420)) return false;
  FRREA4(s_.densl, s_.uvz[0], s_.uvz[1], s_.uvz[2]);
  if (!card_ok(430)) return false;
  FRREA3(s_.uvx[0], s_.uvx[1], s_.uvx[2]);
  if (!card_ok(440)) return false;
  if (s_.nport < 1 || s_.nport > kMaxPortions) {
    value_error("Illegal value of NPORT", s_.nport, lpu_);
    return refuse(410);
  }
  if (s_.densl <= 0.0f) {
    value_error("Illegal value of DENSL", s_.densl, lpu_);
    return refuse(410);
  }
  auto& uz = s_.uvz;
  const float zz = uz[0] * uz[0] + uz[1] * uz[1] + uz[2] * uz[2];
  // The limit is on the squared length, so vectors shorter than 1e-5 are refused before the
  // division by the length.
  if (zz < 1e-10f) {
    marked_error(vector_text(uz), lpu_);
    return refuse(410);
  }
  const float zl = std::sqrt(zz);
  for (float& c : uz) c /= zl;
  // Tested after scaling, so the printed component is that of the unit vector. A horizontal Z
  // axis, with component 0, is accepted.
  if (uz[2] < 0.0f) {
    PRILFD(1, lpu_);
    line("*** ERROR ***", lpu_);
    line("Unit vector in tank Z-dir. must have pos. Z-comp.", lpu_);
    line("Specified: UVZ(3) = " + fmt_f(uz[2], 6, 2), lpu_);
    return refuse(445);
  }
  std::array<float, 3> uy{};
  // Y = Z x X drops whatever part of the given X lies along Z, and comes out near zero when the
  // two are parallel, which is refused.
  CRSPRD(uz, s_.uvx, uy);
  const float yy = uy[0] * uy[0] + uy[1] * uy[1] + uy[2] * uy[2];
  if (yy < 1e-10f) {
    marked_error(vector_text(s_.uvx), lpu_);
    return refuse(450);
  }
  const float yl = std::sqrt(yy);
  for (float& c : uy) c /= yl;
  // X is rebuilt from Y and Z, so the given X need be neither of unit length nor perpendicular.
  // With Z (0,0,1), a given X of (1,0,1) leads to Y (0,1,0) and X (1,0,0).
  CRSPRD(uy, uz, s_.uvx);
  if (echo()) {
    PRIINT("Number of PORTIONS", "NPORT", s_.nport, 0, "", lpu_);
    PRIREA("Density of liquid", "DENSL", s_.densl, 0, "(M/L**3)", lpu_);
    static constexpr std::array<std::string_view, 3> kTexts = {
        "X-component in body system", "Y-component in body system", "Z-component in body system"};
    PRITEX("UNIT VECTOR defining TDM Z-direction", lpu_);
    for (std::size_t c = 0; c < 3; ++c) {
      PRIREA(kTexts[c], "UVZ(" + std::to_string(c + 1) + ")", uz[c], 0, "", lpu_);
    }
    PRITEX("UNIT VECTOR defining TDM X-direction", lpu_);
    for (std::size_t c = 0; c < 3; ++c) {
      PRIREA(kTexts[c], "UVX(" + std::to_string(c + 1) + ")", s_.uvx[c], 0, "", lpu_);
    }
  }
  return true;
}

// Reads and checks one portion card, then stores it as the k-th group of words in the record. The
// three dimensions are the length and two end diameters for a cone, and the sides along X, Y and Z
// for a box.
bool TdmRead::portion(std::int32_t k, RtdmRecord r) {
  FRCARD();
  std::int32_t iadd = 0;
  FRINT1(iadd);
  if (!card_ok(490)) return false;
  const std::string kind = word_of_card();
  float x = 0, y = 0, z = 0;
  FRREA3(x, y, z);
  if (!card_ok(500)) return false;
  float d1 = 0, d2 = 0, d3 = 0;
  FRREA3(d1, d2, d3);
  if (!card_ok(540)) return false;
  const bool cone = kind == "CONE";
  const bool box = kind == "BOX ";
  // A cone card without an axis item keeps 3, the tank's Z axis. A box has no axis: 0 is stored
  // for it below.
  std::int32_t axis = 3;
  if (cone) {
    FRINT1(axis);
    if (!card_ok(510)) return false;
  }
  // The first dimension must be positive for either type, so it is tested before the type is
  // looked at.
  if (d1 <= 0.0f) {
    value_error("Wrong dimension", d1, lpu_);
    return refuse(550);
  }
  if (cone) {
    // A zero diameter is allowed, so a cone may end in a point; the sides of a box must all be
    // above zero.
    for (const float d : {d2, d3}) {
      if (d < 0.0f) {
        value_error("Wrong dimension", d, lpu_);
        return refuse(410);
      }
    }
    if (axis < 1 || axis > 3) return refuse(520);
  } else if (box) {
    for (const float d : {d2, d3}) {
      if (d <= 0.0f) {
        value_error("Wrong dimension", d, lpu_);
        return refuse(410);
      }
    }
  } else {
    marked_error("Illegal input. CPOTYP = " + kind, lpu_);
    return refuse(410);
  }
  // The tank model covers a fixed region of the tank's axes; a portion beyond it is refused
  // here, where its input is, rather than at the first evaluation of the tank.
  if (const TankRegionFault f = tank_portion_region(cone ? 1 : 2, x, y, z, axis, d1, d2, d3);
      f.axis != ' ') {
    // A blank axis in the fault means the portion fits. Otherwise the fault names the axis and
    // carries the coordinate reached and the two limits. The check comes last because it needs a
    // valid type, axis and dimensions.
    const std::string a(1, f.axis);
    PRILFD(1, lpu_);
    line("*** ERROR ***", lpu_);
    line("PORTION" + fmt_i(k, 3) + " (" + kind + ") reaches " + a + " =" + fmt_f(f.value, 12, 3) +
             " in the TDM system",
         lpu_);
    line("The tank model covers" + fmt_f(f.low, 12, 3) + " <= " + a + " <=" + fmt_f(f.high, 12, 3),
         lpu_);
    PRILFD(1, lpu_);
    return refuse(560);
  }
  if (echo()) {
    PRILFD(1, lpu_);
    line("PORTION TYPE: " + kind, lpu_);
    PRITEX("Position of PORTION in TDM system", lpu_);
    PRIREA("X-coord. in TDM system", "XRPOR", x, 0, "(L)", lpu_);
    PRIREA("Y-coord. in TDM system", "YRPOR", y, 0, "(L)", lpu_);
    PRIREA("Z-coord. in TDM system", "ZRPOR", z, 0, "(L)", lpu_);
    PRIINT("ADD/SUBTRACT parameter", "IADD", iadd, 0, "", lpu_);
    if (cone) {
      static constexpr std::array<std::string_view, 3> kAxes = {
          "Axis of CONE parallel to TDM X-axis", "Axis of CONE parallel to TDM Y-axis",
          "Axis of CONE parallel to TDM Z-axis"};
      PRITEX(View1{kAxes}(axis), lpu_);
      PRIREA("Length of CONE", "RLBP", d1, 0, "(L)", lpu_);
      PRIREA("Diameter in plane 1", "DIA1", d2, 0, "(L)", lpu_);
      PRIREA("Diameter in plane 2", "DIA2", d3, 0, "(L)", lpu_);
      // Volume of a cone cut off at both ends: length 12 with both diameters 2 gives pi x 12 x 12
      // / 12 = 37.7, the same as a cylinder of radius 1. It is printed and not stored.
      const float volume = kPiF * d1 * (d2 * d2 + d2 * d3 + d3 * d3) / 12.0f;
      PRIREA("Calculated VOLUME of CONE", "      ", volume, 0, "(L**3)", lpu_);
    } else {
      PRIREA("Length of BOX in X-dir.", "BLX", d1, 0, "(L)", lpu_);
      PRIREA("Length of BOX in Y-dir.", "BLY", d2, 0, "(L)", lpu_);
      PRIREA("Length of BOX in Z-dir.", "BLZ", d3, 0, "(L)", lpu_);
      PRIREA("Calculated VOLUME of BOX", "      ", d1 * d2 * d3, 0, "(L**3)", lpu_);
    }
  }
  const auto w = rt::portion_word(k, s_.nttdm);
  // The order here is the layout of a portion in the record: type (1 cone, 2 box), add/subtract
  // parameter, position, axis, dimensions. Code that reads these words depends on it.
  const std::array<double, rt::kPortionWords> words = {cone ? 1.0 : 2.0,
                                                       static_cast<double>(iadd),
                                                       x,
                                                       y,
                                                       z,
                                                       cone ? static_cast<double>(axis) : 0.0,
                                                       d1,
                                                       d2,
                                                       d3};
  for (std::int32_t j = 1; j <= rt::kPortionWords; ++j) r.at(w, j - 1) = View1{words}(j);
  return true;
}

// Reads the time and rate cards. A wrong time does not end the loop, so all bad rows of a table
// are reported in one run; a card that cannot be decoded does end it.
bool TdmRead::table(bool tank, RtdmRecord r) {
  if (echo()) {
    PRILFD(1, lpu_);
    PRITEX(" Time        Filling", lpu_);
    PRITEX(tank ? "  (s)       rate (m3/s)" : "  (s)      rate (tonne/s)", lpu_);
    PRILFD(1, lpu_);
  }
  const std::int64_t n = s_.nttdm;
  // Starts below zero so that the required first time of 0 passes the test for increasing times.
  float previous = -1.0f;
  for (std::int64_t i = 1; i <= n; ++i) {
    FRCARD();
    float t = 0.0f, rate = 0.0f;
    FRREA2(t, rate);
    if (!card_ok(460)) return false;
    bool failed = false;
    if (i == 1) {
      if (std::abs(t) > 1e-8f) {
        PRILFD(1, lpu_);
        line("*** ERROR, First time value must be ZERO", lpu_);
        s_.label = 470;
        --ierr_;
        failed = true;
      } else {
        // A first time within the tolerance is stored as exactly zero.
        t = 0.0f;
      }
    }
    // Equal times are refused too. A first time of -2 fails here as well as above and counts as
    // two errors.
    if (t <= previous) {
      PRILFD(1, lpu_);
      line("*** ERROR, Time values must be INCREASING", lpu_);
      s_.label = 480;
      --ierr_;
      failed = true;
    }
    if (echo() || failed) write_line(lpu_, "   " + fmt_f(t, 10, 3) + " " + fmt_g(rate, 15, 6));
    r(rt::time_word(i)) = t;
    r(rt::rate_word(i, n)) = rate;
    // Set for a refused row as well, so each time is compared with the row just before it: in 0,
    // 10, 5, 7 only the 5 is refused.
    previous = t;
  }
  return ierr_ >= 0;
}

// --- Ballast tank system -------------------------------------------------------------------

bool TdmRead::ballast() {
  iball_ = 1;
  nwords_ = 0;
  FRCARD();
  std::int32_t ntan = 0;
  FRINT1(ntan);
  if (FRSTAT() != 0 || ntan < 0) {
    // A negative count would make a compartment system of that size.
    if (FRSTAT() == 0) PRIINT("Number of tanks", "Ntan", ntan, 1, "", lpu_);
    --ierr_;
    skip();
    return false;
  }
  KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM system;
  std::int32_t before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
  system.INIT_KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM(ntan);
  count_library_errors(before);
  // The ballast prints do not ask echo(), so they appear whatever the print amount.
  PRILFD(1, lpu_);
  line("TDM TYPE    : Ballast tanks system", lpu_);
  PRILFD(1, lpu_);
  PRIINT("Number of tanks", "Ntan", ntan, 0, "", lpu_);
  for (std::int32_t i = 1; i <= ntan; ++i) {
    // A repeated name has already been reported by ballast_tank, so it returns false here and
    // leave is bypassed. Other failures return true and are reported there.
    if (!ballast_tank(system, i)) {
      system.DESTROY();
      // A name used twice ends the reading at once, where it stands.
      return ierr_ != -999 || s_.label != 8050;
    }
  }
  KVORLIN_FORCEMODEL_TDM& model = KVORLIN_NEWORVA_MODULE::bodySystem().body(ibdy_).tdmForceModel();
  // A body takes one ballast system. A second one is fatal and is reported on the spot, and the
  // system just built is destroyed before returning.
  if (model.isInitialized()) {
    PRILFD(1, lpu_);
    line("*** ERROR ***  A BALLAST TANK SYSTEM HAS ALREADY", lpu_);
    line("BEEN DEFINED FOR BODY NO." + fmt_i(ibdy_, 5), lpu_);
    ierr_ = -999;
    s_.label = 8040;
    ERRMES("RETDM", s_.label, lpu_, ierr_);
    system.DESTROY();
    return false;
  }
  before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
  // Must come before DESTROY, since the model is set from the filled system.
  model.SETMODEL_COMPARTMENTSYSTEM(system);
  system.DESTROY();
  count_library_errors(before);

  FRCARD();
  std::int32_t flag = 0;
  FRINT1(flag);
  if (!card_ok(s_.label)) return true;
  PRILFD(1, lpu_);
  if (flag == 0) {
    line("Ballast procedure: No ballast procedure", lpu_);
  } else if (flag == 1) {
    line("Ballast procedure: Ballast procedure present", lpu_);
    FRCARD();
    std::string file(kItemChars, ' ');
    read_verbatim_item(file, kItemChars);
    if (!card_ok(s_.label)) return true;
    line("Ballast procedure defined in file: " + std::string(trim(file)), lpu_);
  }
  FRCARD();
  // The next keyword card is current: a status lowered by the compartments passes nothing over.
  skipped_ = true;
  return true;
}

// Reads the twelve cards of one tank and fills the i-th compartment. sizing_ballast counts on that
// number, so a card added here has to be added there too.
bool TdmRead::ballast_tank(KVORLIN_FORCEMODEL_COMPARTMENTSYSTEM& system, std::int32_t i) {
  FRCARD();
  std::string name(kItemChars, ' ');
  DECC1(name, kItemChars);
  if (!card_ok(s_.label)) return false;
  // Asked before ADD_ID so that a repeated tank name gets its own message and label.
  if (CHID_EXISTS(name, ORVA_NAMESPACE::kTankNames)) {
    PRILFD(2, lpu_);
    write_line(lpu_, " *** ERROR ***  MULTIPLE USE OF NAME : " + std::string(trim(name)));
    ierr_ = -999;
    s_.label = 8050;
    ERRMES("RETDM", s_.label, lpu_, ierr_);
    return false;
  }
  std::int32_t id = 0, status = 0;
  ADD_ID(name, id, ORVA_NAMESPACE::kTankNames, status);
  if (status != 0) {
    ierr_ = -999;
    return false;
  }
  std::array<std::string, 2> description;
  for (std::string& d : description) {
    READTX(d, kLineChars, lpu_, status);
    if (status == -999) {
      ierr_ = -999;
      return false;
    }
    // A bad description line counts as one error and is left blank, and the tank is still read to
    // the end. Just -999 stops it.
    if (status != 0) {
      --ierr_;
      d.clear();
    }
  }
  FRCARD();
  std::string tag(kItemChars, ' ');
  DECC1(tag, kItemChars);
  FRCARD();
  std::array<float, 3> position{};
  FRREA3(position[0], position[1], position[2]);
  if (!card_ok(s_.label)) return false;
  FRCARD();
  float volume_type = 0.0f, volume = 0.0f;
  FRREA2(volume_type, volume);
  FRCARD();
  float rho = 0.0f;
  FRREA1(rho);
  FRCARD();
  float tolerance = 0.0f, permeability = 0.0f;
  FRREA2(tolerance, permeability);
  FRCARD();
  std::string geometry_type(kItemChars, ' ');
  DECC1(geometry_type, kItemChars);
  FRCARD();
  std::string file(kItemChars, ' ');
  read_verbatim_item(file, kItemChars);
  FRCARD();
  std::array<float, 6> placement{};
  FRREA6(placement[0], placement[1], placement[2], placement[3], placement[4], placement[5]);
  FRCARD();
  std::int32_t damage = 0;
  FRINT1(damage);
  if (!card_ok(s_.label)) return false;
  // The volume type is a whole number given as a real: one beyond any integer is refused.
  if (!(std::fabs(volume_type) < 2.0e9f)) {
    // The test above is negated so that a NaN, for which the comparison is false, is refused as
    // well. The cast to an integer below therefore gets a value it can hold.
    PRIREA("Volume type", "ITYPE", volume_type, 1, "", lpu_);
    return refuse(s_.label);
  }
  // With damage type 1 the density from the card is replaced by the water density argument RHOW,
  // in the model and in the print below.
  if (damage == 1) rho = rhow_;
  // The cast drops decimals: 2.7 is taken as type 2.
  const std::int32_t itype = static_cast<std::int32_t>(volume_type);
  const Vector3 at = {position[0], position[1], position[2]};
  // The three rotations are converted to radians for the model, 90 becoming 1.5708, while
  // placement keeps the degrees for the print.
  const Pose geometry = {placement[0],      placement[1],      placement[2],
                         RAD(placement[3]), RAD(placement[4]), RAD(placement[5])};
  const std::string file_name(trim(file));
  const std::int32_t before = EXCEPTION_MOD::GETNUMEXCEPTIONS_LOCAL();
  // Compartments are numbered from 1 like the tanks. The reference makes the calls below fill the
  // system's own entry.
  KVORLIN_FORCEMODEL_COMPARTMENT& tank = system.compartmentArray()(i);
  tank.SET_NAMEFROMCHAR(name);
  tank.SET_DESCRIPTIONFROMCHAR(std::string(trim(description[0])) + " " +
                               std::string(trim(description[1])));
  double fill = volume;
  tank.INITFROMCHAR(at, damage, rho, itype, fill, tolerance, permeability, geometry_type, file,
                    geometry);
  count_library_errors(before);

  PRILFD(2, lpu_);
  line("TANK NAME: " + std::string(trim(name)), lpu_);
  PRILFD(1, lpu_);
  PRITEX("Description text", lpu_);
  PRITEX("-----------------------------", lpu_);
  PRITEX(description[0], lpu_);
  PRITEX(description[1], lpu_);
  PRILFD(1, lpu_);
  PRICHA("Tag", "TagNam", trim(tag), 0, lpu_);
  PRIREA("Tank X-Position", "xPos", position[0], 0, "(L)", lpu_);
  PRIREA("Tank Y-Position", "yPos", position[1], 0, "(L)", lpu_);
  PRIREA("Tank Z-Position", "zPos", position[2], 0, "(L)", lpu_);
  // For volume type 2 the initial volume is a percentage, so 50 is printed with (%) and not as a
  // volume.
  PRIREA("Initial fluid volume", "vol0", volume, 0, itype == 2 ? "(%)" : "(L**3)", lpu_);
  PRIREA("Fluid density", "VRho", rho, 0, "(M/L**3)", lpu_);
  PRIREA("Volume tolerance", "VTol", tolerance, 0, "(L**3)", lpu_);
  PRIREA("Permability factor", "PermF", permeability, 0, "", lpu_);
  PRICHA("Geometry file name", "FileNa", file_name, 0, lpu_);
  static constexpr std::array<std::string_view, 6> kTexts = {
      "GEOMETRY X-POS IN TANK CS.", "GEOMETRY Y-POS IN TANK CS.", "GEOMETRY Z-POS IN TANK CS.",
      "GEOMETRY X-ROT IN TANK CS.", "GEOMETRY Y-ROT IN TANK CS.", "GEOMETRY Z-ROT IN TANK CS."};
  static constexpr std::array<std::string_view, 6> kNames = {"xGPos", "yGPos", "zGPos",
                                                             "xGRot", "yGRot", "zGRot"};
  for (std::size_t c = 0; c < 6; ++c) {
    PRIREA(kTexts[c], kNames[c], placement[c], 0, c < 3 ? "(L)" : "(DEG)", lpu_);
  }
  PRIINT("Damage type", "dType", damage, 0, "", lpu_);
  return true;
}

}  // namespace

// MODE 2 runs the reading pass and any other value the sizing pass, which leaves KTDM and RTDM
// untouched. RTDM must have at least the NWORDS found by sizing, or the sub-group is refused. The
// status is not cleared on entry, so a caller should start with ierr at zero: a negative value
// counts as an error of this sub-group.
void RETDM(std::int32_t IBDY, std::span<std::int32_t> KTDM, std::span<double> RTDM,
           std::int32_t& NWORDS, std::int32_t& NTANKS, std::int32_t& IBALL, std::int32_t& MAXPOR,
           float RHOW, std::int32_t MODE, std::int32_t IFILE, std::int32_t lpu,
           std::int32_t& ierr) {
  TdmRead read(IBDY, KTDM, RTDM, NWORDS, NTANKS, IBALL, MAXPOR, RHOW, IFILE, lpu, ierr);
  if (MODE == 2) {
    read.reading();
  } else {
    read.sizing();
  }
}

}  // namespace orva
