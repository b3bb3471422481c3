/*
 * Reads the mass group of one body with a reader object that lives for a single call of REMASS.
 * The first scan passes the description lines and the centre of gravity and walks the sub-groups
 * only to learn the added-mass size and to let the time-dependent masses be counted; the second
 * walks the same sub-groups and stores their values. Both scans go through one loop, which relies
 * on a keyword card being current whenever a sub-group has been dealt with. The flags belong to
 * the caller and outlive the object, which is how a repeated group is recognised.
 */
#include "sysdesc/body_mass.h"

#include <array>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "sysdesc/matrix_echo.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {

const std::array<std::string, 5> kTable = {"MASSCOEF    ", "ADDEMASSZERO", "ADDEMASSINFI",
                                           "GRAVFORCINCL", "TIMEDEPEMASS"};
// The numbers are the 1-based positions in kTable that next_subgroup reports, so both lists must
// be changed together.
enum Entry : std::int32_t { kMassCoef = 1, kZero, kInfinite, kGravity, kTimeDependent };

constexpr std::int32_t kAmasWords = 36;
using Matrix = std::array<std::array<float, 6>, 6>;  // [row][column]

class MassRead {
 public:
  MassRead(std::string_view chbdy, std::span<float> cog, std::span<float> rmas,
           std::span<float> amas, std::span<std::int32_t> txmass, std::int32_t& igrav,
           std::int32_t& masflg, std::int32_t& iamflg, std::int32_t& iamknd, std::int32_t& namas,
           std::int32_t ipass, std::int32_t ibdtyp, const std::function<void()>& tdm,
           std::int32_t ifile, std::int32_t& nwarn, std::int32_t lpu, std::int32_t& ierr)
      : chbdy_(chbdy),
        cog_(cog),
        rmas_(rmas),
        amas_(amas),
        txmass_(txmass),
        igrav_(igrav),
        masflg_(masflg),
        iamflg_(iamflg),
        iamknd_(iamknd),
        namas_(namas),
        second_(ipass == 2),
        ibdtyp_(ibdtyp),
        tdm_(tdm),
        echo_(ifile >= 2),
        nwarn_(nwarn),
        lpu_(lpu),
        ierr_(ierr) {}

  void first();
  void second();

 private:
  // The sub-group loop; false when the group ended through an error return.
  bool loop();
  bool mass_coefficients();
  bool added_mass(std::int32_t entry);
  bool gravity();
  // The rest of the sub-group is skipped before the error is printed and counted, so a caller that
  // goes on finds the next keyword card current.
  void error(std::string_view message, std::int32_t label) {
    FRSKIP(0);
    PRILFD(1, lpu_);
    write_line(lpu_, message);
    --ierr_;
    ERRMES("REMASS", label, lpu_, ierr_);
  }
  void print_mass_matrix() const;
  void print_matrix(const Matrix& a) const;

  std::string_view chbdy_;
  View1<float> cog_, rmas_, amas_;
  View1<std::int32_t> txmass_;
  std::int32_t& igrav_;
  std::int32_t& masflg_;
  std::int32_t& iamflg_;
  std::int32_t& iamknd_;
  std::int32_t& namas_;
  bool second_;
  std::int32_t ibdtyp_;
  // Only a reference is kept: the function must live as long as the object, which it does because
  // REMASS holds both for the length of its call.
  const std::function<void()>& tdm_;
  bool echo_;
  std::int32_t& nwarn_;
  std::int32_t lpu_;
  std::int32_t& ierr_;
  // Set only after the seven values are stored, unlike the flag below. After a failed card another
  // MASS COEF may therefore still be read, while the warning about a missing one stays away
  // because the failure has been counted.
  bool coefficients_read_ = false;
  bool coefficients_met_ = false;  // a MASS COEF sub-group was met
};

void MassRead::first() {
  std::string line;
  // The two description lines are free text and must be taken as such; only then may the cards up
  // to the first sub-keyword be skipped.
  for (int k = 0; k < 2; ++k) {
    if (!read_description_line(line, 60, "REMASS", 400, lpu_, ierr_)) return;
  }
  FRSKIP(0);
  loop();
}

