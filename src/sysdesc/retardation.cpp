/*
 * Reads a group of retardation functions in two scans of the same cards: the first counts elements
 * and words, the second stores time step, element records and values. RERETF builds a
 * RetardationRead for one call and runs first() or second(), and both end in loop(), which sends
 * each element card to counting, storing or skipping. The totals and the error count are
 * references to the caller's variables, so they change while the cards are read. Once an element
 * cannot be stored, failed_ makes the rest of the group count only.
 */
#include "sysdesc/retardation.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/errmes.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "cards/card_reader.h"
#include "runadmin/card_helpers.h"
#include "runadmin/print_pages.h"
#include "sysdesc/reader_cards.h"

namespace orva {

namespace {

const std::array<std::string, 1> kTable = {"RETAELEMDATA"};
constexpr std::int32_t kValuesPerLine = 5;
// Coupling mode: the time step and the first value in the coupling's real data.
constexpr std::int32_t kCoupledTimeStep = 37;
constexpr std::int32_t kCoupledValues = 38;

// Indices 1 to 3 and 4 to 6 carry different units: (2, 3) gives (FT/L), (5, 4) gives (FTL) and the
// mixed (2, 5) gives (FT).
const char* unit_of(std::int32_t i, std::int32_t j) {
  if (i <= 3 && j <= 3) return "(FT/L)";
  if (i > 3 && j > 3) return "(FTL)";
  return "(FT)";
}

// Lives for one call, so read_, next_ and failed_ start afresh with each group. The string views,
// array views and references point at the caller's data, which must outlive the object.
class RetardationRead {
 public:
  RetardationRead(std::int32_t mode, std::string_view chbdy1, std::string_view chbdy2,
                  std::span<std::int32_t> kretf, std::int32_t ipos, std::span<float> retf,
                  std::span<std::int32_t> txretf, std::int32_t& flag, std::int32_t& largest,
                  std::int32_t& reals, std::int32_t& ints, std::int32_t& elements, float& timsys,
                  std::int32_t& irret, std::int32_t ipass, bool passov, std::int32_t ifile,
                  std::int32_t& nwarn, std::int32_t lpu, std::int32_t& ierr)
      : body_(mode == retardation_mode::kBody),
        chbdy1_(chbdy1),
        chbdy2_(chbdy2),
        kretf_(kretf),
        ipos_(ipos),
        retf_(retf),
        txretf_(txretf),
        flag_(flag),
        largest_(largest),
        reals_(reals),
        ints_(ints),
        elements_(elements),
        timsys_(timsys),
        irret_(irret),
        second_(ipass == 2),
        passov_(passov),
        echo_(ifile >= 2 && !passov),
        nwarn_(nwarn),
        lpu_(lpu),
        ierr_(ierr) {}

  void first();
  void second();

 private:
  void reset_counts() {
    // Starts at 1 for the time step: elements of 100 and 50 values give 151 real words.
    reals_ = 1;
    ints_ = 0;
    elements_ = 0;
    largest_ = 0;
  }
  void time_step();
  void loop();
  // Sizes only: the first scan, and the second after an element failed.
  void count_element();
  // Reads and stores one element; false when it failed (the reader is at the next keyword card).
  bool element();
  bool read_values(View1<float> values, std::int32_t nret, std::int32_t& line) const;
  bool descriptions(std::int32_t label);

