/*
 * Reads one group of force cards in two passes: the first finds the component count that the
 * records are sized from, the second checks, stores and echoes the values. The storing pass runs
 * in a fixed order, header, method, direction (methods 2 and 3) and then one card per component,
 * because later steps rely on the count and codes kept by earlier ones. A refused value moves
 * input to the next keyword card and ends the pass, except a refused period, after which reading
 * goes on.
 */
#include "sysdesc/specified_force.h"

#include <array>
#include <cmath>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "records/print_helpers.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "sysdesc/reader_cards.h"

namespace orva {
namespace {

namespace ks = sysdb::kspf;
namespace rs = sysdb::rspf;

constexpr std::int32_t kLineChars = 60;
constexpr std::int32_t kNameChars = 120;
constexpr std::int32_t kCountingLabel = 300;
constexpr std::int32_t kStoringLabel = 400;
constexpr std::int32_t kNameLabel = 3000;
constexpr std::int32_t kDirectionLabel = 8200;
constexpr float kSwitchOff = 100000.0f;
// The direction vector must be longer than this squared.
constexpr float kShortestSquared = 0.001f;

// A refused value: one error, on to the next keyword card and out through ERRMES.
void refuse(std::int32_t label, std::int32_t lpu, std::int32_t& ierr) {
  --ierr;
  FRSKIP(0);
  ERRMES("RESPFO", label, lpu, ierr);
}

// A card that did not decode: the card reader has reported it.
bool undecoded(std::int32_t label, std::int32_t lpu, std::int32_t& ierr) {
  if (!card_failed(ierr)) return false;
  ERRMES("RESPFO", label, lpu, ierr);
  return true;
}

// Hands back the count even when it is refused. The export flag is not checked here, nor are the
// later cards; the storing pass does that.
void counting_pass(std::int32_t& NCOMP, std::int32_t lpu, std::int32_t& ierr) {
  std::string line;
  for (int k = 0; k < 2; ++k) {
    if (!read_description_line(line, kLineChars, "RESPFO", kCountingLabel, lpu, ierr)) return;
  }
  FRCARD();
  std::int32_t ncomp = 0, ehla = 0;
  FRINT2(ncomp, ehla);
  NCOMP = ncomp;
  if (undecoded(kCountingLabel, lpu, ierr)) return;
  if (ncomp < 1) {
    PRIINT("NUMBER OF FORCE COMPONENTS", "NCOMP", ncomp, 1, "", lpu);
    refuse(kCountingLabel, lpu, ierr);
    return;
  }
  // The export name may begin with a letter, which the skip below would take for a keyword card,
  // so that line is stepped over first.
  if (ehla == 1) FRCARD();
  FRSKIP(0);
}

// Handles one group. header() must succeed before a record word is written, since it sizes both
// record views, and method() must succeed before moment() has a meaning.
class StoringPass {
 public:
  StoringPass(std::span<std::int32_t> kspf, std::span<float> rspf, std::span<std::int32_t> text,
              std::span<std::int32_t> name, std::int32_t ifile, std::int32_t iresu,
              std::int32_t iterm, std::int32_t lpu, std::int32_t& ierr)
      : kspf_(kspf), rspf_(rspf), text_(text), name_(name), ifile_(ifile), iresu_(iresu),
        iterm_(iterm), lpu_(lpu), ierr_(ierr) {}

  // False when the group ended early (reported).
  bool run(std::int32_t& flag, std::int32_t& ncomp);

 private:
  bool header(std::int32_t& ncomp);
  bool method();
  bool direction();
  bool component(std::int32_t j);
  // Under method 1 the degree of freedom decides: 1 to 3 are translations, 4 to 6 rotations, so
  // IDOF 4 (roll) is a moment. Otherwise the card's own 0/1 code decides.
  bool moment() const { return imeth_ == 1 ? idof_ >= 4 : imom_ == 1; }
  bool echo() const { return ifile_ >= 2; }