void MassRead::second() {
  PRILFD(2, lpu_);
  PRITEX("====================", lpu_);
  PRITEX("== BODY MASS DATA ==", lpu_);
  PRITEX("====================", lpu_);
  if (masflg_ != 0) {
    error(" *** ERROR, MASS DATA HAS BEEN PREVIOUSLY READ FOR THIS BODY", 8200);
    return;
  }
  masflg_ = -1;
  iamknd_ = 0;
  if (echo_) {
    PRILFD(2, lpu_);
    PRITEX("MASS AND ADDED MASS DESCRIPTION - TXMASS", lpu_);
    PRITEX("----------------------------------------", lpu_);
    PRILFD(1, lpu_);
  }
  std::string line;
  for (std::int32_t k = 0; k < 2; ++k) {
    if (!read_description_line(line, 60, "REMASS", 500, lpu_, ierr_)) return;
    if (line.empty()) continue;  // the line failed and was counted
    pack_text(txmass_, 1 + 15 * k, line, 15);
    if (echo_) PRITEX(line, lpu_);
  }
  FRCARD();
  FRREA3(cog_(1), cog_(2), cog_(3));
  // The sub-groups are still read after a bad centre of gravity, so that their errors are reported
  // in the same run. The result of the loop is dropped, and with it the warning about missing mass
  // coefficients.
  if (card_failed(ierr_)) {
    loop();
    return;
  }
  if (echo_ && ibdtyp_ != 3) {
    PRILFD(2, lpu_);
    PRITEX("LOCATION OF CENTRE OF GRAVITY", lpu_);
    PRITEX("-----------------------------", lpu_);
    PRILFD(1, lpu_);
    PRIREA("X-COORDINATE OF CENTRE OF GRAVITY", "XCOG", cog_(1), 0, "(L)", lpu_);
    PRIREA("Y-COORDINATE OF CENTRE OF GRAVITY", "YCOG", cog_(2), 0, "(L)", lpu_);
    PRIREA("Z-COORDINATE OF CENTRE OF GRAVITY", "ZCOG", cog_(3), 0, "(L)", lpu_);
  }
  FRCARD();
  // A true result means the group came to its normal end. MASFLG is then still -1 unless the
  // coefficients were stored, and the last condition keeps the warning from following an error
  // already counted for a MASS COEF card.
  if (loop() && masflg_ == -1 && !coefficients_met_) {
    // The body would otherwise run without mass and nobody would be told.
    PRILFD(1, lpu_);
    write_line(lpu_, " *** WARNING ***  NO MASS COEFFICIENTS (MASS COEF) GIVEN FOR BODY : " +
                         std::string(chbdy_));
    ++nwarn_;
  }
}

bool MassRead::loop() {
  for (;;) {
    std::int32_t entry = 0;
    const std::int32_t status = next_subgroup(kTable, second_, entry, "REMASS", 950, lpu_, ierr_);
    if (status == findid::kEndOfFile) return false;
    if (status == findid::kEmptyCard) {
      --ierr_;
      FRCARD();
      continue;
    }
    // Any other nonzero status is the regular end of the group.
    if (status != 0) return true;
    if (entry < kMassCoef || entry > kTimeDependent) {
      ierr_ = -999;
      ERRMES("REMASS", 990, lpu_, ierr_);
      return false;
    }
    // Handed on in both scans, because the first has to count its words. The function reads its
    // own cards and leaves the next keyword card current, so nothing is skipped here.
    if (entry == kTimeDependent) {
      tdm_();
      continue;
    }
    // The added-mass words are the same in both scans, whatever the second makes of the rows.
    if (entry == kZero || entry == kInfinite) namas_ = kAmasWords;
    if (!second_) {
      FRSKIP(0);
      continue;
    }
    if ((entry == kZero || entry == kInfinite) && amas_.size() < kAmasWords) {
      // The sizing pass left this body no added-mass words (a group before failed there).
      error(" *** ERROR, NO ROOM FOR THE ADDED MASS OF THIS BODY", 8450);
      continue;
    }
    bool go_on = true;
    switch (entry) {
      case kMassCoef:
        go_on = mass_coefficients();
        break;
      case kZero:
      case kInfinite:
        go_on = added_mass(entry);
        break;
      default:
        go_on = gravity();
        break;
    }
    if (!go_on) return false;
  }
}

