/*
 * Reads one external-force group in two passes over the same cards. The sizing pass returns the
 * counts from which the records are laid out, and counts a library force as an external user. The
 * reading pass checks, echoes and stores the values in a chain of steps that stops at the first
 * one to fail. Both passes depend on the card reader's current card, so their steps have to follow
 * the card order and agree on how many cards a group takes. REXFO chooses the pass.
 */
#include "sysdesc/external_force.h"

#include <array>
#include <string>
#include <string_view>

#include "base/errmes.h"
#include "base/units.h"
#include "cards/card_reader.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/sysdb_body.h"
#include "sysdesc/external_users.h"
#include "sysdesc/reader_cards.h"

namespace orva {
namespace {

namespace kx = sysdb::kxfo;
namespace rx = sysdb::rxfo;

// Text is packed four characters to a word: 60 characters fill 15 words, so two description lines
// take the 30 words of TXXFO, and a name of 120 characters takes the 30 words of CHXFO.
constexpr std::int32_t kLineChars = 60;
constexpr std::int32_t kNameChars = 120;
constexpr std::int32_t kTextWords = 30;
// The labels passed to ERRMES differ by pass and by step, so a report shows whether sizing or
// reading failed, and whether it was at the point count.
constexpr std::int32_t kSizingLabel = 300;
constexpr std::int32_t kSizingPointsLabel = 310;
constexpr std::int32_t kReadingLabel = 400;
constexpr std::int32_t kPointsLabel = 1315;

struct Kind {
  std::string_view report, title;
};
// Looked up with IEXTF through a view that counts from 1, so the order of the rows is the
// numbering of the kinds.
constexpr std::array<Kind, 4> kKinds = {{
    {"USER-SUPPLIED LIBRARY", "EXTERNAL FORCE LIBRARY NAME"},
    {"INPUT FILE, 6 (3) DOF FORCE", "EXTERNAL FORCE FILE NAME"},
    {"HLA, FORCE ATTACK POINT OUTPUT", "HLA EXTERNAL FORCE NAME"},
    {"HLA, FORCE ATTACK POINT INPUT", "HLA EXTERNAL FORCE NAME"},
}};

void message(std::string_view text, std::int32_t lpu) {
  PRILFD(1, lpu);
  write_line(lpu, " " + std::string(text));
}

// The counts of a refused group come back as 0: no record of negative length is laid out.
void clear_negative(std::int32_t& n) {
  if (n < 0) n = 0;
}

// Walks over the group without storing values. The counts are zeroed first, so a group that ends
// before its count card asks for no parameter or string words.
void sizing_pass(std::int32_t& nusers, std::int32_t& nint, std::int32_t& nrea, std::int32_t& nsto,
                 std::int32_t& nstr, std::int32_t lpu, std::int32_t& ierr) {
  nint = nrea = nsto = nstr = 0;
  std::string line;
  for (int k = 0; k < 2; ++k) {
    if (!read_description_line(line, kLineChars, "REXFO ", kSizingLabel, lpu, ierr)) return;
  }
  FRCARD();
  // The reading pass starts from the same defaults. They must stay equal, or a short card could
  // mean one kind here and another there, and the passes would disagree about the point card.
  std::int32_t iextf = 2, icoord = 0, ehla = 0;
  FRINT3(iextf, icoord, ehla);
  if (card_failed(ierr)) {
    ERRMES("REXFO ", kSizingLabel, lpu, ierr);
    return;
  }
  FRCARD();
  FRINT4(nint, nrea, nsto, nstr);
  if (card_failed(ierr)) {
    ERRMES("REXFO ", kSizingLabel, lpu, ierr);
    return;
  }
  // Refused here as in the reading pass, so no record is laid out with a negative length.
  if (nint < 0 || nrea < 0 || nsto < 0 || nstr < 0) {
    // Just the negative counts are cleared: "1 -1 0 0" comes back as 1, 0, 0, 0. The card costs
    // one error however many of its counts are negative, as in the reading pass.
    clear_negative(nint);
    clear_negative(nrea);
    clear_negative(nsto);
    clear_negative(nstr);
    --ierr;
    FRSKIP(0);
    ERRMES("REXFO ", kSizingLabel, lpu, ierr);
    return;
  }
  // A description and a value card for each integer and real parameter, one card for each string,
  // then the attack point and the force vector. Counts 2 1 3 1 give 4 + 2 + 1 + 2 = 9 cards;
  // storage parameters have none. The sum is 64-bit because doubling a large count could overflow
  // 32 bits.
  const std::int64_t cards = 2LL * nint + 2LL * nrea + nstr + 2;
  // The end-of-file test stops a count far larger than the file from looping on with no cards
  // left.
  for (std::int64_t k = 0; k < cards && !FREOF(); ++k) FRCARD();
  // The name is read, not skipped, because the messages about a bad point count print it.
  if (!read_description_line(line, kNameChars, "REXFO ", kSizingLabel, lpu, ierr)) return;
  if (iextf == 1) {
    FRCARD();
    // Starts below the minimum, so a value the card does not set is refused by the test below.
    std::int32_t npcur = -1;
    FRINT1(npcur);
    if (FRSTAT() != 0 || npcur < 1) {
      if (FRSTAT() != 0) {
        message("NPCUR not given", lpu);
      } else {
        PRIINT("*** ERROR *** NPCUR", "NPCUR", npcur, 1, "", lpu);
      }
      write_line(lpu, " " + std::string(View1{kKinds}(1).title));
      write_line(lpu, " " + line);
      // Counted in the reading pass; the card is left to the caller.
      ERRMES("REXFO ", kSizingPointsLabel, lpu, ierr);
      return;
    }
    std::int32_t status = 0;
    // The empty view stands for the point table, which does not exist yet: this pass counts the
    // user, and the reading pass fills in the points.
    register_external_user(nusers, View1<std::int32_t>{}, npcur, status);
  }
  // Moves on to the next keyword card, where the caller continues.
  FRSKIP(0);
}

// One reading of one group. It holds references to the caller's user count and error count and
// views of the caller's arrays, so it must not outlive the REXFO call that makes it.
class ReadingPass {
 public:
  ReadingPass(std::span<std::int32_t> kxfo, std::span<float> rxfo, std::int32_t& nusers,
              View1<std::int32_t> drlf, std::span<std::int32_t> text, std::span<std::int32_t> name,
              std::int32_t ifile, std::int32_t lpu, std::int32_t& ierr)
      : kxfo_(kxfo),
        rxfo_(rxfo),
        nusers_(nusers),
        drlf_(drlf),
        text_(text),
        name_(name),
        ifile_(ifile),
        lpu_(lpu),
        ierr_(ierr) {}