  bool body_;
  std::string_view chbdy1_, chbdy2_;
  View1<std::int32_t> kretf_;
  std::int32_t ipos_;
  View1<float> retf_;
  View1<std::int32_t> txretf_;
  std::int32_t& flag_;
  std::int32_t& largest_;
  std::int32_t& reals_;
  std::int32_t& ints_;
  std::int32_t& elements_;
  float& timsys_;
  std::int32_t& irret_;
  bool second_;
  bool passov_;
  bool echo_;
  std::int32_t& nwarn_;
  std::int32_t lpu_;
  std::int32_t& ierr_;
  bool failed_ = false;  // an element failed: the rest of the group is only sized
  std::array<bool, 36> read_{};
  std::int32_t next_ = 1;  // local word of the next value
};

bool RetardationRead::descriptions(std::int32_t label) {
  std::string line;
  // The first scan reads the two lines as well, to keep the reader in step, but stores nothing. A
  // line of up to 60 characters fills 15 words, so the lines start at words 1 and 16.
  for (std::int32_t k = 0; k < 2; ++k) {
    if (!read_description_line(line, 60, "RERETF", label, lpu_, ierr_)) return false;
    if (!second_ || line.empty()) continue;
    pack_text(txretf_, 1 + 15 * k, line, 15);
    if (echo_) PRITEX(line, lpu_);
  }
  return true;
}

void RetardationRead::first() {
  if (body_ && !descriptions(300)) return;
  reset_counts();
  // Passes over the time step card, which the storing scan reads in time_step().
  FRSKIP(0);
  loop();
}

void RetardationRead::second() {
  if (!passov_) {
    PRILFD(2, lpu_);
    PRITEX("===================================", lpu_);
    PRITEX(body_ ? "==     RETARDATION FUNCTION      ==" : "== COUPLING RETARDATION FUNCTION ==",
           lpu_);
    PRITEX("===================================", lpu_);
    if (body_ && flag_ != 0) {
      FRSKIP(0);
      PRILFD(1, lpu_);
      write_line(lpu_, " *** ERROR, Retardation function has been read previously for this body");
      --ierr_;
      ERRMES("RERETF", 8200, lpu_, ierr_);
      return;
    }
    // Marks the group as begun; loop() turns it into 1 at the end of the group if no element
    // failed.
    flag_ = -1;
    if (echo_) {
      PRILFD(2, lpu_);
      PRITEX("RETARDATION FUNCTION DESCRIPTION - TXRETF", lpu_);
      PRITEX("-----------------------------------------", lpu_);
      PRILFD(1, lpu_);
    }
  }
  if (body_ && !descriptions(400)) return;
  // The counts restart in the storing scan because elements_ also selects the record being filled.
  reset_counts();
  if (passov_) {
    FRSKIP(0);
  } else {
    read_.fill(false);
    next_ = body_ ? 2 : kCoupledValues;
    time_step();
  }
  loop();
}

void RetardationRead::time_step() {
  float timdel = 0.0f;
  FRCARD();
  FRREA1(timdel);
  if (card_failed(ierr_)) {
    flag_ = 0;
    return;
  }
  retf_(body_ ? 1 : kCoupledTimeStep) = timdel;
  const std::int32_t bad = timdel <= 0.0f ? 1 : 0;
  ierr_ -= bad;
  if (echo_ || bad != 0) {
    PRILFD(1, lpu_);
    PRIREA("TIME DELAY", "TIMDEL", timdel, bad, "(T)", lpu_);
  }
  // A coupling sets the system step each time, a body only while irret_ is not yet 1. With body
  // steps 0.2 and then 0.25 the system keeps 0.2 and nwarn_ goes up by one.
  if (!body_ || irret_ != 1) {
    timsys_ = timdel;
    irret_ = 1;
  } else if (bad == 0 && timdel != timsys_) {
    // The system has one retardation time step; the others would be dropped without a word.
    PRILFD(1, lpu_);
    write_line(lpu_, " *** WARNING ***  RETARDATION TIME STEP " + fmt_g(timdel, 12, 5) +
                         " OF BODY " + std::string(trim(chbdy1_)));
    write_line(lpu_, "     DIFFERS FROM THE SYSTEM'S TIME STEP " + fmt_g(timsys_, 12, 5) +
                         ", WHICH IS USED");
    ++nwarn_;
  }
  FRCARD();
}

void RetardationRead::loop() {
  for (;;) {
    // The handlers stop with the next keyword card already read, so the reader is set back for
    // FINDID to meet that card; at the end of file there is none to go back to.
    if (!FREOF()) FRRWND();
    IdWords words;
    std::int32_t entry = 0, status = 0;
    FINDID(kTable, words, 1, entry, second_ ? 2 : 1, 0, 1, lpu_, lpu_, status);
    if (status == findid::kEndOfFile) {
      ierr_ = -999;
      ERRMES("RERETF", 950, lpu_, ierr_);
      return;
    }
    if (status == findid::kEmptyCard) {
      --ierr_;
      FRCARD();
      continue;
    }
    // Any other status is a card outside kTable, which ends the group. After a failed element
    // flag_ stays as it was and does not become 1.
    if (status != 0) {
      if (second_ && !failed_) flag_ = passov_ ? 0 : 1;
      return;
    }
    if (entry != 1) {
      ierr_ = -999;
      ERRMES("RERETF", 990, lpu_, ierr_);
      return;
    }
    if (passov_) {
      FRSKIP(0);
    } else if (!second_ || failed_) {
      count_element();
    } else if (!element()) {
      failed_ = true;
    }
  }
}

void RetardationRead::count_element() {
  FRCARD();
  std::int32_t nret = 0;
  FRINT1(nret);
  if (FRSTAT() < 0) {
    // Counted in the first scan only, since the second may pass here again for the same card.
    if (!second_) --ierr_;
    return;
  }
  // Compared by subtraction, because reals_ + nret could itself overflow.
  if (nret < 1 || nret > INT32_MAX - reals_) {
    if (!second_) {
      --ierr_;
      PRILFD(1, lpu_);
      PRIINT("NUMBER OF VALUES", "NRET", nret, 1, "", lpu_);
    }
  } else {
    reals_ += nret;
    ints_ += 4;
    ++elements_;
    largest_ = std::max(largest_, nret);
  }
  FRSKIP(0);
}

bool RetardationRead::element() {
  ++elements_;
  FRCARD();
  std::int32_t nret = 0, first = 0, second = 0;
  FRINT3(nret, first, second);
  if (card_failed(ierr_)) return false;
  // A coupling's card names the degree of freedom of body A first: the column.
  const std::int32_t i = body_ ? first : second;
  const std::int32_t j = body_ ? second : first;
  // More values than the running total can count: no work array holds them.
  const std::int32_t bad = nret < 1 || nret > INT32_MAX - reals_ ? 1 : 0;
  ierr_ -= bad;
  if (echo_ || bad != 0) {
    PRILFD(2, lpu_);
    PRITEX(body_ ? "RETARDATION FUNCTION ELEMENT" : "COUPLING RETARDATION FUNCTION", lpu_);
    PRITEX(body_ ? "----------------------------" : "-----------------------------", lpu_);
    PRILFD(1, lpu_);
    if (!body_) {
      PRITEX("Body 1 identifier : " + std::string(chbdy1_), lpu_);
      PRITEX("Body 2 identifier : " + std::string(chbdy2_), lpu_);
    }
    PRIINT("NUMBER OF VALUES", "NRET", nret, bad, "", lpu_);
  }
  if (bad != 0) {
    // Returns true after an input error that is counted and skipped, so later elements are still
    // read and checked; false would switch the rest to counting.
    FRSKIP(0);
    return true;
  }
  // The sizes are added before the indices are checked, as the first scan counts an element
  // without looking at its indices.
  reals_ += nret;
  ints_ += 4;
  largest_ = std::max(largest_, nret);
  if (echo_) {
    if (body_) {
      PRIINT("INDEX NO. 1", "IELEM", i, 0, "", lpu_);
      PRIINT("INDEX NO. 2", "JELEM", j, 0, "", lpu_);
    } else {
      PRIINT("Index A", "IDOF_A", first, 0, "", lpu_);
      PRIINT("Index B", "IDOF_B", second, 0, "", lpu_);
    }
  }
  if (i < 1 || i > 6 || j < 1 || j > 6) {
    --ierr_;
    FRSKIP(0);
    return true;
  }
  // The range check above must come first, as the indices pick the flag: (2, 3) is flag 2 + 6 * 2
  // = 14 and (6, 6) the last, 36.
  bool& seen = View1{read_}(i + 6 * (j - 1));
  if (seen) {
    FRSKIP(0);
    PRILFD(1, lpu_);
    write_line(lpu_, " *** ERROR, Retardation element has been read previously for this body");
    --ierr_;
    ERRMES("RERETF", 8300, lpu_, ierr_);
    return false;
  }
  seen = true;
  // The records were sized by the first scan of the same cards; a range that is not there is
  // refused rather than written.
  std::int32_t status = 0;
  const View1<float> values = retf_.subview(next_, nret, status);
  if (body_) {
    // Records follow in card order, four words each: the third element fills words 9 to 12.
    const View1<std::int32_t> rec = kretf_.subview(4 * (elements_ - 1) + 1, 4, status);
    if (status == 0) {
      rec(1) = i;
      rec(2) = j;
      rec(3) = nret;
      rec(4) = next_;
    }
  } else {
    // A coupling has a fixed place for each (i, j) instead: (1, 1) at word 17, (2, 1) at 19, (1,
    // 2) at 29.
    const View1<std::int32_t> rec = kretf_.subview(coupled_element_word(i, j), 2, status);
    if (status == 0) {
      rec(1) = nret;
      // Turned into a position in the whole array: IPOS 1001 and local word 38 give 1038.
      rec(2) = ipos_ + next_ - 1;
    }
  }
  if (status != 0) {
    --ierr_;
    FRSKIP(0);
    return false;
  }
  std::int32_t line = 0;
  if (!read_values(values, nret, line)) {
    PRILFD(1, lpu_);
    write_line(lpu_, " *** ERROR in reading RETARDATION ELEMENT DATA");
    write_line(lpu_, "      IELEM =" + fmt_i(i, 3) + "  JELEM =" + fmt_i(j, 3) +
                         "  Line = IL =" + fmt_i(line, 4));
    --ierr_;
    ERRMES("RERETF", 8400, lpu_, ierr_);
    FRSKIP(0);
    return false;
  }
  // Moves on after a full read: an element of 100 values from word 2 leaves the next at 102.
  next_ += nret;
  if (echo_) {
    PRILFD(1, lpu_);
    PRITEX(unit_of(i, j), lpu_);
    PRILFD(1, lpu_);
    for (std::int32_t k = 1; k <= nret; k += kValuesPerLine) {
      Line out;
      for (std::int32_t m = k; m <= std::min(nret, k + kValuesPerLine - 1); ++m) {
        out.x(4).e(values(m), 11, 4);
      }
      write_line(lpu_, out.str());
    }
  }
  FRCARD();
  return true;
}

// The values are read from the file itself, five to a line: comment lines may come before the
// first value line, not among them. A line with fewer values than its read asks for goes on to
// the next line; values beyond the count are not read; a slash ends a read, the rest of its
// values keeping what they held. `line`: the number of the failing read.
bool RetardationRead::read_values(View1<float> values, std::int32_t nret,
                                  std::int32_t& line) const {
  std::string text;
  line = 1;
  for (;;) {
    if (card_read_line(text) != 0) return false;
    // A line whose first visible character is an apostrophe is a comment; a blank line ends the
    // search too.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] != '\'') break;
  }
  // The line that ended the search may hold values, so it is read again below.
  card_step_back();
  // Rounded up: 12 values take 3 reads, ending at values 5, 10 and 12.
  const std::int32_t reads = (nret + kValuesPerLine - 1) / kValuesPerLine;
  std::int32_t k = 1;
  for (line = 1; line <= reads; ++line) {
    const std::int32_t last = std::min(nret, line * kValuesPerLine);
    bool ended = false;
    while (k <= last && !ended) {
      if (card_read_line(text) != 0) return false;
      ListDirected items(text);
      while (k <= last) {
        double v = 0.0;
        if (items.next_real(v)) {
          values(k++) = static_cast<float>(v);
        } else if (!items.ok()) {
          return false;
        } else if (items.at_slash()) {
          // Jumps past this read alone: a slash after value 7 sets k to 11, and the next read
          // starts on a new line with value 11.
          k = last + 1;
          ended = true;
        } else if (items.at_end()) {
          break;
        } else {
          ++k;  // an empty item: the value stays
        }
      }
    }
  }
  return true;
}

}  // namespace

void RERETF(std::int32_t MODE, std::string_view CHBDY1, std::string_view CHBDY2,
            std::span<std::int32_t> KRETF, std::int32_t IPOS, std::span<float> RETF,
            std::span<std::int32_t> TXRETF, std::int32_t& IRETFL, std::int32_t& NRETMX,
            std::int32_t& NRWORD, std::int32_t& NIWORD, std::int32_t& NELEM, float& TIMSYS,
            std::int32_t& IRRET, std::int32_t IPASS, bool PASSOV, std::int32_t IFILE,
            std::int32_t& NWARN, std::int32_t IUNIT, std::int32_t& ierr) {
  RetardationRead read(MODE, CHBDY1, CHBDY2, KRETF, IPOS, RETF, TXRETF, IRETFL, NRETMX, NRWORD,
                       NIWORD, NELEM, TIMSYS, IRRET, IPASS, PASSOV, IFILE, NWARN, IUNIT, ierr);
  if (IPASS == 1) {
    read.first();
  } else {
    read.second();
  }
}

}  // namespace orva