bool MassRead::mass_coefficients() {
  coefficients_met_ = true;
  if (echo_) {
    PRILFD(2, lpu_);
    PRITEX("MASS COEFFICIENTS", lpu_);
    PRITEX("-----------------", lpu_);
  }
  if (coefficients_read_) {
    masflg_ = -1;
    error(" *** ERROR, ATTEMPT TO READ MASS COEFFICIENTS TWICE", 8250);
    return false;
  }
  PRILFD(1, lpu_);
  float rm = 0.0f, rixx = 0.0f, riyx = 0.0f, riyy = 0.0f, rizx = 0.0f, rizy = 0.0f, rizz = 0.0f;
  FRCARD();
  FRREA4(rm, rixx, riyx, riyy);
  FRREA3(rizx, rizy, rizz);
  // True although the card failed: the loop goes on to the next sub-group, and MASFLG stays -1
  // because it becomes 1 only below.
  if (card_failed(ierr_)) return true;
  if (echo_) {
    PRIREA("BODY MASS", "RM", rm, 0, "(M)", lpu_);
    if (ibdtyp_ != 3) {
      PRIREA("INERTIA ABOUT X-AXIS", "RIXX", rixx, 0, "(ML**2)", lpu_);
      PRIREA("COUPLED INERTIA ABOUT Y- AND X-AXES", "RIYX", riyx, 0, "(ML**2)", lpu_);
      PRIREA("INERTIA ABOUT Y-AXIS", "RIYY", riyy, 0, "(ML**2)", lpu_);
      PRIREA("COUPLED INERTIA ABOUT Z- AND X-AXES", "RIZX", rizx, 0, "(ML**2)", lpu_);
      PRIREA("COUPLED INERTIA ABOUT Z- AND Y-AXES", "RIZY", rizy, 0, "(ML**2)", lpu_);
      PRIREA("INERTIA ABOUT Z-AXIS", "RIZZ", rizz, 0, "(ML**2)", lpu_);
    }
  }
  // Mass first, then the lower triangle of the inertia matrix row by row; print_mass_matrix takes
  // words 2, 4 and 7 as its diagonal.
  const std::array<float, 7> values = {rm, rixx, riyx, riyy, rizx, rizy, rizz};
  for (std::int32_t k = 1; k <= 7; ++k) rmas_(k) = View1{values}(k);
  if (echo_ && ibdtyp_ != 3) print_mass_matrix();
  coefficients_read_ = true;
  masflg_ = 1;
  FRCARD();
  return true;
}

// The rigid-body mass matrix about the body origin, printed only.
void MassRead::print_mass_matrix() const {
  const float m = rmas_(1);
  const float xg = cog_(1), yg = cog_(2), zg = cog_(3);
  Matrix a{};
  // Writes both mirrored elements, so the calls below name the upper triangle only. With mass 2
  // and the centre of gravity at z = 3, elements (1, 5) and (5, 1) both become 6.
  const auto set = [&a](std::int32_t i, std::int32_t j, float v) {
    View1{View1{a}(i)}(j) = v;
    View1{View1{a}(j)}(i) = v;
  };
  set(1, 1, m);
  set(2, 2, m);
  set(3, 3, m);
  set(4, 4, rmas_(2));
  set(5, 5, rmas_(4));
  set(6, 6, rmas_(7));
  set(1, 5, m * zg);
  set(1, 6, -m * yg);
  set(2, 4, -m * zg);
  set(2, 6, m * xg);
  set(3, 4, m * yg);
  set(3, 5, -m * xg);
  set(4, 5, -rmas_(3));
  set(4, 6, -rmas_(5));
  set(5, 6, -rmas_(6));
  PRILFD(2, lpu_);
  PRITEX("MASS MATRIX (body fixed origin)", lpu_);
  PRITEX("------------------------------------", lpu_);
  PRILFD(1, lpu_);
  print_matrix(a);
}

void MassRead::print_matrix(const Matrix& a) const {
  PRITEX(mass_matrix_header(), lpu_);
  PRILFD(1, lpu_);
  for (std::int32_t i = 1; i <= 6; ++i) {
    write_line(lpu_, matrix_row(mass_row_unit(i), 3, View1{a}(i)));
  }
}

