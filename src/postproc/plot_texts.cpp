/*
 * Builds the numbered text lines that identify a plot and prints the statistics of a series. Each
 * TX routine opens a Trace, sets ierr to 0, returns early when the plot flag is off and hands its
 * lines to PITX01, PITX02 or PITX03, which work on the plot being built, so a plot must have been
 * started before. A negative status from these calls stops the routine and goes out through
 * fail(). TXSTST differs in that it prints before it looks at the plot flag.
 */
#include "postproc/plot_texts.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/errmes.h"
#include "base/fixed_text.h"
#include "base/format.h"
#include "base/units.h"
#include "base/views.h"
#include "dialogue/text_helpers.h"
#include "postproc/file_setup.h"
#include "records/keyed_records.h"
#include "records/plot_file.h"
#include "records/plot_text.h"
#include "runadmin/id_map.h"
#include "runadmin/print_pages.h"
#include "runadmin/program_start.h"
#include "runadmin/sysdb_system.h"

namespace orva {

namespace {

using I32 = std::int32_t;
namespace sy = sysdb::isys;
namespace saved = sysdb::isys_saved;

// The run date of the dynamic program follows the static program's in array 11, this many
// words on.
constexpr I32 kDynamicRunDateOffset = sysdb::isys::kRunDateWords;
// GET_CHID gets one of these five numbers with each object number, so that body 1 and current 1
// are looked up apart.
constexpr I32 kBodyNamespace = 1;
constexpr I32 kIrregularWaveNamespace = 11;
constexpr I32 kRegularWaveNamespace = 12;
constexpr I32 kCurrentNamespace = 13;
constexpr I32 kWindNamespace = 14;
// Four characters go to a word, so 60 characters are 15 words; change the two constants together.
constexpr I32 kTextLineChars = 60;
constexpr I32 kTextLineWords = 15;

// Prints the entry message on construction and the exit message on destruction, so every return of
// a routine is covered. Copying is off because a copy would print the exit message twice. It keeps
// only a view of the name, so pass a literal.
class Trace {
 public:
  Trace(std::string_view name, const TestPrintTable& test, I32 lpu) : name_(name), lpu_(lpu) {
    I32 st = 0;
    // IPRINT is asked only for a table with entries; the default table {} therefore traces
    // nothing.
    on_ = test.nrpri > 0 && IPRINT(test.nrpri, test.names, test.amounts, name, lpu, st) > 0;
    if (on_) ENTMES(name_, lpu_);
  }
  ~Trace() {
    if (on_) LEAMES(name_, lpu_);
  }
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