  void run(std::int32_t& flag, std::int32_t& nint, std::int32_t& nrea, std::int32_t& nsto,
           std::int32_t& nstr);

 private:
  // Governs the echo of accepted values; the headings and the lines for refused values do not
  // depend on it.
  bool echo() const { return ifile_ > 1; }
  // The common end of a failed step.
  void fail(std::int32_t label = kReadingLabel) { ERRMES("REXFO ", label, lpu_, ierr_); }
  // (E): a card that did not decode.
  bool undecoded(std::int32_t label = kReadingLabel) {
    // card_failed has already counted the error, so the step that stops here reports it without
    // lowering ierr again.
    if (!card_failed(ierr_)) return false;
    fail(label);
    return true;
  }
  bool description();
  bool kind();
  bool counts(std::int32_t& nint, std::int32_t& nrea, std::int32_t& nsto, std::int32_t& nstr);
  bool records();
  bool parameters();
  // A parameter's description line, echoed, then its value card made current.
  bool parameter_description();
  bool strings();
  bool point_and_force();
  bool name(std::int32_t& flag);
  void points();

  std::span<std::int32_t> kxfo_;
  std::span<float> rxfo_;
  std::int32_t& nusers_;
  // Running totals of the points: users with 5 and 3 points leave 0, 5, 8 in its first three
  // words.
  View1<std::int32_t> drlf_;
  // Either span may be empty; the text is then read and echoed but not packed.
  std::span<std::int32_t> text_, name_;
  std::int32_t ifile_, lpu_;
  std::int32_t& ierr_;
  // These views are empty until records() sets them, so the steps that store values have to come
  // after it.
  layout::RecordOf<kx::kLayout, std::int32_t> k_;
  layout::RecordOf<rx::kLayout, float> r_;
  std::int32_t iextf_ = 2, icoord_ = 0, ehla_ = 0;
  // The counts as read from the card. The caller's copies are separate because negative values are
  // cleared there when the group is refused.
  std::int32_t nint_ = 0, nrea_ = 0, nsto_ = 0, nstr_ = 0;
};

void ReadingPass::run(std::int32_t& flag, std::int32_t& nint, std::int32_t& nrea,
                      std::int32_t& nsto, std::int32_t& nstr) {
  PRILFD(2, lpu_);
  PRITEX("====================", lpu_);
  PRITEX("== EXTERNAL FORCE ==", lpu_);
  PRITEX("====================", lpu_);
  // Stays -1 until name() succeeds, so the caller can recognize a group that ended before its
  // name.
  flag = -1;
  if (echo()) {
    PRILFD(2, lpu_);
    PRITEX("EXTERNAL FORCE DESCRIPTION - TXXFO", lpu_);
    PRITEX(std::string(34, '-'), lpu_);
    PRILFD(1, lpu_);
  }
  // The order is the card order, since each step begins at the card where the one before it
  // stopped. The || chain leaves the remaining steps out after a failure.
  if (!description() || !kind() || !counts(nint, nrea, nsto, nstr) || !records() || !parameters() ||
      !strings() || !point_and_force() || !name(flag)) {
    return;
  }
  // The other kinds end with the name; a library force has one more card, its point count.
  if (iextf_ != 1) {
    FRSKIP(0);
    return;
  }
  points();
}

bool ReadingPass::description() {
  std::string line;
  for (std::int32_t k = 0; k < 2; ++k) {
    // A line can be refused without ending the group. The changed error count shows this, and the
    // line is then neither stored nor echoed while reading goes on with the next card.
    const std::int32_t before = ierr_;
    if (!read_description_line(line, kLineChars, "REXFO ", kReadingLabel, lpu_, ierr_)) {
      return false;
    }
    if (ierr_ != before) continue;
    if (!text_.empty()) pack_text(View1<std::int32_t>(text_), 1 + 15 * k, line, 15);
    if (echo()) PRITEX(line, lpu_);
  }
  return true;
}

// Goes through the whole card before giving up, so several errors can be counted at once: "5 2 0"
// lowers ierr by two, for the kind and for the coordinate system, but is reported through ERRMES
// once.
bool ReadingPass::kind() {
  FRCARD();
  iextf_ = 2;
  icoord_ = 0;
  ehla_ = 0;
  FRINT3(iextf_, icoord_, ehla_);
  if (undecoded()) return false;
  bool failed = false;
  const bool kind_ok = iextf_ >= 1 && iextf_ <= 4;
  if (!kind_ok) {
    --ierr_;
    failed = true;
  }
  if (echo() || !kind_ok) {
    PRILFD(1, lpu_);
    PRIINT(kind_ok ? View1{kKinds}(iextf_).report : "ILLEGAL KIND OF EXTERNAL FORCE", "IEXTF",
           iextf_, kind_ok ? 0 : 1, "", lpu_);
  }
  // The co-simulation forces always work in global axes.
  if (iextf_ == 3 || iextf_ == 4) icoord_ = 0;
  // Tested after the reset for kinds 3 and 4, so "3 1 2" passes and is stored with coordinate
  // system 0.
  const bool coord_ok = icoord_ == 0 || icoord_ == 1;
  if (!coord_ok) {
    --ierr_;
    failed = true;
  }
  if (echo() || !coord_ok) {
    PRILFD(1, lpu_);
    PRIINT(icoord_ == 0   ? "GLOBAL COORDINATE SYSTEM"
           : icoord_ == 1 ? "LOCAL COORDINATE SYSTEM"
                          : "ILLEGAL COORDINATE SYSTEM",
           "ICOORD", icoord_, coord_ok ? 0 : 1, "", lpu_);
  }
  // The export flag is checked for kinds 1 and 2; for kinds 3 and 4 it is stored as given.
  if (iextf_ == 1 || iextf_ == 2) {
    if (ehla_ != 0 && ehla_ != 1) {
      message("*** ERROR, EHLA IS NOT VALID", lpu_);
      --ierr_;
      failed = true;
    } else if (ehla_ == 1 && echo()) {
      PRILFD(2, lpu_);
      PRIINT("HLA EXPORT FLAG FOR EXTERNAL FORCE", "EHLA", ehla_, 0, "", lpu_);
    }
  }
  if (failed) {
    FRSKIP(0);
    fail();
    return false;
  }
  return true;
}

bool ReadingPass::counts(std::int32_t& nint, std::int32_t& nrea, std::int32_t& nsto,
                         std::int32_t& nstr) {
  FRCARD();
  nint_ = nrea_ = nsto_ = nstr_ = 0;
  FRINT4(nint_, nrea_, nsto_, nstr_);
  // Handed over before the card is checked, so the caller also receives what was decoded from a
  // failed card.
  nint = nint_;
  nrea = nrea_;
  nsto = nsto_;
  nstr = nstr_;
  if (undecoded()) return false;
  struct Count {
    std::string_view text, name;
    std::int32_t value;
  };
  const std::array<Count, 4> list = {{{"NUMBER OF INTEGER PARAMETERS.", "NINT", nint_},
                                      {"NUMBER OF REAL PARAMETERS.", "NREA", nrea_},
                                      {"NUMBER OF STORAGE PARAMETERS.", "NSTO", nsto_},
                                      {"NUMBER OF INPUT STRINGS", "NSTR", nstr_}}};
  // Stops at the first negative count, so the later ones are neither checked nor printed.
  for (std::size_t k = 0; k < list.size(); ++k) {
    const Count& c = list[k];
    const bool ok = c.value >= 0;
    if (echo() || !ok) {
      if (k == 0) PRILFD(2, lpu_);
      PRIINT(c.text, c.name, c.value, ok ? 0 : 1, "", lpu_);
    }
    if (!ok) {
      clear_negative(nint);
      clear_negative(nrea);
      clear_negative(nsto);
      clear_negative(nstr);
      --ierr_;
      FRSKIP(0);
      fail();
      return false;
    }
  }
  return true;
}

// The records come from the sizing pass's counts: counts that do not fit are refused.
bool ReadingPass::records() {
  // Ten fixed words plus one for each integer and each string: NINT 2 and NSTR 1 need 13. The real
  // record needs 9 + NREA. NSTO is recorded but takes no words here. The 64-bit sums keep large
  // counts from wrapping to a size that seems to fit.
  const std::int64_t kwords = static_cast<std::int64_t>(kx::kFixedWords) + nint_ + nstr_;
  const std::int64_t rwords = static_cast<std::int64_t>(rx::kFixedWords) + nrea_;
  std::int32_t status = 0;
  if (kwords > static_cast<std::int64_t>(kxfo_.size()) ||
      rwords > static_cast<std::int64_t>(rxfo_.size())) {
    status = -1;
  } else {
    // The view ends at this force's own words even when the array is longer.
    k_ = layout::record_view(kx::kLayout, View1<std::int32_t>(kxfo_).subview(
                                              1, static_cast<std::int32_t>(kwords), status));
    r_ = layout::record_view(
        rx::kLayout, View1<float>(rxfo_).subview(1, static_cast<std::int32_t>(rwords), status));
  }
  if (status != 0) {
    PRIINT("NUMBER OF INPUT STRINGS", "NSTR", nstr_, 1, "", lpu_);
    --ierr_;
    FRSKIP(0);
    fail();
    return false;
  }
  k_(kx::kKind) = iextf_;
  k_(kx::kFrame) = icoord_;
  k_(kx::kExport) = ehla_;
  // Remains 0 for kinds 2 to 4; points() puts the user number here for a library force. The fixed
  // words are all written because the array may hold old values.
  k_(kx::kLibraryUser) = 0;
  k_(kx::kSpare5) = 0;
  k_(kx::kSpare6) = 0;
  k_(kx::NINT) = nint_;
  k_(kx::NREA) = nrea_;
  k_(kx::NSTO) = nsto_;
  k_(kx::NSTR) = nstr_;
  return true;
}

bool ReadingPass::parameter_description() {
  if (echo()) PRILFD(2, lpu_);
  std::string line;
  if (!read_description_line(line, kLineChars, "REXFO ", kReadingLabel, lpu_, ierr_)) {
    return false;
  }
  if (echo()) {
    PRITEX(line, lpu_);
    PRILFD(1, lpu_);
  }
  FRCARD();
  return true;
}

bool ReadingPass::parameters() {
  PRILFD(1, lpu_);
  PRITEX("INTEGER PARAMETERS", lpu_);
  PRITEX(std::string(18, '-'), lpu_);
  PRILFD(1, lpu_);
  for (std::int32_t j = 1; j <= nint_; ++j) {
    if (!parameter_description()) return false;
    std::int32_t value = 0;
    FRINT1(value);
    if (undecoded()) return false;
    if (echo()) PRIINT("INTEGER PARAMETER", "INT", value, 0, "", lpu_);
    // Offsets count from 0 behind the fixed words, so the first integer parameter is word 11 of
    // KXFO.
    k_.at(kx::kParameters, j - 1) = value;
  }
  PRITEX("REAL PARAMETERS", lpu_);
  PRITEX(std::string(15, '-'), lpu_);
  PRILFD(1, lpu_);
  for (std::int32_t j = 1; j <= nrea_; ++j) {
    if (!parameter_description()) return false;
    float value = 0.0f;
    FRREA1(value);
    if (undecoded()) return false;
    if (echo()) PRIREA("REAL PARAMETER", "REA", value, 0, "", lpu_);
    // The first real parameter is word 10 of RXFO, behind the attack point and the six force
    // components.
    r_.at(rx::kParameters, j - 1) = value;
  }
  return true;
}

bool ReadingPass::strings() {
  PRILFD(1, lpu_);
  PRITEX("INPUT STRINGS", lpu_);
  PRITEX(std::string(13, '-'), lpu_);
  PRILFD(1, lpu_);
  std::string line;
  for (std::int32_t j = 1; j <= nstr_; ++j) {
    // The string's word behind the integer parameters.
    std::int32_t& word = k_.at(kx::kParameters, nint_ + j - 1);
    // Cleared first, so a refused string or a string of a file force leaves 0 instead of an old
    // value. With NINT 2 the first string's word is word 13.
    word = 0;
    const std::int32_t before = ierr_;
    if (!read_description_line(line, kNameChars, "REXFO ", kReadingLabel, lpu_, ierr_)) {
      return false;
    }
    if (ierr_ != before) continue;
    if (echo()) {
      PRITEX(line, lpu_);
      PRILFD(1, lpu_);
    }
    // The strings of a file force are the file's own business: only the others are named.
    if (iextf_ == 2) continue;
    std::int32_t id = 0, status = 0;
    // The record keeps the number the map gives the string, not its text; the text is found again
    // through this namespace.
    ADD_ID(line, id, ORVA_NAMESPACE::kExternalForceInputs, status);
    if (status != 0) {
      --ierr_;
      fail();
      return false;
    }
    word = id;
  }
  return true;
}

// Two cards: the attack point, then three forces and three moments. Each set is stored once its
// card has decoded, so a bad force card leaves the attack point already in the record.
bool ReadingPass::point_and_force() {
  FRCARD();
  float x = 0.0f, y = 0.0f, z = 0.0f;
  FRREA3(x, y, z);
  if (undecoded()) return false;
  if (echo()) {
    PRILFD(2, lpu_);
    PRITEX("FORCE ATTACK POINT IN BODY COORDINATES", lpu_);
    PRITEX(std::string(38, '-'), lpu_);
    PRILFD(1, lpu_);
    PRIREA("X-COORDINATE", "XLXF", x, 0, "(L)", lpu_);
    PRIREA("Y-COORDINATE", "YLXF", y, 0, "(L)", lpu_);
    PRIREA("Z-COORDINATE", "ZLXF", z, 0, "(L)", lpu_);
  }
  r_(rx::XLXF) = x;
  r_(rx::YLXF) = y;
  r_(rx::ZLXF) = z;

  FRCARD();
  // Zeroed, so a component the card does not set is stored as 0.
  std::array<float, 6> f{};
  FRREA6(f[0], f[1], f[2], f[3], f[4], f[5]);
  if (undecoded()) return false;
  if (echo()) {
    PRILFD(2, lpu_);
    PRITEX("INITIAL EXTERNAL FORCE VECTOR", lpu_);
    PRITEX(std::string(29, '-'), lpu_);
    PRILFD(1, lpu_);
    static constexpr std::array<std::string_view, 6> kTexts = {
        "FORCE IN X-DIRECTION", "FORCE IN Y-DIRECTION", "FORCE IN Z-DIRECTION",
        "MOMENT ABOUT X-AXIS",  "MOMENT ABOUT Y-AXIS",  "MOMENT ABOUT Z-AXIS"};
    static constexpr std::array<std::string_view, 6> kNames = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
    for (std::size_t k = 0; k < 6; ++k) {
      PRIREA(kTexts[k], kNames[k], f[k], 0, k < 3 ? "(F)" : "(FL)", lpu_);
    }
  }
  // Fills words 4 to 9 of RXFO, relying on the six components lying one after another from FX.
  for (std::int32_t k = 1; k <= 6; ++k) r_.at(rx::FX, k - 1) = View1{f}(k);
  return true;
}

bool ReadingPass::name(std::int32_t& flag) {
  std::string line;
  const std::int32_t before = ierr_;
  if (!read_description_line(line, kNameChars, "REXFO ", kReadingLabel, lpu_, ierr_)) {
    return false;
  }
  // Unlike a description line, a refused name ends the group, and FLAG stays -1.
  if (ierr_ != before) {
    fail();
    return false;
  }
  if (!name_.empty()) pack_text(View1<std::int32_t>(name_), 1, line, kTextWords);
  if (echo()) {
    PRILFD(2, lpu_);
    PRITEX(View1{kKinds}(iextf_).title, lpu_);
    PRITEX(std::string(29, '-'), lpu_);
    PRILFD(1, lpu_);
    PRITEX(line, lpu_);
  }
  // Set before the point count is read, so a library force with a bad count comes back with FLAG 1
  // and a lowered ierr.
  flag = 1;
  return true;
}

void ReadingPass::points() {
  FRCARD();
  std::int32_t npcur = 0;
  FRINT1(npcur);
  // Kept apart from a value below 1: here the current card may already belong to the next group,
  // and skipping it would lose that group.
  if (FRSTAT() < 0) {
    --ierr_;
    // A missing card: the next group's keyword card stays for the caller, as in the sizing
    // pass, so both passes go on with the same groups.
    if (!FRKEYL()) FRSKIP(0);
    fail(kPointsLabel);
    return;
  }
  if (echo() || npcur < 1) {
    PRIINT("Number of points. Current velocity", "NPCUR", npcur, npcur < 1 ? 1 : 0, "", lpu_);
  }
  if (npcur < 1) {
    message("NPCUR must be larger than 0", lpu_);
    --ierr_;
    FRSKIP(0);
    fail(kPointsLabel);
    return;
  }
  // Returns the number of this user, 1 for the first library force and 2 for the second, and adds
  // its points to the table. ierr_ is passed directly, so a failure here counts, while the sizing
  // pass keeps that status to itself.
  k_(kx::kLibraryUser) = register_external_user(nusers_, drlf_, npcur, ierr_);
  FRSKIP(0);
}

}  // namespace

void REXFO(std::span<std::int32_t> KXFO, std::span<float> RXFO, std::int32_t& NUSERS,
           View1<std::int32_t> DRLF, std::span<std::int32_t> TXXFO, std::int32_t& FLAG,
           std::span<std::int32_t> CHXFO, std::int32_t& NINT, std::int32_t& NREA,
           std::int32_t& NSTO, std::int32_t& NSTR, std::int32_t IPASS, std::int32_t IFILE,
           std::int32_t lpu, std::int32_t& ierr) {
  // The sizing pass does not touch the records, the texts or FLAG, so these may be empty or unset.
  if (IPASS == 1) {
    sizing_pass(NUSERS, NINT, NREA, NSTO, NSTR, lpu, ierr);
    return;
  }
  // Clears what the sizing pass returned, so a group that ends before its count card does not come
  // back with old counts. NUSERS is not cleared: both passes raise it, and a total carried over
  // from sizing would shift the user numbers.
  NINT = NREA = NSTO = NSTR = 0;
  ReadingPass(KXFO, RXFO, NUSERS, DRLF, TXXFO, CHXFO, IFILE, lpu, ierr)
      .run(FLAG, NINT, NREA, NSTO, NSTR);
}

}  // namespace orva