bool MassRead::added_mass(std::int32_t entry) {
  const bool zero = entry == kZero;
  if (echo_) {
    PRILFD(2, lpu_);
    PRITEX(zero ? "ADDED MASS ZERO (Echo of input)" : "ADDED MASS INFINITE (Echo of input)", lpu_);
    PRITEX(zero ? "---------------" : "-------------------", lpu_);
    PRILFD(1, lpu_);
    PRITEX(mass_matrix_header(), lpu_);
    PRILFD(1, lpu_);
  }
  // One flag serves both frequencies, so an added mass at zero and one at infinite frequency for
  // the same body also count as a repeat.
  if (iamflg_ != 0) {
    iamflg_ = -1;
    error(" *** ERROR, ATTEMPT TO READ ADDED MASS COEFFICIENTS TWICE", 8300);
    return false;
  }
  // Body type 2 takes the zero-frequency matrix, types 1 and 4 the infinite-frequency one, and
  // type 3 neither.
  const bool allowed = zero ? ibdtyp_ == 2 : ibdtyp_ == 1 || ibdtyp_ == 4;
  if (!allowed) {
    iamflg_ = -1;
    FRSKIP(0);
    PRILFD(1, lpu_);
    write_line(lpu_, zero ? " *** ERROR *** READING ADDED MASS AT ZERO FREQUENCY"
                          : " *** ERROR *** READING ADDED MASS AT INFINITE FREQUENCY");
    write_line(lpu_, "     FOR IBDTYP = " + fmt_i(ibdtyp_, 2) + " IS ILLEGAL");
    --ierr_;
    ERRMES("REMASS", zero ? 8350 : 8400, lpu_, ierr_);
    return false;
  }
  // The rows are gathered here first, so a row that fails leaves the body's stored added-mass
  // words untouched.
  Matrix a{};
  for (std::int32_t k = 1; k <= 6; ++k) {
    std::array<float, 6>& row = View1{a}(k);
    FRCARD();
    FRREA6(row[0], row[1], row[2], row[3], row[4], row[5]);
    if (card_failed(ierr_)) {
      iamflg_ = -1;
      return true;
    }
    if (echo_) write_line(lpu_, matrix_row(mass_row_unit(k), 3, row));
  }
  Matrix s{};
  for (std::int32_t i = 1; i <= 6; ++i) {
    for (std::int32_t j = 1; j <= 6; ++j) {
      // Each pair is replaced by its mean: 4 above and 6 below the diagonal become 5 in both
      // places.
      View1{View1{s}(i)}(j) = (View1{View1{a}(i)}(j) + View1{View1{a}(j)}(i)) / 2.0f;
    }
  }
  if (echo_) {
    PRILFD(2, lpu_);
    PRITEX(zero ? "ADDED MASS ZERO (Made symmetric)" : "ADDED MASS INFINITE (Made symmetric)", lpu_);
    PRITEX("-------------------", lpu_);
    PRILFD(1, lpu_);
    print_matrix(s);
  }
  for (std::int32_t i = 1; i <= 6; ++i) {
    for (std::int32_t j = 1; j <= 6; ++j) amas_(added_mass_word(i, j)) = View1{View1{s}(i)}(j);
  }
  iamknd_ = zero ? 1 : 2;
  iamflg_ = 1;
  FRCARD();
  return true;
}

bool MassRead::gravity() {
  if (echo_) {
    PRILFD(2, lpu_);
    PRITEX("GRAVITY FORCE INCLUDED", lpu_);
    PRITEX("-------------------", lpu_);
    PRILFD(1, lpu_);
  }
  // REMASS clears this on entry, so a nonzero value means a second gravity card within the same
  // group.
  if (igrav_ != 0) {
    error(" *** ERROR, ATTEMPT TO SPECIFY GRAVITY TWICE", 8300);
    return false;
  }
  igrav_ = 1;
  FRCARD();
  return true;
}

}  // namespace

std::span<const std::string> body_mass_keyword_table() { return kTable; }

void REMASS(std::string_view CHBDY, std::span<float> COG, std::span<float> RMAS,
            std::span<float> AMAS, std::span<std::int32_t> TXMASS, std::int32_t& IGRAV,
            std::int32_t& MASFLG, std::int32_t& IAMFLG, std::int32_t& IAMKND, std::int32_t& NAMAS,
            std::int32_t IPASS, std::int32_t IBDTYP, std::int32_t& ITDMFL,
            const std::function<void()>& time_dependent_mass, std::int32_t IFILE,
            std::int32_t& NWARN, std::int32_t IUNIT, std::int32_t& ierr) {
  // These three are results of this call and start from zero; ITDMFL has to be cleared before the
  // loop, since the time-dependent reader may set the same word during it. MASFLG and IAMFLG are
  // left alone, because their old values reveal a repeated group.
  IGRAV = 0;
  NAMAS = 0;
  ITDMFL = 0;
  MassRead read(CHBDY, COG, RMAS, AMAS, TXMASS, IGRAV, MASFLG, IAMFLG, IAMKND, NAMAS, IPASS,
                IBDTYP, time_dependent_mass, IFILE, NWARN, IUNIT, ierr);
  if (IPASS == 1) {
    read.first();
  } else {
    read.second();
  }
}

}  // namespace orva