 private:
  std::string_view name_;
  I32 lpu_;
  bool on_ = false;
};

// The last two digits with a leading zero: 2016 gives "16" and 7 gives "07". Adding 100 keeps the
// remainder of a negative number in range, so -3 gives "97" and no character outside the digits.
std::string two(I32 n) {
  const I32 v = ((n % 100) + 100) % 100;
  return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

// 18 characters: the program's letters and version, or its word, then yymmdd hhmm (the date
// record `offset` words from the word `date`).
std::string program_text(std::span<const I32> isys, layout::word_t<sy::kLayout> date, I32 offset,
                         layout::word_t<sy::kLayout> version, std::string_view letters,
                         std::string_view word) {
  const auto s = layout::record_view(sy::kLayout, View1<const I32>(isys));
  // Word k (from 0) of the block at w; 0 outside the record.
  const auto at = [&s](layout::word_t<sy::kLayout> w, I32 k) {
    const std::int64_t p = static_cast<std::int64_t>(w.position()) + k;
    // A short record reads as zeros past its end, so a missing date shows as "000000 0000" instead
    // of being read out of bounds.
    return p >= 1 && p <= s.size() ? s.at(w, k) : 0;
  };
  // Version words 4 and 8 with the letters "Sta" give "Sta408"; two zeros give the word instead.
  // The major number is held to one digit, so 12 shows as 9, which keeps the text within its 18
  // characters.
  const I32 major = at(version, 0), minor = at(version, 1);
  std::string t = major == 0 && minor == 0
                      ? std::string(word)
                      : std::string(letters) + static_cast<char>('0' + std::clamp(major, 0, 9)) +
                            two(minor);
  t += " " + two(at(date, offset)) + two(at(date, offset + 1)) + two(at(date, offset + 2)) + " " +
       two(at(date, offset + 3)) + two(at(date, offset + 4));
  return pad(t, 18);
}

// Sets ierr before ERRMES, which takes it by reference. The result is always false; callers that
// return nothing discard it with a cast to void.
bool fail(std::string_view name, I32 label, I32 lpu, I32& ierr) {
  ierr = -1;
  ERRMES(name, label, lpu, ierr);
  return false;
}

}  // namespace

I32 IPLOTN(I32& ierr) {
  ierr = 0;
  return plot_state().current_plot;
}

void TXDATE(I32 MODE, std::span<const I32> ISYS, bool LPLOT, std::string_view SYSID,
            std::string_view INIID, const TestPrintTable& test, I32 LPU, I32& ierr) {
  const Trace trace("TXDATE", test, LPU);
  ierr = 0;
  if (!LPLOT) return;
  const std::string sta =
      program_text(ISYS, saved::kStaticRunDate, 0, saved::kStaticVersion, "Sta", "Baldix");
  const std::string dyn =
      program_text(ISYS, saved::kStaticRunDate, kDynamicRunDateOffset, saved::kDynamicVersion,
                   "Dyn", "Fentar");
  const std::string out =
      program_text(ISYS, postsys::kRunDate, 0, postsys::kVersion, "Out", "Grimso");
  I32 st = 0;
  PITX01(2, MODE == 3 ? sta + " / " + dyn : sta, "L", LPU, st);
  if (st >= 0) PITX01(4, out, "L", LPU, st);
  I32 ist = 0;
  if (st >= 0) PITX02(3, "Plot no:", IPLOTN(ist), "", "I3", "R", LPU, st);
  if (st < 0) return void(fail("TXDATE", 200, LPU, ierr));
  if (rtrim(SYSID).empty()) return;
  std::string line = "System id: " + pad(SYSID, 8);
  // "System id: " is 11 characters and the id 8, so the cut at 19 drops the rest of a longer
  // system id before the second id is joined on.
  if (!rtrim(INIID).empty()) line = line.substr(0, 19) + " Init. id: " + pad(INIID, 8);
  I32 nchar = static_cast<I32>(line.size()), len = 0;
  // Closes the gaps left by the padding, so that "BARGE" and "CALM" come out as "System id: BARGE
  // Init. id: CALM".
  KRYMP(line, nchar, len);
  PITX01(5, std::string(rtrim(line)), "R", LPU, st);
  if (st < 0) fail("TXDATE", 400, LPU, ierr);
}

void TXFILE(std::span<const I32> TEXTS, bool LPLOT, const TestPrintTable& test, I32 LPU,
            I32& ierr) {
  const Trace trace("TXFILE", test, LPU);
  ierr = 0;
  if (!LPLOT) return;
  const View1<const I32> texts(TEXTS);
  for (I32 k = 1; k <= 3; ++k) {
    std::string line(kTextLineChars, ' ');
    // The texts' words from their offsets.
    const auto first =
        static_cast<I32>(layout::word_index(1, sysdb::texts::TXINI, (k - 1) * kTextLineWords));
    // Line k starts (k - 1) * 15 words into the texts. When the array ends before the line does,
    // the line stays blank and is still added, without an error.
    if (first + kTextLineWords - 1 <= texts.size()) {
      HOLCHA(line, texts.span(first, kTextLineWords), kTextLineWords);
    }
    I32 st = 0;
    PITX01(5 + k, line, "D", LPU, st);
    if (st < 0) return void(fail("TXFILE", 200, LPU, ierr));
  }
}

void TXBODY(I32 IBDY, I32 NBDY, bool LPLOT, I32 LINE, const TestPrintTable& test, I32 LPU,
            I32& ierr) {
  const Trace trace("TXBODY", test, LPU);
  ierr = 0;
  if (!LPLOT) return;
  std::string text = "Global origo";
  // Body number NBDY + 1 stands for the global origin, which has no identifier to look up.
  if (IBDY != NBDY + 1) {
    FixedText id(8);
    I32 st = 0;
    GET_CHID(IBDY, id, kBodyNamespace, st);
    text = "Body       :" + id.str();
  }
  I32 st = 0;
  // The 12-character label and the 8-character identifier fill the 20 characters exactly.
  PITX01(LINE, pad(text, 20), "D", LPU, st);
  if (st < 0) fail("TXBODY", 101, LPU, ierr);
}

void TXENV(std::span<const I32> ISYS, bool LPLOT, I32 LINE, const TestPrintTable& test, I32 LPU,
           I32& ierr) {
  const Trace trace("TXENV", test, LPU);
  ierr = 0;
  if (!LPLOT) return;
  const auto s = layout::record_view(sy::kLayout, View1<const I32>(ISYS));
  const auto named = [](std::string_view label, I32 id, I32 ns) {
    FixedText name(8);
    I32 st = 0;
    GET_CHID(id, name, ns, st);
    return std::string(label) + name.str();
  };
  // Words missing from a short record count as 0, which means that the part of the environment is
  // absent.
  const I32 regular = s.get_or(sy::IREW, 0), irregular = s.get_or(sy::IIRW, 0);
  const I32 current = s.get_or(sy::ICUSTA, 0), wind = s.get_or(sy::IWISTA, 0);
  // A regular wave is looked for first, so it is the one shown if both wave numbers are set.
  const std::array<std::string, 3> lines = {
      regular > 0     ? named("Reg wave id:", regular, kRegularWaveNamespace)
      : irregular > 0 ? named("Irr wave id:", irregular, kIrregularWaveNamespace)
                      : std::string("No waves"),
      current > 0 ? named("Current id :", current, kCurrentNamespace) : std::string("No current"),
      wind > 0 ? named("Wind id    :", wind, kWindNamespace) : std::string("No wind")};
  for (I32 k = 1; k <= 3; ++k) {
    I32 st = 0;
    PITX01(LINE + k - 1, pad(View1{lines}(k), 20), "D", LPU, st);
    if (st < 0) return void(fail("TXENV", k == 1 ? 200 : 300, LPU, ierr));
  }
}

void TXSTST(float AVERAG, float STADEV, float RMAX, float RMIN, std::string_view TITLE,
            std::string_view UNIT, bool LPLOT, I32 LINE, I32 IFILE, I32 IRESU, I32 ITERM,
            const TestPrintTable& test, I32 LPU, I32& ierr) {
  const Trace trace("TXSTST", test, LPU);
  ierr = 0;
  const std::string unit(rtrim(UNIT.substr(0, std::min<std::size_t>(UNIT.size(), 20))));
  // One layout for the print file and the screen; the flags add the dashed rule under the heading
  // and the blank line at the end.
  const auto report = [&](I32 unit_no, bool rule, bool end_blank) {
    PRILFD(1, unit_no);
    PRITEX(TITLE, unit_no);
    PRILFD(1, unit_no);
    PRITEX("Time series statistics:", unit_no);
    if (rule) PRITEX(std::string(23, '-'), unit_no);
    PRIREA("Mean value", "AVERAG", AVERAG, 0, unit, unit_no);
    PRIREA("Standard deviation", "STADEV", STADEV, 0, unit, unit_no);
    PRIREA("Max value", "RMAX", RMAX, 0, unit, unit_no);
    PRIREA("Min value", "RMIN", RMIN, 0, unit, unit_no);
    if (end_blank) PRILFD(1, unit_no);
  };
  // Amount 1 prints the short form, a larger one adds the rule and the closing blank line, and 0
  // prints nothing. The screen has its own threshold, IRESU above 2.
  if (IFILE == 1) report(LPU, false, false);
  if (IFILE > 1) report(LPU, true, true);
  if (IRESU > 2) report(ITERM, false, true);
  if (!LPLOT) return;
  const std::array<std::string_view, 4> texts = {"Mean val:", "Std dev :", "Max val :",
                                                 "Min val :"};
  const std::array<float, 4> values = {AVERAG, STADEV, RMAX, RMIN};
  for (I32 k = 1; k <= 4; ++k) {
    I32 st = 0;
    PITX03(LINE + k - 1, View1{texts}(k), View1{values}(k), "", "G11.5", "D", LPU, st);
    if (st < 0) return void(fail("TXSTST", 100 + k, LPU, ierr));
  }
}

}  // namespace orva