  std::span<std::int32_t> kspf_;
  std::span<float> rspf_;
  std::span<std::int32_t> text_, name_;
  std::int32_t ifile_, iresu_, iterm_, lpu_;
  std::int32_t& ierr_;
  layout::RecordOf<ks::kLayout, std::int32_t> k_;
  View1<float> r_;
  std::int32_t n_ = 0, imeth_ = 0, idof_ = 0, imom_ = 0;
};

bool StoringPass::run(std::int32_t& flag, std::int32_t& ncomp) {
  PRILFD(2, lpu_);
  PRITEX("=====================", lpu_);
  PRITEX("== SPECIFIED FORCE ==", lpu_);
  PRITEX("=====================", lpu_);
  // Set before the first card is read, so a failure in a later step leaves -1 behind.
  flag = -1;
  if (!header(ncomp) || !method()) return false;
  if (imeth_ > 1 && !direction()) return false;
  for (std::int32_t j = 1; j <= n_; ++j) {
    if (!component(j)) return false;
  }
  flag = 1;
  // The last component's card is still current; this moves to the card after the group, which a
  // refusal reaches through FRSKIP instead.
  FRCARD();
  return true;
}

bool StoringPass::header(std::int32_t& ncomp) {
  if (echo()) {
    PRILFD(2, lpu_);
    PRITEX("SPECIFIED FORCE DESCRIPTION - TXSPF", lpu_);
    PRITEX("-----------------------------------", lpu_);
    PRILFD(1, lpu_);
  }
  std::string line;
  for (std::int32_t k = 0; k < 2; ++k) {
    // A description line can be reported as faulty and still return true. The changed ierr reveals
    // that: the line is then not stored, but reading continues.
    const std::int32_t before = ierr_;
    if (!read_description_line(line, kLineChars, "RESPFO", kStoringLabel, lpu_, ierr_)) {
      return false;
    }
    if (ierr_ != before) continue;
    // Four characters to a word: the first line fills words 1 to 15, the second words 16 to 30.
    if (!text_.empty()) pack_text(View1<std::int32_t>(text_), 1 + 15 * k, line, 15);
    if (echo()) PRITEX(line, lpu_);
  }

  FRCARD();
  std::int32_t n = 0;
  FRINT1(n);
  ncomp = n;
  if (undecoded(kStoringLabel, lpu_, ierr_)) return false;
  if (n < 1) {
    PRILFD(2, lpu_);
    PRIINT("NUMBER OF FORCE/MOMENT COMPONENTS", "NCOMP", n, 1, "", lpu_);
    refuse(kStoringLabel, lpu_, ierr_);
    return false;
  }
  // The records come from the counting pass's sizes: a count that does not fit is refused.
  std::int32_t status = 0;
  // Computed in 64 bits because 5 * n can overflow 32 bits for a huge count. With n = 3 the needs
  // are 5 + 3 = 8 integer words and 6 + 15 = 21 real words.
  const std::int64_t kwords = static_cast<std::int64_t>(ks::kFixedWords) + n;
  const std::int64_t rwords = static_cast<std::int64_t>(rs::kFixedWords) + 5LL * n;
  if (kwords > static_cast<std::int64_t>(kspf_.size()) ||
      rwords > static_cast<std::int64_t>(rspf_.size())) {
    status = -1;
  } else {
    k_ = layout::record_view(ks::kLayout, View1<std::int32_t>(kspf_).subview(
                                              1, static_cast<std::int32_t>(kwords), status));
    r_ = View1<float>(rspf_).subview(1, static_cast<std::int32_t>(rwords), status);
  }
  if (status != 0) {
    PRIINT("NUMBER OF FORCE/MOMENT COMPONENTS", "NCOMP", n, 1, "", lpu_);
    refuse(kStoringLabel, lpu_, ierr_);
    return false;
  }
  n_ = n;
  k_(ks::NCOMP) = n;
  k_(ks::kOne) = 1;
  if (echo()) {
    PRILFD(2, lpu_);
    PRIINT("NUMBER OF FORCE/MOMENT COMPONENTS", "NCOMP", n, 0, "", lpu_);
  }

  std::int32_t ehla = 0;
  FRINT1(ehla);
  if (card_failed(ierr_)) return false;
  if (ehla != 0 && ehla != 1) {
    PRILFD(1, lpu_);
    write_line(lpu_, " *** ERROR, EHLA IS NOT VALID");
    --ierr_;
    FRSKIP(0);
    return false;
  }
  k_(ks::EHLA) = ehla;
  if (ehla == 1) {
    const std::int32_t before = ierr_;
    if (!read_description_line(line, kNameChars, "RESPFO", kNameLabel, lpu_, ierr_)) return false;
    if (ierr_ == before) {
      pack_text(View1<std::int32_t>(name_), 1, line, 30);
      if (echo()) {
        PRILFD(2, lpu_);
        PRIINT("HLA EXPORT FLAG FOR SPEC. FORCE", "EHLA", ehla, 0, "", lpu_);
        PRITEX("HLA SPECIFIED FORCE NAME - CHSHLA:", lpu_);
        PRITEX(line, lpu_);
        PRILFD(1, lpu_);
      }
    }
  }
  return true;
}

// The card's second integer changes meaning with the first: a degree of freedom, 1 to 6, for
// method 1; force (0) or moment (1) for methods 2 and 3.
bool StoringPass::method() {
  FRCARD();
  std::int32_t imeth = 0, second = 0;
  FRINT2(imeth, second);
  if (undecoded(kStoringLabel, lpu_, ierr_)) return false;
  static constexpr std::array<std::string_view, 3> kMethods = {
      "DEGREE OF FREEDOM", "BODY FIXED DIRECTION", "GLOBAL DIRECTION"};
  if (imeth < 1 || imeth > 3) {
    PRIINT("FORCE/MOMENT APPLICATION METHOD", "IMETH", imeth, 1, "", lpu_);
    refuse(kStoringLabel, lpu_, ierr_);
    return false;
  }
  imeth_ = imeth;
  k_(ks::IMETH) = imeth;
  if (echo()) {
    PRIINT("FORCE/MOMENT APPLICATION METHOD", "IMETH", imeth, 0,
           View1{std::span(kMethods)}(imeth), lpu_);
  }
  if (imeth == 1) {
    static constexpr std::array<std::string_view, 6> kDofs = {"SURGE", "SWAY",  "HEAVE",
                                                              "ROLL",  "PITCH", "YAW"};
    if (second < 1 || second > 6) {
      PRIINT("DEGREE OF FREEDOM", "IDOF", second, 1, "", lpu_);
      refuse(kStoringLabel, lpu_, ierr_);
      return false;
    }
    idof_ = second;
    k_(ks::IDOF) = second;
    if (echo()) {
      PRIINT("DEGREE OF FREEDOM", "IDOF", second, 0, View1{std::span(kDofs)}(second),
             lpu_);
    }
    return true;
  }
  if (second != 0 && second != 1) {
    PRITEX("IMETH > 1 => IMOM/IDOF must be 0 or 1", lpu_);
    PRIINT("Given value", "IMOM", second, 1, "", lpu_);
    // The attack-point and component cards would otherwise reach the body's group table.
    refuse(kStoringLabel, lpu_, ierr_);
    return false;
  }
  imom_ = second;
  // Shares the word used by method 1, so it can be read only together with IMETH: 1 means surge
  // under method 1 but a moment under methods 2 and 3.
  k_(ks::IDOF) = second;
  if (echo()) PRITEX(second == 0 ? "Force is given" : "Moment is given", lpu_);
  return true;
}

bool StoringPass::direction() {
  FRCARD();
  float x = 0.0f, y = 0.0f, z = 0.0f, d1 = 0.0f, d2 = 0.0f, d3 = 0.0f;
  FRREA6(x, y, z, d1, d2, d3);
  if (undecoded(kStoringLabel, lpu_, ierr_)) return false;
  const std::array<float, 3> point = {x, y, z};
  const auto r = layout::record_view(rs::kLayout, r_);
  // Stored for a moment too, although the echo then leaves the point out, and kept if the
  // direction is refused afterwards.
  for (std::int32_t k = 1; k <= 3; ++k) r.at(rs::kAttackPoint, k - 1) = View1{point}(k);
  const auto block = [&](std::string_view title, std::string_view rule) {
    PRILFD(2, lpu_);
    PRITEX(title, lpu_);
    PRITEX(rule, lpu_);
    PRILFD(1, lpu_);
  };
  if (echo()) {
    if (!moment()) {
      block("FORCE ATTACK POINT IN BODY COORDINATES", "--------------------------------------");
      PRIREA("X-COORDINATE", "XSPF", x, 0, "(L)", lpu_);
      PRIREA("Y-COORDINATE", "YSPF", y, 0, "(L)", lpu_);
      PRIREA("Z-COORDINATE", "ZSPF", z, 0, "(L)", lpu_);
    }
    block(moment() ? "VECTOR OF MOMENT DIRECTION" : "VECTOR OF FORCE DIRECTION",
          "--------------------------");
    PRIREA("X-COMPONENT", "DV1", d1, 0, "", lpu_);
    PRIREA("Y-COMPONENT", "DV2", d2, 0, "", lpu_);
    PRIREA("Z-COMPONENT", "DV3", d3, 0, "", lpu_);
  }
  const float squared = d1 * d1 + d2 * d2 + d3 * d3;
  // Guards the division by the length. The limit applies to the square, so a vector needs a length
  // of about 0.032: (0.01, 0.01, 0.01) gives 0.0003 and is refused.
  if (squared < kShortestSquared) {
    PRILFD(1, lpu_);
    write_line(lpu_, " *** ERROR *** VECTOR IS TOO SHORT");
    if (iresu_ > 3 && iterm_ != lpu_) {
      PRILFD(1, iterm_);
      write_line(iterm_, " *** ERROR *** VECTOR IS TOO SHORT");
    }
    refuse(kDirectionLabel, lpu_, ierr_);
    return false;
  }
  const float length = std::sqrt(squared);
  const std::array<float, 3> unit = {d1 / length, d2 / length, d3 / length};
  // Only the direction is kept: (0, 0, 2) is stored as (0, 0, 1), so the length given on the card
  // does not scale the force.
  for (std::int32_t k = 1; k <= 3; ++k) r.at(rs::kDirection, k - 1) = View1{unit}(k);
  if (echo()) {
    block(moment() ? "UNIT VECTOR OF MOMENT DIRECTION" : "UNIT VECTOR OF FORCE DIRECTION",
          "-------------------------------");
    PRIREA("X-COMPONENT", "UN1", unit[0], 0, "", lpu_);
    PRIREA("Y-COMPONENT", "UN2", unit[1], 0, "", lpu_);
    PRIREA("Z-COMPONENT", "UN3", unit[2], 0, "", lpu_);
  }
  return true;
}

bool StoringPass::component(std::int32_t j) {
  FRCARD();
  std::int32_t type = 0;
  // Values left off the card keep these defaults: a card holding just type 1 is a constant of
  // magnitude 0, on from time 0 to kSwitchOff.
  float ton = 0.0f, toff = kSwitchOff, p1 = 0.0f, p2 = 0.0f, p3 = 0.0f;
  FRINT1(type);
  FRREA5(ton, toff, p1, p2, p3);
  if (undecoded(kStoringLabel, lpu_, ierr_)) return false;
  const bool valid = type >= 1 && type <= 3;
  // Written as a negation so that a NaN period is refused along with zero and negative ones.
  const bool period_refused = type == 2 && !(p2 > 0.0f);
  const std::string what = moment() ? "MOMENT" : "FORCE";
  // A refused value gets this heading even with the echo off, so its message can be tied to a
  // component.
  if (echo() || !valid || period_refused) {
    PRILFD(2, lpu_);
    PRITEX("DESCRIPTION OF " + what + " COMPONENT NO. " + fmt_i(j, 2), lpu_);
    PRITEX(moment() ? "--------------------------------------"
                    : "-------------------------------------",
           lpu_);
    PRILFD(1, lpu_);
  }
  if (!valid) {
    PRIINT(what + " COMPONENT TYPE", "IFORTY", type, 1, "", lpu_);
    refuse(kStoringLabel, lpu_, ierr_);
    return false;
  }
  static constexpr std::array<std::string_view, 3> kTypes = {"CONSTANT ", "HARMONIC ", "RAMP "};
  const std::string type_text = std::string(View1{std::span(kTypes)}(type)) + what;
  if (echo() || period_refused) PRIINT(what + " COMPONENT TYPE", "IFORTY", type, 0, type_text, lpu_);
  k_.words()(ks::kFixedWords + j) = type;
  const auto r = layout::record_view(rs::kLayout, r_);
  // Real words are grouped by quantity, not by component: all TON, then all TOFF, P1, P2 and P3.
  // With n_ = 3, P2 of component 2 is word 6 + 3 * 3 + 2 = 17.
  r(rs::component_word(1, n_, j)) = ton;
  r(rs::component_word(2, n_, j)) = toff;
  r(rs::component_word(3, n_, j)) = p1;
  // For constant and ramp components these two words are not written and keep what the caller had
  // there. The phase is stored in radians, 90 degrees as about 1.571, while the echo shows
  // degrees.
  if (type == 2) {
    r(rs::component_word(4, n_, j)) = p2;
    r(rs::component_word(5, n_, j)) = RAD(p3);
  }
  if (echo()) {
    PRIREA("TIME FOR SWITCHING ON", "TON", ton, 0, "(T)", lpu_);
    PRIREA("TIME FOR SWITCHING OFF", "TOFF", toff, 0, "(T)", lpu_);
    if (type == 1) PRIREA("MAGNITUDE", "P1", p1, 0, "(F)", lpu_);
    if (type == 2) PRIREA("AMPLITUDE", "P1", p1, 0, "(F)", lpu_);
    if (type == 3) PRIREA("DERIVATIVE", "P1", p1, 0, "(F/T)", lpu_);
  }
  if (type == 2) {
    if (period_refused) {
      PRIREA("PERIOD", "P2", p2, 1, "(T)", lpu_);
      // No skip and no return: the remaining components are still read, so one run can report
      // several bad periods.
      --ierr_;
    } else if (echo()) {
      PRIREA("PERIOD", "P2", p2, 0, "(T)", lpu_);
    }
    if (echo()) PRIREA("PHASE", "P3", p3, 0, "(DEG)", lpu_);
  }
  return true;
}

}  // namespace

void RESPFO(std::span<std::int32_t> KSPF, std::span<float> RSPF, std::span<std::int32_t> TXSPF,
            std::span<std::int32_t> CHSHLA, std::int32_t& FLAG, std::int32_t& NCOMP,
            std::int32_t IPASS, std::int32_t IFILE, std::int32_t IRESU, std::int32_t ITERM,
            std::int32_t lpu, std::int32_t& ierr) {
  // Cleared in both passes, so a group that fails in its description lines hands back 0.
  NCOMP = 0;
  if (IPASS == 1) {
    counting_pass(NCOMP, lpu, ierr);
    return;
  }
  StoringPass(KSPF, RSPF, TXSPF, CHSHLA, IFILE, IRESU, ITERM, lpu, ierr).run(FLAG, NCOMP);
}

}  // namespace orva
