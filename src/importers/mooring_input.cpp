/*
 * Turns the text lines of a mooring-input file into checked values. RLINE hands on one squeezed
 * data line at a time, passing over blank lines and apostrophe comments. TOLK splits such a line
 * into 16-character words and goes over them twice, first to check and then to store, so a refused
 * line leaves the caller's arrays as they were. CISET and CRSET fill the first elements of a table
 * and share one refusal of a count below 1. Messages go to the unit the caller names, and status
 * comes back through ierr.
 */
#include "importers/mooring_input.h"

#include <array>

#include "base/format.h"
#include "base/units.h"
#include "dialogue/text_helpers.h"

namespace orva {

namespace {

constexpr std::int32_t kLine = OutsideTextFile::kLineLength;

bool is_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

void refuse_count(std::int32_t NP, std::int32_t IMSG, std::int32_t& ierr) {
  write_line(IMSG, "     ** ERROR INPUT ***, NP MUST BE POSITIVE, NP = " + fmt_i(NP, 6));
  ierr = -1;
}

}  // namespace

// LINE is overwritten by comment lines too, so when the file ends after a comment, ierr is -1 and
// LINE holds that comment, not the last data line.
void RLINE(OutsideTextFile& file, std::string& LINE, std::int32_t& ierr) {
  ierr = 0;
  for (;;) {
    const int ios = file.read_line();
    if (ios == kIoEnd) {
      ierr = -1;
      return;
    }
    if (ios != 0) {
      ierr = -ios;
      return;
    }
    if (is_blank(file.line())) continue;
    LINE = file.line();
    std::int32_t nchar = kLine;
    std::int32_t len = 0;
    // The apostrophe test needs the squeezed text: an indented comment has its mark in column 1
    // only after this call.
    KRYMP(LINE, nchar, len);
    if (LINE.front() != '\'') return;
  }
}

void TOLK(std::string_view LINE, std::int32_t INDERR, std::int32_t IMSG, std::int32_t N,
          View1<const char> TYPES, Matrix1<const float> LIMITS, View1<float> RVAL,
          View1<std::int32_t> IVAL, View1<std::string> CVAL, std::int32_t& ierr) {
  std::string copy(LINE.substr(0, static_cast<std::size_t>(kLine)));
  copy.resize(static_cast<std::size_t>(kLine), ' ');
  std::int32_t nchar = kLine;
  std::int32_t used = 0;
  KRYMP(copy, nchar, used);
  if (copy.front() == '\'' || copy.front() == '@' || copy.front() == ' ') {
    ierr = 1;
    return;
  }
  // Words are compared over all 16 characters, so the mark for "keep the value" is padded to the
  // same length.
  const std::string slash = "/" + std::string(kMooringItemLength - 1, ' ');
  std::array<std::string, kMooringMaxItems> store;
  store.fill(std::string(kMooringItemLength, ' '));
  View1<std::string> words(store);
  std::int32_t nword = 0;
  SPLIT(copy, used, store, nword, kMooringMaxItems);
  const std::int32_t n = N < kMooringMaxItems ? N : kMooringMaxItems;
  for (std::int32_t i = nword + 1; i <= n; ++i) words(i) = slash;

  bool bad = false;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (words(i) == slash || TYPES(i) == 'C') continue;
    std::string word = words(i);
    float r = 0.0F;
    std::int32_t k = 0;
    std::int32_t st = 0;
    RICONV(r, k, word, kMooringItemLength, st);
    if (st != 0) {
      bad = true;
      continue;
    }
    // Both limits belong to the range: with -10 to 10, the values -10 and 10 pass.
    if (r < LIMITS(1, i) || r > LIMITS(2, i)) {
      write_line(IMSG, " ** WARNING ** ");
      write_line(IMSG, " Valid range of parameter" + fmt_i(i, 3) + " is (" +
                           fmt_e(LIMITS(1, i), 15, 6) + " ," + fmt_e(LIMITS(2, i), 15, 6) + " )");
      // The loop goes on, so one call reports every item that is out of range.
      bad = true;
    }
  }
  if (bad) {
    ierr = -1;
    write_line(IMSG, "");
    write_line(IMSG, "  *** Error in decoding. INDERR =" + fmt_i(INDERR, 6) + " ***");
    write_line(IMSG, "");
    write_line(IMSG, "      The string looks like this :");
    write_line(IMSG, " " + fmt_a(LINE.substr(0, 78), 78));
    write_line(IMSG, "");
    return;
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    if (words(i) == slash) continue;
    if (TYPES(i) == 'C') {
      std::string& text = CVAL(i);
      // The length of the caller's text is kept: a 20-character text gets the 16 characters of the
      // word and 4 blanks.
      const std::size_t length = text.size();
      text = words(i);
      text.resize(length, ' ');
      continue;
    }
    std::string word = words(i);
    float r = 0.0F;
    std::int32_t k = 0;
    std::int32_t st = 0;
    RICONV(r, k, word, kMooringItemLength, st);
    if (TYPES(i) == 'I') IVAL(i) = k;
    if (TYPES(i) == 'R') RVAL(i) = r;
  }
}

void CISET(View1<std::int32_t> IA, std::int32_t NP, std::int32_t VALUE, std::int32_t IMSG,
           std::int32_t& ierr) {
  if (NP < 1) return refuse_count(NP, IMSG, ierr);
  for (std::int32_t& v : IA.part(1, NP).all()) v = VALUE;
}

void CRSET(View1<float> RA, std::int32_t NP, float VALUE, std::int32_t IMSG, std::int32_t& ierr) {
  if (NP < 1) return refuse_count(NP, IMSG, ierr);
  for (float& v : RA.part(1, NP).all()) v = VALUE;
}

}  // namespace orva
